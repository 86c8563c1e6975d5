#pragma once
#include <string_view>

namespace platform {

// One "key=value" setting of the platform services: its key, what it takes, its default and
// what it means.
struct PlatformSetting {
    enum class Kind { Choice, Text, Number };

    std::string_view key;
    Kind kind;
    // Choice: the accepted values, '|'-separated, the first being the default. Text and Number:
    // the default ("" for a text whose absence means something of its own).
    std::string_view values;
    std::string_view meaning;
};

} // namespace platform
