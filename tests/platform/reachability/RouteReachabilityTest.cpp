/*
 * Checks which lines, in the layout of the Linux kernel's IPv4 and IPv6 route tables, count as a
 * default route.
 */
#include <gtest/gtest.h>

#include "platform/reachability/RouteReachability.h"

namespace {

using namespace platform;

TEST(RouteReachability, ReadsTheDefaultRoute) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    // Destination and mask are zero, and flags 0003 combine up (1) with gateway (2).
    EXPECT_TRUE(RouteReachability::HasIpv4DefaultRoute(header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n"));
    EXPECT_FALSE(
        RouteReachability::HasIpv4DefaultRoute(header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n"));
    // The same route with flags 0002 lacks the up bit, so it does not count.
    EXPECT_FALSE(
        RouteReachability::HasIpv4DefaultRoute(header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\n"));
    EXPECT_FALSE(RouteReachability::HasIpv4DefaultRoute(""));
    EXPECT_TRUE(RouteReachability::HasIpv6DefaultRoute(
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
        "00000400 00000002 00000000 00000003     eth0\n"));
    // Tables that cannot be read count as having no route.
    RouteReachability missing("/nonexistent/route", "/nonexistent/ipv6");
    EXPECT_EQ(missing.InternetReachability(), NetworkReachability::NotReachable);
}

} // namespace
