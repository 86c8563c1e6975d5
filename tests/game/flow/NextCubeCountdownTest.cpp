#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/flow/NextCubeCountdown.h"
#include "game/menus/MenuTest.h"
#include "game/progression/ResultTest.h"

namespace {

constexpr double kFrame = 0.25; // exact in binary, so whole seconds add up exactly

// What the line beside a screen's cube total says: "" while it is hidden.
std::string LineOf(const engine::Component& screen) {
    const auto countdowns = screen.gameObject().GetComponentsInChildren<game::NextCubeCountdown>();
    const game::NextCubeCountdown* countdown = countdowns.empty() ? nullptr : countdowns.front();
    if (!countdown || !countdown->line || !countdown->line->activeInHierarchy()) return "";
    return countdown->lineText ? countdown->lineText->GetText() : "<no text>";
}

class NextCubeMenuTest : public menutest::MenuTest {
protected:
    void PrefillMore() override { services->preferences->SetInt("TotalCubes", 1); }
    // Game time and the wall clock move on together.
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            clock().AdvanceSeconds(kFrame);
            Frames(1, kFrame);
        }
    }
    // The last cube spent, as a death spends it, and its recharge started.
    void SpendTheLastCube() {
        prefs->totalCubes = 0;
        flow->StartRecharge();
        Frames(1);
    }
};

TEST_F(NextCubeMenuTest, WithNoCubeLeftTheMenuCountsDownToTheNextOneEachSecond) {
    EXPECT_EQ(LineOf(*menu), "");
    SpendTheLastCube();
    EXPECT_EQ(LineOf(*menu), "Next cube in 1:00");
    Wait(0.75);
    EXPECT_EQ(LineOf(*menu), "Next cube in 1:00"); // 59.25 s are still the 60th second
    Wait(0.25);
    EXPECT_EQ(LineOf(*menu), "Next cube in 0:59");
    Wait(49);
    EXPECT_EQ(LineOf(*menu), "Next cube in 0:10");
    // The cube offers are a page of the menu: the line stays over them.
    menu->OnPress_Cubes();
    Wait(9);
    EXPECT_EQ(LineOf(*menu), "Next cube in 0:01");
    Wait(1);
    EXPECT_EQ(prefs->totalCubes, 1);
    EXPECT_EQ(LineOf(*menu), "");
}

TEST_F(NextCubeMenuTest, TheLineSpeaksTheLanguageAndStaysHiddenWhileACubeIsLeft) {
    prefs->totalCubes = 14;
    flow->StartRecharge();
    Frames(1);
    EXPECT_EQ(LineOf(*menu), ""); // recharging, but a cube is there to play with
    prefs->totalCubes = 0;
    Wait(18);
    struct Case {
        int language;
        std::string line;
    };
    const Case cases[] = {{0, "Next cube in 0:42"},
                          {1, "Prochain cube dans 0:42"},
                          {2, "Volgend blokje over 0:42"},
                          {3, "Próximo cubo en 0:42"},
                          {4, services->arabicShaper->Shape("المكعب التالي بعد 0:42")}};
    for (const Case& c : cases) {
        prefs->language = c.language;
        Frames(1);
        EXPECT_EQ(LineOf(*menu), c.line) << "language " << c.language;
    }
}

class NextCubeFailTest : public resulttest::ResultTest {
protected:
    void PrefillProfile() override { services->preferences->SetInt("TotalCubes", 1); }
};

TEST_F(NextCubeFailTest, TheFailScreenSaysWhenTheCubeSpentOnTheDeathComesBack) {
    Play(0);
    game::LevelFailEventListner* fail = Fail(30);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(prefs->totalCubes, 0);
    EXPECT_EQ(LineOf(*fail), "Next cube in 1:00");
    clock().AdvanceSeconds(15);
    Frames(1);
    EXPECT_EQ(LineOf(*fail), "Next cube in 0:45");
    // Over the cubes offers too, which a restart without cubes opens.
    fail->Press_Restart();
    clock().AdvanceSeconds(44);
    Frames(1);
    EXPECT_EQ(LineOf(*fail), "Next cube in 0:01");
    clock().AdvanceSeconds(1);
    Frames(1);
    EXPECT_EQ(prefs->totalCubes, 1);
    EXPECT_EQ(LineOf(*fail), "");
}

} // namespace
