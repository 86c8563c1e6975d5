/*
 * Fetches http and https addresses into memory, with one blocking curl transfer on its own thread
 * per request. Get starts the thread and returns the shared request at once; Run performs the
 * transfer, turns its outcome into a body or an error text, finishes the request and then posts
 * the completion to the queue. The callbacks curl calls meanwhile share a Transfer with Run, which
 * caps the body size and lets the destructor's stop flag end a running transfer.
 */
#include "platform/download/CurlWebDownload.h"

#include <cctype>
#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace platform {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    // Tells a stop at our own limit from other write errors, which curl reports with the same
    // code.
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Counts the bytes that really arrive. With a limit of 1000 and 900 stored, a chunk of 100
    // fits exactly, while one of 101 is dropped whole.
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    // A nonzero result makes curl give up with CURLE_ABORTED_BY_CALLBACK.
    return transfer->stopping->load() ? 1 : 0;
}

std::string LowerStart(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool HasWebScheme(const std::string& url) {
    const std::string lower = LowerStart(url);
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

bool IsHttps(const std::string& url) { return LowerStart(url).rfind("https://", 0) == 0; }

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlWebDownload::CurlWebDownload(engine::MainThreadQueue* queue, WebDownloadOptions options, std::string caFile)
    : queue_(queue), options_(options), caFile_(std::move(caFile)) {
    GlobalInit();
}

CurlWebDownload::~CurlWebDownload() {
    // Must be set before the joins, or they would wait for transfers to end by themselves.
    stopping_ = true;
    std::lock_guard lock(threadsMutex_);
    for (auto& t : threads_) t.join();
}

std::shared_ptr<WebRequest> CurlWebDownload::Get(const std::string& url, Completion onDone) {
    auto request = std::make_shared<WebRequest>(url);
    std::lock_guard lock(threadsMutex_);
    // The thread shares ownership of the request, so the caller may drop its pointer early. It
    // also uses this object, which the joins in the destructor keep alive long enough.
    threads_.emplace_back([this, request, onDone = std::move(onDone)] { Run(request, onDone); });
    return request;
}

void CurlWebDownload::Run(const std::shared_ptr<WebRequest>& request, const Completion& onDone) {
    std::string error;
    bool closing = false; // abandoned at exit: nothing went wrong
    Transfer transfer;
    transfer.maxBytes = options_.maxBytes;
    transfer.stopping = &stopping_;

    if (!HasWebScheme(request->url())) {
        error = "refused URL scheme (only http and https): " + request->url();
    } else if (CURL* curl = curl_easy_init()) {
        char message[CURL_ERROR_SIZE] = {};
        // An https address stays https: a redirect may not take the transfer to plain http.
        const bool secure = IsHttps(request->url());
        curl_easy_setopt(curl, CURLOPT_URL, request->url().c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.maxRedirects);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSecond);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
        // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        // Progress calls are off by default; without this line the stop flag would go unnoticed
        // during a transfer.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Comes before the general check of rc, which would report our own size limit as a mere
        // write error.
        if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            error = "response larger than " + std::to_string(options_.maxBytes) + " bytes";
        } else if (rc == CURLE_UNSUPPORTED_PROTOCOL && secure) {
            error = std::string("refused a redirect from https to another scheme (") +
                    (message[0] ? message : curl_easy_strerror(rc)) + ")";
        } else if (rc == CURLE_ABORTED_BY_CALLBACK && stopping_) {
            closing = true;
            error = "stopped: the game is closing";
        } else if (rc != CURLE_OK) {
            error = message[0] ? message : curl_easy_strerror(rc);
        } else if (status >= 400) {
            // curl counts a 404 as a successful transfer here, so the status has to be checked
            // separately.
            error = "HTTP error " + std::to_string(status);
        } else if (status >= 300) {
            // A redirect curl could not follow (no address given): the answer holds no document.
            error = "HTTP " + std::to_string(status) + " leads nowhere";
        }
        curl_easy_cleanup(curl);
    } else {
        error = "cannot start a transfer";
    }

    if (closing) {
        engine::Log::Info("Download of " + request->url() + " " + error);
    } else if (!error.empty()) {
        engine::Log::Warning("Download of " + request->url() + " failed: " + error);
    }
    // A partial body or an error page is discarded. Finishing comes before posting, so the
    // callback finds the request done.
    request->Finish(error.empty() ? std::move(transfer.body) : std::string(), error);
    if (onDone) {
        if (queue_) {
            // Captures the request but not this object, so the callback can still run after the
            // downloader is destroyed.
            queue_->Post([request, onDone] { onDone(*request); });
        } else {
            engine::Log::Warning("Download completion dropped: no main-thread queue to deliver it");
        }
    }
}

} // namespace platform
