/*
 * Plays the social network on the desktop by posting each answer to the main-thread queue, so
 * callers get their callbacks later, as with a real network, and not inside the call. Login and
 * activation change state at once; initialization takes effect only when its queued step runs. A
 * share passes through the presenter first and reaches the queue after the player's choice.
 */
#include "platform/social/LocalSocialSdk.h"

#include "engine/core/Log.h"

namespace platform {

LocalSocialSdk::LocalSocialSdk(engine::MainThreadQueue& queue, ShareDialogPresenter& presenter, std::string graphAnswer)
    : queue_(queue), presenter_(presenter), graphAnswer_(std::move(graphAnswer)) {}

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
    // The weak pointer expires when this object is destroyed; a step that runs later then returns
    // before touching a member, and its callback is dropped.
    std::weak_ptr<int> alive = alive_;
    queue_.Post([this, alive, onInitComplete] {
        if (alive.expired()) return;
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

void LocalSocialSdk::ActivateApp() {
    ++activations_;
    engine::Log::Info("Social app activation reported (local)");
}

void LocalSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions) {
    std::string list;
    // The comma goes in only once the list has text: "a" and "b" give "a,b".
    for (const std::string& p : permissions) list += (list.empty() ? "" : ",") + p;
    loggedIn_ = true;
    engine::Log::Info("Social login (local) with read permissions " + list);
}

void LocalSocialSdk::ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                               const std::string&, std::function<void(const ShareResult&)> callback) {
    std::weak_ptr<int> alive = alive_;
    if (sharing_) {
        // One dialog at a time; a second share reports an error rather than stacking dialogs.
        queue_.Post([callback] {
            // cancelled stays false here, so a caller has to look at error to tell this from a
            // completed share.
            if (callback) callback(ShareResult{false, "a share is already in progress", ""});
        });
        return;
    }
    sharing_ = true;
    presenter_.Show(ShareDialogContent{contentUrl, title, description}, [this, alive, callback](bool shared) {
        if (alive.expired()) return;
        queue_.Post([this, alive, callback, shared] {
            if (alive.expired()) return;
            // Cleared in the queued step and not at the press, so a share requested in between is
            // still refused; cleared before the callback, so the callback may start the next
            // share.
            sharing_ = false;
            if (callback) callback(ShareResult{!shared, "", ""});
        });
    });
}

void LocalSocialSdk::GraphApi(const std::string& path, HttpMethod, std::function<void(const GraphResult&)> callback) {
    engine::Log::Info("Social graph request (local) " + path);
    std::string answer = graphAnswer_;
    // Captures copies and not this object, so the answer arrives even if the SDK is gone by then.
    queue_.Post([callback, answer] {
        if (callback) callback(GraphResult{answer, false, ""});
    });
}

} // namespace platform
