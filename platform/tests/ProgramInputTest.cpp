// Input a program makes for itself and the main-window moves of a captionless full-screen client:
// mouse_event moves and presses the program's own pointer through the ordinary input path, keys reach
// PreTranslateMessage, the window is dragged, minimised, maximised and moved to full screen and back.
#include "QtTestEnvironment.h"

#include "classlib/CWnd.h"
#include "classlib/Cursor.h"
#include "classlib/DisplaySettings.h"
#include "classlib/MessageQueue.h"
#include "classlib/MouseEvent.h"
#include "classlib/PlatformInput.h"

#include <QCursor>
#include <QWidget>

#include <vector>

namespace {

// A copy of the parts the tests look at, since the MSG itself belongs to the caller of
// PreTranslateMessage.
struct Seen {
    UINT message;
    WPARAM wParam;
    CPoint point;
};

// A child that sees its input in PreTranslateMessage and, on a press in its top 25 rows, asks its
// captionless top-level window to be dragged.
class CInputView : public CWnd {
public:
    std::vector<Seen> seen;

    // Records the message first and then lets the base class handle it as usual. The casts to
    // short keep negative coordinates, which occur left of or above the view. For key messages the
    // point has no meaning, and the tests read only wParam.
    BOOL PreTranslateMessage(MSG* msg) override {
        seen.push_back(
            {msg->message, msg->wParam,
             CPoint(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)))});
        return CWnd::PreTranslateMessage(msg);
    }
    // Searches from the newest entry back. The pointer leads into the vector, so it holds only
    // until the next message is recorded or the list is cleared.
    const Seen* Last(UINT message) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->message == message) {
                return &*it;
            }
        }
        return nullptr;
    }

protected:
    // The caption message carries screen coordinates, hence the conversion. It is posted, not
    // sent, so the drag begins only when the queue is next dispatched.
    void OnLButtonDown(UINT, CPoint point) override {
        if (point.y <= 25) {
            CPoint screen = point;
            ClientToScreen(&screen);
            GetParent()->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInputView, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class ProgramInput : public ::testing::Test {
protected:
    // The view covers the whole 400 by 300 frame. The pointer is left at (50, 60) in the view, the
    // starting point for the moves below, and the list is cleared last so that input from the
    // set-up is not counted.
    void SetUp() override {
        ASSERT_TRUE(
            frame.Create(nullptr, u"main", WS_POPUP | WS_VISIBLE, CRect(100, 80, 500, 380), nullptr, 0));
        ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 7));
        MessageQueue::DispatchAll();
        view.SetFocus();
        PlatformInput::MouseMove(view, CPoint(50, 60));
        // Whatever an earlier test left held is let go.
        PlatformInput::MouseUp(view, CPoint(50, 60));
        view.seen.clear();
    }
    // A capture left over from a press or drag would steer the next test's mouse input to the
    // wrong window.
    void TearDown() override {
        ReleaseCapture();
        MessageQueue::DispatchAll();
    }
    CRect FrameRect() {
        CRect rect;
        frame.GetWindowRect(&rect);
        return rect;
    }
    // GetCursorPos answers in screen coordinates; converting them to the view's lets the tests
    // ignore where the frame stands.
    CPoint CursorInView() {
        POINT point{};
        GetCursorPos(&point);
        CPoint client = point;
        view.ScreenToClient(&client);
        return client;
    }

    // The order matters: members are destroyed in reverse, so the view goes before its parent.
    CWnd frame;
    CInputView view;
};

TEST_F(ProgramInput, ARelativeMoveShiftsTheProgramPointerOnly) {
    const QPoint system = QCursor::pos();
    struct Case {
        int dx, dy;
        CPoint expected;
    };
    // The moves add up: (50, 60) plus (4, 0) is (54, 60), then (-4, -4) gives (50, 56), and (0,
    // 12) gives (50, 68).
    for (const Case& c :
         {Case{4, 0, CPoint(54, 60)}, Case{-4, -4, CPoint(50, 56)}, Case{0, 12, CPoint(50, 68)}}) {
        // A negative step wraps around in the DWORD and has to be read back as signed.
        mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(c.dx), static_cast<DWORD>(c.dy), 0, 0);
        EXPECT_EQ(CursorInView(), c.expected);
        ASSERT_NE(view.Last(WM_MOUSEMOVE), nullptr);
        EXPECT_EQ(view.Last(WM_MOUSEMOVE)->point, c.expected) << "the move reaches the view's input path";
    }
    EXPECT_EQ(QCursor::pos(), system) << "the system pointer stays where it was";
}

TEST_F(ProgramInput, APressHappensAtTheProgramPointerAndLeavesNoButtonDown) {
    // With both flags in one call the move comes first, so the press lands at (50 + 10, 60 + 20).
    // Row 80 lies below the top 25, so no drag is asked for.
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, 10, 20, 0, 0);
    const Seen* press = view.Last(WM_LBUTTONDOWN);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->point, CPoint(60, 80));
    EXPECT_EQ(view.seen.back().message, WM_LBUTTONDOWN) << "no release follows";

    PlatformInput::MouseMove(view, CPoint(70, 90));
    ASSERT_NE(view.Last(WM_MOUSEMOVE), nullptr);
    // No release message was seen, yet the next move must not report the button as held, or it
    // would look like a drag.
    EXPECT_EQ(view.Last(WM_MOUSEMOVE)->wParam & MK_LBUTTON, 0U) << "the button is not held afterwards";
}

TEST_F(ProgramInput, GameKeysReachPreTranslateMessageDownAndUp) {
    // VK_F1 + 3 is F4. The digit and letter keys added below have key codes equal to their
    // characters.
    std::vector<UINT> keys = {VK_TAB,  VK_SPACE,  VK_LEFT,   VK_UP,    VK_RIGHT,
                              VK_DOWN, VK_F1 + 3, VK_ESCAPE, VK_RETURN};
    for (UINT key = '1'; key <= '8'; ++key) {
        keys.push_back(key);
    }
    for (UINT key = 'A'; key <= 'K'; ++key) {
        keys.push_back(key);
    }
    for (const UINT key : keys) {
        // Clearing before each key makes sure the messages found belong to that key and not to an
        // earlier one.
        view.seen.clear();
        PlatformInput::KeyDown(key);
        PlatformInput::KeyUp(key);
        ASSERT_NE(view.Last(WM_KEYDOWN), nullptr) << key;
        EXPECT_EQ(view.Last(WM_KEYDOWN)->wParam, key);
        ASSERT_NE(view.Last(WM_KEYUP), nullptr) << key;
        EXPECT_EQ(view.Last(WM_KEYUP)->wParam, key);
        EXPECT_EQ(CWnd::GetFocus(), &view) << "Tab moves no focus: " << key;
    }
}

TEST_F(ProgramInput, APressAskingForTheCaptionDragsTheMainWindowUntilRelease) {
    // Row 10 lies in the top 25, so the view posts the caption message and the dispatch starts the
    // drag. The pointer then moves by (30, 40), which shifts the frame from (100, 80) to (130,
    // 120) at an unchanged size.
    PlatformInput::MouseDown(view, CPoint(50, 10));
    MessageQueue::DispatchAll();
    PlatformInput::MouseMove(view, CPoint(80, 50));
    EXPECT_EQ(FrameRect(), CRect(130, 120, 530, 420));
    // The view moved with the window: the pointer is over the point it pressed.
    PlatformInput::MouseUp(view, CPoint(50, 10));
    PlatformInput::MouseMove(view, CPoint(10, 200));
    EXPECT_EQ(FrameRect(), CRect(130, 120, 530, 420)) << "the release ended the drag";

    PlatformInput::Click(view, CPoint(50, 100));
    MessageQueue::DispatchAll();
    PlatformInput::MouseMove(view, CPoint(90, 150));
    EXPECT_EQ(FrameRect(), CRect(130, 120, 530, 420)) << "a press lower down drags nothing";
}

TEST_F(ProgramInput, TheMainWindowMinimisesMaximisesAndRestores) {
    frame.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(frame.IsIconic());
    frame.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(frame.IsIconic());
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame.IsZoomed());
    frame.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(frame.IsZoomed());
}

TEST_F(ProgramInput, FullScreenRecordsTheModeAndMovesTheWindowThereAndBack) {
    // The record of mode changes is shared by the whole program, so it is emptied to make entries
    // 0 and 1 below the ones from this test.
    ClearDisplayChanges();
    auto mode = ZeroedRecord<DEVMODEW>();
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = 1024;
    mode.dmPelsHeight = 768;
    mode.dmBitsPerPel = 32;
    // dmFields names the members that hold a value; the others are to be ignored.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    ChangeDisplaySettings(&mode, CDS_FULLSCREEN);
    frame.MoveWindow(0, 0, 1024, 768);
    EXPECT_EQ(FrameRect(), CRect(0, 0, 1024, 768));

    // A null mode asks for the stored desktop mode again, which is recorded as a restore. The
    // window is moved by its own call.
    ChangeDisplaySettings(nullptr, CDS_UPDATEREGISTRY);
    // MoveWindow takes width and height while CRect holds right and bottom, so 100 + 400 and 80 +
    // 300 give the rectangle from SetUp.
    frame.MoveWindow(100, 80, 400, 300);
    EXPECT_EQ(FrameRect(), CRect(100, 80, 500, 380));
    ASSERT_EQ(DisplayChanges().size(), 2U);
    EXPECT_EQ(DisplayChanges()[0].width, 1024U);
    EXPECT_EQ(DisplayChanges()[0].flags, static_cast<DWORD>(CDS_FULLSCREEN));
    EXPECT_TRUE(DisplayChanges()[1].restore);
}

TEST_F(ProgramInput, ANullCursorHidesTheSystemCursorOverTheView) {
    // SetUp left the pointer over the view, so the cursor set here is looked for on the view's
    // widget. The arrow afterwards shows that the hiding can be undone.
    SetCursor(nullptr);
    EXPECT_EQ(view.Widget()->cursor().shape(), Qt::BlankCursor);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(view.Widget()->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
