// The bank window: its edits over the view while fully shown, the amount rules as typed, and the
// withdraw request through the frame's channel module.
#include "../tests/GameWindowTesting.h"
#include "CBankWindow.h"
#include "classlib/PlatformInput.h"

#include <cstring>

namespace Dara {
namespace {

// Checks the bank window through its public edits, buttons and command numbers. Most tests call
// Open, which creates the window, gives it amounts, places it and brings it to the fully shown
// state; TypeInto then feeds keys to an edit, and OnCommand stands for a button press. What the
// window sends is read from the fixture's recorded channel, and what it tells the user from the
// recorded tips. The order create, amounts, place, Show, OnShown matters, because the edits become
// visible and are emptied at the last step.
class BankWindowTest : public GameWindowTest {
protected:
    void Open(std::int64_t gold, std::int64_t bank) {
        CRect none;
        // A fatal assert needs a function returning void, and it leaves Open alone when it fails.
        ASSERT_TRUE(bank_.Create(&none, 0, CBankWindow::WindowId, &device, nullptr));
        bank_.SetAmounts(gold, bank);
        bank_.SetWindowPos(100, 50, 0, 0, 1);
        bank_.Show(true);
        // Show(true) alone leaves the edits hidden while the window fades in; calling OnShown by
        // hand reaches the end of the fade without running frames.
        bank_.OnShown();
    }
    // Type names no target, so the edit must have the focus first. Keys are used instead of
    // SetWindowText so that the edit's handling of each typed character is exercised.
    void TypeInto(CEdit& edit, LPCWSTR text) {
        edit.SetFocus();
        PlatformInput::Type(text);
    }

    CBankWindow bank_;
};

TEST_F(BankWindowTest, TheEditsStandOverTheViewOnlyWhileTheWindowIsFullyShown) {
    CRect none;
    ASSERT_TRUE(bank_.Create(&none, 0, CBankWindow::WindowId, &device, nullptr));
    EXPECT_EQ(bank_.AmountEdit().GetParent(), &view);
    EXPECT_EQ(bank_.AmountEdit().GetDlgCtrlID(), static_cast<int>(IDC_BANK_AMOUNT));
    EXPECT_EQ(bank_.PasswordEdit().GetDlgCtrlID(), static_cast<int>(IDC_BANK_PASSWORD));
    EXPECT_NE(bank_.PasswordEdit().GetStyle() & ES_PASSWORD, 0U);
    EXPECT_NE(bank_.AmountEdit().GetStyle() & ES_CENTER, 0U);
    EXPECT_EQ(bank_.Button(3).m_checked, 1) << "the withdraw mark";
    bank_.SetWindowPos(100, 50, 0, 0, 1);
    // The edit's place is in view coordinates: the window at (100, 50) plus an offset of (190,
    // 180) gives (290, 230), and the edit is 140 by 20.
    EXPECT_EQ(PlaceOf(bank_.AmountEdit()), CRect(290, 230, 430, 250));
    EXPECT_EQ(PlaceOf(bank_.PasswordEdit()), CRect(290, 338, 430, 358));
    EXPECT_EQ(bank_.PasswordEdit().GetLimitText(), 128U);

    bank_.Show(true);
    EXPECT_FALSE(bank_.AmountEdit().IsWindowVisible()) << "not while fading in";
    // Set after Show and before OnShown, so the empty text found below proves that OnShown does
    // the clearing.
    bank_.AmountEdit().SetWindowText(u"77");
    bank_.OnShown();
    EXPECT_TRUE(bank_.AmountEdit().IsWindowVisible());
    EXPECT_TRUE(bank_.PasswordEdit().IsWindowVisible());
    EXPECT_EQ(TextOf(bank_.AmountEdit()), CString(u""));
    // The password must not survive hiding, so a text is left here for Show(false) to wipe.
    bank_.PasswordEdit().SetWindowText(u"secret");
    bank_.Show(false);
    EXPECT_FALSE(bank_.AmountEdit().IsWindowVisible());
    EXPECT_FALSE(bank_.PasswordEdit().IsWindowVisible());
    EXPECT_EQ(TextOf(bank_.PasswordEdit()), CString(u""));
}

TEST_F(BankWindowTest, TheAmountIsClampedAsItIsTyped) {
    struct Case {
        std::int64_t bank;
        const char16_t* typed;
        const char16_t* shown;
        std::int64_t value;
    };
    // Row by row: a leading zero is dropped; 100000000 is the ceiling even when the bank holds
    // 200000000; otherwise the bank amount is the ceiling, so the last key of 5000 turns 500 into
    // 3000; a letter is skipped; a lone zero stays.
    const Case cases[] = {
        {5000, u"05", u"5", 5},         {200000000, u"1000000000", u"100000000", 100000000},
        {3000, u"5000", u"3000", 3000}, {3000, u"2x9", u"29", 29},
        {3000, u"0", u"0", 0},
    };
    for (const Case& c : cases) {
        // A fresh window for each row keeps the text and maximum of the previous row out of the
        // next.
        CBankWindow window;
        CRect none;
        ASSERT_TRUE(window.Create(&none, 0, CBankWindow::WindowId, &device, nullptr));
        // The gold of 10 lies below most of the expected values, which shows that the bank amount
        // and not the gold sets the limit.
        window.SetAmounts(10, c.bank);
        window.SetWindowPos(0, 0, 0, 0, 1);
        window.Show(true);
        window.OnShown();
        TypeInto(window.AmountEdit(), c.typed);
        EXPECT_EQ(TextOf(window.AmountEdit()), CString(c.shown)) << Utf16ToUtf8(c.typed);
        EXPECT_EQ(window.AmountEdit().m_value, c.value) << Utf16ToUtf8(c.typed);
    }
}

TEST_F(BankWindowTest, BackspaceReadsTheShorterAmount) {
    Open(0, 9000);
    TypeInto(bank_.AmountEdit(), u"123");
    // Deleting must update m_value as well as the text, or a later command would work with the old
    // 123.
    PlatformInput::KeyDown(VK_BACK, u'\b');
    EXPECT_EQ(TextOf(bank_.AmountEdit()), CString(u"12"));
    EXPECT_EQ(bank_.AmountEdit().m_value, 12);
}

TEST_F(BankWindowTest, OkSendsTheWithdrawOfTheAmountWithThePasswordsDigest) {
    Open(500, 3000);
    TypeInto(bank_.AmountEdit(), u"250");
    TypeInto(bank_.PasswordEdit(), u"abc");
    bank_.OnCommand(101, 0, 0, 0);
    ASSERT_EQ(channel.sent.size(), 1U);
    EXPECT_EQ(channel.sent[0].mainCommand, 5);
    EXPECT_EQ(channel.sent[0].subCommand, 3);
    // The record is 75 bytes: a 1, the amount from byte 1 with its low byte first, then the digest
    // from byte 9. 250 fits in one byte, so bytes 2 to 8 stay zero.
    std::vector<BYTE> expected(75, 0);
    expected[0] = 1;
    expected[1] = 250;
    // The MD5 of "abc" in lower-case hex.
    const char* digest = "900150983cd24fb0d6963f7d28e17f72";
    for (int i = 0; i < 32; ++i) {
        // Each digest character takes two bytes with the high one zero. The last, i = 31, lands on
        // byte 71, which leaves bytes 73 and 74 as the terminating zero.
        expected[9 + 2 * i] = static_cast<BYTE>(digest[i]);
    }
    EXPECT_EQ(channel.sent[0].bytes, expected);
    EXPECT_TRUE(bank_.IsShown()) << "the window stays open for the frame's answer";
    EXPECT_EQ(TextOf(bank_.PasswordEdit()), CString(u"abc"));
}

TEST_F(BankWindowTest, AnEmptyFieldShowsItsTipAndSendsNothing) {
    struct Case {
        const char16_t* amount;
        const char16_t* password;
        const char16_t* tip;
    };
    // With both fields empty the amount's tip is expected, so the amount is checked before the
    // password.
    const Case cases[] = {
        {u"", u"abc", u"请输入取款数目。"},
        {u"", u"", u"请输入取款数目。"},
        {u"12", u"", u"请输入取款密码。"},
    };
    Open(500, 3000);
    for (const Case& c : cases) {
        // The whole list is compared with one tip below, so tips of the previous row must go
        // first.
        tips.clear();
        bank_.AmountEdit().SetWindowText(c.amount);
        bank_.PasswordEdit().SetWindowText(c.password);
        ExpectTipBox();
        bank_.OnCommand(101, 0, 0, 0);
        EXPECT_EQ(tips, (std::vector<std::u16string>{c.tip}));
    }
    EXPECT_TRUE(channel.sent.empty());
}

TEST_F(BankWindowTest, WithoutTheChannelModuleNothingIsSent) {
    // Replaces the registered channel with null before the window opens; the recorder itself lives
    // on and can show that nothing reached it.
    Units().RegisterGlobalModule(FrameChannelModuleId, nullptr);
    Open(500, 3000);
    TypeInto(bank_.AmountEdit(), u"250");
    TypeInto(bank_.PasswordEdit(), u"abc");
    bank_.OnCommand(101, 0, 0, 0);
    EXPECT_TRUE(channel.sent.empty());
    EXPECT_TRUE(bank_.IsShown());
}

TEST_F(BankWindowTest, TheMarkStaysCheckedAndCloseHides) {
    Open(500, 3000);
    // Both values are spoiled on purpose, so that finding 1 and 3000 afterwards proves command 103
    // restored them and they were not merely left alone.
    bank_.Button(3).m_checked = 0;
    bank_.AmountEdit().m_maximum = 7;
    bank_.OnCommand(103, 0, 0, 0);
    EXPECT_EQ(bank_.Button(3).m_checked, 1);
    EXPECT_EQ(bank_.AmountEdit().m_maximum, 3000);
    // SetAmounts hands back the gold it was given, and the amount edit's maximum follows the new
    // bank amount at once.
    EXPECT_EQ(bank_.SetAmounts(600, 4000), 600);
    EXPECT_EQ(bank_.AmountEdit().m_maximum, 4000);
    bank_.OnCommand(100, 0, 0, 0);
    EXPECT_FALSE(bank_.IsShown());
}

} // namespace
} // namespace Dara
