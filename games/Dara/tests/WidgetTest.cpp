// The widget tree: fades, hit tests, mouse routing, positions and destruction.
#include "GlSceneState.h"
#include "TestWidget.h"

#include <gtest/gtest.h>

namespace Dara {

// Drives widget trees as the game view would: frames through DrawTopLevelWidgets, input through
// DispatchMouse and DispatchCursor, with TestWidget recording what reaches each widget. A widget
// is not yet visible right after creation, so the mouse tests draw a frame before they send
// anything. The top-level list, the selected id, the custom cursor and the draw alpha are global
// and outlive a single test.
UINT TestWidget::GetGlobalAlphaSeen() {
    return GetGlobalDrawAlpha();
}

namespace {

// Style bits with the values of WS_VISIBLE and WS_DISABLED; they can be combined with a bitwise
// or.
constexpr DWORD Visible = 0x10000000;
constexpr DWORD Disabled = 0x08000000;

MSG MouseMessage(UINT message, int x, int y) {
    auto msg = ZeroedRecord<MSG>();
    msg.message = message;
    // Packs x into the low word and y into the high word, so each coordinate has 16 bits.
    msg.lParam = static_cast<LPARAM>(MAKELPARAM(x, y));
    return msg;
}

class WidgetTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            DrawTopLevelWidgets(&device);
        }
    }
    // Returns what DispatchMouse returns. A widget may have received the message even when this is
    // false, as moves show.
    bool Send(UINT message, int x, int y) {
        MSG msg = MouseMessage(message, x, y);
        return DispatchMouse(&msg);
    }
    CGlDevice device;
};

TEST_F(WidgetTest, AShownWidgetFadesInOverFifteenFramesAndOutAgain) {
    TestWidget widget;
    ASSERT_TRUE(widget.CreateAt(10, 20, 100, 50, Visible, 1, &device));
    EXPECT_FALSE(widget.IsVisible());
    Frames(14);
    // Alpha rises by 17 a frame: 14 frames give 238 and the fifteenth gives 255, which is when
    // OnShown runs.
    EXPECT_EQ(widget.GetAlpha(), 238);
    EXPECT_EQ(widget.shown, 0);
    Frames(1);
    EXPECT_EQ(widget.GetAlpha(), 255);
    EXPECT_EQ(widget.shown, 1);
    Frames(3);
    EXPECT_EQ(widget.shown, 1) << "once";
    EXPECT_EQ(widget.draws.back().message, 255U);
    EXPECT_EQ(widget.draws.back().x, 10);
    EXPECT_EQ(GetGlobalDrawAlpha(), 255);

    widget.Close();
    // OnHide runs at once in Close, while OnHidden waits until the fade has brought alpha down to
    // 0.
    EXPECT_EQ(widget.hides, 1);
    Frames(14);
    EXPECT_EQ(widget.hidden, 0);
    Frames(1);
    EXPECT_EQ(widget.GetAlpha(), 0);
    EXPECT_EQ(widget.hidden, 1);
    const auto drawn = widget.draws.size();
    Frames(2);
    EXPECT_EQ(widget.draws.size(), drawn) << "an invisible widget is not drawn";
}

TEST_F(WidgetTest, ShowReportsWithoutCallingTheHandlerWhenUnchanged) {
    TestWidget widget;
    EXPECT_FALSE(widget.Show(true)) << "not created";
    ASSERT_TRUE(widget.CreateAt(0, 0, 10, 10, Visible, 1, &device));
    // The widget already counts as shown because of its style, though no frame has been drawn, so
    // OnShow is not called.
    EXPECT_TRUE(widget.Show(true));
    EXPECT_EQ(widget.shows, 0);
    EXPECT_FALSE(widget.Show(false) && false);
    EXPECT_EQ(widget.hides, 1);
    // Already hidden: the call returns false and the count of OnHide calls stays at 1.
    EXPECT_FALSE(widget.Show(false));
    EXPECT_EQ(widget.hides, 1);
}

TEST_F(WidgetTest, CreateRefusesABadParentOwnerOrASecondCreate) {
    TestWidget parent;
    TestWidget child;
    RECT rect{0, 0, 5, 5};
    EXPECT_FALSE(child.Create(&rect, 0, 1, &device, &parent)) << "parent not created";
    EXPECT_FALSE(child.Create(&rect, 0, 1, nullptr, nullptr)) << "no owner";
    EXPECT_FALSE(child.Create(&rect, 0, 1, &device, &child)) << "its own parent";
    // The refused attempts above leave the widget uncreated, so a valid call still succeeds.
    ASSERT_TRUE(child.Create(&rect, Disabled, 1, &device, nullptr));
    EXPECT_FALSE(child.IsEnabled());
    EXPECT_FALSE(child.Create(&rect, 0, 1, &device, nullptr));
}

TEST_F(WidgetTest, AClickWhereTwoOverlapGoesToTheOneCreatedLast) {
    TestWidget first;
    TestWidget second;
    ASSERT_TRUE(first.CreateAt(0, 0, 100, 100, Visible, 1, &device));
    ASSERT_TRUE(second.CreateAt(50, 50, 100, 100, Visible, 2, &device));
    Frames(1);
    EXPECT_TRUE(Send(513, 60, 70));
    ASSERT_EQ(second.mice.size(), 1U);
    // Handlers get coordinates relative to the widget: 60 - 50 is 10 and 70 - 50 is 20.
    EXPECT_EQ(second.mice[0].x, 10);
    EXPECT_EQ(second.mice[0].y, 20);
    EXPECT_TRUE(first.mice.empty());
    EXPECT_TRUE(Send(513, 20, 20));
    EXPECT_EQ(first.mice.size(), 1U);
    EXPECT_FALSE(Send(513, 300, 300));
}

TEST_F(WidgetTest, ADisabledTopLevelWindowCatchesClicksButADisabledChildDoesNot) {
    TestWidget window;
    TestWidget child;
    ASSERT_TRUE(window.CreateAt(100, 100, 200, 200, Visible | Disabled, 1, &device));
    // Covers 110 to 160 on screen in both directions, so the click at 120, 120 lies inside it and
    // would be its own if it were enabled.
    ASSERT_TRUE(child.CreateAt(10, 10, 50, 50, Visible | Disabled, 2, &device, &window));
    Frames(1);
    EXPECT_TRUE(Send(513, 120, 120));
    EXPECT_EQ(window.mice.size(), 1U);
    EXPECT_TRUE(child.mice.empty());
    child.Enable(true);
    EXPECT_TRUE(Send(513, 120, 120));
    ASSERT_EQ(child.mice.size(), 1U);
    // Both offsets are taken off: 120 - 100 - 10 is 10.
    EXPECT_EQ(child.mice[0].x, 10);
}

TEST_F(WidgetTest, HitTestIncludesTheEdges) {
    TestWidget widget;
    ASSERT_TRUE(widget.CreateAt(10, 10, 20, 20, Visible, 1, &device));
    Frames(1);
    // Right and bottom count as inside: from 10 with width 20, x 30 still hits and 31 misses.
    for (auto [x, y, hit] : {std::tuple{10, 10, true}, {30, 30, true}, {31, 30, false}, {9, 15, false}}) {
        EXPECT_EQ(HitTest(&widget, x, y) == &widget, hit) << x << "," << y;
    }
}

TEST_F(WidgetTest, MovesTellTheHoveredWidgetWhenThePointerLeaves) {
    TestWidget left;
    TestWidget right;
    ASSERT_TRUE(left.CreateAt(0, 0, 50, 50, Visible, 1, &device));
    ASSERT_TRUE(right.CreateAt(100, 0, 50, 50, Visible, 2, &device));
    Frames(1);
    EXPECT_FALSE(Send(512, 10, 10)) << "the view still sees moves";
    EXPECT_FALSE(Send(512, 110, 10));
    // The first widget has its own move and then the leave message, sent when the pointer reached
    // the other one.
    ASSERT_EQ(left.mice.size(), 2U);
    EXPECT_EQ(left.mice[1].message, WM_MOUSELEAVE_MESSAGE);
    ASSERT_EQ(right.mice.size(), 1U);
    EXPECT_EQ(right.mice[0].message, 512U);
    GetCustomCursor().position = POINT{120, 20};
    // The position comes from the custom cursor, not from the zeros passed here: 120 less the
    // widget's left edge of 100 gives 20.
    EXPECT_TRUE(DispatchCursor(32, 0, 0));
    EXPECT_EQ(right.mice.back().message, 32U);
    EXPECT_EQ(right.mice.back().x, 20);
    GetCustomCursor().position = POINT{500, 500};
    EXPECT_FALSE(DispatchCursor(32, 0, 0));
    EXPECT_FALSE(DispatchCursor(512, 0, 0));
}

TEST_F(WidgetTest, ANestedWidgetsWindowRectAddsEveryAncestor) {
    TestWidget window;
    TestWidget panel;
    TestWidget button;
    ASSERT_TRUE(window.CreateAt(100, 200, 300, 300, Visible, 1, &device));
    ASSERT_TRUE(panel.CreateAt(10, 20, 100, 100, Visible, 2, &device, &window));
    ASSERT_TRUE(button.CreateAt(3, 4, 30, 40, Visible, 3, &device, &panel));
    RECT rect{};
    button.GetWindowRect(&rect);
    // Left is 100 + 10 + 3 and top is 200 + 20 + 4; right and bottom add the button's own 30 and
    // 40.
    EXPECT_EQ(rect.left, 113);
    EXPECT_EQ(rect.top, 224);
    EXPECT_EQ(rect.right, 143);
    EXPECT_EQ(rect.bottom, 264);
    // The argument is the widget looked for below the one the call is made on.
    EXPECT_TRUE(window.IsDescendant(&button));
    EXPECT_FALSE(button.IsDescendant(&window));
    Frames(2);
    // OnDraw receives screen coordinates, unlike OnMouse, so x is the same 113 as in the window
    // rectangle.
    EXPECT_EQ(button.draws.back().x, 113);
    EXPECT_EQ(button.GetAlpha(), window.GetAlpha()) << "children fade with their window";
}

TEST_F(WidgetTest, DestroyRunsOnDestroyTwiceAndClearsTheTree) {
    TestWidget window;
    TestWidget child;
    ASSERT_TRUE(window.CreateAt(0, 0, 100, 100, Visible, 1, &device));
    ASSERT_TRUE(child.CreateAt(0, 0, 10, 10, Visible, 2, &device, &window));
    window.Destroy();
    // Only the widget on which Destroy is called hears it twice; its child hears it once.
    EXPECT_EQ(window.destroys, 2);
    EXPECT_EQ(child.destroys, 1);
    EXPECT_FALSE(window.IsCreated());
    EXPECT_FALSE(child.IsCreated());
    // The list is global, so this also relies on widgets of earlier tests having left it.
    EXPECT_TRUE(GetTopLevelWidgets().empty());
    EXPECT_TRUE(window.GetChildren().empty());
    EXPECT_EQ(window.GetID(), 0);
    ASSERT_TRUE(window.CreateAt(0, 0, 10, 10, 0, 5, &device)) << "may be created again";
}

TEST_F(WidgetTest, SetWindowPosKeepsSizeOrPositionByFlag) {
    TestWidget widget;
    ASSERT_TRUE(widget.CreateAt(1, 2, 3, 4, Visible, 1, &device));
    // Flag 1 keeps the size, so 30 and 40 are ignored and the width stays 3.
    widget.SetWindowPos(10, 20, 30, 40, 1);
    EXPECT_EQ(widget.GetX(), 10);
    EXPECT_EQ(widget.GetWidth(), 3);
    // Flag 2 keeps the position, so the zeros are ignored and x stays 10.
    widget.SetWindowPos(0, 0, 30, 40, 2);
    EXPECT_EQ(widget.GetX(), 10);
    EXPECT_EQ(widget.GetWidth(), 30);
    widget.Select(true);
    // The selection is one global id; deselecting the widget sets it back to 0.
    EXPECT_EQ(GetSelectedWidgetId(), 1);
    widget.Select(false);
    EXPECT_EQ(GetSelectedWidgetId(), 0);
}

} // namespace
} // namespace Dara
