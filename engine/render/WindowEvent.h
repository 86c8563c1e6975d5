#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Key.h"

namespace engine {

enum class WindowEventType : std::uint8_t {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerUp,
    PointerMove,
    FocusGained,
    FocusLost,
    Resized,
    FileDropped,
    Quit,
};

// Mouse is pointer 0; touch fingers get ids from 1 upwards, stable while the finger is down.
inline constexpr int kMousePointerId = 0;

// A backend-neutral input or window event, positions in window pixels (origin top-left).
struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    Key key = Key::Other;
    int pointerId = kMousePointerId;
    float x = 0.0f;
    float y = 0.0f;
    int width = 0; // Resized
    int height = 0;
    std::string path; // FileDropped: the file dropped onto the window
    // When the event was queued, in SDL milliseconds (SDL_GetTicks); 0 when unknown. Touch
    // platforms stamp it as it happens; on X11 SDL stamps it when the events are read.
    std::uint32_t ticks = 0;
};

} // namespace engine
