/*
 * Checks each link against UrlPolicy and files the original text, not the rewritten target, as
 * opened or refused.
 */
#include "platform/links/RecordingUrlOpener.h"

#include "engine/core/Log.h"
#include "platform/links/UrlPolicy.h"

namespace platform {

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!UrlPolicy::ForDesktop(url)) {
        engine::Log::Warning("Refused to open link: " + url);
        refused_.push_back(url);
        return false;
    }
    opened_.push_back(url);
    return true;
}

} // namespace platform
