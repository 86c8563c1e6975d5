/*
 * Holds the XML reader to its contract: a fault makes the parse return false and log an error,
 * path queries give elements in document order, and a missing child or attribute can be asked for
 * without a check first. Paths start at the root's own name. The later tests cover deep nesting
 * and how much of a faulty document can still be queried.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/xml/XmlDocument.h"

namespace {

using platform::XmlDocument;

// LINKS comes twice, with spaces around its second FB and an element inside MORE_GAMES, so that
// order, trimming and gathered text can all be checked. An XML declaration must come first in the
// text, so it directly follows the opening parenthesis.
constexpr const char* kDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<DATA>
  <ADSIDS_ANDROID>
    <ADMOB><IAD>ca-app-1</IAD><RAD>ca-app-2</RAD></ADMOB>
    <VIDORA><IAD>game-7</IAD><RAD>rewardedVideo</RAD></VIDORA>
  </ADSIDS_ANDROID>
  <LINKS><FB>fb://page/1</FB><TOS>http://a.example/tos</TOS></LINKS>
  <LINKS><FB> fb://page/2 </FB><MORE_GAMES>x<b>y</b>z</MORE_GAMES></LINKS>
  <F_AD_DELAY FIRST_DELAY="90"/>
  <CUBES_RECHARGE_DELAY CUBES_DELAY="30"/>
</DATA>)";

TEST(XmlDocument, SelectsRepeatedSectionsInDocumentOrder) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kDocument));
    auto links = doc.SelectNodes("DATA/LINKS");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].Child("FB").InnerText(), "fb://page/1");
    EXPECT_EQ(links[1].Child("FB").InnerText(), " fb://page/2 "); // untrimmed
    EXPECT_EQ(links[1].Child("MORE_GAMES").InnerText(), "xyz");   // whole text
    EXPECT_FALSE(links[1].Child("TOS").IsValid());
    // A missing child is an invalid element that still answers with empty text, so calls can be
    // chained.
    EXPECT_EQ(links[1].Child("TOS").InnerText(), "");
    auto admob = doc.SelectNodes("DATA/ADSIDS_ANDROID/ADMOB");
    ASSERT_EQ(admob.size(), 1u);
    EXPECT_EQ(admob[0].Child("RAD").InnerText(), "ca-app-2");
    EXPECT_EQ(doc.Root().Name(), "DATA");
}

TEST(XmlDocument, ReadsAttributes) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kDocument));
    auto delay = doc.SelectNodes("DATA/F_AD_DELAY");
    ASSERT_EQ(delay.size(), 1u);
    EXPECT_EQ(delay[0].Attribute("FIRST_DELAY"), "90");
    EXPECT_FALSE(delay[0].Attribute("SECOND_DELAY"));
    EXPECT_TRUE(doc.SelectNodes("DATA/S_AD_DELAY").empty());
}

TEST(XmlDocument, ParseErrorsAndBadPathsAreReportedNotThrown) {
    engine::LogCapture log;
    // The second is a document whose first "<" was dropped.
    for (const char* text : {"", "?xml version=\"1.0\"?><DATA/>", "<DATA><LINKS></DATA>", "<A/><B/>", "<DATA/>x"}) {
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(text)) << text;
    }
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "XML parse error"));
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kDocument));
    EXPECT_TRUE(doc.SelectNodes("DATA/[[").empty());
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "XML path DATA/[[ is invalid"));
}

} // namespace

namespace {

TEST(XmlDocument, AcceptsALeadingByteOrderMark) {
    platform::XmlDocument doc;
    // The three leading bytes are the UTF-8 byte order mark. White space after the root is
    // accepted, unlike the x in the test above.
    EXPECT_TRUE(doc.Parse("\xEF\xBB\xBF<DATA><LINKS/></DATA>\n"));
    EXPECT_EQ(doc.SelectNodes("DATA/LINKS").size(), 1u);
}

} // namespace

namespace {

// A document nested as deep as the download cap allows: its text is gathered without recursion.
TEST(XmlDocument, GathersTheTextOfADeeplyNestedElement) {
    constexpr int kDepth = 47'600;
    std::string text = "<DATA><LINKS><FB>";
    for (int i = 0; i < kDepth; ++i) text += "<a>";
    text += "deep";
    for (int i = 0; i < kDepth; ++i) text += "</a>";
    text += "</FB></LINKS></DATA>";
    // 47,600 tag pairs of 7 bytes and 41 bytes around them make 333,241, below the 1,048,576
    // checked here.
    ASSERT_LT(text.size(), 1u << 20);
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text));
    auto links = doc.SelectNodes("DATA/LINKS");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Child("FB").InnerText(), "deep");
}

TEST(XmlDocument, InnerTextKeepsDocumentOrderAcrossLevels) {
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<DATA><X>a<b>b<c>c</c>d</b><![CDATA[e]]><f/>g</X></DATA>"));
    EXPECT_EQ(doc.SelectNodes("DATA/X")[0].InnerText(), "abcdeg");
}

} // namespace

namespace {

// A document that is not well-formed keeps what a reader stopping at the fault would have read.
TEST(XmlDocument, AFaultyDocumentKeepsWhatCameBeforeTheFault) {
    struct Case {
        const char* text;
        std::vector<std::string> kept; // the names of the root's children
    };
    // A fault after the root's end leaves the root whole. A repeated attribute drops its element
    // and all that follows, while elements already open stay: on B it leaves A alone, on the X
    // inside B it leaves A and B. A tag cut off by the end of the text still counts, as C does,
    // unless an earlier fault ended the reading, as in the last case.
    const Case cases[] = {
        {"<DATA><A/><B/></DATA>tail", {"A", "B"}},
        {"<DATA><A/><B/></DATA><DATA><C/></DATA>", {"A", "B"}},
        {"<DATA><A/><B><X/></B><C/></DATA><!-- note --><D/>", {"A", "B", "C"}},
        {"<DATA><A k=\"1\"/><B k=\"1\" j=\"2\" k=\"3\"><X/></B><C/></DATA>", {"A"}},
        {"<DATA><A/><B><X k=\"1\" k=\"1\"/><Y/></B><C/></DATA>", {"A", "B"}},
        {"<DATA><A/><B/><C", {"A", "B", "C"}},
        {"<DATA><A/><B k=\"1\" k=\"2\"/><C/><D", {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so the error found below comes from this parse and not an
        // earlier one.
        engine::LogCapture log;
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(c.text));
        EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "XML parse error"));
        std::vector<std::string> kept;
        for (const platform::XmlElement& e : doc.SelectNodes("DATA/*")) kept.push_back(e.Name());
        EXPECT_EQ(kept, c.kept);
        // In the second case the repeated DATA must not become another root.
        EXPECT_EQ(doc.SelectNodes("DATA").size(), 1u);
    }
    XmlDocument nested;
    EXPECT_FALSE(nested.Parse("<DATA><A/><B><X k=\"1\" k=\"1\"/><Y/></B><C/></DATA>"));
    EXPECT_TRUE(nested.SelectNodes("DATA/B/*").empty()) << "the element naming it twice and all after it go";
}

} // namespace
