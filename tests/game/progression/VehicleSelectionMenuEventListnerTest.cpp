/*
 * Drives the vehicle page of the menu through its buttons and checks the shown vehicle, its name
 * and count, the sound button and the steps to the neighbouring pages. Each test reaches the page
 * with OpenPage, which loads the menu and goes one page forward. Leaving the page and coming back
 * creates a new page object, so the tests look it up again instead of keeping the old pointer.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/progression/SelectionTest.h"
#include "game/progression/VehicleSelectionMenuEventListner.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class VehicleSelectionTest : public selecttest::SelectionTest {
protected:
    // The vehicle page, the page list's second page.
    void OpenPage() {
        OpenMenu();
        pages->ForwardButton();
        Frames(1);
        page = Find<game::VehicleSelectionMenuEventListner>();
        ASSERT_NE(page, nullptr);
    }
    // Which vehicles are shown, as their indices.
    std::vector<int> Shown() const {
        // Returns a list and not one index, so that two vehicles shown at once, or none, fail the
        // comparison too.
        std::vector<int> shown;
        for (size_t i = 0; i < page->vehicles.size(); ++i)
            if (page->vehicles[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    bool SoundOnShown() const { return page->soundOnSprite->activeSelf(); }

    game::VehicleSelectionMenuEventListner* page = nullptr;
};

TEST_F(VehicleSelectionTest, PreviousAndNextBrowseOneVehicleAtATimeUpToTheLimits) {
    OpenPage();
    ASSERT_EQ(page->vehicles.size(), 3u);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    struct Step {
        const char* button;
        int shown;
        const char* limit; // the log instead of a click
    };
    // Starts at vehicle 0 and runs into both ends: Previous at 0 and Next at 2 leave the vehicle
    // as it is. An empty limit text marks a step that does move.
    const Step steps[] = {
        {"Previous", 0, "This is the first vehicle in the list!"}, {"Next", 1, ""},     {"Next", 2, ""},
        {"Next", 2, "This is the last vehicle in the list!"},      {"Previous", 1, ""}, {"Previous", 0, ""}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.shown));
        // A new capture for each step, so a limit message from an earlier step cannot satisfy this
        // one.
        LogCapture logs;
        const int clicks = audio().EffectsPlayed();
        Tap(std::string("Menu/VehicleSelection/Card/") + s.button);
        EXPECT_EQ(Shown(), std::vector<int>{s.shown});
        EXPECT_EQ(page->index, s.shown);
        const bool limit = *s.limit != '\0';
        if (limit) {
            EXPECT_TRUE(logs.Contains(LogLevel::Info, s.limit));
        }
        // A step that moves plays one click sound; a step stopped at the limit plays none.
        EXPECT_EQ(audio().EffectsPlayed(), clicks + (limit ? 0 : 1));
    }
}

// The shown vehicle is named in the player's language, with its place in the list.
TEST_F(VehicleSelectionTest, TheShownVehicleIsNamedWithItsPlaceInTheList) {
    struct Case {
        int language;
        std::vector<std::string> names;
    };
    const Case cases[] = {{0, {"CART", "ROCKET", "SAUCER"}},
                          {1, {"CHARIOT", "FUSÉE", "SOUCOUPE"}},
                          {4, {"العربة", "الصاروخ", "الصحن الطائر"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the page opens, so the page starts in this language.
        prefs->language = c.language;
        OpenPage();
        for (size_t i = 0; i < c.names.size(); ++i) {
            // The table holds the Arabic names as written, while the page shows them with their
            // letters joined.
            const std::string name = c.language == 4 ? services->arabicShaper->Shape(c.names[i]) : c.names[i];
            EXPECT_EQ(page->nameTxt ? page->nameTxt->GetText() : "<none>", name);
            EXPECT_EQ(page->countTxt ? page->countTxt->GetText() : "<none>", std::to_string(i + 1) + " / 3");
            // The last round presses Next on the third vehicle, which stays at the limit, so the
            // Previous below lands on the second: "2 / 3".
            Tap("Menu/VehicleSelection/Card/Next");
        }
        Tap("Menu/VehicleSelection/Card/Previous");
        EXPECT_EQ(page->countTxt ? page->countTxt->GetText() : "<none>", "2 / 3");
    }
}

TEST_F(VehicleSelectionTest, TheChoiceLivesOnlyAsLongAsThePage) {
    OpenPage();
    page->Press_NextVehicleButton();
    page->Press_NextVehicleButton();
    Tap("Menu/VehicleSelection/Card/Forward");
    Tap("Menu/EnvironmentSelection/Card/Back");
    // Forward and Back replaced the page, so the old pointer is of no use here; the new page
    // starts at vehicle 0 although the old one stood at 2.
    page = Find<game::VehicleSelectionMenuEventListner>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(), std::vector<int>{0});
}

TEST_F(VehicleSelectionTest, TheSoundButtonMutesAndUnmutesAndItsImageFollows) {
    for (const bool mutedBefore : {false, true}) {
        SCOPED_TRACE(mutedBefore);
        Restart();
        // Muted before the page opens, to check that its image takes the state it finds and not a
        // fixed one.
        if (mutedBefore) sound->Mute();
        OpenPage();
        EXPECT_EQ(SoundOnShown(), !mutedBefore);
        Tap("Menu/VehicleSelection/Card/Sound");
        EXPECT_EQ(sound->isMute, !mutedBefore);
        EXPECT_EQ(SoundOnShown(), mutedBefore);
        // The stored setting is 1 for sound on: a player who was muted gets 1 after the first tap,
        // one who was not gets 0.
        EXPECT_EQ(prefs->gameAudio, mutedBefore ? 1 : 0);
        Tap("Menu/VehicleSelection/Card/Sound");
        EXPECT_EQ(sound->isMute, mutedBefore);
        EXPECT_EQ(SoundOnShown(), !mutedBefore);
    }
}

TEST_F(VehicleSelectionTest, WithoutItsSoundImageThePageLogsAndTheSoundStillChanges) {
    OpenPage();
    page->soundOnSprite = nullptr;
    LogCapture logs;
    // Start is called a second time by hand, now without the image; it and the button press log
    // the error once each, which makes the two counted below.
    page->Start();
    page->Press_SoundButton();
    EXPECT_EQ(logs.Count(LogLevel::Error, "Sound-On sprite not initialzied!"), 2);
    EXPECT_TRUE(sound->isMute);
}

TEST_F(VehicleSelectionTest, BackAndForwardStepThroughThePageList) {
    struct Case {
        const char* how;
        int page;
    };
    // The vehicle page is number 1 in the list, so both ways back lead to page 0 and Forward to
    // page 2.
    for (const Case& c : {Case{"Back", 0}, Case{"back key", 0}, Case{"Forward", 2}}) {
        SCOPED_TRACE(c.how);
        Restart();
        OpenPage();
        if (std::string(c.how) == "back key")
            BackKey();
        else
            Tap(std::string("Menu/VehicleSelection/Card/") + c.how);
        Frames(1);
        EXPECT_EQ(pages->currentMenuNum, c.page);
        EXPECT_EQ(pages->clone->name(), c.page == 0 ? "MainMenu" : "EnvironmentSelection");
    }
    // Away from the page list it only logs.
    page = Find<game::VehicleSelectionMenuEventListner>();
    // The last case went forward, so the environment page is open; one step back brings the
    // vehicle page up again.
    EXPECT_EQ(page, nullptr);
    pages->BackButton();
    Frames(1);
    page = Find<game::VehicleSelectionMenuEventListner>();
    ASSERT_NE(page, nullptr);
    // The page reaches the page list through its parent. Detached, each of the two buttons logs
    // the error instead of changing the page.
    page->transform().SetParent(nullptr);
    LogCapture logs;
    page->Press_BackButton();
    page->Press_ForwardButton();
    EXPECT_EQ(logs.Count(LogLevel::Error, "Main menu has no parent to call its function!"), 2);
}

} // namespace
