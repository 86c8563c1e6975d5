// Level descriptions (assets/levels/*.json), read with every check of the level generator.
#include <cstdint>
#include <string>

#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelGenError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const levelgen::LevelDescription d = levelgen::LevelDescription::Parse(text, "fuzz.json");
        // What the generator asks of a description once it is read.
        for (double t : {-1.0, 0.0, 1.5, 1e9}) d.SectionAt(t);
    } catch (const levelgen::LevelGenError&) {}
    return 0;
}
