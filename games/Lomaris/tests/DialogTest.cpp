// The notice, request, rule and option dialogs as the engine opens them and the person answers them:
// their countdowns, the bytes their answers send and what they read from their controls.
#include "CGameOptionDialog.h"
#include "LomarisTable.h"
#include "classlib/CComboBox.h"
#include "classlib/CWinApp.h"
#include "classlib/ModalScript.h"

namespace Lomaris::testing {
namespace {

using Dialogs = LomarisTable;

// --- the countdowns ---

TEST(CountdownText, FormatsTheWholeSixtyFourBitCount) {
    EXPECT_EQ(CountdownText(30), CString(u"此对话框在 30 秒后自动关闭"));
    // This count does not fit in 32 bits, so a conversion through a plain int would show another
    // number.
    EXPECT_EQ(CountdownText(5000000000LL), CString(u"此对话框在 5000000000 秒后自动关闭"));
    EXPECT_EQ(CountdownText(-1), CString(u"此对话框在 -1 秒后自动关闭"));
}

// The first showing has 9 - 4 = 5 seconds left when the notice is opened again, and the new count
// must not go on from there. Nine ticks bring it to 0, where it stays visible for one more second
// before the tenth closes it.
TEST_F(Dialogs, TheNoticeClosesAfterNineSecondsAndRestartsAtEveryShowing) {
    View().OpenNoticeDialog();
    ASSERT_TRUE(View().NoticeOpen());
    EXPECT_EQ(View().m_noticeDialog.Countdown(), 9);
    harness.Advance(4000);
    View().OpenNoticeDialog();
    EXPECT_EQ(View().m_noticeDialog.Countdown(), 9) << "shown again: a new count";
    harness.Advance(9000);
    EXPECT_TRUE(View().NoticeOpen());
    EXPECT_EQ(View().m_noticeDialog.Countdown(), 0);
    harness.Advance(1000);
    EXPECT_FALSE(View().NoticeOpen());
    EXPECT_TRUE(harness.Sent().empty());
    EXPECT_FALSE(harness.Closed());
}

TEST_F(Dialogs, TheNoticeSwallowsEnterEscapeAndSpace) {
    View().OpenNoticeDialog();
    // The focus is on the dialog itself, so the keys reach it and not the board window.
    View().m_noticeDialog.SetFocus();
    harness.Key(VK_RETURN);
    harness.Key(VK_ESCAPE);
    harness.Key(VK_SPACE);
    EXPECT_TRUE(View().NoticeOpen());
}

// Unlike the notice and the request dialogs, this one takes Enter as its OK button. The rules are
// already set by the other player, so the person only agrees and one ready report goes out.
TEST_F(Dialogs, EnterConfirmsTheRuleDialog) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 1)));
    View().m_ruleDialog.SetFocus();
    harness.Key(VK_RETURN);
    EXPECT_FALSE(View().RuleDialogOpen());
    EXPECT_EQ(ReadySends().size(), 1U);
    EXPECT_FALSE(harness.Closed());
}

TEST_F(Dialogs, TheNoticeIsClosedByItsButton) {
    View().OpenNoticeDialog();
    ClickItem(View().m_noticeDialog, IDOK);
    EXPECT_FALSE(View().NoticeOpen());
    EXPECT_TRUE(harness.Sent().empty());
}

// --- the request dialogs ---

struct RequestCase {
    const char* name;
    // The server's sub-command that opens the dialog. It is delivered without data.
    WORD serverSub;
    BYTE type;
    // The sub-command the client answers with. Its data is one byte, 1 to agree and 0 to refuse.
    WORD answerSub;
};

class RequestDialogs : public LomarisTable, public ::testing::WithParamInterface<RequestCase> {
protected:
    void SetUp() override {
        // The base SetUp comes first, because the start record needs a running table to be
        // delivered to. Red sits in the other chair, so the person here plays black.
        LomarisTable::SetUp();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OTHER)));
    }
    CRequestDialog& Dialog() { return *View().RequestDialog(GetParam().type); }
};

// A fresh request shows the full 30 seconds. The click has to close the dialog and send exactly
// one answer, so that the server does not hear two for one request.
TEST_P(RequestDialogs, AgreeingSendsOne) {
    const RequestCase& c = GetParam();
    ASSERT_TRUE(harness.DeliverGame(c.serverSub));
    ASSERT_TRUE(View().RequestOpen(c.type));
    EXPECT_EQ(Dialog().Countdown(), 30);
    ClickItem(Dialog(), IDOK);
    EXPECT_FALSE(View().RequestOpen(c.type));
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].sub, c.answerSub);
    EXPECT_EQ(GameSends()[0].data, Bytes({1}));
}

TEST_P(RequestDialogs, RefusingSendsZero) {
    const RequestCase& c = GetParam();
    ASSERT_TRUE(harness.DeliverGame(c.serverSub));
    ClickItem(Dialog(), IDCANCEL);
    EXPECT_FALSE(View().RequestOpen(c.type));
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].sub, c.answerSub);
    EXPECT_EQ(GameSends()[0].data, Bytes({0}));
}

// The count shows 0 for a second; the 31st tick refuses. A new request gets the full 30 seconds.
TEST_P(RequestDialogs, RunningOutRefusesAndTheNextRequestCountsAfresh) {
    const RequestCase& c = GetParam();
    ASSERT_TRUE(harness.DeliverGame(c.serverSub));
    harness.Advance(30000);
    EXPECT_TRUE(View().RequestOpen(c.type));
    EXPECT_EQ(Dialog().Countdown(), 0);
    EXPECT_TRUE(GameSends().empty());
    // Refusing by running out sends the same single 0 byte as the cancel button, so the server
    // cannot tell the two apart.
    harness.Advance(1000);
    EXPECT_FALSE(View().RequestOpen(c.type));
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].sub, c.answerSub);
    EXPECT_EQ(GameSends()[0].data, Bytes({0}));

    ASSERT_TRUE(harness.DeliverGame(c.serverSub));
    EXPECT_EQ(Dialog().Countdown(), 30);
    harness.Advance(30000);
    EXPECT_TRUE(View().RequestOpen(c.type));
    // The single send is still the refusal of the first request. A count carried over from that
    // dialog would have refused the second one by now.
    EXPECT_EQ(GameSends().size(), 1U);
}

// The Enter and Escape keys answer nothing.
TEST_P(RequestDialogs, EnterAndEscapeAreSwallowed) {
    const RequestCase& c = GetParam();
    ASSERT_TRUE(harness.DeliverGame(c.serverSub));
    Dialog().SetFocus();
    harness.Key(VK_RETURN);
    harness.Key(VK_ESCAPE);
    EXPECT_TRUE(View().RequestOpen(c.type));
    EXPECT_TRUE(GameSends().empty());
}

TEST_P(RequestDialogs, TheQuestionOfTheTypeIsDrawn) {
    const RequestCase& c = GetParam();
    ASSERT_TRUE(harness.DeliverGame(c.serverSub));
    const auto image = harness.RenderWindow(Dialog());
    // The question picture sits centred at y 88 on a dark red ground.
    const COLORREF question = image.Pixel(image.Width() / 2 - 120, 90);
    EXPECT_GT(GetRValue(question), 100) << c.name;
    EXPECT_LT(GetGValue(question), 40) << c.name;
}

// The name of each case becomes the end of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lomaris, RequestDialogs,
                         ::testing::Values(RequestCase{"draw", SUB_S_PEACE_REQUEST, REQUEST_TYPE_PEACE,
                                                       SUB_C_PEACE_ANSWER},
                                           RequestCase{"takeBack", SUB_S_REGRET_REQUEST, REQUEST_TYPE_REGRET,
                                                       SUB_C_REGRET_ANSWER}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last argument holds the opponent's open requests as flags, and both can be set at once when
// a running game is restored. Each dialog keeps its own countdown: the click answers the draw with
// 1, and 31 seconds later the take-back still runs out by itself and sends 0.
TEST_F(Dialogs, StatusPlayWithBothFlagsOpensBothAndEachAnswersForItself) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING,
                                      PlayStatus(OTHER, ME, 500, 400, 0, REQUEST_PEACE | REQUEST_REGRET)));
    ASSERT_TRUE(View().RequestOpen(REQUEST_TYPE_PEACE));
    ASSERT_TRUE(View().RequestOpen(REQUEST_TYPE_REGRET));
    ClickItem(View().m_peaceRequest, IDOK);
    EXPECT_TRUE(View().RequestOpen(REQUEST_TYPE_REGRET));
    harness.Advance(31000);
    EXPECT_FALSE(View().RequestOpen(REQUEST_TYPE_REGRET));
    const auto sends = GameSends();
    ASSERT_EQ(sends.size(), 2U);
    EXPECT_EQ(sends[0].sub, SUB_C_PEACE_ANSWER);
    EXPECT_EQ(sends[0].data, Bytes({1}));
    EXPECT_EQ(sends[1].sub, SUB_C_REGRET_ANSWER);
    EXPECT_EQ(sends[1].data, Bytes({0}));
}

TEST_F(Dialogs, TheGameEndClosesTheOpenDialogs) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REQUEST));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_REQUEST));
    View().OpenNoticeDialog();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(4, 0, 0)));
    EXPECT_FALSE(View().RequestOpen(REQUEST_TYPE_PEACE));
    EXPECT_FALSE(View().RequestOpen(REQUEST_TYPE_REGRET));
    EXPECT_FALSE(View().NoticeOpen());
    // Forty seconds outlast the 31 a request dialog needs to refuse, so a countdown still running
    // behind a closed dialog would show up as a send. They stay short of the 90 seconds after
    // which the ready clock closes the client.
    harness.Advance(40000);
    EXPECT_TRUE(GameSends().empty()) << "a closed dialog refuses nothing later";
}

// --- the rule dialog ---

class RuleDialog : public LomarisTable {
protected:
    // Puts the person in red's place with no rules set yet, which is the case where the dialog
    // opens with its controls in use.
    void OpenAsRed(const GameRules& rules) {
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(ME, 0, rules)));
        ASSERT_TRUE(View().RuleDialogOpen());
    }
    CRuleDialog& Dialog() { return View().m_ruleDialog; }
    // The id must belong to a combo box in the open dialog. For another control the cast gives
    // null and the dereference fails.
    CComboBox& Combo(UINT id) { return *dynamic_cast<CComboBox*>(Dialog().GetDlgItem(static_cast<int>(id))); }
    void TypeInto(UINT id, LPCWSTR text) {
        // Dropping the selection also clears the edit field of a combo box, so it has to happen
        // before the text is put in. Without it the chosen item could be read in place of the
        // typed text.
        Combo(id).SetCurSel(-1);
        Combo(id).SetWindowText(text);
    }
    // Reads the rules back from the ready report, so the tests see what the server would get and
    // not what the controls show. With no report it returns empty rules after the failed
    // expectation, since back() needs at least one element.
    GameRules ReadyRules() {
        const auto ready = ReadySends();
        EXPECT_EQ(ready.size(), 1U);
        return ready.empty() ? GameRules{} : TableHarness::RecordOf<GameRules>(ready.back());
    }
    bool Enabled(UINT id) { return Dialog().GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
    bool Visible(UINT id) { return Dialog().GetDlgItem(static_cast<int>(id))->IsWindowVisible() != FALSE; }
};

TEST_F(RuleDialog, TheCombosHoldTheirItemsAndShowTheRules) {
    // The rules are in seconds while the first two combos offer minutes: 3600 seconds select the
    // item 60 and 300 seconds select the item for 5 minutes.
    OpenAsRed(Rules(300, 3600, 45, MODE_CUSTOM));
    ASSERT_EQ(Combo(IDC_GAME_TIME).GetCount(), 3);
    CString text;
    Combo(IDC_GAME_TIME).GetLBText(2, text);
    EXPECT_EQ(text, CString(u"60"));
    EXPECT_EQ(Combo(IDC_GAME_TIME).GetItemData(2), 60U);
    EXPECT_EQ(Combo(IDC_BYO_YOMI).GetCount(), 4);
    EXPECT_EQ(Combo(IDC_GAME_TIME).GetCurSel(), 2);
    EXPECT_EQ(Combo(IDC_STEP_TIME).GetCurSel(), 2);
    // A time without an item of its own is shown as text with nothing selected, so unusual rules
    // from the server are not replaced by a nearby item.
    EXPECT_EQ(Combo(IDC_BYO_YOMI).GetCurSel(), -1) << "45 s is no item";
    Combo(IDC_BYO_YOMI).GetWindowText(text);
    EXPECT_EQ(text, CString(u"45"));
    EXPECT_EQ(Dialog().IsDlgButtonChecked(IDC_MODE_CUSTOM), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(Enabled(IDC_GAME_TIME)) << "the custom mode may change the times";
    EXPECT_TRUE(Enabled(IDC_ALLOW_REGRET));
    EXPECT_EQ(Dialog().IsDlgButtonChecked(IDC_ALLOW_REGRET), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Dialog().Countdown(), 30);
}

// Choosing a mode replaces all three times, whatever the custom rules held, and locks their
// controls. The 45 seconds of byo-yomi from the opening rules must not survive into the slow
// mode's report.
TEST_F(RuleDialog, TheFastAndSlowModesSetTheirTimes) {
    OpenAsRed(Rules(300, 3600, 45, MODE_CUSTOM));
    ClickItem(Dialog(), IDC_MODE_SLOW);
    EXPECT_FALSE(Enabled(IDC_GAME_TIME));
    CString byoYomi;
    Combo(IDC_BYO_YOMI).GetWindowText(byoYomi);
    EXPECT_EQ(byoYomi, CString(u"0")) << "no item has 0 seconds";
    ClickItem(Dialog(), IDOK);
    const GameRules slow = ReadyRules();
    EXPECT_EQ(slow.cbTimeMode, MODE_SLOW);
    EXPECT_EQ(slow.wGameTime, 1800);
    EXPECT_EQ(slow.wStepTime, 180);
    EXPECT_EQ(slow.wByoYomi, 0);
}

// A text typed into one of the time combos and the seconds that must arrive in the ready report.
// The game and step combos take minutes and the byo-yomi combo takes seconds.
struct TypedCase {
    const char* name;
    UINT combo;
    LPCWSTR text;
    WORD expected;
};

class TypedTimes : public RuleDialog, public ::testing::WithParamInterface<TypedCase> {};

// What cannot be read, or whose seconds pass 16 bits, becomes 0; never a wrapped value.
TEST_P(TypedTimes, ReadAsSeconds) {
    const TypedCase& c = GetParam();
    OpenAsRed(Rules(60, 600, 30, MODE_CUSTOM));
    TypeInto(c.combo, c.text);
    ClickItem(Dialog(), IDOK);
    const GameRules rules = ReadyRules();
    // Only the field that belongs to the typed combo is compared.
    const WORD read = c.combo == IDC_GAME_TIME   ? rules.wGameTime
                      : c.combo == IDC_STEP_TIME ? rules.wStepTime
                                                 : rules.wByoYomi;
    EXPECT_EQ(read, c.expected) << c.name;
    EXPECT_EQ(rules.cbTimeMode, MODE_CUSTOM);
}

// The limits follow from the 16-bit fields: 1092 * 60 = 65520 still fits, while 1093 * 60 = 65580
// passes 65535 and gives 0. 71582789 * 60 is 2^32 + 44, so a 32-bit product would wrap to a
// believable 44 seconds.
INSTANTIATE_TEST_SUITE_P(Lomaris, TypedTimes,
                         ::testing::Values(TypedCase{"digitsThenLetter", IDC_GAME_TIME, u"12a", 0},
                                           TypedCase{"empty", IDC_GAME_TIME, u"", 0},
                                           TypedCase{"minus", IDC_STEP_TIME, u"-5", 0},
                                           TypedCase{"twelveMinutes", IDC_GAME_TIME, u"12", 720},
                                           TypedCase{"largestMinutes", IDC_GAME_TIME, u"1092", 65520},
                                           TypedCase{"minutesPastSixteenBits", IDC_STEP_TIME, u"1093", 0},
                                           TypedCase{"beyondAnInt", IDC_GAME_TIME, u"99999999999", 0},
                                           TypedCase{"wrapsAnIntTimesSixty", IDC_GAME_TIME, u"71582789", 0},
                                           TypedCase{"largestSeconds", IDC_BYO_YOMI, u"65535", 65535},
                                           TypedCase{"secondsPastSixteenBits", IDC_BYO_YOMI, u"65536", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Black may only accept or leave, so the time controls are hidden and the rules are painted as
// text in their place. The take-back box stays in view but cannot be changed.
TEST_F(RuleDialog, BlackReadsTheRulesWithoutControls) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 1, Rules(60, 600, 10, MODE_FAST))));
    ASSERT_TRUE(View().RuleDialogOpen());
    EXPECT_FALSE(Visible(IDC_MODE_FAST));
    EXPECT_FALSE(Visible(IDC_GAME_TIME));
    EXPECT_FALSE(Enabled(IDC_ALLOW_REGRET));
    const auto image = harness.RenderWindow(Dialog());
    // The rule lines in their dark red from x 50: the first at y 87.
    auto inkIn = [&](int top) {
        int ink = 0;
        for (int y = top; y < top + 14; ++y) {
            for (int x = 50; x < 200; ++x) {
                const COLORREF pixel = image.Pixel(x, y);
                // Counts the pixels dark enough in red and green to be text. A line passes with
                // more than 10 of them among the 14 * 150 scanned, which proves that something is
                // written there but not what it says.
                ink += GetRValue(pixel) < 140 && GetGValue(pixel) < 90 ? 1 : 0;
            }
        }
        return ink;
    };
    for (int top : {87, 112, 137, 162}) {
        EXPECT_GT(inkIn(top), 10) << "line at " << top;
    }
    EXPECT_EQ(inkIn(190), 0) << "nothing between the lines and the check boxes";
}

TEST(RuleModeName, OnlyTheThreeModesHaveNames) {
    EXPECT_EQ(CString(ModeName(1)), CString(u"快棋模式"));
    EXPECT_EQ(CString(ModeName(2)), CString(u"慢棋模式"));
    EXPECT_EQ(CString(ModeName(3)), CString(u"自定义模式"));
    // A mode outside 1 to 3 gets an empty text, not a null pointer or a neighbouring name, up to
    // the largest value a byte can hold.
    EXPECT_EQ(CString(ModeName(0)), CString(u""));
    EXPECT_EQ(CString(ModeName(4)), CString(u""));
    EXPECT_EQ(CString(ModeName(255)), CString(u""));
}

TEST_F(RuleDialog, ANewShowingRestartsTheCount) {
    OpenAsRed(Rules());
    harness.Advance(20000);
    EXPECT_EQ(Dialog().Countdown(), 10);
    // Setting the rules of a dialog that is already open counts as a new showing, so the 10
    // seconds left become 30 again.
    Dialog().SetRules(Rules(), true, true);
    EXPECT_EQ(Dialog().Countdown(), 30);
}

// --- the option dialog ---

TEST_F(Dialogs, TheOptionDialogShowsBothSwitchesAndKeepsTheSoundSwitch) {
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    // The two switches start with opposite values, so check boxes filled from the wrong switch
    // would be noticed.
    units->bAllowSoundEffect = TRUE;
    units->bAllowLookon = FALSE;
    bool shown = false;
    // ShowGameOption does not return until the dialog has ended, so the steps inside it must be
    // handed over beforehand. They run within the modal loop, and the closing IDOK is what lets
    // the call below return.
    harness.DuringNextModal([&](ModalLoop& loop) {
        shown = true;
        ASSERT_NE(loop.dialog, nullptr);
        CString caption;
        loop.dialog->GetWindowText(caption);
        EXPECT_EQ(caption, CString(u"游戏配置"));
        EXPECT_EQ(loop.dialog->IsDlgButtonChecked(IDC_ENABLE_SOUND), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(loop.dialog->IsDlgButtonChecked(IDC_ALLOW_LOOKON), static_cast<UINT>(BST_UNCHECKED));
        loop.dialog->CheckDlgButton(IDC_ENABLE_SOUND, BST_UNCHECKED);
        loop.dialog->CheckDlgButton(IDC_ALLOW_LOOKON, BST_CHECKED);
        loop.dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Engine().ShowGameOption();
    // Without this the test would pass even if no dialog had opened, since the expectations above
    // run only inside the modal loop.
    EXPECT_TRUE(shown);
    EXPECT_EQ(units->bAllowSoundEffect, 0);
    EXPECT_EQ(units->bAllowLookon, FALSE) << "the look-on switch is only shown";
    // The 7 is a default that the program does not write, so reading 0 shows that the switch was
    // stored and not merely missing.
    EXPECT_EQ(AfxGetApp()->GetProfileInt(u"GameOption", u"EnableSound", 7), 0U);
    // The units are one shared instance, so the values are put back for whatever runs next in the
    // same process.
    units->bAllowSoundEffect = TRUE;
    units->bAllowLookon = TRUE;
}

TEST_F(Dialogs, CancellingTheOptionDialogChangesNothing) {
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    units->bAllowSoundEffect = TRUE;
    harness.DuringNextModal([&](ModalLoop& loop) {
        loop.dialog->CheckDlgButton(IDC_ENABLE_SOUND, BST_UNCHECKED);
        loop.End(IDCANCEL);
    });
    Engine().ShowGameOption();
    EXPECT_EQ(units->bAllowSoundEffect, TRUE);
    // Getting the default back shows that nothing was stored. This holds only if the profile has
    // no such entry when the test begins.
    EXPECT_EQ(AfxGetApp()->GetProfileInt(u"GameOption", u"EnableSound", 7), 7U);
}

} // namespace
} // namespace Lomaris::testing
