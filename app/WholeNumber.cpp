/*
 * Builds a command-line validator that returns an empty string for a good value and a full message
 * for a bad one.
 */
#include "app/WholeNumber.h"

#include <charconv>

namespace app {

CLI::Validator WholeNumber(long long min, long long max, const std::string& what) {
    const std::string range = max == kNoLimit ? "a whole number, " + std::to_string(min) + " or more"
                                              : std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // The number must use up the whole text: "12x" stops at the x and fails, as do empty
            // text, "+5" and a value too big for long long.
            if (ec != std::errc() || ptr != end || value < min || value > max)
                return text + " is not " + what + " (" + range + ")";
            return {};
        },
        "", what); // no description: --help names the value itself (N, PIXELS)
}

} // namespace app
