#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/GameFixture.h"

namespace {

// The title screen as the app opens on it.
class TitleLayoutTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->resources().AddAssetRoot(std::string(TRELLUNE_BINARY_DIR) + "/assets");
    }
};

// The pillars of the scenery pass behind the title: its banner hides them, so none shows through
// the game's name.
TEST_F(TitleLayoutTest, TheBannerBehindTheTitleHidesTheSceneryBehindIt) {
    ASSERT_TRUE(Load("Start"));
    Frames(1);
    engine::GameObject* title = world->Find("Canvas/Panel/Title");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetComponent<engine::Text>(), nullptr);
    auto* banner = title->transform().parent()->gameObject().GetComponent<engine::UiImage>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isActiveAndEnabled());
    EXPECT_GE(banner->color.a, 0.99f);
}

} // namespace
