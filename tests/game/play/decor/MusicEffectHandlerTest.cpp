/*
 * Checks a stream of notes: three child objects are switched on in turn, about one every fifth of
 * a second, and from the second note on they appear where the NoteStart object stands. Watch runs
 * the frames and records the index, time and place of each note that goes from off to on. The
 * tests compare these records with the expected rhythm and places.
 */
#include <vector>

#include "game/GameFixture.h"
#include "game/play/decor/MusicEffectHandler.h"

namespace {

using engine::Vector3;

class MusicEffectHandlerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_notes"));
        notes = world->Find("Notes");
        for (int i = 0; i < 3; ++i) note[i] = &notes->transform().GetChild(i)->gameObject();
    }
    struct Shown {
        int index;
        double at;
        Vector3 where;
    };
    // Runs frames of 0.02 s and notes each note as it switches on.
    std::vector<Shown> Watch(double seconds) {
        std::vector<Shown> out;
        // This keeps the state after the previous frame. A note that is already on when the watch
        // begins is not recorded until it has gone off and come on again.
        bool was[3] = {note[0]->activeSelf(), note[1]->activeSelf(), note[2]->activeSelf()};
        // Adding 0.5 rounds to the nearest frame, since a quotient such as 1.4 / 0.02 may fall
        // just short of 70 and lose one.
        for (int f = 0; f < static_cast<int>(seconds / 0.02 + 0.5); ++f) {
            Frames(1, 0.02);
            for (int i = 0; i < 3; ++i) {
                if (note[i]->activeSelf() && !was[i])
                    out.push_back({i, world->time().timeAsDouble(), note[i]->transform().position()});
                was[i] = note[i]->activeSelf();
            }
        }
        return out;
    }
    engine::GameObject* notes = nullptr;
    engine::GameObject* note[3] = {};
};

TEST_F(MusicEffectHandlerTest, NotesCycleEveryFifthOfASecondAtTheStart) {
    // The first note comes at 0.02 s and the others about 0.2 s apart, so the seventh falls near
    // 1.22 s and an eighth would come too late.
    const std::vector<Shown> shown = Watch(1.4);
    ASSERT_EQ(shown.size(), 7u);
    const int order[] = {0, 1, 2, 0, 1, 2, 0};
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].index, order[i]);
        if (i == 0) {
            EXPECT_NEAR(shown[i].at, 0.02, 1e-6);
            EXPECT_EQ(shown[i].where, Vector3(0, -5, 0)); // the first note is shown where it is
            continue;
        }
        // Notes can only switch on at a frame, so a gap may be off by one frame of 0.02 s.
        EXPECT_NEAR(shown[i].at - shown[i - 1].at, 0.2, 0.02 + 1e-6);
        EXPECT_EQ(shown[i].where, Vector3(2, 3, 0));
    }
}

// Asked to, the stream waits while its source stands still: one note where the source stands,
// then none until it moves, then one every fifth of a second along its way.
TEST_F(MusicEffectHandlerTest, AStillSourceShowsOneNoteUntilItMoves) {
    notes->GetComponent<game::MusicEffectHandler>()->skipWhileStill = true;
    engine::GameObject* source = world->Find("NoteStart");
    std::vector<Shown> shown = Watch(1.0);
    ASSERT_EQ(shown.size(), 2u) << "the note of the start and one at the standing source";
    EXPECT_EQ(shown[1].where, Vector3(2, 3, 0));
    for (int step = 0; step < 3; ++step) {
        // The source moves once before each window of 0.2 s, which has room for one note. Its z
        // differs each time, so a note placed at an earlier spot would be noticed.
        source->transform().SetPosition(Vector3(2, 3, -1.0f - step));
        shown = Watch(0.2);
        ASSERT_EQ(shown.size(), 1u) << "step " << step;
        EXPECT_EQ(shown[0].where, Vector3(2, 3, -1.0f - step));
    }
    EXPECT_TRUE(Watch(1.0).empty()) << "standing again";
}

TEST_F(MusicEffectHandlerTest, NoNotesNoTrouble) {
    auto* handler = notes->GetComponent<game::MusicEffectHandler>();
    // With an empty list there is no index to step to, and wrapping round a count of zero must not
    // happen, so the index stays at 0.
    handler->musicNotes.clear();
    Frames(60, 0.02);
    EXPECT_EQ(handler->curIndex(), 0);
}

} // namespace
