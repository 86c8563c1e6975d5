/*
 * Turns the scene into a RenderFrame and has the renderer draw it. Build takes the camera, light
 * and settings first, then meshes and sprites from the draw lists, and last the canvases, whose
 * object trees AddUi walks. Everything placed in the world is mirrored in Z on the way, while
 * interface boxes go through the canvas to screen coordinates. The frame, the canvas list, the
 * texture ids and the digit buffer live on between frames, so their storage can be reused.
 */
#include "engine/graphics/RenderSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawLists.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// This matrix is its own inverse, so putting it on both sides of a transform expresses that
// transform in the mirrored space.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));

// kFlipZ * m * kFlipZ without the two products: the entries of one row or one column of Z
// change sign (that of both stays).
glm::mat4 FlipZ(const glm::mat4& m) {
    glm::mat4 r = m;
    // glm indexes by column, then row, so r[3][2] is the Z of the translation: an object at (1, 2,
    // 5) lands at (1, 2, -5). r[2][2] would be negated twice and is left alone.
    r[0][2] = -r[0][2];
    r[1][2] = -r[1][2];
    r[3][2] = -r[3][2];
    r[2][0] = -r[2][0];
    r[2][1] = -r[2][1];
    r[2][3] = -r[2][3];
    return r;
}

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec3 Flip(const Vector3& v) { return {v.x, v.y, -v.z}; }
// Mirroring Z reverses turns about X and Y but keeps those about Z, so x and y change sign here,
// where a vector changes its z. The constructor takes w first.
glm::quat Flip(const Quaternion& q) { return glm::quat(q.w, -q.x, -q.y, q.z); }

MeshId ToMesh(PrimitiveMesh m) {
    switch (m) {
    case PrimitiveMesh::Box: return MeshId::Box;
    case PrimitiveMesh::Sphere: return MeshId::Sphere;
    case PrimitiveMesh::Cylinder: return MeshId::Cylinder;
    case PrimitiveMesh::Cone: return MeshId::Cone;
    case PrimitiveMesh::Quad: return MeshId::Quad;
    }
    // Reached only by a value outside the enum, which is drawn as a box.
    return MeshId::Box;
}

// U+0660..U+0669 in UTF-8 are D9 A0..D9 A9.
void ToArabicIndicDigits(const std::string& text, std::string& out) {
    // The output must not be the same string as the input, as this would empty it before it is
    // read.
    out.clear();
    for (const char c : text) {
        // A '3' becomes the bytes D9 A3. The bytes of multi-byte UTF-8 characters are all 0x80 or
        // above, so they never match here and pass through whole.
        if (c >= '0' && c <= '9') {
            out += '\xD9';
            out += static_cast<char>(0xA0 + (c - '0'));
        } else {
            out += c;
        }
    }
}

// Enabled on an active object that is not being destroyed at the end of this frame.
bool Live(const Component* c) { return c && c->isActiveAndEnabled() && !c->gameObject().isDestroyQueued(); }

UiRect ToScreen(const Canvas& canvas, const UiBox& box) {
    const UiBox s = canvas.CanvasToScreen(box);
    return {s.x, s.y, s.width, s.height};
}

} // namespace

TextureId RenderSystem::TextureFor(Engine& engine, const std::string& assetPath) {
    if (auto it = textures_.find(assetPath); it != textures_.end()) return it->second;
    const std::string file = engine.resources().ResolveAsset(assetPath);
    // A path that resolves to no file is stored with id 0 as well, so it is not searched for again
    // every frame; a file that turns up later is not noticed while that entry stands.
    const TextureId id = file.empty() ? 0 : renderer_.LoadTexture(file).id;
    textures_.emplace(assetPath, id);
    return id;
}

void RenderSystem::OnRender(Engine& engine) {
    // lastFrame returns this same frame, so its contents last until the next Build clears them.
    Build(engine, frame_);
    renderer_.BeginFrame();
    renderer_.Render(frame_);
    renderer_.Present();
}

void RenderSystem::Build(Engine& engine, RenderFrame& frame) {
    frame.Clear();
    frame.viewportWidth = engine.application().screenWidth();
    frame.viewportHeight = engine.application().screenHeight();
    frame.msaaSamples = engine.quality().antiAliasing;

    // Without a live camera the camera fields and the clear colour stay as Clear left them.
    if (Camera* cam = Camera::main(engine)) {
        const Transform& t = cam->transform();
        frame.camera.position = Flip(t.position());
        frame.camera.rotation = Flip(t.rotation());
        frame.camera.fieldOfViewDegrees = cam->fieldOfView;
        frame.camera.nearPlane = cam->nearClipPlane;
        frame.camera.farPlane = cam->farClipPlane;
        frame.clearColour = ToVec4(cam->backgroundColor);
    }
    // The first enabled light and render settings in scene order set the frame's.
    DrawLists& lists = engine.drawLists();
    auto first = [](DrawList& list) -> Component* {
        for (Component* c : list.Settle())
            if (Live(c)) return c;
        return nullptr;
    };
    // The static_cast holds because DrawLists puts nothing but lights in this list; the casts for
    // the other kinds rest on the same rule.
    const auto* light = static_cast<const Light*>(first(lists.of(DrawLists::kLight)));
    if (light) {
        frame.light.direction = Flip(light->transform().forward());
        frame.light.colour = ToVec3(light->color);
        frame.light.intensity = light->intensity;
        // These casts carry the bare number across, so the renderer's enums must keep the same
        // order of values as LightShadows and ShadowQuality.
        frame.light.shadowType = static_cast<ShadowType>(light->shadows);
        frame.light.shadowResolution = static_cast<ShadowResolution>(light->shadowResolution);
        frame.light.shadowStrength = light->shadowStrength;
        frame.light.shadowDistance = light->shadowDistance;
    }
    if (const auto* rs = static_cast<const RenderSettings*>(first(lists.of(DrawLists::kSettings)))) {
        frame.fog.enabled = rs->fog;
        frame.fog.colour = ToVec3(rs->fogColor);
        frame.fog.start = rs->fogStart;
        frame.fog.end = rs->fogEnd;
        frame.fog.belowHorizon = rs->fogBelowHorizon;
        frame.sky.top = ToVec3(rs->skyTop);
        frame.sky.horizon = ToVec3(rs->skyHorizon);
        frame.sky.bottom = ToVec3(rs->skyBottom);
        frame.light.ambient = ToVec3(rs->ambient);
    }
    for (Component* c : lists.of(DrawLists::kMesh).Settle()) {
        if (!Live(c)) continue;
        const auto* mr = static_cast<const MeshRenderer*>(c);
        MeshInstance& m = frame.meshes.emplace_back();
        // Flipping on both sides keeps the sign of the determinant. A flip on one side only would
        // mirror the mesh and reverse the winding of its triangles.
        m.model = FlipZ(c->transform().localToWorld());
        m.colour = ToVec4(mr->color);
        m.emission = ToVec3(mr->emission);
        m.mesh = ToMesh(mr->mesh);
        m.shading = mr->unlit ? Shading::Unlit : Shading::Lit;
        m.castsShadow = mr->castShadows;
    }
    for (Component* c : lists.of(DrawLists::kSprite).Settle()) {
        if (!Live(c)) continue;
        const auto* sr = static_cast<const SpriteRenderer*>(c);
        SpriteInstance& s = frame.sprites.emplace_back();
        // The size is applied before the object's own transform, along the quad's own axes: a
        // width of 2 on an object scaled by 3 stretches the quad by 6.
        s.model = kFlipZ * c->transform().localToWorld() *
                  glm::scale(glm::mat4(1.0f), glm::vec3(sr->size.x, sr->size.y, 1)) * kFlipZ;
        s.colour = ToVec4(sr->color);
        // With no sprite set, the texture keeps the default of a new instance and no lookup is
        // made.
        if (!sr->sprite.empty()) s.texture = TextureFor(engine, sr->sprite.path);
    }
    // With no live light the directional part is switched off, while the ambient colour from the
    // render settings stays.
    if (!light) frame.light.intensity = 0.0f;

    UiSystem::CollectCanvases(engine, canvases_);
    for (Canvas* canvas : canvases_) AddUi(engine, *canvas, canvas->gameObject(), frame);
}

void RenderSystem::AddUi(Engine& engine, Canvas& canvas, GameObject& object, RenderFrame& frame) {
    // This ends the walk for the whole subtree, since the children of an inactive object are not
    // active in the hierarchy either.
    if (!object.activeInHierarchy()) return;
    // An object without a RectTransform adds nothing itself, but its children are still visited
    // below.
    if (auto* rt = object.GetComponent<RectTransform>()) {
        const UiBox box = rt->rect();
        const bool mirrored = rt->mirrored();
        // Corner radius, font sizes and outline width are in canvas units and need this factor;
        // the box is converted by ToScreen instead.
        const float scale = canvas.scaleFactor();
        for (const auto& c : object.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<UiImage*>(c.get())) {
                if (image->color.a <= 0) continue;
                // An id of 0, from an empty or unresolved path, gives a plain rectangle in the
                // image's colour.
                const TextureId texture = image->sprite.empty() ? 0 : TextureFor(engine, image->sprite.path);
                UiElement& e = texture ? frame.AddImage(ToScreen(canvas, box), texture, ToVec4(image->color))
                                       : frame.AddRect(ToScreen(canvas, box), ToVec4(image->color));
                e.cornerRadius = image->cornerRadius * scale;
                e.flipX = mirrored && image->directional;
                if (image->fillMethod != ImageFill::None) {
                    e.fill = image->fillMethod == ImageFill::Horizontal ? FillMethod::Horizontal : FillMethod::Radial;
                    e.fillAmount = image->fillAmount;
                    e.fillClockwise = image->fillClockwise;
                    // Comparing with mirrored swaps the ends: origin 1 is Right normally and Left
                    // when mirrored, and any other origin does the opposite.
                    if (e.fill == FillMethod::Horizontal) {
                        // Right to left, a bar fills from the right.
                        e.fillOrigin = (image->fillOrigin == 1) != mirrored ? FillOrigin::Right : FillOrigin::Left;
                    } else {
                        static constexpr FillOrigin kRadial[4] = {FillOrigin::Bottom, FillOrigin::Right,
                                                                  FillOrigin::Top, FillOrigin::Left};
                        // The unsigned cast keeps the index within the table even for a negative
                        // origin: 5 wraps to 1, Right, and -1 wraps to 3, Left.
                        e.fillOrigin = kRadial[static_cast<unsigned>(image->fillOrigin) % 4];
                    }
                }
            } else if (auto* text = dynamic_cast<Text*>(c.get())) {
                if (text->text.empty() || text->color.a <= 0) continue;
                // The alignment packs two choices in one number, column a % 3 and row a / 3. A
                // value of 5 is column 2 in row 1; mirrored, it becomes column 0 in the same row.
                const int a = static_cast<int>(text->alignment);
                // Right to left, a text starts at the right: left and right alignment swap.
                const int h = mirrored ? 2 - a % 3 : a % 3;
                const bool localDigits = engine.ui().arabicIndicDigits(); // kept-left-to-right ones too
                if (localDigits) ToArabicIndicDigits(text->text, digits_);
                // This refers to the shared buffer or to the text itself. The next text overwrites
                // the buffer, so the reference is good for this one only.
                const std::string& shown = localDigits ? digits_ : text->text;
                // The outline copies and the text itself share this lambda, so they differ in
                // nothing but position and colour.
                auto add = [&](const UiRect& at, const Color& colour) {
                    UiElement& e =
                        frame.AddText(shown, at, text->fontSize * scale, ToVec4(colour), static_cast<TextAlignH>(h),
                                      static_cast<TextAlignV>(a / 3), text->wrap);
                    // Without bestFit both values are 0. A group below 1 is passed as 0 too, so a
                    // negative number cannot wrap to a huge unsigned one.
                    e.minFontSize = text->bestFit ? text->minFontSize * scale : 0.0f;
                    e.fitGroup = text->bestFit && text->fitGroup > 0 ? static_cast<std::uint32_t>(text->fitGroup) : 0;
                    e.bold = text->bold;
                };
                const UiRect at = ToScreen(canvas, box);
                if (text->outlineWidth > 0 && text->outlineColor.a > 0) {
                    // The outline: the text drawn first in its colour, shifted in eight directions.
                    static constexpr float kAround[8][2] = {
                        {1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                        {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
                    const float w = text->outlineWidth * scale;
                    // 0.7071 is about 1/√2, which puts the diagonal copies as far out as the
                    // straight ones. A width of 2 at scale 1.5 shifts by 3, or by about 2.12 on
                    // each axis diagonally. An outlined text thus adds nine elements to the frame.
                    for (const auto& d : kAround)
                        add({at.x + d[0] * w, at.y + d[1] * w, at.width, at.height}, text->outlineColor);
                }
                add(at, text->color);
            }
        }
    }
    // Children come after their parent's own elements, depth first, and all use the canvas the
    // walk began with.
    for (Transform* child : object.transform().children()) AddUi(engine, canvas, child->gameObject(), frame);
}

} // namespace engine
