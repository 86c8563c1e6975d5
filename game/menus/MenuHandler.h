#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/foundation/PopupBackdrop.h"

namespace engine {
class GameObject;
}

namespace game {

// The menu scene's page list. When created it makes the first page (the main menu) a child of its
// own object; Forward and Back replace the live page by the next or the previous one (made afresh,
// the old one destroyed), and stepping forward past the last page loads the chosen level.
class MenuHandler : public engine::Component, public PopupBackdrop {
public:
    int currentMenuNum = 0;
    engine::Ref<engine::GameObject> clone;
    std::vector<engine::TemplatePtr> menuList;
    engine::Ref<engine::GameObject> graphics;

    void Awake() override { StartMainMenu(); }
    void StartMainMenu();
    void ForwardButton();
    // The page list's last step: the menu steps aside and the current level loads behind the
    // loading popup; the menu comes back when it cannot. False when the load did not start.
    bool LoadGameScene();
    void BackButton();
    void ToggleGraphics();
    // While a popup is open over the menu (open), the scenery is toggled off and the live page's
    // canvas off; when it closes, both come back.
    void MakeWayForPopup(bool open) override;

    static void Bind(engine::TypeBuilder<MenuHandler>& type);

private:
    // Makes menuList[index] the live page.
    void ShowPage(int index);
    // A level that cannot be loaded gives the player back the page they left.
    engine::Routine ReturnIfTheLevelFails(std::shared_ptr<engine::AsyncOperation> load);
    void ReturnToPage();
};

} // namespace game
