/*
 * Plays back prepared answers in place of real downloads. Get records the URL and either finishes
 * the request at once or parks it for CompletePending; completions go through the queue, and
 * without a queue they are not run.
 */
#include "platform/download/ScriptedWebDownload.h"

#include "engine/core/MainThreadQueue.h"

namespace platform {

void ScriptedWebDownload::SetText(const std::string& url, std::string text) { answers_[url] = {std::move(text), {}}; }

void ScriptedWebDownload::SetError(const std::string& url, std::string error) {
    answers_[url] = {{}, std::move(error)};
}

std::shared_ptr<WebRequest> ScriptedWebDownload::Get(const std::string& url, Completion onDone) {
    requested_.push_back(url);
    auto request = std::make_shared<WebRequest>(url);
    if (manual_) {
        pending_.emplace_back(request, std::move(onDone));
    } else {
        Finish(request, onDone);
    }
    return request;
}

int ScriptedWebDownload::CompletePending() {
    // The list is taken out first, so pending_ is already empty while the requests are being
    // finished.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [request, onDone] : pending) Finish(request, onDone);
    return static_cast<int>(pending.size());
}

// The answer is looked up now, not in Get, so in manual mode text set after the request still
// counts. A scripted answer wins over the default text; with neither, the request fails.
void ScriptedWebDownload::Finish(const std::shared_ptr<WebRequest>& request, const Completion& onDone) {
    auto it = answers_.find(request->url());
    if (it == answers_.end() && defaultText_) {
        request->Finish(*defaultText_, {});
    } else if (it == answers_.end()) {
        request->Finish({}, "no scripted answer for " + request->url());
    } else {
        request->Finish(it->second.text, it->second.error);
    }
    if (onDone && queue_) queue_->Post([request, onDone] { onDone(*request); });
}

} // namespace platform
