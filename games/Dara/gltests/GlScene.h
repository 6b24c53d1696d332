// A window with a Dara device on it for the OpenGL tests, and reading its frame back.
#pragma once

#include "../tests/PictureModule.h"
#include "CGlDevice.h"
#include "CGlTexture.h"
#include "GlSceneState.h"
#include "classlib/PlatformClock.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace Dara {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance() == nullptr) {
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
        }
    }
    void TearDown() override { m_application.reset(); }

private:
    char m_name[16] = "dara_gl_tests";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_application;
};

inline testing::Environment* const g_qtEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

class GlScene : public testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    void SetUp() override {
        // Boxes answer themselves on virtual time; nobody is there to answer them.
        PlatformClock::UseVirtualTime();
        SetQualityLevel(2);
        SetGlobalDrawAlpha(255);
        ASSERT_TRUE(
            window.Create(nullptr, u"dara", WS_POPUP | WS_VISIBLE, CRect(0, 0, Width, Height), nullptr, 0));
        ASSERT_TRUE(device.CreateContext(&window));
        device.ResizeViewport(Width, Height);
        device.ClearFrame();
    }
    void TearDown() override {
        device.ReleaseContext();
        window.DestroyWindow();
        SetQualityLevel(2);
        PlatformClock::UseRealTime();
    }

    // Presents the frame and reads a pixel of the window.
    void Present() { device.PresentFrame(); }
    QRgb Pixel(int x, int y) const { return window.BackingImage()->pixel(x, y); }
    void SaveFrame(const char* path) const { window.BackingImage()->save(path); }

    CWnd window;
    CGlDevice device;
};

// Colour channels within a tolerance of a filtered draw.
inline ::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance = 3) {
    const int dr = std::abs(qRed(actual) - qRed(expected));
    const int dg = std::abs(qGreen(actual) - qGreen(expected));
    const int db = std::abs(qBlue(actual) - qBlue(expected));
    if (dr <= tolerance && dg <= tolerance && db <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual) << ") wanted ("
           << qRed(expected) << "," << qGreen(expected) << "," << qBlue(expected) << ")";
}

} // namespace Dara
