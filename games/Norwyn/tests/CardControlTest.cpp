// The windowless card row: its geometry, the hit test of a full hand, raising and the selection message.
#include "NorwynTable.h"

#include "classlib/Cursor.h"

namespace Norwyn::testing {
namespace {

// Each test starts with five face-known cards, spacing 18 both ways, the top left at (100, 100)
// and raising allowed.
class CardControl : public NorwynTable {
protected:
    void SetUp() override {
        NorwynTable::SetUp();
        control.SetCardSpacing(18, 18);
        control.SetAnchor(100, 100, ALIGN_LEFT, ALIGN_TOP);
        control.SetCards(FIVE.data(), MAX_COUNT);
        control.SetPositively(true);
    }
    const Hand FIVE = {Spade(K), Heart(5), Club(5), Diamond(3), Spade(4)};
    CCardControl control;
};

TEST_F(CardControl, ACardIsOneSheetCellAndAHandGrowsBySpacing) {
    EXPECT_EQ(control.CardSize(), CSize(64, 88));
    // Four steps of 18 plus one card make 136 wide. The height is 106 because 18 above the lowered
    // cards is kept for a raised one.
    EXPECT_EQ(control.HandSize(), CSize(64 + 4 * 18, 18 + 88));
    struct Case {
        int horizontal;
        int vertical;
        CPoint topLeft;
    };
    // The anchor is the point the row aligns to, so centring subtracts half of 136 x 106 and right
    // with bottom subtracts all of it.
    const Case cases[] = {{ALIGN_LEFT, ALIGN_TOP, {100, 100}},
                          {ALIGN_CENTRE, ALIGN_CENTRE, {100 - 68, 100 - 53}},
                          {ALIGN_RIGHT, ALIGN_BOTTOM, {100 - 136, 100 - 106}}};
    for (const Case& c : cases) {
        control.SetAnchor(100, 100, c.horizontal, c.vertical);
        EXPECT_EQ(control.TopLeft(), c.topLeft) << c.horizontal << " " << c.vertical;
    }
    // Without cards the width is 0, but the height still includes the raising room.
    control.SetCards(nullptr, 0);
    EXPECT_EQ(control.HandSize(), CSize(0, 106));
}

TEST_F(CardControl, HitTestFindsTheVisiblePartOfEachCard) {
    control.RaiseCards(&FIVE[2], 1);
    struct Case {
        CPoint at; // relative to the top left
        int index;
    };
    // Lowered cards span y 18 to 105, the raised card 2 spans 0 to 87. So (5, 5) lies above card 0
    // while (41, 5) hits card 2, and (41, 100) is below card 2 and falls through to card 1 behind
    // it. The last card shows its full width, up to x 135.
    const Case cases[] = {
        {{5, 30}, 0},      {{5, 5}, -1},       {{18 + 5, 30}, 1}, {{36 + 5, 5}, 2}, {{36 + 5, 100}, 1},
        {{54 + 5, 30}, 3}, {{72 + 63, 60}, 4}, {{137, 60}, -1},   {{-1, 30}, -1},   {{5, 107}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control.HitTestCard(CPoint(100 + c.at.x, 100 + c.at.y)), c.index)
            << c.at.x << "," << c.at.y;
    }
}

TEST_F(CardControl, OnlyAFullHandOfFiveIsHit) {
    for (const BYTE count : {BYTE{0}, BYTE{3}, BYTE{4}}) {
        control.SetCards(FIVE.data(), count);
        EXPECT_EQ(control.HitTestCard(CPoint(105, 130)), -1) << int(count);
        control.OnPress(CPoint(105, 130));
        EXPECT_FALSE(control.OnRelease(CPoint(105, 130)));
        EXPECT_EQ(control.GetRaisedCount(), 0);
    }
}

// A click counts when press and release meet on the same card and raising is allowed. The release
// uses up the press, so the last one does nothing.
TEST_F(CardControl, AReleaseToggledOnlyThePressedCardWhileRaisingIsAllowed) {
    control.OnPress(CPoint(105, 130));
    EXPECT_FALSE(control.OnRelease(CPoint(18 + 105, 130)));
    EXPECT_EQ(control.GetRaisedCount(), 0);
    control.SetPositively(false);
    control.OnPress(CPoint(105, 130));
    EXPECT_FALSE(control.OnRelease(CPoint(105, 130)));
    control.SetPositively(true);
    control.OnPress(CPoint(105, 130));
    EXPECT_TRUE(control.OnRelease(CPoint(105, 130)));
    EXPECT_EQ(Raised(control), Hand{Spade(K)});
    EXPECT_FALSE(control.OnRelease(CPoint(105, 110))) << "a release without a press";
}

TEST_F(CardControl, RaiseCardsTakesTheFirstLoweredCopyOfEachCard) {
    const Hand twins = {Heart(5), Heart(5), Club(2), Heart(5), Spade(9)};
    control.SetCards(twins.data(), MAX_COUNT);
    // Two of the three equal cards are asked for, so positions 0 and 1 rise and 3 stays down; a
    // matched copy must not be matched again.
    const Hand wanted = {Heart(5), Heart(5), Spade(9)};
    control.RaiseCards(wanted.data(), 3);
    EXPECT_TRUE(control.IsRaised(0));
    EXPECT_TRUE(control.IsRaised(1));
    EXPECT_FALSE(control.IsRaised(3));
    EXPECT_TRUE(control.IsRaised(4));
    control.SetAllRaised(0);
    EXPECT_EQ(control.GetRaisedCount(), 0);
}

TEST_F(CardControl, TheCardCursorShowsOverARaisableCardOnly) {
    EXPECT_TRUE(control.OnSetCursor(CPoint(105, 130)));
    EXPECT_EQ(PlatformCursor::ResourceIdOf(GetCursor()), IDC_CARD_CURSOR);
    EXPECT_FALSE(control.OnSetCursor(CPoint(10, 10)));
    control.SetPositively(false);
    EXPECT_FALSE(control.OnSetCursor(CPoint(105, 130)));
}

TEST_F(CardControl, AFullRowTakesNoMoreDealtCards) {
    control.AppendCard(Club(A));
    EXPECT_EQ(Cards(control), FIVE);
}

} // namespace
} // namespace Norwyn::testing
