// Scripted games through the table harness: the server's records in, the exact bytes sent out.
#include "FenrowTable.h"

namespace Fenrow::testing {
namespace {

// A card byte keeps the colour in its high half and the value in its low half: 0x09, 0x19, 0x29
// and 0x39 are the nines of four colours. The script raises these same cards again to bury them,
// and drops the last one, 0x42, to get a selection of seven.
const std::vector<BYTE> kBottom = Bytes({0x09, 0x19, 0x29, 0x39, 0x0A, 0x1A, 0x2A, 0x42});

using GameScript = FenrowTable;

// The ready message is looked up in the harness's full list of sent records by its kind, not in
// GameSends(), where the later steps of a game find theirs. The quit clock has to be gone once the
// player is ready.
TEST_F(GameScript, FreeStatusStartsTheQuitClockAndTheStartReportsReady) {
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.cbLevel[0] = 1;
    free.cbLevel[1] = 5;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    EXPECT_TRUE(ClockRuns(IDI_FREE, ME));
    EXPECT_EQ(View().m_teamLevels[0], 14) << "an ace level is kept as 14";
    EXPECT_EQ(View().m_startSnapshot, 1);
    Send(IDM_START);
    ASSERT_FALSE(harness.Sent().empty());
    EXPECT_EQ(harness.Sent().back().kind, SentRecord::Kind::Ready);
    EXPECT_NE(harness.RunningClockId(), IDI_FREE);
}

// One continuous script: each step starts from the state the step before it left, so the records
// can't be reordered or dropped. The hand size is the thread to follow: 25 after the deal, 33 with
// the bottom, 25 after the bury, 24 after the first lead, and 0 after the player continues.
TEST_F(GameScript, AWholeGameAsTheBanker) {
    // The game start: an ace level stored as 14, the rule level from the second team without a banker.
    Deal(DealtHand(), 3, 1);
    EXPECT_EQ(View().m_teamLevels[1], 14);
    EXPECT_EQ(Engine().RuleLogic().GetLevel(), LEVEL_ACE);
    EXPECT_EQ(Engine().HandCount(), 25);
    EXPECT_EQ(Engine().GetGameStatus(), GS_CALLED);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_DEAL_DONE);
    EXPECT_TRUE(GameSends().back().data.empty());

    // The call window runs out: no further call.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_WINDOW));
    EXPECT_TRUE(ClockRuns(IDI_CALL, ME));
    harness.Advance(CALL_SECONDS * 1000);
    EXPECT_EQ(GameSends().back().sub, SUB_C_NO_CALL);

    // The banker takes the bottom: 33 cards, the 8 bottom cards raised.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(ME, kBottom)));
    EXPECT_EQ(Engine().HandCount(), 33);
    EXPECT_EQ(Raised().size(), 8u);
    EXPECT_TRUE(Shown(View().m_btBury));
    EXPECT_TRUE(ClockRuns(IDI_BURY, ME));
    EXPECT_TRUE(Played("Fenrow\\sound\\speech\\man\\banker.ogg"));

    // Seven raised: only the notice.
    const size_t sendsBefore = GameSends().size();
    RaiseOnly(std::vector<BYTE>(kBottom.begin(), kBottom.begin() + 7));
    Send(IDM_BURY_CARD);
    EXPECT_EQ(GameSends().size(), sendsBefore);
    EXPECT_TRUE(Noticed(u"留底的牌数不对，请重新选择"));

    RaiseOnly(kBottom);
    Send(IDM_BURY_CARD);
    EXPECT_EQ(GameSends().back().sub, SUB_C_BURY);
    // The bury record is one count byte followed by the cards, so eight cards make 1 + 8 = 9
    // bytes.
    EXPECT_EQ(GameSends().back().data.size(), 9u);
    EXPECT_EQ(GameSends().back().data[0], 8);
    // The hand falls from 33 to 25 as the request is sent; the server's SUB_S_BURY_DONE is
    // delivered only afterwards.
    EXPECT_EQ(Engine().HandCount(), 25);
    EXPECT_FALSE(Shown(View().m_btBury));

    auto bury = ZeroedRecord<BuryDoneRecord>();
    bury.cbCount = 8;
    std::copy(kBottom.begin(), kBottom.end(), bury.cbCards);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BURY_DONE, bury));
    EXPECT_EQ(View().m_noticeKind, 2);

    // Play: the own lead of a single card.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAY_BEGIN, PlayBegin(ME)));
    EXPECT_EQ(Engine().GetGameStatus(), GS_PLAY);
    EXPECT_TRUE(ClockRuns(IDI_PLAY, ME));
    EXPECT_TRUE(Shown(View().m_btOutCard));
    // The raise flags are set first and the click message follows, because the out button is
    // judged on the cards that are raised when the engine handles the click.
    RaiseOnly(Bytes({0x03}));
    Send(IDM_CARD_CLICK, 0, 1);
    EXPECT_TRUE(Enabled(View().m_btOutCard));
    Send(IDM_OUT_CARD);
    EXPECT_EQ(GameSends().back().sub, SUB_C_OUT_CARD);
    EXPECT_EQ(GameSends().back().data, OutCardBytes(Bytes({0x03})));
    // The lead leaves the hand when it is sent, not when the server confirms it. The same play
    // arrives again in the next record, and removing the card there as well would leave 23.
    EXPECT_EQ(Engine().HandCount(), 24);

    // The trick goes round; the finished trick stays until the next clock shows 24 s.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, 1, Bytes({0x03}))));
    EXPECT_EQ(Engine().HandCount(), 24) << "the own play coming back removes nothing";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(1, 2, Bytes({0x04}))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(2, 3, Bytes({0x05}))));
    // The final true marks the play that closes the trick. Chair 3 is also named as the next
    // player, and the lead count falls back to 0 at once although the cards are still lying on the
    // table.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(3, 3, Bytes({0x0D}), true)));
    EXPECT_EQ(Engine().LeadCount(), 0);
    EXPECT_EQ(View().m_tableCount[1], 1u) << "chair 3 at seat 1 keeps its card on the table";
    // Two half-second steps bracket the clearing: the cards are still there after 500 ms and gone
    // after 1000 ms.
    harness.Advance(500);
    EXPECT_EQ(View().m_tableCount[1], 1u);
    harness.Advance(500);
    EXPECT_EQ(View().m_tableCount[1], 0u);

    // A lead of chair 3 that the own hand follows: the suggestion is raised at the own turn.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(3, ME, Bytes({0x36}))));
    EXPECT_EQ(Engine().LeadCount(), 1);
    EXPECT_TRUE(ClockRuns(IDI_PLAY, ME));

    // The game end with a level change: 13 by 3 levels shows the digits 13, 14, 2, 3.
    auto end = ZeroedRecord<GameEndRecord>();
    end.wDecidingChair = ME;
    end.sScore[ME] = 30;
    // Levels above the ace go on counting in the record: 15 stands for 2 and 16 for 3. The raw 16
    // is needed for the climb, since 16 - 13 gives the 3 steps, while a 3 stored too early would
    // look like a fall.
    end.cbLevel[0] = 16;
    end.cbLevel[1] = 14;
    std::copy(kBottom.begin(), kBottom.end(), end.cbBottom);
    end.cbReadyMode = 0;
    // The climb starts from the level the view holds when the record arrives, so the old level has
    // to be set before the delivery.
    View().m_teamLevels[0] = 13;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_EQ(Engine().LevelFrames(), 12u);
    EXPECT_EQ(View().m_teamLevels[0], 3) << "16 wraps to 3 after the frames are taken";
    EXPECT_EQ(View().m_resultKind, 1u);
    EXPECT_TRUE(Played("Fenrow\\sound\\win.ogg"));
    std::vector<int> digits;
    // A digit stays loaded for several frames, so it is noted only when it differs from the last
    // one noted. The limit of 80 frames ends the loop even if the result never appears.
    for (int i = 0; i < 80 && View().m_resultShown == 0; ++i) {
        harness.Advance(ANIMATION_INTERVAL);
        if (View().m_digitShown != 0 && (digits.empty() || digits.back() != View().m_levelDigitsLoaded)) {
            digits.push_back(View().m_levelDigitsLoaded);
        }
    }
    harness.Advance(RESULT_DELAY);
    // Frames may still be due after the delay, so the sampling goes on with the same list; if the
    // result is already up, the loop ends without a step.
    for (int i = 0; i < 80 && View().m_resultShown == 0; ++i) {
        harness.Advance(ANIMATION_INTERVAL);
        if (View().m_digitShown != 0 && (digits.empty() || digits.back() != View().m_levelDigitsLoaded)) {
            digits.push_back(View().m_levelDigitsLoaded);
        }
    }
    EXPECT_EQ(digits, (std::vector<int>{13, 14, 2, 3}));
    EXPECT_EQ(View().m_resultShown, 1);
    EXPECT_TRUE(Shown(View().m_btContinue));
    EXPECT_TRUE(ClockRuns(IDI_CONTINUE, ME));

    // Delay, then continue with ReadyMode 0: sub-command 72.
    Send(IDM_DELAY_CLOCK);
    // The delay keeps the continue clock running but can be used once: its button is disabled
    // afterwards.
    EXPECT_TRUE(ClockRuns(IDI_CONTINUE, ME));
    EXPECT_FALSE(Enabled(View().m_btDelay));
    Send(IDM_START);
    EXPECT_EQ(GameSends().back().sub, SUB_C_CONTINUE);
    EXPECT_TRUE(GameSends().back().data.empty());
    EXPECT_EQ(Engine().HandCount(), 0);
}

// Time-outs add up over the own turns. The first two play a card and raise the count to 1 and 2;
// the third sends the quit command and closes the table instead of playing.
TEST_F(GameScript, ThirdPlayTimeoutSendsSeventyOneAndCloses) {
    Deal(DealtHand());
    BuryAndPlay(kBottom);
    harness.Advance(PLAY_SECONDS * 1000);
    ASSERT_EQ(GameSends().back().sub, SUB_C_OUT_CARD) << "the first time-out plays automatically";
    EXPECT_EQ(Engine().TimeoutCount(), 1);
    // A play by chair 1 that names the own chair as next gives the turn back and restarts the play
    // clock; without it there would be no second time-out to count.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(1, ME, Bytes({0x04}), false)));
    harness.Advance(PLAY_SECONDS * 1000);
    EXPECT_EQ(Engine().TimeoutCount(), 2);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(1, ME, Bytes({0x05}), false)));
    harness.Advance(PLAY_SECONDS * 1000);
    EXPECT_EQ(GameSends().back().sub, SUB_C_TIMEOUT_QUIT);
    EXPECT_EQ(GameSends().back().data, Bytes({0, 0}));
    EXPECT_TRUE(harness.Closed());
}

// A press of the out button sets the count back to 0, so time-outs lead to the quit only when the
// player does not act between them.
TEST_F(GameScript, OutButtonResetsTheTimeoutCount) {
    Deal(DealtHand());
    BuryAndPlay(kBottom);
    harness.Advance(PLAY_SECONDS * 1000);
    EXPECT_EQ(Engine().TimeoutCount(), 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(1, ME, Bytes({0x04}))));
    Send(IDM_OUT_CARD);
    EXPECT_EQ(Engine().TimeoutCount(), 0);
}

TEST_F(GameScript, AClockMovedToTheOwnChairDoesNotPlayForAnotherChair) {
    Deal(DealtHand());
    BuryAndPlay(kBottom, 1);
    // The record names chair 2 as the next player, while the flag set for chair 2 moves the clock
    // to the own chair. When that clock runs out, the engine has to go by whose turn it is:
    // nothing is sent and no time-out is counted.
    auto play = Play(1, 2, Bytes({0x36}));
    play.cbChairFlags[2] = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, play));
    EXPECT_TRUE(ClockRuns(IDI_PLAY, ME));
    const size_t sends = GameSends().size();
    harness.Advance(PLAY_SECONDS * 1000);
    EXPECT_EQ(GameSends().size(), sends);
    EXPECT_EQ(Engine().TimeoutCount(), 0);
}

TEST_F(GameScript, TheBuryTimeoutBuriesTheEightLowest) {
    Deal(DealtHand());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(ME, kBottom)));
    // The hand is copied before the clock runs out, because the bury takes its cards away. It is
    // ordered from high to low, so the last 8 of the 33 are the lowest, and the expected record is
    // the count 8 followed by them in that order.
    const std::vector<BYTE> hand = Hand();
    harness.Advance(BURY_SECONDS * 1000);
    ASSERT_EQ(GameSends().back().sub, SUB_C_BURY);
    std::vector<BYTE> expected{8};
    expected.insert(expected.end(), hand.end() - 8, hand.end());
    EXPECT_EQ(GameSends().back().data, expected);
    EXPECT_EQ(Engine().HandCount(), 25);
}

TEST_F(GameScript, CallButtonsFollowTheStandingCall) {
    auto cards = DealtHand();
    // The twos are the level cards here. With no call standing, a single one is enough, so the
    // diamond and the club button show, while hearts has no two in the hand.
    cards[24] = 0x12; // the club two besides two diamond twos
    cards[23] = 0x02;
    cards[22] = 0x02;
    Deal(cards);
    EXPECT_TRUE(Shown(View().m_btCallDiamond));
    EXPECT_TRUE(Shown(View().m_btCallClub));
    EXPECT_FALSE(Shown(View().m_btCallHeart));
    // One card stands: only a pair may overcall.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_TRUMP, CallRecord(1, 0x20, Bytes({0x22}))));
    EXPECT_TRUE(Shown(View().m_btCallDiamond));
    EXPECT_FALSE(Shown(View().m_btCallClub));
    Send(IDM_CALL_TRUMP, 0);
    EXPECT_EQ(GameSends().back().sub, SUB_C_CALL_TRUMP);
    // The call goes out as a count followed by the cards. Both diamond twos are sent, as one card
    // would not beat the single heart two that stands.
    EXPECT_EQ(GameSends().back().data, Bytes({2, 0x02, 0x02}));
    // The own pair stands; a repeat of the own call says "dingzhu".
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_TRUMP, CallRecord(ME, 0x00, Bytes({0x02, 0x02}))));
    // The speech is picked from several recordings, so any one of them counts as played.
    EXPECT_TRUE(Played("Fenrow\\sound\\speech\\man\\fanzhu1.ogg") ||
                Played("Fenrow\\sound\\speech\\man\\fanzhu2.ogg") ||
                Played("Fenrow\\sound\\speech\\man\\fanzhu3.ogg"));
    EXPECT_FALSE(Shown(View().m_btCallDiamond)) << "two level cards do not exceed the standing two";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_TRUMP, CallRecord(ME, 0x00, Bytes({0x02, 0x02}))));
    EXPECT_TRUE(Played("Fenrow\\sound\\speech\\man\\dingzhu1.ogg") ||
                Played("Fenrow\\sound\\speech\\man\\dingzhu2.ogg"));
    // The repeated call must not be added to the two cards already kept: the third slot still
    // holds 0xFF and not a card.
    EXPECT_EQ(Engine().CallCards()[2], 0xFF);
}

TEST_F(GameScript, UserLeavingSendsSeventy) {
    harness.Leave(2);
    ASSERT_FALSE(GameSends().empty());
    EXPECT_EQ(GameSends().back().sub, SUB_C_USER_LEFT);
    // The chair is sent as a 16-bit word with the low byte first, so chair 2 becomes the bytes 2,
    // 0.
    EXPECT_EQ(GameSends().back().data, Bytes({2, 0}));
}

TEST_F(GameScript, PairCompletionRaisesBothCardsOfAPairLead) {
    auto cards = DealtHand();
    cards[1] = 0x03; // two diamond threes
    Deal(cards);
    BuryAndPlay(kBottom, 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(1, ME, Bytes({0x0D, 0x0D}))));
    // The cards that the engine raised as its own suggestion are lowered first, so that the second
    // 0x03 can only come up through the click.
    RaiseOnly({});
    const std::vector<BYTE> shown = ShownHand();
    // The click message carries a position in the shown hand, not a card. With two equal cards,
    // find returns the left one, and the engine has to find its twin.
    const auto at = std::find(shown.begin(), shown.end(), BYTE{0x03}) - shown.begin();
    RaiseOnly(Bytes({0x03}));
    Send(IDM_CARD_CLICK, static_cast<WPARAM>(at), 1);
    EXPECT_EQ(Raised(), Bytes({0x03, 0x03}));
    EXPECT_TRUE(Enabled(View().m_btOutCard));
}

TEST_F(GameScript, RightClickShowsTheColourCount) {
    Deal(DealtHand());
    BuryAndPlay(kBottom, 1);
    RaiseOnly({});
    const std::vector<BYTE> shown = ShownHand();
    const auto at = std::find(shown.begin(), shown.end(), BYTE{0x33}) - shown.begin();
    // The last value 1 asks for the count of the clicked card's colour; the same message with 0
    // acts on the raised cards instead.
    Send(IDM_RIGHT_CLICK, static_cast<WPARAM>(at), 1);
    EXPECT_EQ(View().m_handCardControl.Tip().Text(), CString(u"6张黑桃"));
    EXPECT_TRUE(Shown(View().m_handCardControl.Tip()));
    harness.Advance(TIP_SHOWN_MS);
    EXPECT_FALSE(Shown(View().m_handCardControl.Tip()));
}

} // namespace
} // namespace Fenrow::testing
