// OpenGL contexts over the window: a frame drawn and swapped shows in the window's image; a worker
// context shares textures and is current on another thread.
#include "gl/Wgl.h"
#include "../QtTestEnvironment.h"
#include "classlib/CWnd.h"

#include <QImage>
#include <gtest/gtest.h>

#include <thread>

namespace {

// The tests build on this accepted descriptor and change one field at a time, so a refusal can be
// put down to that field.
PIXELFORMATDESCRIPTOR WindowFormat() {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    return format;
}

// Each test starts with a visible 64 by 48 popup window whose context is already current on the
// test's thread, so the bodies can issue GL calls at once.
class WglTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(orvanta::gl::IsAvailable()) << "run under xvfb-run";
        ASSERT_TRUE(m_window.Create(nullptr, u"gl", WS_POPUP | WS_VISIBLE, CRect(0, 0, 64, 48), nullptr, 0));
        m_dc = ::GetDC(m_window.GetSafeHwnd());
        ASSERT_NE(m_dc, nullptr);
        const auto format = WindowFormat();
        const int chosen = ChoosePixelFormat(m_dc, &format);
        // Index 0 is the refusal, so the one accepted format is expected at exactly 1.
        ASSERT_EQ(chosen, 1);
        ASSERT_TRUE(SetPixelFormat(m_dc, chosen, &format));
        m_context = wglCreateContext(m_dc);
        ASSERT_NE(m_context, nullptr);
        ASSERT_TRUE(wglMakeCurrent(m_dc, m_context));
    }
    // googletest runs this even when an ASSERT in SetUp failed, hence the null check. The context
    // stops being current before it is deleted, and the device context is released while its
    // window still exists.
    void TearDown() override {
        wglMakeCurrent(nullptr, nullptr);
        if (m_context != nullptr) {
            EXPECT_TRUE(wglDeleteContext(m_context));
        }
        ::ReleaseDC(m_window.GetSafeHwnd(), m_dc);
        m_window.DestroyWindow();
    }
    QRgb WindowPixel(int x, int y) const { return m_window.BackingImage()->pixel(x, y); }

    CWnd m_window;
    HDC m_dc = nullptr;
    HGLRC m_context = nullptr;
};

TEST_F(WglTest, FormatsThatAreNotAWindowsRgbaOnesAreRefused) {
    auto format = WindowFormat();
    format.dwFlags |= PFD_DRAW_TO_BITMAP;
    EXPECT_EQ(ChoosePixelFormat(m_dc, &format), 0);
    format = WindowFormat();
    format.iPixelType = PFD_TYPE_COLORINDEX;
    EXPECT_EQ(ChoosePixelFormat(m_dc, &format), 0);
    EXPECT_EQ(wglGetCurrentContext(), m_context);
    EXPECT_EQ(wglGetCurrentDC(), m_dc);
}

TEST_F(WglTest, ASwappedFrameShowsInTheWindowTopRowFirst) {
    glViewport(0, 0, 64, 48);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom 48 and top 0 make y grow downwards as in the window's image, so the quad from y 0 to
    // 10 fills the top rows: row 5 is red, row 40 keeps the blue clear colour.
    gluOrtho2D(0, 64, 48, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(64, 0);
    glVertex2i(64, 10);
    glVertex2i(0, 10);
    glEnd();
    ASSERT_TRUE(SwapBuffers(m_dc));
    EXPECT_EQ(WindowPixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(5, 40), qRgb(0, 0, 255));
}

TEST_F(WglTest, TheFrameFollowsTheWindowsSizeBeforeTheNextSwap) {
    m_window.MoveWindow(0, 0, 100, 80, FALSE);
    glViewport(0, 0, 100, 80);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLubyte corner[4]{};
    // The pixel (95, 75) lies inside 100 by 80 but outside the old 64 by 48, so it reads green
    // only if the drawing buffer grew before any swap.
    glReadPixels(95, 75, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    EXPECT_EQ(corner[1], 255) << "drawn beyond the old size";
    ASSERT_TRUE(SwapBuffers(m_dc));
    EXPECT_EQ(WindowPixel(95, 75), qRgb(0, 255, 0));
}

TEST_F(WglTest, AWorkerContextMakesATextureOnAnotherThreadThatTheMainOneDraws) {
    HGLRC worker = wglCreateContext(m_dc);
    ASSERT_NE(worker, nullptr);
    // Sharing is set up before the worker makes any object, as wglShareLists expects of the second
    // context.
    ASSERT_TRUE(wglShareLists(m_context, worker));
    GLuint texture = 0;
    std::thread loader([&] {
        ASSERT_TRUE(wglMakeCurrent(m_dc, worker));
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const GLubyte green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        // The default minifying filter needs mipmaps; with level 0 alone the texture would be
        // incomplete and the quad would come out white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
        // The upload must be complete before the other context uses the texture.
        glFinish();
        // A context still current on another thread cannot be deleted, so the worker lets go of it
        // here.
        EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    });
    loader.join();
    // A failed ASSERT inside the lambda leaves only the lambda; the texture name then stays 0 and
    // the test stops here.
    ASSERT_NE(texture, 0U);
    EXPECT_TRUE(wglDeleteContext(worker));

    glViewport(0, 0, 64, 48);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 64, 48, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // White leaves the texels' colours unchanged under the default modulate mode.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(1, 0);
    glVertex2i(32, 0);
    glTexCoord2f(1, 1);
    glVertex2i(32, 48);
    glTexCoord2f(0, 1);
    glVertex2i(0, 48);
    glEnd();
    glDeleteTextures(1, &texture);
    ASSERT_TRUE(SwapBuffers(m_dc));
    EXPECT_EQ(WindowPixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(WindowPixel(50, 10), qRgb(0, 0, 0));
}

TEST_F(WglTest, AContextCurrentOnOneThreadIsRefusedOnAnother) {
    // Starting from TRUE, the check passes only if the call really returned FALSE.
    BOOL elsewhere = TRUE;
    std::thread other([&] { elsewhere = wglMakeCurrent(m_dc, m_context); });
    other.join();
    EXPECT_FALSE(elsewhere);
    EXPECT_FALSE(wglShareLists(m_context, m_context));
}

} // namespace
