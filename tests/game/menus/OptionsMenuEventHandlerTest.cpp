/*
 * Plays the options popup inside a level scene. Open sets the orientation and has the flow create
 * the popup; the tests then tap its controls by path, press the back key or call its handler
 * directly. What they check is the effect outside the popup: the time scale, the stored control
 * and sound choices, the listener's volume, and the number of clicks played. Shown reads which of
 * the paired marks or faces is visible.
 */
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sound/AudioListener.h"
#include "engine/ui/Text.h"
#include "game/flow/FlowTest.h"
#include "game/menus/OptionsMenuEventHandler.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// The options popup as a level opens it (there is no menu page list there).
class OptionsMenuTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(Load("flow_menu"));
        Frames(1);
    }
    // The flow's flag and the screen size must agree before the popup is made. The result is null
    // if no popup appeared after one frame.
    game::OptionsMenuEventHandler* Open(bool portrait = true) {
        flow->isPortrait = portrait;
        world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        flow->Instantiate_OptionsMenu();
        Frames(1);
        return Find<game::OptionsMenuEventHandler>();
    }
    // Asks for the whole chain of parents, so a mark inside a hidden panel is not shown. A missing
    // path also gives false, so a false result alone does not prove that the object exists.
    bool Shown(const std::string& path) const {
        engine::Transform* t = Root("Options")->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
};

TEST_F(OptionsMenuTest, TheGameStandsStillWhileItIsOpenAndGetsItsTimeScaleBack) {
    // With 0 and 0.5 a popup that simply set the scale to 1 on closing would fail: it has to
    // remember what it found. The 0 case is a game that was already standing still.
    for (const float before : {1.0f, 0.0f, 0.5f}) {
        SCOPED_TRACE(before);
        world->time().SetTimeScale(before);
        ASSERT_NE(Open(), nullptr);
        EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
        Seconds(1);
        EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
        // Counted while the popup is open, so that only the tap on Close can add to it.
        const int clicks = audio().EffectsPlayed();
        Tap("Options/Panel/Close");
        Frames(1);
        EXPECT_EQ(CountRoots("Options"), 0);
        EXPECT_FLOAT_EQ(world->time().timeScale(), before);
        EXPECT_EQ(audio().EffectsPlayed(), clicks + 1);
    }
    // The last pass leaves the scale at 0.5.
    world->time().SetTimeScale(1);
}

TEST_F(OptionsMenuTest, TheControlChoiceIsMarkedAndSavedInBothForms) {
    for (const bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        // The previous form ended with the second control stored, so each pass starts again from
        // the first.
        prefs->controlType = 0;
        Open(portrait);
        EXPECT_TRUE(Shown("Panel/ControlOne/Selected"));
        EXPECT_FALSE(Shown("Panel/ControlTwo/Selected"));
        Tap("Options/Panel/ControlTwo");
        EXPECT_EQ(prefs->controlType, 1);
        // The default of -1 is neither choice, so a value that was never saved cannot pass for 0,
        // the first control.
        EXPECT_EQ(services->preferences->GetInt("ControlType", -1), 1);
        EXPECT_FALSE(Shown("Panel/ControlOne/Selected"));
        EXPECT_TRUE(Shown("Panel/ControlTwo/Selected"));
        Tap("Options/Panel/ControlOne");
        EXPECT_EQ(services->preferences->GetInt("ControlType", -1), 0);
        EXPECT_TRUE(Shown("Panel/ControlOne/Selected"));
        Tap("Options/Panel/Close");
        Frames(1);
        // Opened again with the second control stored, the second is marked.
        prefs->controlType = 1;
        Open(portrait);
        EXPECT_TRUE(Shown("Panel/ControlTwo/Selected"));
        EXPECT_FALSE(Shown("Panel/ControlOne/Selected"));
        Tap("Options/Panel/Close");
        Frames(1);
    }
}

TEST_F(OptionsMenuTest, TheSoundButtonMutesTheListenerAndTheChoiceIsKept) {
    Open();
    EXPECT_TRUE(Shown("Panel/Sound/On"));
    EXPECT_FALSE(Shown("Panel/Sound/Off"));
    const int clicks = audio().EffectsPlayed();
    Tap("Options/Panel/Sound");
    EXPECT_TRUE(sound->isMute);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(*world), 0.0f);
    EXPECT_FALSE(Shown("Panel/Sound/On"));
    EXPECT_TRUE(Shown("Panel/Sound/Off"));
    // Unlike Close, which adds one click in the time scale test, this button must leave the count
    // unchanged.
    EXPECT_EQ(audio().EffectsPlayed(), clicks) << "no click for the sound button";
    Tap("Options/Panel/Close");
    Frames(1);
    EXPECT_EQ(services->preferences->GetInt("GameAudio", -1), 0) << "saved when the popup closes";
    // Opened again it shows the muted face, and a press turns the sound back on.
    Open();
    // This second popup is a new object, so the muted face must come from kept state and not from
    // the earlier press.
    EXPECT_TRUE(Shown("Panel/Sound/Off"));
    Tap("Options/Panel/Sound");
    EXPECT_FALSE(sound->isMute);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(*world), 1.0f);
    EXPECT_TRUE(Shown("Panel/Sound/On"));
}

TEST_F(OptionsMenuTest, AMissingSoundFaceIsLoggedAndTheSoundStillChanges) {
    game::OptionsMenuEventHandler* options = Open();
    options->soundOnSprite = nullptr;
    // Starts after the popup is open, so the messages come from the presses below.
    LogCapture logs;
    options->Press_SoundButton();
    EXPECT_TRUE(sound->isMute);
    // Pressing to mute reports the missing On face. The text is matched as the code writes it,
    // spelling included.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sound-On sprite not initialzied!"));
    // Both faces are now null, and the press back to sound reports the Off one. Neither error may
    // stop the mute flag from changing.
    options->soundOffSprite = nullptr;
    options->Press_SoundButton();
    EXPECT_FALSE(sound->isMute);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sound-Off sprite not initialzied!"));
}

TEST_F(OptionsMenuTest, TheBackKeyClosesItOnce) {
    Open();
    const int clicks = audio().EffectsPlayed();
    BackKey();
    Frames(1);
    EXPECT_EQ(CountRoots("Options"), 0);
    // Exactly one more click shows that the key press was handled a single time.
    EXPECT_EQ(audio().EffectsPlayed(), clicks + 1);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

// Each of the three controls says what it is, in the player's language, in both forms.
TEST_F(OptionsMenuTest, TheThreeControlsAreLabelledInEveryLanguage) {
    // One row per language number, with the words in the order of the controls array below. A
    // control added there needs a word in each row.
    const std::vector<std::vector<std::string>> words = {{"Tap", "Swipe", "Sound"},
                                                         {"Toucher", "Glisser", "Son"},
                                                         {"Tikken", "Vegen", "Geluid"},
                                                         {"Tocar", "Deslizar", "Sonido"},
                                                         {"النقر", "السحب", "الصوت"}};
    ForEachPopupFormAndLanguage(
        {game::PopupCatalogue::Popup::Options}, 1,
        [&](engine::GameObject& screen, const std::string& where, bool, int language) {
            const char* controls[] = {"Panel/ControlOne", "Panel/ControlTwo", "Panel/Sound"};
            for (size_t i = 0; i < 3; ++i) {
                engine::Transform* label = screen.transform().Find(std::string(controls[i]) + "/Label");
                auto* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
                const std::string& word = words[static_cast<size_t>(language)][i];
                // Arabic is expected in its shaped form, because the popup holds the text after
                // shaping; the other languages are compared as written.
                EXPECT_EQ(text ? text->GetText() : "<none>", language == 4 ? services->arabicShaper->Shape(word) : word)
                    << where << ", " << controls[i];
            }
        });
}

} // namespace
