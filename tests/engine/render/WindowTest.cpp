/*
 * Exercises window creation, resizing and the translation of SDL events into the engine's own. One
 * test removes the display settings and expects creation to fail softly; the others need a display
 * and skip themselves without one. For input, synthetic events are pushed into SDL's queue,
 * drained with PollEvents, filtered and compared in order with a table. EnvGuard keeps changes to
 * the environment from reaching later tests.
 */
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "GlDriverLeaks.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // The value is copied because the pointer from getenv may become invalid once the variable is
    // changed. The name is kept as a bare pointer, so it has to outlive the guard, as a string
    // literal does.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) {
            had_ = true;
            value_ = v;
        }
    }
    ~EnvGuard() {
        // A variable that was set but empty is put back as empty, while one that was absent is
        // removed again.
        if (had_)
            setenv(name_, value_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

TEST(Window, NoDisplayGivesNullAndALogLine) {
    // The guards must be created before the variables are touched, or they would record the
    // changed values.
    EnvGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Naming the driver keeps SDL from falling back to one that works without a display, which
    // would let creation succeed.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    LogCapture log;
    EXPECT_EQ(Window::Create(WindowConfig{}), nullptr);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "running headless"));
}

TEST(Window, OpensPortraitByDefaultAndPumpsEvents) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: needs the Xvfb of scripts/test.sh";
    KeepGlDriverLoaded();
    WindowConfig config;
    config.hidden = true;
    auto window = Window::Create(config);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Width(), 720);
    EXPECT_EQ(window->Height(), 1280);
    std::vector<WindowEvent> events;
    window->PollEvents(events); // must not block or crash on an idle window
    window->SetSize(480, 800);
    // The size is read after another poll, so that events caused by the resize have been handled.
    window->PollEvents(events);
    EXPECT_EQ(window->Width(), 480);
}

TEST(Window, TranslatesInputToNeutralEvents) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: needs the Xvfb of scripts/test.sh";
    KeepGlDriverLoaded();
    WindowConfig config;
    config.hidden = true;
    config.width = 400;
    config.height = 800;
    auto window = Window::Create(config);
    ASSERT_NE(window, nullptr);
    std::vector<WindowEvent> events;
    // Drains what opening the window has queued, before the synthetic events are added.
    window->PollEvents(events);

    // SDL copies a pushed event into its queue, so a local one is enough. Zeroing it first gives
    // the unset fields a known value.
    auto key = [](Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    };
    auto mouse = [](Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    // Finger coordinates are fractions of the window, unlike the mouse's pixels. In this 400 by
    // 800 window (0.5, 0.25) becomes (200, 200).
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_b); // not one of ours: dropped
    key(SDL_KEYUP, SDLK_KP_ENTER);
    key(SDL_KEYDOWN, SDLK_a);
    mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 20);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 20); // a touch seen twice: dropped
    finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
    finger(SDL_FINGERMOTION, 42, 0.25f, 0.25f);
    finger(SDL_FINGERUP, 42, 0.25f, 0.5f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Taken after the last push, so it is an upper bound for the time stamp of each synthetic
    // event.
    const Uint32 pushedBy = SDL_GetTicks();

    events.clear();
    window->PollEvents(events);
    struct Want {
        WindowEventType type;
        Key key;
        int pointer;
        float x;
        float y;
    };
    // Ten events were pushed and eight should remain. The finger's SDL id 42 comes out as pointer
    // 1, since pointer 0 is the mouse, and it keeps that number from press to release.
    const std::vector<Want> want = {
        {WindowEventType::KeyDown, Key::Escape, 0, 0, 0},
        {WindowEventType::KeyUp, Key::KeypadEnter, 0, 0, 0},
        {WindowEventType::KeyDown, Key::A, 0, 0, 0},
        {WindowEventType::PointerDown, Key::Other, 0, 10, 20},
        {WindowEventType::PointerDown, Key::Other, 1, 200, 200},
        {WindowEventType::PointerMove, Key::Other, 1, 100, 200},
        {WindowEventType::PointerUp, Key::Other, 1, 100, 400},
        {WindowEventType::Quit, Key::Other, 0, 0, 0},
    };
    std::vector<WindowEvent> got;
    // The window system may add focus, resize and mouse movement events at any moment, so these
    // are left out of the comparison. Finger movement is kept because it comes from the pushed
    // events.
    for (const WindowEvent& e : events) {
        if (e.type != WindowEventType::FocusGained && e.type != WindowEventType::FocusLost &&
            e.type != WindowEventType::Resized && e.type != WindowEventType::PointerMove) {
            got.push_back(e);
        } else if (e.type == WindowEventType::PointerMove && e.pointerId != kMousePointerId) {
            got.push_back(e);
        }
    }
    // The sizes must agree before the loop, which indexes both lists.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_EQ(got[i].key, want[i].key) << i;
        // SDL stamps each event as it is queued; the frame loop turns that into the press's age.
        EXPECT_GT(got[i].ticks, 0u) << i;
        EXPECT_LE(got[i].ticks, pushedBy) << i;
        EXPECT_EQ(got[i].pointerId, want[i].pointer) << i;
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << i;
    }
}

} // namespace
} // namespace engine
