/*
 * Checks that moving blocks made from a template take their start and goal from where they are
 * placed, and that a copy of a live block keeps its settings. The block moves in legs with a wait
 * between them and carries a spike with a tween of its own. Place puts each new block at (5, 0,
 * 5), so a second one must behave just like the first.
 */
#include "engine/scene/Resources.h"
#include "game/GameFixture.h"
#include "game/play/motion/TweenMovement.h"
#include "game/play/motion/TweenMovementWithIntervals.h"

namespace {

using engine::Vector3;

// A moving block created from a template, as a revive re-creates the level's environment.
class MovingTemplateTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_landing"));
        block = world->resources().LoadTemplate("Motion/SlidingBlock");
        ASSERT_NE(block, nullptr);
    }
    engine::GameObject* Place() { return world->Instantiate(block, Vector3(5, 0, 5), engine::Quaternion(1, 0, 0, 0)); }
    engine::TemplatePtr block;
};

TEST_F(MovingTemplateTest, EachInstanceStartsFromItsOwnPlacement) {
    engine::GameObject* first = Place();
    Seconds(2.0);
    const Vector3 spikeStart(5, 1, 5);
    auto* spike = first->transform().Find("Spike")->gameObject().GetComponent<game::TweenMovement>();
    EXPECT_FALSE(spike->enableMovement());
    // The spike sits one unit above the block, so its start has to include the block's placement.
    EXPECT_EQ(spike->startPosition(), spikeStart);
    EXPECT_NE(first->transform().position(), Vector3(5, 0, 5)); // the block went on its first leg
    world->Destroy(first);
    // Destroy only queues the object, so a frame runs to clear the old block away before the next
    // is placed.
    Frames(1);

    engine::GameObject* again = Place();
    auto* legs = again->GetComponent<game::TweenMovementWithIntervals>();
    Frames(1);
    // The goal lies two units above this block's own start. Anything carried over from the first
    // block's motion would shift it.
    EXPECT_EQ(legs->finalTargetPos(), Vector3(5, 2, 5));
    EXPECT_TRUE(legs->runTime());
    Seconds(0.9);
    EXPECT_EQ(again->transform().position(), Vector3(5, 0, 5)); // waiting its second again
    // The single frame and the 0.9 s stay within the wait of one second. Another 0.2 s goes past
    // it, so the block has begun to rise.
    Seconds(0.2);
    EXPECT_GT(again->transform().position().y, 0.0f);
}

TEST_F(MovingTemplateTest, CopyOfALiveObjectKeepsTheSceneValues) {
    engine::GameObject* original = Place();
    // The frame lets the original start running, so the copy is taken from an object with live
    // state and not from a fresh template.
    Frames(1);
    engine::GameObject* copy = world->Instantiate(original);
    auto* legs = copy->GetComponent<game::TweenMovementWithIntervals>();
    EXPECT_TRUE(legs->enableInStart);
    EXPECT_EQ(legs->state, game::TweenMovementWithIntervals::State::INFINITELOOP);
    EXPECT_EQ(legs->infiniteInterval, 1);
    EXPECT_FLOAT_EQ(legs->speed, 0.5f);
    auto* spike = copy->transform().Find("Spike")->gameObject().GetComponent<game::TweenMovement>();
    EXPECT_EQ(spike->state, game::TweenMovement::State::LOOP);
    EXPECT_EQ(spike->cycle, 2);
    EXPECT_FLOAT_EQ(spike->startDelay, 0.1f);
}

} // namespace
