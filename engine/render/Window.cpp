/*
 * Opens the SDL window and its OpenGL context, and translates SDL's events into the engine's own.
 * Create works in stages, and once the Window object exists its destructor undoes whatever was
 * reached, so a failed stage just returns null. PollEvents drains the queue and also keeps state
 * between calls: the fingers now down, and the exposed flag that TakeExposed reads and clears.
 * Pointer positions are in window units, while Width and Height report drawable pixels.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <cstring>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// PollEvents drops keys that map to Other, so a key must be listed here to reach the game. The
// Android back button acts as Escape.
Key MapKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_a: return Key::A;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    default: return Key::Other;
    }
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Window: no display (") + SDL_GetError() + "), running headless");
        return nullptr;
    }
    // Without a display SDL falls back to a window that nobody sees. Unless that driver was asked
    // for by name, there is no display, and the game runs headless as it says.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
        Log::Warning(std::string("Window: no display (only the ") + driver + " video driver), running headless");
        // No Window exists yet whose destructor would do this, so the subsystem is closed by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // These attributes must be set before the window is created, since SDL picks the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // The constructor is private, out of reach of std::make_unique. From here on, leaving early
    // runs the destructor.
    std::unique_ptr<Window> window(new Window());
    window->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, flags);
    if (!window->window_) {
        Log::Warning(std::string("Window: cannot create window (") + SDL_GetError() + "), running headless");
        return nullptr; // the destructor balances SDL_InitSubSystem
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        Log::Warning(std::string("Window: no OpenGL 3.3 core context (") + SDL_GetError() + "), running headless");
        return nullptr; // the destructor closes the window
    }
    // epoxy reports major * 10 + minor, so 33 is 3.3. It asks the current context, which
    // SDL_GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33) {
        Log::Warning("Window: OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3, running headless");
        return nullptr;
    }
    // A refused vsync setting is only logged; the window is still good to use.
    window->SetVsync(config.vsync);
    Log::Info(std::string("Window: ") + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

// Goes in reverse order of creation, and the null checks let it clean up a window that Create gave
// up on halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Gives each finger a small number that lasts while it is down. Two fingers get 1 and 2; if the
// first lifts and another lands while the second stays, the new one gets 3, so a number is not
// reused during a gesture.
int Window::TouchPointerId(std::int64_t fingerId) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    const int id = nextFinger_++;
    fingers_.emplace(fingerId, id);
    return id;
}

void Window::PumpEvents() { SDL_PumpEvents(); }

// Inside the switch, continue drops the event and break sends it on to be stamped and appended.
void Window::PollEvents(std::vector<WindowEvent>& out) {
    int w = 0, h = 0;
    // SDL gives finger positions as fractions of the window, so its size is needed to put them in
    // the same units as the mouse: 0.25 across a 720 wide window is 180.
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent ev;
        switch (e.type) {
        case SDL_QUIT: ev.type = WindowEventType::Quit; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated downs; only the first press gets through.
            if (e.key.repeat) continue;
            ev.key = MapKey(e.key.keysym.sym);
            if (ev.key == Key::Other) continue;
            ev.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse clicks; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) continue;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp;
            ev.x = static_cast<float>(e.button.x);
            ev.y = static_cast<float>(e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
            ev.type = WindowEventType::PointerMove;
            ev.x = static_cast<float>(e.motion.x);
            ev.y = static_cast<float>(e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            ev.type = e.type == SDL_FINGERDOWN ? WindowEventType::PointerDown
                      : e.type == SDL_FINGERUP ? WindowEventType::PointerUp
                                               : WindowEventType::PointerMove;
            ev.pointerId = TouchPointerId(static_cast<std::int64_t>(e.tfinger.fingerId));
            ev.x = e.tfinger.x * static_cast<float>(w);
            ev.y = e.tfinger.y * static_cast<float>(h);
            // The entry goes only after the id was looked up, so the release carries the same
            // number as the press.
            if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<std::int64_t>(e.tfinger.fingerId));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                ev.type = WindowEventType::FocusGained;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ev.type = WindowEventType::FocusLost;
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // Kept as a flag instead of an event, so several requests before the next
                // TakeExposed count as one.
                exposed_ = true;
                continue;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // SDL sends this for sizes set by the program as well as by the user, so SetSize
                // is reported too.
                ev.type = WindowEventType::Resized;
                ev.width = e.window.data1;
                ev.height = e.window.data2;
            } else
                continue;
            break;
        case SDL_DROPFILE:
            if (!e.drop.file) continue;
            ev.type = WindowEventType::FileDropped;
            ev.path = e.drop.file;
            // SDL hands over ownership of the string, so it is freed here, after ev.path has been
            // assigned from it.
            SDL_free(e.drop.file);
            break;
        default: continue;
        }
        // Numbering restarts once no finger is down, so the next single touch is 1 again.
        if (fingers_.empty()) nextFinger_ = 1;
        // Milliseconds since SDL started, taken when the event was queued, not when it is polled.
        ev.ticks = e.common.timestamp;
        out.push_back(ev);
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

// A failed display lookup falls back to display 0, and a rate of 0 means SDL does not know it.
int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

// The swap interval belongs to the current OpenGL context, so this has to run on the thread where
// that context is current.
bool Window::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        Log::Warning(std::string("Window: cannot change vsync: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

// Asked anew on each call, so it follows a resize. On high-density screens the drawable can be
// larger than the window size that SetSize and the pointer events use.
int Window::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

} // namespace engine
