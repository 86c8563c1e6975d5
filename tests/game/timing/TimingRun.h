#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/TestClips.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"
#include "platform/prefs/MemoryPreferencesStore.h"

namespace timingtest {

// A small level whose four turns fall on the seconds 1 to 4 of its beat map, on a narrow track run
// at 12 units a second, so a turn 60 ms off puts the cube beside the next leg. One physics step a
// frame; the registry has the text tables, so the result screens show their lines.
class TimingRunTest : public gametest::GameTest {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::create_directories(testclips::TempFolder() / "timing");
        testclips::WriteWav("timing/track.wav", 10.0, 1000);
        for (const char* clip : {"click.wav", "hit.wav", "item.wav"}) testclips::WriteWav(clip, 0.1, 1000);
        world->resources().AddAssetRoot(testclips::TempFolder().string());
        Prefill();
        ASSERT_TRUE(Load("timing_registry"));
        Step();
        prefs = game::Toolbox::Prefs();
        ASSERT_NE(prefs, nullptr);
    }
    // Stored profile values before the registry loads them.
    virtual void Prefill() {}
    platform::MemoryPreferencesStore& store() const {
        return dynamic_cast<platform::MemoryPreferencesStore&>(*services->preferences);
    }

    void Step(int n = 1) { Frames(n, kStep); }
    void EnterLevel() {
        ASSERT_TRUE(Load("timing_run"));
        Step();
    }
    double Music() const { return game::Toolbox::Sound()->bgAudioSource->time(); }
    void Tap() {
        world->input().QueuePointer({engine::PointerPhase::Down, 0, {360, 640}});
        world->input().QueuePointer({engine::PointerPhase::Up, 0, {360, 640}});
        Step();
    }
    // The frame that reads the tap has the music at t (to the step).
    void TapAt(double t) {
        // A music that stops (a death, a result screen) fails the test instead of hanging it.
        for (int i = 0; Music() + kStep < t - 1e-6; ++i) {
            ASSERT_LT(i, 1000) << "the music stopped at " << Music() << " s before the tap at " << t << " s"
                               << (world->Find("LevelFail") ? ": " + Line("LevelFail/Result/Card/Timing").value_or("-")
                                                            : "");
            Step();
        }
        Tap();
    }
    // The first tap, then one tap per entry at that music time; nothing for a turn left out.
    void Play(const std::vector<std::optional<double>>& taps) {
        Tap();
        for (const std::optional<double>& t : taps)
            if (t) TapAt(*t);
    }
    // Presses a UI element on its centre, as a finger would.
    void Press(const std::string& path) {
        engine::GameObject* target = world->Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->activeInHierarchy()) << path;
        auto* rect = target->GetComponent<engine::RectTransform>();
        const engine::UiBox box = rect->canvas()->CanvasToScreen(rect->rect());
        const engine::Vector2 at{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
        world->input().QueuePointer({engine::PointerPhase::Down, 0, at});
        world->input().QueuePointer({engine::PointerPhase::Up, 0, at});
        Step();
    }
    // Steps until the popup's root is up; false after `limit` steps.
    bool WaitFor(const std::string& popup, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (world->Find(popup)) return true;
            Step();
        }
        return world->Find(popup) != nullptr;
    }
    // The text of an element, or nothing when it is missing or hidden.
    std::optional<std::string> Line(const std::string& path) const {
        engine::GameObject* o = world->Find(path);
        if (!o || !o->activeInHierarchy()) return std::nullopt;
        return o->GetComponent<engine::Text>()->GetText();
    }

    game::UserPrefs* prefs = nullptr;
};

} // namespace timingtest
