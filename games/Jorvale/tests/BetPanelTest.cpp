// The bet panel: its range and presets, the raise box's filter and clamping, the slider, the repeating
// plus and minus, Enter as add; and the grouped numbers it writes.
#include "JorvaleTable.h"

#include "Amounts.h"
#include "GroupedNumber.h"
#include "classlib/PlatformInput.h"

namespace Jorvale::testing {
namespace {

// Shows the panel without a running game. With a cell of 100 the four presets stand for 100, 200,
// 300 and 400, which the range cases below count on.
class BetPanel : public JorvaleTable {
protected:
    void SetUp() override {
        JorvaleTable::SetUp();
        View().SetCellScore(100);
        Panel().ShowControl(true);
        harness.Advance(0);
    }
    CString EditText() const {
        CString text;
        // Panel() cannot be called on a const object; the cast is harmless here because the text
        // is only read.
        const_cast<BetPanel*>(this)->Panel().m_edit.GetWindowText(text);
        return text;
    }
    std::u16string Text() const { return EditText().Text(); }
};

// max and min go into SetScoreRange; the stored pair is what the panel must report afterwards.
// presets tells, from one cell up to four, which buttons must be enabled.
struct RangeCase {
    const char* name;
    INT64 max;
    INT64 min;
    INT64 storedMax;
    INT64 storedMin;
    std::array<bool, PRESET_COUNT> presets;
};

// A maximum below 0 becomes 0, a negative minimum becomes 0, and a minimum above the maximum comes
// down to it: (150, 400) is kept as 150 and 150. A preset equal to the maximum still fits, as 300
// does in the last case. The cases share one panel, so they also show that presets disabled by one
// range come back with the next.
TEST_F(BetPanel, RangeAdjustsItsEndsAndEnablesThePresetsThatFit) {
    const RangeCase cases[] = {
        {"maximum below 0", -5, 3, 0, 0, {false, false, false, false}},
        {"cell 100, maximum 250", 250, 0, 250, 0, {true, true, false, false}},
        {"minimum above the maximum", 150, 400, 150, 150, {true, false, false, false}},
        {"negative minimum", 1000, -7, 1000, 0, {true, true, true, true}},
        {"presets past 32 bits", 300, 0, 300, 0, {true, true, true, false}},
    };
    for (const RangeCase& c : cases) {
        Panel().SetScoreRange(c.max, c.min);
        EXPECT_EQ(Panel().MaxScore(), c.storedMax) << c.name;
        EXPECT_EQ(Panel().MinScore(), c.storedMin) << c.name;
        for (int k = 0; k < PRESET_COUNT; ++k) {
            EXPECT_EQ(Enabled(Panel().m_btPreset[k]), c.presets[k]) << c.name << ", preset " << k + 1;
        }
    }
}

// The maximum is exactly three cells, 6442450941, so the third preset just fits. In 32 bits four
// cells would wrap to -4 and seem to fit as well. The caption is expected without grouping commas,
// unlike the text of the box.
TEST_F(BetPanel, PresetsOfALargeCellAreComputedIn64Bits) {
    View().SetCellScore(0x7FFFFFFF);
    Panel().SetScoreRange(3 * INT64{0x7FFFFFFF}, 0);
    EXPECT_TRUE(Enabled(Panel().m_btPreset[2]));
    EXPECT_FALSE(Enabled(Panel().m_btPreset[3])) << "4 x 2147483647 does not wrap below the maximum";
    CString caption;
    Panel().m_btPreset[3].GetWindowText(caption);
    EXPECT_EQ(caption.Text(), u"8589934588");
}

// A minimum of 0 is not written out, yet the empty box must read as 0. Setting a range rewrites
// the box, so the second call fills in 20 by itself.
TEST_F(BetPanel, MinimumZeroLeavesTheBoxEmptyAndReadsZero) {
    Panel().SetScoreRange(500, 0);
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(Panel().GetScore(), 0);
    Panel().SetScoreRange(500, 20);
    EXPECT_EQ(Text(), u"20");
}

// Each case starts from a given text, presses one key if key is not 0, then types. With a minimum
// of 20, Backspace turns 20 into 2, which is raised to 20 again. With the maximum of 123456, the
// sixth 9 makes 999999, which is cut to 12,3456; further digits only exceed the maximum again.
TEST_F(BetPanel, TypingIsFilteredAndClampedIntoTheRange) {
    struct TypeCase {
        const char* name;
        INT64 min;
        const char16_t* start;
        const char16_t* typed;
        UINT key;
        const char16_t* shown;
    };
    const TypeCase cases[] = {
        {"a deleted digit of the minimum comes back", 20, u"20", u"", VK_BACK, u"20"},
        {"above the maximum shows the maximum", 0, u"", u"999999", 0, u"12,3456"},
        {"a leading 0 into an empty box is the minimum", 20, u"", u"0", 0, u"20"},
        {"letters and signs are dropped", 0, u"", u"1a-2,b3", 0, u"123"},
        {"leading zeros go", 0, u"", u"0045", 0, u"45"},
        {"typing on at the maximum keeps it", 0, u"", u"99999999", 0, u"12,3456"},
    };
    for (const TypeCase& c : cases) {
        // The range has to come before the starting text, because SetScoreRange writes the box
        // itself.
        Panel().SetScoreRange(123456, c.min);
        Panel().m_edit.SetWindowText(c.start);
        // An empty selection at the end puts the caret behind the last digit, where Backspace and
        // the typed text must act.
        Panel().m_edit.SetSel(Panel().m_edit.GetWindowTextLength(), Panel().m_edit.GetWindowTextLength());
        Panel().m_edit.SetFocus();
        if (c.key != 0) {
            // The key code can serve as the character too, since VK_BACK and the backspace
            // character are both 8.
            PlatformInput::KeyDown(c.key, static_cast<char16_t>(c.key));
            PlatformInput::KeyUp(c.key);
            harness.Advance(0);
        }
        harness.Type(c.typed);
        EXPECT_EQ(Text(), c.shown) << c.name;
    }
}

// Eighteen nines still fit into 64 bits. The nineteenth passes 9223372036854775807, so
// ParseGroupedNumber gives -1, and the panel raises that to the minimum of 0 instead of showing
// the maximum.
TEST_F(BetPanel, OverflowingDigitsShowZero) {
    Panel().SetScoreRange(AMOUNT_MAX, 0);
    Panel().m_edit.SetFocus();
    harness.Type(u"9999999999999999999");
    EXPECT_EQ(Text(), u"0") << "nineteen nines overflow to a negative read, shown as 0";
}

TEST_F(BetPanel, DeleteKeyAndRightPressAreDropped) {
    Panel().SetScoreRange(5000, 0);
    Panel().m_edit.SetWindowText(u"1234");
    // With the caret in front of the 1, a Delete that got through would leave 234.
    Panel().m_edit.SetSel(0, 0);
    Panel().m_edit.SetFocus();
    harness.Key(VK_DELETE);
    EXPECT_EQ(Text(), u"1234");
    EXPECT_EQ(Panel().m_edit.SendMessage(WM_RBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(Text(), u"1234");
}

// Each press moves the value by 1, and the third press in either direction meets the end of the
// range. Coming down to 0 shows "0", whereas a fresh range with minimum 0 leaves the box empty.
TEST_F(BetPanel, PlusAndMinusStepWithinTheRange) {
    Panel().SetScoreRange(2, 0);
    Press(IDC_PLUS);
    Press(IDC_PLUS);
    Press(IDC_PLUS);
    EXPECT_EQ(Text(), u"2");
    Press(IDC_MINUS);
    Press(IDC_MINUS);
    Press(IDC_MINUS);
    EXPECT_EQ(Text(), u"0");
    Panel().SetScoreRange(10, 5);
    Press(IDC_MINUS);
    EXPECT_EQ(Text(), u"5") << "below the minimum the slider raises it back";
}

TEST_F(BetPanel, SliderSetsTheValueAndTheValueMovesTheSlider) {
    Panel().SetScoreRange(1000, 0);
    const CRect slider = Panel().SliderRect();
    const int y = (slider.top + slider.bottom) / 2;
    // One pixel inside either edge must already give the exact end of the range, not a value near
    // it.
    harness.Drag(CPoint(slider.left + 1, y), CPoint(slider.right - 1, y));
    EXPECT_EQ(Text(), u"1000");
    harness.Drag(CPoint(slider.right - 1, y), CPoint(slider.left + 1, y));
    EXPECT_EQ(Text(), u"0");
    // The thumb now stands at value 0, the reference for the move to 500, which is half of the
    // range and so belongs in the middle, give or take 2 pixels.
    const int left = Panel().ThumbX();
    Panel().m_edit.SetWindowText(u"500");
    Panel().UpdateSliderFromScore();
    EXPECT_GT(Panel().ThumbX(), left);
    EXPECT_NEAR(Panel().ThumbX(), (slider.left + slider.right) / 2, 2);
}

// The first drag runs 40 pixels past the right edge; the second ends inside and must give the
// maximum to the last digit. That is strict, because 2^63 - 1 has no exact double: it rounds up to
// 2^63, which no longer fits an INT64.
TEST_F(BetPanel, SliderOverAHugeRangeStaysInside) {
    Panel().SetScoreRange(AMOUNT_MAX, 0);
    const CRect slider = Panel().SliderRect();
    const int y = (slider.top + slider.bottom) / 2;
    harness.Drag(CPoint(slider.left + 1, y), CPoint(slider.right + 40, y), 8);
    harness.Drag(CPoint(slider.left + 1, y), CPoint(slider.right - 1, y));
    EXPECT_EQ(ParseGroupedNumber(EditText()), AMOUNT_MAX);
}

TEST_F(BetPanel, HeldPlusRepeatsFrom800MillisecondsUntilRelease) {
    Panel().SetScoreRange(1000, 0);
    CRepeatButton& plus = Panel().m_btPlus;
    PlatformInput::MouseDown(plus, CPoint(4, 4));
    harness.Advance(REPEAT_DELAY - 20);
    EXPECT_EQ(Text(), u"") << "nothing before 800 ms";
    harness.Advance(10 * REPEAT_INTERVAL);
    const INT64 held = ParseGroupedNumber(EditText());
    // The first advance stops 20 ms short of the delay, so the number of repeats in the next ten
    // intervals may differ by one. The checks after the release therefore build on the value read
    // here, not on a fixed 10.
    EXPECT_GE(held, 9);
    EXPECT_LE(held, 11);
    PlatformInput::MouseUp(plus, CPoint(4, 4));
    harness.Advance(0);
    EXPECT_EQ(ParseGroupedNumber(EditText()), held + 1) << "the release click on top";
    harness.Advance(10 * REPEAT_INTERVAL);
    EXPECT_EQ(ParseGroupedNumber(EditText()), held + 1);
}

// This uses the table fixture directly, because Enter has to send a real bet and that needs a
// running game with the own chair to act.
TEST_F(JorvaleTable, EnterInTheBoxAddsOnlyWhileAddIsEnabled) {
    StartGame(ME);
    ASSERT_TRUE(Panel().IsVisible());
    harness.Key(VK_RETURN);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].data, BetBytes(CELL)) << "the minimum raise of a matched turn";

    // Chair 3 raises and the turn returns to the own chair. The panel must be visible again before
    // adding is disabled, or the missing second send would prove nothing about the disabled state.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(3, ME, 20 + CELL, 20)));
    ASSERT_TRUE(Panel().IsVisible());
    Engine().SendMessage(IDM_DISABLE_BET, 0, 0);
    Panel().m_edit.SetFocus();
    harness.Key(VK_RETURN);
    EXPECT_EQ(GameSends().size(), 1u);
}

// Every pair is checked in both directions. 12345678 guards against a leading comma when the
// digits divide evenly by four, and AMOUNT_MIN has a magnitude that no positive INT64 can hold.
TEST(GroupedNumber, PutsACommaAfterEveryFourthDigit) {
    const std::pair<INT64, const char16_t*> cases[] = {
        {0, u"0"},
        {1234, u"1234"},
        {12345, u"1,2345"},
        {12345678, u"1234,5678"},
        {1234567, u"123,4567"},
        {-1234, u"-1234"},
        {-12345, u"-1,2345"},
        {AMOUNT_MIN, u"-922,3372,0368,5477,5808"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatGroupedNumber(value).Text(), text) << value;
        EXPECT_EQ(ParseGroupedNumber(text), value) << value;
    }
}

// The largest amount is accepted and the one directly above it refused, which pins the limit to
// the last digit. Only the sign of the result is checked, since callers need no more than a
// negative value.
TEST(GroupedNumber, ReadsEmptyAsZeroAndTooLongAsNegative) {
    EXPECT_EQ(ParseGroupedNumber(u""), 0);
    EXPECT_EQ(ParseGroupedNumber(u"922,3372,0368,5477,5807"), AMOUNT_MAX);
    EXPECT_LT(ParseGroupedNumber(u"922,3372,0368,5477,5808"), 0);
    EXPECT_LT(ParseGroupedNumber(u"99999999999999999999"), 0);
}

} // namespace
} // namespace Jorvale::testing
