// The cap dialog, the confirmation dialog and the option dialog.
#include "KelsaryTable.h"

#include "CGameOptionDialog.h"
#include "classlib/CComboBox.h"
#include "classlib/ModalScript.h"

namespace Kelsary::testing {
namespace {

// The fixture seats four players before each test, and the dialogs examined are mostly the view's
// own, already created as its children.
class Dialogs : public KelsaryTable {
protected:
    void SetUp() override { SeatFour(); }
    // Reads the list as the player sees it, in order, and checks on the way that each entry
    // carries a positive number as item data beside its text.
    std::vector<CString> Entries() {
        auto* list = static_cast<CComboBox*>(View().m_capDialog.GetDlgItem(IDC_CAP_LIST));
        std::vector<CString> texts;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetLBText(i, text);
            texts.push_back(text);
            EXPECT_GT(list->GetItemData(i), 0U);
        }
        return texts;
    }
};

TEST_F(Dialogs, TheCapListRunsToTheLimitWithTenThousandInPlainDigits) {
    CDoorCapDialog& dialog = View().m_capDialog;
    // Each call fills the list anew. A limit keeps the entries up to and including it, so 50000
    // leaves six.
    dialog.SetCapLimit(50000);
    EXPECT_EQ(Entries(), (std::vector<CString>{u"100", u"500", u"1000", u"5000", u"10000", u"5万"}));
    // Zero means no limit, and the full list appears.
    dialog.SetCapLimit(0);
    const std::vector<CString> all = Entries();
    ASSERT_EQ(all.size(), 11U);
    EXPECT_EQ(all.back(), CString(u"1000万"));
    EXPECT_EQ(dialog.SelectedCap(), 100) << "entry 0 selected";
    // Below the smallest entry, 100, nothing fits. The limit itself then serves as the selected
    // cap.
    dialog.SetCapLimit(99);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(dialog.SelectedCap(), 99) << "an empty list answers with the limit itself";
}

TEST_F(Dialogs, TheCapCountdownSendsTheFirstEntryAndEnterOrEscapeTheSelectedOne) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ROUND_START, RoundStart(ME, 0)));
    harness.Advance(ROUND_START_DELAY);
    ASSERT_TRUE(View().m_capDialog.IsWindowVisible());
    harness.Advance(CAP_COUNTDOWN_MS - 1000);
    EXPECT_TRUE(harness.SentWith(SUB_C_CAP).empty());
    // With nothing chosen, the end of the countdown answers with entry 0, which is 100.
    harness.Advance(1000);
    ASSERT_EQ(harness.SentWith(SUB_C_CAP).size(), 1U);
    EXPECT_EQ(SentAs<CapChosenRecord>(harness.SentWith(SUB_C_CAP)[0]).cap, 100);
    EXPECT_FALSE(View().m_capDialog.IsWindowVisible());

    // Escape arrives as IDCANCEL and must still send a cap. Index 3 is 5000 in the list 100, 500,
    // 1000, 5000. The dialog is shown again by hand because the previous answer hid it, and the
    // newest record is read because earlier ones stay in the sent list.
    for (const UINT command : {IDOK, IDCANCEL}) {
        auto* list = static_cast<CComboBox*>(View().m_capDialog.GetDlgItem(IDC_CAP_LIST));
        list->SetCurSel(3);
        View().m_capDialog.ShowWindow(SW_SHOW);
        View().m_capDialog.SendMessage(WM_COMMAND, command);
        harness.Advance(0); // the answer is posted
        EXPECT_EQ(SentAs<CapChosenRecord>(harness.SentWith(SUB_C_CAP).back()).cap, 5000) << command;
        EXPECT_FALSE(View().m_capDialog.IsWindowVisible());
    }
}

TEST_F(Dialogs, TheFacesAreSkinnedSizedToTheirPicturesAndCentred) {
    for (CCountdownDialog* dialog : {static_cast<CCountdownDialog*>(&View().m_capDialog),
                                     static_cast<CCountdownDialog*>(&View().m_confirmDialog)}) {
        CRect rect;
        dialog->GetWindowRect(&rect);
        // The window rectangle is in screen coordinates, while the expected centre is a point of
        // the view.
        View().ScreenToClient(&rect);
        EXPECT_EQ(rect.Size(), dialog->GetImageSize());
        EXPECT_EQ(rect.CenterPoint(), CPoint(512, 360));
    }
    for (UINT id : {IDOK, IDCANCEL}) {
        auto* button = static_cast<CSkinButton*>(View().m_confirmDialog.GetDlgItem(id));
        EXPECT_EQ(button->GetStateCount(), 5) << "skin image 211";
        EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, DWORD{BS_OWNERDRAW}) << "drawn by the skin";
    }
    View().m_confirmDialog.SetCap(20000);
    View().m_confirmDialog.ShowWindow(SW_SHOW);
    // Ten million milliseconds are 10000 seconds, too many for the byte that holds the countdown.
    // It must stop at 255, not wrap round to 16.
    View().m_confirmDialog.StartCountdown(true, 10000000);
    EXPECT_EQ(View().m_confirmDialog.GetCountdown(), 255) << "whole seconds in a byte";
    const ViewImage face = harness.RenderWindow(View().m_confirmDialog);
    int black = 0;
    // Counts black pixels in the strip where the question is drawn. The threshold asks for some
    // text there without fixing the exact glyphs.
    for (int y = 48; y < 64; ++y) {
        for (int x = 70; x < 300; ++x) {
            black += face.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(black, 30) << "the question in black";
}

TEST_F(Dialogs, APressOnTheFaceDragsTheDialogItself) {
    CCapConfirmDialog& dialog = View().m_confirmDialog;
    dialog.ShowWindow(SW_SHOW);
    CRect before;
    dialog.GetWindowRect(&before);
    View().ScreenToClient(&before);
    CRect engineBefore;
    Engine().GetWindowRect(&engineBefore);
    // Pressed 12 pixels inside the corner and released 40 to the right and 20 down, which must be
    // exactly the dialog's own shift. The engine's rectangle is compared too, so the drag may not
    // move the window behind it.
    harness.Drag(CPoint(before.left + 12, before.top + 12), CPoint(before.left + 52, before.top + 32));
    CRect after;
    dialog.GetWindowRect(&after);
    View().ScreenToClient(&after);
    EXPECT_EQ(after.TopLeft(), CPoint(before.left + 40, before.top + 20));
    CRect engineAfter;
    Engine().GetWindowRect(&engineAfter);
    EXPECT_EQ(engineAfter, engineBefore);
}

TEST_F(Dialogs, WithoutAnEngineTheAnswerIsDroppedButTheDialogStillCloses) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    CTovrelEngine* engine = CTovrelEngine::m_pTovrelEngine;
    // Answer looks for the engine through this static pointer. It is put back before the clock
    // advances, as the harness goes on working with the engine.
    CTovrelEngine::m_pTovrelEngine = nullptr;
    CDoorCapDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_DOOR_CAP, &parent));
    dialog.SetCapLimit(0);
    dialog.ShowWindow(SW_SHOW);
    dialog.StartCountdown(true, 3000);
    dialog.Answer();
    CTovrelEngine::m_pTovrelEngine = engine;
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetCountdown(), 0);
    // Goes past the 3000 ms countdown: a timer left running after the answer would show up here as
    // a late cap record.
    harness.Advance(5000);
    EXPECT_TRUE(harness.SentWith(SUB_C_CAP).empty());
    // The dialog goes before its parent, and both before their objects leave the stack.
    dialog.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(Dialogs, TheOptionDialogTicksAndStoresTheSoundFlag) {
    CGameOptionDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_GAME_OPTION, nullptr));
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, CString(u"游戏配置"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ENABLE_SOUND), BST_CHECKED);
    dialog.CheckDlgButton(IDC_ENABLE_SOUND, BST_UNCHECKED);
    // The tick mark is carried into the flag by the OK command.
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(dialog.m_bEnableSound, 0);
    Engine().ShowGameOption();
    EXPECT_TRUE(harness.Sent().empty());
}

} // namespace
} // namespace Kelsary::testing
