/*
 * Creates the window and then a renderer on it once per suite, and keeps both in static members
 * that the derived tests use directly.
 */
#pragma once
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include "engine/render/GlDriverLeaks.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

// One hidden window and renderer shared by a test suite; tests skip when there is no display.
class GlTestContext : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        // Has to come before the window, whose creation may load the driver.
        KeepGlDriverLoaded();
        engine::WindowConfig config;
        config.hidden = true;
        config.vsync = false;
        window_ = engine::Window::Create(config).release();
        if (window_) renderer_ = engine::GlRenderer::Create(window_).release();
    }
    static void TearDownTestSuite() {
        // The renderer goes first, since it was created on the window. Clearing both pointers lets
        // the next suite start afresh.
        delete renderer_;
        renderer_ = nullptr;
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: GL tests need the Xvfb of scripts/test.sh";
        // Skipping here means that test bodies can use renderer_ without a null check.
        if (!renderer_) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
    }
    static inline engine::Window* window_ = nullptr;
    static inline engine::GlRenderer* renderer_ = nullptr;
};
