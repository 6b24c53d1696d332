// Scripted games at a four-chair table: the exact bytes the client sends, its clocks, sounds and
// message lines, and the table state it keeps.
#include "MennickTable.h"

namespace Mennick::testing {
namespace {

using Mahjong::IDM_OPERATE_ACTION;

// The scripts need nothing beyond the base fixture, so this empty class only gives them their own
// suite name.
class GameScript : public MennickTable {};

// One game runs on a single table, and each step builds on the hand, piles and wall left by the
// one before. An inserted or reordered record therefore changes the counts expected further down.
TEST_F(GameScript, PlaysAWholeGameAsTheBanker) {
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME, START_SECONDS));
    Send(IDM_START);
    EXPECT_FALSE(Shown(View().m_btStart));
    // The start button's message goes out as a Ready record, not a Game record, so it is counted
    // here and stays out of the payload list compared at the end.
    ASSERT_EQ(ReadySends().size(), 1u);

    // The dice: the banker shows at the half-way point, the deal at the end.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, GameStart(ME, BankerHand())));
    EXPECT_EQ(SoundCount("DRAW_SICE"), 1);
    EXPECT_TRUE(Shown(View().m_diceWindow));
    EXPECT_EQ(View().BankerSeat(), NO_SEAT);
    // The two advances together cover 5900 ms. This first one stops after the banker is shown but
    // before the deal, so both moments can be checked apart.
    harness.Advance(2900);
    EXPECT_EQ(View().BankerSeat(), OWN_SEAT) << "+403 shows the banker";
    EXPECT_EQ(SoundCount("DRAW_SICE"), 2);
    EXPECT_EQ(Hand().GetTileCount(), 0) << "no deal before +401";
    harness.Advance(3000);
    EXPECT_FALSE(Shown(View().m_diceWindow));
    // The banker is dealt 14 tiles. The hand control counts 13 and keeps the fourteenth, 9t, apart
    // as the drawn tile, so its count alone is one short of the hand.
    EXPECT_EQ(Hand().GetTileCount(), 13);
    EXPECT_EQ(Hand().GetDrawnTile(), Tile("9t"));
    EXPECT_TRUE(Hand().IsAcceptingClicks());
    EXPECT_TRUE(View().DiscardPrompt());
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME, OPERATE_SECONDS));
    EXPECT_EQ(SoundCount("GAME_START"), 1);
    for (WORD chair : {LEFT, TOP, RIGHT}) {
        EXPECT_EQ(View().m_userControl[UserControlOf(SeatOf(chair))].GetTileCount(), DEALT_COUNT);
    }

    // The own discard and its echo, then the next chair's draw lays it on the pile.
    Send(IDM_OUT_CARD, Tile("9t"));
    // The tile leaves the hand on the player's own message, before any server record arrives. The
    // check reads the engine's counts, which include the tile standing apart.
    EXPECT_EQ(HandTiles(), Tiles("1w 2w 3w 4w 5w 6w 7s 7s 7s 9s 2t 2t 5t"));
    EXPECT_EQ(View().OutCardSeat(), OWN_SEAT);
    EXPECT_EQ(SoundCount("BOY_T_9"), 1);
    // The server repeats the own discard to its sender. The hand was already reduced and the sound
    // already played, so the count must stay at 1.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(ME, Tile("9t"))));
    EXPECT_EQ(SoundCount("BOY_T_9"), 1) << "the echo of the own discard is silent";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(LEFT, Tile("3s"))));
    // A discard stays pending, open to claims, until the next draw. Only then is it counted in the
    // pile, which is why this check follows the draw and not the discard.
    EXPECT_EQ(View().m_discardControl[OWN_SEAT].GetTileCount(), 1);
    EXPECT_EQ(View().DiscardSeat(), OWN_SEAT);
    EXPECT_EQ(View().CurrentSeat(), SeatOf(LEFT));
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, LEFT, OPERATE_SECONDS));
    // The start record leaves one tile taken at the head of chair 3's wall, and this draw takes
    // one more: 1 + 1 = 2.
    EXPECT_EQ(Engine().WallTaken(3, 0), 2);

    // A pung and kong offered on the left player's discard: two rows; the pung is taken.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(LEFT, Tile("7s"))));
    EXPECT_EQ(View().OutCardSeat(), SeatOf(LEFT));
    EXPECT_EQ(SoundCount("GIRL_S_7"), 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, OperateNotify(0x18, Tile("7s"))));
    EXPECT_TRUE(Shown(View().m_operateWindow));
    EXPECT_EQ(View().m_operateWindow.GetRowCount(), 2);
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME, OPERATE_SECONDS));
    // Choosing a claim only sends the request and hides the window. The group is laid by the
    // result record below, because the server decides which claim wins.
    Send(IDM_OPERATE_ACTION, Mahjong::ACTION_PUNG, Tile("7s"));
    EXPECT_TRUE(View().WaitingPrompt());
    EXPECT_FALSE(Shown(View().m_operateWindow));
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_OPERATE_RESULT, OperateResult(ME, LEFT, Mahjong::ACTION_PUNG, Tile("7s"))));
    EXPECT_EQ(Engine().WeaveCount(ME), 1);
    EXPECT_EQ(View().m_weaveControl[OWN_SEAT][0].GetTileCount(), 3);
    // The pung takes two 7s from the hand of 13 and the third from the left player's discard,
    // leaving 11: ten in the control and 5t apart.
    EXPECT_EQ(HandTiles(), Tiles("1w 2w 3w 4w 5w 6w 7s 9s 2t 2t 5t"));
    EXPECT_EQ(Hand().GetTileCount(), 10);
    EXPECT_EQ(Hand().GetDrawnTile(), Tile("5t")) << "the last tile stands apart to be discarded";
    EXPECT_EQ(View().UserAction(OWN_SEAT), Mahjong::ACTION_PUNG);
    EXPECT_TRUE(View().DiscardPrompt());
    EXPECT_EQ(SoundCount("BOY_PENG"), 1);
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME, OPERATE_SECONDS));
    // The player may discard another tile than the one standing apart: here 9s goes and 5t stays.
    Send(IDM_OUT_CARD, Tile("9s"));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(ME, Tile("9s"))));

    // The top player draws, lays a concealed kong and is paid for it; the amounts rise for 14 ticks.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(TOP, Tile("4t"))));
    // Both own discards, 9t and 9s, are in the pile now. The second joined it at this draw.
    EXPECT_EQ(View().m_discardControl[OWN_SEAT].GetTileCount(), 2);
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_OPERATE_RESULT, OperateResult(TOP, TOP, Mahjong::ACTION_KONG, Tile("4t"))));
    const WORD top = SeatOf(TOP);
    EXPECT_EQ(View().m_weaveControl[top][0].GetTileCount(), 4);
    EXPECT_EQ(View().m_weaveControl[top][0].m_faceUp, 0) << "a concealed kong lies face down";
    EXPECT_EQ(View().m_userControl[UserControlOf(top)].GetTileCount(), 10);
    // After a kong nobody is on turn until the replacement tile is drawn, so no chair may be
    // current in between.
    EXPECT_EQ(Engine().CurrentChair(), INVALID_CHAIR);
    // Amounts are listed by chair: the top chair, 2, receives 2 from each of the three others, 6
    // in all. The view keeps them by seat, hence the lookups through the seat number.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GANG_SCORE, GangScore(TOP, true, {-2, -2, 6, -2})));
    EXPECT_EQ(View().KongSeat(), top);
    EXPECT_EQ(View().KongAmount(top), 6);
    EXPECT_EQ(View().KongAmount(OWN_SEAT), -2);
    // A tick lasts 70 ms. After 13 ticks, 910 ms, the amounts still show; the fourteenth, at 980
    // ms, clears both the seat and the amounts.
    harness.Advance(70 * 13);
    EXPECT_EQ(View().KongTicks(), 13);
    EXPECT_EQ(View().KongSeat(), top);
    harness.Advance(70);
    EXPECT_EQ(View().KongSeat(), NO_SEAT);
    EXPECT_EQ(View().KongAmount(top), 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(TOP, Tile("6t"), 0, true)));
    // The first index is the chair whose wall is used, the second the end: 0 for the head, 1 for
    // the tail. The start record put the tail at chair 0.
    EXPECT_EQ(Engine().WallTaken(0, 1), 1) << "the replacement tile comes from the tail";

    // The right player wins on the top player's discard; play goes on.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(TOP, Tile("6t"))));
    // The winner's 14 tiles include the claimed 6t. They move to the table control, so the
    // standing hand of that seat must be empty.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CHI_HU, ChiHu(RIGHT, TOP, Tile("6t"), 14, 1)));
    const WORD right = SeatOf(RIGHT);
    EXPECT_EQ(View().m_tableControl[right].GetTileCount(), 14);
    EXPECT_EQ(View().m_userControl[UserControlOf(right)].GetTileCount(), 0);
    EXPECT_EQ(View().WinOrder(right), 1);
    EXPECT_EQ(View().UserAction(right), Mahjong::ACTION_WIN);
    EXPECT_EQ(SoundCount("GIRL_CHI_HU"), 1);
    // The game continues after a win, so the own chair draws next and gets a full clock. This draw
    // also settles the pending 6t, although it was the winning tile.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(ME, Tile("8w"))));
    EXPECT_EQ(View().m_discardControl[top].GetTileCount(), 1) << "the winning discard joins its pile";
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME, OPERATE_SECONDS));

    // The end: the lines, the cards, the sound and clock 200 closing the client.
    auto end = ZeroedRecord<GameEndRecord>();
    // Four sets and a pair make 14 tiles: three 1s, 2s 3s 4s, three 5w, 6t 7t 8t, and a pair of
    // 6t. The winning 6t is listed last.
    const std::vector<BYTE> rightHand = Tiles("1s 1s 1s 2s 3s 4s 5w 5w 5w 6t 7t 8t 6t 6t");
    end.tileCount[RIGHT] = 14;
    std::copy(rightHand.begin(), rightHand.end(), end.tiles[RIGHT]);
    // The own tiles are read back from the client, so the end record matches the hand it really
    // holds at this point.
    const std::vector<BYTE> ownHand = HandTiles();
    end.tileCount[ME] = static_cast<BYTE>(ownHand.size());
    std::copy(ownHand.begin(), ownHand.end(), end.tiles[ME]);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // A zeroed field would name chair 0, a real player, as provider or winner. Entries without
        // one must therefore be set to INVALID_CHAIR.
        end.provider[chair] = INVALID_CHAIR;
        end.winOrder[chair] = INVALID_CHAIR;
    }
    end.provider[RIGHT] = TOP;
    end.winRights[RIGHT] = CHR_SU_FAN;
    // This list is indexed by order and holds chairs: entry 0 is the first winner. The result card
    // turns it round and shows order 1 for the right seat.
    end.winOrder[0] = RIGHT;
    const INT64 scores[GAME_PLAYER] = {-2, -2, -2, 6};
    std::copy(std::begin(scores), std::end(scores), end.gameScore);
    end.kongMoney[TOP] = 6;
    // Indexes here are chairs, loser first. On the result card they become seats: chair 2's loss
    // to chair 3 is found on seat 0's card, under seat 1.
    end.lostTo[TOP][RIGHT] = 4;
    end.runawayChair = INVALID_CHAIR;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    // The lines follow chair order from 0 to 3, not seat order, and the whole text, line breaks
    // included, is compared as one message.
    EXPECT_EQ(MessageTexts().back(), u"\n本局结束,成绩统计:\r\n东家: -2\n南家: -2\n西家: -2\n北家: 6\n");
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        EXPECT_TRUE(View().m_resultCard[seat].IsShown());
    }
    const ResultCardInfo& winner = View().m_resultCard[right].Info();
    EXPECT_EQ(winner.winOrder, 1);
    EXPECT_EQ(winner.providerSeat, top);
    EXPECT_EQ(View().m_resultCard[top].Info().lostTo[right], 4);
    EXPECT_EQ(View().m_tableControl[right].GetTileCount(), 14);
    // At the end the own tiles leave the hand control too, so nothing is left there to click.
    EXPECT_EQ(Hand().GetTileCount(), 0);
    // The end sound follows the own score: -2 gives the lost sound here, while other scripts get
    // the win sound for 30 and the neutral one for 0.
    EXPECT_EQ(SoundCount("GAME_LOST"), 1);
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME, START_SECONDS));

    // These are the only game records of the whole script. Deal, echo, kong score and game end
    // must not make the client send anything.
    const std::vector<Payload> expected = {
        {SUB_C_OUT_CARD, {Tile("9t")}},
        {SUB_C_OPERATE_CARD, {Mahjong::ACTION_PUNG, Tile("7s")}},
        {SUB_C_OUT_CARD, {Tile("9s")}},
    };
    EXPECT_EQ(Payloads(GameSends()), expected);
    // Nobody presses start again, so the clock runs out and the client closes itself. The extra
    // second lets the last tick happen.
    harness.Advance(START_SECONDS * 1000 + 1000);
    EXPECT_TRUE(harness.Closed());
    EXPECT_GE(SoundCount("GAME_WARN"), 5);
}

// Three kinds of turn time out one after another: the discard after the deal, a claim, and the
// discard after a draw. All of them count towards the same limit.
TEST_F(GameScript, ThreeTimeOutsSwitchTrusteeOnOnce) {
    DealAsBanker();
    // The extra half second carries the clock past zero without using up a whole second of what
    // follows. The client then discards the drawn tile, 9t.
    harness.Advance(OPERATE_SECONDS * 1000 + 500);
    EXPECT_EQ(Engine().TimeoutCount(), 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(ME, Tile("9t"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(LEFT, Tile("3s"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(LEFT, Tile("2t"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, OperateNotify(Mahjong::ACTION_PUNG, Tile("2t"))));
    // An unanswered claim is passed, sent as action 0 with tile 0, and counts as the second
    // time-out.
    harness.Advance(OPERATE_SECONDS * 1000 + 500);
    EXPECT_EQ(Engine().TimeoutCount(), 2);
    EXPECT_FALSE(Engine().Trustee());
    // The own chair draws directly after the pass. The engine takes the current chair from the
    // record, so the script can leave out the other players' turns.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(ME, Tile("8w"))));
    harness.Advance(OPERATE_SECONDS * 1000 + 500);
    // The third time-out switches trustee on and sets the count back to 0, so the limit cannot be
    // reached a second time by the same three misses.
    EXPECT_TRUE(Engine().Trustee());
    EXPECT_EQ(Engine().TimeoutCount(), 0);
    // Trustee plays the next turn at once, and counts nothing.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(ME, Tile("8w"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(ME, Tile("4s"))));
    // Far less than a full operate clock passes here, so a discard in this span can only come from
    // trustee.
    harness.Advance(1500);

    // The order matters: at the third time-out the trustee switch is sent before the discard of
    // 8w. The last entry is trustee's own discard of the newly drawn 4s.
    const std::vector<Payload> expected = {
        {SUB_C_OUT_CARD, {Tile("9t")}}, {SUB_C_OPERATE_CARD, {0, 0}},   {SUB_C_TRUSTEE, {1}},
        {SUB_C_OUT_CARD, {Tile("8w")}}, {SUB_C_OUT_CARD, {Tile("4s")}},
    };
    EXPECT_EQ(Payloads(GameSends()), expected);
    const std::vector<std::u16string> texts = MessageTexts();
    // The notice about repeated time-outs and the usual trustee line are both written, each
    // exactly once even though trustee goes on to play another turn.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"由于您多次超时，切换为“系统托管”模式."), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"您选择了托管功能."), 1);
    EXPECT_EQ(Engine().TimeoutCount(), 0);
}

// With 3 tiles left and a win on offer, the client takes the win itself instead of waiting for the
// clock to run out.
TEST_F(GameScript, TakesALateWinByItselfBelowFourteenSeconds) {
    auto status = PlayStatus(BankerHand(), ME);
    status.tilesLeft = 3;
    status.actionMask = Mahjong::ACTION_WIN;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    EXPECT_TRUE(Shown(View().m_operateWindow));
    harness.Advance(1000);
    EXPECT_TRUE(GameSends().empty()) << "14 seconds left: not yet";
    // The second tick brings the clock from 14 to 13, the first value below the limit. The win is
    // sent with tile 0.
    harness.Advance(1000);
    const std::vector<Payload> expected = {{SUB_C_OPERATE_CARD, {Mahjong::ACTION_WIN, 0}}};
    EXPECT_EQ(Payloads(GameSends()), expected);
    EXPECT_EQ(Engine().TimeoutCount(), 1) << "counted as a time-out";
}

TEST_F(GameScript, DecliningOnTheOwnTurnSendsNothingAndDecliningAClaimPasses) {
    DealAsBanker();
    // On the own turn no other player waits for an answer, so declining only gives up the offer.
    // The server hears nothing and the clock keeps its full time.
    Send(IDM_OPERATE_ACTION, 0, 0);
    EXPECT_TRUE(GameSends().empty());
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME, OPERATE_SECONDS)) << "the player still has to discard";
    Send(IDM_OUT_CARD, Tile("9t"));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(ME, Tile("9t"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(LEFT, Tile("3s"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(LEFT, Tile("2t"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, OperateNotify(Mahjong::ACTION_PUNG, Tile("2t"))));
    // The same message now answers an offered claim. The server waits for that answer, so a pass
    // goes out and the operate clock stops.
    Send(IDM_OPERATE_ACTION, 0, 0);
    const std::vector<Payload> expected = {{SUB_C_OUT_CARD, {Tile("9t")}}, {SUB_C_OPERATE_CARD, {0, 0}}};
    EXPECT_EQ(Payloads(GameSends()), expected);
    EXPECT_TRUE(View().WaitingPrompt());
    EXPECT_NE(harness.RunningClockId(), IDI_OPERATE_CARD);
}

TEST_F(GameScript, OffersOnlyTheClaimedTileAsAKongOnAClaim) {
    DealAsBanker();
    Send(IDM_OUT_CARD, Tile("9t"));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(ME, Tile("9t"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(LEFT, Tile("3s"))));
    // The hand holds three 7s, so this discard completes a kong. No other tile may be offered,
    // since only the discard can be claimed.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(LEFT, Tile("7s"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, OperateNotify(Mahjong::ACTION_KONG, Tile("7s"))));
    EXPECT_EQ(View().m_operateWindow.GetRowCount(), 1) << "the claimed tile only";
    Send(IDM_OPERATE_ACTION, Mahjong::ACTION_KONG, Tile("7s"));
    const std::vector<Payload> expected = {{SUB_C_OUT_CARD, {Tile("9t")}},
                                           {SUB_C_OPERATE_CARD, {Mahjong::ACTION_KONG, Tile("7s")}}};
    EXPECT_EQ(Payloads(GameSends()), expected);
}

TEST_F(GameScript, OffersTheHandsConcealedAndAddedKongsOnTheOwnTurn) {
    // These 11 tiles and the pung set below make 14. Four 7s give a concealed kong, and the single
    // 2t can be added to the pung of 2t.
    auto status = PlayStatus(Tiles("1w 2w 3w 4w 5w 6w 7s 7s 7s 7s 2t"), ME);
    status.weaveCount[ME] = 1;
    status.weaves[ME][0].weaveKind = Mahjong::ACTION_PUNG;
    status.weaves[ME][0].centreTile = Tile("2t");
    status.weaves[ME][0].isPublic = 1;
    status.weaves[ME][0].provider = TOP;
    status.actionMask = Mahjong::ACTION_KONG;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    EXPECT_EQ(View().m_operateWindow.GetRowCount(), 2) << "7s four times, and the pung of 2t";
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME, OPERATE_SECONDS));
}

TEST_F(GameScript, ReEntersAtTheOwnTurnWithoutADrawnTile) {
    const std::vector<BYTE> tiles = BankerHand();
    // A drawn tile of 0 means the server names none. The hand still has 14 tiles, so the client
    // must set one apart or there would be 14 in the row.
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, PlayStatus(tiles, ME, 0)));
    EXPECT_EQ(Hand().GetTileCount(), 13);
    EXPECT_EQ(Hand().GetDrawnTile(), tiles.back()) << "the list's last tile stands apart";
    EXPECT_TRUE(Hand().IsAcceptingClicks());
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME, OPERATE_SECONDS));
    EXPECT_EQ(View().BankerSeat(), OWN_SEAT);
    for (WORD chair : {LEFT, TOP, RIGHT}) {
        EXPECT_EQ(View().m_userControl[UserControlOf(SeatOf(chair))].GetTileCount(), DEALT_COUNT);
    }
}

TEST_F(GameScript, ReEntryPutsADrawnTileLast) {
    // The list ends in 9t, but the record names 2w as drawn. The named tile wins over the list
    // order, and the other 13 stay in the row.
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, PlayStatus(BankerHand(), ME, Tile("2w"))));
    EXPECT_EQ(Hand().GetDrawnTile(), Tile("2w"));
    EXPECT_EQ(Hand().GetTileCount(), 13);
}

TEST_F(GameScript, ReEntryShowsTheNewest24OfAPileOf30AndThePendingDiscardOnce) {
    // Nobody is on turn, because the discard set below is still open to claims.
    auto status = PlayStatus(Tiles("1w 2w 3w 4w 5w 6w 7s 7s 7s 9s 2t 2t 5t"), INVALID_CHAIR);
    status.discardCount[LEFT] = 30;
    for (int i = 0; i < 30; ++i) {
        // Neighbouring entries differ, so a window that is off by one tile would show up in the
        // checks below.
        status.discards[LEFT][i] = static_cast<BYTE>(Tile("1w") + i % 9);
    }
    status.pendingChair = LEFT;
    status.pendingTile = Tile("8t");
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    // A reference, not a copy: the checks after the draw read the same control and see its new
    // contents.
    const auto& pile = View().m_discardControl[SeatOf(LEFT)];
    ASSERT_EQ(pile.GetTileCount(), 24);
    // The control shows 24 of 30 tiles, so the first six are dropped: place 0 holds entry 6 and
    // place 23 holds entry 29.
    EXPECT_EQ(pile.GetTiles()[0], status.discards[LEFT][6]);
    EXPECT_EQ(pile.GetTiles()[23], status.discards[LEFT][29]);
    EXPECT_EQ(View().OutCardSeat(), SeatOf(LEFT));
    EXPECT_EQ(View().OutCardTile(), Tile("8t"));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(TOP, Tile("1s"))));
    // The engine counts the whole pile, 30 + 1 = 31, while the control moves its window on by one
    // tile.
    EXPECT_EQ(Engine().DiscardCount(LEFT), 31);
    EXPECT_EQ(pile.GetTiles()[23], Tile("8t")) << "the pending discard joins the pile once, at the draw";
    EXPECT_EQ(pile.GetTiles()[22], status.discards[LEFT][29]);
}

TEST_F(GameScript, TheTwentySeventhHeadTileMovesTheHeadToTheNextChair) {
    auto status = PlayStatus(Tiles("1w 2w 3w 4w 5w 6w 7s 7s 7s 9s 2t 2t 5t"), LEFT);
    // The 24 taken at the head and 2 at the tail use up chair 3's 26 tiles. The next head tile
    // must come from chair (3 + 1) mod 4 = 0, and chair 3's count stays at 24.
    status.wallTaken[3][0] = 24;
    status.wallTaken[3][1] = 2;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(TOP, Tile("1s"))));
    EXPECT_EQ(Engine().WallHeadChair(), 0);
    EXPECT_EQ(Engine().WallTaken(0, 0), 1);
    EXPECT_EQ(Engine().WallTaken(3, 0), 24);
    // The status sets 40 tiles, and the one draw leaves 39.
    EXPECT_EQ(Engine().TilesLeft(), 39);
    // And the tail moves to the previous chair: (0 + 3) mod 4.
    auto tail = status;
    // Chair 0's wall is now used up from the tail end. Chair 3 is set back to 20 at the head, and
    // with its 2 at the tail it has 22 taken, leaving room for the new tail tile.
    tail.wallTaken[0][1] = 26;
    tail.wallTaken[3][0] = 20;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, tail));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(TOP, Tile("1s"), 0, true)));
    EXPECT_EQ(Engine().WallTailChair(), 3);
    EXPECT_EQ(Engine().WallTaken(3, 1), 3);
}

TEST_F(GameScript, ReEntryKeepsTheOwnTrusteeAndSendsNothing) {
    auto status = PlayStatus(BankerHand(), ME);
    status.trustee[ME] = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    EXPECT_TRUE(Engine().Trustee());
    EXPECT_EQ(View().Trustee(OWN_SEAT), 1);
    // The server already knows the state it has just sent, so restoring it must not send a switch
    // back.
    EXPECT_TRUE(GameSends().empty());
    // The button toggles. With trustee restored as on, the first press switches it off and sends
    // 0.
    Send(IDM_TRUSTEE_CONTROL);
    const std::vector<Payload> expected = {{SUB_C_TRUSTEE, {0}}};
    EXPECT_EQ(Payloads(GameSends()), expected);
    EXPECT_EQ(MessageTexts().back(), u"您取消了托管功能.");
}

TEST_F(GameScript, WritesOtherChairsTrusteeSwitches) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeSwitch(LEFT, true)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeSwitch(TOP, false)));
    // The own switch changes the state but writes no line from this record; the own lines are
    // written when the player uses the button.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeSwitch(ME, true)));
    // With the chair empty there is no name to write, so the switch that follows adds no line.
    ASSERT_TRUE(harness.Leave(RIGHT));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeSwitch(RIGHT, true)));
    const std::vector<std::u16string> expected = {u"玩家[南家]选择了托管功能.", u"玩家[西家]取消了托管功能."};
    EXPECT_EQ(MessageTexts(), expected);
    EXPECT_EQ(View().Trustee(SeatOf(LEFT)), 1);
    EXPECT_EQ(View().Trustee(OWN_SEAT), 1);
}

TEST_F(GameScript, WritesTheRunawayLineBeforeTheScores) {
    DealAsBanker();
    auto end = ZeroedRecord<GameEndRecord>();
    // The runaway chair loses 30 to the own chair. The full list is compared, so this also shows
    // that the deal wrote no lines of its own.
    end.runawayChair = TOP;
    end.gameScore[TOP] = -30;
    end.gameScore[ME] = 30;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    const std::vector<std::u16string> expected = {
        u"玩家[西家]逃跑，将收回刮风下雨所得，并垫付其它玩家的刮风下雨，及未胡牌者花猪。",
        u"\n本局结束,成绩统计:\r\n东家: 30\n南家: 0\n西家: -30\n北家: 0\n",
    };
    EXPECT_EQ(MessageTexts(), expected);
    EXPECT_EQ(SoundCount("GAME_WIN"), 1);
}

TEST_F(GameScript, SwitchesTrusteeOffAtTheEndAndStartsAtOnceUnderTrustee) {
    DealAsBanker();
    // Trustee goes on at the own turn, but the game ends before time moves, so no discard appears
    // among the sends.
    Send(IDM_TRUSTEE_CONTROL);
    auto end = ZeroedRecord<GameEndRecord>();
    // Zero would mean that chair 0 ran away, so a normal end has to say INVALID_CHAIR.
    end.runawayChair = INVALID_CHAIR;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_FALSE(Engine().Trustee());
    EXPECT_EQ(SoundCount("GAME_END"), 1) << "an own score of 0";
    // Trustee switched on again while clock 200 runs: the next tick below 30 seconds starts.
    Send(IDM_TRUSTEE_CONTROL);
    harness.Advance(1500);
    // One ready record comes from the deal helper's start, the second from trustee. Ending the
    // game also sent the switch-off, which explains the 0 between the two 1s below.
    EXPECT_EQ(ReadySends().size(), 2u);
    const std::vector<Payload> expected = {{SUB_C_TRUSTEE, {1}}, {SUB_C_TRUSTEE, {0}}, {SUB_C_TRUSTEE, {1}}};
    EXPECT_EQ(Payloads(GameSends()), expected);
}

// The same table, but the client watches chair 0 instead of playing it. Only the set-up differs.
class LookerScript : public MennickTable {
protected:
    void SetUp() override { StartTable(true); }
};

TEST_F(LookerScript, SendsNothingThroughAWholeGame) {
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
    EXPECT_FALSE(Shown(View().m_btStart));
    // The start record offers the watched chair a kong. A looker sees the tiles but must not get
    // the choice, so the window stays hidden.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, GameStart(ME, BankerHand(), Mahjong::ACTION_KONG)));
    harness.Advance(6000);
    EXPECT_FALSE(Shown(View().m_operateWindow));
    EXPECT_FALSE(Hand().IsAcceptingClicks());
    // All the player's controls are pressed in turn, here and just below. None may reach the
    // server from a looker.
    for (UINT message : {IDM_START, IDM_TRUSTEE_CONTROL}) {
        Send(message);
    }
    Send(IDM_OUT_CARD, Tile("9t"));
    Send(IDM_OPERATE_ACTION, Mahjong::ACTION_PUNG, Tile("9t"));
    // For a player this record is a silent echo. For a looker it is the only notice of the
    // discard, so here it has to take the tile out of the hand.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(ME, Tile("9t"))));
    EXPECT_EQ(Hand().GetTileCount(), 13) << "the watched discard leaves the hand";
    EXPECT_EQ(Hand().GetDrawnTile(), 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, OperateNotify(Mahjong::ACTION_PUNG, Tile("9t"))));
    // The waits outlast the operate clock after a claim and after a draw. Neither may lead to a
    // looker's pass or discard, nor to a switch to trustee.
    harness.Advance(20000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(ME, Tile("8w"))));
    harness.Advance(20000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeSwitch(ME, true)));
    EXPECT_EQ(MessageTexts().back(), u"玩家[东家]选择了托管功能.")
        << "a looker reads the watched chair's switch";
    auto status = PlayStatus(BankerHand(), ME);
    status.trustee[ME] = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    // The status marks the watched chair as under trustee, but that is the player's state, and the
    // looker's own switch stays off.
    EXPECT_FALSE(Engine().Trustee());
    // All kinds of records are checked, not only game records, so a ready record would fail here
    // too.
    EXPECT_TRUE(harness.Sent().empty());
}

} // namespace
} // namespace Mennick::testing
