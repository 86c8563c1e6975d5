/*
 * Registers the image's fields and its fill method names with the type builder.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void UiImage::Bind(TypeBuilder<UiImage>& type) {
    // These numbers repeat the implicit values of ImageFill, so a new method inserted in the
    // middle shifts both.
    type.Enum<ImageFill>("ImageFill", {{"None", 0}, {"Horizontal", 1}, {"Radial360", 2}})
        .Field("sprite", &UiImage::sprite)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("cornerRadius", &UiImage::cornerRadius)
        .Field("directional", &UiImage::directional);
}

} // namespace engine
