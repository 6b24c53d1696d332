// The device on a real context: viewport, lines, the custom cursor, worker contexts on another thread.
#include "GlScene.h"
#include "classlib/CEdit.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformInput.h"

#include <QWidget>

#include <stdexcept>
#include <thread>

namespace Dara {
namespace {

// Exercises the device against a live context and mostly judges it by the presented pixels. The
// cases cover refused viewport sizes, line colours, the cursor drawn during PresentFrame, a
// texture loaded on a second thread, the numbering of worker contexts, and a child edit over the
// scene. Worker contexts follow a fixed order: create on the main thread, make current on the
// worker, load, finish, let go, join, delete.
class GlDeviceTest : public GlScene {};

TEST_F(GlDeviceTest, AnEmptyResizeChangesNothingAndLinesDrawInTheirColour) {
    EXPECT_EQ(device.GetWidth(), Width);
    // One zero side is enough for the call to be ignored, so both sides are tried.
    device.ResizeViewport(0, 768);
    device.ResizeViewport(1024, 0);
    EXPECT_EQ(device.GetWidth(), Width);
    EXPECT_EQ(device.GetHeight(), Height);
    device.DrawLine(0, 50, 320, 50, 0xFFFF0000);
    Present();
    EXPECT_TRUE(Near(Pixel(100, 50), qRgb(255, 0, 0), 10));
    EXPECT_TRUE(Near(Pixel(100, 60), qRgb(0, 0, 0)));
}

TEST_F(GlDeviceTest, PresentDrawsTheCustomCursorAtItsHotSpot) {
    TestFolder folder;
    QImage arrow(8, 8, QImage::Format_ARGB32);
    arrow.fill(Qt::yellow);
    PictureModule module(folder.Path() / "Cursor.dat", {{"TGAX", "THE_MOUSE", EncodePicture(arrow)}});
    CGlTexture cursor;
    ASSERT_TRUE(cursor.LoadImageResource(&device, module.Handle(), u"THE_MOUSE", u"TGAX", 4));
    // An 8 x 8 picture with hot spot (4, 4) at (100, 100) covers 96 to 103 on both axes: both
    // corners are yellow and (105, 105) stays black.
    GetCustomCursor() = CustomCursor{&cursor, POINT{4, 4}, POINT{100, 100}};
    Present();
    // The global cursor holds a pointer to the local texture, so it is cleared before that texture
    // goes out of scope.
    GetCustomCursor() = CustomCursor{};
    EXPECT_TRUE(Near(Pixel(96, 96), qRgb(255, 255, 0)));
    EXPECT_TRUE(Near(Pixel(103, 103), qRgb(255, 255, 0)));
    EXPECT_TRUE(Near(Pixel(105, 105), qRgb(0, 0, 0)));
}

TEST_F(GlDeviceTest, ATextureMadeOnAWorkerContextOnAnotherThreadDrawsOnTheMainOne) {
    TestFolder folder;
    QImage green(50, 50, QImage::Format_ARGB32);
    green.fill(Qt::green);
    PictureModule module(folder.Path() / "Worker.dat", {{"T", "GREEN", EncodePicture(green)}});
    int index = -1;
    ASSERT_TRUE(device.CreateWorkerContext(&index));
    EXPECT_EQ(index, 0);
    CGlTexture texture;
    bool loaded = false;
    std::thread loader([&] {
        device.MakeWorkerCurrent(static_cast<unsigned>(index), false);
        loaded = texture.LoadImageResource(&device, module.Handle(), u"GREEN", u"T", 4);
        // Completes the upload before the thread ends, so the main context can draw the texture
        // without racing it.
        glFinish();
        device.MakeWorkerCurrent(0, true);
    });
    loader.join();
    // Checked after the join, where the flag is safe to read; an ASSERT inside the lambda would
    // only leave the lambda.
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(device.DeleteWorkerContext(0));
    ASSERT_TRUE(texture.DrawImageAt(&device, 10, 10));
    Present();
    EXPECT_TRUE(Near(Pixel(30, 30), qRgb(0, 255, 0)));
}

TEST_F(GlDeviceTest, WorkerIndicesNeverMoveAndADeletedOneIsRefusedWithoutABox) {
    int first = -1;
    int second = -1;
    ASSERT_TRUE(device.CreateWorkerContext(&first));
    ASSERT_TRUE(device.CreateWorkerContext(&second));
    EXPECT_EQ(second, 1);
    ModalScript::ClearLog();
    EXPECT_TRUE(device.DeleteWorkerContext(0));
    // Slot 0 stays empty after its deletion, so deleting it again and deleting the unused index 2
    // both return false, while the second context still answers to 1.
    EXPECT_FALSE(device.DeleteWorkerContext(0));
    EXPECT_FALSE(device.DeleteWorkerContext(2));
    EXPECT_TRUE(ModalScript::Log().empty());
    EXPECT_TRUE(device.DeleteWorkerContext(1));
    EXPECT_THROW(device.MakeWorkerCurrent(2, false), std::out_of_range);
}

} // namespace
} // namespace Dara

namespace Dara {
namespace {

TEST_F(GlDeviceTest, AnEditControlOverTheSceneShowsAndTakesTyping) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(40, 100, 240, 124), &window, 1001));
    device.DrawLine(0, 10, 320, 10, 0xFFFF0000);
    Present();
    const QImage shown = window.Widget()->grab().toImage();
    EXPECT_TRUE(Near(shown.pixel(100, 10), qRgb(255, 0, 0), 10)) << "the scene";
    // (140, 112) is the middle of the edit's rectangle, and white there shows the child lying over
    // the OpenGL picture.
    EXPECT_TRUE(Near(shown.pixel(140, 112), qRgb(255, 255, 255), 10)) << "the edit box over it";
    edit.SetFocus();
    PlatformInput::Type(u"银行 42");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(u"银行 42"));
}

} // namespace
} // namespace Dara
