#pragma once
#include <CLI/CLI.hpp>
#include <limits>
#include <string>

namespace app {

// No upper bound for WholeNumber.
constexpr long long kNoLimit = std::numeric_limits<long long>::max();

// A command-line check for a whole number in [min, max]; the message says what the option takes
// in words, not a bound.
CLI::Validator WholeNumber(long long min, long long max, const std::string& what);

} // namespace app
