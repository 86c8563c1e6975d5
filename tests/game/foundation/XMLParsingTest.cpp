/*
 * Runs the loader that downloads an XML document, copies its sections into game::Constants and
 * then starts the ad manager with the result. A test puts a document on a local server, points
 * settings->xmlLink at it, enables the loader and runs frames until a new interstitial shows that
 * the ad manager has started. Failed downloads must end in the same start, but with values from a
 * local copy. One HTTPS server is shared by the suite, while `trust` and `online` are per test and
 * take effect through Configure on Restart.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/GameFixture.h"
#include "game/foundation/Constants.h"
#include "game/foundation/HttpsDocumentServer.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/XMLParsing.h"
#include "game/monetization/AdsManager.h"
#include "platform/ads/ScriptedAdMobSdk.h"
#include "support/FaultServer.h"
#include "support/LoopbackServer.h"

namespace {

using engine::LogLevel;
using Clock = std::chrono::steady_clock;

// The UTF-8 byte-order mark, three bytes that decode to one character. The loader drops the first
// character of a download, so documents served here need something in front of the root.
constexpr const char* kBom = "\xEF\xBB\xBF";

// Made uneven on purpose: LINKS comes twice and the second lacks FB2 and TOS, SECOND_DELAY has
// blanks around its number, and there is no CUBES_RECHARGE_DELAY. Each of these has its own
// expectation in the first test.
constexpr const char* kDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<DATA>
  <ADSIDS_ANDROID>
    <ADMOB><IAD>ca-app-iad</IAD><RAD>ca-app-rad</RAD></ADMOB>
    <VIDORA><IAD>game-7</IAD><RAD>rewardedVideo</RAD></VIDORA>
  </ADSIDS_ANDROID>
  <LINKS><FB>fb://page/1</FB><FB2>https://social.example/1</FB2><TOS>https://a.example/tos</TOS></LINKS>
  <LINKS><FB>fb://page/2</FB><RATE_US>market://details?id=net.example</RATE_US></LINKS>
  <F_AD_DELAY FIRST_DELAY="90"/>
  <S_AD_DELAY SECOND_DELAY=" 45 "/>
</DATA>)";

// A loopback server for what nginx will not do: an answer that never comes, a redirect to itself,
// an answer of 2 MB; and the document over plain http.
class FaultyHttpServer : public testsupport::LoopbackServer {
public:
    FaultyHttpServer() {
        server().Get("/stalled.xml", Stall("late"));
        server().Get("/loop.xml",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop.xml"); });
        server().Get("/huge.xml", [](const httplib::Request&, httplib::Response& res) {
            // 2 << 20 is 2,097,152 blanks, twice the limit of 1,048,576 bytes. The document is
            // well formed, so its size is the only reason to refuse it.
            res.set_content(std::string(kBom) + "<DATA>" + std::string(2 << 20, ' ') + "</DATA>", "text/xml");
        });
        server().Get("/Game_Data.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBom) + kDocument, "text/xml");
        });
        // Started last, when the routes have been registered.
        Start();
    }
};

class XMLParsingTest : public gametest::GameTest {
protected:
    // The server outlives the single test, and so do the documents put on it. A test therefore
    // puts what it needs itself, and no test may put a missing.xml, since two of them count on its
    // 404.
    static void SetUpTestSuite() { server = new gametest::HttpsDocumentServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // Reads `trust` and `online` when the services are built, so a test that changes either must
    // call Restart for it to count. The limits are short to let a hanging download fail in about a
    // second.
    void Configure(platform::PlatformServices::Settings& settings) override {
        settings["download"] = "curl";
        settings["download.ca_file"] = trust;
        settings["download.connect_ms"] = "1000";
        settings["download.timeout_ms"] = "1500";
        settings["download.low_speed_s"] = "1";
        settings["reachability"] = online ? "local" : "none";
    }
    void SetUp() override {
        ASSERT_TRUE(server->ready()) << server->errorLog();
        // Has to come before the base SetUp, which leads to Configure. An empty `trust` stands for
        // the shared server's own authority, so a case that is not about certificates can leave it
        // blank.
        trust = trust.empty() ? server->CaFile() : trust;
        GameTest::SetUp();
        ASSERT_TRUE(Load("settings_registry"));
        settings = game::Toolbox::Settings();
        ASSERT_NE(settings, nullptr);
    }
    platform::ScriptedAdMobSdk& adMob() { return dynamic_cast<platform::ScriptedAdMobSdk&>(*services->adMob); }
    engine::GameObject* Loader() {
        // Returns in the first pass, so the loader must stay the first child of Registry in the
        // scene. Without children the result is null.
        for (engine::Transform* child : world->Find("Registry")->transform().children()) return &child->gameObject();
        return nullptr;
    }
    // Enables the loader for the document at `url` (again, when it was enabled) and runs frames
    // until the ad manager has been started once more; false when it is not within 10 s.
    bool Attempt(const std::string& url) {
        settings->xmlLink = url;
        // Starting the ad manager adds an interstitial, so a longer list is the sign of a finished
        // attempt. The count is taken before enabling, and the list keeps those of earlier
        // attempts.
        const size_t starts = adMob().Interstitials().size();
        // Switched off first, so that switching it on is a real change even when an earlier
        // attempt left it active.
        Loader()->SetActive(false);
        Loader()->SetActive(true);
        // Measured on the steady clock, because the transfer takes real time however many frames
        // are run. The short sleep below gives it that time.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            Frames(1);
            if (adMob().Interstitials().size() > starts) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static inline gametest::HttpsDocumentServer* server = nullptr;
    std::string trust;
    bool online = true;
    game::Constants* settings = nullptr;
};

TEST_F(XMLParsingTest, TheDocumentFromTheServerIsAppliedSectionBySection) {
    server->Put("Game_Data.xml", std::string(kBom) + kDocument);
    engine::LogCapture logs;
    // Once this returns, the document has been applied too: the ad manager starts after that,
    // whether or not the download worked.
    ASSERT_TRUE(Attempt(server->Url("/Game_Data.xml")));
    EXPECT_EQ(settings->admob_IAD_ID, "ca-app-iad");
    EXPECT_EQ(settings->admob_RAD_ID, "ca-app-rad");
    EXPECT_EQ(settings->vidora_IAD_ID, "game-7");
    EXPECT_EQ(settings->vidora_RAD_ID, "rewardedVideo");
    EXPECT_EQ(settings->AndroidFbLike, "fb://page/2") << "the last LINKS wins";
    EXPECT_EQ(settings->NormalFbLike, "https://social.example/1") << "the second LINKS has no FB2";
    EXPECT_EQ(settings->termsOfServices, "https://a.example/tos");
    EXPECT_EQ(settings->RateAndroidUrl, "market://details?id=net.example");
    EXPECT_EQ(settings->moreGamesLink, game::Constants{}.moreGamesLink) << "in no section: unchanged";
    EXPECT_EQ(settings->firstAdDelay, 90);
    // The blanks around the number in " 45 " are accepted.
    EXPECT_EQ(settings->secondAdDelay, 45);
    EXPECT_EQ(settings->cubeRechargeDelay, 60) << "no CUBES_RECHARGE_DELAY section";
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "XMLParsing: LINKS has no FB2; NormalFbLike keeps its value"));
    // A link missing from a section is worth a warning only. This error is kept for documents that
    // cannot be read to their end.
    EXPECT_FALSE(logs.ContainsFragment(LogLevel::Error, "Something is wrong"));
    // The ad manager was started with the new identifiers.
    game::AdsManager* ads = game::AdsManager::Instance();
    EXPECT_EQ(ads->adMob_IAD_ID, "ca-app-iad");
    EXPECT_EQ(adMob().Interstitials().back()->AdUnitId(), "ca-app-iad");
    // Not only the settings but the ad manager itself must hold the new identifier, and so must
    // the interstitial it made last.
    EXPECT_TRUE(ads->firstAd);
}

// Every failed download, however it fails, applies the resource copy and starts the ad manager
// within the download's time limits (here 1 s for the first byte, 1 s below 1 byte/s, 1.5 s in
// all), and the transfer's warning says why.
TEST_F(XMLParsingTest, FailedDownloadsFallBackToTheLocalCopy) {
    using testsupport::FaultServer;
    FaultyHttpServer faulty;
    FaultServer silent(FaultServer::Fault::Silent);
    FaultServer trickle(FaultServer::Fault::Trickle, std::string(kBom) + kDocument);
    FaultServer reset(FaultServer::Fault::ResetMidBody, std::string(kBom) + kDocument);
    gametest::HttpsDocumentServer expired(gametest::HttpsDocumentServer::Certificate::Expired);
    ASSERT_TRUE(expired.ready()) << expired.errorLog();
    // Both servers offer a good document, so in the two certificate cases nothing but the
    // certificate can cause the fallback.
    server->Put("Game_Data.xml", std::string(kBom) + kDocument);
    expired.Put("Game_Data.xml", std::string(kBom) + kDocument);
    struct Case {
        std::string name;
        std::string url;
        std::string trust;
        std::vector<std::string> reasons; // the warning names one of these
    };
    // Two texts are allowed because either limit may strike first: one second below the lowest
    // speed, or 1.5 seconds in all.
    const std::vector<std::string> slow = {"Operation too slow", "Operation timed out"};
    // An empty third field means the shared server's authority, filled in by SetUp. The last row
    // passes on the port of the plain server, cut from its base URL after the last colon: a URL
    // ending in :8123 gives 8123.
    const std::vector<Case> cases = {
        {"certificate from another authority",
         server->Url("/Game_Data.xml"),
         server->OtherCaFile(),
         {"SSL certificate problem"}},
        {"expired certificate",
         expired.Url("/Game_Data.xml"),
         expired.CaFile(),
         {"SSL certificate problem: certificate has expired"}},
        {"server error", server->Url("/broken.xml"), "", {"HTTP error 500"}},
        {"not found", server->Url("/missing.xml"), "", {"HTTP error 404"}},
        {"accepts and never answers", silent.Url("/Game_Data.xml"), "", slow},
        {"reads the request and never answers", faulty.Url("/stalled.xml"), "", slow},
        {"one byte a second", trickle.Url("/Game_Data.xml"), "", slow},
        {"reset in the middle of the body",
         reset.Url("/Game_Data.xml"),
         "",
         {"Recv failure: Connection reset by peer"}},
        {"2 MB answer", faulty.Url("/huge.xml"), "", {"response larger than 1048576 bytes"}},
        {"redirect loop", faulty.Url("/loop.xml"), "", {"Maximum (5) redirects followed"}},
        {"redirect from https to http",
         server->Url("/to-http.xml?port=" + faulty.Url("").substr(faulty.Url("").rfind(':') + 1)),
         "",
         {"refused a redirect from https to another scheme"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Restart, which builds the download service anew with this authority. It also
        // brings back the default settings, so values applied by one case cannot satisfy the next.
        trust = c.trust;
        Restart();
        engine::LogCapture logs;
        const auto started = Clock::now();
        ASSERT_TRUE(Attempt(c.url));
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        RecordProperty(c.name + " (ms)", static_cast<int>(elapsed.count()));
        // Well above the 1.5 second limit, to leave room for a slow machine, and well below the 10
        // seconds after which Attempt gives up.
        EXPECT_LT(elapsed, std::chrono::milliseconds(4000));
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "XML Download Error, Loading from assets"));
        EXPECT_TRUE(std::any_of(c.reasons.begin(), c.reasons.end(), [&](const std::string& reason) {
            return logs.ContainsFragment(LogLevel::Warning, "Download of " + c.url + " failed: " + reason);
        })) << "expected the warning to name why";
        // Both the document on the servers and the defaults have another identifier here, so this
        // value can only come from the resource copy. That copy leaves AndroidFbLike at its
        // default.
        EXPECT_EQ(settings->admob_IAD_ID, "house-interstitial") << "the value of the shipped Game_Data";
        EXPECT_EQ(settings->AndroidFbLike, game::Constants{}.AndroidFbLike);
    }
    // One connection each: the loader falls back after the first failure and does not try the
    // server again.
    EXPECT_EQ(silent.accepted(), 1);
    EXPECT_EQ(trickle.accepted(), 1);
}

// The frame loop never waits for the transfer: frames keep coming while a server holds the
// download open, and the fallback arrives in one of them.
TEST_F(XMLParsingTest, FramesKeepComingWhileTheDownloadHangs) {
    testsupport::FaultServer silent(testsupport::FaultServer::Fault::Silent);
    engine::LogCapture logs;
    settings->xmlLink = silent.Url("/Game_Data.xml");
    // Attempt is not used here, since this test has to time each frame by itself.
    Loader()->SetActive(true);
    const auto fellBack = [&] { return logs.Contains(LogLevel::Error, "XML Download Error, Loading from assets"); };
    int frames = 0;
    Clock::duration longest{};
    const auto started = Clock::now();
    // The error line marks the moment of the fallback. The 10 seconds only keep the test from
    // running on if it never comes.
    while (!fellBack() && Clock::now() - started < std::chrono::seconds(10)) {
        const auto before = Clock::now();
        Frames(1);
        longest = std::max(longest, Clock::now() - before);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(fellBack());
    const auto hang = Clock::now() - started;
    RecordProperty("frames during the hang", frames);
    RecordProperty("hang (ms)", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(hang).count()));
    RecordProperty("longest frame (us)",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(longest).count()));
    // A little under the one second limit, to allow for the coarseness of timers. A shorter hang
    // would mean that the server had not held the download and that the frame figures proved
    // nothing.
    EXPECT_GE(hang, std::chrono::milliseconds(900)) << "the server held the transfer for the low-speed limit";
    // With sleeps of 2 ms a second has room for several hundred frames, so 50 leaves a wide margin
    // for a busy machine.
    EXPECT_GE(frames, 50) << "frames while the download hung";
    // A frame that waited for the transfer would last nearly as long as the whole hang. With a
    // hang of 1000 ms, the longest frame has to stay under 500 ms.
    EXPECT_LT(longest, hang / 2) << "no frame waited for the transfer";
    EXPECT_EQ(settings->admob_IAD_ID, "house-interstitial");
}

TEST_F(XMLParsingTest, OfflineNothingIsReadAndNoAdNetworkStarts) {
    online = false;
    Restart();
    engine::LogCapture logs;
    settings->xmlLink = server->Url("/Game_Data.xml");
    Loader()->SetActive(true);
    // A fixed number of frames, because Attempt waits for an ad start that must not happen here.
    Frames(30);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Internet Not available!"));
    EXPECT_TRUE(adMob().Interstitials().empty());
    // "0" is the default. The resource copy would have given "house-interstitial", so being
    // offline skips the fallback as well as the download.
    EXPECT_EQ(settings->admob_IAD_ID, "0");
}

// A delay that is missing or not a whole number leaves that one field; the rest is applied and the
// ad manager still starts.
TEST_F(XMLParsingTest, BadDelaysAndValuesLeaveTheirFieldOnly) {
    // FIRST_DELAY is wrong twice, once as a word and once as 99999999999, which is beyond the int
    // maximum of 2147483647. Both give the same warning, hence the count of 2. FB holds two bytes
    // that cannot occur in UTF-8, next to a good TOS that still has to be applied.
    server->Put("bad.xml", std::string(kBom) +
                               "<DATA><F_AD_DELAY FIRST_DELAY=\"soon\"/><S_AD_DELAY/>"
                               "<CUBES_RECHARGE_DELAY CUBES_DELAY=\"30\"/><F_AD_DELAY FIRST_DELAY=\"99999999999\"/>"
                               "<LINKS><FB>\xFF\xFE</FB><TOS>https://b.example/tos</TOS></LINKS></DATA>");
    engine::LogCapture logs;
    ASSERT_TRUE(Attempt(server->Url("/bad.xml")));
    // 120 and 60 are the defaults, untouched by the bad values.
    EXPECT_EQ(settings->firstAdDelay, 120);
    EXPECT_EQ(settings->secondAdDelay, 60);
    EXPECT_EQ(settings->cubeRechargeDelay, 30);
    EXPECT_EQ(settings->termsOfServices, "https://b.example/tos");
    EXPECT_EQ(settings->AndroidFbLike, game::Constants{}.AndroidFbLike);
    EXPECT_EQ(logs.Count(LogLevel::Warning,
                         "XMLParsing: F_AD_DELAY FIRST_DELAY is not a whole number; firstAdDelay keeps its value"),
              2);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Warning, "XMLParsing: S_AD_DELAY has no SECOND_DELAY; secondAdDelay keeps its value"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "XMLParsing: FB is not valid UTF-8; AndroidFbLike keeps its value"));
}

// The first character is dropped: a document without its byte-order mark loses its "<".
TEST_F(XMLParsingTest, ADocumentWithoutItsLeadingCharacterAppliesNothing) {
    server->Put("plain.xml", kDocument);
    engine::LogCapture logs;
    // The ad manager starts even though the document could not be read.
    ASSERT_TRUE(Attempt(server->Url("/plain.xml")));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Something is wrong"));
    // Not "house-interstitial": the local copy replaces a failed download, not a downloaded
    // document that fails to parse.
    EXPECT_EQ(settings->admob_IAD_ID, "0");
    EXPECT_EQ(game::AdsManager::Instance()->adMob_IAD_ID, "0") << "started with the defaults";
}

TEST_F(XMLParsingTest, EveryEnablingIsANewAttempt) {
    server->Put("one.xml", std::string(kBom) + "<DATA><F_AD_DELAY FIRST_DELAY=\"10\"/></DATA>");
    // The X shows that the first character is dropped whatever it is, not only when it is a
    // byte-order mark.
    server->Put("two.xml", "X<DATA><F_AD_DELAY FIRST_DELAY=\"20\"/></DATA>");
    ASSERT_TRUE(Attempt(server->Url("/one.xml")));
    EXPECT_EQ(settings->firstAdDelay, 10);
    ASSERT_TRUE(Attempt(server->Url("/two.xml")));
    EXPECT_EQ(settings->firstAdDelay, 20);
    // Exactly one start for each enabling.
    EXPECT_EQ(adMob().Interstitials().size(), 2u);
}

// A copy in the data folder (path and file name joined as they are) comes before the resource.
TEST_F(XMLParsingTest, ALocalFileComesBeforeTheResource) {
    // The slash at the end is needed, since the loader puts nothing between the folder and the
    // file name.
    const std::string folder = ::testing::TempDir() + "xmlparsing-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is closed, and its text written out, at the end of this
    // statement, before the loader looks for the file. The text begins directly with the root: the
    // first character is dropped from downloads, not from this copy.
    std::ofstream(folder + "Game_Data") << "<DATA><ADSIDS_ANDROID><ADMOB><IAD>from-file</IAD><RAD>r</RAD></ADMOB>"
                                           "</ADSIDS_ANDROID></DATA>";
    world->application().SetPersistentDataPath(folder);
    // The 404 is what sends the loader to its local copies.
    ASSERT_TRUE(Attempt(server->Url("/missing.xml")));
    EXPECT_EQ(settings->admob_IAD_ID, "from-file");
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// Repeated delay sections are applied in order, so the last whole number stands; a number with
// anything after it is not one.
TEST_F(XMLParsingTest, TheLastWholeDelayOfRepeatedSectionsStands) {
    // The bad section comes second on purpose. "Keeps its value" then means the 30 set by the
    // section before it, not the default of 60.
    server->Put("delays.xml", std::string(kBom) +
                                  "<DATA><F_AD_DELAY FIRST_DELAY=\"10\"/><F_AD_DELAY FIRST_DELAY=\"20\"/>"
                                  "<CUBES_RECHARGE_DELAY CUBES_DELAY=\"30\"/>"
                                  "<CUBES_RECHARGE_DELAY CUBES_DELAY=\"12abc\"/></DATA>");
    engine::LogCapture logs;
    ASSERT_TRUE(Attempt(server->Url("/delays.xml")));
    EXPECT_EQ(settings->firstAdDelay, 20) << "the last section wins";
    EXPECT_EQ(settings->cubeRechargeDelay, 30) << "\"12abc\" is not a number";
    EXPECT_TRUE(logs.Contains(
        LogLevel::Warning,
        "XMLParsing: CUBES_RECHARGE_DELAY CUBES_DELAY is not a whole number; cubeRechargeDelay keeps its value"));
}

// However a document goes wrong, what was read before the fault is applied and "Something is
// wrong" is logged: cut short, with text or a second root after its root, or an attribute named
// twice (the section holding it and what follows are not read).
TEST_F(XMLParsingTest, AFaultyDocumentAppliesWhatWasReadBeforeTheFault) {
    // Placed ahead of the fault in each case, so finding this address in the settings shows that
    // the part already read was kept.
    const std::string links = "<LINKS><TOS>https://c.example/tos</TOS></LINKS>";
    struct Case {
        std::string name, body, error;
        int firstAdDelay;
    };
    // The first three faults come after the delay section, so its 15 stands, and the 16 of the
    // second root is never read. A repeated attribute spoils the section that holds it, so the
    // default of 120 stays. The first row gives only the start of the message.
    const Case cases[] = {
        {"cut short", "<DATA>" + links + "<F_AD_DELAY FIRST_DELAY=\"15\"/><S_AD", "XML parse error:", 15},
        {"text after the root", "<DATA>" + links + "<F_AD_DELAY FIRST_DELAY=\"15\"/></DATA>trailing",
         "XML parse error: text after the root element", 15},
        {"a second root",
         "<DATA>" + links + "<F_AD_DELAY FIRST_DELAY=\"15\"/></DATA><DATA><F_AD_DELAY FIRST_DELAY=\"16\"/></DATA>",
         "XML parse error: more than one root element", 15},
        {"an attribute twice", "<DATA>" + links + "<F_AD_DELAY FIRST_DELAY=\"15\" FIRST_DELAY=\"16\"/></DATA>",
         "XML parse error: attribute FIRST_DELAY appears twice in F_AD_DELAY", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the defaults. Otherwise the 15 from the earlier cases would still be there
        // in the last one, which expects 120.
        Restart();
        server->Put("faulty.xml", std::string(kBom) + c.body);
        engine::LogCapture logs;
        ASSERT_TRUE(Attempt(server->Url("/faulty.xml")));
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Something is wrong"));
        EXPECT_TRUE(logs.ContainsFragment(LogLevel::Error, c.error));
        EXPECT_EQ(settings->termsOfServices, "https://c.example/tos");
        EXPECT_EQ(settings->firstAdDelay, c.firstAdDelay);
    }
}

// A document of thousands of empty sections logs a few of its warnings and counts the rest.
TEST_F(XMLParsingTest, WarningsAboutOneDocumentAreCappedWithACount) {
    std::string body = std::string(kBom) + "<DATA>";
    // An empty LINKS gives one warning for each link it could hold, which is 11. A thousand of
    // them make 11,000, of which 20 are logged and 10,980 counted. Another link in that section
    // would raise the count to 11,980.
    for (int i = 0; i < 1000; ++i) body += "<LINKS/>";
    body += "<F_AD_DELAY FIRST_DELAY=\"25\"/></DATA>";
    server->Put("empty_sections.xml", body);
    engine::LogCapture logs;
    ASSERT_TRUE(Attempt(server->Url("/empty_sections.xml")));
    EXPECT_EQ(settings->firstAdDelay, 25);
    int fromTheDocument = 0;
    // rfind with position 0 can match only at the start of the text, so this is a test for the
    // prefix.
    for (const engine::LogEntry& e : logs.Entries())
        if (e.level == LogLevel::Warning && e.text.rfind("XMLParsing: LINKS has no ", 0) == 0) ++fromTheDocument;
    EXPECT_EQ(fromTheDocument, 20);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "XMLParsing: 10980 more warnings about this document not shown"));
    // The next document is counted afresh.
    ASSERT_TRUE(Attempt(server->Url("/empty_sections.xml")));
    // The same capture is still running, so 2 means one closing line per document, both with the
    // same number. A counter carried over would have made the second one larger.
    EXPECT_EQ(logs.Count(LogLevel::Warning, "XMLParsing: 10980 more warnings about this document not shown"), 2);
}

} // namespace
