/*
 * Checks the link rules alone, as a pure mapping from a game link to a desktop link or to an empty
 * result.
 */
#include <gtest/gtest.h>

#include "platform/links/UrlPolicy.h"

namespace {

using platform::UrlPolicy;

TEST(UrlPolicy, MapsTheGameLinksForTheDesktop) {
    struct Case {
        const char* url;
        const char* desktop;
    };
    // Each pair is input and expected output; equal halves mean the link must pass untouched, even
    // in capitals.
    const Case cases[] = {
        {"https://play.google.com/store", "https://play.google.com/store"},
        {"http://example.com/other/TOS.html?a=1&b=2", "http://example.com/other/TOS.html?a=1&b=2"},
        {"market://details?id=com.trellune.game", "https://play.google.com/store/apps/details?id=com.trellune.game"},
        {"fb://page/123456", "https://www.facebook.com/123456"},
        {"fb://page/?id=123456", "https://www.facebook.com/123456"},
        {"itms-apps://itunes.apple.com/app/id42", "https://itunes.apple.com/app/id42"},
        {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM"},
    };
    // An empty result equals no string, so a link refused by mistake fails here too.
    for (const Case& c : cases) EXPECT_EQ(UrlPolicy::ForDesktop(c.url), c.desktop) << c.url;
}

// Rewritten schemes are checked as strictly as web links: the market id with a semicolon and the
// fb page with a pipe are refused, not cleaned up and mapped.
TEST(UrlPolicy, RefusesOtherSchemesAndShellText) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "", "example.com",
                            "https://example.com/$(touch /tmp/x)", "https://a.example/;rm -rf ~",
                            "https://a.example/`id`", "https://a.example/a b", "https://a.example/\n",
                            "market://details?id=a;b", "fb://page/1|x", "-https://a.example", "http:"}) {
        EXPECT_FALSE(UrlPolicy::ForDesktop(url)) << url;
    }
}

} // namespace
