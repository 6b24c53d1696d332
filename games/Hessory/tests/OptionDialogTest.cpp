// The option dialog, the engine's option operation and the "CardSpace" option of the profile.
#include "HessoryTable.h"

#include "classlib/CWinApp.h"
#include "classlib/ModalScript.h"

namespace Hessory::testing {
namespace {

// Checks the card spacing and the two switches on their way between the option dialog, the engine
// and the profile. The dialog is exercised in two ways: created directly to look at its initial
// state, and run modally by the engine with a queued script pressing its buttons. A script must be
// queued before the engine opens the dialog. The last tests start a second client to see how a
// stored spacing is read at start-up.
class OptionDialog : public HessoryTable {
protected:
    void Open() {
        ASSERT_TRUE(dialog.Create(IDD_GAME_OPTION, nullptr));
        dialog.ShowWindow(SW_SHOW);
    }
    // Takes the dialog as a parameter because the modal scripts work on the engine's own dialog,
    // not on the fixture's member.
    static CComboBox& List(CWnd& dialog) {
        return *static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CARD_SPACE));
    }
    // Reads the spacing from the item data, not the list index: index 10 holds spacing 20.
    int Selected() { return static_cast<int>(List(dialog).GetItemData(List(dialog).GetCurSel())); }

    CGameOptionDialog dialog;
};

TEST_F(OptionDialog, ListsTheSpacingsWithTheirValuesUnderItsCaption) {
    Open();
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, CString(u"游戏配置"));
    ASSERT_EQ(List(dialog).GetCount(), 16);
    for (int index = 0; index < 16; ++index) {
        CString text;
        List(dialog).GetLBText(index, text);
        CString expected;
        // Index 0 stands for spacing 10 and index 15 for 25, the two ends of the list.
        expected.Format(u"%2ld", 10 + index);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(List(dialog).GetItemData(index), static_cast<DWORD_PTR>(10 + index));
    }
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ENABLE_SOUND), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ALLOW_LOOKON), BST_UNCHECKED);
}

TEST_F(OptionDialog, ASpacingOfThirtyOpensWithTwentySelected) {
    // Has to be set before Open(), since the selection is made while the dialog is created.
    dialog.m_dwCardHSpace = 30;
    Open();
    EXPECT_EQ(Selected(), 20);
}

TEST_F(OptionDialog, OkStoresTheSwitchesTheSpacingAndTheProfile) {
    CGlobalUnits& units = *CGlobalUnits::GetInstance();
    units.bAllowSoundEffect = TRUE;
    units.bAllowLookon = FALSE;
    ModalScript::Queue([](ModalLoop& loop) {
        ASSERT_NE(loop.dialog, nullptr);
        CComboBox& list = List(*loop.dialog);
        EXPECT_EQ(static_cast<int>(list.GetItemData(list.GetCurSel())), 20);
        // The search from -1 covers the whole list and finds "15" at index 5.
        list.SetCurSel(list.FindStringExact(-1, u"15"));
        loop.dialog->CheckDlgButton(IDC_ENABLE_SOUND, BST_UNCHECKED);
        loop.dialog->CheckDlgButton(IDC_ALLOW_LOOKON, BST_CHECKED);
        loop.dialog->SendMessage(WM_COMMAND, IDOK);
    });
    Engine().ShowGameOption();
    EXPECT_EQ(Engine().CardSpace(), 15u);
    for (const CCardControl& control : View().m_cardControl) {
        EXPECT_EQ(control.GetCardSpace(), 15);
    }
    EXPECT_EQ(units.bAllowSoundEffect, 0);
    EXPECT_EQ(units.bAllowLookon, 1);
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"CardSpace", 0), 15u);
}

TEST_F(OptionDialog, CancelChangesNothing) {
    ModalScript::Queue([](ModalLoop& loop) {
        // Index 0 is spacing 10, so a cancel that stored its selection would show up as 10 below.
        List(*loop.dialog).SetCurSel(0);
        loop.dialog->SendMessage(WM_COMMAND, IDCANCEL);
    });
    Engine().ShowGameOption();
    EXPECT_EQ(Engine().CardSpace(), 20u);
    // 77 is the default passed in, so getting it back shows that the key holds no stored value.
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"CardSpace", 77), 77u) << "nothing written";
}

struct StoredCase {
    int stored;
    DWORD read;
};

class StoredSpacing : public OptionDialog, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSpacing, TheEngineReadsAStoredSpacingOutsideTheListAsTwenty) {
    // The fixture's engine has already started by now, so a second client is needed whose profile
    // is written before its Start().
    CClientApp otherApp;
    TableHarness other(otherApp, FiveChairs());
    otherApp.WriteProfileInt(u"GameOption", u"CardSpace", GetParam().stored);
    ASSERT_TRUE(other.Start());
    auto& engine = other.EngineAs<CClientEngine>();
    EXPECT_EQ(engine.CardSpace(), GetParam().read);
    EXPECT_EQ(engine.TableView().m_cardControl[0].GetCardSpace(), static_cast<int>(GetParam().read));
}

// 9 and 26 lie just outside the list's 10 to 25, while 10 and 25 are its ends and are kept.
INSTANTIATE_TEST_SUITE_P(Spacings, StoredSpacing,
                         ::testing::Values(StoredCase{9, 20}, StoredCase{10, 10}, StoredCase{25, 25},
                                           StoredCase{26, 20}, StoredCase{-1, 20}));

} // namespace
} // namespace Hessory::testing
