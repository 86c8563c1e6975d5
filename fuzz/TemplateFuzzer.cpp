// Templates: the input is written as a template file, loaded by resources path and
// instantiated (built, references resolved, woken), then destroyed; templates it names are
// looked up among the shipped ones.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    {
        std::ofstream out(world.scratch() + "/Resources/Fuzz/Input.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Resources& resources = world.engine().resources();
    resources.ClearCache();
    if (engine::TemplatePtr source = resources.LoadTemplate("Fuzz/Input")) {
        engine::SceneBuilder::Instantiate(world.engine(), source, nullptr, nullptr, nullptr);
        world.engine().Frame(1.0 / 60);
    }
    world.Clear();
    return 0;
}
