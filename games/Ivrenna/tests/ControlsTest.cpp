// The amounts' text, the chip split, the betting buttons the amounts allow, and the add-score wheel.
#include "IvrennaTable.h"
#include "classlib/Cursor.h"

#include <climits>

namespace Ivrenna::testing {
namespace {

// The two limits matter most. INT64_MIN has no positive counterpart in INT64, so a formatter that
// simply negated the score would overflow. Its text is also the longest, with 19 digits, 6 commas
// and the sign, so SCORE_TEXT_LENGTH must leave room for 27 characters with the terminating null.
TEST(FormatScore, GroupsDigitsByThreesAndWritesTheSign) {
    const std::pair<INT64, std::u16string> cases[] = {
        {0, u"0"},
        {999, u"999"},
        {1000, u"1,000"},
        {1234567, u"1,234,567"},
        {-5, u"-5"},
        {-1000, u"-1,000"},
        {INT64_MAX, u"9,223,372,036,854,775,807"},
        {INT64_MIN, u"-9,223,372,036,854,775,808"},
    };
    for (const auto& [score, text] : cases) {
        WCHAR buffer[SCORE_TEXT_LENGTH];
        FormatScore(score, buffer);
        EXPECT_EQ(std::u16string(buffer), text) << score;
    }
}

TEST(JettonControl, SplitsAmountsIntoCappedDenominations) {
    struct Case {
        INT64 amount;
        std::array<INT64, 7> chips; // 1000, 500, 100, 50, 10, 5, 1
    };
    // The largest chip goes first, and what the cap cuts off is dropped, not passed down: 12345
    // would need twelve 1000s but gets 6, and the rest of 345 gives three 100s, four 10s and one
    // 5. 1999 stays under the cap and comes out exact. Zero and a negative amount give no chips.
    const Case cases[] = {
        {12345, {6, 0, 3, 0, 4, 1, 0}}, {1, {0, 0, 0, 0, 0, 0, 1}},    {1999, {1, 1, 4, 1, 4, 1, 4}},
        {0, {0, 0, 0, 0, 0, 0, 0}},     {-300, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CJettonControl control;
        control.SetAmount(c.amount);
        for (int i = 0; i < CJettonControl::DENOMINATION_COUNT; ++i) {
            EXPECT_EQ(control.ChipCount(i), c.chips[static_cast<std::size_t>(i)])
                << c.amount << " chip " << i;
        }
    }
}

// The hand opens with the turn at chair 3, so the own betting buttons are decided by the record a
// test sends through OwnTurn and not by the start.
class Buttons : public IvrennaTable {
protected:
    void SetUp() override {
        IvrennaTable::SetUp();
        SeatPlayers();
        DealHand({Card(3, 1), Card(0, 13)}, 3);
    }
    void OwnTurn(INT64 follow, INT64 max, INT64 minAdd) {
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, 20, ME, follow, max, minAdd)));
    }
};

TEST_F(Buttons, TheAmountsChooseTheButtons) {
    struct Case {
        INT64 follow, max, minAdd;
        bool pass, followShown, add;
    };
    const Case cases[] = {
        {20, 1000, 40, false, true, true},    // a bet to follow
        {0, 1000, 20, true, false, true},     // nothing to follow: pass
        {500, 500, 600, false, false, false}, // follow = max: only all-in covers the call
        {20, 30, 40, false, true, false},     // min add above max: no add
    };
    // The cases run on one hand without a reset, so each record must also take away what the one
    // before it put up: the follow button of 20/1000 has to be gone again at 0/1000.
    for (const Case& c : cases) {
        OwnTurn(c.follow, c.max, c.minAdd);
        EXPECT_EQ(Shown(View().m_btPass), c.pass) << c.follow << "/" << c.max;
        EXPECT_EQ(Shown(View().m_btFollow), c.followShown) << c.follow << "/" << c.max;
        EXPECT_EQ(Shown(View().m_btAddScore), c.add) << c.follow << "/" << c.max;
        EXPECT_TRUE(Shown(View().m_btGiveUp));
        EXPECT_TRUE(Shown(View().m_btShowHand));
    }
}

TEST_F(Buttons, AMinimumAboveTheMaximumOpensTheWheelAtTheMaximum) {
    OwnTurn(20, 30, 40);
    // With a minimum add of 40 over a maximum of 30 the add button stays hidden, so the message is
    // sent straight to the view. The minimum is cut to 30, which leaves 30 as the sole opening
    // amount.
    View().SendEngineMessage(IDM_SHOW_ADD_SCORE, 0, 0);
    const CAddScoreControl& wheel = View().m_addScoreControl;
    EXPECT_EQ(wheel.GetMaxScore(), 30);
    EXPECT_EQ(wheel.GetMinScore(), 30);
    EXPECT_EQ(wheel.GetScore(), 30);
}

class Wheel : public IvrennaTable {
protected:
    void SetUp() override {
        IvrennaTable::SetUp();
        SeatPlayers();
        ASSERT_TRUE(DeliverFree());
        wheel().ShowWindow(SW_SHOW);
    }
    CAddScoreControl& wheel() { return View().m_addScoreControl; }
    // A click on the digit of 10^d, in view co-ordinates.
    CPoint DigitPoint(int digit) {
        // Slots count from the units and include the commas, which take slots 3 and 7. Digits 0 to
        // 2 keep their number, 3 to 5 move up by one and the millions land in slot 8; digit 4, the
        // ten thousands, is in slot 5.
        const int slot = digit <= 2 ? digit : (digit <= 5 ? digit + 1 : 8);
        CRect rect;
        wheel().GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return CPoint(rect.left + wheel().SlotLeft(slot) + 11, rect.top + 30);
    }
    void LeftClick(int digit) {
        const CPoint at = DigitPoint(digit);
        harness.Click(at.x, at.y);
    }
    void RightClick(int digit) {
        const CPoint at = DigitPoint(digit);
        harness.RightClick(at.x, at.y);
    }
};

TEST_F(Wheel, TheMaximumSetsTheDigitsAndTheWidth) {
    struct Case {
        INT64 max;
        int digits;
        int width;
    };
    // A new wheel's maximum is 0 already: a first maximum of 0 changes nothing.
    const Case cases[] = {{9, 1, 153},    {0, 1, 153},         {999, 3, 199},
                          {1000, 4, 245}, {9'999'999, 7, 337}, {50'000'000, 7, 337}};
    for (const Case& c : cases) {
        wheel().SetMaxScore(c.max);
        EXPECT_EQ(wheel().GetDigitCount(), c.digits) << c.max;
        EXPECT_EQ(wheel().GetWheelWidth(), c.width) << c.max;
        CRect rect;
        wheel().GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), c.width);
        EXPECT_EQ(rect.Height(), 75);
    }
    EXPECT_EQ(wheel().GetMaxScore(), 9'999'999) << "held to seven digits";
}

TEST_F(Wheel, TheSameMaximumKeepsTheDigitsAndAnotherClearsThem) {
    wheel().SetMaxScore(5000);
    wheel().SetScore(1234);
    // Repeating the maximum must not wipe a dialled amount, but a different one starts from 0.
    // Code that sets up the wheel therefore has to set the maximum before the score or the
    // minimum.
    wheel().SetMaxScore(5000);
    EXPECT_EQ(wheel().GetScore(), 1234);
    wheel().SetMaxScore(9000);
    EXPECT_EQ(wheel().GetScore(), 0);
}

TEST_F(Wheel, AMaximumOfZeroCannotBeMoved) {
    // A step through 1 makes the change to 0 a real one. Then neither turn fits: left would give 1
    // and right would give 9.
    wheel().SetMaxScore(1);
    wheel().SetMaxScore(0);
    LeftClick(0);
    EXPECT_EQ(wheel().GetScore(), 0);
    RightClick(0);
    EXPECT_EQ(wheel().GetScore(), 0);
}

TEST_F(Wheel, ClicksTurnDigitsWithinTheMaximum) {
    wheel().SetMaxScore(1500);
    wheel().SetMinScore(100);
    ASSERT_EQ(wheel().GetScore(), 100);
    LeftClick(0);
    EXPECT_EQ(wheel().GetScore(), 101);
    LeftClick(3);
    EXPECT_EQ(wheel().GetScore(), 1101);
    LeftClick(3);
    EXPECT_EQ(wheel().GetScore(), 1101) << "2,101 is above the maximum";
    RightClick(1);
    EXPECT_EQ(wheel().GetScore(), 1191) << "0 turns to 9 when the value stays within the maximum";
}

TEST_F(Wheel, NineTurnsToZeroAndARefusedRightClickChangesNothing) {
    wheel().SetMaxScore(150);
    wheel().SetScore(9);
    // A digit turns alone, without a carry: 9 becomes 0 and the tens stay as they are.
    LeftClick(0);
    EXPECT_EQ(wheel().GetScore(), 0) << "9 to 0 without a check";
    wheel().SetScore(95);
    RightClick(1);
    EXPECT_EQ(wheel().GetScore(), 85);
    wheel().SetScore(20);
    RightClick(0);
    EXPECT_EQ(wheel().GetScore(), 29) << "0 to 9";
    wheel().SetScore(95);
    // Refused since 995 is above 150; the left click below would make 195.
    RightClick(2);
    EXPECT_EQ(wheel().GetScore(), 95) << "0 to 9 in the hundreds would pass 150";
    LeftClick(2);
    EXPECT_EQ(wheel().GetScore(), 95) << "so would 1 in the hundreds";
}

TEST_F(Wheel, TheOkButtonIsDisabledBelowTheMinimumUntilTheMinimumButton) {
    SetAllStatus(US_PLAYING);
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_START, StartRecord(ME, 0, 1, 1000, 20, 40, {Card(3, 1), Card(0, 2)})));
    harness.Advance(DEAL_TIME);
    // SetUp showed the wheel already; hiding it makes the add button do the opening, with the
    // minimum of 40 from the start record as the first score.
    wheel().ShowWindow(SW_HIDE);
    ClickWindow(View().m_btAddScore);
    ASSERT_EQ(wheel().GetScore(), 40);
    harness.RenderWindow(wheel());
    CWnd* ok = wheel().GetDlgItem(IDC_WHEEL_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsWindowEnabled());
    RightClick(1);
    EXPECT_EQ(wheel().GetScore(), 30);
    harness.RenderWindow(wheel());
    EXPECT_FALSE(ok->IsWindowEnabled()) << "clicks may go below the minimum; OK may not";
    ClickWindow(*wheel().GetDlgItem(IDC_WHEEL_MIN));
    EXPECT_EQ(wheel().GetScore(), 40);
    harness.RenderWindow(wheel());
    EXPECT_TRUE(ok->IsWindowEnabled());
    ClickWindow(*wheel().GetDlgItem(IDC_WHEEL_MAX));
    EXPECT_EQ(wheel().GetScore(), 1000);
    ClickWindow(*wheel().GetDlgItem(IDC_WHEEL_CLOSE));
    EXPECT_FALSE(Shown(wheel()));
    EXPECT_EQ(GameSends(), 0u);
}

TEST_F(Wheel, TheButtonsStandInTheirCornersAndTheDigitsCursorShows) {
    wheel().SetMaxScore(9'999'999);
    wheel().SetScore(1'234'567); // places the buttons anew
    harness.RenderWindow(wheel()).Save("/tmp/ivrenna-wheel.png");
    const int width = wheel().GetWheelWidth();
    const std::pair<UINT, CPoint> corners[] = {{IDC_WHEEL_MAX, {6, 7}},
                                               {IDC_WHEEL_MIN, {6, 40}},
                                               {IDC_WHEEL_OK, {width - 58, 7}},
                                               {IDC_WHEEL_CLOSE, {width - 58, 40}}};
    for (const auto& [id, corner] : corners) {
        CRect rect;
        wheel().GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        // Relative to the wheel here, unlike the click points, which are in the view's
        // co-ordinates. At seven digits the width is 337, so OK and close stand at 279.
        wheel().ScreenToClient(&rect);
        EXPECT_EQ(rect.TopLeft(), corner) << id;
    }
    const CPoint digit = DigitPoint(4);
    harness.MouseMove(digit.x, digit.y);
    EXPECT_EQ(PlatformCursor::ResourceIdOf(GetCursor()), 170);
    CRect rect;
    wheel().GetWindowRect(&rect);
    View().ScreenToClient(&rect);
    const CPoint comma(rect.left + wheel().SlotLeft(3) + 11, rect.top + 30);
    harness.MouseMove(comma.x, comma.y);
    EXPECT_NE(PlatformCursor::ResourceIdOf(GetCursor()), 170) << "a comma slot changes nothing";
}

} // namespace
} // namespace Ivrenna::testing
