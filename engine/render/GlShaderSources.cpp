/*
 * Holds the GLSL sources of five shader pairs: shadow depth, lit meshes, sky, sprites and UI. The
 * depth pair fills the map that the mesh fragment shader compares against, and meshes, sprites and
 * sky each take a fog switch and colour so that distant things blend together. The instanced
 * shaders share attribute locations: the model columns sit at 2 to 5 in all three, and the colour
 * at 6 in meshes and sprites. Locations and uniform names are matched from C++ by number and by
 * text, so a change to either has to be made on both sides.
 */
#include "engine/render/GlShaderSources.h"

namespace engine {

// Instance attributes: 2..5 model matrix columns, 6 colour, 7 emission.
const char* const GlShaderSources::kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vEmission;
out vec4 vLightPos;
out float vHeight;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    // Cofactor matrix = inverse transpose up to scale: right for non-uniform scale, no inverse().
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cofactor * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vColour = iColour;
    vEmission = iEmission.rgb;
    vLightPos = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    vHeight = clamp(aPos.y + 0.5, 0.0, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Shadow dims only the direct light; ambient and emission stay. With strength 0.6, a surface
// facing the light squarely but fully shadowed keeps 0.4 of the direct term. Faces turned away
// skip the lookup, since ndl is 0 and the result could not matter. Unlit meshes skip lighting but
// still get emission and fog. Fog is eased at both ends: from 10 to 50, a distance of 20 gives f =
// 0.25 and a blend of about 0.16. The 0.001 floor prevents a division by zero when start and end
// coincide.
const char* const GlShaderSources::kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec3 vEmission;
in vec4 vLightPos;
in float vHeight;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uUnlit;
uniform int uShadowMode;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowArea;
uniform int uFogOn;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColour;

float Shadow() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    // Only the texels the view's shadowed slice covers are drawn: beyond them, no shadow.
    if (p.x <= uShadowArea.x || p.x >= uShadowArea.z || p.y <= uShadowArea.y || p.y >= uShadowArea.w || p.z >= 1.0)
        return 1.0;
    if (uShadowMode == 1) return texture(uShadowMap, p);
    // 2x2 filtered taps half a texel off the centre: each compares 2x2 texels, so together they
    // weigh a 3x3 patch like a tent, a smooth penumbra for four lookups.
    float sum = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            sum += texture(uShadowMap, p + vec3((vec2(x, y) - 0.5) * uShadowTexel, 0.0));
    return sum * 0.25;
}

void main() {
    vec3 base = vColour.rgb;
    vec3 colour;
    if (uUnlit == 1) {
        colour = base;
    } else {
        vec3 n = normalize(vNormal);
        // Faces darken a little towards their bottom: the soft gradient of the low-poly look.
        float gradient = mix(0.82, 1.04, vHeight);
        float ndl = max(dot(n, uToLight), 0.0);
        float lit = 1.0;
        if (uShadowMode > 0 && ndl > 0.0) lit = Shadow();
        float direct = ndl * mix(1.0 - uShadowStrength, 1.0, lit);
        vec3 ambient = uAmbient * mix(0.7, 1.1, n.y * 0.5 + 0.5);
        colour = base * gradient * (ambient + uLightColour * direct);
    }
    colour += vEmission;
    if (uFogOn == 1) {
        float d = distance(vWorld, uCameraPos);
        float f = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
        colour = mix(colour, uFogColour, f * f * (3.0 - 2.0 * f));
    }
    fragColour = vec4(colour, vColour.a);
}
)";

// Reads the position and model columns at the same locations as the mesh shader, so one instance
// layout serves both passes. The caster is placed at its true surface, while the mesh shader moves
// the receiving point along its normal by uNormalOffset; that gap keeps a lit surface from
// shadowing itself.
const char* const GlShaderSources::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
}
)";

// Depth is written by the fixed pipeline, so there is no output to declare. A discard or a write
// to gl_FragDepth here would cost the early depth test.
const char* const GlShaderSources::kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle covering the screen; the view ray picks the gradient colour.
const char* const GlShaderSources::kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray runs from the unprojected near point to the far one, each divided by its own w, which
// works for perspective and orthographic cameras alike. Below the horizon t is negated before pow,
// which is undefined for a negative base. The haze is 0.85 at the horizon and about 0.35 at t =
// 0.1; with uFogBelow it reaches full fog by t = -0.04. Both count only while uFogOn is 1. The
// noise shifts a colour by at most half of one 8-bit step.
const char* const GlShaderSources::kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform int uFogOn;
uniform vec3 uFogColour;
uniform int uFogBelow;
out vec4 fragColour;
void main() {
    vec4 nearP = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
    float t = dir.y;
    vec3 c = t >= 0.0 ? mix(uHorizon, uTop, pow(t, 0.55)) : mix(uHorizon, uBottom, pow(-t, 0.55));
    // Haze around the horizon in the fog colour, so fogged geometry melts into the sky.
    float haze = exp(-abs(t) * 9.0) * 0.85;
    // Under a floor to the horizon the fog fills the view, with no edge where the floor ends.
    if (uFogBelow == 1) haze = max(haze, smoothstep(0.0, 0.04, -t));
    if (uFogOn == 1) c = mix(c, uFogColour, haze);
    // A little noise keeps the wide gradient free of bands.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    fragColour = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
)";

// Texture coordinates come from the position, so the mesh has to be a unit quad centred on the
// origin: x from -0.5 to 0.5 gives u from 0 to 1, and v is flipped so that the top edge, y = 0.5,
// reads v = 0. The world position is passed on for the fog distance.
const char* const GlShaderSources::kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColour;
out vec3 vWorld;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vUv = vec2(aPos.x + 0.5, 0.5 - aPos.y);
    vColour = iColour;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// Nearly clear texels are discarded, so they leave no trace in the depth buffer even if depth
// writes are on; the limit also drops an alpha of 1/255. Fog changes the colour and leaves alpha
// alone, so soft edges stay soft. The blend is linear, unlike the eased one of the meshes: with
// fog from 10 to 50, a distance of 20 gives 0.25.
const char* const GlShaderSources::kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform int uFogOn;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColour;
void main() {
    vec4 c = texture(uTexture, vUv) * vColour;
    if (c.a <= 0.004) discard;
    if (uFogOn == 1) {
        float f = clamp((distance(vWorld, uCameraPos) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColour, f);
    }
    fragColour = c;
}
)";

// aParams: corner radius, atlas flag, fill amount, fill code (method * 8 + origin * 2 + clockwise).
const char* const GlShaderSources::kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aLocal;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out vec4 vLocal;
flat out vec4 vParams;
void main() {
    vUv = aUv;
    vColour = aColour;
    vLocal = aLocal;
    vParams = aParams;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Atlas coordinates arrive in texels and are divided by the texture's current size, so quads stay
// right if the atlas grows after they were built; image coordinates are already 0 to 1. The corner
// test is a signed distance with a one-pixel ramp: a point exactly on the edge has d = 0 and half
// its alpha. Fill code 23 unpacks to method 2, origin 3, clockwise: a radial fill from the top,
// where a point straight right of the centre is a quarter turn in and shows once amount reaches
// 0.25. A full radial fill skips the angle test.
const char* const GlShaderSources::kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec4 vLocal;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColour;
const float kTau = 6.28318530718;
void main() {
    vec4 t;
    if (vParams.y > 0.5) {
        t = vec4(1.0, 1.0, 1.0, texture(uTexture, vUv / vec2(textureSize(uTexture, 0))).r);
    } else {
        t = texture(uTexture, vUv);
    }
    vec4 c = t * vColour;
    vec2 local = vLocal.xy; // pixels from the rectangle's centre
    vec2 halfSize = vLocal.zw;
    float radius = min(vParams.x, min(halfSize.x, halfSize.y));
    if (radius > 0.0) {
        vec2 q = abs(local) - halfSize + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    int code = int(vParams.w + 0.5);
    int method = code / 8;
    int origin = (code / 2) % 4; // 0 left, 1 right, 2 bottom, 3 top
    bool clockwise = (code % 2) == 1;
    float amount = clamp(vParams.z, 0.0, 1.0);
    if (method == 1) {
        float u = (local.x + halfSize.x) / max(2.0 * halfSize.x, 1.0);
        if (origin == 1) u = 1.0 - u;
        c.a *= clamp((amount - u) * 2.0 * halfSize.x + 0.5, 0.0, 1.0);
    } else if (method == 2 && amount < 1.0) {
        vec2 s = origin == 0 ? vec2(-1.0, 0.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(0.0, -1.0);
        // Screen y points down, so a positive cross product turns clockwise on screen.
        float a = atan(s.x * local.y - s.y * local.x, dot(s, local));
        if (!clockwise) a = -a;
        if (a < 0.0) a += kTau;
        if (a > amount * kTau) discard;
    }
    if (c.a <= 0.002) discard;
    fragColour = c;
}
)";

} // namespace engine
