#pragma once
#include <string>

#include "engine/core/Component.h"

namespace platform {
struct GraphResult;
struct ShareResult;
} // namespace platform

namespace game {

// The social network: starts its SDK and reports the launch, opens the game's page for a like
// (paid at once, 300 gold), shares the store link (30 cubes when asked to pay and the share
// succeeds), and tells whether the network's own app is installed. Held by the registry.
class FBManager : public engine::Component {
public:
    static constexpr const char* kFacebookApp = "com.facebook.katana";

    std::string Status;
    std::string LastResponse;
    // Set when the page-like query answers without being cancelled; nothing reads it.
    bool isFbLiked = false;
    // The share in progress is paid when it succeeds.
    bool rewardOnShare = false;

    void Awake() override;

    void LogIn();
    void OnLogin();
    // Opens the page (in the app when it is installed, else on the web) and pays the like.
    void Like();
    void Share(bool reward);
    // True when an installed app has this package name; a bridge failure counts as not installed.
    bool FacebookCheckerAndroidX(const std::string& package);
    void CheckUserLikes();
    void APICallback(const platform::GraphResult& result);
    void ShareCallback(const platform::ShareResult& result);
    void ShareReward();
    void LikeReward();

    static void Bind(engine::TypeBuilder<FBManager>& type);
};

} // namespace game
