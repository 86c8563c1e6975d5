#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/ScriptCommand.h"

namespace tools {

// A scripted session for `--input-script`: one command per line, blank lines and lines starting
// with '#' skipped. Texts are in double quotes, with \" and \\ inside. The format and the object
// paths of the main buttons are in docs/input-script.md.
class InputScript {
public:
    // The script, or nothing with `error` naming the file, the line and what is wrong.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& file, std::string& error);
    static std::optional<InputScript> Load(const std::string& file, std::string& error);

    const std::string& file() const { return file_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::string file_;
    std::vector<ScriptCommand> commands_;
};

} // namespace tools
