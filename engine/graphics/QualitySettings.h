#pragma once

namespace engine {

// What the game's quality choice sets for the whole picture, beyond the light's shadows.
struct QualitySettings {
    // Samples per pixel of the scene's anti-aliasing; 0 or 1 for none.
    int antiAliasing = 4;
};

} // namespace engine
