// The engine's own rules: the ready-hand guard, the kong offers, the restored table, the registration,
// the music switch and look-on permission.
#include "GalmireTable.h"

#include "classlib/PlatformInput.h"
#include "tovrel/CGlobalUnits.h"

namespace Galmire::testing {
namespace {

using EngineRules = GalmireTable;

// The frame's registration is an optional, so it is asserted before it is dereferenced. An empty
// one ends the test there instead of reading a missing value.
TEST_F(EngineRules, RegistersTheGameWithTheFrame) {
    ASSERT_TRUE(harness.Frame().Registration().has_value());
    const auto& registration = *harness.Frame().Registration();
    EXPECT_EQ(registration.kind, KIND_ID);
    EXPECT_EQ(registration.players, GAME_PLAYER);
    EXPECT_EQ(registration.clientVersion, CLIENT_VERSION);
    // Wrapping the constant in a u16string makes this a comparison of characters, not of
    // addresses.
    EXPECT_EQ(registration.title, std::u16string(GAME_TITLE));
}

TEST_F(EngineRules, TheMusicStartsAtInitAndTheBackgroundSwitchTogglesIt) {
    const auto& sounds = harness.Sounds();
    // The sound log mixes effects, voices and music, so the first music entry is searched by kind,
    // not by position. The assertion after it keeps the iterator from being dereferenced when
    // nothing was found.
    const auto music = std::find_if(sounds.begin(), sounds.end(), [](const FrameSound& sound) {
        return sound.kind == FrameSound::Kind::Music;
    });
    ASSERT_NE(music, sounds.end());
    EXPECT_TRUE(music->name == "Galmire\\music\\00.mp3" || music->name == "Galmire\\music\\01.mp3")
        << music->name;
    EXPECT_EQ(music->loops, -1);
    EXPECT_TRUE(Engine().MusicPlaying());
    // The argument acts as a trigger, not as the wanted state. The first true stops the running
    // music, false leaves it stopped, and the second true starts it again, while the call returns
    // true each time.
    EXPECT_TRUE(Engine().AllowBackGroundSound(true));
    EXPECT_FALSE(Engine().MusicPlaying());
    EXPECT_EQ(harness.Sounds().back().kind, FrameSound::Kind::StopMusic);
    EXPECT_TRUE(Engine().AllowBackGroundSound(false));
    EXPECT_FALSE(Engine().MusicPlaying()) << "off does nothing";
    EXPECT_TRUE(Engine().AllowBackGroundSound(true));
    EXPECT_TRUE(Engine().MusicPlaying());
}

// The guard is checked against the 14 tiles still in hand, and nothing is discarded between the
// cases. Without T(5) the rest is three runs of characters, a pair of east winds and bamboo 1-2,
// which waits on bamboo 3. Taking out any of the other held tiles leaves T(5) as a stray that no
// single draw can repair.
TEST_F(EngineRules, ADiscardKeepsAReadyHandOnlyWhenSomeTileStillWins) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ReadyAfterOneDiscard())));
    EXPECT_TRUE(Engine().CheckDiscardKeepsReady(Z(1))) << "no ready hand asked for: anything goes";
    Send(IDM_LISTEN_CARD);
    struct Case {
        BYTE tile;
        bool keeps;
    };
    // S(8) is the one case that is not in the hand at all, and the guard must refuse it as well.
    for (const Case& c : {Case{T(5), true}, Case{Z(1), false}, Case{W(5), false}, Case{S(1), false},
                          Case{W(9), false}, Case{S(8), false}}) {
        EXPECT_EQ(Engine().CheckDiscardKeepsReady(c.tile), c.keeps) << std::hex << int(c.tile);
    }
}

TEST_F(EngineRules, AnAutomaticDiscardUnderARequestedReadyHandTakesTheFirstTileThatKeepsTheWait) {
    // The banker's drawn tile is bamboo 1, which would break the wait; the five of dots keeps it.
    Tiles tiles = ReadyAfterOneDiscard();
    // The last tile of the banker's 14 counts as the drawn one. Swapping places 11 and 13 puts
    // bamboo 1 there and moves the five of dots into the hand, so simply throwing the drawn tile
    // would fail this test.
    std::swap(tiles[11], tiles[13]);
    ASSERT_EQ(tiles.back(), S(1));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(tiles)));
    Send(IDM_TRUSTEE);
    Send(IDM_LISTEN_CARD);
    // The request needs the server's confirmation before the turn goes on. Trustee is already on
    // at this point, so the discard that follows needs no player message.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_LISTEN_CARD, Listen(ME)));
    harness.Advance(2000);
    EXPECT_TRUE(SentLast(SUB_C_OUT_CARD, {T(5)}));
    // Sending the discard is what turns the requested ready hand into one in force. No echo of the
    // discard has been delivered yet.
    EXPECT_TRUE(Engine().Listening());
}

// A claim gives the turn without a draw, so there is no drawn tile to throw back and the hand's
// last tile has to go. After the pung of east winds the hand is W(1) to W(9), S(1) and S(2).
// Dropping S(2) leaves three runs and a single S(1), which waits for its pair.
TEST_F(EngineRules, AListeningSeatDiscardsItsLastTileByItselfAfterAClaim) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ReadyAfterOneDiscard())));
    Send(IDM_LISTEN_CARD);
    Send(IDM_OUT_CARD, T(5));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(ME, T(5))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(OTHER, Z(1))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, Z(1))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_RESULT, Claim(ME, OTHER, Mahjong::ACTION_PUNG, Z(1))));
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME));
    // The turn after the claim runs on the short clock of a listening seat.
    EXPECT_EQ(harness.ClockSecondsLeft(), LISTEN_TURN_SECONDS);
    harness.Advance(2000);
    EXPECT_TRUE(SentLast(SUB_C_OUT_CARD, {S(2)})) << "the hand's last tile, which keeps the wait on bamboo 1";
    // 13 tiles, less the two east winds laid down with the claimed one, less the discarded bamboo
    // 2, make 10. The tile leaves the hand when the client sends it, before the server's echo.
    EXPECT_EQ(OwnTiles().size(), 10U);
}

TEST_F(EngineRules, KongOffersNameTheTileOrTheHandsCandidates) {
    // Four greens in hand: the own draw's kong offer lists the concealed kong.
    auto start =
        StartRecord({Z(6), Z(6), Z(6), Z(6), W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9)}, OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, Z(2))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, S(5), Mahjong::ACTION_KONG)));
    // The drawn bamboo 5 cannot form a kong, so the one row must come from searching the hand for
    // four of a kind.
    EXPECT_EQ(View().m_operateWindow.GetRowCount(), 1);
    // Claimer and provider are the same chair, which marks a kong made from the player's own
    // tiles.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_RESULT, Claim(ME, ME, Mahjong::ACTION_KONG, Z(6))));
    EXPECT_EQ(View().m_weaveTileControl[OWN_SEAT][0].GetTileCount(), 4);
    EXPECT_EQ(View().m_weaveTileControl[OWN_SEAT][0].m_faceUp, 0) << "a concealed kong lies face down";
    // A kong leaves nobody current, because the claimer still has to receive a replacement tile.
    EXPECT_EQ(Engine().CurrentChair(), INVALID_CHAIR);
    // 13 dealt and one drawn make 14, and the kong takes four of them.
    EXPECT_EQ(OwnTiles().size(), 10U);
    // An offer on a discard with nobody current names the discard.
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_OPERATE_NOTIFY, Offer(Mahjong::ACTION_KONG | Mahjong::ACTION_PUNG, W(1))));
    // One row for each action in the mask. The hand holds W(1) just once, so the rows follow the
    // server's mask and are not checked against the hand.
    EXPECT_EQ(View().m_operateWindow.GetRowCount(), 2);
}

// A client that joins a running game gets the whole table from this one record. The values differ
// from the fixture's defaults, such as a cell score of 30 against 20, so a field left unrestored
// shows up.
TEST_F(EngineRules, TheStatusRecordRestoresGroupsPilesListenFlagsAndTheOffer) {
    auto play = ZeroedRecord<StatusPlayRecord>();
    play.lCellScore = 30;
    play.wBankerChair = OTHER;
    // Nobody is current while a discard waits for an answer. The pending mask and tile alone must
    // reopen the offer and start the own clock.
    play.wCurrentChair = INVALID_CHAIR;
    play.cbActionTile = S(9);
    play.cbActionMask = Mahjong::ACTION_PUNG;
    play.cbListening[OTHER] = 1;
    play.cbLeftTiles = 21;
    play.cbTrustee[OTHER] = 1;
    play.wLastDiscardChair = OTHER;
    play.cbLastDiscardTile = S(9);
    play.cbDiscardCount[ME] = 3;
    play.cbDiscardTiles[ME][0] = W(1);
    play.cbDiscardTiles[ME][1] = W(2);
    play.cbDiscardTiles[ME][2] = W(3);
    const Tiles own = {W(4), W(5), W(6), S(9), S(9), T(1), T(2), T(3), Z(1), Z(1)};
    // The count has to match the tiles copied below. Ten fit the own seat's one group: 13 less the
    // three tiles a group stands for.
    play.cbTileCount = static_cast<BYTE>(own.size());
    std::copy(own.begin(), own.end(), play.cbTiles);
    play.cbWeaveCount[OTHER] = 1;
    // isPublic is left unset here and set for the pung below, so the two groups test both sides of
    // the face-up flag.
    auto kong = ZeroedRecord<WeaveItem>();
    kong.weaveKind = Mahjong::ACTION_KONG;
    kong.centreTile = Z(7);
    kong.provider = OTHER;
    play.weaves[OTHER][0] = kong;
    play.cbWeaveCount[ME] = 1;
    auto pung = ZeroedRecord<WeaveItem>();
    pung.weaveKind = Mahjong::ACTION_PUNG;
    pung.centreTile = Z(3);
    pung.isPublic = 1;
    pung.provider = OTHER;
    play.weaves[ME][0] = pung;
    play.cbFaceTiles[0] = Z(7);
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, play));

    EXPECT_EQ(View().m_cbLeftTiles, 21);
    EXPECT_EQ(View().m_lCellScore, 30);
    EXPECT_EQ(View().m_wBankerSeat, TOP_SEAT);
    EXPECT_EQ(View().m_cbListenFlag[TOP_SEAT], 1);
    EXPECT_EQ(View().m_cbTrusteeFlag[TOP_SEAT], 1);
    // Trustee was stored for the other chair alone, so its flag must not leak into the own state.
    EXPECT_FALSE(Engine().Trustee());
    EXPECT_EQ(View().m_weaveTileControl[TOP_SEAT][0].GetTileCount(), 4);
    EXPECT_EQ(View().m_weaveTileControl[TOP_SEAT][0].m_faceUp, 0);
    EXPECT_EQ(View().m_weaveTileControl[OWN_SEAT][0].m_faceUp, 1);
    EXPECT_EQ(View().m_discardTileControl[OWN_SEAT].GetTileCount(), 3);
    EXPECT_EQ(View().m_userTileControl.GetTileCount(), 10);
    // The last discard is restored as the large tile in front of its owner, apart from the piles,
    // since it can still be claimed.
    EXPECT_EQ(View().m_wLargeTileSeat, TOP_SEAT);
    EXPECT_EQ(View().m_wMarkerSeat, TOP_SEAT);
    EXPECT_EQ(View().m_cbFaceTiles[0], Z(7));
    EXPECT_TRUE(Shown(View().m_operateWindow));
    EXPECT_TRUE(Shown(View().m_btTrustee));
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME));
    // The hand holds two S(9), so the pung is a real one. The answer carries the action code first
    // and then the tile.
    Send(IDM_OPERATE_CARD, Mahjong::ACTION_PUNG, S(9));
    EXPECT_TRUE(SentLast(SUB_C_OPERATE_CARD, {Mahjong::ACTION_PUNG, S(9)}));
}

TEST_F(EngineRules, TheFreeStatusShowsTheStartButtonAndStartsTheReadyClock) {
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.wBankerChair = OTHER;
    free.cbTrustee[OTHER] = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    EXPECT_TRUE(Shown(View().m_btStart));
    // The other seat's trustee flag is restored and shown, yet the own trustee button stays hidden
    // until a game runs.
    EXPECT_FALSE(Shown(View().m_btTrustee));
    EXPECT_EQ(View().m_cbTrusteeFlag[TOP_SEAT], 1);
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME));
    PlatformInput::Click(View().m_btStart, CPoint(10, 10));
    harness.Advance(0);
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_EQ(ReadySends(), 1);
    // Clicking start also stops the ready clock, and an id of 0 means that no clock is running.
    EXPECT_EQ(harness.RunningClockId(), 0);
}

TEST_F(EngineRules, AGameEndSwitchesTrusteeOff) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    Send(IDM_TRUSTEE);
    EXPECT_TRUE(SentLast(SUB_C_TRUSTEE, {1}));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(OTHER, W(1), PlainThirteen(), -10)));
    EXPECT_FALSE(Engine().Trustee());
    // The switch is not just local: the server is told as well, with the same message the player's
    // own toggle sends.
    EXPECT_TRUE(SentLast(SUB_C_TRUSTEE, {0}));
}

TEST_F(EngineRules, LookOnPermissionShowsOrHidesTheWatchedHand) {
    harness.SetAllowLookon(false);
    // Both calls pass the same empty arguments and give opposite results, so the handler must read
    // the permission from the frame. SetAllowLookon therefore has to come before the event.
    EXPECT_TRUE(Engine().OnEventLookonChange(nullptr, 0));
    EXPECT_FALSE(View().m_handTileControl.IsShowingFaces());
    harness.SetAllowLookon(true);
    EXPECT_TRUE(Engine().OnEventLookonChange(nullptr, 0));
    EXPECT_TRUE(View().m_handTileControl.IsShowingFaces());
}

} // namespace
} // namespace Galmire::testing
