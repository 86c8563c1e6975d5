// Scene files: parsing with the loader's limits, then building every object, field and
// reference of the document; the built objects are taken away again.
#include <cstdint>
#include <string>

#include "engine/scene/JsonDocument.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto doc = engine::Resources::ParseJson(text, "fuzz.json", error);
    if (!doc) return 0;
    try {
        engine::SceneBuilder::BuildDocument(world.engine(), doc->root(), "fuzz.json");
    } catch (const engine::SceneError&) {
        // A clear error is the expected outcome for most inputs.
    }
    world.Clear();
    return 0;
}
