// The all-in confirmation, the message dialog and the option dialog.
#include "CGameOptionDialog.h"
#include "IvrennaTable.h"
#include "ShowHand.h"

namespace Ivrenna::testing {
namespace {

class Dialogs : public IvrennaTable {
protected:
    void SetUp() override {
        IvrennaTable::SetUp();
        SeatPlayers();
        ASSERT_TRUE(DeliverFree());
    }
};

TEST_F(Dialogs, ShowHandKnowsItsClassAndTakesItsPictureSize) {
    ShowHand dialog(&View());
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(ShowHand)));
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_STREQ(dialog.GetRuntimeClass()->m_lpszClassName, "ShowHand");
    CRect size;
    int countdown = 0;
    // The callback is set before DoModal, which does not return until the dialog ends. Size and
    // first countdown are copied out from inside the loop because the window is gone afterwards.
    harness.DuringNextModal([&](ModalLoop& loop) {
        loop.dialog->GetWindowRect(&size);
        countdown = static_cast<ShowHand*>(loop.dialog)->GetCountdown();
        const ViewImage shot = harness.RenderWindow(*loop.dialog);
        shot.Save("/tmp/ivrenna-showhand.png");
        harness.Advance(1000);
        EXPECT_EQ(static_cast<ShowHand*>(loop.dialog)->GetCountdown(), 4);
        loop.End(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(size.Width(), 257);
    EXPECT_EQ(size.Height(), 132);
    EXPECT_EQ(countdown, 5);
}

TEST_F(Dialogs, ShowHandLeftAloneEndsCancelledAfterFiveSeconds) {
    ShowHand dialog(&View());
    harness.DuringNextModal([&](ModalLoop& loop) {
        // One millisecond short of five seconds the dialog still stands; the next one ends it as a
        // cancel, so silence is not taken as a yes to the all-in.
        harness.Advance(4999);
        EXPECT_FALSE(loop.Ended());
        harness.Advance(1);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(Dialogs, TheMessageDialogSwallowsSpaceAndEnter) {
    CMessageDialog& dialog = View().m_messageDialog;
    EXPECT_FALSE(Shown(dialog)) << "created hidden, shown by nobody";
    dialog.ShowWindow(SW_SHOW);
    dialog.SetFocus();
    harness.Key(VK_SPACE);
    harness.Key(VK_RETURN);
    EXPECT_TRUE(Shown(dialog));
    // The keys are tried twice: through the harness above, and here at PreTranslateMessage itself,
    // where TRUE means the message goes no further. Without that, Enter would reach the dialog's
    // default handling, which triggers OK.
    for (WPARAM key : {WPARAM{VK_SPACE}, WPARAM{VK_RETURN}}) {
        MSG message{dialog.GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(dialog.PreTranslateMessage(&message)) << key;
    }
    MSG other{dialog.GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_FALSE(dialog.PreTranslateMessage(&other));
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(Shown(dialog)) << "cancel closes it through OK";
}

TEST_F(Dialogs, TheOptionDialogIsRunWithItsDefaultsAndReportsTheBoxes) {
    CGameOptionDialog dialog;
    EXPECT_EQ(dialog.m_sound, 1);
    EXPECT_EQ(dialog.m_lookon, 0);
    CString caption;
    UINT soundChecked = 0;
    harness.DuringNextModal([&](ModalLoop& loop) {
        loop.dialog->GetWindowText(caption);
        soundChecked = loop.dialog->IsDlgButtonChecked(IDC_ENABLE_SOUND);
        // Both boxes are turned against their defaults, 1 to 0 and 0 to 1, so a dialog that failed
        // to carry its boxes back on OK would be caught.
        loop.dialog->CheckDlgButton(IDC_ENABLE_SOUND, BST_UNCHECKED);
        loop.dialog->CheckDlgButton(IDC_ALLOW_LOOKON, BST_CHECKED);
        loop.dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, CString(u"游戏配置"));
    EXPECT_EQ(soundChecked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(dialog.m_sound, 0);
    EXPECT_EQ(dialog.m_lookon, 1);

    harness.DuringNextModal([](ModalLoop& loop) { loop.End(IDCANCEL); });
    // The engine builds its own dialog here, so the script is the evidence: it stays pending
    // unless a modal loop has used it up.
    Engine().ShowGameOption();
    EXPECT_EQ(ModalScript::Pending(), 0u) << "the engine ran it";
}

TEST(ClientApp, AcceptsTheFrameFromVersion663) {
    // Read by bytes: 06 06 must match, the third byte may be 3 or higher, as 8 shows, but not 2,
    // and a last byte of 1 is refused. The two cases with a 7 differ from the first case in just
    // one byte, so each leading byte is tested by itself.
    const std::pair<DWORD, bool> cases[] = {{0x06060300, true},  {0x06060800, true},  {0x06060200, false},
                                            {0x06060301, false}, {0x06070300, false}, {0x07060300, false}};
    for (const auto& [version, accepted] : cases) {
        CClientApp app;
        CTovrelEngine* engine = app.CreateClientEngine(version);
        EXPECT_EQ(engine != nullptr, accepted) << std::hex << version;
        if (engine != nullptr) {
            // The created engine is the caller's to release.
            engine->Release();
        }
    }
}

TEST_F(Dialogs, TheEngineRegistersTheGameAndKeepsItsWindowMinimised) {
    const auto& registration = harness.Frame().Registration();
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->kind, 3);
    EXPECT_EQ(registration->players, 8);
    EXPECT_EQ(registration->clientVersion, 0x06060003u);
    EXPECT_EQ(registration->title, u"德州扑克");
    EXPECT_NE(registration->icon, nullptr);
    EXPECT_EQ(Engine().GetIcon(TRUE), registration->icon);
    EXPECT_TRUE(Engine().AllowBackGroundSound(false));
}

TEST_F(Dialogs, OtherClocksAreNotTheClients) {
    // Chair and seconds are the same in both calls, so the clock's id alone decides; 202 is
    // refused.
    EXPECT_FALSE(Engine().OnEventClockTick(ME, 5, 202));
    EXPECT_TRUE(Engine().OnEventClockTick(ME, 5, IDI_START_GAME));
}

} // namespace
} // namespace Ivrenna::testing
