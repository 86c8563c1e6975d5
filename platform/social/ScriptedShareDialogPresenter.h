#pragma once
#include "platform/social/ShareDialogPresenter.h"

namespace platform {

// Test double of the share dialog: holds the dialog open until the test presses Share or Cancel.
class ScriptedShareDialogPresenter : public ShareDialogPresenter {
public:
    void Show(const ShareDialogContent& content, std::function<void(bool)> onChoice) override {
        content_ = content;
        choice_ = std::move(onChoice);
        ++shown_;
    }
    void Close() override { choice_ = nullptr; }

    // Share (true) or Cancel (false) on the open dialog, which closes it; false when none is open.
    bool Press(bool share) {
        auto choice = std::move(choice_);
        choice_ = nullptr;
        if (!choice) return false;
        choice(share);
        return true;
    }
    bool IsOpen() const { return static_cast<bool>(choice_); }
    int ShownCount() const { return shown_; }
    const ShareDialogContent& Content() const { return content_; }

private:
    ShareDialogContent content_;
    std::function<void(bool)> choice_;
    int shown_ = 0;
};

} // namespace platform
