/*
 * Checks a downloader that answers from texts and errors set per URL, with completion held back
 * until the test asks for it.
 */
#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "platform/download/ScriptedWebDownload.h"

namespace {

using platform::WebRequest;

TEST(ScriptedWebDownload, AnswersFromItsScript) {
    engine::MainThreadQueue queue;
    platform::ScriptedWebDownload download(&queue);
    download.SetText("http://a/x", "<DATA/>");
    download.SetError("http://a/down", "Cannot resolve destination host");
    download.SetManualCompletion(true);
    int completions = 0;
    auto ok = download.Get("http://a/x", [&](const WebRequest&) { ++completions; });
    auto bad = download.Get("http://a/down");
    auto unknown = download.Get("http://a/other");
    EXPECT_FALSE(ok->isDone());
    // The URL without a script counts too; it finishes with an error.
    EXPECT_EQ(download.CompletePending(), 3);
    EXPECT_EQ(ok->text(), "<DATA/>");
    EXPECT_EQ(bad->error(), "Cannot resolve destination host");
    EXPECT_NE(unknown->error(), "");
    // Completing a request only queues its callback. Just one of the three requests has one, so
    // draining brings the count to 1.
    EXPECT_EQ(completions, 0);
    queue.Drain();
    EXPECT_EQ(completions, 1);
}

} // namespace
