#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Acts once `DelayTime` seconds of game time after its first frame, in the first physics step at
// or after that moment: loads a scene (once), or creates a copy of, deactivates or activates
// `mObject` (again every `DelayTime`).
class CallAfterTime : public engine::Component {
public:
    enum class State { CALLSCENE = 0, INSTANTIATE_OBJ_NonStop = 1, DEACTIVATE_OBJ = 2, ACTIVATE_OBJ = 3, OTHER = 4 };

    engine::Ref<engine::GameObject> mObject;
    float DelayTime = 0;
    State state = State::CALLSCENE;
    std::string sceneName;

    void Start() override;
    void FixedUpdate() override;

    bool methodCalled() const { return methodCalled_; }

    static void Bind(engine::TypeBuilder<CallAfterTime>& type);

private:
    void Act();
    void Rearm();

    double t_ = 0;
    bool methodCalled_ = false;
};

} // namespace game
