#pragma once
#include <vector>

#include "platform/shaping/ArabicShaper.h"

namespace platform {

// Test double: returns the text as given and records every call.
class PassThroughArabicShaper : public ArabicShaper {
public:
    std::string Shape(std::string_view logicalText) const override {
        calls_.emplace_back(logicalText);
        return std::string(logicalText);
    }
    const std::vector<std::string>& Calls() const { return calls_; }

private:
    mutable std::vector<std::string> calls_;
};

} // namespace platform
