/*
 * Runs the HasPackage walk over a bridge with a configured package list, then makes its steps
 * fail.
 */
#include <gtest/gtest.h>

#include "platform/javabridge/DesktopJavaBridge.h"
#include "platform/javabridge/HasPackage.h"

namespace {

using platform::DesktopJavaBridge;
using platformtest::HasPackage;

TEST(DesktopJavaBridge, WalksTheConfiguredPackagesAndFailsOnRequest) {
    // Blanks around a name and empty items at the end must not spoil the match.
    DesktopJavaBridge bridge(DesktopJavaBridge::ParseList(" com.a , com.facebook.katana,,"));
    EXPECT_EQ(HasPackage(bridge, "com.facebook.katana"), true);
    EXPECT_EQ(HasPackage(bridge, "com.facebook"), false);
    DesktopJavaBridge empty;
    EXPECT_EQ(HasPackage(empty, "com.facebook.katana"), false);
    // One step fails at a time, in the order of the walk; the result must be empty, not false.
    for (const char* step :
         {"currentActivity", "getPackageManager", "getInstalledPackages", "size", "get", "packageName"}) {
        bridge.ClearFailures();
        bridge.FailStep(step);
        EXPECT_EQ(HasPackage(bridge, "com.facebook.katana"), std::nullopt) << step;
    }
}

} // namespace
