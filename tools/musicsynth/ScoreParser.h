#pragma once
#include <istream>
#include <string>

#include "tools/musicsynth/Score.h"
#include "tools/musicsynth/ScoreLines.h"

namespace musicsynth {

// Reads the text score format (see README.md). Throws ScoreError naming file and line for any
// line it cannot read, any name it does not know and any inconsistency between blocks.
class ScoreParser {
public:
    static Score ParseFile(const std::string& path);
    static Score Parse(std::istream& in, const std::string& fileName);

private:
    ScoreParser(std::istream& in, const std::string& fileName) : lines_(in, fileName) { score_.file = fileName; }

    Score Run();
    // One top-level line: a block opens, or a setting of the whole song.
    void ReadStatement(const Tokens& t);
    void ReadSetting(const Tokens& t);
    void ReadArrangement(const Tokens& t);
    // Checks what only the whole score can tell.
    void Finish();

    ScoreLines lines_;
    Score score_;
    int barsLine_ = 0;
    int declaredBars_ = 0;
    int arrangeLine_ = 0;
};

} // namespace musicsynth
