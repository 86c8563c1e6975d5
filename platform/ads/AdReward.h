#pragma once
#include <string>

namespace platform {

// What a rewarded video pays out when it was watched to the end.
struct AdReward {
    std::string type;
    double amount = 0;
};

} // namespace platform
