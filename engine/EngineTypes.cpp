/*
 * Fills a TypeRegistry with the engine's types, so that data such as a scene file can reach them
 * and their members by name. One function does it in a run of chained calls: a type is registered
 * under a string, then its fields, and for AudioSource and Button also methods, are attached as
 * pointers to members. Base types come before the types derived from them, and enums before the
 * component they sit with; keep that order when adding entries. The strings are the outside names:
 * changing one breaks data written with the old spelling, while renaming a C++ member only needs
 * its pointer updated here.
 */
#include "engine/EngineTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    // The outside names leave off the members' trailing underscore: isTrigger_ is reached as
    // "isTrigger".
    types.Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
    // Collider is given as the base, so only size is listed; isTrigger and center stand on the
    // Collider entry.
    types.RegisterDerived<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size_);
    types.Register<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("freezeRotation", &Rigidbody::freezeRotation_)
        .Field("mass", &Rigidbody::mass_)
        .Field("velocity", &Rigidbody::velocity_);

    // The numbers are typed by hand, not taken from the enumerators, so a reordered PrimitiveMesh
    // must be matched here. If another shape took the value 1, "Sphere" would still give 1 and
    // silently mean that shape.
    types.RegisterEnum<PrimitiveMesh>("PrimitiveMesh",
                                      {{"Box", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Cone", 3}, {"Quad", 4}});
    types.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("unlit", &MeshRenderer::unlit);
    types.Register<SpriteRenderer>("SpriteRenderer")
        .Field("color", &SpriteRenderer::color)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size);
    // Both shadow enums count from 0, so a bare number is ambiguous between them: 1 is "Hard" here
    // and "Medium" in ShadowQuality.
    types.RegisterEnum<LightShadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    types.RegisterEnum<ShadowQuality>("ShadowQuality", {{"Low", 0}, {"Medium", 1}, {"High", 2}, {"VeryHigh", 3}});
    // A member added to Light stays out of this entry until it gets its own Field line, and the
    // compiler does not point out the gap.
    types.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowResolution", &Light::shadowResolution)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance);
    types.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
    types.RegisterEnum<AudioChannel>("AudioChannel", {{"Effect", 0}, {"Music", 1}});
    // Besides its data, AudioSource exposes four calls by name. Their strings are as binding as
    // field names: data that asks for "UnPause" stops matching if the spelling changes.
    types.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("channel", &AudioSource::channel)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
    // There are no members to list, but the entry is still what makes the name known to the
    // registry.
    types.Register<AudioListener>("AudioListener");

    types.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    types.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // Base entry for Image, Text and TapArea below, which therefore do not list color and
    // raycastTarget again.
    types.Register<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    types.RegisterEnum<ImageFill>("ImageFill", {{"None", 0}, {"Horizontal", 1}, {"Radial360", 2}});
    // The outside name differs from the class: UiImage is registered as "Image", so searching data
    // for the class name finds nothing.
    types.RegisterDerived<UiImage, Graphic>("Image")
        .Field("sprite", &UiImage::sprite)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("cornerRadius", &UiImage::cornerRadius);
    // The values run row by row, three to a row: row * 3 + column, with Upper, Middle, Lower as
    // rows 0 to 2 and Left, Center, Right as columns 0 to 2. MiddleRight is 1 * 3 + 2 = 5.
    types.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                  {"UpperCenter", 1},
                                                  {"UpperRight", 2},
                                                  {"MiddleLeft", 3},
                                                  {"MiddleCenter", 4},
                                                  {"MiddleRight", 5},
                                                  {"LowerLeft", 6},
                                                  {"LowerCenter", 7},
                                                  {"LowerRight", 8}});
    types.RegisterDerived<Text, Graphic>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("fitGroup", &Text::fitGroup)
        .Field("bold", &Text::bold)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
    // Registered without a base, unlike TapArea below, so this entry offers no color or
    // raycastTarget. onClick is exposed as data, Press as a call.
    types.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
    types.RegisterDerived<TapArea, Graphic>("TapArea").Field("onTap", &TapArea::onTap);
    types.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    // Goes through the same Register call as the components, so fog, sky and ambient values are
    // reached by name in the same way.
    types.Register<RenderSettings>("RenderSettings")
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("skyTop", &RenderSettings::skyTop)
        .Field("skyHorizon", &RenderSettings::skyHorizon)
        .Field("skyBottom", &RenderSettings::skyBottom)
        .Field("ambient", &RenderSettings::ambient);
}

} // namespace engine
