#pragma once
#include <stdexcept>
#include <string>

namespace songanalysis {

// Why a song gives no level. The game shows each as a message on the song's row, so the list is
// short and every member means something to a player.
enum class SongProblem {
    NotAudio,    // no decoder knows the file
    Damaged,     // the decoder stopped inside the file
    Empty,       // no samples at all
    TooLong,     // longer than the analysis reads
    Silent,      // nothing above the noise floor
    NoBeat,      // no steady pulse (speech, ambient)
    TooFewBeats, // a pulse, but too short a stretch of it for a level
    Vanished,    // the file went away while it was read
    CacheWrite,  // the analysis or the level could not be stored (a full disk)
    Cancelled,   // the player (or shutdown) stopped the work
};

// Stable names, used in logs, in the analysis cache and as the text keys' suffixes.
const char* ProblemName(SongProblem problem);

class SongError : public std::runtime_error {
public:
    SongError(SongProblem problem, const std::string& message) : std::runtime_error(message), problem_(problem) {}
    SongProblem problem() const { return problem_; }

private:
    SongProblem problem_;
};

} // namespace songanalysis
