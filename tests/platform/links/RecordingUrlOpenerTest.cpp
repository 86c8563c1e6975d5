/*
 * Checks that the recording opener sorts links into opened and refused, and keeps an accepted fb
 * link as given, without its web form.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/links/RecordingUrlOpener.h"

namespace {

TEST(RecordingUrlOpener, RecordsAcceptedAndRefusedLinks) {
    platform::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("fb://page/1"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"fb://page/1"});
    EXPECT_EQ(opener.Refused(), std::vector<std::string>{"file:///etc/passwd"});
}

} // namespace
