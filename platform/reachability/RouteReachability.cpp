/*
 * Judges the connection from the kernel's routing tables alone and sends nothing over the network.
 * The tables are read afresh on each query, the IPv6 one only when IPv4 has no default route.
 */
#include "platform/reachability/RouteReachability.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// A file that cannot be opened gives an empty text, which the parsers take as no route.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr unsigned long kRouteUp = 0x1;

} // namespace

bool RouteReachability::HasIpv4DefaultRoute(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line); // header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
        // A line "eth0 00000000 0102A8C0 0003" counts: the destination is all zeros and 0x0003 &
        // 0x1 is not zero. A route through lo leads nowhere outside.
        if (destination == "00000000" && (bits & kRouteUp) && iface != "lo") return true;
    }
    return false;
}

bool RouteReachability::HasIpv6DefaultRoute(const std::string& table) {
    // Columns: destination, prefix length, source, source length, next hop, metric, refs, use, flags, device.
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, device;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> flags >>
              device))
            continue;
        unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
        // The prefix length must be zero as well, since an all-zero destination with a longer
        // prefix covers only part of the address space.
        if (destination == std::string(32, '0') && prefix == "00" && (bits & kRouteUp) && device != "lo") return true;
    }
    return false;
}

NetworkReachability RouteReachability::InternetReachability() const {
    if (HasIpv4DefaultRoute(ReadFile(ipv4Routes_)) || HasIpv6DefaultRoute(ReadFile(ipv6Routes_)))
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

} // namespace platform
