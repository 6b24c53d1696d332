// The table view's mouse and keys: plain shots, the gift shot, props used with a click, the cannon
// level by the right button and the keys, the cursor rule, the seat tooltips and the tracking lock.
#include "ReadyTable.h"
#include "classlib/Cursor.h"
#include "classlib/MessageQueue.h"

#include <cmath>

namespace Dara::tabletests {
namespace {

constexpr int SeatedLevel = 0; // my cannon level in the status record

// Input goes in through the harness or PlatformInput, and the result is read from the requests the
// view sent, the notices shown and the view's members. Screen and table coordinates differ by a
// half turn: screen (x, y) is table (1024 - x, 768 - y). Tests that loop over cases either rebuild
// the table for each case or clear the state the last one left, since Sent keeps growing as long
// as a table lives.
class TableViewInput : public ReadyTable {};

// --- plain shots ---

TEST_F(TableViewInput, TheTableGoesWithoutLeavingATextureStoreBehind) {
    StartReady();
    ASSERT_TRUE(View().m_sceneReady);
    // The mouse move makes the view handle some input before it is destroyed, so the check covers
    // a table that has been used and not just built.
    harness->MouseMove(500, 400);
    harness.reset();
    EXPECT_EQ(FindTextureStore(), nullptr);
}

// The click at 0.1 lies too flat for the cannon and is raised to its limit of pi / 10 =
// 0.31415927. The end point is 237 - 190.2 = 46.8 and 86 + 61.8 = 147.8, cut to (46, 147).
TEST_F(TableViewInput, AClickAtAngleOneTenthFiresAlongTheClampedAngle) {
    auto status = Status();
    status.shotRange[SeatedLevel] = 200;
    StartReady(status);
    harness->Click(AtAngle(0.1, 200).x, AtAngle(0.1, 200).y);

    const auto fired = Sent(SUB_C_FIRE);
    ASSERT_EQ(fired.size(), 1U);
    // 0.31415927 on the screen is pi - 0.31415927 in table terms (the table is turned): 200 px from
    // (237, 86) toward (-0.9511, 0.3090), truncated.
    auto expected = ZeroedRecord<FireRequest>();
    // Colour and sequence are copied from the sent record because the test does not predict them;
    // every other byte must match.
    expected.colour = RecordOf<FireRequest>(fired[0]).colour;
    expected.propMode = NO_PROP_MODE;
    expected.targetDaraId = 0;
    expected.sequence = RecordOf<FireRequest>(fired[0]).sequence;
    expected.end = PackedPoint{46, 147};
    EXPECT_TRUE(SameBytes(fired[0], expected));
    EXPECT_EQ(View().m_myGold, 5000 - 1) << "the shot cost of level 0";
    // The status record already carries 100 of shot spending, so a shot adds to that figure and
    // does not start from 0.
    EXPECT_EQ(View().m_shotSpending, 100 + 1);
    EXPECT_EQ(View().m_shots[SeatedLevel], 1U);
    EXPECT_EQ(View().m_levelSpending[SeatedLevel], 1U);
    EXPECT_EQ(View().m_fireCooldown, 200U);
    EXPECT_EQ(View().m_idleCounter, IdleSeconds);
}

TEST_F(TableViewInput, ASecondClickDuringTheCooldownFiresNothing) {
    StartReady();
    harness->Click(700, 400);
    harness->Click(700, 400);
    EXPECT_EQ(Sent(SUB_C_FIRE).size(), 1U);
    // Clearing the cooldown by hand shows that it alone held back the second click: the same click
    // now fires.
    View().m_fireCooldown = 0;
    harness->Click(700, 400);
    EXPECT_EQ(Sent(SUB_C_FIRE).size(), 2U);
}

TEST_F(TableViewInput, GoldBelowTheCostShowsTheRechargeBoxAndFiresNothing) {
    StartReady();
    // The cheapest shot costs 1, so 0 gold is one short. The refusal must leave both the gold and
    // the shot spending as they were.
    View().m_myGold = 0;
    ExpectTipBox();
    harness->Click(700, 400);
    ASSERT_EQ(tips.size(), 1U);
    EXPECT_EQ(tips[0], CString(u"金币不足！请充值！"));
    EXPECT_EQ(links[0], CString(GetTextureStore()->m_rechargeLink));
    EXPECT_FALSE(links[0].IsEmpty()) << "the status record's recharge link";
    EXPECT_TRUE(Sent(SUB_C_FIRE).empty());
    EXPECT_EQ(View().m_myGold, 0);
    EXPECT_EQ(View().m_shotSpending, 100);
}

TEST_F(TableViewInput, ClicksThatMustNotFire) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the arranging lambdas capture nothing; the
        // view is handed in.
        void (*arrange)(CTableView&);
        CPoint at;
    };
    const Case cases[] = {
        {"frozen",
         [](CTableView& view) { view.m_frozen[MY_POSITION] = 1, view.m_frozenSeconds[MY_POSITION] = 9; },
         CPoint(700, 400)},
        {"a turtle game started", [](CTableView& view) { view.m_turtleStarted = 1; }, CPoint(700, 400)},
        {"a turtle game running", [](CTableView& view) { view.m_turtleRunning = 1; }, CPoint(700, 400)},
        {"below the cannon", [](CTableView&) {}, CPoint(MY_PIVOT.x + 30, MY_PIVOT.y + 20)},
        {"below the sea", [](CTableView&) {}, CPoint(500, 700)},
    };
    for (const Case& c : cases) {
        // Each case starts from a new table, so a freeze or a turtle flag from one case cannot be
        // what stops the shot in the next. The last two cases change no state: there the position
        // of the click alone must stop it.
        StartReady();
        c.arrange(View());
        harness->Click(c.at.x, c.at.y);
        EXPECT_TRUE(Sent(SUB_C_FIRE).empty()) << c.what;
        // The gold is checked too, since a shot could be paid for without being sent.
        EXPECT_EQ(View().m_myGold, 5000) << c.what;
        harness.reset();
    }
}

TEST_F(TableViewInput, AClickAtTheTopAsksForTheWindowDragUnlessFullScreen) {
    StartReady();
    CWnd* main = AfxGetMainWnd();
    ASSERT_NE(main, nullptr);
    CRect before;
    main->GetWindowRect(&before);
    PlatformInput::MouseDown(View(), CPoint(500, 20));
    // The press only queues the request to drag; the queue has to be run before the move, or the
    // window would not follow the pointer.
    MessageQueue::DispatchAll();
    PlatformInput::MouseMove(View(), CPoint(530, 60));
    // The view moved with the window: the pointer is over the point it pressed.
    PlatformInput::MouseUp(View(), CPoint(500, 20));
    CRect after;
    main->GetWindowRect(&after);
    // The window moves by the pointer's own offset, from (500, 20) to (530, 60): 30 across and 40
    // down.
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 40);
    EXPECT_TRUE(Sent(SUB_C_FIRE).empty());

    // Setting the flag alone is enough to switch the drag off; no display change is needed here.
    GetTextureStore()->m_fullScreen = 1;
    PlatformInput::MouseDown(View(), CPoint(500, 20));
    MessageQueue::DispatchAll();
    PlatformInput::MouseMove(View(), CPoint(530, 60));
    PlatformInput::MouseUp(View(), CPoint(530, 60));
    CRect fullScreen;
    main->GetWindowRect(&fullScreen);
    EXPECT_EQ(fullScreen, after) << "in full screen a click at the top is a plain click";
    EXPECT_TRUE(Sent(SUB_C_FIRE).empty()) << "above the sea";
}

TEST_F(TableViewInput, TheArmedGiftShotFiresThePierceShotAtTheMouse) {
    StartReady();
    View().m_giftArmed[MY_POSITION] = 1;
    harness->Click(512, 300);
    const auto pierced = Sent(SUB_C_PIERCE_SHOT);
    ASSERT_EQ(pierced.size(), 1U);
    const auto request = RecordOf<PierceShotRequest>(pierced[0]);
    EXPECT_EQ(request.pivot.x, MY_TABLE_PIVOT.x);
    EXPECT_EQ(request.pivot.y, MY_TABLE_PIVOT.y);
    // The aim is the mouse point turned into table terms: (512, 300) becomes (512, 468).
    EXPECT_EQ(request.aim.x, 1024 - 512);
    EXPECT_EQ(request.aim.y, 768 - 300);
    EXPECT_TRUE(Sent(SUB_C_FIRE).empty());
    EXPECT_EQ(View().m_myGold, 5000) << "the gift shot costs nothing";
}

// --- props used with a click ---

TEST_F(TableViewInput, AnIceNetOnTheEmptySeatSendsNothing) {
    StartReady();
    SelectProp(0);
    harness->Click(View().m_cannonPivot[EMPTY_POSITION].x, View().m_cannonPivot[EMPTY_POSITION].y);
    EXPECT_TRUE(Sent(SUB_C_USE_PROP_ON_USER).empty());
    EXPECT_TRUE(Sent(SUB_C_FIRE).empty()) << "the click belongs to the prop";
    // A refused use must not cost the prop, so the single net is still there.
    EXPECT_EQ(View().m_propBar.GetPropCount(0), 1);
}

// One net is held, so this use takes the count to 0. That must also end the selection: the id
// becomes -1, and the last prop request tells the server that no prop mode is in force.
TEST_F(TableViewInput, TheLastIceNetIsUsedUpAndDeselected) {
    StartReady();
    SelectProp(0);
    const CPoint target = View().m_cannonPivot[RIGHT_POSITION];
    harness->Click(target.x, target.y);

    const auto used = Sent(SUB_C_USE_PROP_ON_USER);
    ASSERT_EQ(used.size(), 1U);
    auto expected = ZeroedRecord<UsePropOnUserRequest>();
    expected.targetChair = RIGHT;
    expected.propId = 0;
    EXPECT_TRUE(SameBytes(used[0], expected));
    EXPECT_TRUE(NoticeShown(u"您对玩家[乙]已使用了道具冰网！"));
    EXPECT_TRUE(NoticeShown(u"您购买的 冰网 道具已用完。"));
    EXPECT_EQ(View().m_propBar.GetPropCount(0), 0);
    // The status record brings 200 of prop spending, and the net adds its price of 10.
    EXPECT_EQ(View().m_propSpending, 200 + 10);
    EXPECT_EQ(View().m_propBar.GetSelectedPropId(), -1);
    const auto selections = Sent(SUB_C_USE_PROP);
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(RecordOf<UsePropRequest>(selections.back()).propMode, NO_PROP_MODE);
}

TEST_F(TableViewInput, APropOnAnotherPlayerNamesThem) {
    struct Case {
        int prop;
        bool frozen;
        LPCWSTR notice;
    };
    // The breaker, prop 1, works only on a frozen seat, so its case freezes the target first; the
    // other two need a seat that is not frozen.
    for (const Case c : {Case{0, false, u"您对玩家[乙]已使用了道具冰网！"},
                         Case{2, false, u"您对玩家[乙]已使用了道具混浊剂！"},
                         Case{1, true, u"您对玩家[乙]已使用了破冰器道具！"}}) {
        StartReady();
        if (c.frozen) {
            Freeze(RIGHT_POSITION);
        }
        SelectProp(c.prop);
        const CPoint target = View().m_cannonPivot[RIGHT_POSITION];
        harness->Click(target.x, target.y);
        EXPECT_TRUE(NoticeShown(c.notice)) << c.prop;
        ASSERT_EQ(Sent(SUB_C_USE_PROP_ON_USER).size(), 1U) << c.prop;
        EXPECT_EQ(RecordOf<UsePropOnUserRequest>(Sent(SUB_C_USE_PROP_ON_USER)[0]).propId, DWORD(c.prop));
        // The ready table holds one more of each prop than its number, so after one use the count
        // equals the prop's number: prop 2 goes from 3 to 2.
        EXPECT_EQ(View().m_propBar.GetPropCount(c.prop), c.prop) << "one used";
        // The view must not thaw another player's seat by itself, so after the breaker the seat
        // still reads as frozen.
        EXPECT_TRUE(View().IsFrozen(RIGHT_POSITION) == c.frozen) << "the server thaws another seat";
        harness.reset();
    }
}

// Unlike a use on another seat, the breaker on my own seat clears the freeze in the view at once,
// without waiting for an answer. The request still goes out and one of the two breakers is spent.
TEST_F(TableViewInput, TheBreakerOnMyFrozenSeatUnfreezesAtOnce) {
    StartReady();
    Freeze(MY_POSITION);
    SelectProp(1);
    harness->Click(MY_PIVOT.x, MY_PIVOT.y - 30);
    ASSERT_EQ(Sent(SUB_C_USE_PROP_ON_USER).size(), 1U);
    EXPECT_EQ(RecordOf<UsePropOnUserRequest>(Sent(SUB_C_USE_PROP_ON_USER)[0]).targetChair, ME);
    EXPECT_FALSE(View().IsFrozen(MY_POSITION));
    EXPECT_TRUE(NoticeShown(u"您已使用了破冰器，破除冰网冻结！"));
    EXPECT_EQ(View().m_propBar.GetPropCount(1), 1);
}

TEST_F(TableViewInput, TheBreakerOnASeatThatIsNotFrozenSendsNothing) {
    StartReady();
    SelectProp(1);
    harness->Click(MY_PIVOT.x, MY_PIVOT.y - 30);
    EXPECT_TRUE(Sent(SUB_C_USE_PROP_ON_USER).empty());
    // Both breakers are left, because a use that would have no effect is dropped before it is
    // counted.
    EXPECT_EQ(View().m_propBar.GetPropCount(1), 2);
}

TEST_F(TableViewInput, TrackingWithoutALockShowsTheNoticeAndFiresNothing) {
    StartReady();
    SelectProp(5);
    harness->Click(700, 400);
    EXPECT_TRUE(NoticeShown(u"请锁定目标后发射追踪炮！"));
    EXPECT_TRUE(Sent(SUB_C_FIRE).empty());
    // No ammunition is spent on the refused shot: all six remain.
    EXPECT_EQ(View().m_propBar.GetPropCount(5), 6);
}

TEST_F(TableViewInput, ACannonPropShotEndsWhereItsKindSays) {
    auto status = Status();
    status.shotRange[PROP_SHOT_LEVEL] = 300;
    StartReady(status);
    // Straight up from my pivot: in table terms straight down from (237, 86), by the click's distance
    // (armour-piercing), 2000 (rebound) or the range of level 7.
    const CPoint click(MY_PIVOT.x, MY_PIVOT.y - 100);
    struct Case {
        int prop;
        PackedPoint end;
    };
    // The turned angle is a hair past pi/2: both coordinates truncate just below the round figures.
    for (const Case c : {Case{3, {236, 185}}, Case{4, {236, 2085}}, Case{6, {236, 385}}}) {
        SelectProp(c.prop);
        // The previous shot in the loop left a cooldown of 200, which would swallow this click.
        View().m_fireCooldown = 0;
        // Requests pile up over the loop, so each pass counts from where the last one ended.
        const auto before = Sent(SUB_C_FIRE).size();
        harness->Click(click.x, click.y);
        ASSERT_EQ(Sent(SUB_C_FIRE).size(), before + 1) << c.prop;
        const auto request = RecordOf<FireRequest>(Sent(SUB_C_FIRE).back());
        EXPECT_EQ(request.end.x, c.end.x) << c.prop;
        EXPECT_EQ(request.end.y, c.end.y) << c.prop;
        EXPECT_EQ(request.propMode, c.prop);
        EXPECT_EQ(View().m_propBar.GetPropCount(c.prop), c.prop) << "one of " << c.prop + 1 << " used";
        EXPECT_EQ(View().m_fireCooldown, 200U);
        SelectProp(c.prop);
    }
    EXPECT_EQ(View().m_myGold, 5000) << "prop shots cost no gold";
}

// An armed gift shot and a cannon prop exclude each other, and the armed shot wins: the key gives
// a notice and the selection stays at -1.
TEST_F(TableViewInput, ACannonPropWhileTheGiftShotIsArmedIsRefused) {
    StartReady();
    View().m_giftArmed[MY_POSITION] = 1;
    PressKey('7'); // slot 6: the scatter cannon
    EXPECT_TRUE(NoticeShown(u"激光炮弹预备中，无法使用道具子弹！"));
    EXPECT_EQ(View().m_propBar.GetSelectedPropId(), -1);
}

// --- windows through the keys and the mouse ---

TEST_F(TableViewInput, EnterOpensTheChatWindowAndAnEmptyLineClosesIt) {
    StartReady();
    PressKey(VK_RETURN);
    EXPECT_TRUE(View().m_chatWindow.IsShown());
    EXPECT_FALSE(View().m_chatWindow.IsEnabled());
    // The focus goes back to the view so that the second Enter reaches it and not the chat window.
    View().SetFocus();
    PressKey(VK_RETURN);
    EXPECT_FALSE(View().m_chatWindow.IsShown()) << "nothing to send";
    EXPECT_TRUE(harness->ChatSent().empty());
}

TEST_F(TableViewInput, APressOutsideTheSpeechWindowHidesIt) {
    StartReady();
    View().m_speechWindow.Show(true);
    CRect speech;
    View().m_speechWindow.GetWindowRect(&speech);
    // The test means something only if the point really lies outside the window, so that is made
    // sure of before the click.
    ASSERT_FALSE(speech.PtInRect(CPoint(300, 300)));
    harness->Click(300, 300);
    EXPECT_FALSE(View().m_speechWindow.IsShown());
}

TEST_F(TableViewInput, AClippedTextShowsItsWholeTextWhileTheMouseIsOverIt) {
    StartReady();
    // The entry is a reference into the store's own map, so the fields set below are the ones the
    // view looks up when the mouse moves.
    ClippedTextEntry& entry = GetTextureStore()->GetTextTips()[u"test-clipped"];
    CGlTexture strip;
    entry.texture = &strip;
    entry.charset = u"0123456789";
    entry.fullText = u"123456789012";
    entry.rect = CRect(100, 200, 180, 220);
    entry.tip = std::make_unique<CNumberTip>();
    harness->MouseMove(140, 210);
    EXPECT_TRUE(entry.tip->IsShown());
    EXPECT_EQ(entry.tip->GetNumber(), CString(u"123456789012"));
    harness->MouseMove(300, 300);
    EXPECT_FALSE(entry.tip->IsShown());
    // The entry points at the local texture and must leave the store before that texture goes out
    // of scope. The entry reference is dead after this.
    GetTextureStore()->GetTextTips().erase(u"test-clipped");
}

TEST_F(TableViewInput, TheHighlightedShellIsChosenByAClick) {
    StartReady();
    ShellPair pairs[SWAP_PAIR_COUNT] = {};
    View().StartTurtleGame(1, pairs);
    // The choice is opened and the shell's rectangle placed by hand, so the test need not wait for
    // the shells to finish moving.
    View().m_choiceOpen = 1;
    View().m_shells[3]->clickRect = CRect(400, 300, 460, 350);
    // The move must come before the click: it is what highlights shell 3, and the click then
    // chooses the highlighted one.
    harness->MouseMove(430, 320);
    EXPECT_EQ(View().m_highlightedShell, 3U);
    harness->Click(430, 320);
    const auto choices = Sent(SUB_C_TURTLE_CHOICE);
    ASSERT_EQ(choices.size(), 1U);
    // The choice travels as a bare 32-bit number, low byte first, so shell 3 is 3, 0, 0, 0.
    EXPECT_EQ(choices[0].data, std::vector<BYTE>({3, 0, 0, 0}));
    EXPECT_TRUE(Sent(SUB_C_FIRE).empty());
}

// --- keys ---

TEST_F(TableViewInput, KSelectsLevelSevenOncePerPress) {
    StartReady();
    PlatformInput::KeyDown('K');
    // Key actions are polled, so a held key is seen on every call. Two calls with K down must
    // still give one change request.
    View().ProcessKeyActions();
    View().ProcessKeyActions();
    PlatformInput::KeyUp('K');
    const auto changes = Sent(SUB_C_CHANGE_CANNON);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(RecordOf<ChangeCannonRequest>(changes[0]).cannonLevel, 7);
    EXPECT_EQ(View().m_cannonLevel[MY_POSITION], 7);
    EXPECT_EQ(View().m_cannonFlash[MY_POSITION], 1U);
}

// Tab takes the level from 0 to 1 and the right button from 1 to 2, each with its own request.
// With cannon prop 6 selected, Tab, a level key and the right button must leave both the level and
// the number of requests alone.
TEST_F(TableViewInput, TabAndTheRightButtonStepTheLevelUnlessACannonPropIsSelected) {
    StartReady();
    PressKey(VK_TAB);
    harness->RightClick(600, 400);
    EXPECT_EQ(View().m_cannonLevel[MY_POSITION], 2);
    ASSERT_EQ(Sent(SUB_C_CHANGE_CANNON).size(), 2U);
    EXPECT_EQ(RecordOf<ChangeCannonRequest>(Sent(SUB_C_CHANGE_CANNON)[1]).cannonLevel, 2);

    SelectProp(6);
    PressKey(VK_TAB);
    PressKey('A');
    harness->RightClick(600, 400);
    EXPECT_EQ(View().m_cannonLevel[MY_POSITION], 2);
    EXPECT_EQ(Sent(SUB_C_CHANGE_CANNON).size(), 2U);
}

TEST_F(TableViewInput, WithAGameWindowOpenKeysDoNothingAndEscapeClosesIt) {
    StartReady();
    View().m_helpWindow.Show(true);
    // One key of each sort: a level key, the level step, the gift shot key F4 and a prop slot. An
    // open game window has to hold back all of them, while Escape still gets through to close it.
    for (const UINT key : {UINT('K'), UINT(VK_TAB), UINT(VK_F1 + 3), UINT('1')}) {
        PressKey(key);
    }
    EXPECT_TRUE(Sent(SUB_C_CHANGE_CANNON).empty());
    EXPECT_TRUE(Sent(SUB_C_USE_PROP).empty());
    EXPECT_EQ(View().m_cannonLevel[MY_POSITION], 0);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(View().m_helpWindow.IsShown());
}

TEST_F(TableViewInput, NumberKeysSelectTheSlotsProps) {
    StartReady();
    PlatformInput::KeyDown('3');
    // A second key down without a key up is what a held key sends when it repeats; it must not
    // toggle or resend the selection.
    PlatformInput::KeyDown('3');
    PlatformInput::KeyUp('3');
    ASSERT_EQ(Sent(SUB_C_USE_PROP).size(), 1U) << "once per press";
    // Slots count from 0, so key 3 stands for slot 2.
    EXPECT_EQ(View().m_propBar.GetSelectedPropId(), View().m_propBar.GetSlotPropId(2));
}

TEST_F(TableViewInput, TheGiftShotKey) {
    struct Case {
        const char* what;
        DWORD energy;
        int prop;
        DWORD turtle;
        LPCWSTR notice;
        bool sent;
    };
    // The shot needs an energy of 100: 99 does nothing, and at 100 a selected prop or a running
    // turtle game still blocks it with a notice. A prop of -1 means none is selected.
    const Case cases[] = {
        {"below the threshold", 99, -1, 0, nullptr, false},
        {"with a prop selected", 100, 6, 0, u"道具使用中无法使用赠送炮弹！", false},
        {"in a turtle game", 100, -1, 1, u"金龟状态下无法使用赠送炮弹！", false},
        {"armed", 150, -1, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        StartReady();
        // The mouse is placed first because the request takes its aim from the last mouse
        // position: (600, 300) becomes (424, 468).
        harness->MouseMove(600, 300);
        View().m_energy[MY_POSITION] = c.energy;
        View().m_turtleRunning = c.turtle;
        if (c.prop >= 0) {
            SelectProp(c.prop);
        }
        PressKey(VK_F1 + 3);
        if (c.notice != nullptr) {
            EXPECT_TRUE(NoticeShown(c.notice)) << c.what;
        }
        const auto gifts = Sent(SUB_C_GIFT_SHOT);
        ASSERT_EQ(gifts.size(), c.sent ? 1U : 0U) << c.what;
        if (c.sent) {
            auto expected = ZeroedRecord<GiftShotRequest>();
            expected.aim = PackedPoint{1024 - 600, 768 - 300};
            EXPECT_TRUE(SameBytes(gifts[0], expected));
            // The shot uses up all the energy, not just the threshold: 150 drops to 0, not to 50.
            EXPECT_EQ(View().m_energy[MY_POSITION], 0U);
        }
        harness.reset();
    }
}

// Each call moves the cursor 4 pixels along every arrow held, so two calls with right and up give
// 608 and 292. A step past the bound is dropped and not shortened: from 1020 the next x would be
// 1024, so the cursor stays at 1020 and does not go to 1022.
TEST_F(TableViewInput, ArrowKeysMoveTheProgramCursorWithinTheirBounds) {
    StartReady();
    harness->MouseMove(600, 300);
    PlatformInput::KeyDown(VK_RIGHT);
    PlatformInput::KeyDown(VK_UP);
    View().ProcessKeyActions();
    View().ProcessKeyActions();
    EXPECT_EQ(GetCustomCursor().position.x, 608);
    EXPECT_EQ(GetCustomCursor().position.y, 292);
    PlatformInput::KeyUp(VK_RIGHT);
    PlatformInput::KeyUp(VK_UP);

    harness->MouseMove(1020, 300);
    PlatformInput::KeyDown(VK_RIGHT);
    View().ProcessKeyActions();
    PlatformInput::KeyUp(VK_RIGHT);
    EXPECT_EQ(GetCustomCursor().position.x, 1020) << "x 1024 is beyond 1022";
}

TEST_F(TableViewInput, SpaceFiresOnceAtTheCursorUntilReleased) {
    StartReady();
    harness->MouseMove(700, 400);
    PlatformInput::KeyDown(VK_SPACE);
    // With the cooldown cleared, only the held key can stop a second shot, so this tells the two
    // rules apart. After the release the same steps do fire again.
    View().m_fireCooldown = 0;
    PlatformInput::KeyDown(VK_SPACE);
    EXPECT_EQ(Sent(SUB_C_FIRE).size(), 1U);
    PlatformInput::KeyUp(VK_SPACE);
    View().m_fireCooldown = 0;
    PlatformInput::KeyDown(VK_SPACE);
    PlatformInput::KeyUp(VK_SPACE);
    EXPECT_EQ(Sent(SUB_C_FIRE).size(), 2U);
}

TEST_F(TableViewInput, LosingTheFocusClearsEveryKeyState) {
    StartReady();
    PlatformInput::KeyDown(VK_LEFT);
    PlatformInput::KeyDown('K');
    // Neither key is released first. Once the focus is gone the view may not see the key up, and a
    // state left behind would keep moving the cursor or block the next press.
    AfxGetMainWnd()->SetFocus();
    for (const BYTE state : View().m_keyStates) {
        EXPECT_EQ(state, 0);
    }
}

// --- mouse move ---

TEST_F(TableViewInput, TheSeatTooltipShowsTheLatencyInItsColour) {
    StartReady();
    struct Case {
        DWORD latency;
        DWORD colour;
        LPCWSTR text;
    };
    View().m_hoverRect[RIGHT_POSITION] = CRect(100, 600, 200, 640);
    // The values sit on both sides of a colour change, 99 against 100 and 999 against 1000. The
    // colours of 100 and 999 differ too, so there is a further step between them.
    for (const Case c : {Case{99, 0xFF6CFC00, u"延迟: 99"}, Case{100, 0xFFFBDA00, u"延迟: 100"},
                         Case{999, 0xFFFF6000, u"延迟: 999"}, Case{1000, 0xFFFF1A00, u"延迟: 1000"}}) {
        View().m_latency[RIGHT_POSITION] = c.latency;
        harness->MouseMove(150, 620);
        // The tip is held by reference, so the check after the mouse has left reads its new state.
        const CPopupBox& tip = View().m_seatTooltip[RIGHT_POSITION];
        EXPECT_TRUE(tip.m_active != 0) << c.latency;
        EXPECT_EQ(tip.m_colour, c.colour) << c.latency;
        EXPECT_EQ(tip.m_text, CString(c.text));
        harness->MouseMove(500, 300);
        EXPECT_EQ(tip.m_opening, 0) << "outside, the tip hides";
    }
}

TEST_F(TableViewInput, TheMouseAimsMyCannonUnlessFrozen) {
    StartReady();
    harness->MouseMove(400, 300);
    EXPECT_EQ(View().m_aimPoint[MY_POSITION], CPoint(400, 300));
    // Freezing stops only the aim. The last mouse point still follows the pointer.
    Freeze(MY_POSITION);
    harness->MouseMove(420, 320);
    EXPECT_EQ(View().m_aimPoint[MY_POSITION], CPoint(400, 300));
    EXPECT_EQ(View().m_lastMousePoint, CPoint(420, 320));
}

TEST_F(TableViewInput, TheTrackingCannonLocksTheFishUnderTheMouse) {
    StartReady();
    SelectProp(5);
    auto* dara = new CDaraSprite();
    dara->id = 77;
    dara->kind = 11;
    dara->visible = 1;
    dara->x = 500;
    // The heading comes from the step between the previous and the current point: 490 to 500 at
    // the same y is a fish swimming along +x.
    dara->prevX = 490;
    dara->y = 300;
    dara->prevY = 300;
    View().m_daraArray.Add(dara);
    // Heading along +x: the box is 320 long in x and 80 across in y, about table (500, 300), which is
    // the screen point (524, 468).
    harness->MouseMove(524 + 200, 468);
    EXPECT_EQ(View().m_trackedDara, NO_TARGET_DARA);
    harness->MouseMove(524 + 150, 468 + 30);
    EXPECT_EQ(View().m_trackedDara, 77U);
    harness->MouseMove(100, 100);
    EXPECT_EQ(View().m_trackedDara, 77U) << "no match keeps the lock";

    harness->Click(100, 300);
    const auto fired = Sent(SUB_C_FIRE);
    ASSERT_EQ(fired.size(), 1U);
    const auto request = RecordOf<FireRequest>(fired[0]);
    EXPECT_EQ(request.targetDaraId, 77U);
    EXPECT_EQ(request.end.x, 500);
    EXPECT_EQ(request.end.y, 300);
    // The lock lasts for one shot: the click aims at the fish and not at the mouse, then clears
    // the lock, so the next shot needs a new target.
    EXPECT_EQ(View().m_trackedDara, NO_TARGET_DARA);
}

// True means the view has set the cursor itself, here to none; false leaves it to the default
// handling. A selected player prop widens the area: y 720 is refused without one, yet y 740 is
// accepted with prop 0 selected.
TEST_F(TableViewInput, TheCursorRuleHidesTheSystemCursorOverTheSea) {
    StartReady();
    harness->MouseMove(500, 300);
    EXPECT_TRUE(View().ApplyCursorRule(CPoint(500, 300)));
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_FALSE(View().ApplyCursorRule(CPoint(500, 10))) << "the caption row keeps the default";
    EXPECT_FALSE(View().ApplyCursorRule(CPoint(500, 720))) << "below the sea";
    EXPECT_EQ(GetCustomCursor().texture, nullptr);
    SelectProp(0);
    EXPECT_TRUE(View().ApplyCursorRule(CPoint(400, 740)));
    EXPECT_EQ(GetCustomCursor().texture, nullptr) << "a player prop draws its own cursor";
}

} // namespace
} // namespace Dara::tabletests
