#include "game/flow/GameManager.h"
#include "game/monetization/FBManager.h"
#include "game/monetization/MonetizationTest.h"

namespace {

using engine::LogLevel;

class FBManagerTest : public montest::MonetizationTest {
protected:
    game::FBManager* fb() { return game::Toolbox::Facebook(); }
};

// The like opens the page in the network's app when it is installed, else on the web, and pays
// 300 gold at once either way; a bridge that fails counts as not installed.
TEST_F(FBManagerTest, LikeOpensTheAppOrTheWebPageAndPaysAtOnce) {
    struct Case {
        std::vector<std::string> packages;
        // Null lets the bridge work; otherwise the name of the bridge step that is made to fail.
        const char* failingStep;
        bool app;
    };
    // The last case has the app among its packages and still expects the web page, since the
    // failing step hides the list. An empty list is no failure, so it opens the web page without
    // the error log.
    for (const Case& c :
         {Case{{"com.example", "com.facebook.katana"}, nullptr, true}, Case{{"com.example"}, nullptr, false},
          Case{{}, nullptr, false}, Case{{"com.facebook.katana"}, "getInstalledPackages", false}}) {
        SCOPED_TRACE(c.packages.size());
        Restart();
        bridge().SetPackages(c.packages);
        if (c.failingStep) bridge().FailStep(c.failingStep);
        OpenHost("Menu", "Gold");
        engine::LogCapture logs;
        Tap("Menu/Gold/Panel/Offer3");
        Frames(1);
        EXPECT_EQ(links().Opened(),
                  std::vector<std::string>{c.app ? box->constants->AndroidFbLike : box->constants->NormalFbLike});
        EXPECT_EQ(logs.Contains(LogLevel::Info, "Some error in fb checker android function"), c.failingStep != nullptr);
        EXPECT_EQ(Probe("Menu")->coins, 300);
        EXPECT_FALSE(OfferShown("Menu/Gold", 3));
        // The comparison is exact: the like time is the clock's present time plus seven days, and
        // the same value must reach the store as text.
        EXPECT_EQ(flow->fbLikeTime, clock().Now().AddDays(7));
        EXPECT_EQ(StoredText("FbLikeTime"), flow->fbLikeTime.ToStorageText());
        EXPECT_EQ(social().GraphPaths(), std::vector<std::string>{"/me/likes/1046218765424931"});
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "json = {\"data\":[]}"));
        EXPECT_TRUE(fb()->isFbLiked);
    }
}

// What a share pays: only a rewarded one that succeeds without a post id.
TEST_F(FBManagerTest, ShareResults) {
    struct Case {
        bool reward;
        platform::ShareResult result;
        int cubes;
        LogLevel level;
        std::string log;
    };
    // The first two cases differ just in the reward flag: the same successful result pays 30 cubes
    // or nothing. A result with a post id pays nothing even when rewarded.
    const std::vector<Case> cases = {
        {true, {false, "", ""}, 30, LogLevel::Error, "ShareLink success!"},
        {false, {false, "", ""}, 0, LogLevel::Error, "ShareLink success!"},
        {true, {true, "", ""}, 0, LogLevel::Info, "ShareLink Error: "},
        {true, {false, "no network", ""}, 0, LogLevel::Info, "ShareLink Error: no network"},
        {true, {false, "", "post-77"}, 0, LogLevel::Info, "post-77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log + (c.reward ? " rewarded" : ""));
        Restart();
        social().SetShareResult(c.result);
        OpenHost("Complete");
        engine::LogCapture logs;
        fb()->Share(c.reward);
        Frames(1);
        EXPECT_EQ(social().SharedUrls(), std::vector<std::string>{box->constants->fbShareLink});
        EXPECT_TRUE(logs.Contains(c.level, c.log));
        EXPECT_EQ(Probe("Complete")->cubes, c.cubes);
        EXPECT_EQ(OfferShown("Complete/Cubes", 3), c.cubes == 0) << "only a paid share hides the offer";
        // Paying clears the flag. It is false for the paid first case and the unrewarded second
        // one, and stays true for the three rewarded shares that paid nothing.
        EXPECT_EQ(fb()->rewardOnShare, c.reward && c.cubes == 0) << "kept until the next share";
    }
}

TEST_F(FBManagerTest, NoShareBeforeTheNetworkIsInitialised) {
    // Undoes the initialised state that the fixture sets up. The share must then be dropped
    // without leaving a pending reward behind.
    social().SetInitialized(false);
    fb()->Share(true);
    Frames(1);
    EXPECT_TRUE(social().SharedUrls().empty());
    EXPECT_FALSE(fb()->rewardOnShare);
}

TEST_F(FBManagerTest, StartReportsTheLaunchOrTheFailedStart) {
    EXPECT_EQ(social().ActivationCount(), 1) << "initialised already: the launch is reported at once";
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        auto fresh = std::make_unique<platform::ScriptedSocialSdk>(world->mainThread());
        fresh->SetInitSucceeds(succeeds);
        // The reference is taken before the move, because the services own the SDK afterwards and
        // the local pointer is empty.
        platform::ScriptedSocialSdk& sdk = *fresh;
        services->social = std::move(fresh);
        engine::LogCapture logs;
        engine::GameObject* holder = world->CreateGameObject("Social");
        // Added after the SDK was swapped, so that the new component starts against the fresh one
        // and not against the fixture's.
        holder->AddComponent<game::FBManager>();
        Frames(1);
        EXPECT_EQ(sdk.ActivationCount(), succeeds ? 1 : 0);
        EXPECT_EQ(logs.Contains(LogLevel::Error, "FB didn't initialize!"), !succeeds);
    }
}

TEST_F(FBManagerTest, LogInAsksForTheReadPermissions) {
    engine::LogCapture logs;
    // Called once before LogIn and once after it, so that both messages of OnLogin appear in the
    // one log.
    fb()->OnLogin();
    fb()->LogIn();
    fb()->OnLogin();
    EXPECT_EQ(social().Permissions(), (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "User did not logged in!"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "User logged in!"));
}

} // namespace
