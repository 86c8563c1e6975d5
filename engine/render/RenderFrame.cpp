/*
 * Fills and reads the frame description handed to the renderers. Text lives in one shared pool,
 * and elements refer to it by offset and length, so growing the pool does not break them.
 */
#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraDesc::View() const {
    // The view is the inverse of the camera's placement: an unrotated camera at (0, 0, 5) sees the
    // origin at (0, 0, -5).
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

glm::mat4 CameraDesc::Projection(float aspect) const {
    return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

// The elements and the pool go together, since text offsets mean nothing without it.
void RenderFrame::Clear() {
    meshes.clear();
    sprites.clear();
    ui.clear();
    textPool.clear();
}

float RenderFrame::Aspect() const {
    return viewportHeight > 0 ? static_cast<float>(viewportWidth) / static_cast<float>(viewportHeight) : 1.0f;
}

// The returned reference is for setting further fields at once; adding another element may move
// the list and invalidate it.
UiElement& RenderFrame::AddText(std::string_view utf8, const UiRect& rect, float fontSize, const glm::vec4& colour,
                                TextAlignH h, TextAlignV v, bool wrap) {
    UiElement& e = ui.emplace_back();
    e.kind = UiKind::Text;
    e.rect = rect;
    e.colour = colour;
    // Taken before the append, so it points at the start of this text.
    e.textOffset = static_cast<std::uint32_t>(textPool.size());
    e.textLength = static_cast<std::uint32_t>(utf8.size());
    textPool.append(utf8);
    e.fontSize = fontSize;
    e.alignH = h;
    e.alignV = v;
    e.wrap = wrap;
    return e;
}

UiElement& RenderFrame::AddRect(const UiRect& rect, const glm::vec4& colour, float cornerRadius) {
    UiElement& e = ui.emplace_back();
    e.kind = UiKind::Rect;
    e.rect = rect;
    e.colour = colour;
    e.cornerRadius = cornerRadius;
    return e;
}

UiElement& RenderFrame::AddImage(const UiRect& rect, TextureId texture, const glm::vec4& colour) {
    UiElement& e = ui.emplace_back();
    e.kind = UiKind::Image;
    e.rect = rect;
    e.texture = texture;
    e.colour = colour;
    return e;
}

std::string_view RenderFrame::TextOf(const UiElement& e) const {
    // A range outside the pool yields empty text. The returned view is valid only until the pool
    // changes.
    if (e.textOffset + static_cast<std::size_t>(e.textLength) > textPool.size()) return {};
    return std::string_view(textPool).substr(e.textOffset, e.textLength);
}

} // namespace engine
