// Without OpenGL (the offscreen platform) the device shows the box of the step that failed.
#include "CGlDevice.h"
#include "classlib/ModalScript.h"

#include <gtest/gtest.h>

namespace Dara {
namespace {

// Matches part of a logged line, so a test names only the message text and not what else the entry
// holds.
bool LoggedBox(LPCWSTR text) {
    for (const CString& line : ModalScript::Log()) {
        if (line.Find(text) >= 0) {
            return true;
        }
    }
    return false;
}

TEST(DeviceFailureTest, EachFailingStepShowsItsBoxAndReleasesWhatWasMade) {
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, u"view", WS_POPUP, CRect(0, 0, 64, 64), nullptr, 0));
    // A box logged earlier would satisfy the search, so the log is emptied before each attempt.
    ModalScript::ClearLog();
    CGlDevice device;
    EXPECT_FALSE(device.CreateContext(&window));
    EXPECT_TRUE(LoggedBox(u"不能创建OpenGL渲染描述表"));
    EXPECT_EQ(device.GetRenderContext(), nullptr);
    EXPECT_EQ(device.GetDeviceContext(), nullptr);

    ModalScript::ClearLog();
    EXPECT_FALSE(device.CreateContext(nullptr));
    EXPECT_TRUE(LoggedBox(u"不能创建一种相匹配的像素格式")) << "no window to draw to";
    window.DestroyWindow();
}

TEST(DeviceFailureTest, AWorkerIndexBeyondTheListIsRefused) {
    CGlDevice device;
    EXPECT_FALSE(device.DeleteWorkerContext(0));
    EXPECT_THROW(device.MakeWorkerCurrent(0, false), std::out_of_range);
    // A new device has no worker, so index 5 is as much outside the list as index 0; with true the
    // call must return without throwing.
    device.MakeWorkerCurrent(5, true);
}

} // namespace
} // namespace Dara
