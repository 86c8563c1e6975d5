#pragma once
#include <functional>

#include "platform/social/ShareDialogContent.h"

namespace platform {

// The visual side of the local share dialog, drawn by the game's UI: a dialog showing the link
// with the buttons Share and Cancel. The presenter calls `onChoice(true)` for Share and
// `onChoice(false)` for Cancel (or the back key), once, on the main thread, and removes the
// dialog itself when it does. Close() removes it without a choice.
class ShareDialogPresenter {
public:
    virtual ~ShareDialogPresenter() = default;
    virtual void Show(const ShareDialogContent& content, std::function<void(bool shared)> onChoice) = 0;
    virtual void Close() = 0;
};

} // namespace platform
