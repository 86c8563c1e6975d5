/*
 * Collects reset functions without duplicates and runs them in the order they were added.
 */
#include "engine/core/StaticResets.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<void (*)()>& Resets() {
    // Built on first use, so Add also works during static initialization.
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void StaticResets::Add(void (*reset)()) {
    auto& r = Resets();
    if (std::find(r.begin(), r.end(), reset) == r.end()) r.push_back(reset);
}

void StaticResets::RunAll() {
    for (auto* reset : Resets()) reset();
}

} // namespace engine
