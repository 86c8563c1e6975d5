#pragma once
#include <string>
#include <variant>

namespace engine {

// The optional argument of a method called by name (button bindings, sent messages).
using Value = std::variant<std::monostate, int, float, bool, std::string>;

} // namespace engine
