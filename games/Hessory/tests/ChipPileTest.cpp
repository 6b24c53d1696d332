// The chip pile: splits, change-making, regrouping, queued flights and the bound on chips; the add-score
// panel's chip values and clicks; the rolling score number.
#include "CJettonControl.h"
#include "HessoryTable.h"
#include "SaturatingAmount.h"

namespace Hessory::testing {
namespace {

class ChipPile : public HessoryTable {
protected:
    // A settled pile holding exactly these chips.
    void PileOf(std::initializer_list<WORD> kinds) {
        // Each amount is the value of one chip, so it is not split further. Keep the list under
        // thirty chips, or the landing regroups them.
        for (WORD kind : kinds) {
            pile.AddChips(CHIP_VALUES[kind], 0, 0);
        }
        pile.StartFlight();
        pile.FinishAll();
    }
    std::vector<WORD> PileKinds() {
        std::vector<WORD> kinds;
        for (int i = 0; i < pile.GetPileCount(); ++i) {
            kinds.push_back(pile.GetPileKind(i));
        }
        return kinds;
    }
    std::vector<WORD> MovingKinds() {
        std::vector<WORD> kinds;
        for (int i = 0; i < pile.GetMovingCount(); ++i) {
            kinds.push_back(pile.GetMovingKind(i));
        }
        return kinds;
    }
    // Counts the steps that report more to do; the final call, which returns false, is not
    // counted. Queued flights are stepped through as well, so on return nothing is moving or
    // waiting.
    int StepsToLand() {
        int steps = 0;
        while (pile.Step()) {
            ++steps;
        }
        return steps;
    }

    CJettonControl pile;
};

TEST_F(ChipPile, PayingSevenFromOneTenMakesChange) {
    PileOf({2});
    ASSERT_EQ(PileKinds(), std::vector<WORD>{2});
    pile.AddChipsOut(7, 300, 200);
    ASSERT_TRUE(pile.StartFlight());
    // The 10 breaks into two 5s and one flies; the other breaks into five 1s and two of them fly.
    EXPECT_EQ(MovingKinds(), (std::vector<WORD>{1, 0, 0}));
    // Two of the five 1s have left, so three stay behind: 10 - 7 = 3.
    EXPECT_EQ(PileKinds(), (std::vector<WORD>{0, 0, 0}));
    // A payout counts as a negative amount in flight, a bet as a positive one.
    EXPECT_EQ(pile.GetAmountInFlight(), -7);
    StepsToLand();
    EXPECT_EQ(pile.GetPileAmount(), 3);
    EXPECT_EQ(pile.GetMovingCount(), 0) << "paid-out chips vanish";
    EXPECT_EQ(PileKinds(), (std::vector<WORD>{0, 0, 0}));
}

TEST_F(ChipPile, ChipsFlyInTowardsTheirSpotInSteps) {
    pile.SetOrigin(500, 300);
    pile.AddChips(15, 500, 700);
    ASSERT_TRUE(pile.StartFlight());
    EXPECT_EQ(MovingKinds(), (std::vector<WORD>{2, 1})) << "the largest chips first";
    // Positions are relative to the pile's origin: (500, 700) less (500, 300) is (0, 400).
    EXPECT_EQ(pile.GetMovingPosition(0), CPoint(0, 400)) << "from the paying point, as an offset";
    const int steps = StepsToLand();
    // The full 400 px would take ten steps, and a spot 80 px nearer saves two of them.
    EXPECT_GE(steps, 10 - 2) << "400 px at 40 px a step, the random spot within 80 px";
    EXPECT_EQ(pile.GetPileAmount(), 15);
    EXPECT_EQ(PileKinds(), (std::vector<WORD>{2, 1}));
}

TEST_F(ChipPile, APileOfThirtyIsRegroupedIntoTheFewestChips) {
    // Thirty separate bets of 1 keep the chips apart until they land; a single bet of 30 would be
    // split into three 10s from the start.
    for (int i = 0; i < 30; ++i) {
        pile.AddChips(1, 0, 0);
    }
    ASSERT_TRUE(pile.StartFlight());
    EXPECT_EQ(pile.GetMovingCount(), 30);
    StepsToLand();
    EXPECT_EQ(PileKinds(), (std::vector<WORD>{2, 2, 2}));
    EXPECT_EQ(pile.GetPileAmount(), 30);
}

TEST_F(ChipPile, BetsQueuedInFlightFlyAfterIt) {
    pile.AddChips(10, 0, 400);
    ASSERT_TRUE(pile.StartFlight());
    pile.AddChips(50, 0, 400);
    pile.AddChips(5, 0, 400);
    EXPECT_FALSE(pile.StartFlight()) << "one flight at a time";
    EXPECT_EQ(MovingKinds(), std::vector<WORD>{2});
    // Runs until the lone 10 has been replaced. Every step on the way must return true, including
    // the one that lands it, because that same step sends off the queued bets.
    while (pile.GetMovingCount() == 1 && pile.GetMovingKind(0) == 2) {
        ASSERT_TRUE(pile.Step());
    }
    EXPECT_EQ(MovingKinds(), (std::vector<WORD>{3, 1})) << "the two queued bets as one flight";
    // Only the landed bet is in the pile's amount; the other 55 are still in the air.
    EXPECT_EQ(pile.GetPileAmount(), 10);
    StepsToLand();
    EXPECT_EQ(pile.GetPileAmount(), 65);
    EXPECT_EQ(pile.GetQueueCount(), 0);
}

TEST_F(ChipPile, FinishAllLandsEveryQueuedFlight) {
    pile.AddChips(10, 0, 400);
    pile.StartFlight();
    pile.AddChips(100, 0, 400);
    pile.StartFlight();
    // At this point the 10 is flying and the 100 is waiting, since a second flight was refused.
    // The payout joins the queue behind them, and 10 + 100 - 60 leaves 50.
    pile.AddChipsOut(60, 0, 0);
    EXPECT_TRUE(pile.FinishAll());
    EXPECT_EQ(pile.GetPileAmount(), 50);
    // The amount is kept apart from the chips, so this checks that the chips shown add up to it.
    EXPECT_EQ(pile.GetPileValue(), 50);
    EXPECT_EQ(pile.GetMovingCount(), 0);
    EXPECT_FALSE(pile.FinishAll()) << "nothing left to move";
}

TEST_F(ChipPile, AServerAmountMakesABoundedNumberOfChipsAndTheAmountStaysExact) {
    // Close to the top of a signed 64-bit integer. No reasonable number of chips could show it, so
    // the pictures are limited while the amount is carried in full.
    const INT64 huge = 9'000'000'000'000'000'000;
    pile.AddChips(huge, 0, 400);
    ASSERT_TRUE(pile.StartFlight());
    EXPECT_EQ(pile.GetMovingCount(), MAX_SPLIT_CHIPS);
    pile.FinishAll();
    EXPECT_EQ(pile.GetPileAmount(), huge);
    EXPECT_LE(pile.GetPileCount(), MAX_SPLIT_CHIPS);
    // The pile already holds 9 x 10^18, so a plain addition would overflow; the saturating sum
    // stays at AMOUNT_MAX.
    pile.AddChips(AMOUNT_MAX, 0, 400);
    pile.FinishAll();
    EXPECT_EQ(pile.GetPileAmount(), AMOUNT_MAX) << "held at the top";
    // The whole pile paid out: the chips shown fly, the rest leaves without pictures.
    pile.MoveAllTo(0, 400);
    ASSERT_TRUE(pile.StartFlight());
    EXPECT_LE(pile.GetMovingCount(), MAX_SPLIT_CHIPS);
    StepsToLand();
    EXPECT_EQ(pile.GetPileAmount(), 0);
    EXPECT_EQ(pile.GetPileCount(), 0);
}

TEST_F(ChipPile, ResetEmptiesEverything) {
    pile.AddChips(10, 0, 400);
    pile.StartFlight();
    // One bet is in flight and one is queued, so the reset has both to clear.
    pile.AddChips(10, 0, 400);
    pile.Reset();
    EXPECT_EQ(pile.GetPileAmount(), 0);
    EXPECT_EQ(pile.GetMovingCount(), 0);
    EXPECT_EQ(pile.GetQueueCount(), 0);
    EXPECT_FALSE(pile.Step());
    // With no chip left to draw or move there is nothing to repaint.
    RECT dirty;
    pile.GetDirtyRect(&dirty);
    EXPECT_TRUE(CRect(dirty).IsRectEmpty());
}

// --- the add-score panel ---

struct CellCase {
    INT64 cell;
    INT64 values[3];
};

class PanelValues : public HessoryTable, public ::testing::WithParamInterface<CellCase> {};

TEST_P(PanelValues, TheChipValuesFollowTheCell) {
    CAddScoreControl& panel = View().m_addScoreControl;
    panel.SetCellScore(GetParam().cell);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel.GetChipValue(i), GetParam().values[i]) << "chip " << i;
    }
}

// The chips are worth 10, 20 and 50 times a tenth of the cell, divided as integers: 15 / 10 = 1
// gives 10, 20 and 50, while 5 / 10 = 0 makes all three worthless. A cell of zero or less yields
// 10, 20 and 50. For AMOUNT_MAX the last two products saturate.
INSTANTIATE_TEST_SUITE_P(
    Cells, PanelValues,
    ::testing::Values(CellCase{1000, {1000, 2000, 5000}}, CellCase{15, {10, 20, 50}}, CellCase{5, {0, 0, 0}},
                      CellCase{0, {10, 20, 50}}, CellCase{-3, {10, 20, 50}},
                      CellCase{AMOUNT_MAX, {AMOUNT_MAX / 10 * 10, AMOUNT_MAX, AMOUNT_MAX}}));

class Panel : public HessoryTable {
protected:
    CAddScoreControl& panel() { return View().m_addScoreControl; }
    void ShowAt(int x, int y) {
        panel().MoveTo(x, y);
        panel().ShowWindow(SW_SHOW);
    }
    // Works only after ShowAt(400, 300). The points lie 40, 88 and 136 px from the panel's left
    // edge, one inside each chip's zone.
    void ClickChip(int chip) { harness.Click(400 + 20 + 48 * chip + 20, 300 + 50); }
};

TEST_F(Panel, EachChipAddsItsValueUpToTheMaximum) {
    ShowAt(400, 300);
    panel().SetCellScore(1000);
    panel().SetMaxScore(10000);
    panel().SetScore(1000);
    // From 1000 the three chips add 1000, 2000 and 5000, which makes 9000. Another 2000 would give
    // 11000 and is refused whole, not cut down to the maximum; another 1000 reaches 10000 exactly
    // and is accepted.
    ClickChip(0);
    ClickChip(1);
    ClickChip(2);
    EXPECT_EQ(panel().m_amount, 9000);
    ClickChip(1);
    EXPECT_EQ(panel().m_amount, 9000) << "above the maximum: nothing changes";
    ClickChip(0);
    EXPECT_EQ(panel().m_amount, 10000);
    harness.Click(400 + 100, 300 + 90);
    EXPECT_EQ(panel().m_amount, 10000) << "below the chips";
}

TEST_F(Panel, ACellUnderTenMakesChipsThatAddNothing) {
    ShowAt(400, 300);
    panel().SetCellScore(5);
    panel().SetMaxScore(100);
    panel().SetScore(10);
    ClickChip(2);
    EXPECT_EQ(panel().m_amount, 10);
}

TEST_F(Panel, TheMaximumIsCappedAndALargerAmountRaisesIt) {
    panel().SetMaxScore(AMOUNT_MAX);
    EXPECT_EQ(panel().GetMaxScore(), ADD_SCORE_LIMIT);
    // The cap applies to SetMaxScore; an amount set directly above the maximum lifts the maximum
    // to itself.
    panel().SetScore(2'000'000'000);
    EXPECT_EQ(panel().GetMaxScore(), 2'000'000'000);
}

TEST_F(Panel, TheClickZonesAreTheThreeChips) {
    const struct {
        CPoint at;
        // The points sit on the borders: x 16 is the first column of chip 0 and 68 the first of
        // chip 1, y 30 is the first row inside, and y 77 is already outside.
        int chip;
    } cases[] = {{{15, 50}, -1}, {{16, 50}, 0},   {{67, 50}, 0},  {{68, 50}, 1},  {{116, 50}, 2},
                 {{180, 50}, 2}, {{100, 29}, -1}, {{100, 30}, 1}, {{100, 77}, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(panel().ChipAt(c.at), c.chip) << c.at.x << ", " << c.at.y;
    }
}

// --- the score number ---

std::vector<int> Shown(const CScoreNumber& number) {
    std::vector<int> digits;
    // Digit 0 is the lowest, so counting down gives the digits in reading order.
    for (int i = number.GetDigitCount() - 1; i >= 0; --i) {
        digits.push_back(number.ShownDigit(i));
    }
    return digits;
}

TEST(ScoreNumber, MinusTwoThousandFiftyRollsFromTheLowestDigit) {
    CScoreNumber number;
    EXPECT_FALSE(number.StartRoll()) << "no score";
    // Only the magnitude appears among the digits: 2, 0, 5, 0, without the sign.
    number.SetScore(-2050);
    ASSERT_TRUE(number.StartRoll());
    EXPECT_FALSE(number.StartRoll()) << "already rolling";
    EXPECT_EQ(Shown(number), (std::vector<int>{0, 0, 0, 0}));
    // The 0 is done at once; the 5 takes one increment every second step.
    ASSERT_TRUE(number.Step());
    EXPECT_EQ(number.GetCurrentIndex(), 1);
    EXPECT_EQ(number.GetSubStep(), 1);
    EXPECT_EQ(Shown(number), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_TRUE(number.Step());
    EXPECT_EQ(Shown(number), (std::vector<int>{0, 0, 1, 0}));
    // The 5 already shows 1; eight steps at two per increment bring the other four.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(number.Step());
    }
    EXPECT_EQ(Shown(number), (std::vector<int>{0, 0, 5, 0}));
    ASSERT_TRUE(number.Step());
    EXPECT_EQ(number.GetCurrentIndex(), 2) << "the next 0";
    // Leaving this 0 also gives the top digit its first increment, so the 2 needs just one more,
    // which takes the two steps below.
    ASSERT_TRUE(number.Step());
    EXPECT_EQ(number.GetCurrentIndex(), 3);
    EXPECT_EQ(Shown(number), (std::vector<int>{1, 0, 5, 0}));
    ASSERT_TRUE(number.Step());
    ASSERT_TRUE(number.Step());
    EXPECT_EQ(Shown(number), (std::vector<int>{2, 0, 5, 0}));
    EXPECT_FALSE(number.Step());
    EXPECT_FALSE(number.IsRolling());
}

TEST(ScoreNumber, StopRollMidwayShowsTheWholeNumber) {
    CScoreNumber number;
    number.SetScore(-2050);
    number.StartRoll();
    // Five steps leave the 5 at 2 and the top digit still at 0, so the full number below can only
    // come from StopRoll.
    for (int i = 0; i < 5; ++i) {
        number.Step();
    }
    ASSERT_TRUE(number.StopRoll());
    EXPECT_FALSE(number.IsRolling());
    EXPECT_EQ(Shown(number), (std::vector<int>{2, 0, 5, 0}));
    EXPECT_FALSE(number.Step());
    number.Reset();
    EXPECT_FALSE(number.StopRoll()) << "nothing to show";
    EXPECT_EQ(number.GetDigitCount(), 0);
}

TEST(ScoreNumber, StopRollBeforeARollShowsTheNumber) {
    CScoreNumber number;
    number.SetScore(307);
    // StopRoll needs only a score, not a roll in progress.
    ASSERT_TRUE(number.StopRoll());
    EXPECT_EQ(Shown(number), (std::vector<int>{3, 0, 7}));
}

} // namespace
} // namespace Hessory::testing
