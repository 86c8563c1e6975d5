#pragma once
#include <sstream>
#include <string>

#include "tools/musicsynth/Score.h"
#include "tools/musicsynth/ScoreParser.h"

// Six bars at 120 BPM (12 s of music, 0.5 s of tail) with two instruments and two sections.
inline const char* kTinyScore = R"(# a tiny song
title TINY
tempo 120
meter 4
key C major
seed 3
tail 0.5
lead 2
bars 6

instrument beep
  osc sine 1.0
  osc noise 0.1 filter highpass 5000
  env 0.01 0.1 0.5 0.1
  accent 1
end

instrument kick
  osc sine 1 fixed 50 sweep 3 0.03
  env 0.001 0.3 0 0.05
  accent 1
end

pattern tune beep octave 4
  1! . 3 . 5 - - . | c1 c2 c3 . x . . .
end

pattern drums kick steps 4
  x! . x .
end

section a 2
  chords I IV
  play tune drums
end

section b 2
  gaps 3 4
  play drums
end

arrange a b a
)";

// `file` is only a label for the score and its errors; nothing is opened under that name.
inline musicsynth::Score ParseText(const std::string& text, const std::string& file = "tiny.score") {
    std::istringstream in(text);
    return musicsynth::ScoreParser::Parse(in, file);
}
