#pragma once
#include <string>

#include "engine/core/Key.h"

namespace tools {

// One line of an input script.
struct ScriptCommand {
    enum class Kind {
        Wait,         // wait SECONDS: unscaled seconds of frames
        Frames,       // frames N
        Tap,          // tap: a finger on the middle of the play area
        Press,        // press PATH: a click on the active Button at that object path
        Key,          // key escape|a|enter
        ExpectLog,    // expect-log "TEXT": that exact line was logged since the start
        WaitLog,      // wait-log SECONDS "TEXT": frames until that line is logged, at most SECONDS
        ExpectActive, // expect-active PATH
        ExpectText,   // expect-text PATH "TEXT"
        SetClock,     // set-clock +SECONDS: moves the fixed clock on
        DumpProfile,  // dump-profile FILE
        Screenshot,   // screenshot FILE.png
        Autoplay,     // autoplay / autoplay-miss K: the autoplay plays the level (on from a revive)
        Drop,         // drop FILE: a file dropped onto the window
        Quit,         // quit: the script passed
    };

    Kind kind = Kind::Quit;
    int line = 0;
    std::string word; // the command's own word, for messages
    std::string path; // object path, or file
    std::string text; // expected text
    double seconds = 0;
    int frames = 0;
    int missTurn = 0; // autoplay-miss: the 1-based turn left out
    engine::Key key = engine::Key::Other;
};

} // namespace tools
