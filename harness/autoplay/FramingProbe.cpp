/*
 * Collects one sample per running frame in LateUpdate and leaves all judging to Result, because
 * the corner a leg runs to is known only once the cube has turned there. A sample's leg ties the
 * two together: it is the number of corners recorded so far, and so the index of the corner
 * recorded next. Result and Report change nothing and can be called during a run, but the figures
 * of the unfinished leg then shift as last_ moves on.
 */
#include "harness/autoplay/FramingProbe.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "game/play/camera/camera.h"
#include "game/play/cube/PlayerMovement.h"

namespace autoplay {

// Divides by depth and by the half extents of the view at that depth. With a 60 degree field of
// view and aspect 0.5, the camera-space point (1, 1, 4) has halfHeight 0.577 and lands at about
// (0.87, 0.43).
bool FramingProbe::Project(const engine::Matrix4& worldToCamera, float fieldOfView, float aspect,
                           const engine::Vector3& point, engine::Vector2& out) {
    const engine::Vector3 local(worldToCamera * glm::vec4(point, 1.0f));
    // The cutoff also keeps the divisions below away from zero. out is not written here, so a
    // caller must test the result before using it.
    if (local.z <= 0.01f) return false; // the camera looks along its +Z
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    out = {local.x / (local.z * halfHeight * aspect), local.y / (local.z * halfHeight)};
    return true;
}

void FramingProbe::LateUpdate() {
    ++frame_;
    if (!cube_) {
        cube_ = engine().FindObjectOfType<game::PlayerMovement>();
        if (!cube_) return;
        // Taking over the starting direction keeps it from being counted as a turn.
        lastForward_ = cube_->isforward;
    }
    game::PlayerMovement& cube = *cube_;
    // This runs before the sample is taken, so the frame of a turn already belongs to the new leg.
    if (cube.isforward != lastForward_) {
        lastForward_ = cube.isforward;
        corners_.push_back(cube.transform().position());
    }
    // The cube runs from the first tap until the camera stops following it (death, the finish).
    auto* rig = engine().FindObjectOfType<game::camera>();
    engine::Camera* view = engine::Camera::main(engine());
    if (!game::PlayerMovement::startMovement || !rig || !rig->target || !view) return;
    started_ = true;
    const engine::Application& app = engine().application();
    Sample s;
    s.worldToCamera = glm::inverse(view->transform().localToWorld());
    s.fieldOfView = view->fieldOfView;
    s.aspect = static_cast<float>(app.screenWidth()) / static_cast<float>(app.screenHeight());
    s.cube = cube.transform().position();
    s.leg = corners_.size();
    s.frame = frame_;
    samples_.push_back(s);
    last_ = s.cube;
}

FramingProbe::Figures FramingProbe::Result() const {
    Figures f;
    for (const Sample& s : samples_) {
        // With three turns, leg 2 is judged against corners_[2], while leg 3 has no corner after
        // it and uses the last sampled position.
        const engine::Vector3 corner = s.leg < corners_.size() ? corners_[s.leg] : last_;
        engine::Vector2 p;
        const bool cubeIn = Project(s.worldToCamera, s.fieldOfView, s.aspect, s.cube, p) &&
                            std::abs(p.x) <= middleShare && std::abs(p.y) <= 1.0f;
        const bool cornerIn = Project(s.worldToCamera, s.fieldOfView, s.aspect, corner, p) && std::abs(p.x) <= 1.0f &&
                              std::abs(p.y) <= 1.0f;
        ++f.frames;
        if (!cubeIn) ++f.cubeOutside;
        if (!cornerIn) ++f.cornerOff;
        // A frame with both faults counts once here, so either can be less than cubeOutside plus
        // cornerOff.
        if (!cubeIn || !cornerIn) {
            ++f.either;
            if (f.worstFrame < 0) f.worstFrame = s.frame;
        }
    }
    return f;
}

std::string FramingProbe::Report(const std::string& label) const {
    const Figures f = Result();
    // With no frames the divisor is 1, so the shares print as 0 %.
    const double n = f.frames > 0 ? f.frames : 1;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: %d frames, cube outside the middle %.0f %% %.1f %%, next corner off screen %.1f %%, "
                  "either %.1f %% (first at frame %d)",
                  label.c_str(), f.frames, middleShare * 100.0, 100.0 * f.cubeOutside / n, 100.0 * f.cornerOff / n,
                  100.0 * f.either / n, f.worstFrame);
    return line;
}

} // namespace autoplay
