/*
 * Walks the player through a list of page templates, keeping one live page in clone and its index
 * in currentMenuNum. Forward and Back both go through ShowPage; stepping past the end goes to
 * LoadGameScene, which removes the page and hands over to GameManager. A load that does not start,
 * or fails later in the coroutine, ends in ReturnToPage, which rebuilds the page at the unchanged
 * index. The scenery is flipped rather than set, so each flip needs a matching one.
 */
#include "game/menus/MenuHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"

namespace game {

void MenuHandler::StartMainMenu() {
    if (menuList.empty() || !menuList[0]) {
        engine::Log::Error("MainMenu is not initialized in MenuHandler");
        return;
    }
    clone = engine().Instantiate(menuList[0], &transform());
    currentMenuNum = 0;
}

// Callers check the index; nothing here does. The old page is destroyed through clone before clone
// takes the new one, otherwise the only handle to it would be lost.
void MenuHandler::ShowPage(int index) {
    engine::GameObject* page = engine().Instantiate(menuList[static_cast<size_t>(index)], &transform());
    if (clone) engine().Destroy(clone.Get());
    clone = page;
    currentMenuNum = index;
}

void MenuHandler::ForwardButton() {
    Toolbox::Click();
    // With two pages, a press on page 0 shows page 1, and a press on page 1 gives 2 >= 2 and loads
    // the level.
    if (currentMenuNum + 1 >= static_cast<int>(menuList.size())) {
        engine::Log::Info("Menu List has reached at last menu. Loading GameScene!");
        LoadGameScene();
        return;
    }
    ShowPage(currentMenuNum + 1);
}

bool MenuHandler::LoadGameScene() {
    ToggleGraphics();
    if (clone) engine().Destroy(clone.Get());
    clone = nullptr;
    GameManager* flow = Toolbox::Flow();
    // GameManager reports a load only through its async field, so the earlier value is kept for
    // comparison: the same pointer afterwards means no new load began.
    const std::shared_ptr<engine::AsyncOperation> before = flow ? flow->async : nullptr;
    if (flow) flow->Load_GameScene();
    // The load runs on; if it cannot start or fails, the menu comes back.
    if (!flow || !flow->async || flow->async == before) {
        ReturnToPage();
        return false;
    }
    StartCoroutine(ReturnIfTheLevelFails(flow->async));
    return true;
}

void MenuHandler::BackButton() {
    Toolbox::Click();
    if (currentMenuNum - 1 < 0) {
        engine::Log::Info("Menu List has reached at First menu. This is the limit!");
        return;
    }
    ShowPage(currentMenuNum - 1);
}

void MenuHandler::ToggleGraphics() {
    if (!graphics) {
        engine::Log::Error("Set Graphics Object");
        return;
    }
    graphics->SetActive(!graphics->activeSelf());
}

// The scenery is flipped whatever open says, so calls must alternate between true and false; two
// in a row with the same value leave it out of step with the canvas.
void MenuHandler::MakeWayForPopup(bool open) {
    ToggleGraphics();
    if (clone)
        if (auto* canvas = clone->GetComponent<engine::Canvas>()) canvas->SetEnabled(!open);
}

// The operation is taken by value, so the coroutine shares its ownership across the wait even if
// GameManager moves on to another load.
engine::Routine MenuHandler::ReturnIfTheLevelFails(std::shared_ptr<engine::AsyncOperation> load) {
    co_await load;
    // A level that loads replaces this scene before we get here.
    if (load->failed()) ReturnToPage();
}

void MenuHandler::ReturnToPage() {
    engine::Log::Warning("The level could not be loaded; back to the menu");
    // Undoes the flip made at the start of LoadGameScene.
    ToggleGraphics();
    if (currentMenuNum >= 0 && currentMenuNum < static_cast<int>(menuList.size()) && menuList[currentMenuNum])
        ShowPage(currentMenuNum);
}

void MenuHandler::Bind(engine::TypeBuilder<MenuHandler>& type) {
    type.Field("currentMenuNum", &MenuHandler::currentMenuNum)
        .Field("clone", &MenuHandler::clone)
        .Field("menuList", &MenuHandler::menuList)
        .Field("graphics", &MenuHandler::graphics)
        .Method("StartMainMenu", &MenuHandler::StartMainMenu)
        .Method("ForwardButton", &MenuHandler::ForwardButton)
        .Method("BackButton", &MenuHandler::BackButton)
        .Method("ToggleGraphics", &MenuHandler::ToggleGraphics);
}

} // namespace game
