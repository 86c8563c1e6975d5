#pragma once
#include <string>

#include "tools/levelgen/CameraPlanner.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/SceneJson.h"
#include "tools/levelgen/Theme.h"
#include "tools/levelgen/TrackLayout.h"

namespace levelgen {

// Puts a level scene together: the run state wired to player and environment, the light and
// render settings of the theme, the follow-camera rig with the planned view points, the player, the
// environment (an instance of its template), the scenery and the HUD.
class LevelSceneBuilder {
public:
    LevelSceneBuilder(const LevelDescription& level, const Theme& theme, const TrackLayout& layout,
                      const CameraPlanner& camera);

    // environmentPath: the template's resources path, e.g. "Levels/Level1-Environment".
    Json Build(const std::string& environmentPath, Json scenery) const;
    // The burst shown where a pickup was taken.
    Json Burst(const Rgb& colour, int pieces) const;

private:
    Json RunState(const std::string& environmentPath) const;
    Json SunLight() const;
    Json Settings() const;
    Json Rig() const;
    Json Hud() const;
    static Json TapHint();
    Json NoteStream() const;

    const LevelDescription& level_;
    const Theme& theme_;
    const TrackLayout& layout_;
    const CameraPlanner& camera_;
};

} // namespace levelgen
