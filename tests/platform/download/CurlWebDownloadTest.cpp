/*
 * Runs the curl download against servers on this machine and checks the text, the error and the
 * moment of completion. Get returns a request at once while the transfer goes on elsewhere, so the
 * tests poll isDone before they read the result. With a queue, the completion callback waits until
 * the queue is drained; tests that only poll pass a null queue. The closing tests destroy the
 * downloader in mid-transfer and read the request afterwards, since it outlives its downloader.
 */
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "platform/download/CurlWebDownload.h"
#include "support/FaultServer.h"
#include "support/LoopbackServer.h"

namespace {

using platform::CurlWebDownload;
using platform::WebDownloadOptions;
using platform::WebRequest;

// A loopback server with the answers the tests need; stopped and joined at scope end.
class LocalServer : public testsupport::LoopbackServer {
public:
    // The routes are registered before Start, so the first request already finds all of them.
    LocalServer() {
        server().Get("/Game_Data.xml", [](const httplib::Request&, httplib::Response& res) {
            // The body starts with the three bytes of a UTF-8 byte order mark. The tests expect
            // them back, so the download must not strip them.
            res.set_content("\xEF\xBB\xBF<DATA/>", "text/xml");
        });
        server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // The answer has to stay away longer than the 400 ms total limit of QuickOptions for the
        // timeout case to hold.
        server().Get("/hang", Stall("late"));
        server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 2 << 20 is 2097152 bytes, twice the limit of 1048576. The length is announced in the
            // header, so the excess can be known before the body arrives.
            res.set_content(std::string(2 << 20, 'x'), "text/plain");
        });
        // Chunked answers announce no length, so here the limit can only be noticed by counting
        // the bytes as they arrive.
        server().Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes sent so far. With blocks of 65536 bytes the
                // answer would end after 48 of them, at 3145728 bytes, well past the limit.
                if (offset >= (3u << 20)) {
                    sink.done();
                    return true;
                }
                std::string block(64 * 1024, 'y');
                // The write fails once the client has hung up, and returning that failure ends the
                // answer early.
                return sink.write(block.data(), block.size());
            });
        });
        server().Get("/to-file",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        // A redirect status without a Location header, so there is no address to follow.
        server().Get("/nowhere", [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
        server().Get("/to-text",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/Game_Data.xml"); });
        Start();
    }
};

// Polls every 5 ms for at most 20 s, so a transfer that never ends fails the test and does not
// block the run. The assertion leaves only this helper; the calling test carries on with its own
// checks.
void WaitDone(const WebRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(request.isDone());
}

// The total limit is the shortest of the three, so it is the one that ends a stalled answer, after
// 0.4 s. The ordinary loopback downloads have to finish within it too.
WebDownloadOptions QuickOptions() {
    WebDownloadOptions options;
    options.connectTimeoutMs = 1000;
    options.totalTimeoutMs = 400;
    options.lowSpeedSeconds = 5;
    return options;
}

TEST(CurlWebDownload, FetchesTextAndPostsCompletionToTheMainThread) {
    LocalServer server;
    engine::MainThreadQueue queue;
    CurlWebDownload download(&queue, QuickOptions());
    std::string delivered;
    // The callback runs inside Drain on this thread, so the captured string needs no lock.
    auto request = download.Get(server.Url("/Game_Data.xml"), [&](const WebRequest& r) { delivered = r.text(); });
    WaitDone(*request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "\xEF\xBB\xBF<DATA/>");
    EXPECT_EQ(delivered, ""); // not before the main loop drains
    // Drain returns how many pieces of work it ran: one completion for one request.
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(delivered, "\xEF\xBB\xBF<DATA/>");
}

TEST(CurlWebDownload, ReportsErrors) {
    LocalServer server;
    CurlWebDownload download(nullptr, QuickOptions());
    struct Case {
        std::string path;
        std::string fragment;
    };
    const Case cases[] = {
        {"/missing", "HTTP error 404"},        {"/hang", "timed out"},
        {"/big", "larger than 1048576 bytes"}, {"/big-chunked", "larger than 1048576 bytes"},
        {"/to-file", "not supported"},         {"/nowhere", "HTTP 302 leads nowhere"},
    };
    for (const Case& c : cases) {
        auto request = download.Get(server.Url(c.path));
        WaitDone(*request);
        EXPECT_NE(request->error(), "") << c.path;
        EXPECT_NE(request->error().find(c.fragment), std::string::npos) << c.path << ": " << request->error();
        // A failed request gives no text, even where a body came with the failure, as with the
        // 404, or where part of one may have arrived before the limit was hit.
        EXPECT_EQ(request->text(), "") << c.path;
    }
}

TEST(CurlWebDownload, FollowsRedirectsWithinTheWeb) {
    LocalServer server;
    CurlWebDownload download(nullptr, QuickOptions());
    auto request = download.Get(server.Url("/to-text"));
    WaitDone(*request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "\xEF\xBB\xBF<DATA/>");
}

// No server runs here: the scheme is judged before any connection. The wording also differs from
// that of the redirect to a file address, which is stopped only after a web server has answered.
TEST(CurlWebDownload, RefusesNonWebSchemesUpFront) {
    CurlWebDownload download(nullptr, QuickOptions());
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1"}) {
        auto request = download.Get(url);
        WaitDone(*request);
        EXPECT_NE(request->error().find("refused URL scheme"), std::string::npos) << url;
    }
}

TEST(CurlWebDownload, DeadServerIsAnError) {
    // The system picks a free port, and the inner scope gives it back before the download starts.
    // The error text is left open and only has to be there.
    int port = 0;
    {
        httplib::Server probe;
        port = probe.bind_to_any_port("127.0.0.1"); // closed again: nothing listens there
    }
    CurlWebDownload download(nullptr, QuickOptions());
    auto request = download.Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    WaitDone(*request);
    EXPECT_NE(request->error(), "");
}

// A game that quits while a server holds its download open does not wait for the transfer's
// limits (30 s by default): the transfer is abandoned and reported as failed.
TEST(CurlWebDownload, QuittingDuringAHangingDownloadDoesNotWaitForItsLimits) {
    testsupport::FaultServer silent(testsupport::FaultServer::Fault::Silent);
    // The default limits are used on purpose: with the short ones of QuickOptions, a quick end
    // could come from a timeout and not from the shutdown.
    auto download = std::make_unique<CurlWebDownload>(nullptr, WebDownloadOptions{});
    auto request = download->Get(silent.Url("/Game_Data.xml"));
    while (silent.accepted() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Timing starts once the server has accepted the connection, so the downloader is destroyed
    // during a transfer and not before one.
    const auto started = std::chrono::steady_clock::now();
    download.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Checked without waiting: the request must already be finished when the downloader's
    // destructor returns, or code polling it would wait for a result that no longer comes.
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->text(), "");
}

// A transfer abandoned because the game closes is not a failed download: an info line says so,
// and no warning (curl's own "Callback aborted") is left in the log of a short run.
TEST(CurlWebDownload, ClosingDuringADownloadSaysSoWithoutAWarning) {
    testsupport::FaultServer silent(testsupport::FaultServer::Fault::Silent);
    // Set up before the downloader and still there after its end, so it also catches what is
    // logged during the shutdown.
    engine::LogCapture log;
    auto download = std::make_unique<CurlWebDownload>(nullptr, WebDownloadOptions{});
    const std::string url = silent.Url("/Game_Data.xml");
    auto request = download->Get(url);
    while (silent.accepted() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    download.reset();
    // The exact text matters, as it tells a shutdown from a network failure; the log line below
    // repeats it after the address.
    EXPECT_EQ(request->error(), "stopped: the game is closing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Download of " + url + " stopped: the game is closing"));
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Warning) << entry.text;
}

} // namespace
