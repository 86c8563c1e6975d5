// Arbitrary bytes read as an input script. Nothing may crash; a script that is read holds only
// commands the player can run (a whole number of frames, finite waits), and one that is not names
// the file and the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tools/common/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kind = tools::ScriptCommand::Kind;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<tools::InputScript> script = tools::InputScript::Parse(text, "fuzz.txt", error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    for (const tools::ScriptCommand& c : script->commands()) {
        if (c.line < 1 || c.word.empty()) std::abort();
        if (!std::isfinite(c.seconds) || c.seconds < 0) std::abort();
        if (c.kind == Kind::Frames && c.frames < 1) std::abort();
        if ((c.kind == Kind::Press || c.kind == Kind::ExpectActive || c.kind == Kind::ExpectText) && c.path.empty())
            std::abort();
    }
    return 0;
}
