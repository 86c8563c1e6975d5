#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/audio/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/PopupCatalogue.h"
#include "game/flow/TotalsProbe.h"
#include "game/foundation/Constants.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/sound/SoundManager.h"
#include "platform/clock/FixedClock.h"
#include "platform/notifications/NotificationService.h"

namespace flowtest {

// The registry scene (profile, settings, sound, flow) loaded first, as the game starts, with
// helpers to reach its managers and to tap screen elements through the UI.
class FlowTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Prefill();
        ASSERT_TRUE(Load("flow_registry"));
        box = game::Toolbox::Instance();
        ASSERT_NE(box, nullptr);
        flow = box->gameManager.Get();
        sound = box->soundManager.Get();
        prefs = box->userPrefs.Get();
        ASSERT_NE(flow, nullptr);
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(prefs, nullptr);
        ASSERT_TRUE(box->constants);
    }
    // Stored profile values before the registry loads it.
    virtual void Prefill() {}

    engine::NullAudio& audio() { return static_cast<engine::NullAudio&>(world->audio()); }
    platform::FixedClock& clock() { return static_cast<platform::FixedClock&>(*services->clock); }
    platform::NotificationService& notifications() { return *services->notifications; }
    engine::AudioSource& music() { return *sound->bgAudioSource; }

    // A root object by name, active or not, that is not on its way out.
    engine::GameObject* Root(const std::string& name) const {
        for (const auto& o : world->objects())
            if (!o->transform().parent() && !o->isDestroyQueued() && o->name() == name) return o.get();
        return nullptr;
    }
    int CountRoots(const std::string& name) const {
        int n = 0;
        for (const auto& o : world->objects())
            if (!o->transform().parent() && !o->isDestroyQueued() && o->name() == name) ++n;
        return n;
    }

    // Presses a UI element as a finger would: down and up on its centre, then one frame.
    void Tap(const std::string& path) {
        engine::GameObject* target = world->Find(path);
        ASSERT_NE(target, nullptr) << path;
        auto* rect = target->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        engine::Canvas* canvas = rect->canvas();
        ASSERT_NE(canvas, nullptr) << path;
        const engine::UiBox screen = canvas->CanvasToScreen(rect->rect());
        const engine::Vector2 at{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
        world->input().QueuePointer({engine::PointerPhase::Down, 0, at});
        world->input().QueuePointer({engine::PointerPhase::Up, 0, at});
        Frames(1);
    }
    void BackKey() {
        world->input().QueueKeyDown(engine::Key::Escape);
        Frames(1);
        world->input().QueueKeyUp(engine::Key::Escape);
    }
    // A tap on the play area, away from the pause button.
    void TapPlayArea() {
        world->input().QueuePointer({engine::PointerPhase::Down, 0, {360, 900}});
        world->input().QueuePointer({engine::PointerPhase::Up, 0, {360, 900}});
        Frames(1);
    }
    // Loads the scene of stand-in screens that show the totals (all inactive) and returns the
    // probe on the object at `path` ("Menu", "Menu/Fail", "Complete", "Fail").
    void LoadTotals() {
        TotalsProbe::Register(world->types());
        ASSERT_TRUE(Load("flow_totals"));
    }
    TotalsProbe* Probe(const std::string& path) {
        for (const auto& o : world->objects()) {
            if (o->isDestroyQueued()) continue;
            const std::string name =
                o->transform().parent() ? o->transform().parent()->gameObject().name() + "/" + o->name() : o->name();
            if (name == path) return o->GetComponent<TotalsProbe>();
        }
        return nullptr;
    }
    // Opens each popup upright and sideways in each of the five languages (the screen sized and
    // the profile's language set before), runs `check` on it after `settle` frames with a text
    // naming template and language, and destroys it again.
    void ForEachPopupFormAndLanguage(std::initializer_list<game::PopupCatalogue::Popup> popups, int settle,
                                     const std::function<void(engine::GameObject& screen, const std::string& where,
                                                              bool portrait, int language)>& check) {
        for (const bool portrait : {true, false}) {
            world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
            for (int language = 0; language < 5; ++language) {
                prefs->language = language;
                for (const game::PopupCatalogue::Popup popup : popups) {
                    const std::string path = game::PopupCatalogue::TemplatePath(popup, portrait);
                    engine::GameObject* screen = game::PopupCatalogue::Open(*world, popup, portrait);
                    ASSERT_NE(screen, nullptr) << path;
                    Frames(settle);
                    check(*screen, path + ", language " + std::to_string(language), portrait, language);
                    world->Destroy(screen);
                    Frames(1);
                }
            }
        }
    }
    // Loads a level scene from the menu side, as the level selection does.
    void EnterLevel(int level) {
        prefs->currentLevel = level;
        ASSERT_TRUE(Load(flow->gameScenes[static_cast<size_t>(level)]));
        Frames(2);
    }

    game::Toolbox* box = nullptr;
    game::GameManager* flow = nullptr;
    game::SoundManager* sound = nullptr;
    game::UserPrefs* prefs = nullptr;
};

} // namespace flowtest
