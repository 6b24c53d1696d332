// A window that answers WM_NCHITTEST with HTCAPTION is dragged by a left press there, as by a caption.
#include "QtTestEnvironment.h"

#include "classlib/CWnd.h"
#include "classlib/MessageQueue.h"
#include "classlib/PlatformInput.h"

#include <string>
#include <vector>

namespace {

class CHitTestWindow : public CWnd {
public:
    std::vector<std::string> log;
    LRESULT answer = HTCLIENT;
    CPoint hitPoint; // the last hit test's point, in client co-ordinates

protected:
    LRESULT OnNcHitTest(CPoint point) override {
        // WM_NCHITTEST carries screen co-ordinates, so the point is converted before it is
        // compared with a press inside the window.
        ScreenToClient(&point);
        hitPoint = point;
        return answer;
    }
    void OnLButtonDown(UINT, CPoint) override { log.push_back("down"); }
    void OnLButtonUp(UINT, CPoint) override { log.push_back("up"); }
    void OnRButtonDown(UINT, CPoint) override { log.push_back("rdown"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHitTestWindow, CWnd)
ON_WM_NCHITTEST()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

// A frame with one child at (40, 30), 100 x 50.
class CaptionHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(40, 30, 140, 80), &frame, 5));
        // Handles what creation left in the queue, so that it cannot mix with the input of a test.
        MessageQueue::DispatchAll();
    }
    void TearDown() override {
        // A test may end with the capture still held; it must not reach the next test.
        ReleaseCapture();
        MessageQueue::DispatchAll();
    }
    // GetWindowRect gives screen co-ordinates; they are turned into the frame's, which is how the
    // child was placed.
    CPoint ChildOrigin() {
        CRect rect;
        child.GetWindowRect(&rect);
        frame.ScreenToClient(&rect);
        return rect.TopLeft();
    }

    CHitTestWindow frame;
    CHitTestWindow child;
};

TEST_F(CaptionHitTest, APressOnACaptionHitDragsTheWindowInsideItsParent) {
    child.answer = HTCAPTION;
    PlatformInput::MouseDown(child, CPoint(10, 10));
    EXPECT_EQ(child.hitPoint, CPoint(10, 10)) << "the hit test gets the press point on the screen";
    PlatformInput::MouseMove(child, CPoint(30, 15));
    // The pointer moved by (20, 5) from the press, so the origin goes from (40, 30) to (60, 35).
    EXPECT_EQ(ChildOrigin(), CPoint(60, 35));
    PlatformInput::MouseMove(frame, CPoint(1000, 1000));
    // The whole child stays inside: 400 - 100 = 300 across and 300 - 50 = 250 down.
    EXPECT_EQ(ChildOrigin(), CPoint(300, 250)) << "stopped at the parent's edge";
    PlatformInput::MouseUp(frame, CPoint(1000, 1000));
    EXPECT_TRUE(child.log.empty()) << "a caption press is no client press";
    PlatformInput::MouseMove(frame, CPoint(20, 20));
    EXPECT_EQ(ChildOrigin(), CPoint(300, 250)) << "the release ended the drag";
}

TEST_F(CaptionHitTest, AClientHitGetsItsPressAndStaysInPlace) {
    // The answer is still HTCLIENT, so the press is an ordinary one and moving does not drag.
    PlatformInput::MouseDown(child, CPoint(10, 10));
    PlatformInput::MouseMove(child, CPoint(30, 15));
    PlatformInput::MouseUp(child, CPoint(30, 15));
    EXPECT_EQ(child.log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(ChildOrigin(), CPoint(40, 30));
}

TEST_F(CaptionHitTest, OnlyTheLeftButtonDragsByTheCaption) {
    child.answer = HTCAPTION;
    PlatformInput::Click(child, CPoint(10, 10), PlatformInput::Button::Right);
    PlatformInput::MouseMove(child, CPoint(30, 15));
    // The right press arrives as a client press in spite of the caption answer.
    EXPECT_EQ(child.log, (std::vector<std::string>{"rdown"}));
    EXPECT_EQ(ChildOrigin(), CPoint(40, 30));
}

TEST_F(CaptionHitTest, AWindowHoldingTheCaptureGetsItsPressAsIs) {
    child.answer = HTCAPTION;
    // With the capture held, the caption answer no longer counts and the press arrives as a plain
    // client press.
    child.SetCapture();
    PlatformInput::MouseDown(child, CPoint(10, 10));
    PlatformInput::MouseMove(child, CPoint(30, 15));
    EXPECT_EQ(child.log, (std::vector<std::string>{"down"}));
    EXPECT_EQ(ChildOrigin(), CPoint(40, 30));
}

} // namespace
