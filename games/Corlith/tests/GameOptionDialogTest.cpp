// The option dialog: what it shows, what OK reads back, and the options it keeps in the profile.
#include "CGameOptionDialog.h"
#include "CorlithTable.h"

#include "classlib/PlatformInput.h"

namespace Corlith::testing {
namespace {

// Tests drive a real dialog window through its controls and compare them with the option members,
// in both directions, and with the profile. Each test sets members or profile values first, then
// calls Open or LoadOptions, and then reads the result. The table from the base fixture supplies
// the running app whose profile is used.
class OptionDialog : public CorlithTable {
protected:
    void Open() {
        ASSERT_TRUE(dialog.Create(IDD_GAME_OPTION, nullptr));
        dialog.ShowWindow(SW_SHOW);
    }
    CComboBox& SpacingBox() { return *static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CARD_SPACE)); }
    int ShownSpacing() { return static_cast<int>(SpacingBox().GetItemData(SpacingBox().GetCurSel())); }
    // Clicks the middle of the button as a player would, so the test covers the button itself and
    // not just its command.
    void PressOk() {
        CWnd& ok = *dialog.GetDlgItem(IDOK);
        CRect rect;
        ok.GetClientRect(&rect);
        PlatformInput::Click(ok, rect.CenterPoint());
        harness.Advance(0);
    }

    CGameOptionDialog dialog;
};

TEST_F(OptionDialog, OpensWithItsDefaults) {
    Open();
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, CString(u"游戏配置"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_DEASIL_ORDER), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ENABLE_SOUND), BST_CHECKED);
    EXPECT_EQ(ShownSpacing(), 20);
}

// Ten to twenty-five inclusive makes 16 entries; index 0 holds 10 and index 15 holds 25.
TEST_F(OptionDialog, ListsTheSpacingsTenToTwentyFiveWithTheirValues) {
    Open();
    ASSERT_EQ(SpacingBox().GetCount(), 16);
    for (int index = 0; index < 16; ++index) {
        CString text;
        SpacingBox().GetLBText(index, text);
        CString expected;
        expected.Format(u"%2ld", 10 + index);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(SpacingBox().GetItemData(index), static_cast<DWORD_PTR>(10 + index));
    }
}

// Pairs a spacing put in with the one expected back. A value out of range falls back to 20 and not
// to the nearest limit: 26 gives 20, not 25.
struct ShownCase {
    int spacing;
    int shown;
};

class SpacingShown : public OptionDialog, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(SpacingShown, ASpacingOutsideTheListShowsAsTwenty) {
    // Set before Open, because the selection in the list is made from this member as the dialog
    // opens.
    dialog.m_cardSpacing = GetParam().spacing;
    Open();
    EXPECT_EQ(ShownSpacing(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Spacings, SpacingShown,
                         ::testing::Values(ShownCase{9, 20}, ShownCase{10, 10}, ShownCase{25, 25},
                                           ShownCase{26, 20}, ShownCase{-1, 20}));

TEST_F(OptionDialog, OkReadsTheChoicesBack) {
    Open();
    dialog.CheckDlgButton(IDC_DEASIL_ORDER, BST_UNCHECKED);
    dialog.CheckDlgButton(IDC_ENABLE_SOUND, BST_UNCHECKED);
    // The -1 makes the search cover the list from its start; the text 14 is found at index 4.
    SpacingBox().SetCurSel(SpacingBox().FindStringExact(-1, u"14"));
    PressOk();
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(dialog.m_deasilOrder);
    EXPECT_FALSE(dialog.m_enableSound);
    EXPECT_EQ(dialog.m_cardSpacing, 14);
}

TEST_F(OptionDialog, CancelKeepsTheOptions) {
    Open();
    dialog.CheckDlgButton(IDC_DEASIL_ORDER, BST_UNCHECKED);
    // The box is already unticked here, so the member staying true shows that cancelling does not
    // read the controls back.
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(dialog.m_deasilOrder);
}

TEST_F(OptionDialog, KeepsItsOptionsInTheProfile) {
    dialog.m_deasilOrder = true;
    dialog.m_cardSpacing = 12;
    dialog.SaveOptions();
    CGameOptionDialog other;
    // Starts opposite to the saved value, so the check passes only if LoadOptions overwrites it.
    other.m_deasilOrder = false;
    other.LoadOptions();
    EXPECT_TRUE(other.m_deasilOrder);
    EXPECT_EQ(other.m_cardSpacing, 12);
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"DeasilOrder", 0), 1u);
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"CardSpace", 0), 12u);
}

class SpacingStored : public OptionDialog, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(SpacingStored, AStoredSpacingOutsideTenToTwentyFiveReadsAsTwenty) {
    // Written straight to the profile, so LoadOptions itself has to handle the value.
    app.WriteProfileInt(u"GameOption", u"CardSpace", GetParam().spacing);
    dialog.LoadOptions();
    EXPECT_EQ(dialog.m_cardSpacing, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Spacings, SpacingStored,
                         ::testing::Values(ShownCase{9, 20}, ShownCase{10, 10}, ShownCase{25, 25},
                                           ShownCase{26, 20}));

} // namespace
} // namespace Corlith::testing
