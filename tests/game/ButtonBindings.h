#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace gametest {

// Every button under root, hidden ones too, is bound, and each binding calls an operation that
// exists on its target. Returns the bindings it checked.
inline int ExpectButtonsReachTheirOperations(engine::GameObject& root) {
    int bindings = 0;
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>(true)) {
        EXPECT_FALSE(b->onClick.empty()) << b->gameObject().name() << " does nothing";
        for (const engine::ButtonBinding& binding : b->onClick) {
            if (!binding.target) {
                ADD_FAILURE() << b->gameObject().name() << ": no target";
                continue;
            }
            engine::Component* c = binding.target->GetComponent(binding.component);
            if (!c) {
                ADD_FAILURE() << b->gameObject().name() << ": " << binding.component;
                continue;
            }
            EXPECT_TRUE(c->HasMethod(binding.method)) << binding.component << "." << binding.method;
            ++bindings;
        }
    }
    return bindings;
}

} // namespace gametest
