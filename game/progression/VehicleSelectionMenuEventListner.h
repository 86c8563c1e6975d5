#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// The vehicle page of the page list: Previous and Next browse the vehicle models one at a time
// (the choice lives only as long as the page), a sound button mutes and unmutes the game, and
// Back and Forward step through the page list.
class VehicleSelectionMenuEventListner : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> vehicles;
    int index = 0;
    engine::Ref<engine::GameObject> soundOnSprite;
    // The shown vehicle's name (row "names[index]" of its text table) and where it is in the
    // list ("2 / 3").
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> countTxt;

    // Shows the vehicle at index alone, with its name and place in the list.
    void OnEnable() override;
    // The sound-on image shows exactly when the game is not muted.
    void Start() override;
    // The back key is Back.
    void Update() override;

    void Press_PrevVehicleButton();
    void Press_NextVehicleButton();
    void Press_SoundButton();
    void Press_BackButton();
    void Press_ForwardButton();

    static void Bind(engine::TypeBuilder<VehicleSelectionMenuEventListner>& type);

private:
    void Show(int i, bool shown);
    void ShowCaption();
    void Browse(int step);
};

} // namespace game
