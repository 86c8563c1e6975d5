#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// 0 means "no texture" (drawn as plain white, so the tint is the colour).
using TextureId = std::uint32_t;

enum class MeshId : std::uint8_t { Box, Sphere, Cylinder, Cone, Quad };
inline constexpr int kMeshCount = 5;

// Lit meshes take the light, shadows and fog; Unlit ones show their colour as is (still fogged).
enum class Shading : std::uint8_t { Lit, Unlit };

enum class ShadowType : std::uint8_t { None, Hard, Soft };
enum class ShadowResolution : std::uint8_t { Low, Medium, High, VeryHigh };

// Shadow map edge in texels: 512, 1024, 2048, 4096.
constexpr int ShadowMapSize(ShadowResolution r) { return 512 << static_cast<int>(r); }

struct CameraDesc {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // looks down -Z when identity
    float fieldOfViewDegrees = 60.0f;           // vertical
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
    bool operator==(const CameraDesc&) const = default;
};

struct DirectionalLightDesc {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f}; // the way the light travels
    glm::vec3 colour{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    ShadowType shadowType = ShadowType::Soft;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    float shadowStrength = 0.75f; // 1 = shadowed areas get ambient only
    float shadowDistance = 40.0f; // shadows are drawn this far from the camera
    bool operator==(const DirectionalLightDesc&) const = default;
};

struct FogDesc {
    bool enabled = true;
    glm::vec3 colour{0.8f, 0.85f, 0.95f};
    float start = 20.0f;
    float end = 80.0f;
    bool belowHorizon = false; // the sky under the horizon in the fog colour
    bool operator==(const FogDesc&) const = default;
};

struct SkyDesc {
    glm::vec3 top{0.35f, 0.55f, 0.9f};
    glm::vec3 horizon{0.8f, 0.85f, 0.95f};
    glm::vec3 bottom{0.6f, 0.62f, 0.7f};
    bool enabled = true;
    bool operator==(const SkyDesc&) const = default;
};

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
    glm::vec3 emission{0.0f}; // added after lighting; makes pickups glow
    MeshId mesh = MeshId::Box;
    Shading shading = Shading::Lit;
    bool castsShadow = true;
    bool operator==(const MeshInstance&) const = default;
};

// A tinted quad in the world (unit square in the XY plane of its model matrix).
struct SpriteInstance {
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
    TextureId texture = 0;
    bool operator==(const SpriteInstance&) const = default;
};

enum class UiKind : std::uint8_t { Rect, Image, Text };
enum class FillMethod : std::uint8_t { None, Horizontal, Radial };
// Where the fill starts: Horizontal uses Left/Right, Radial uses Bottom/Right/Top/Left.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };
enum class TextAlignH : std::uint8_t { Left, Centre, Right };
enum class TextAlignV : std::uint8_t { Top, Middle, Bottom };

// Screen-space rectangle in window pixels, origin top-left, y down.
struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const UiRect&) const = default;
};

// One UI draw command; the list is drawn in order, later ones on top.
struct UiElement {
    UiKind kind = UiKind::Rect;
    UiRect rect;
    glm::vec4 colour{1.0f};
    float cornerRadius = 0.0f; // Rect and Image
    TextureId texture = 0;     // Image
    bool flipX = false;        // Image: the texture drawn mirrored left to right
    FillMethod fill = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    // Text: a slice of RenderFrame::textPool, so filling a frame allocates nothing once warm.
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
    float fontSize = 24.0f; // pixels
    // Above 0: the text shrinks from fontSize down to this size until it fits its rectangle.
    float minFontSize = 0.0f;
    // Fitted texts of one group (above 0) are all drawn at the smallest size any of them needs.
    std::uint32_t fitGroup = 0;
    bool bold = false;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;
    bool operator==(const UiElement&) const = default;
};

// Everything one frame shows. Filled by the component layer each frame after Clear(), which
// keeps every vector's capacity so a steady frame does not touch the heap.
struct RenderFrame {
    int viewportWidth = 720;
    int viewportHeight = 1280;
    int msaaSamples = 4; // anti-aliasing samples per pixel; 0 or 1 for none
    glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    CameraDesc camera;
    DirectionalLightDesc light;
    FogDesc fog;
    SkyDesc sky;
    std::vector<MeshInstance> meshes;
    std::vector<SpriteInstance> sprites;
    std::vector<UiElement> ui;
    std::string textPool;

    void Clear();
    float Aspect() const;
    // Appends a text run; the string is copied into textPool.
    UiElement& AddText(std::string_view utf8, const UiRect& rect, float fontSize, const glm::vec4& colour,
                       TextAlignH h = TextAlignH::Left, TextAlignV v = TextAlignV::Top, bool wrap = true);
    UiElement& AddRect(const UiRect& rect, const glm::vec4& colour, float cornerRadius = 0.0f);
    UiElement& AddImage(const UiRect& rect, TextureId texture, const glm::vec4& colour = glm::vec4(1.0f));
    std::string_view TextOf(const UiElement& e) const;
};

} // namespace engine
