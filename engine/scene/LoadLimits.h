#pragma once
#include <cstdint>

namespace engine {

// Bounds on one load (a scene, or a template instance with everything it instances), so a
// hostile file cannot exhaust the stack or the memory. The defaults are far beyond any shipped
// file (the biggest is a few megabytes and a dozen levels deep); a world built on purpose bigger
// (a benchmark, a tool) raises them in its EngineConfig.
struct LoadLimits {
    std::uintmax_t maxFileBytes = 16u << 20; // of one scene or template file
    int maxJsonDepth = 256;                  // arrays and objects inside one another in a file
    int maxObjectDepth = 64;                 // objects inside one another in one load
    int maxObjects = 100000;                 // objects made by one load
};

} // namespace engine
