#pragma once

namespace game {

// What a run asks of the game flow above it: the popups and result screens it opens, the cube
// recharge a death starts, and the two flags the flow and the run share. The game manager is the
// one; the run reaches it through the registry (Toolbox::FlowForRun).
class RunFlow {
public:
    // True while a proper level is loaded; picks the level-fail or the try-again popup.
    static inline bool islevelScene = false;
    // While true a death opens no level-fail popup.
    static inline bool doNotShowPopup = false;

    // Called by the level run state when it is enabled, after it has set islevelScene.
    virtual void Set_DefaultValues() = 0;
    virtual void Instantiate_PauseMenu() = 0;
    virtual void LevelCompleteWithDelay() = 0;
    virtual void LevelFailWithDelay() = 0;
    virtual void StartRecharge() = 0;

protected:
    ~RunFlow() = default;
};

} // namespace game
