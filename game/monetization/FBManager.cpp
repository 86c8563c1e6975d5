/*
 * Wraps the social SDK in flows that end in a credit or a log line. The SDK pointer is looked up
 * through Social() whenever it is needed and tested for null before use. Like pays within the same
 * call and then queries the page, while Share stores its reward flag first and leaves payment to
 * the callback. Both credits go to the screen RewardTable picks, and the matching offers page is
 * then updated.
 */
#include "game/monetization/FBManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Constants.h"
#include "game/foundation/ExternalLink.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/InstalledPackages.h"
#include "game/foundation/Toolbox.h"
#include "game/monetization/CubesOffer.h"
#include "game/monetization/GoldOffer.h"
#include "game/monetization/RewardTable.h"
#include "platform/PlatformServices.h"

namespace game {

namespace {

constexpr int kLikeReward = 300;
constexpr int kShareReward = 30;

// Null when there is no services object or it holds no social SDK. The services object keeps
// ownership, so callers fetch the pointer again instead of storing it.
platform::SocialSdk* Social() {
    platform::PlatformServices* services = GameServices::Get();
    return services ? services->social.get() : nullptr;
}

// The page id is the tail of the app deep link "fb://page/<id>", so the query follows the page
// the settings name.
std::string PageId(const Constants& settings) {
    const std::string& link = settings.AndroidFbLike;
    const std::size_t slash = link.rfind('/');
    return slash == std::string::npos ? link : link.substr(slash + 1);
}

} // namespace

void FBManager::Awake() {
    platform::SocialSdk* social = Social();
    if (!social) return;
    // With the SDK already up, only the launch is reported and Init is not run a second time.
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    // The callback captures nothing and looks the SDK up again, so it depends on neither this
    // component nor the pointer above when Init finishes.
    social->Init([] {
        platform::SocialSdk* sdk = Social();
        if (sdk && sdk->IsInitialized())
            sdk->ActivateApp();
        else
            engine::Log::Error("FB didn't initialize!");
    });
}

void FBManager::LogIn() {
    if (platform::SocialSdk* social = Social())
        social->LogInWithReadPermissions({"public_profile", "email", "user_friends"});
}

void FBManager::OnLogin() {
    platform::SocialSdk* social = Social();
    engine::Log::Error(social && social->IsLoggedIn() ? "User logged in!" : "User did not logged in!");
}

void FBManager::Like() {
    const Constants* settings = Toolbox::Settings();
    if (settings)
        ExternalLink::Open(FacebookCheckerAndroidX(kFacebookApp) ? settings->AndroidFbLike : settings->NormalFbLike);
    // The like itself cannot be seen from here: it is paid at once.
    LikeReward();
    // Comes after the payment: the answer only sets isFbLiked and has no effect on the credit.
    CheckUserLikes();
}

void FBManager::CheckUserLikes() {
    platform::SocialSdk* social = Social();
    const Constants* settings = Toolbox::Settings();
    if (!social || !settings) return;
    // The answer may come later, so the callback holds a Ref and tests it before the call instead
    // of capturing a bare this.
    engine::Ref<FBManager> self(this);
    social->GraphApi("/me/likes/" + PageId(*settings), platform::HttpMethod::Get,
                     [self](const platform::GraphResult& result) {
                         if (self) self->APICallback(result);
                     });
}

void FBManager::APICallback(const platform::GraphResult& result) {
    engine::Log::Info("json = " + result.rawResult);
    if (!result.cancelled) isFbLiked = true;
}

void FBManager::LikeReward() {
    if (TotalsScreen* screen = RewardTable::OpenResultScreen()) screen->UpdateTotalCoinsText(kLikeReward);
    if (auto* gold = engine().FindObjectOfType<GoldOffer>()) {
        gold->DisableLikeButton();
        gold->CheckGoldFirstButton();
    }
}

void FBManager::Share(bool reward) {
    platform::SocialSdk* social = Social();
    const Constants* settings = Toolbox::Settings();
    if (!social || !social->IsInitialized() || !settings) return;
    // Set before ShareLink because ShareCallback reads it, and after the guards so that a call
    // that returns early leaves the previous value alone.
    rewardOnShare = reward;
    engine::Ref<FBManager> self(this);
    social->ShareLink(settings->fbShareLink, "", "", "", [self](const platform::ShareResult& result) {
        if (self) self->ShareCallback(result);
    });
}

void FBManager::ShareCallback(const platform::ShareResult& result) {
    if (result.cancelled || !result.error.empty()) {
        engine::Log::Info("ShareLink Error: " + result.error);
    } else if (!result.postId.empty()) {
        engine::Log::Info(result.postId);
    } else {
        if (rewardOnShare) ShareReward();
        engine::Log::Error("ShareLink success!");
    }
}

void FBManager::ShareReward() {
    // Cleared before paying, so a repeated callback for the same share finds it false and credits
    // nothing.
    rewardOnShare = false;
    if (TotalsScreen* screen = RewardTable::OpenResultScreen()) screen->UpdateTotalCubesText(kShareReward);
    if (auto* cubes = engine().FindObjectOfType<CubesOffer>()) {
        cubes->DisableShareButton();
        cubes->CheckCubesFirstButton();
    }
}

bool FBManager::FacebookCheckerAndroidX(const std::string& package) {
    // Has gives three outcomes: installed, not installed, or empty when the lookup failed. The
    // empty one is logged and becomes false, which makes Like choose the web link.
    const std::optional<bool> installed = InstalledPackages::Has(package);
    if (!installed) engine::Log::Info("Some error in fb checker android function");
    return installed.value_or(false);
}

void FBManager::Bind(engine::TypeBuilder<FBManager>& type) {
    type.Field("Status", &FBManager::Status)
        .Field("LastResponse", &FBManager::LastResponse)
        .Field("isFbLiked", &FBManager::isFbLiked)
        .Field("rewardOnShare", &FBManager::rewardOnShare)
        .Method("LogIn", &FBManager::LogIn)
        .Method("OnLogin", &FBManager::OnLogin)
        .Method("Like", &FBManager::Like)
        .Method("Share", &FBManager::Share);
}

} // namespace game
