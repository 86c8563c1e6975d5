/*
 * Keeps the rig at a fixed offset from its target and glides the camera object inside it towards a
 * chosen pose. Each FixedUpdate moves the rig first and then, unless the state is REST, asks Goal
 * for the pose and lets ChangePose take one step; arrival puts the state back to REST. The Set_
 * methods only write the state, view index and speed that the next step reads.
 */
#include "game/play/camera/camera.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace game {

namespace {
constexpr float kPositionTolerance = 1e-10f;    // squared length of the difference
// The dot product is the cosine of half the angle between the rotations, so this limit is reached
// at about 0.16 degrees.
constexpr float kRotationTolerance = 0.999999f; // dot product of the unit quaternions

// The rotation whose forward axis points along `direction`, keeping world up where it can.
bool FacingRotation(const engine::Vector3& direction, engine::Quaternion& out) {
    // Too short to normalize. `out` stays unwritten, and the caller keeps the rotation it has.
    if (glm::dot(direction, direction) < 1e-12f) return false;
    const engine::Vector3 forward = glm::normalize(direction);
    engine::Vector3 up = engine::kUp;
    // World up parallel to the view gives a zero cross product, which cannot be normalized, so
    // another axis stands in.
    if (glm::length(glm::cross(up, forward)) < 1e-6f) up = engine::kForward; // looking straight up or down
    const engine::Vector3 right = glm::normalize(glm::cross(up, forward));
    // The columns are the images of the local x, y and z axes. A forward of (0, 0, 1) with up (0,
    // 1, 0) gives right (1, 0, 0) and so the identity.
    const glm::mat3 basis(right, glm::cross(forward, right), forward);
    out = glm::normalize(glm::quat_cast(basis));
    return true;
}
} // namespace

// Asked anew on each use, so a change of screen shape takes effect at the next step. A square
// screen does not count as wide.
bool camera::Wide() {
    const engine::Application& app = engine().application();
    return app.screenWidth() > app.screenHeight();
}

void camera::Start() {
    // Taken once. Without a target the offset stays zero, and a target set later is followed at
    // its own position.
    if (target) offset_ = transform().position() - target->transform().position();
    startingChangePosSpeed = changePosSpeed;
    if (Wide() && landscapeDefaultCamTransform && camTransform) {
        const engine::Transform& wide = landscapeDefaultCamTransform->transform();
        camTransform->transform().SetPositionAndRotation(wide.position(), wide.rotation());
    }
}

void camera::FixedUpdate() {
    if (!target) return; // nothing follows and no pose change proceeds until a target is set again

    engine::Transform& rig = transform();
    const engine::Vector3 targetPos = target->transform().position();
    // With followSpeed 0.25 and a target standing still, a gap of 8 units shrinks to 6 and then to
    // 4.5.
    rig.SetPosition(engine::Lerp(rig.position(), targetPos + offset_, followSpeed));
    if (lookAtTarget) {
        engine::Quaternion facing;
        // Uses the rig position just set; turning before the move would aim from the old place.
        if (FacingRotation(targetPos - rig.position(), facing)) rig.SetRotation(facing);
    }

    if (camState == CamState::REST) return;
    if (engine::GameObject* goal = Goal()) ChangePose(*goal);
}

engine::GameObject* camera::Goal() {
    const bool wide = Wide();
    if (camState == CamState::DEFAULTVIEW)
        return wide && landscapeDefaultCamTransform ? landscapeDefaultCamTransform.Get() : defaultCamTransform.Get();
    // The bounds are checked before the element is read. With three viewPoints and one landscape
    // entry, view 2 on a wide screen falls through to viewPoints[2].
    if (wide && curViewPoint >= 0 && curViewPoint < static_cast<int>(landscapeViewPoints.size()) &&
        landscapeViewPoints[static_cast<size_t>(curViewPoint)])
        return landscapeViewPoints[static_cast<size_t>(curViewPoint)].Get();
    const bool known = curViewPoint >= 0 && curViewPoint < static_cast<int>(viewPoints.size());
    if (!known || !viewPoints[static_cast<size_t>(curViewPoint)]) {
        // Level data names a view point the rig lacks: follow on, but leave the pose alone.
        if (warnedViewPoint_ != curViewPoint)
            engine::Log::Warning("The camera has no view point " + std::to_string(curViewPoint));
        // Remembered so that a missing view point is logged once and not at each physics step.
        warnedViewPoint_ = curViewPoint;
        return nullptr;
    }
    warnedViewPoint_ = -1;
    return viewPoints[static_cast<size_t>(curViewPoint)].Get();
}

void camera::ChangePose(engine::GameObject& goal) {
    if (!camTransform) return;
    engine::Transform& cam = camTransform->transform();
    const engine::Vector3 goalPos = goal.transform().position();
    const engine::Quaternion goalRot = goal.transform().rotation();

    cam.SetPosition(engine::Lerp(cam.position(), goalPos, changePosSpeed));
    engine::Quaternion rot = engine::Slerp(cam.rotation(), goalRot, changePosSpeed);
    // The shortest path may land on the negated goal, the same rotation; keep the goal's sign so
    // the signed equality test below can succeed and the camera comes to rest.
    if (glm::dot(rot, goalRot) < 0) rot = -rot;
    cam.SetRotation(rot);

    const engine::Vector3 dp = cam.position() - goalPos;
    // A flag stays set once its half has arrived, so position and rotation may finish in different
    // steps. Both are cleared on coming to rest, ready for the next change.
    if (glm::dot(dp, dp) < kPositionTolerance) positionInPlace_ = true;
    if (glm::dot(glm::normalize(cam.rotation()), glm::normalize(goalRot)) > kRotationTolerance) rotationInPlace_ = true;
    if (positionInPlace_ && rotationInPlace_) {
        camState = CamState::REST;
        positionInPlace_ = false;
        rotationInPlace_ = false;
    }
}

void camera::Set_RestState() { camState = CamState::REST; }

// Restores the starting speed too, so a special speed for the way back has to be set after this
// call. Set_ChangeViewState leaves the speed alone, and there the order does not matter.
void camera::Set_DefaultState() {
    changePosSpeed = startingChangePosSpeed;
    camState = CamState::DEFAULTVIEW;
}

void camera::Set_ChangeViewState(int view) {
    curViewPoint = view;
    camState = CamState::CHANGEVIEW;
}

void camera::Set_DefaultChangePosSpeed() { changePosSpeed = startingChangePosSpeed; }

void camera::Set_ChangePosSpeed(float speed) { changePosSpeed = speed; }

// Lists the same enum values and members as RegisterCamera, and the two landscape members besides.
void camera::Bind(engine::TypeBuilder<camera>& type) {
    type.Enum<CamState>("camera.CamState", {{"REST", 0}, {"DEFAULTVIEW", 1}, {"CHANGEVIEW", 2}})
        .Field("lookAtTarget", &camera::lookAtTarget)
        .Field("camState", &camera::camState)
        .Field("target", &camera::target)
        .Field("camTransform", &camera::camTransform)
        .Field("defaultCamTransform", &camera::defaultCamTransform)
        .Field("viewPoints", &camera::viewPoints)
        .Field("landscapeDefaultCamTransform", &camera::landscapeDefaultCamTransform)
        .Field("landscapeViewPoints", &camera::landscapeViewPoints)
        .Field("followSpeed", &camera::followSpeed)
        .Field("startingChangePosSpeed", &camera::startingChangePosSpeed)
        .Field("changePosSpeed", &camera::changePosSpeed)
        .Field("curViewPoint", &camera::curViewPoint)
        .Method("Set_RestState", &camera::Set_RestState)
        .Method("Set_DefaultState", &camera::Set_DefaultState)
        .Method("Set_ChangeViewState", &camera::Set_ChangeViewState)
        .Method("Set_DefaultChangePosSpeed", &camera::Set_DefaultChangePosSpeed)
        .Method("Set_ChangePosSpeed", &camera::Set_ChangePosSpeed);
}

} // namespace game
