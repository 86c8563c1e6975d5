#include "engine/render/Window.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "GlDriverLeaks.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) {
            had_ = true;
            value_ = v;
        }
    }
    ~EnvGuard() {
        if (had_) setenv(name_, value_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

TEST(Window, NoDisplayGivesNullAndALogLine) {
    EnvGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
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
    window->PollEvents(events);
    EXPECT_EQ(window->Width(), 480);
}

} // namespace
} // namespace engine
