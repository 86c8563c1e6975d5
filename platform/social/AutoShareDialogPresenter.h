#pragma once
#include "platform/social/ShareDialogPresenter.h"

namespace platform {

// Headless stand-in for the share dialog: answers every dialog at once with a fixed choice.
class AutoShareDialogPresenter : public ShareDialogPresenter {
public:
    explicit AutoShareDialogPresenter(bool share = true) : share_(share) {}
    void Show(const ShareDialogContent&, std::function<void(bool)> onChoice) override {
        ++shown_;
        if (onChoice) onChoice(share_);
    }
    void Close() override {}
    int ShownCount() const { return shown_; }

private:
    bool share_;
    int shown_ = 0;
};

} // namespace platform
