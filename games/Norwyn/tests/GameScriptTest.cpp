// Scripted games through the table harness, asserting the exact bytes the client sends.
#include "NorwynTable.h"

namespace Norwyn::testing {
namespace {

using GameScript = NorwynTable;

// King, queen and jack count ten each, so three cards make 30 and the 2 and 3 left over give a
// bull of five. The bull cards already stand first, so splitting this hand leaves their order
// unchanged.
const Hand BULL_FIVE = {Spade(K), Heart(Q), Club(J), Diamond(2), Spade(3)};
// The values are 1, 2, 3, 4 and 10. Three low cards sum to at most 9, and two low cards beside the
// ten reach at most 7, so no three cards make a multiple of ten.
const Hand NO_BULL = {Spade(A), Heart(2), Club(3), Diamond(4), Spade(10)};

// Builds an expected send for SameSends. The kind is left unset because SameSends compares only
// the sub command and the data, and GameSends has already picked out the game records.
SentRecord Game(WORD sub, std::vector<BYTE> bytes) {
    SentRecord record;
    record.sub = sub;
    record.data = std::move(bytes);
    return record;
}

// Order and count matter as well as content: an extra, missing or swapped send fails the
// comparison. The size check comes first so that the loop can index both vectors with i.
bool SameSends(const std::vector<SentRecord>& sent, const std::vector<SentRecord>& expected) {
    if (sent.size() != expected.size()) {
        return false;
    }
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].sub != expected[i].sub || sent[i].data != expected[i].data) {
            return false;
        }
    }
    return true;
}

// The request is zeroed before the amount goes in, so fields and padding the test does not set
// compare as zero bytes against what the client sent.
std::vector<BYTE> Amount(INT64 amount) {
    auto request = ZeroedRecord<AddScoreRequest>();
    request.lScore = amount;
    return BytesOf(request);
}

TEST_F(GameScript, RegistersTheBuildsKindPlayersAndTitle) {
    const auto& registration = harness.Frame().Registration();
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->kind, KIND_ID);
    EXPECT_EQ(registration->players, GAME_PLAYER);
    EXPECT_EQ(registration->clientVersion, 0x06060003U);
    EXPECT_EQ(registration->title, std::u16string(GAME_TITLE));
    EXPECT_EQ(ViewOf(ME), OWN_VIEW_CHAIR);
}

// --- calling the banker ---

TEST_F(GameScript, OwnCallShowsTheButtonsOnClock202AndItsExpirySendsNoCall) {
    CallPhase(ME);
    EXPECT_TRUE(Shown(View().m_btCallBanker));
    EXPECT_TRUE(Shown(View().m_btNoCallBanker));
    EXPECT_TRUE(ClockRuns(IDI_CALL_BANKER, ME));
    EXPECT_EQ(View().GetCallBankerUser(), OWN_VIEW_CHAIR);
    // The buttons are left alone for the full 30 seconds. The expiry then answers for the player
    // with a 0, the same byte the refusing button sends, and takes both buttons away.
    harness.Advance(30000);
    EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_CALL_BANKER, {0})}));
    EXPECT_FALSE(Shown(View().m_btCallBanker));
    EXPECT_FALSE(Shown(View().m_btNoCallBanker));
}

TEST_F(GameScript, CallButtonsSendTheirChoice) {
    struct Case {
        CSkinButton CTableView::*button;
        BYTE sent;
    };
    for (const Case& c : {Case{&CTableView::m_btCallBanker, 1}, Case{&CTableView::m_btNoCallBanker, 0}}) {
        // Moves the mark past the send of the previous case, so the comparison below sees one
        // record per case. The second call phase follows directly, without a game end between
        // them.
        MarkSends();
        CallPhase(ME);
        ClickButton(View().*c.button);
        EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_CALL_BANKER, {c.sent})})) << int(c.sent);
        EXPECT_FALSE(Shown(View().m_btCallBanker));
    }
}

TEST_F(GameScript, AnotherChairCallingRunsTheWaitingClockOnItAndOffersNothing) {
    CallPhase(NEXT);
    EXPECT_FALSE(Shown(View().m_btCallBanker));
    EXPECT_TRUE(ClockRuns(IDI_NULLITY, NEXT));
    // One second more than the 30 after which the own call would have been answered. Another
    // chair's turn must not make this client answer for it.
    harness.Advance(31000);
    EXPECT_TRUE(GameSends().empty());
}

// --- bets ---

TEST_F(GameScript, BetButtonsCarryTheTurnMaximumDividedByOneToFourAtLeastOne) {
    // Captions are listed by divisor, from the whole maximum down to a quarter. For 40 the integer
    // divisions give 40, 20, 13 and 10. For 3 they give 3, 1, 1 and 0, and the last is lifted to
    // 1. A maximum of zero or below offers no buttons.
    struct Case {
        INT64 turnMaximum;
        std::vector<std::u16string> captions; // 117, 114, 115, 116; empty: no buttons
    };
    const Case cases[] = {
        {3, {u"3", u"1", u"1", u"1"}}, {40, {u"40", u"20", u"13", u"10"}}, {0, {}}, {-1, {}}};
    for (const Case& c : cases) {
        StartGame(c.turnMaximum, NEXT);
        for (int divisor = 1; divisor <= SCORE_BUTTONS; ++divisor) {
            // The array runs opposite to the divisors: divisor 1, the full maximum, is the last
            // button, and the largest divisor is button 0.
            CSkinButton& button = View().m_btScore[SCORE_BUTTONS - divisor];
            EXPECT_EQ(Shown(button), !c.captions.empty()) << c.turnMaximum;
            if (!c.captions.empty()) {
                EXPECT_EQ(std::u16string(TextOf(button).GetString()), c.captions[divisor - 1])
                    << c.turnMaximum;
            }
        }
        // Checked for the cases without buttons too: the bet phase and its clock run even when
        // this player has nothing to choose.
        EXPECT_TRUE(View().IsWaitBet());
        EXPECT_TRUE(ClockRuns(IDI_NULLITY, ME));
        // Returns the table to its idle state, so that the next maximum meets a new game and not
        // the buttons of this one.
        EndGame();
    }
}

TEST_F(GameScript, EachBetButtonSendsItsAmountAndShowsItAtTheOwnSeat) {
    struct Case {
        int button; // index in m_btScore
        INT64 amount;
    };
    // With a maximum of 40 the indexes 3, 2, 1 and 0 stand for 40/1, 40/2, 40/3 and 40/4. The
    // third is 13 because the division drops the remainder.
    for (const Case& c : {Case{3, 40}, Case{2, 20}, Case{1, 13}, Case{0, 10}}) {
        MarkSends();
        StartGame(40, NEXT);
        ClickButton(View().m_btScore[c.button]);
        EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_ADD_SCORE, Amount(c.amount))})) << c.amount;
        // The amount is on the table before the server has answered, so the click itself has to
        // put it there.
        EXPECT_EQ(View().GetUserTableScore(OWN_VIEW_CHAIR), c.amount);
        EXPECT_FALSE(Shown(View().m_btScore[0]));
        // The server's echo of the own bet changes nothing more.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(ME, c.amount)));
        // Runs past the 30 seconds at which timer 1 would bet. The count stays at one only if the
        // click stopped that timer.
        harness.Advance(31000);
        EXPECT_EQ(GameSends().size(), 1U);
        EndGame();
    }
}

// The two advances pin the expiry to the millisecond: nothing at 29999, then a bet of 40/4 = 10 at
// 30000. The further minute shows that the timer fires once and does not repeat.
TEST_F(GameScript, Timer1BetsAQuarterOfTheTurnMaximum) {
    StartGame(40, NEXT);
    harness.Advance(29999);
    EXPECT_TRUE(GameSends().empty());
    harness.Advance(1);
    EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_ADD_SCORE, Amount(10))}));
    EXPECT_FALSE(Shown(View().m_btScore[3]));
    harness.Advance(60000);
    EXPECT_EQ(GameSends().size(), 1U);
}

// Here the own bet arrives from the server while the buttons are still up. The client takes over
// the amount of 13, hides the buttons and stays silent, since a later automatic bet would be a
// second one for the same turn.
TEST_F(GameScript, TheServersOwnBetBeforeAClickEndsTheOfferAndShowsIt) {
    StartGame(40, NEXT);
    MarkSends();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(ME, 13)));
    EXPECT_FALSE(Shown(View().m_btScore[0]));
    EXPECT_EQ(View().GetUserTableScore(OWN_VIEW_CHAIR), 13);
    harness.Advance(31000);
    EXPECT_TRUE(GameSends().empty()) << "timer 1 must be gone";
}

TEST_F(GameScript, AnotherChairsBetShowsAtItsSeat) {
    StartGame(40, NEXT);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(NEXT, 25)));
    EXPECT_EQ(View().GetUserTableScore(ViewOf(NEXT)), 25);
    EXPECT_TRUE(Played("ADD_SCORE"));
    // Only a bet from the own chair closes the offer, so the buttons must survive this one.
    EXPECT_TRUE(Shown(View().m_btScore[0]));
}

// --- the deal ---

TEST_F(GameScript, CardsGoOutFromTheBankerInFivePasses) {
    for (WORD banker = 0; banker < GAME_PLAYER; ++banker) {
        StartGame(40, banker);
        // Delivered directly and not through Deal, which would run the animation to its end and
        // hide the order in which the cards land.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(HandsWithOwn(BULL_FIVE))));
        std::vector<WORD> landed;
        BYTE counts[GAME_PLAYER]{};
        // The cap keeps an animation that never finishes from hanging the test; the count of
        // landings below then fails instead.
        for (int i = 0; i < 1000 && View().IsDispatching(); ++i) {
            harness.Advance(SEND_CARD_INTERVAL);
            for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
                const BYTE count = HandOf(chair).GetCardCount();
                // A changed count is noted once per step, whatever its size. Two cards landing on
                // one chair within a step would leave the list short and fail the size check.
                if (count != counts[chair]) {
                    landed.push_back(chair);
                    counts[chair] = count;
                }
            }
        }
        ASSERT_EQ(landed.size(), size_t{5} * GAME_PLAYER);
        for (size_t i = 0; i < landed.size(); ++i) {
            // Dealing starts at the banker and wraps around the table. With four chairs and banker
            // 2 the expected order is 2, 3, 0, 1, then 2 again for the second pass.
            EXPECT_EQ(landed[i], (banker + i) % GAME_PLAYER) << "banker " << banker << " card " << i;
        }
        // The own cards keep the order in which they were dealt, and only after the last one has
        // landed are the two buttons checked.
        EXPECT_EQ(Cards(View().OwnHand()), BULL_FIVE);
        EXPECT_TRUE(View().OwnHand().IsShowCard());
        EXPECT_TRUE(Shown(View().m_btOpenCard));
        EXPECT_TRUE(Shown(View().m_btHintOx));
        EXPECT_TRUE(View().IsWaitOpen());
        EndGame();
    }
}

// --- hints and opens ---

TEST_F(GameScript, HintRaisesTheBullAndOpenSendsItSplit) {
    DealOwn(BULL_FIVE);
    ClickButton(View().m_btHintOx);
    // The hint lifts the three cards that sum to 30 and leaves the 2 and 3 down. Those two give
    // the shown value of 5.
    EXPECT_EQ(Raised(View().OwnHand()), (Hand{Spade(K), Heart(Q), Club(J)}));
    EXPECT_TRUE(Engine().IsBullSelected());
    EXPECT_EQ(View().GetBullValue(OWN_VIEW_CHAIR), 5);
    ClickButton(View().m_btOpenCard);
    // The mark was never moved, so this covers the sends since the test began: the hint by itself
    // must have sent nothing.
    EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_OPEN_CARD, {1})}));
    // After the open the hand control keeps the three bull cards, and the second control takes the
    // two that make the points.
    EXPECT_EQ(Cards(View().OwnHand()), (Hand{Spade(K), Heart(Q), Club(J)}));
    EXPECT_EQ(Cards(SecondOf(ME)), (Hand{Diamond(2), Spade(3)}));
    EXPECT_TRUE(View().OwnHand().IsOx());
    EXPECT_FALSE(View().OwnHand().IsPositively());
    EXPECT_FALSE(Shown(View().m_btOpenCard));
    EXPECT_FALSE(Shown(View().m_btHintOx));
    EXPECT_EQ(View().GetOpenTag(OWN_VIEW_CHAIR), 1);
    EXPECT_EQ(Engine().Snapshot().bOpenCard[ME], OPEN_BULL);
}

TEST_F(GameScript, OpeningAHandWithoutABullSendsNoBullAndShowsNone) {
    DealOwn(NO_BULL);
    MarkSends();
    ClickButton(View().m_btOpenCard);
    EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_OPEN_CARD, {0})}));
    // Zero is a real result, a hand opened without a bull. It differs from NO_VALUE, which stands
    // for no value shown. The five cards stay together in the hand control.
    EXPECT_EQ(View().GetBullValue(OWN_VIEW_CHAIR), 0);
    EXPECT_TRUE(Raised(View().OwnHand()).empty());
    EXPECT_EQ(Cards(View().OwnHand()).size(), 5U);
}

// No hint is clicked, yet the byte sent is 1, so the expiry has to find the bull itself. The 30
// seconds count from the end of the deal, because DealOwn returns only when the cards have landed.
TEST_F(GameScript, Timer2OpensTheHintedHandAfterThirtySeconds) {
    DealOwn(BULL_FIVE);
    MarkSends();
    harness.Advance(29999);
    EXPECT_TRUE(GameSends().empty());
    harness.Advance(1);
    EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_OPEN_CARD, {1})}));
    harness.Advance(60000);
    EXPECT_EQ(GameSends().size(), 1U);
}

TEST_F(GameScript, TwoRaisedOverCompanionsSummingToTwentySetTheFlagAndAFourthClearsIt) {
    // The king and both fives make 20, and 3 + 4 leaves 7 points. The bull can therefore be marked
    // by raising its three cards or by raising the other two.
    const Hand hand = {Spade(K), Heart(5), Club(5), Diamond(3), Spade(4)};
    DealOwn(hand);
    ClickCard(3);
    EXPECT_FALSE(Engine().IsBullSelected());
    ClickCard(4);
    EXPECT_EQ(Raised(View().OwnHand()), (Hand{Diamond(3), Spade(4)}));
    EXPECT_TRUE(Engine().IsBullSelected());
    EXPECT_EQ(View().GetBullValue(OWN_VIEW_CHAIR), 7);
    // King, 3 and 4 are now up and sum to 17, while the fives left down are only two cards.
    // Neither side is a bull, so the flag and the value must go.
    ClickCard(0);
    EXPECT_EQ(Raised(View().OwnHand()).size(), 3U);
    EXPECT_FALSE(Engine().IsBullSelected());
    EXPECT_EQ(View().GetBullValue(OWN_VIEW_CHAIR), NO_VALUE);
    // Three raised cards that are the bull set it again: the two lowered are the points.
    ClickCard(3);
    ClickCard(4);
    ClickCard(1);
    ClickCard(2);
    EXPECT_EQ(Raised(View().OwnHand()), (Hand{Spade(K), Heart(5), Club(5)}));
    EXPECT_TRUE(Engine().IsBullSelected());
    EXPECT_EQ(View().GetBullValue(OWN_VIEW_CHAIR), 7);
    MarkSends();
    ClickButton(View().m_btOpenCard);
    EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_OPEN_CARD, {1})}));
    EXPECT_EQ(Cards(SecondOf(ME)), (Hand{Diamond(3), Spade(4)}));
}

TEST_F(GameScript, ASpecialHandOpensItselfWithoutOfferingTheButtons) {
    struct Case {
        Hand hand;
        BYTE type;
    };
    // The first hand has four face cards and a ten, the second replaces the ten with a queen. That
    // one card separates the two types.
    const Case cases[] = {{{Spade(K), Heart(Q), Club(J), Diamond(K), Spade(10)}, OX_VALUE_FOUR_FACES},
                          {{Spade(K), Heart(Q), Club(J), Diamond(K), Spade(Q)}, OX_VALUE_FIVE_FACES}};
    for (const Case& c : cases) {
        MarkSends();
        // A zero maximum offers no bet, so no automatic bet can mix with the open that is being
        // counted.
        StartGame(0, NEXT);
        Deal(HandsWithOwn(c.hand));
        EXPECT_TRUE(SameSends(GameSends(), {Game(SUB_C_OPEN_CARD, {1})})) << int(c.type);
        EXPECT_FALSE(Shown(View().m_btOpenCard));
        EXPECT_FALSE(Shown(View().m_btHintOx));
        EXPECT_TRUE(View().IsAutoOpenTag());
        EXPECT_EQ(View().GetBullValue(OWN_VIEW_CHAIR), c.type);
        EXPECT_EQ(Engine().Snapshot().bOpenCard[ME], OPEN_BULL);
        // The tag goes away by itself after its time. The longer advance below checks that no
        // timer then opens the hand a second time.
        harness.Advance(AUTO_OPEN_TAG_TIME);
        EXPECT_FALSE(View().IsAutoOpenTag());
        harness.Advance(60000);
        EXPECT_EQ(GameSends().size(), 1U);
        EndGame();
    }
}

TEST_F(GameScript, TheServerOpeningTheOwnHandWhileItsButtonShowsEndsTheOwnOpen) {
    struct Case {
        Hand hand;
        bool bull;
        BYTE value;
        size_t handCards;
    };
    // The bull hand splits into three and two cards with value 5. The other keeps its five cards
    // in one place, leaving the second control empty, with value 0.
    for (const Case& c : {Case{BULL_FIVE, true, 5, 3}, Case{NO_BULL, false, 0, 5}}) {
        MarkSends();
        StartGame(0, NEXT);
        Deal(HandsWithOwn(c.hand));
        ASSERT_TRUE(Shown(View().m_btOpenCard));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OPEN_CARD, OpenRecord(ME, c.bull)));
        EXPECT_FALSE(Shown(View().m_btOpenCard));
        EXPECT_FALSE(Shown(View().m_btHintOx));
        EXPECT_FALSE(View().OwnHand().IsPositively());
        EXPECT_EQ(View().GetBullValue(OWN_VIEW_CHAIR), c.value);
        EXPECT_EQ(Cards(View().OwnHand()).size(), c.handCards);
        EXPECT_EQ(Cards(SecondOf(ME)).size(), 5 - c.handCards);
        EXPECT_EQ(View().OwnHand().IsOx(), c.bull);
        harness.Advance(60000);
        EXPECT_TRUE(GameSends().empty()) << "timer 2 must be gone";
        EndGame();
    }
}

TEST_F(GameScript, AnotherChairOpeningShowsItsSplitHandValueAndVoice) {
    DealOwn(NO_BULL);
    // With four chairs NEXT is 2 and holds 3, 9, 4, 4 and 7: 9 + 4 + 7 makes 20, and 3 + 4 leaves
    // 7.
    const Hand other = HandsWithOwn(NO_BULL)[NEXT];
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPEN_CARD, OpenRecord(NEXT, true)));
    CRuleLogic logic;
    // The expected split comes from the rule code, since the chair and its cards depend on the
    // number of players. Arranging puts the three bull cards first, so the hand divides at index
    // 3.
    Hand arranged = other;
    ASSERT_TRUE(logic.ArrangeBullCards(arranged.data(), MAX_COUNT));
    EXPECT_EQ(Cards(HandOf(NEXT)), Hand(arranged.begin(), arranged.begin() + 3));
    EXPECT_EQ(Cards(SecondOf(NEXT)), Hand(arranged.begin() + 3, arranged.end()));
    EXPECT_EQ(View().GetBullValue(ViewOf(NEXT)), logic.GetCardType(arranged.data(), MAX_COUNT));
    EXPECT_TRUE(View().IsShowAllValues());
    EXPECT_TRUE(Played("OPEN_CARD"));
    // The own hand is still closed, and another chair's open must not take away the own choice.
    EXPECT_TRUE(Shown(View().m_btOpenCard));
}

// --- the end ---

TEST_F(GameScript, GameEndScoresLinesAndAZeroScoreLosesWithoutALine) {
    DealOwn(BULL_FIVE);
    // The exit comes before the end, so the chair's line in the results carries "#" in place of
    // its name.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAYER_EXIT, ExitRecord(NEXT)));
    std::vector<INT64> scores(GAME_PLAYER, 0);
    scores[NEXT] = -30;
    // The own score stays zero. At a table of two NEXT is itself chair 0, so this 30 replaces the
    // -30 set above; the expected lines are built from the final scores and hold either way.
    scores[0] = ME == 0 ? 0 : 30;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(scores)));
    // A score of exactly zero counts as lost for the sound, although it gets no line in the
    // results.
    EXPECT_TRUE(Played("GAME_LOST"));
    EXPECT_FALSE(Played("GAME_WIN"));
    std::vector<std::u16string> expected = {u"\n本局结束,成绩统计"};
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (scores[chair] != 0) {
            CString line;
            // The plus flag writes the sign of gains too: with four chairs the lines end in +30
            // for chair 0 and -30 for the chair that left.
            line.Format(u"\n%s：%+I64d", chair == NEXT ? u"#" : NAMES[chair].data(), scores[chair]);
            expected.push_back(line.GetString());
        }
    }
    EXPECT_EQ(Notices(), expected);
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_FALSE(Shown(View().m_btOpenCard));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME));
    EXPECT_TRUE(View().IsShowAllValues());
    EXPECT_FALSE(View().IsWaitOpen());
    EXPECT_EQ(harness.Frame().GameStatus(), GS_TK_FREE);
    EXPECT_EQ(Engine().Snapshot().wBankerUser, INVALID_CHAIR);
}

TEST_F(GameScript, TheReadyClockRunningOutClosesTheTable) {
    DealOwn(BULL_FIVE);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({})));
    // The table is still open at 29 seconds and closed at 30, so the advance is split to catch a
    // close that comes early.
    harness.Advance(29000);
    EXPECT_FALSE(harness.Closed());
    harness.Advance(1000);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(GameScript, StartSendsReadyAndClearsTheTable) {
    DealOwn(BULL_FIVE);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({})));
    ClickButton(View().m_btStart);
    // Ready is a different kind of record from the game sends, so GameSends would not show it.
    EXPECT_TRUE(ReadySent());
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_EQ(harness.RunningClockId(), 0);
    // The index is a view seat and is used on the controls directly, without going through ViewOf.
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        EXPECT_EQ(View().m_handCardControl[seat].GetCardCount(), 0);
        EXPECT_EQ(View().GetBullValue(seat), NO_VALUE);
    }
    EXPECT_FALSE(View().IsShowAllValues());
}

TEST_F(GameScript, APlayerLeavingLeavesOneAndDropsTheBankerMark) {
    StartGame(40, NEXT);
    // Makes sure a banker mark was there to begin with; otherwise the check after the exits would
    // pass without proving anything.
    ASSERT_NE(View().GetBankerUser(), INVALID_CHAIR);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair != ME) {
            ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAYER_EXIT, ExitRecord(chair)));
        }
    }
    EXPECT_EQ(View().GetBankerUser(), INVALID_CHAIR);
    EXPECT_EQ(std::u16string(Engine().Snapshot().szNickNames[NEXT]), u"#");
}

// --- looking on ---

class LookingOn : public NorwynTable {
protected:
    // Seats the same players but marks the client as a looker-on, so the games below run through
    // the same records with the own chair not playing.
    void SetUp() override { StartTable(true); }
};

TEST_F(LookingOn, SendsNothingAndRunsNoAutomaticAction) {
    CallPhase(ME);
    EXPECT_FALSE(Shown(View().m_btCallBanker));
    harness.Advance(31000);
    StartGame(40, NEXT);
    EXPECT_FALSE(Shown(View().m_btScore[0]));
    // Five face cards would open themselves for a seated player, which makes this the hand most
    // likely to cause an unwanted send.
    Deal(HandsWithOwn({Spade(K), Heart(Q), Club(J), Diamond(K), Spade(Q)}));
    EXPECT_FALSE(Shown(View().m_btOpenCard));
    harness.Advance(61000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPEN_CARD, OpenRecord(NEXT, true)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({})));
    EXPECT_FALSE(Shown(View().m_btStart));
    harness.Advance(61000);
    // Looks at the complete list and not at GameSends, so a ready record would fail it as well.
    EXPECT_TRUE(harness.Sent().empty());
    // More than a minute has passed since the game ended, and a looker-on is not put out when the
    // 30 seconds for a player's ready have gone by.
    EXPECT_FALSE(harness.Closed());
    EXPECT_TRUE(Played("GAME_END"));
}

} // namespace
} // namespace Norwyn::testing
