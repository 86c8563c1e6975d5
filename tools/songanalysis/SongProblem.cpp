/*
 * Maps each problem to a fixed string literal, so the caller gets static text it must not free; a
 * value outside the enum leaves the switch and is reported as NotAudio rather than as null.
 */
#include "tools/songanalysis/SongProblem.h"

namespace songanalysis {

const char* ProblemName(SongProblem problem) {
    switch (problem) {
    case SongProblem::NotAudio: return "NotAudio";
    case SongProblem::Damaged: return "Damaged";
    case SongProblem::Empty: return "Empty";
    case SongProblem::TooLong: return "TooLong";
    case SongProblem::Silent: return "Silent";
    case SongProblem::NoBeat: return "NoBeat";
    case SongProblem::TooFewBeats: return "TooFewBeats";
    case SongProblem::Vanished: return "Vanished";
    case SongProblem::CacheWrite: return "CacheWrite";
    case SongProblem::Cancelled: return "Cancelled";
    }
    return "NotAudio";
}

} // namespace songanalysis
