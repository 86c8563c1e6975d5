/*
 * Turns "key = value" text into a HouseAdConfig, starting from the struct's defaults and
 * overwriting fields line by line. Load reads the file and passes its text to Parse; a file that
 * cannot be opened gives the plain defaults.
 */
#include "platform/ads/HouseAdConfig.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Stripping '\r' lets files with Windows line ends parse too; '\n' is already removed by getline.
// A blank text gives an empty string.
std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Writes `out` only when the whole text is a number that fits T: "5s", an empty text and an
// overflow leave it as it was.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace

HouseAdConfig HouseAdConfig::Parse(const std::string& text) {
    HouseAdConfig config;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts blank and comment lines too, so the number in a warning matches the file.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' splits, so a link may contain others. Without one, the key is the
        // whole line and `ok` starts false, which skips the key tests.
        std::size_t eq = line.find('=');
        std::string key = Trim(line.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
        bool ok = eq != std::string::npos;
        if (!ok) {
        } else if (key == "fill_rate") {
            ok = ParseNumber(value, config.fillRate) && config.fillRate >= 0 && config.fillRate <= 1;
        } else if (key == "load_delay_ms") {
            ok = ParseNumber(value, config.loadDelayMs) && config.loadDelayMs >= 0;
        } else if (key == "retry_seconds") {
            ok = ParseNumber(value, config.retrySeconds) && config.retrySeconds >= 0;
        } else if (key == "ad_seconds") {
            ok = ParseNumber(value, config.adSeconds) && config.adSeconds >= 0;
        } else if (key == "title") {
            config.title = value;
        } else if (key == "link") {
            config.link = value;
        } else if (key == "reward_type") {
            config.rewardType = value;
        } else if (key == "reward_amount") {
            ok = ParseNumber(value, config.rewardAmount);
        } else if (key == "seed") {
            ok = ParseNumber(value, config.seed);
        } else {
            ok = false;
        }
        if (!ok) engine::Log::Warning("House ad config line " + std::to_string(number) + " ignored: " + line);
    }
    // The rate is stored before its range is tested, so 1.5 is still in the field here and is put
    // back to 0.9.
    if (config.fillRate < 0 || config.fillRate > 1) config.fillRate = HouseAdConfig{}.fillRate;
    return config;
}

HouseAdConfig HouseAdConfig::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Info("House ad config " + path + " not found; using defaults");
        return HouseAdConfig{};
    }
    std::stringstream s;
    s << in.rdbuf();
    return Parse(s.str());
}

} // namespace platform
