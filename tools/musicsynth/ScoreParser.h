#pragma once
#include <istream>
#include <string>

#include "tools/musicsynth/Score.h"

namespace musicsynth {

// Reads the text score format (see README.md). Throws ScoreError naming file and line for any
// line it cannot read, any name it does not know and any inconsistency between blocks.
class ScoreParser {
public:
    static Score ParseFile(const std::string& path);
    static Score Parse(std::istream& in, const std::string& fileName);
};

} // namespace musicsynth
