#pragma once
#include <string_view>

namespace platform {

// How one network of the house backend behaves, so every path of the game can be tried by hand:
// Fill decides loads by the configured fill rate; NoFill never fills; Fail reports a network
// error on loads (AdMob) or on shows (Vidora); Timeout never answers a load (Vidora is never
// ready).
enum class HouseAdMode { Fill, NoFill, Fail, Timeout };

// "fill", "nofill", "fail", "timeout"; anything else is Fill.
constexpr HouseAdMode HouseAdModeNamed(std::string_view name) {
    if (name == "nofill") return HouseAdMode::NoFill;
    if (name == "fail") return HouseAdMode::Fail;
    if (name == "timeout") return HouseAdMode::Timeout;
    return HouseAdMode::Fill;
}

// The failed-to-load message of a load that did not fill in this mode.
constexpr const char* HouseAdFailure(HouseAdMode mode) {
    return mode == HouseAdMode::Fail ? "Network error" : "No fill";
}

} // namespace platform
