#pragma once
#include <map>
#include <string>

namespace platform {

// What an ad load asks the network for: extra key/value pairs such as "npa" = "1"
// (non-personalized ads).
class AdRequest {
public:
    AdRequest& AddExtra(const std::string& key, const std::string& value) {
        extras_[key] = value;
        return *this;
    }
    const std::map<std::string, std::string>& Extras() const { return extras_; }

private:
    std::map<std::string, std::string> extras_;
};

} // namespace platform
