/*
 * Offers a dropped path to the registered library, if any, then queues it as input whether or not
 * adding worked.
 */
#include "game/foundation/SongLibrary.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace game {

void SongLibrary::Drop(engine::Input& input, const std::string& path) {
    std::string error;
    if (library_ && !library_->Add(path, error)) engine::Log::Warning("My music: " + error);
    input.QueueDroppedFile(path);
}

} // namespace game
