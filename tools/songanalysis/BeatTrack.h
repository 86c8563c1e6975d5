#pragma once
#include <vector>

namespace songanalysis {

// What the beat tracker heard: the beats, the onsets between them and the loudness over time.
struct BeatTrack {
    std::vector<double> beats;        // seconds, ascending
    double tempo = 0;                 // beats per minute, the median of the beat gaps
    double confidence = 0;            // aubio's tempo confidence (0 for no pulse)
    std::vector<double> onsets;       // seconds, ascending
    std::vector<float> onsetStrength; // the onset descriptor at each onset
    double hopSeconds = 0;            // spacing of the rows below
    std::vector<float> energy;        // RMS per hop
    std::vector<float> flux;          // the onset descriptor per hop (how much starts there)
    std::vector<float> lowFlux;       // rise of the energy below ~150 Hz per hop (kick drums, bass notes)
    std::vector<double> trackerBeats; // the tracker's own beats, before BeatAligner
    std::vector<double> beatStrength; // how hard the music hits on each beat (TurnPicker::BeatStrengths)
};

} // namespace songanalysis
