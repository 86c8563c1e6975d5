/*
 * Creates the platform services and lends them to the game and to the engine's application hooks,
 * while keeping ownership here. The hooks look the services up through this object at each call,
 * so the world has to be gone before Close.
 */
#include "app/AppServices.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/foundation/GameServices.h"
#include "platform/prefs/SqlitePreferencesStore.h"

namespace app {

AppServices::AppServices(const AppOptions& o, const std::filesystem::path& data, engine::Engine& world, bool window,
                         platform::DataFolderLock* lock) {
    if (window) {
        adOverlay_ = std::make_unique<platform::EngineAdOverlayPresenter>(world);
        shareDialog_ = std::make_unique<platform::EngineShareDialogPresenter>(world);
    }
    services_ = std::make_unique<platform::PlatformServices>(
        platform::PlatformServices::Create(o.settings, data, world.mainThread(), adOverlay_.get(), shareDialog_.get()));
    // Only the SQLite store takes the folder lock; for another kind of store the cast gives null.
    if (auto* store = dynamic_cast<platform::SqlitePreferencesStore*>(services_->preferences.get()))
        store->GuardWith(lock);
    game::GameServices::Set(services_.get());
    world.application().SetUrlOpener([this](const std::string& url) { services_->urlOpener->Open(url); });
    world.application().SetReachability(
        [this] { return static_cast<engine::NetworkReachability>(services_->reachability->InternetReachability()); });
}

void AppServices::Close() {
    // The game's pointer is cleared before its target is destroyed, and the services go before the
    // presenters they were given as raw pointers.
    game::GameServices::Set(nullptr);
    services_.reset();
    adOverlay_.reset();
    shareDialog_.reset();
}

} // namespace app
