#pragma once
#include <string>

#include "engine/core/Transform.h"
#include "game/flow/FlowTest.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/menus/MenuHandler.h"

namespace menutest {

// The registry scene, then the shipped menu scene as the game reaches it, with the consent
// already given unless a test says otherwise.
class MenuTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        OpenMenu();
    }
    void Prefill() override {
        if (consentGiven) services->preferences->SetInt("GDPRConsent", 1);
        PrefillMore();
    }
    virtual void PrefillMore() {}

    void OpenMenu() {
        ASSERT_TRUE(Load("Menu"));
        Frames(1);
        pages = Find<game::MenuHandler>();
        menu = Find<game::MainMenuEventListner>();
        ASSERT_NE(pages, nullptr);
        ASSERT_NE(menu, nullptr);
    }

    // An object of the main menu by its path under the menu's root, shown or not.
    engine::GameObject* InMenu(const std::string& path) const {
        engine::Transform* t = menu->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    engine::GameObject* Page(const std::string& name) const { return InMenu("Content/" + name); }
    bool Shown(const std::string& page) const {
        engine::GameObject* p = Page(page);
        return p && p->activeSelf();
    }
    // Taps an element of the main menu ("TabBar/Settings", "Content/Settings/Card/Rows/Language").
    void TapMenu(const std::string& path) { Tap("Menu/MainMenu/" + path); }

    bool consentGiven = true;
    game::MenuHandler* pages = nullptr;
    game::MainMenuEventListner* menu = nullptr;
};

} // namespace menutest
