#pragma once
#include <filesystem>
#include <memory>

#include "app/AppOptions.h"
#include "platform/PlatformServices.h"
#include "platform/ads/EngineAdOverlayPresenter.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/social/EngineShareDialogPresenter.h"

namespace engine {
class Engine;
}

namespace app {

// The platform services, handed to the game and to the engine's URL opener and reachability.
// With a window the house ads and the share dialog are drawn as overlays the player answers;
// headless, the services answer them by themselves.
class AppServices {
public:
    // The folder lock (may be null) is taken again if the data folder is rebuilt.
    AppServices(const AppOptions& options, const std::filesystem::path& dataFolder, engine::Engine& world, bool window,
                platform::DataFolderLock* lock);
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // Takes the services away from the game and closes them; only after the world is gone.
    void Close();

private:
    std::unique_ptr<platform::EngineAdOverlayPresenter> adOverlay_;
    std::unique_ptr<platform::EngineShareDialogPresenter> shareDialog_;
    std::unique_ptr<platform::PlatformServices> services_;
};

} // namespace app
