#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Behaviour of the local house-ad network, read from a small "key = value" file:
//   fill_rate = 0.9          share of loads that get an ad (0..1)
//   load_delay_ms = 800      time from a load to its loaded/failed event
//   retry_seconds = 30       Vidora's wait before loading again after no fill
//   ad_seconds = 5           countdown of a shown ad
//   title = Play more Trellune!
//   link = https://...       opened when the ad is clicked (empty: nothing opens)
//   reward_type = coins, reward_amount = 1   what the rewarded event reports
//   seed = 1                 fixes the fill sequence (0: random)
// Lines starting with '#' are comments. Unknown keys and bad values are logged and skipped.
struct HouseAdConfig {
    double fillRate = 0.9;
    int loadDelayMs = 800;
    int retrySeconds = 30;
    int adSeconds = 5;
    std::string title = "Play more Trellune!";
    std::string link;
    std::string rewardType = "coins";
    double rewardAmount = 1;
    std::uint32_t seed = 0;

    static HouseAdConfig Parse(const std::string& text);
    // Defaults (with an info line) when the file is missing.
    static HouseAdConfig Load(const std::string& path);
};

} // namespace platform
