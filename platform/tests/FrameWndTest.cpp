/*
 * Checks how CFrameWnd::Create makes windows: a top-level window that keeps the given styles and
 * runs its create handler once, and one that stays top-level although WS_CHILD and a parent are
 * passed.
 */
#include "QtTestEnvironment.h"
#include "classlib/CFrameWnd.h"

#include <gtest/gtest.h>

namespace {

class CCountingFrame : public CFrameWnd {
public:
    int created = 0;

protected:
    // The base handler still has to run, and its result is what decides whether creation goes on:
    // -1 would destroy the window.
    int OnCreate(LPCREATESTRUCT createStruct) override {
        ++created;
        return CFrameWnd::OnCreate(createStruct);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(FrameWnd, CreatesATopLevelWindowWithTheStylesGiven) {
    CCountingFrame frame;
    const RECT empty{0, 0, 0, 0};
    ASSERT_TRUE(frame.Create(nullptr, nullptr, WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, empty, nullptr,
                             nullptr, WS_EX_TOOLWINDOW));
    EXPECT_EQ(frame.created, 1);
    EXPECT_EQ(frame.GetParent(), nullptr);
    EXPECT_NE(frame.GetStyle() & WS_CLIPCHILDREN, 0u);
    EXPECT_NE(frame.GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_TRUE(frame.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
}

TEST(FrameWnd, IsNeverAChildEvenWhenTheStyleSaysSo) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CFrameWnd frame;
    const RECT rect{10, 10, 60, 60};
    // WS_CHILD is dropped from the style while the title still arrives, so the call succeeds
    // instead of failing on the unsuitable flag.
    ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_CHILD | WS_POPUP, rect, &parent, nullptr));
    EXPECT_EQ(frame.GetStyle() & WS_CHILD, 0u);
    CString title;
    frame.GetWindowText(title);
    EXPECT_EQ(title, CString(u"frame"));
}

} // namespace
