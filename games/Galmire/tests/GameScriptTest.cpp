// Scripted games through the table: the records the server sends, the bytes the client sends back,
// its clocks, sounds and message lines.
#include "GalmireTable.h"

#include "classlib/PlatformInput.h"

namespace Galmire::testing {
namespace {

using Script = GalmireTable;

// One full hand in the order the server plays it. The steps build on each other: the send counts
// rise from 1 to 3, and each discard reaches the pile at the next draw.
TEST_F(Script, ABankerDeclaresAReadyHandKeepsItAndWinsOnItsOwnDraw) {
    // The banker's 14 tiles are ready after one discard: the offer gains the declaration.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ReadyAfterOneDiscard())));
    EXPECT_EQ(OwnTiles().size(), 14U);
    // The 14 tiles are split for display: 13 in the row and the last dealt one, the five of dots,
    // set apart.
    EXPECT_EQ(View().m_handTileControl.GetTileCount(), 13);
    EXPECT_EQ(View().m_handTileControl.GetDrawnTile(), T(5));
    EXPECT_TRUE(Shown(View().m_operateWindow));
    const CWnd* listen = View().m_operateWindow.GetDlgItem(Mahjong::IDC_OPERATE_LISTEN);
    ASSERT_NE(listen, nullptr);
    EXPECT_TRUE(listen->IsWindowEnabled()) << "the offer gains the ready hand";
    // The server's mask was 0, so the client added the declaration by itself. It must not enable a
    // win along with it.
    EXPECT_FALSE(View().m_operateWindow.GetDlgItem(Mahjong::IDC_OPERATE_WIN)->IsWindowEnabled());
    EXPECT_TRUE(PlayedEffect("start.ogg"));
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME));
    EXPECT_EQ(harness.ClockSecondsLeft(), TURN_SECONDS);

    PlatformInput::Click(*View().m_operateWindow.GetDlgItem(Mahjong::IDC_OPERATE_LISTEN), CPoint(10, 10));
    harness.Advance(0);
    EXPECT_FALSE(Shown(View().m_operateWindow));
    ASSERT_EQ(GameSends().size(), 1U);
    // The declaration carries no tile. The discard that completes it follows as its own message.
    EXPECT_TRUE(SentLast(SUB_C_LISTEN_CARD, {}));
    // Requested and in force are two states. The request stands until a discard that keeps the
    // hand ready has been sent.
    EXPECT_TRUE(Engine().ListenRequested());
    EXPECT_EQ(harness.RunningClockId(), 0) << "the declaration stops the turn clock";

    ASSERT_TRUE(harness.DeliverGame(SUB_S_LISTEN_CARD, Listen(ME)));
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME));
    // The confirmation starts the clock again, now with the shorter time of a listening seat.
    EXPECT_EQ(harness.ClockSecondsLeft(), LISTEN_TURN_SECONDS);
    EXPECT_TRUE(PlayedEffect("ting.ogg"));
    EXPECT_EQ(View().m_cbListenFlag[OWN_SEAT], 1);

    // The east wind would leave no winning tile: refused, nothing sent, the clock runs on.
    Send(IDM_OUT_CARD, Z(1));
    EXPECT_TRUE(Wrote(u"出此牌不符合游戏规则!"));
    // Still the declaration alone.
    EXPECT_EQ(GameSends().size(), 1U);
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME));
    EXPECT_FALSE(Engine().Listening());

    // The five of dots keeps the wait on bamboo 3: sent, and the ready hand is in force.
    Send(IDM_OUT_CARD, T(5));
    EXPECT_TRUE(SentLast(SUB_C_OUT_CARD, {T(5)}));
    EXPECT_TRUE(Engine().Listening());
    EXPECT_FALSE(Engine().ListenRequested());
    // The turn ends with the sending, before the server's echo, so a second discard cannot follow
    // in between.
    EXPECT_EQ(Engine().CurrentChair(), INVALID_CHAIR);
    EXPECT_EQ(View().m_wLargeTileSeat, OWN_SEAT);
    // The voice file is named after the tile byte in hex: five of dots is 0x25. Chair 0 was seated
    // as male.
    EXPECT_TRUE(Played(FrameSound::Kind::UserEffect, "Galmire\\sound\\man\\25.ogg"));

    // The echo changes nothing; the other seat draws and discards.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(ME, T(5))));
    // 14 less one. The tile was already taken out when it was sent, so the echo must not remove
    // another.
    EXPECT_EQ(OwnTiles().size(), 13U);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(OTHER, S(9))));
    EXPECT_EQ(View().m_discardTileControl[OWN_SEAT].GetTileCount(), 1) << "the discard reaches the pile";
    // The dealt tiles are not counted against the wall here, and the one draw takes it down by
    // one.
    EXPECT_EQ(View().m_cbLeftTiles, WALL_TILES - 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, S(9))));
    EXPECT_TRUE(Played(FrameSound::Kind::UserEffect, "Galmire\\sound\\woman\\19.ogg"));

    // A draw that does not win is discarded by itself: the turn clock's first tick stores it, the
    // automatic clock discards it at 14 seconds.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, T(9))));
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME));
    // A draw starts the full turn time even for a listening seat, unlike the turn after the
    // declaration.
    EXPECT_EQ(harness.ClockSecondsLeft(), TURN_SECONDS);
    harness.Advance(1000);
    EXPECT_TRUE(ClockRuns(IDI_AUTO_OUT_CARD, ME));
    // The drawn tile is kept aside while the second clock runs, so the engine knows what to throw
    // when it fires.
    EXPECT_EQ(Engine().StoredTile(), T(9));
    // The declaration and the five of dots. Storing the tile sends nothing yet.
    EXPECT_EQ(GameSends().size(), 2U);
    harness.Advance(1000);
    EXPECT_TRUE(SentLast(SUB_C_OUT_CARD, {T(9)}));
    EXPECT_EQ(GameSends().size(), 3U);
    // Sending clears the store, otherwise a later tick could play the same tile again.
    EXPECT_FALSE(Engine().StoredFlag());
    EXPECT_EQ(Engine().TimeoutCount(), 0) << "a listening seat's automatic play is no time-out";

    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(ME, T(9))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(OTHER, Z(7))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, Z(7))));

    // The winning draw: the offer holds the action window open, the player takes the win.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, S(3), Mahjong::ACTION_WIN)));
    EXPECT_TRUE(Shown(View().m_operateWindow));
    // Longer than the two seconds that an automatic discard needed above.
    harness.Advance(3000);
    EXPECT_EQ(GameSends().size(), 3U) << "an open offer is no automatic play";
    Send(IDM_OPERATE_CARD, Mahjong::ACTION_WIN, 0);
    // A win names no tile, so the second byte is 0.
    EXPECT_TRUE(SentLast(SUB_C_OPERATE_CARD, {Mahjong::ACTION_WIN, 0}));

    // The end: self-drawn, the heavenly-hand and concealed-ready rights.
    Tiles hand = {W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9), Z(1), Z(1), S(1), S(2), S(3)};
    // The 14 tiles include the winning bamboo 3, and the record also carries it on its own as the
    // win tile.
    auto end = EndRecord(ME, S(3), hand, 280);
    end.wProvideChair = ME;
    end.dwWinRights[0] = FAN_CONCEALED_READY;
    end.dwWinRights[1] = FAN_HEAVENLY_HAND;
    // One fan for the concealed ready hand and 13 for the heavenly hand.
    end.cbTotalFan = 14;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_TRUE(PlayedEffect("gameover_win.ogg"));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME));
    EXPECT_EQ(harness.ClockSecondsLeft(), START_SECONDS);
    CGameScoreWindow& score = View().m_scoreWindow;
    // The rights are joined in the order of their words in the record, and each one ends with a
    // space, the last included.
    EXPECT_EQ(score.FanText(), CString(u"门清报听1番 天胡13番 "));
    EXPECT_EQ(score.GetData().cbHandTiles[13], S(3)) << "the winning tile last";
    EXPECT_FALSE(Shown(score)) << "the win animation opens it";
    // The time of one frame multiplied by the number of frames, the full length of the win
    // animation.
    harness.Advance(ACTION_INTERVAL * ACTION_FRAMES);
    EXPECT_TRUE(Shown(score));
    EXPECT_EQ(View().m_lOwnGameScore, 280);

    // Continue: the window goes, the table clears, ready is sent.
    const int readyBefore = ReadySends();
    PlatformInput::Click(score.m_btContinue, CPoint(50, 20));
    harness.Advance(0);
    // Measured as a difference, because ready messages from before this point are in the same log.
    EXPECT_EQ(ReadySends(), readyBefore + 1);
    EXPECT_FALSE(Shown(score));
    EXPECT_EQ(harness.RunningClockId(), 0);
    // The tiles laid out at the end of the game must be gone before the next deal.
    EXPECT_EQ(View().m_tableTileControl[OWN_SEAT].GetTileCount(), 0);
    EXPECT_TRUE(PlayedEffect("btn.ogg"));
}

// A time-out plays for the player and is counted, and three of them hand the seat over to trustee.
// The switch does not come with the third time-out itself but with the next tick of the own clock.
TEST_F(Script, ThreeTimeOutsSwitchTrusteeOnAndTrusteePassesAnOfferAtOnce) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, W(9))));
        // The whole turn time passes without input. The plain hand gets no offer, so the time-out
        // has just a discard to make.
        harness.Advance(TURN_SECONDS * 1000);
        const auto sends = GameSends();
        // Exactly one send for each turn: 1, 2, then 3. The vector's size is asserted before its
        // last entry is read.
        ASSERT_EQ(sends.size(), static_cast<std::size_t>(turn + 1));
        EXPECT_EQ(sends.back().sub, SUB_C_OUT_CARD);
        EXPECT_EQ(sends.back().data, Bytes({W(9)})) << "the drawn tile goes";
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(ME, W(9))));
        EXPECT_EQ(Engine().TimeoutCount(), turn + 1);
    }
    // Three time-outs are on record, but no tick of an own clock has come since, so the switch is
    // still open.
    EXPECT_FALSE(Engine().Trustee());

    // The next tick of the own clock switches trustee on; its automatic play follows at once.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, W(8))));
    harness.Advance(1000);
    EXPECT_TRUE(Engine().Trustee());
    auto sends = GameSends();
    // Three discards and the trustee message. The drawn W(8) is still in hand at this moment.
    ASSERT_EQ(sends.size(), 4U);
    EXPECT_EQ(sends.back().sub, SUB_C_TRUSTEE);
    EXPECT_EQ(sends.back().data, Bytes({1}));
    // The button has to show a switch the player did not make.
    EXPECT_TRUE(View().m_btTrustee.IsToggled());
    EXPECT_TRUE(ClockRuns(IDI_AUTO_OUT_CARD, ME));
    harness.Advance(1000);
    // The second tick throws the tile, so a seat under trustee acts two seconds after its draw.
    EXPECT_TRUE(SentLast(SUB_C_OUT_CARD, {W(8)}));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(ME, W(8))));

    // An offer on the other seat's discard: no window, passed at the first tick.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, Z(5))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, Offer(Mahjong::ACTION_PUNG, Z(5))));
    // With trustee on nobody is there to choose, so the window stays closed although the offer is
    // valid.
    EXPECT_FALSE(Shown(View().m_operateWindow));
    harness.Advance(1000);
    // Action 0 is a pass and goes out without a tile.
    EXPECT_TRUE(SentLast(SUB_C_OPERATE_CARD, {0, 0}));

    // The trustee button switches it off again, and the count starts over.
    PlatformInput::Click(View().m_btTrustee, CPoint(10, 10));
    harness.Advance(0);
    EXPECT_FALSE(Engine().Trustee());
    EXPECT_TRUE(SentLast(SUB_C_TRUSTEE, {0}));
    EXPECT_FALSE(View().m_btTrustee.IsToggled());
    // Without the reset the three old time-outs would switch trustee on again at the next tick.
    EXPECT_EQ(Engine().TimeoutCount(), 0);
}

TEST_F(Script, ADrawnGameOpensTheScoreWindowAtOnceWithoutAWinner) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    // No winner means that EndRecord fills in no hand, so the other seat's tiles are written by
    // hand below.
    auto end = EndRecord(INVALID_CHAIR, 0, {}, 0);
    end.cbHandCount[OTHER] = 2;
    end.cbHandTiles[OTHER][0] = W(1);
    end.cbHandTiles[OTHER][1] = W(2);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_TRUE(PlayedEffect("liu_ju.ogg"));
    const CGameScoreWindow& score = View().m_scoreWindow;
    // There is no win animation to wait for, so no time is advanced before this check.
    EXPECT_TRUE(Shown(score));
    EXPECT_EQ(score.GetData().wWinnerChair, INVALID_CHAIR);
    EXPECT_EQ(score.GetGroupCount(), 0);
    EXPECT_EQ(score.GetData().cbHandCount, 0) << "no hand of chair 0xFFFF";
    // Both hands are still laid open on the table, and the two tiles given above must arrive at
    // the top seat.
    EXPECT_EQ(View().m_tableTileControl[TOP_SEAT].GetTileCount(), 2);
}

// The window has no clock of its own to drift: its number follows the start clock. 25 seconds gone
// and 5 left add up to the full 30.
TEST_F(Script, TheScoreWindowsCountdownFollowsTheStartClockAndClosesTheTableAtZero) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(OTHER, W(1), PlainThirteen(), -40)));
    EXPECT_TRUE(PlayedEffect("gameover_lose.ogg"));
    harness.Advance(25000);
    EXPECT_EQ(View().m_scoreWindow.GetCountdown(), 5);
    // The warning has sounded by the time five seconds are left.
    EXPECT_TRUE(PlayedEffect("warn.ogg"));
    // Checked just before the end, so the close below is known to come from the clock reaching
    // zero.
    EXPECT_FALSE(harness.Closed());
    harness.Advance(5000);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(Script, TaskDoneAboveTheLastIndexChangesNothing) {
    auto start = StartRecord(PlainThirteen(), OTHER);
    const char16_t* text = u"自摸";
    // Copies the two characters without a terminator. The zeroed record supplies the end of the
    // text.
    std::copy(text, text + 2, start.szTaskText[0]);
    start.lTaskValue[0] = 50;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    ASSERT_EQ(View().m_lTaskValue[0], 50);
    auto clear = ZeroedRecord<TaskClearRecord>();
    // Index 3 lies past the last task. The record comes from outside, so the index must be checked
    // before it reaches the task arrays.
    clear.cbTaskIndex = 3;
    // The message still counts as handled. It merely changes nothing, neither the value nor the
    // animation.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_TASK_CLEAR, clear));
    EXPECT_EQ(View().m_lTaskValue[0], 50);
    EXPECT_EQ(View().m_cbTaskCancelRunning, 0);
    clear.cbTaskIndex = 0;
    EXPECT_TRUE(harness.DeliverGame(SUB_S_TASK_CLEAR, clear));
    EXPECT_EQ(View().m_lTaskValue[0], 0);
    EXPECT_EQ(View().m_szTaskText[0][0], 0);
    // A valid index clears value and text at once and starts the cancel animation.
    EXPECT_EQ(View().m_cbTaskCancelRunning, 1);
}

TEST_F(Script, DiscardVoicesNameTheTile) {
    struct Case {
        BYTE tile;
        const char* voice;
    };
    // The name is the tile byte in hex without a leading zero: 0x05 gives 5, 0x21 gives 21. One
    // tile each from the characters, dots and honours is tried.
    const Case cases[] = {{0x05, "Galmire\\sound\\woman\\5.ogg"},
                          {0x21, "Galmire\\sound\\woman\\21.ogg"},
                          {0x37, "Galmire\\sound\\woman\\37.ogg"}};
    for (const Case& c : cases) {
        Engine().PlayDiscardVoice(OTHER, c.tile);
        // The whole entry is compared, so the kind and the loop count must fit too, not just the
        // path.
        EXPECT_EQ(harness.Sounds().back(), (FrameSound{FrameSound::Kind::UserEffect, c.voice, 0})) << c.voice;
    }
    const std::size_t before = harness.Sounds().size();
    // Honours end at 0x37, so 0x3A is no tile, and chair 5 has no player whose gender could pick a
    // folder. Both calls must stay silent, which is why the log's length is compared.
    Engine().PlayDiscardVoice(OTHER, 0x3A);
    Engine().PlayDiscardVoice(5, 0x05);
    EXPECT_EQ(harness.Sounds().size(), before);
}

TEST_F(Script, ActionSoundsByCodeAndGender) {
    struct Case {
        WORD chair;
        BYTE action;
        bool selfDrawn;
        const char* sound;
    };
    // Kong and win take their folder from the player's gender, and the win's suffix tells a
    // claimed win (0) from a self-drawn one (1). The declaration and action 0 use a common sound
    // without a gender folder.
    const Case cases[] = {
        {ME, Mahjong::ACTION_KONG, false, "Galmire\\sound\\man\\43.ogg"},
        {OTHER, Mahjong::ACTION_KONG, false, "Galmire\\sound\\woman\\43.ogg"},
        {ME, Mahjong::ACTION_WIN, false, "Galmire\\sound\\man\\44_0.ogg"},
        {ME, Mahjong::ACTION_SELF_DRAWN_WIN, true, "Galmire\\sound\\man\\44_1.ogg"},
        {ME, Mahjong::ACTION_LISTEN, false, "Galmire\\sound\\ting.ogg"},
        {ME, 0, false, "Galmire\\sound\\send.ogg"},
    };
    for (const Case& c : cases) {
        Engine().PlayActionSound(c.chair, c.action, c.selfDrawn);
        EXPECT_EQ(harness.Sounds().back().name, c.sound);
    }
    // A pung has two recordings, and either may be played, so it stands outside the table of fixed
    // names.
    Engine().PlayActionSound(ME, Mahjong::ACTION_PUNG, false);
    const std::string pung = harness.Sounds().back().name;
    EXPECT_TRUE(pung == "Galmire\\sound\\man\\42_0.ogg" || pung == "Galmire\\sound\\man\\42_1.ogg") << pung;
}

// The hand fits the other seat's W(3) in two ways: below W(4) W(5) as the low tile, or above W(1)
// W(2) as the high one. Taking the high one must remove W(1) and W(2) and leave the other pair
// alone.
TEST_F(Script, AClaimOfTheOtherSeatsDiscardLaysTheGroupAndGivesTheTurn) {
    auto start =
        StartRecord({W(1), W(2), W(4), W(5), W(9), S(1), S(2), S(3), T(4), T(5), T(6), Z(3), Z(3)}, OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, W(3))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY,
                                    Offer(Mahjong::ACTION_CHI_LOW | Mahjong::ACTION_CHI_HIGH, W(3))));
    EXPECT_TRUE(Shown(View().m_operateWindow));
    // One row for each of the two runs in the mask.
    EXPECT_EQ(View().m_operateWindow.GetRowCount(), 2);
    Send(IDM_OPERATE_CARD, Mahjong::ACTION_CHI_HIGH, W(3));
    EXPECT_TRUE(SentLast(SUB_C_OPERATE_CARD, {Mahjong::ACTION_CHI_HIGH, W(3)}));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_RESULT, Claim(ME, OTHER, Mahjong::ACTION_CHI_HIGH, W(3))));
    EXPECT_EQ(Engine().WeaveCount(ME), 1);
    // The claimer has to discard next, and gets the turn without drawing.
    EXPECT_EQ(Engine().CurrentChair(), ME);
    EXPECT_EQ(Engine().LastDiscardChair(), INVALID_CHAIR) << "a claimed discard never reaches the pile";
    // 13 less the two tiles that join the claimed one. W(3) itself never enters the hand.
    EXPECT_EQ(OwnTiles(), (Tiles{W(4), W(5), W(9), S(1), S(2), S(3), T(4), T(5), T(6), Z(3), Z(3)}));
    EXPECT_EQ(View().m_weaveTileControl[OWN_SEAT][0].GetTileCount(), 3);
    EXPECT_EQ(View().m_handTileControl.GetDrawnTile(), Z(3)) << "the last tile stands apart";
    // Two recordings exist for this call as well, so either is accepted.
    EXPECT_TRUE(Played(FrameSound::Kind::UserEffect, "Galmire\\sound\\man\\41_0.ogg") ||
                Played(FrameSound::Kind::UserEffect, "Galmire\\sound\\man\\41_1.ogg"));
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME));
    // The next draw takes nothing into the pile.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(ME, W(9))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(OTHER, S(5))));
    // The other seat's single discard went into the group, so its pile stays empty.
    EXPECT_EQ(View().m_discardTileControl[TOP_SEAT].GetTileCount(), 0);
    // The own W(9) was not claimed and moved to the pile when the other seat drew.
    EXPECT_EQ(View().m_discardTileControl[OWN_SEAT].GetTileCount(), 1);
}

} // namespace
} // namespace Galmire::testing
