#include "game/play/PlayFixture.h"
#include "game/play/triggers/PickupBurst.h"

namespace {

class PickupBurstTest : public playtest::PlayTest {
protected:
    // Objects of that name, and those of them that are switched on.
    std::vector<engine::GameObject*> Named(const std::string& name, bool activeOnly) const {
        std::vector<engine::GameObject*> out;
        for (const auto& o : world->objects())
            if (o->name() == name && !o->isDestroyQueued() && (!activeOnly || o->activeInHierarchy()))
                out.push_back(o.get());
        return out;
    }
};

// Gold three blocks apart along the run, each burst over before the next pickup: every pickup
// shows a burst where its gold was, with the spark back at its start, and none is built after
// the first ones.
TEST_F(PickupBurstTest, PickupsTakeAgainTheBurstsThatSwitchedThemselvesOff) {
    prefs()->totalCoins = 0;
    Level("play_run");
    const engine::TemplatePtr gold = world->resources().LoadTemplate("Play/BurstGold");
    const float xs[] = {-10, -13, -16, -19};
    for (float x : xs) world->Instantiate(gold, engine::Vector3(x, 0.75f, 0), engine::Quaternion(1, 0, 0, 0));
    const size_t built = Named("Burst", false).size();
    EXPECT_EQ(built, static_cast<size_t>(game::PickupBurst::kInFlight));
    EXPECT_TRUE(Named("Burst", true).empty()) << "waiting bursts are switched off";
    Tap();
    for (float x : xs) {
        ASSERT_TRUE(StepUntil([&] { return Named("Burst", true).size() == 1; })) << "pickup at " << x;
        engine::GameObject* burst = Named("Burst", true).front();
        EXPECT_NEAR(burst->transform().position().x, x, 1e-4f);
        EXPECT_NEAR(burst->transform().position().y, 0.75f, 1e-4f);
        const engine::Transform* spark = burst->transform().Find("Spark");
        ASSERT_NE(spark, nullptr);
        EXPECT_LT(spark->localPosition().y, 0.3f) << "the spark starts again from where it was built";
        ASSERT_TRUE(StepUntil([&] { return Named("Burst", true).empty(); }));
    }
    EXPECT_EQ(Named("Burst", false).size(), built) << "no burst built after the first ones";
    EXPECT_EQ(prefs()->totalCoins, 10 + 4 * 5) << "Gold1, Gold2 and the four";
}

} // namespace
