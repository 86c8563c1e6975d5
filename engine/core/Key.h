#pragma once
#include <cstdint>

namespace engine {

// The few keys the game reads; everything else arrives as Other and is dropped.
enum class Key : std::uint8_t { Other, Escape, A, KeypadEnter, Space, Return, Count };

} // namespace engine
