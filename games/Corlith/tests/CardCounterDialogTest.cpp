// The card-counter window: its size, its two tables behind the tab, the drag by any point, and the
// counts the engine pushes after every play.
#include "CorlithTable.h"

#include "classlib/MessageQueue.h"
#include "classlib/PlatformInput.h"

#include <QImage>

#include <array>

namespace Corlith::testing {
namespace {

// Client points of the window: the first lies inside the tab, which spans x 15 to 87 and y 65 to
// 90, the second well outside it.
constexpr CPoint TAB_POINT{40, 75};
constexpr CPoint BACKGROUND_POINT{250, 30};

// Puts the window on the screen without a table behind it, so that the tests can feed counts
// directly and compare the pictures it paints.
class CounterWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(counter.Create(IDD_CARD_COUNTER, nullptr));
        counter.MoveWindow(100, 100, 455, 102);
        counter.ShowWindow(SW_SHOW);
    }

    // Invalidate and UpdateWindow force the paint at once. The copy is needed because later paints
    // go to the same backing image, and the tests compare a picture from before a change with one
    // from after it.
    QImage Render() {
        counter.Invalidate(FALSE);
        counter.UpdateWindow();
        return counter.BackingImage()->copy();
    }
    // The drawn count of table cell index.
    QImage CountCell(const QImage& image, int index) {
        const CRect rect = CCardCounterDialog::CountRect(index);
        // Runs from the top of the count down to the window's lower edge at 102, not just to the
        // bottom of the rectangle.
        return image.copy(rect.left, rect.top, rect.Width(), 102 - rect.top);
    }
    CPoint TopLeft() const {
        CRect rect;
        counter.GetWindowRect(&rect);
        return rect.TopLeft();
    }
    // Fills one array with two tables back to back, played counts first and remaining counts
    // second. SetCounts gets a bare pointer, so both halves must be there. The array ends with
    // this call, while the tests read the counts later.
    void SetCounts(BYTE played, BYTE remaining) {
        std::array<BYTE, 2 * COUNTER_VALUES> tables{};
        std::fill_n(tables.begin(), COUNTER_VALUES, played);
        std::fill_n(tables.begin() + COUNTER_VALUES, COUNTER_VALUES, remaining);
        counter.SetCounts(tables.data());
    }

    CCardCounterDialog counter;
};

TEST(CounterWindowCreation, IsCreatedHiddenWithTheSizeOfItsPicture) {
    CCardCounterDialog counter;
    ASSERT_TRUE(counter.Create(IDD_CARD_COUNTER, nullptr));
    EXPECT_FALSE(counter.IsWindowVisible());
    CRect rect;
    counter.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(455, 102));
}

TEST_F(CounterWindow, BeforeAnyPlayFourOfEachRankAndOneOfEachJokerRemain) {
    // Thirteen ranks from three up to two, then the small and the big joker: 13 * 4 + 2 = 54
    // cards.
    const std::array<BYTE, COUNTER_VALUES> remaining{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1};
    EXPECT_TRUE(std::equal(remaining.begin(), remaining.end(), counter.Remaining()));
    EXPECT_TRUE(
        std::all_of(counter.Played(), counter.Played() + COUNTER_VALUES, [](BYTE n) { return n == 0; }));
}

TEST_F(CounterWindow, ClickingTheTabSwitchesTheTableShown) {
    // Gives the tables different numbers, 0 and 4, so that a cell must look different once the
    // other table is shown. The window starts with the played one.
    SetCounts(0, 4);
    const QImage played = Render();
    PlatformInput::Click(counter, TAB_POINT);
    MessageQueue::DispatchAll();
    EXPECT_TRUE(counter.IsShowingRemaining());
    const QImage remaining = Render();
    EXPECT_NE(CountCell(remaining, 0), CountCell(played, 0));
    EXPECT_NE(CountCell(remaining, 14), CountCell(played, 14));
    PlatformInput::Click(counter, TAB_POINT);
    MessageQueue::DispatchAll();
    EXPECT_FALSE(counter.IsShowingRemaining());
    EXPECT_EQ(CountCell(Render(), 0), CountCell(played, 0));
}

struct TabCase {
    CPoint point;
    bool inTab;
};

class TabEdges : public CounterWindow, public ::testing::WithParamInterface<TabCase> {};

// Each point gets a new window, which starts on the played table, so a single click tells whether
// the point belongs to the tab.
TEST_P(TabEdges, OnlyAClickOnTheTabSwitches) {
    PlatformInput::Click(counter, GetParam().point);
    MessageQueue::DispatchAll();
    EXPECT_EQ(counter.IsShowingRemaining(), GetParam().inTab);
}

// The two hits are opposite corners of the tab, both included. The next four points lie one pixel
// beyond its left, right, top and bottom edge.
INSTANTIATE_TEST_SUITE_P(Points, TabEdges,
                         ::testing::Values(TabCase{{15, 65}, true}, TabCase{{87, 90}, true},
                                           TabCase{{14, 70}, false}, TabCase{{88, 70}, false},
                                           TabCase{{50, 64}, false}, TabCase{{50, 91}, false},
                                           TabCase{BACKGROUND_POINT, false}));

TEST_F(CounterWindow, TheTabLightsUpUnderThePointer) {
    const QImage normal = Render();
    PlatformInput::MouseMove(counter, TAB_POINT);
    EXPECT_TRUE(counter.IsTabHovered());
    EXPECT_NE(Render().pixel(TAB_POINT.x, TAB_POINT.y), normal.pixel(TAB_POINT.x, TAB_POINT.y));
    PlatformInput::MouseMove(counter, BACKGROUND_POINT);
    EXPECT_FALSE(counter.IsTabHovered());
    // Comparing with the first picture shows that leaving the tab brings back its normal look
    // exactly.
    EXPECT_EQ(Render().pixel(TAB_POINT.x, TAB_POINT.y), normal.pixel(TAB_POINT.x, TAB_POINT.y));
}

TEST_F(CounterWindow, NewCountsShowAtOnce) {
    SetCounts(0, 4);
    const QImage zeros = Render();
    SetCounts(3, 1);
    EXPECT_EQ(counter.Played()[5], 3);
    EXPECT_EQ(counter.Remaining()[5], 1);
    EXPECT_NE(CountCell(Render(), 5), CountCell(zeros, 5));
}

TEST_F(CounterWindow, AnyPointDragsTheWindow) {
    const CPoint start = TopLeft();
    PlatformInput::MouseDown(counter, BACKGROUND_POINT);
    // The press is dispatched before the pointer moves, so the drag has begun when the move comes.
    MessageQueue::DispatchAll();
    PlatformInput::MouseMove(counter, BACKGROUND_POINT + CSize(30, 20));
    // The window has followed the pointer by (30, 20), so the pointer is over the same client
    // point as at the press.
    PlatformInput::MouseUp(counter, BACKGROUND_POINT);
    EXPECT_EQ(TopLeft(), start + CSize(30, 20));
}

// At a table: the engine counts every card played into both tables.
using CounterAtTheTable = CorlithTable;

TEST_F(CounterAtTheTable, CountsTheCardsOfEveryPlay) {
    ASSERT_TRUE(
        harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Kd Qd Jd 10d 9d"), RIGHT, INVALID_CHAIR, {})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("5c 5h"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("bj"))));
    const CCardCounterDialog& counter = View().m_cardCounter;
    // The tables start at the three, so a rank's index is its value less 3: fives are at 2. The
    // jokers come last, at 13 and 14.
    constexpr int FIVES = 5 - 3;
    constexpr int BIG_JOKERS = 14;
    EXPECT_EQ(counter.Played()[FIVES], 2);
    EXPECT_EQ(counter.Remaining()[FIVES], 2);
    EXPECT_EQ(counter.Played()[BIG_JOKERS], 1);
    EXPECT_EQ(counter.Remaining()[BIG_JOKERS], 0);
    // Nobody has played a three, so the count at index 0 must still be full.
    EXPECT_EQ(counter.Remaining()[0], 4);
}

} // namespace
} // namespace Corlith::testing
