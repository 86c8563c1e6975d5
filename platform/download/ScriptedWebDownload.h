#pragma once
#include <map>
#include <optional>
#include <vector>

#include "platform/download/WebDownload.h"

namespace engine {
class MainThreadQueue;
}

namespace platform {

// Answers downloads from a script of URL -> text or error. Requests finish at once unless
// manual completion is on, in which case CompletePending() finishes them.
class ScriptedWebDownload : public WebDownload {
public:
    explicit ScriptedWebDownload(engine::MainThreadQueue* queue = nullptr) : queue_(queue) {}

    void SetText(const std::string& url, std::string text);
    void SetError(const std::string& url, std::string error);
    // Answer for every URL without a scripted one.
    void SetDefaultText(std::string text) { defaultText_ = std::move(text); }
    void SetManualCompletion(bool manual) { manual_ = manual; }
    // Finishes every waiting request; returns how many.
    int CompletePending();
    const std::vector<std::string>& RequestedUrls() const { return requested_; }

    std::shared_ptr<WebRequest> Get(const std::string& url, Completion onDone = {}) override;

private:
    struct Answer {
        std::string text;
        std::string error;
    };
    void Finish(const std::shared_ptr<WebRequest>& request, const Completion& onDone);

    engine::MainThreadQueue* queue_;
    std::map<std::string, Answer> answers_;
    std::vector<std::pair<std::shared_ptr<WebRequest>, Completion>> pending_;
    std::vector<std::string> requested_;
    std::optional<std::string> defaultText_;
    bool manual_ = false;
};

} // namespace platform
