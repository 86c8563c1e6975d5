/*
 * Plays a song through the normal result screens and checks that its best and crowns go to the
 * song's own record, while the level whose scene it borrows keeps its entries. Each test starts
 * with PlaySong, ends the run with Complete or Fail from the fixture, then leaves through a button
 * of the screen.
 */
#include <string>

#include "game/foundation/SongRules.h"
#include "game/progression/ResultTest.h"

namespace {

// A song of the player's own played on level 0's scene, as the "My music" page starts it.
class SongResultTest : public resulttest::ResultTest {
protected:
    void PlaySong() {
        game::SongRules::Start({kId, "Groove", flow->gameScenes[0], "Groove.ogg"});
        Play(0);
        // Values unlike those a result here would write (100 or 37 percent, 3 crowns), so a write
        // to level 0's entries would show.
        prefs->levelsPercentage[0] = 40;
        prefs->levelsStarsEnv1[0] = 1;
    }
    static constexpr const char* kId = "s1-normal";
};

TEST_F(SongResultTest, AFinishedSongKeepsItsOwnBestOffersNoNextAndHomeEndsIt) {
    PlaySong();
    const auto unlocked = prefs->levelsUnlockedEnv1;
    game::LevelCompleteEventListner* screen = Complete(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Active(screen->nextButtonObj));
    EXPECT_EQ(TextOf(screen->percentageAmount), "100");
    EXPECT_EQ(prefs->Song(kId).best, 100);
    EXPECT_EQ(prefs->Song(kId).crowns, 3);
    // The nine levels' entries are not the song's.
    EXPECT_EQ(prefs->levelsPercentage[0], 40);
    EXPECT_EQ(prefs->levelsStarsEnv1[0], 1);
    EXPECT_EQ(prefs->levelsUnlockedEnv1, unlocked);
    screen->Press_Home();
    Frames(1);
    EXPECT_FALSE(game::SongRules::Active());
}

TEST_F(SongResultTest, ALostSongShowsItsBestCrownsAndRestartPlaysTheSongAgain) {
    PlaySong();
    prefs->Song(kId) = {20, 2};
    // Dies at 37 percent with no lives left: the best rises from 20 to 37, and the two crowns
    // stored above are the ones shown.
    game::LevelFailEventListner* screen = Fail(37, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Active(screen->crown1));
    EXPECT_TRUE(Active(screen->crown2));
    EXPECT_FALSE(Active(screen->crown3));
    EXPECT_EQ(prefs->Song(kId).best, 37);
    EXPECT_EQ(prefs->levelsPercentage[0], 40);
    prefs->totalCubes = 5;
    screen->Press_Restart();
    // The restart loads its scene over several frames, so the song and the scene are checked only
    // once that is done.
    UntilLoaded();
    ASSERT_TRUE(game::SongRules::Active());
    EXPECT_EQ(game::SongRules::Current().id, kId);
    EXPECT_EQ(ActiveScene(), flow->gameScenes[0]);
}

} // namespace
