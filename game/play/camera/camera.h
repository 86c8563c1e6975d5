#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The level camera rig. The rig object follows `target` at the offset it had before the first
// frame; the camera object inside it (`camTransform`) glides between its default pose and the
// view points the camera triggers pick. Runs in the physics step, in step with the cube.
class camera : public engine::Component {
public:
    enum class CamState { REST = 0, DEFAULTVIEW = 1, CHANGEVIEW = 2 };

    bool lookAtTarget = false;
    CamState camState = CamState::REST;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> camTransform;
    engine::Ref<engine::GameObject> defaultCamTransform;
    std::vector<engine::Ref<engine::GameObject>> viewPoints;
    // On a screen wider than tall these poses stand in for the default pose and the view point of
    // the same index, where they are set: a wide screen frames the track from closer in. The
    // camera object starts in the wide default pose there.
    engine::Ref<engine::GameObject> landscapeDefaultCamTransform;
    std::vector<engine::Ref<engine::GameObject>> landscapeViewPoints;
    // Interpolation factors per physics step, not scaled by time; 1 or more jumps at once.
    float followSpeed = 1.0f;
    float startingChangePosSpeed = 1.0f;
    float changePosSpeed = 1.0f;
    int curViewPoint = 0;

    void Start() override;
    void FixedUpdate() override;

    void Set_RestState();
    void Set_DefaultState();
    void Set_ChangeViewState(int view);
    void Set_DefaultChangePosSpeed();
    void Set_ChangePosSpeed(float speed);

    const engine::Vector3& offset() const { return offset_; }
    bool positionInPlace() const { return positionInPlace_; }
    bool rotationInPlace() const { return rotationInPlace_; }

    static void Bind(engine::TypeBuilder<camera>& type);

private:
    void ChangePose(engine::GameObject& goal);
    engine::GameObject* Goal();
    bool Wide();

    engine::Vector3 offset_{0, 0, 0};
    bool positionInPlace_ = false;
    bool rotationInPlace_ = false;
    int warnedViewPoint_ = -1;
};

} // namespace game
