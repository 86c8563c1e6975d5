#pragma once
#include "platform/reachability/Reachability.h"

namespace platform {

// Reports whatever it is set to (tests, and the "reachability" setting).
class FixedReachability : public Reachability {
public:
    explicit FixedReachability(NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork)
        : value_(value) {}
    NetworkReachability InternetReachability() const override { return value_; }
    void Set(NetworkReachability value) { value_ = value; }

private:
    NetworkReachability value_;
};

} // namespace platform
