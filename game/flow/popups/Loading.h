#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

// The loading popup: the caption of the current language and a bar that follows the scene
// load, full once the scene is parsed and is built at the end of the frame. It never closes
// itself; the old scene takes it along when the load completes.
class Loading : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    engine::Ref<engine::UiImage> loadingBar;
    engine::Ref<engine::Text> loadingText;
    static void Bind(engine::TypeBuilder<Loading>& type);
};

} // namespace game
