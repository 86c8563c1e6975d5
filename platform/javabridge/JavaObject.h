#pragma once
#include <cstdint>

namespace platform {

// Handle of an object on the Java side; 0 is null.
struct JavaObject {
    std::int64_t handle = 0;
    explicit operator bool() const { return handle != 0; }
};

} // namespace platform
