/*
 * Plays mouse clicks into the X server from a thread of its own and records when each one went
 * out. Start launches Run, which opens its display connection, moves the pointer and clicks; Join
 * waits for it. The caller may take a copy of the times through Sent while clicks still go on,
 * since the mutex guards both sides.
 */
#include "bench/XClicker.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <cstdio>
#include <random>

namespace bench {

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
} // namespace

void XClicker::Start(int x, int y, int presses) {
    // Join before starting again: assigning over a joinable std::thread terminates the program.
    thread_ = std::thread([=, this] { Run(x, y, presses); });
}

void XClicker::Join() {
    if (thread_.joinable()) thread_.join();
}

std::vector<double> XClicker::Sent() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

void XClicker::Run(int x, int y, int presses) {
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "XClicker: no X display with the XTest extension\n");
        if (display) XCloseDisplay(display);
        // Set before done_, so a caller that sees done can already rely on failed.
        failed_ = true;
        done_ = true;
        return;
    }
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XSync(display, False);
    // The fixed seed gives the same gaps in each run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> gapMs(130, 230);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int i = 0; i <= presses; ++i) {
        XTestFakeButtonEvent(display, 1, True, 0);
        XSync(display, False); // the server has the press: it is on its way to the game
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            sent_.push_back(Now());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
    }
    XCloseDisplay(display);
    done_ = true;
}

} // namespace bench
