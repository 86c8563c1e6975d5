#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// A JSON value read from a scene or template file. Only the scene code opens it; everything
// else holds it through a template.
struct JsonValue {
    nlohmann::json value;
};

} // namespace engine
