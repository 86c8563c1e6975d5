#pragma once
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageFill { None, Horizontal, Radial360 };

// A coloured, optionally textured rectangle with rounded corners and a fill amount
// (horizontal or radial), as scene files call it: "Image".
class UiImage : public Graphic {
public:
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

    static void Bind(TypeBuilder<UiImage>& type);

    AssetPath sprite;
    ImageFill fillMethod = ImageFill::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0; // horizontal: 0 left, 1 right; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float cornerRadius = 0;
    // A picture that points a way (a back chevron, a next arrow): turned round on right-to-left
    // screens, where the way is the other one.
    bool directional = false;
};

} // namespace engine
