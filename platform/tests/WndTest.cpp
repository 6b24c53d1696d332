/*
 * Exercises the window class on real windows: coordinates, showing, painting, mouse and key input,
 * capture, regions, dragging, cursors, focus, destruction and class backgrounds. A probe window
 * writes down the messages it handles, and a frame with one child is built from two of them. Tests
 * feed in synthetic input or call the window directly, then compare the log, the last point or the
 * pixels of the backing image. Posted messages run only when the queue is dispatched, which some
 * tests use to put a button release ahead of them.
 */
#include "Canvas.h"
#include "QtTestEnvironment.h"

#include "classlib/CRgn.h"
#include "classlib/CWnd.h"
#include "classlib/Cursor.h"
#include "classlib/MessageQueue.h"
#include "classlib/PlatformInput.h"
#include "classlib/WindowDC.h"

#include "resources/ResourceRegistry.h"

#include <QBuffer>
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

// Masks off alpha, leaving 0xRRGGBB. A COLORREF keeps red in its lowest byte instead, so RGB(1, 2,
// 3) is compared here as 0x010203.
QRgb Pixel(const CWnd& window, int x, int y) {
    return window.BackingImage()->pixel(x, y) & 0xFFFFFF;
}

// A window that logs what reaches it. The switches change how it answers: another paint colour, a
// drag begun by a press, or the hand cursor.
class CProbeWindow : public CWnd {
public:
    std::vector<std::string> log;
    // The point of the latest mouse message, in client coordinates, or of the latest move, in the
    // parent's. The two share this field, so it must be read before another of either arrives.
    CPoint lastPoint;
    COLORREF paintColour = Red;
    bool dragByCaption = false;
    bool handCursor = false;

protected:
    void Note(const std::string& what, CPoint point) {
        log.push_back(what);
        lastPoint = point;
    }
    void OnLButtonDown(UINT, CPoint point) override {
        Note("down", point);
        if (dragByCaption) {
            // Tells the window its caption was pressed, which starts a move. Being posted, it
            // waits for the next dispatch, and by then the button may already be up.
            PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        }
    }
    void OnLButtonUp(UINT, CPoint point) override { Note("up", point); }
    void OnLButtonDblClk(UINT, CPoint point) override { Note("dblclk", point); }
    void OnRButtonDown(UINT, CPoint point) override { Note("rdown", point); }
    void OnMouseMove(UINT, CPoint point) override { Note("move", point); }
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override {
        // Returning TRUE keeps the hand; otherwise the base class picks the cursor.
        if (handCursor) {
            SetCursor(LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        return CWnd::OnSetCursor(window, hitTest, message);
    }
    BOOL OnEraseBkgnd(CDC* dc) override {
        log.push_back("erase");
        // Much larger than the windows in these tests, so only clipping can keep the blue inside
        // the invalid part.
        dc->FillSolidRect(0, 0, 1000, 1000, Blue);
        return TRUE;
    }
    void OnPaint() override {
        // Made before the paint is logged, so an erase it sets off comes ahead of "paint" in the
        // log. It also marks the invalid part as painted, without which the window would be asked
        // to paint again.
        CPaintDC dc(this);
        log.push_back("paint");
        dc.FillSolidRect(0, 0, 10, 10, paintColour);
    }
    void OnKeyDown(UINT key, UINT, UINT) override { log.push_back("key " + std::to_string(key)); }
    void OnChar(UINT key, UINT, UINT) override { log.push_back("char " + std::to_string(key)); }
    void OnSetFocus(CWnd*) override { log.push_back("setfocus"); }
    void OnKillFocus(CWnd*) override { log.push_back("killfocus"); }
    void OnShowWindow(BOOL show, UINT) override { log.push_back(show ? "shown" : "hidden"); }
    void OnCaptureChanged(CWnd*) override { log.push_back("capture lost"); }
    void OnMove(int x, int y) override { Note("moved", CPoint(x, y)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWindow, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SHOWWINDOW()
ON_WM_CAPTURECHANGED()
ON_WM_MOVE()
END_MESSAGE_MAP()

// A frame window with one child at (40, 30), 100 x 50.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                 CRect(40, 30, 140, 80), &frame, 77));
        // Creation, showing and the first paint all leave entries. They are flushed out and
        // cleared here so that each test starts with empty logs and nothing left to paint.
        MessageQueue::DispatchAll();
        frame.UpdateWindow();
        child.UpdateWindow();
        frame.log.clear();
        child.log.clear();
    }
    void TearDown() override {
        // The capture belongs to the whole program, not to one window, so a test that ends while
        // holding it would steal the next one's mouse input.
        ReleaseCapture();
        MessageQueue::DispatchAll();
    }

    // Declared before the child, so the child is destroyed first.
    CProbeWindow frame;
    CProbeWindow child;
};

TEST_F(Windows, AChildLivesInItsParentsClientArea) {
    CRect client;
    child.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 100, 50));
    CRect window;
    child.GetWindowRect(&window);
    frame.ScreenToClient(&window);
    // Window rectangles are in screen coordinates; taken back through the parent they give the
    // place asked for at creation.
    EXPECT_EQ(window, CRect(40, 30, 140, 80));
    CPoint point(5, 6);
    child.ClientToScreen(&point);
    frame.ScreenToClient(&point);
    // The child's corner is at (40, 30), so its point (5, 6) is the frame's (45, 36).
    EXPECT_EQ(point, CPoint(45, 36));
    EXPECT_EQ(child.GetParent(), &frame);
    EXPECT_EQ(frame.GetDlgItem(77), &child);
    EXPECT_EQ(child.GetDlgCtrlID(), 77);
    EXPECT_EQ(CWnd::FromHandle(child.GetSafeHwnd()), &child);
}

TEST_F(Windows, MovingSendsMoveAndSizeAtOnce) {
    // SWP_NOSIZE makes the zero width and height meaningless, so the size must stay 100 x 50.
    child.SetWindowPos(nullptr, 10, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(child.lastPoint, CPoint(10, 12));
    CRect client;
    child.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(100, 50));
    child.MoveWindow(0, 0, 30, 20);
    child.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(30, 20));
}

TEST_F(Windows, ShowingAndEnabling) {
    EXPECT_TRUE(child.IsWindowVisible());
    // ShowWindow answers whether the window was visible before the call, not whether it worked:
    // TRUE when hiding a visible window, FALSE when showing a hidden one.
    EXPECT_TRUE(child.ShowWindow(SW_HIDE));
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_EQ(child.GetStyle() & WS_VISIBLE, 0U);
    EXPECT_FALSE(child.ShowWindow(SW_SHOW));
    EXPECT_TRUE(child.IsWindowVisible());
    EXPECT_EQ(child.log, (std::vector<std::string>{"hidden", "shown"}));
    // EnableWindow answers whether the window was disabled before: FALSE on the first call, TRUE
    // once it is being enabled again.
    EXPECT_FALSE(child.EnableWindow(FALSE));
    EXPECT_FALSE(child.IsWindowEnabled());
    EXPECT_TRUE(child.EnableWindow(TRUE));
    EXPECT_TRUE(child.IsWindowEnabled());
}

TEST_F(Windows, InvalidatingPaintsIntoTheBackingImage) {
    {
        CClientDC dc(&child);
        // Fills the whole child with a colour that neither erase nor paint uses, so untouched
        // pixels can be told apart afterwards.
        dc.FillSolidRect(0, 0, 100, 50, RGB(1, 2, 3));
    }
    child.paintColour = RGB(0, 255, 0);
    child.InvalidateRect(CRect(0, 0, 20, 20), TRUE);
    child.UpdateWindow();
    EXPECT_EQ(child.log, (std::vector<std::string>{"erase", "paint"}));
    // Three zones show who drew where: (5, 5) lies in the 10 x 10 paint, (15, 15) only in the
    // erased 20 x 20, and (50, 40) outside the invalid part, still in the first colour.
    EXPECT_EQ(Pixel(child, 5, 5), 0x00FF00U);
    // The erase and the paint keep inside the invalid part.
    EXPECT_EQ(Pixel(child, 15, 15), 0x0000FFU);
    EXPECT_EQ(Pixel(child, 50, 40), 0x010203U);
    child.UpdateWindow();
    // The first update left nothing invalid, so the second adds no entries.
    EXPECT_EQ(child.log.size(), 2U);
}

TEST_F(Windows, AClientDcDrawsOutsidePainting) {
    {
        CClientDC dc(&child);
        dc.FillSolidRect(60, 20, 5, 5, RGB(1, 2, 3));
    }
    EXPECT_EQ(Pixel(child, 62, 22), static_cast<QRgb>(0x010203));
    // Drawing through a client DC reaches the image at once and asks for no paint.
    EXPECT_TRUE(child.log.empty());
}

TEST_F(Windows, AClickGoesToTheWindowUnderThePointer) {
    PlatformInput::Click(frame, CPoint(50, 40));
    EXPECT_EQ(child.log, (std::vector<std::string>{"move", "down", "up"}));
    // The pointer is given in the frame's coordinates but arrives in the child's: (50 - 40, 40 -
    // 30) = (10, 10).
    EXPECT_EQ(child.lastPoint, CPoint(10, 10));
    EXPECT_TRUE(frame.log.empty());
    PlatformInput::MouseDown(frame, CPoint(200, 200), PlatformInput::Button::Right);
    PlatformInput::MouseUp(frame, CPoint(200, 200), PlatformInput::Button::Right);
    // The probe has no handler for the right button's release, so the press stays the last entry.
    EXPECT_EQ(frame.log.back(), "rdown");
    EXPECT_EQ(frame.lastPoint, CPoint(200, 200));
}

TEST_F(Windows, DoubleClicksNeedTheClassStyle) {
    PlatformInput::DoubleClick(child, CPoint(5, 5));
    // A window created without a class name has double clicks on: the second press arrives as
    // "dblclk" in place of "down".
    EXPECT_EQ(child.log, (std::vector<std::string>{"move", "down", "up", "dblclk", "up"}));

    CProbeWindow plain;
    // A class registered with no styles lacks CS_DBLCLKS, so the same input gives two ordinary
    // presses.
    ASSERT_TRUE(plain.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE,
                             CRect(200, 100, 260, 160), &frame, 78));
    plain.log.clear();
    PlatformInput::DoubleClick(plain, CPoint(5, 5));
    EXPECT_EQ(plain.log, (std::vector<std::string>{"move", "down", "up", "down", "up"}));
}

TEST_F(Windows, TheCaptureTakesThePointerWhereverItIs) {
    child.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &child);
    PlatformInput::MouseMove(frame, CPoint(300, 250));
    // The point is outside the child but still counted from its corner: 300 - 40 = 260 and 250 -
    // 30 = 220.
    EXPECT_EQ(child.lastPoint, CPoint(260, 220));
    EXPECT_TRUE(frame.log.empty());
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(child.log.back(), "capture lost");
    PlatformInput::MouseMove(frame, CPoint(300, 250));
    EXPECT_EQ(frame.log.back(), "move");
}

TEST_F(Windows, AShapedWindowTakesInputOnlyInsideItsRegion) {
    CRgn shape;
    // In the child's own coordinates, only its left 20 pixels. The frame's x of 45 is 5 in the
    // child, inside; 100 is 60, outside, though still within the child's rectangle.
    ASSERT_TRUE(shape.CreateRectRgn(0, 0, 20, 50));
    child.SetWindowRgn(shape, TRUE);
    PlatformInput::Click(frame, CPoint(45, 40));
    EXPECT_EQ(child.log.back(), "up");
    child.log.clear();
    PlatformInput::Click(frame, CPoint(100, 40));
    EXPECT_TRUE(child.log.empty());
    // Outside the shape the click falls through to the window behind, in that window's
    // coordinates.
    EXPECT_EQ(frame.log.back(), "up");
    EXPECT_EQ(frame.lastPoint, CPoint(100, 40));
    // A null region gives the whole rectangle back, so the same point hits the child again.
    child.SetWindowRgn(nullptr, FALSE);
    PlatformInput::Click(frame, CPoint(100, 40));
    EXPECT_EQ(child.log.back(), "up");
}

TEST_F(Windows, ACaptionDragMovesTheWindowInsideItsParent) {
    child.dragByCaption = true;
    PlatformInput::MouseDown(child, CPoint(10, 10));
    // The press only posted the caption message; the drag begins when it is dispatched here, with
    // the button still down.
    MessageQueue::DispatchAll();
    PlatformInput::MouseMove(child, CPoint(30, 15));
    CRect rect;
    child.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    // The pointer went from (10, 10) to (30, 15), a step of (20, 5), which takes the corner from
    // (40, 30) to (60, 35).
    EXPECT_EQ(rect.TopLeft(), CPoint(60, 35));
    EXPECT_EQ(child.lastPoint, CPoint(60, 35));
    // Far beyond the parent's corner: it stops at the edge.
    PlatformInput::MouseMove(frame, CPoint(1000, 1000));
    child.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    // The window is kept wholly inside its parent: 400 - 100 = 300 across and 300 - 50 = 250 down.
    EXPECT_EQ(rect.TopLeft(), CPoint(300, 250));
    PlatformInput::MouseUp(frame, CPoint(1000, 1000));
    child.log.clear();
    PlatformInput::MouseMove(frame, CPoint(20, 20));
    child.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    // The release ended the drag, so a later move neither shifts the child nor reaches it.
    EXPECT_EQ(rect.TopLeft(), CPoint(300, 250));
    EXPECT_TRUE(child.log.empty());
}

TEST_F(Windows, ACaptionDragAfterTheButtonWentUpDoesNothing) {
    child.dragByCaption = true;
    // A whole click, so the release is handled before the posted caption message is dispatched.
    // The drag then finds no button held; if it started all the same, the window would stick to
    // the pointer.
    PlatformInput::Click(child, CPoint(10, 10));
    MessageQueue::DispatchAll();
    PlatformInput::MouseMove(frame, CPoint(200, 200));
    CRect rect;
    child.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(40, 30));
}

TEST_F(Windows, TheCursorIsSetOnEveryMove) {
    child.handCursor = true;
    PlatformInput::MouseMove(frame, CPoint(50, 40));
    EXPECT_TRUE(PlatformCursor::IsSystemCursor(GetCursor(), IDC_HAND));
    // The choice must reach the Qt widget too, since that is what shows the cursor on screen.
    EXPECT_EQ(child.Widget()->cursor().shape(), Qt::PointingHandCursor);
    PlatformInput::MouseMove(frame, CPoint(300, 200));
    EXPECT_TRUE(PlatformCursor::IsSystemCursor(GetCursor(), IDC_ARROW));
    // The frame's address serves merely as an instance handle that is not null, which makes this a
    // resource cursor rather than a system one. The handle must still tell its number.
    const HCURSOR card = LoadCursor(reinterpret_cast<HINSTANCE>(&frame), MAKEINTRESOURCE(131));
    EXPECT_EQ(PlatformCursor::ResourceIdOf(card), 131);
}

TEST_F(Windows, AResourceCursorShowsItsPicture) {
    static const QByteArray picture = [] {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    const auto* begin = reinterpret_cast<const unsigned char*>(picture.constData());
    // The end pointer is one past the last byte, and a row of nulls closes the table.
    const orvanta::resources::EmbeddedResource table[] = {{"CURSOR", "147", begin, begin + picture.size()},
                                                          {nullptr, nullptr, nullptr, nullptr}};
    const orvanta::resources::Registration registration(table);

    const HCURSOR pointer = LoadCursor(reinterpret_cast<HINSTANCE>(&frame), MAKEINTRESOURCE(147));
    // Puts the pointer over the frame first, because SetCursor names no window and the picture is
    // looked for on the frame's widget.
    PlatformInput::MouseMove(frame, CPoint(300, 200));
    SetCursor(pointer);
    EXPECT_EQ(frame.Widget()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(frame.Widget()->cursor().pixmap().toImage().pixel(8, 8), QColor(Qt::red).rgb());
}

TEST_F(Windows, KeysGoToTheFocusWindow) {
    child.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &child);
    PlatformInput::KeyDown('A', u'a');
    PlatformInput::KeyUp('A');
    // A key down with a character gives both messages: the key code of 'A' is 65, the character
    // 'a' is 97. The release adds nothing, as the probe does not handle it.
    EXPECT_EQ(child.log, (std::vector<std::string>{"setfocus", "key 65", "char 97"}));
    frame.SetFocus();
    EXPECT_EQ(child.log.back(), "killfocus");
}

TEST_F(Windows, DestroyingAParentDestroysItsChildren) {
    // Kept beforehand, because the child's own handle is null once the frame is destroyed, and the
    // lookup needs the old value.
    const HWND childHandle = child.GetSafeHwnd();
    frame.DestroyWindow();
    EXPECT_EQ(CWnd::FromHandle(childHandle), nullptr);
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(child.IsWindowVisible());
}

TEST_F(Windows, TheScreenHasASize) {
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}

} // namespace

TEST_F(Windows, TheClassBackgroundFillsTheDefaultEraseUntilItIsRemoved) {
    CBrush red(RGB(200, 0, 0));
    LPCWSTR redClass = AfxRegisterWndClass(0, nullptr, red);
    CWnd painted;
    ASSERT_TRUE(painted.Create(redClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &frame, 78));
    Canvas canvas(8, 8, RGB(1, 2, 3));
    const auto hdc = reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc());
    // The window has no erase handler of its own, so the default one fills the given DC with the
    // class brush and answers nonzero. The canvas stands in for the screen.
    EXPECT_NE(painted.SendMessage(WM_ERASEBKGND, hdc), 0);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(200, 0, 0));

    // Setting a class value returns the one it replaces, here the red brush's handle.
    EXPECT_EQ(SetClassLongPtr(painted.GetSafeHwnd(), GCLP_HBRBACKGROUND, 0),
              reinterpret_cast<ULONG_PTR>(static_cast<HBRUSH>(red)));
    // Puts the first colour back; otherwise the red from the earlier erase would hide whether the
    // second one drew.
    canvas.dc.FillSolidRect(0, 0, 8, 8, RGB(1, 2, 3));
    EXPECT_EQ(painted.SendMessage(WM_ERASEBKGND, hdc), 0);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(1, 2, 3)) << "nothing erased";

    CWnd later;
    ASSERT_TRUE(later.Create(redClass, nullptr, WS_CHILD, CRect(0, 0, 20, 20), &frame, 79));
    // The change was made through one window but belongs to the class, so a window created
    // afterwards has no background either.
    EXPECT_EQ(GetClassLong(later.GetSafeHwnd(), GCL_HBRBACKGROUND), 0U) << "the class itself changed";
}
