// The rule dialog: combo values typed or chosen, 16-bit limits, read-only for the confirmer.
#include "OstrelTable.h"

#include "classlib/CComboBox.h"

namespace Ostrel::testing {
namespace {

class RuleDialogTest : public OstrelTable {
protected:
    // A fatal failure here skips the test body, so each test can rely on a shown dialog holding
    // 600 seconds, 30 seconds and 3 periods.
    void SetUp() override {
        StartTable();
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(ME, 0, Rules(600, 30, 3))));
        ASSERT_TRUE(Shown(Dialog()));
    }
    CRuleDialog& Dialog() { return View().m_ruleDialog; }
    CComboBox& Combo(UINT id) { return *dynamic_cast<CComboBox*>(Dialog().GetDlgItem(id)); }
    // The selection goes first: dropping it also clears the edit field, so the reverse order would
    // lose the typed text.
    void Type(UINT id, LPCWSTR text) {
        Combo(id).SetCurSel(-1);
        Combo(id).SetWindowText(text);
    }
    // OK; true when the dialog reported readiness.
    bool PressOk() {
        // Counted before the press, so ready messages sent earlier in the same test are not
        // mistaken for this one.
        const auto before = ReadySends().size();
        Dialog().SendMessage(WM_COMMAND, IDOK, 0);
        harness.Advance(0);
        return ReadySends().size() > before;
    }
};

TEST_F(RuleDialogTest, TheRulesFillTheCombos) {
    // Main time entries carry minutes, so 600 seconds selects the item with 10; the other combo
    // carries seconds.
    EXPECT_EQ(Combo(IDC_MAIN_TIME).GetItemData(Combo(IDC_MAIN_TIME).GetCurSel()), 10u);
    EXPECT_EQ(Combo(IDC_BYO_YOMI).GetItemData(Combo(IDC_BYO_YOMI).GetCurSel()), 30u);
    // 420 seconds is 7 minutes, which no entry offers, so it appears as text with no selection.
    Dialog().SetRules(Rules(420, 45, 3));
    Dialog().FillFromRules();
    EXPECT_EQ(Combo(IDC_MAIN_TIME).GetCurSel(), -1);
    CString text;
    Combo(IDC_MAIN_TIME).GetWindowText(text);
    EXPECT_TRUE(text == u"7");
}

TEST_F(RuleDialogTest, TypedValuesAreTakenAndBadOnesKeepTheDialogOpen) {
    // Minutes become seconds in a 16-bit field: 1093 gives 65580, above 65535, while 1092 below
    // gives 65520 and fits.
    const struct {
        UINT id;
        LPCWSTR text;
        bool accepted;
    } cases[] = {
        {IDC_BYO_YOMI, u"4a", false},    {IDC_BYO_YOMI, u"", false},
        {IDC_BYO_YOMI, u"65536", false}, {IDC_PERIODS, u"70000", false},
        {IDC_MAIN_TIME, u"1093", false}, {IDC_MAIN_TIME, u"99999999999", false},
    };
    for (const auto& c : cases) {
        Type(c.id, c.text);
        EXPECT_EQ(PressOk(), c.accepted) << static_cast<int>(c.id);
        EXPECT_TRUE(Shown(Dialog()));
        // Puts good values back, so a refusal in the next case comes from its own text.
        Dialog().FillFromRules();
    }
    Type(IDC_BYO_YOMI, u"45");
    Type(IDC_MAIN_TIME, u"1092");
    ASSERT_TRUE(PressOk());
    const GoRules rules = Engine().Rules();
    EXPECT_EQ(rules.byoYomiSeconds, 45);
    EXPECT_EQ(rules.mainTime, 65520);
    EXPECT_EQ(rules.periods, 3);
    EXPECT_EQ(rules.regretAllowed, 1) << "kept as the engine gave it";
}

TEST_F(RuleDialogTest, UncheckedByoYomiGivesZeros) {
    Dialog().CheckDlgButton(IDC_BYO_YOMI_ON, BST_UNCHECKED);
    // Text that would be refused while the box is checked must not block OK once it is unchecked.
    Type(IDC_BYO_YOMI, u"4a");
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(Engine().Rules().byoYomiSeconds, 0);
    EXPECT_EQ(Engine().Rules().periods, 0);
    EXPECT_EQ(ReadySends().back().data.size(), 10u);
}

} // namespace
} // namespace Ostrel::testing
