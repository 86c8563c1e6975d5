#pragma once
#include "tools/songanalysis/BeatTrack.h"

namespace songanalysis {

// aubio's tracker places its beats precisely, but now and then locks onto the wrong pulse for a
// few bars (a dotted beat in an echoing intro, a quarter beat off where the hi-hats are loudest),
// and on some songs follows the off-beat throughout. This keeps its beats and mends those
// stretches: the whole song moves half a beat when the low band (kick, bass) plainly sits between
// its beats; a stretch out of step with the longest steady one moves back onto its phase; a
// stretch at a slipped tempo is laid again on the song's pulse, each beat on the onset nearest to
// its place; holes of whole beats are filled.
class BeatAligner {
public:
    // Rewrites track.beats and track.tempo from track.trackerBeats and the onset rows.
    static void Align(BeatTrack& track);
    // The song's pulse: the most common gap between the beats (0 with too few beats).
    static double MainPeriod(const std::vector<double>& beats);
};

} // namespace songanalysis
