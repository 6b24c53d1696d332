// The table view's buttons 201-215, full screen, the settlement data, its window timers (the second
// tick with the idle countdown, the end of the turtle game and of the shell choice) and the chat bubbles.
#include "ReadyTable.h"
#include "classlib/DisplaySettings.h"

namespace Dara::tabletests {
namespace {

// Each test seats the player with StartReady, drives the view by a command, a state change or
// elapsed time, and then reads the view's own members. Time moves only through harness->Advance,
// so a countdown can be checked to the millisecond on both sides of its end.
class TableViewCommands : public ReadyTable {
protected:
    // The button id fills the low word of wParam and the high word stays 0, which is BN_CLICKED,
    // so the view gets what a real button click would send. Advance(0) adds no time, so a press
    // uses up none of the running countdowns.
    void Press(int button) {
        View().SendMessage(WM_COMMAND, static_cast<WPARAM>(button), 0);
        harness->Advance(0);
    }
    static CRect MainRect() {
        CRect rect;
        AfxGetMainWnd()->GetWindowRect(&rect);
        return rect;
    }
};

// The settings window is shown first so that its closing can be seen. TimesOpened matches the end
// of the logged name, so the folder in front of /Sound does not matter.
TEST_F(TableViewCommands, HelpClosesOtherWindowsAndOpensWithTheOpenSound) {
    StartReady();
    View().m_settingsWindow.Show(true);
    Press(ButtonHelp);
    EXPECT_TRUE(View().m_helpWindow.IsShown());
    EXPECT_FALSE(View().m_settingsWindow.IsShown());
    EXPECT_FALSE(View().m_helpWindow.IsEnabled()) << "opened disabled, as every game window";
    EXPECT_EQ(TimesOpened("/Sound/OPEN_WINDOW.wav"), 1);
}

TEST_F(TableViewCommands, TasksShowTheComingSoonBox) {
    StartReady();
    // The box has to be expected before the press that raises it; its text then lands in tips.
    ExpectTipBox();
    Press(ButtonTask);
    ASSERT_EQ(tips.size(), 1U);
    EXPECT_EQ(tips[0], CString(u"正在建设，敬请期待！"));
}

TEST_F(TableViewCommands, SettlementAndCloseOpenTheSettlementWithMyStatistics) {
    // Both buttons must lead to the same settlement, so each gets its own freshly seated table.
    for (const int button : {int(ButtonSettlement), int(ButtonClose)}) {
        StartReady();
        Press(button);
        const CGameOverWindow& settlement = View().m_gameOverWindow;
        EXPECT_TRUE(View().m_gameOverWindow.IsShown()) << button;
        // My seat's gold 1000, spent on shots 100 and on props 200; kind 5: 10 caught at 12.
        EXPECT_EQ(settlement.NetResult(), 1000 - 100 - 200) << button;
        // The cell shows the total for the kind, not the number caught: 10 * 12 = 120.
        EXPECT_EQ(settlement.CellAmountText(5), CString(u"x120")) << button;
        // The table is destroyed before the next StartReady builds another. The settlement
        // reference dies with it and must not be used below this line.
        harness.reset();
    }
}

TEST_F(TableViewCommands, TheHeldPropValueIsSummedInSixtyFourBits) {
    StartReady();
    View().m_propPrice.fill(0);
    // The price itself fits in a DWORD, but three of them do not: 3 * 3000000000 + 2 * 70 =
    // 9000000140, where a 32-bit sum would wrap to 410065548.
    View().m_propPrice[2] = 3000000000U;
    View().m_propPrice[7] = 70;
    // The ready table already holds props, so every count is cleared before the two that matter
    // are set.
    for (int prop = 0; prop < PROP_KIND_COUNT; ++prop) {
        View().m_propBar.SetPropCount(0, prop);
    }
    // SetPropCount takes the count first and the prop second: three of prop 2, then two of prop 7.
    View().m_propBar.SetPropCount(3, 2);
    View().m_propBar.SetPropCount(2, 7);
    EXPECT_EQ(View().HeldPropValue(), 9000000140LL);
}

TEST_F(TableViewCommands, SettingsLoadTheOptionsInForce) {
    StartReady();
    // The options are changed in place through the reference, before the press, because the window
    // takes its values when it opens.
    CGameOptionRecord& options = GetGameOptions();
    options.nVolumeMusic = -1500;
    options.nVolumeSound = -200;
    options.bDaraAllowSound = 0;
    options.nColoerIndex = 3;
    options.crCurrentColor.hue = 120;
    Press(ButtonSettings);
    const CSettingsWindow& settings = View().m_settingsWindow;
    EXPECT_TRUE(View().m_settingsWindow.IsShown());
    EXPECT_EQ(settings.GetVolume(0), -1500);
    EXPECT_EQ(settings.GetVolume(1), -200);
    // The option says whether sound is allowed and the window says whether it is muted, so the
    // value is inverted: allowed 0 gives mute 1.
    EXPECT_EQ(settings.GetMute(), 1);
    EXPECT_EQ(settings.GetColorIndex(), 3);
    EXPECT_EQ(settings.GetCustomColor().hue, 120);
}

TEST_F(TableViewCommands, MinimiseMinimisesTheMainWindow) {
    StartReady();
    Press(ButtonMinimise);
    EXPECT_TRUE(AfxGetMainWnd()->IsIconic());
}

TEST_F(TableViewCommands, TheBankOpensWithMyGold) {
    StartReady();
    // The gold is changed after seating, so the bank has to show the current amount and not the
    // 5000 the table started with.
    View().m_myGold = 4321;
    Press(ButtonBank);
    EXPECT_TRUE(View().m_bankWindow.IsShown());
    EXPECT_EQ(View().m_bankWindow.GetGold(), 4321);
}

// The same button opens the window on the first press and hides it on the second.
TEST_F(TableViewCommands, SpeechAndChatToggle) {
    StartReady();
    struct Case {
        int button;
        CGlWidget* window;
    };
    for (const Case c :
         {Case{ButtonSpeech, &View().m_speechWindow}, Case{ButtonChat, &View().m_chatWindow}}) {
        Press(c.button);
        EXPECT_TRUE(c.window->IsShown()) << c.button;
        Press(c.button);
        EXPECT_FALSE(c.window->IsShown()) << c.button;
    }
}

TEST_F(TableViewCommands, FullScreenThereAndBackWithTheButtonsSwapped) {
    StartReady();
    // Without OpenGL the view made no buttons: the two that swap are made here, 213 shown, 214 hidden.
    CRect place(0, 0, 30, 20);
    ASSERT_TRUE(View().m_btWinMax.Create(&place, 0, ButtonFullScreen, &View().GetDevice(), nullptr));
    ASSERT_TRUE(View().m_btWinReduction.Create(&place, 0, ButtonRestore, &View().GetDevice(), nullptr));
    View().m_btWinMax.Show(true);
    ClearDisplayChanges();
    Press(ButtonRestore);
    EXPECT_TRUE(DisplayChanges().empty()) << "restore does nothing while full screen is off";

    Press(ButtonFullScreen);
    // Each mode change is appended to the list, so entering full screen is entry 0 and leaving it
    // is entry 1.
    ASSERT_EQ(DisplayChanges().size(), 1U);
    EXPECT_EQ(DisplayChanges()[0].width, 1024U);
    EXPECT_EQ(DisplayChanges()[0].height, 768U);
    EXPECT_EQ(DisplayChanges()[0].bitsPerPixel, 32U);
    EXPECT_EQ(DisplayChanges()[0].flags, static_cast<DWORD>(CDS_FULLSCREEN));
    EXPECT_EQ(MainRect(), CRect(0, 0, 1024, 768));
    EXPECT_FALSE(View().m_btWinMax.IsShown());
    EXPECT_TRUE(View().m_btWinReduction.IsShown());
    EXPECT_EQ(GetTextureStore()->m_fullScreen, 1);

    Press(ButtonRestore);
    ASSERT_EQ(DisplayChanges().size(), 2U);
    EXPECT_EQ(DisplayChanges()[1].flags, static_cast<DWORD>(CDS_UPDATEREGISTRY));
    EXPECT_EQ(GetTextureStore()->m_fullScreen, 0);
    EXPECT_TRUE(View().m_btWinMax.IsShown());
    EXPECT_FALSE(View().m_btWinReduction.IsShown());
    // The restored window is 1024x768 at most and shrinks to a smaller screen. It is centred: on a
    // screen 1920 wide, left is (1920 - 1024) / 2 = 448.
    const int width = std::min(GetSystemMetrics(SM_CXSCREEN), 1024);
    const int height = std::min(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(MainRect().Width(), width);
    EXPECT_EQ(MainRect().Height(), height);
    EXPECT_EQ(MainRect().left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
}

// --- timers ---

TEST_F(TableViewCommands, TheTurtleGameEndsThreeSecondsAfterItsResult) {
    StartReady();
    ShellPair pairs[SWAP_PAIR_COUNT] = {};
    View().StartTurtleGame(2, pairs);
    auto result = ZeroedRecord<TurtleResultRecord>();
    View().ShowTurtleResult(result);
    // One millisecond before the three seconds are up the shells still exist; the next millisecond
    // ends the game and resets the whole turtle state, shells and choices included.
    harness->Advance(2999);
    EXPECT_NE(View().m_shells[0], nullptr);
    harness->Advance(1);
    EXPECT_EQ(View().m_turtleStarted, 0U);
    EXPECT_EQ(View().m_turtlePhase, 4);
    EXPECT_EQ(View().m_swapCount, SWAP_PAIR_COUNT);
    EXPECT_EQ(View().m_highlightedShell, NO_SHELL);
    for (const DWORD choice : View().m_shellChoice) {
        EXPECT_EQ(choice, NO_SHELL);
    }
    for (const CBezierMover* shell : View().m_shells) {
        EXPECT_EQ(shell, nullptr);
    }
}

// The phase counts down only while m_shellMove is 0. Five seconds with moving shells leave it at
// 4; after the stop it takes four one-second ticks, so the shells still rest after 3000 ms and
// wake at 4000 ms.
TEST_F(TableViewCommands, TheShellsWakeWhenThePhaseRunsOutOnceTheyStopMoving) {
    StartReady();
    ShellPair pairs[SWAP_PAIR_COUNT] = {};
    View().StartTurtleGame(1, pairs);
    harness->Advance(5000);
    EXPECT_EQ(View().m_turtlePhase, 4) << "no countdown while the shells move";
    View().m_shellMove = 0;
    harness->Advance(3000);
    EXPECT_EQ(View().m_shells[0]->resting, 1U);
    harness->Advance(1000);
    for (const CBezierMover* shell : View().m_shells) {
        EXPECT_EQ(shell->resting, 0U);
    }
}

TEST_F(TableViewCommands, TheShellChoiceClosesWhenItsCountdownEnds) {
    StartReady();
    View().m_choiceOpen = 1;
    // The last argument is the countdown in seconds: the choice is still open at 4999 ms and
    // closed at 5000 ms.
    View().SetShellChoice(NoPosition, 0, 5);
    harness->Advance(4999);
    EXPECT_EQ(View().m_choiceOpen, 1U);
    harness->Advance(1);
    EXPECT_EQ(View().m_choiceOpen, 0U);
}

TEST_F(TableViewCommands, AnIceNetThawsAfterFifteenSeconds) {
    StartReady();
    // The second argument is the seat that used the net and the third the seat it hits, so it is
    // my own position that freezes.
    View().ApplyPropEffect(EFFECT_ICE_NET, RIGHT, ME);
    harness->Advance(14000);
    EXPECT_TRUE(View().IsFrozen(MY_POSITION));
    harness->Advance(1000);
    EXPECT_FALSE(View().IsFrozen(MY_POSITION));
    EXPECT_EQ(View().m_effectSeconds[MY_POSITION], 0U);
}

// The counter falls by one a second from 60. After 50 s it is 10, after three more it is 7, and
// the click puts it back to 60. Another 55 s bring it to 5, where the settlement opens and the
// first countdown sound plays. The sound then repeats at 4, 3, 2, 1 and 0, six in all, and 0
// closes the client.
TEST_F(TableViewCommands, TheIdleCountdownWarnsOpensTheSettlementAndCloses) {
    StartReady();
    harness->Advance(50000);
    EXPECT_EQ(View().m_idleCounter, 10);
    EXPECT_TRUE(NoticeShown(u"60秒未开炮，即将退出游戏。"));
    EXPECT_EQ(TimesOpened("/Sound/COUNT_DOWN.wav"), 0);
    harness->Advance(3000);
    harness->Click(600, 400); // at 7 one click starts the minute again
    EXPECT_EQ(View().m_idleCounter, IdleSeconds);
    EXPECT_FALSE(View().m_gameOverWindow.IsShown());

    harness->Advance(55000);
    EXPECT_TRUE(View().m_gameOverWindow.IsShown()) << "the settlement opens at 5";
    EXPECT_EQ(TimesOpened("/Sound/COUNT_DOWN.wav"), 1);
    EXPECT_FALSE(harness->Closed());
    harness->Advance(5000);
    EXPECT_EQ(TimesOpened("/Sound/COUNT_DOWN.wav"), 6);
    EXPECT_TRUE(harness->Closed()) << "0 closes the client";
}

// --- chat bubbles ---

TEST_F(TableViewCommands, AChatLineShowsTheBubbleOfTheExactNicknameOnly) {
    StartReady();
    View().ShowChatBubble(u"乙", u"你好");
    for (WORD position = 0; position < SeatCount; ++position) {
        EXPECT_EQ(View().m_chatBubble[position].m_active != 0, position == RIGHT_POSITION) << position;
    }
    // A trailing space and a doubled name are both refused, so the nickname is compared whole,
    // without trimming or prefix matching.
    View().ShowChatBubble(u"丙 ", u"近似");
    View().ShowChatBubble(u"丙丙", u"近似");
    EXPECT_EQ(View().m_chatBubble[1].m_active, 0) << "a near match shows nothing";
}

} // namespace
} // namespace Dara::tabletests
