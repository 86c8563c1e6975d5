#pragma once

namespace musicsynth {

// Envelope times in seconds, sustain as a level 0..1.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.7f;
    float release = 0.2f;
};

} // namespace musicsynth
