/*
 * Tests the page of the player's own songs against a fake library whose song list each test edits
 * directly. The page asks the library again as frames run, so a test changes `library.songs`, runs
 * a frame and reads the cards; best scores and crowns come from the profile under the song's id.
 * Tapping Play checks for a cube, calls `Choose` and, when that succeeds, leaves the song active
 * in `SongRules` and moves the page list one step on. The fake must be registered before the base
 * fixture sets up the menu and removed before it goes away.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/TextOverflow.h"
#include "game/foundation/SongLibrary.h"
#include "game/foundation/SongRules.h"
#include "game/menus/MenuTest.h"
#include "game/progression/MyMusicMenu.h"

namespace {

using State = game::SongLibrary::State;

// The songs a test says the folder holds; choosing a ready one starts it as the real shelf does.
class FakeLibrary : public game::SongLibrary {
public:
    // Edited in place by the tests; the cards appear in this order.
    std::vector<Song> songs;
    // Holds every file asked for, refused ones included, so an empty list proves that the page
    // never reached the library.
    std::vector<std::string> chosen;
    int asked = 0;

    std::vector<Song> Songs() override {
        ++asked;
        return songs;
    }
    bool Add(const std::string&, std::string&) override { return false; }
    // A song is matched by its file name and must be Ready. An unknown file or a song in another
    // state returns false and starts nothing.
    bool Choose(const std::string& file) override {
        chosen.push_back(file);
        for (const Song& s : songs)
            if (s.file == file && s.state == State::Ready) {
                game::SongRules::Start({s.id, s.title, s.scene, file});
                return true;
            }
        return false;
    }
};

// File and scene are derived: "Groove" with id "g1-normal" gives "Groove.ogg" and
// "music-cache/g1-normal/Level". Titles within one list must differ, or two songs would share a
// file name.
game::SongLibrary::Song Ready(const std::string& title, const std::string& id) {
    game::SongLibrary::Song s;
    s.file = title + ".ogg";
    s.title = title;
    s.state = State::Ready;
    s.progress = 1;
    s.id = id;
    s.scene = "music-cache/" + id + "/Level";
    return s;
}

// The id and the scene keep their defaults, as a song that is not ready has no level to start.
// `problem` matters only with the Failed state.
game::SongLibrary::Song Other(const std::string& title, State state, double progress = 0,
                              const std::string& problem = "") {
    game::SongLibrary::Song s;
    s.file = title + ".ogg";
    s.title = title;
    s.state = state;
    s.progress = progress;
    s.problem = problem;
    return s;
}

class MyMusicMenuTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        // Registered before the base set-up, so that whatever the menu asks for while it is being
        // built already comes from the fake.
        game::SongLibrary::Set(&library);
        MenuTest::SetUp();
    }
    void TearDown() override {
        // The registered pointer names a member of this fixture, so it has to be cleared before
        // the fixture is destroyed, or it would dangle into the next test.
        game::SongLibrary::Set(nullptr);
        MenuTest::TearDown();
    }
    void OpenPage() {
        // The frame after the tap lets the page write its cards before a test reads them.
        TapMenu("TopBar/MyMusic");
        Frames(1);
    }
    engine::Transform* Panel() const { return menu->transform().Find("Content/MyMusic/Strip/Panel"); }
    // The cards shown, in order (the hidden template is the panel's first child).
    std::vector<engine::GameObject*> Cards() const {
        std::vector<engine::GameObject*> out;
        engine::Transform* panel = Panel();
        // Counting from 1 passes over the template, and inactive children are left out. A missing
        // panel also gives an empty list, just as an empty folder does.
        for (int i = 1; panel && i < panel->childCount(); ++i)
            if (panel->GetChild(i)->gameObject().activeSelf()) out.push_back(&panel->GetChild(i)->gameObject());
        return out;
    }
    engine::GameObject* CardPart(size_t card, const std::string& path) const {
        // The index counts the cards shown, not the panel's children. `at` throws when there is no
        // such card, which fails the test instead of reading past the end.
        engine::Transform* t = Cards().at(card)->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    bool CardShows(size_t card, const std::string& path) const {
        engine::GameObject* part = CardPart(card, path);
        // Only the part's own flag is read, so a part can count as shown here while a parent of it
        // is hidden. A missing part counts as not shown.
        return part && part->activeSelf();
    }
    std::string CardText(size_t card, const std::string& path) const {
        engine::GameObject* part = CardPart(card, path);
        auto* text = part ? part->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    std::string EmptyText() const {
        auto* text = menu->transform().Find("Content/MyMusic/Empty/Label")->gameObject().GetComponent<engine::Text>();
        // A hidden label reads as empty, so a test can check for no message without caring about
        // the text left in it.
        return text->isActiveAndEnabled() ? text->GetText() : "";
    }

    // googletest builds a new fixture for each test, so every test starts with an empty song list
    // and no choices recorded.
    FakeLibrary library;
};

TEST_F(MyMusicMenuTest, TheEntryOpensThePageAndAnEmptyFolderSaysHowToAddASong) {
    OpenPage();
    EXPECT_TRUE(Shown("MyMusic"));
    EXPECT_FALSE(Shown("LevelSelection"));
    EXPECT_EQ(menu->curMenu.Get(), Page("MyMusic"));
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(EmptyText(), "Drop a song onto the game, or put it in the music folder.");
    // Home leaves it; the back key over it asks to quit as on every page.
    TapMenu("TabBar/Home");
    EXPECT_FALSE(Shown("MyMusic"));
    EXPECT_TRUE(Shown("LevelSelection"));
}

TEST_F(MyMusicMenuTest, EachCardShowsWhatItsSongIsDoing) {
    library.songs = {Other("Waits", State::Waiting), Other("Works", State::Analysing, 0.426),
                     Ready("Done", "abc-normal")};
    // The profile entry is found by the song's id, not by its title or file, so this id must match
    // the one given to `Ready`.
    prefs->Song("abc-normal").best = 37;
    prefs->Song("abc-normal").crowns = 2;
    OpenPage();
    ASSERT_EQ(Cards().size(), 3u);
    EXPECT_EQ(EmptyText(), "");
    EXPECT_EQ(CardText(0, "Title"), "Waits");
    EXPECT_EQ(CardText(0, "Bar/Value"), "Waiting…");
    EXPECT_EQ(CardText(1, "Bar/Value"), "Listening… 42%");
    // The fill follows the whole percent on the label, not the raw progress: 0.426 is cut to 42%,
    // and the bar stands at 0.42.
    EXPECT_FLOAT_EQ(CardPart(1, "Bar/Fill")->GetComponent<engine::UiImage>()->GetFillAmount(), 0.42f);
    for (size_t i : {0u, 1u}) {
        EXPECT_TRUE(CardShows(i, "Bar")) << i;
        EXPECT_FALSE(CardShows(i, "Play")) << i;
        EXPECT_FALSE(CardShows(i, "Best")) << i;
        EXPECT_FALSE(CardShows(i, "Crowns")) << i;
        EXPECT_FALSE(CardShows(i, "Problem")) << i;
    }
    EXPECT_FALSE(CardShows(2, "Bar"));
    EXPECT_TRUE(CardShows(2, "Play"));
    EXPECT_EQ(CardText(2, "Play/Label"), "Play");
    EXPECT_EQ(CardText(2, "Best"), "Best 37%");
    // Two crowns here are the first and the second, unlike the level strip, where two stars show
    // the outer pair.
    EXPECT_TRUE(CardShows(2, "Crowns/Crown1"));
    EXPECT_TRUE(CardShows(2, "Crowns/Crown2"));
    EXPECT_FALSE(CardShows(2, "Crowns/Crown3"));
    // Another language rewrites the cards at once.
    prefs->language = 1;
    menu->UpdateAllMenuTexts_Language();
    Frames(1);
    EXPECT_EQ(CardText(2, "Best"), "Record 37%");
    EXPECT_EQ(CardText(0, "Bar/Value"), "En attente…");
}

TEST_F(MyMusicMenuTest, ASongWithNoLevelSaysWhyInEachLanguage) {
    struct Case {
        std::string problem, english;
    };
    const Case cases[] = {
        {"NotAudio", "This file is not a song the game can read."},
        {"Damaged", "This file is damaged."},
        {"Empty", "This file is empty."},
        {"TooLong", "This song is too long for a level."},
        {"Silent", "This song is silent."},
        {"NoBeat", "No clear beat in this song."},
        {"TooFewBeats", "Too few beats for a level."},
        {"Vanished", "The file is gone."},
        {"CacheWrite", "The level could not be saved. Is the disk full?"},
        {"SomethingNew", "This song gives no level."}, // a reason this build does not know
    };
    // The reason serves as the title too, which gives each song its own file name. Songs are added
    // in case order, so card `i` belongs to `cases[i]`.
    for (const Case& c : cases) library.songs.push_back(Other(c.problem, State::Failed, 0, c.problem));
    OpenPage();
    ASSERT_EQ(Cards().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].problem);
        EXPECT_TRUE(CardShows(i, "Problem"));
        EXPECT_FALSE(CardShows(i, "Play"));
        EXPECT_FALSE(CardShows(i, "Bar"));
        EXPECT_EQ(CardText(i, "Problem"), cases[i].english);
    }
    // Every language has its own words for every reason.
    for (int language = 1; language < 5; ++language) {
        prefs->language = language;
        menu->UpdateAllMenuTexts_Language();
        Frames(1);
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].problem + " in language " + std::to_string(language));
            EXPECT_NE(CardText(i, "Problem"), cases[i].english);
            EXPECT_FALSE(CardText(i, "Problem").empty());
        }
    }
}

TEST_F(MyMusicMenuTest, CardsAreRewrittenOnlyWhenTheLibraryChanges) {
    library.songs = {Other("Works", State::Analysing, 0.10)};
    OpenPage();
    ASSERT_EQ(Cards().size(), 1u);
    // Nothing changed: what is on the card stays as it is, frame after frame.
    CardPart(0, "Bar/Value")->GetComponent<engine::Text>()->SetText("untouched");
    Frames(5);
    EXPECT_EQ(CardText(0, "Bar/Value"), "untouched");
    // Less than a percent more is no change either; a whole percent is.
    library.songs[0].progress = 0.104;
    Frames(1);
    EXPECT_EQ(CardText(0, "Bar/Value"), "untouched");
    library.songs[0].progress = 0.11;
    Frames(1);
    EXPECT_EQ(CardText(0, "Bar/Value"), "Listening… 11%");
    // The analysis ends: the same card now offers the song.
    library.songs[0] = Ready("Works", "w1-normal");
    Frames(1);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_TRUE(CardShows(0, "Play"));
    EXPECT_FALSE(CardShows(0, "Bar"));
    // A song gone from the folder takes its card with it.
    library.songs.clear();
    Frames(1);
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(EmptyText().empty());
}

TEST_F(MyMusicMenuTest, ALongListScrolls) {
    for (int i = 0; i < 8; ++i) library.songs.push_back(Ready("Song" + std::to_string(i), "id" + std::to_string(i)));
    OpenPage();
    ASSERT_EQ(Cards().size(), 8u);
    auto* strip = menu->transform().Find("Content/MyMusic/Strip")->gameObject().GetComponent<engine::ScrollRect>();
    auto* panel = Panel()->gameObject().GetComponent<engine::RectTransform>();
    auto* view = strip->gameObject().GetComponent<engine::RectTransform>();
    // Eight cards must be wider together than the view, or the scrolling below would have nothing
    // to move.
    EXPECT_GT(panel->rect().width, view->rect().width);
    const float before = Cards().back()->GetComponent<engine::RectTransform>()->rect().x;
    // 1 is the far end of the strip. The last card must then have moved left and lie inside the
    // view's right edge, give or take a pixel for rounding.
    strip->SetHorizontalNormalizedPosition(1);
    Frames(1);
    const engine::UiBox last = Cards().back()->GetComponent<engine::RectTransform>()->rect();
    EXPECT_LT(last.x, before);
    EXPECT_LE(last.x + last.width, view->rect().x + view->rect().width + 1);
}

TEST_F(MyMusicMenuTest, PlayingASongNeedsACubeThenStartsItAsTheNextLevel) {
    library.songs = {Ready("Groove", "g1-normal")};
    OpenPage();
    // No cube: the cubes offers, and the song is not chosen.
    prefs->totalCubes = 0;
    // The card's object name is read at the moment of the tap, because the path to its button runs
    // through it.
    Tap("Menu/MainMenu/Content/MyMusic/Strip/Panel/" + Cards().at(0)->name() + "/Play");
    EXPECT_TRUE(Shown("CubesOffers"));
    EXPECT_TRUE(library.chosen.empty());
    EXPECT_FALSE(game::SongRules::Active());
    EXPECT_EQ(pages->currentMenuNum, 0);
    // With a cube: chosen, and the page list steps on towards the game as for a level.
    OpenPage();
    // The offers have taken the page's place, which is why it was opened again before this tap.
    prefs->totalCubes = 3;
    Tap("Menu/MainMenu/Content/MyMusic/Strip/Panel/" + Cards().at(0)->name() + "/Play");
    EXPECT_EQ(library.chosen, std::vector<std::string>{"Groove.ogg"});
    ASSERT_TRUE(game::SongRules::Active());
    EXPECT_EQ(game::SongRules::Current().title, "Groove");
    EXPECT_EQ(pages->currentMenuNum, 1);
    EXPECT_EQ(game::SongRules::Current().scene, "music-cache/g1-normal/Level");
    EXPECT_EQ(prefs->totalCubes, 3); // a run costs its cube when it is lost, not here
    engine::LogCapture logs;
    // Playing the song left the list at index 1, and two more steps bring it to its end, where the
    // game scene is loaded.
    pages->ForwardButton();
    pages->ForwardButton();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Menu List has reached at last menu. Loading GameScene!"));
}

TEST_F(MyMusicMenuTest, ALevelChosenAfterLeavingASongIsTheLevel) {
    library.songs = {Ready("Groove", "g1-normal")};
    OpenPage();
    prefs->totalCubes = 3;
    Tap("Menu/MainMenu/Content/MyMusic/Strip/Panel/" + Cards().at(0)->name() + "/Play");
    ASSERT_TRUE(game::SongRules::Active());
    // Back from the vehicles to the menu, then a level of the nine.
    pages->BackButton();
    Frames(1);
    // Stepping through the page list may leave another menu on screen than the one held from
    // before, so the pointer is looked up again before the next tap uses it.
    menu = Find<game::MainMenuEventListner>();
    ASSERT_NE(menu, nullptr);
    Tap("Menu/MainMenu/Content/LevelSelection/Strip/Panel/Row/Level1");
    EXPECT_EQ(pages->currentMenuNum, 1);
    // Choosing one of the game's own levels has to end the song, or the run would still start the
    // song. The button named Level1 stands for index 0.
    EXPECT_FALSE(game::SongRules::Active());
    EXPECT_EQ(prefs->currentLevel, 0);
}

TEST_F(MyMusicMenuTest, AChoiceTheLibraryRefusesStaysOnThePage) {
    library.songs = {Ready("Groove", "g1-normal")};
    OpenPage();
    // With cubes in hand, the refusal can only come from the library.
    prefs->totalCubes = 3;
    library.songs[0].state = State::Failed; // gone bad between the frame and the tap
    library.songs[0].problem = "Vanished";
    engine::LogCapture logs;
    game::MyMusicMenu* page = Page("MyMusic")->GetComponent<game::MyMusicMenu>();
    // Called directly and with no frame in between, so the page still holds the song as ready when
    // it asks. The library says no, the page logs it, and the list stays at index 0.
    page->Play("Groove.ogg");
    EXPECT_TRUE(logs.ContainsFragment(engine::LogLevel::Error, "Groove.ogg is not ready to play"));
    EXPECT_FALSE(game::SongRules::Active());
    EXPECT_EQ(pages->currentMenuNum, 0);
    // The next frame picks up the failed state, and the card then gives the reason.
    Frames(1);
    EXPECT_EQ(CardText(0, "Problem"), "The file is gone.");
}

TEST_F(MyMusicMenuTest, EveryWordOfThePageFitsInEveryLanguageUprightAndSideways) {
    std::unique_ptr<engine::Font> regular = engine::Font::OpenDefault();
    // Only the regular font is required. The bold one may be null and is handed on as it is.
    std::unique_ptr<engine::Font> bold = engine::Font::OpenDefault(true);
    if (!regular) GTEST_SKIP() << "DejaVu Sans is not installed";
    // Two cards at a time, as many as an upright screen shows; the longest reasons among them.
    const std::vector<std::vector<game::SongLibrary::Song>> lists = {
        {},
        {Other("Works", State::Analysing, 0.42), Other("Waits", State::Waiting)},
        {Ready("A Song With Quite a Long Title Indeed", "r1"), Other("Full", State::Failed, 0, "CacheWrite")},
        {Other("Odd", State::Failed, 0, "NotAudio"), Other("Few", State::Failed, 0, "TooFewBeats")},
        {Other("Gone", State::Failed, 0, "TooLong"), Other("New", State::Failed, 0, "SomethingNew")},
    };
    int checked = 0;
    for (const bool portrait : {true, false}) {
        // Upright is 720 × 1280 and sideways 1280 × 720, each tried with every language and every
        // list.
        world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        for (int language = 0; language < 5; ++language) {
            prefs->language = language;
            menu->UpdateAllMenuTexts_Language();
            for (const auto& list : lists) {
                library.songs = list;
                OpenPage();
                Frames(1); // the sideways layout applies after the frame's updates
                checked += gametest::ExpectEveryTextFits(
                    *Page("MyMusic"), *regular, bold.get(), world->application(),
                    std::string(portrait ? "portrait" : "landscape") + ", language " + std::to_string(language));
            }
        }
    }
    // Two orientations, five languages and five lists make 50 pages, so this asks for more than
    // two texts a page on average. It keeps the test from passing when hardly any text was found
    // to measure.
    EXPECT_GT(checked, 100);
}

} // namespace
