#pragma once

namespace game {

// The menu pages behind a popup: while a popup is open they make way (the scenery and the live
// page's canvas go off) and come back when it closes. The menu's page handler is the one; a popup
// finds it among the live components.
class PopupBackdrop {
public:
    virtual void MakeWayForPopup(bool open) = 0;

protected:
    ~PopupBackdrop() = default;
};

} // namespace game
