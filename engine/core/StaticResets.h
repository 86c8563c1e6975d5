#pragma once

namespace engine {

// Class-wide game state (shared flags, singleton slots) goes back to its initial values when a new
// engine starts, so consecutive engines in one process (tests) do not see each other's state.
class StaticResets {
public:
    static void Add(void (*reset)());
    static void RunAll();
};

} // namespace engine
