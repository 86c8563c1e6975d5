/*
 * Checks a component that moves its object at a steady speed in one of six directions, taken from
 * the object's own axes or from the world's. All six states run in both modes on a slider that is
 * turned, so that mixing up the two modes shows.
 */
#include "game/GameFixture.h"
#include "game/play/decor/MoveInDir.h"

namespace {

using engine::Vector3;
using State = game::MoveInDir::State;

class MoveInDirTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_decor"));
    }
};

TEST_F(MoveInDirTest, OwnOrWorldAxes) {
    // The slider is turned 90 degrees about y: its forward is world +X, its right world -Z.
    struct Case {
        State state;
        bool global;
        Vector3 direction;
    };
    // The y rows are alike in both modes, because a turn about y leaves that axis where it is.
    const Case cases[] = {
        {State::pos_Z, false, {1, 0, 0}}, {State::neg_Z, false, {-1, 0, 0}}, {State::pos_X, false, {0, 0, -1}},
        {State::neg_X, false, {0, 0, 1}}, {State::pos_Y, false, {0, 1, 0}},  {State::neg_Y, false, {0, -1, 0}},
        {State::pos_Z, true, {0, 0, 1}},  {State::neg_Z, true, {0, 0, -1}},  {State::pos_X, true, {1, 0, 0}},
        {State::neg_X, true, {-1, 0, 0}}, {State::pos_Y, true, {0, 1, 0}},   {State::neg_Y, true, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << (c.global ? " global" : " own"));
        // A fresh scene for each row puts the slider back at (1, 2, 3), from which the way is
        // measured.
        TearDown();
        SetUp();
        auto* move = world->Find("Slider")->GetComponent<game::MoveInDir>();
        move->state = c.state;
        move->global = c.global;
        // A frame of 1/64 s is exact in binary, so the frames add up to 0.5 s without rounding
        // error.
        Frames(32, 1.0 / 64); // half a second at speed 2: one unit
        const Vector3 moved = move->transform().position() - Vector3(1, 2, 3);
        EXPECT_LT(glm::length(moved - c.direction), 1e-5f);
    }
}

TEST_F(MoveInDirTest, SceneStateNamesLoad) {
    auto* move = world->Find("Slider")->GetComponent<game::MoveInDir>();
    EXPECT_EQ(move->state, State::pos_Z);
    EXPECT_FLOAT_EQ(move->speed, 2.0f);
    EXPECT_FALSE(move->global);
}

} // namespace
