#pragma once
#include <string>

#include "platform/reachability/Reachability.h"

namespace platform {

// Desktop: a local network when the kernel has a default route (IPv4 or IPv6), else none.
class RouteReachability : public Reachability {
public:
    explicit RouteReachability(std::string ipv4Routes = "/proc/net/route",
                               std::string ipv6Routes = "/proc/net/ipv6_route")
        : ipv4Routes_(std::move(ipv4Routes)), ipv6Routes_(std::move(ipv6Routes)) {}
    NetworkReachability InternetReachability() const override;

    static bool HasIpv4DefaultRoute(const std::string& table);
    static bool HasIpv6DefaultRoute(const std::string& table);

private:
    std::string ipv4Routes_;
    std::string ipv6Routes_;
};

} // namespace platform
