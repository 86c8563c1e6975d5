#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/WindowEvent.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Trellune";
    int width = 720; // portrait, like a phone
    int height = 1280;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false; // tests and screenshots
};

// An SDL2 window with an OpenGL 3.3 core context made current on the calling thread.
class Window {
public:
    // Null (and a log line) when there is no display or no GL 3.3; the caller goes headless.
    static std::unique_ptr<Window> Create(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends this frame's events to out (which the caller clears), each with SDL's time stamp;
    // never blocks.
    void PollEvents(std::vector<WindowEvent>& out);
    // Takes the platform's waiting events into the queue, each stamped now: called while a frame
    // waits, so a press is stamped when it came, not at the next frame's poll. Never blocks.
    void PumpEvents();
    void SwapBuffers();
    // True once after the window system asked for the window's picture again (uncovered,
    // restored), which PollEvents notes: a renderer that skipped presenting must present.
    bool TakeExposed() {
        const bool was = exposed_;
        exposed_ = false;
        return was;
    }
    bool SetVsync(bool on);
    // The display's refresh rate in frames per second; 60 when it does not say.
    int RefreshRate() const;
    void SetSize(int width, int height);
    // Drawable size in pixels.
    int Width() const;
    int Height() const;
    SDL_Window* Handle() const { return window_; }

private:
    Window() = default;
    int TouchPointerId(std::int64_t fingerId);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<std::int64_t, int> fingers_;
    int nextFinger_ = 1;
    bool exposed_ = false;
};

} // namespace engine
