#pragma once
#include <string>

#include "platform/ads/ShowOptions.h"

namespace platform {

// The Vidora video network. It loads its ads by itself once initialised.
class VidoraSdk {
public:
    virtual ~VidoraSdk() = default;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Shows the default placement; no result is reported.
    virtual void Show() = 0;
    // Shows a placement; the result callback runs once, Failed when nothing could be shown.
    virtual void Show(const std::string& placementId, ShowOptions options) = 0;
};

} // namespace platform
