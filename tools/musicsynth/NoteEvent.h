#pragma once

namespace musicsynth {

// One note to render, expanded from a pattern step.
struct NoteEvent {
    int instrument = 0;
    double startBeat = 0.0; // from the start of the song
    double lengthBeats = 0.0;
    int midi = 60;
    float velocity = 0.75f;
    bool accented = false;
};

} // namespace musicsynth
