// Scene files: parsing with the loader's limits (the quick reader must agree with the JSON
// library on every text it accepts), then building every object, field and reference of the
// document; the built objects are taken away again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/JsonDocument.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "fuzz/FuzzWorld.h"

namespace {

using engine::JsonValue;
using nlohmann::json;

bool Same(const JsonValue& ours, const json& lib) {
    using K = JsonValue::Kind;
    switch (lib.type()) {
    case json::value_t::null: return ours.isNull();
    case json::value_t::boolean: return ours.isBool() && ours.boolean() == lib.get<bool>();
    case json::value_t::number_integer: return ours.kind() == K::Integer && ours.integer() == lib.get<std::int64_t>();
    case json::value_t::number_unsigned:
        return ours.kind() == K::Unsigned && ours.unsignedInteger() == lib.get<std::uint64_t>();
    case json::value_t::number_float: {
        const double a = ours.number(), b = lib.get<double>();
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the same double to the bit, -0 and NaN included
        return ours.kind() == K::Float && std::memcmp(&a, &b, sizeof a) == 0;
    }
    case json::value_t::string: return ours.isString() && ours.string() == lib.get<std::string>();
    case json::value_t::array:
        if (!ours.isArray() || ours.size() != lib.size()) return false;
        for (size_t i = 0; i < lib.size(); ++i)
            if (!Same(ours[i], lib[i])) return false;
        return true;
    case json::value_t::object: {
        if (!ours.isObject() || ours.size() != lib.size()) return false;
        size_t i = 0;
        for (auto it = lib.begin(); it != lib.end(); ++it, ++i)
            if (ours[i].key() != it.key() || !Same(ours[i], *it)) return false;
        return true;
    }
    default: return false;
    }
}

// Whatever the quick reader accepts, the library reads the same; what it refuses is the
// library's to read or to word.
void CheckAgreement(const std::string& text) {
    std::string copy = text;
    const auto quick = engine::JsonDocument::Parse(copy, engine::Resources::kMaxJsonDepth);
    if (!quick) {
        if (copy != text) std::abort(); // a refused text must go to the library untouched
        return;
    }
    json lib;
    try {
        lib = json::parse(text);
    } catch (const json::exception&) {
        std::abort(); // accepted what the library refuses
    }
    if (!Same(quick->root(), lib)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckAgreement(text);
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
