#pragma once
#include <string>

#include "tools/levelgen/CameraModel.h"
#include "tools/levelgen/EnvironmentBuilder.h"

namespace levelgen {

// What one run of the generator wrote.
struct GeneratedLevel {
    std::string scenePath, environmentPath;
    int objects = 0;
    int turns = 0;
    double endTime = 0, onePercentRate = 0;
    EnvironmentCounts counts;
    int props = 0;
    int propsDropped = 0;      // props that would have stood in the track or the camera's view
    int secondLookColours = 0; // mesh colours the second environment changes
    // Physics steps of the run where the cube leaves the middle 70 % of the width or the next
    // corner is off screen, as the planned camera frames them.
    FramingCount portrait, landscape;
};

// From a level description and the beat map of its music, writes the level scene
// (<out>/Scenes/<scene>.json) and its templates (<out>/Resources/Levels/<scene>-*.json).
class LevelGenerator {
public:
    // Throws LevelGenError (file and field) for a bad description and for files that cannot be
    // written, tools::BeatMapError (file and JSON path) for a bad beat map.
    static GeneratedLevel Generate(const std::string& descriptionPath, const std::string& beatMapPath,
                                   const std::string& outDir);
    // Objects in a scene file, templates not expanded.
    static int CountObjects(const Json& objects);
};

} // namespace levelgen
