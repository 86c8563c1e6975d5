/*
 * Covers the link rules and both openers built for them. UrlPolicy::ForDesktop turns a game link
 * into one a desktop browser can show, or gives an empty result to refuse it. DesktopUrlOpener
 * starts a program with the mapped link and must reap the child; RecordingUrlOpener just keeps
 * lists of accepted and refused links.
 */
#include "platform/links/DesktopUrlOpener.h"
#include "platform/links/RecordingUrlOpener.h"
#include "platform/links/UrlPolicy.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>

namespace {

using platform::UrlPolicy;

// Web links pass unchanged, while store and page links are rewritten: both fb forms, with the id
// in the path or in the query, end at the same address. The scheme is matched without regard to
// case, and the capitals are kept.
TEST(UrlPolicy, MapsTheGameLinksForTheDesktop) {
    struct Case {
        const char* url;
        const char* desktop;
    };
    const Case cases[] = {
        {"https://play.google.com/store", "https://play.google.com/store"},
        {"http://example.com/other/TOS.html?a=1&b=2", "http://example.com/other/TOS.html?a=1&b=2"},
        {"market://details?id=com.trellune.game", "https://play.google.com/store/apps/details?id=com.trellune.game"},
        {"fb://page/123456", "https://www.facebook.com/123456"},
        {"fb://page/?id=123456", "https://www.facebook.com/123456"},
        {"itms-apps://itunes.apple.com/app/id42", "https://itunes.apple.com/app/id42"},
        {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlPolicy::ForDesktop(c.url), c.desktop) << c.url;
}

// Besides foreign or missing schemes, the list holds shell characters, a blank and a line break
// inside otherwise valid links, a leading dash that a program could read as an option, and a
// scheme with nothing after it.
TEST(UrlPolicy, RefusesOtherSchemesAndShellText) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "", "example.com",
                            "https://example.com/$(touch /tmp/x)", "https://a.example/;rm -rf ~",
                            "https://a.example/`id`", "https://a.example/a b", "https://a.example/\n",
                            "market://details?id=a;b", "fb://page/1|x", "-https://a.example", "http:"}) {
        EXPECT_FALSE(UrlPolicy::ForDesktop(url)) << url;
    }
}

TEST(DesktopUrlOpener, RefusesBadLinksWithALogLine) {
    // The capture has to exist before Open is called, or the warning would be missed.
    engine::LogCapture log;
    platform::DesktopUrlOpener opener("/bin/true");
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("https://a.example/$(reboot)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Refused to open link: file:///etc/passwd"));
    EXPECT_EQ(opener.ReapFinished(), 0);
}

TEST(DesktopUrlOpener, SpawnsTheOpenerAndReapsIt) {
    platform::DesktopUrlOpener opener("/bin/true");
    // Open reports that the program was started; its end is collected separately by WaitAll.
    EXPECT_TRUE(opener.Open("market://details?id=com.trellune.game"));
    EXPECT_EQ(opener.LastOpened(), "https://play.google.com/store/apps/details?id=com.trellune.game");
    EXPECT_TRUE(opener.WaitAll(5000));
    // Nothing left to reap: no zombie.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(DesktopUrlOpener, MissingProgramFailsCleanly) {
    engine::LogCapture log;
    // The name has no slash and matches no program, so the start itself must fail and Open must
    // return false.
    platform::DesktopUrlOpener opener("trellune-no-such-opener");
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "Cannot start trellune-no-such-opener"));
}

TEST(RecordingUrlOpener, RecordsAcceptedAndRefusedLinks) {
    platform::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("fb://page/1"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"fb://page/1"});
    EXPECT_EQ(opener.Refused(), std::vector<std::string>{"file:///etc/passwd"});
}

} // namespace
