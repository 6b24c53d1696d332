/*
 * Checks the card rules: colour classes, sort order, card types, the extraction of pairs and
 * tractors, the follow rule and the automatic play. The fixture holds one logic whose level and
 * trump must be set before its answers mean anything, and its helpers sort copies of the cards
 * before they pass them on, so tables can list cards in any order. Most tests compare fixed
 * examples with expected results. The last one deals random hands and uses the follow check to
 * judge what the automatic play returns.
 */
#include "CRuleLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace Fenrow {
namespace {

using Cards = std::vector<BYTE>;

// A card is its suit in the high nibble and its value from 1 to 13 in the low one, so the spade
// five is 0x35 and the heart king 0x2D.
constexpr BYTE DIAMONDS = 0x00, CLUBS = 0x10, HEARTS = 0x20, SPADES = 0x30;
constexpr BYTE A = 1, J = 11, Q = 12, K = 13;

constexpr BYTE Diamond(BYTE value) {
    return DIAMONDS | value;
}
constexpr BYTE Club(BYTE value) {
    return CLUBS | value;
}
constexpr BYTE Heart(BYTE value) {
    return HEARTS | value;
}
constexpr BYTE Spade(BYTE value) {
    return SPADES | value;
}

// Keeps equal cards side by side and the ranks in the order given: {8, 7} becomes 8, 8, 7, 7. A
// list written from high to low is therefore already in the order the scans work on.
Cards Twice(std::initializer_list<BYTE> cards) {
    Cards twice;
    for (BYTE card : cards) {
        twice.push_back(card);
        twice.push_back(card);
    }
    return twice;
}

Cards Join(std::initializer_list<Cards> parts) {
    Cards joined;
    for (const Cards& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

Cards TwoDecks() {
    Cards deck;
    for (int copy = 0; copy < 2; ++copy) {
        for (BYTE suit : {DIAMONDS, CLUBS, HEARTS, SPADES}) {
            for (BYTE value = 1; value <= 13; ++value) {
                deck.push_back(suit | value);
            }
        }
        deck.push_back(SMALL_JOKER);
        deck.push_back(BIG_JOKER);
    }
    return deck;
}

// The rule logic takes counts as BYTE, so a list must stay below 256 cards; the two full decks
// used here have 108.
BYTE Count(const Cards& cards) {
    return static_cast<BYTE>(cards.size());
}

class FenrowRuleLogic : public testing::Test {
protected:
    void Under(BYTE level, BYTE trumpColor) {
        logic.SetLevel(level);
        logic.SetTrumpColor(trumpColor);
    }
    // Takes the cards by value and sorts that copy, so the caller's list keeps its order. The null
    // pointer means that no flags travel with the cards.
    Cards Sorted(Cards cards) const {
        logic.SortCardList(cards.data(), nullptr, Count(cards));
        return cards;
    }
    BYTE Type(const Cards& cards) const {
        const Cards sorted = Sorted(cards);
        return logic.GetCardType(sorted.data(), Count(sorted));
    }
    // The play comes first, then the lead, then the hand as it was before the play. An empty lead
    // asks whether the play may be led.
    bool Follows(const Cards& play, const Cards& lead, const Cards& hand) const {
        const Cards sortedPlay = Sorted(play);
        const Cards sortedLead = Sorted(lead);
        const Cards sortedHand = Sorted(hand);
        return logic.IsFollowValid(sortedPlay.data(), Count(sortedPlay), sortedLead.data(), Count(sortedLead),
                                   sortedHand.data(), Count(sortedHand));
    }
    Cards AutoCards(const Cards& hand, const Cards& lead) const {
        const Cards sortedHand = Sorted(hand);
        const Cards sortedLead = Sorted(lead);
        // With an empty lead the search returns one card to lead, so the buffer needs a slot even
        // when the lead has none.
        Cards out(std::max<size_t>(lead.size(), 1));
        // A count no play can reach: if the search left it unwritten, the result would be resized
        // to 255 cards and the comparison would fail.
        BYTE outCount = 0xFF;
        EXPECT_TRUE(logic.SearchAutoCards(sortedHand.data(), Count(sortedHand), sortedLead.data(),
                                          Count(sortedLead), out.data(), outCount));
        out.resize(outCount);
        return out;
    }
    // Works like AutoCards but calls the search that returns just the forced cards, so the result
    // may be shorter than the lead.
    Cards FollowCards(const Cards& hand, const Cards& lead) const {
        const Cards sortedHand = Sorted(hand);
        const Cards sortedLead = Sorted(lead);
        Cards out(lead.size());
        BYTE outCount = 0xFF;
        EXPECT_TRUE(logic.SearchFollowCards(sortedHand.data(), Count(sortedHand), sortedLead.data(),
                                            Count(sortedLead), out.data(), outCount));
        out.resize(outCount);
        return out;
    }

    CRuleLogic logic;
};

TEST_F(FenrowRuleLogic, StartsWithoutLevelOrTrump) {
    EXPECT_EQ(logic.GetLevel(), 0);
    EXPECT_EQ(logic.GetTrumpColor(), COLOR_NONE);
    EXPECT_EQ(logic.GetCardColor(Spade(5), false), SPADES);
    EXPECT_EQ(logic.GetCardColor(BIG_JOKER, false), COLOR_TRUMP);
}

TEST_F(FenrowRuleLogic, StoredAceLevelCountsAcesAsLevelCards) {
    // The level goes in as its stored form and comes back as LEVEL_ACE. The trump colour carries
    // extra low bits, 0x23, and comes back as plain HEARTS, so the setters must normalise both.
    Under(LEVEL_ACE_STORED, HEARTS | 0x03);
    EXPECT_EQ(logic.GetLevel(), LEVEL_ACE);
    EXPECT_EQ(logic.GetTrumpColor(), HEARTS);
    EXPECT_EQ(logic.GetCardColor(Spade(A), false), COLOR_TRUMP);
    // Jokers carry 1 and 2 in their low nibble but are never level cards.
    EXPECT_EQ(Sorted({Spade(A), SMALL_JOKER, Heart(A), BIG_JOKER}),
              (Cards{BIG_JOKER, SMALL_JOKER, Heart(A), Spade(A)}));
}

TEST_F(FenrowRuleLogic, ColourClasses) {
    struct Case {
        BYTE level;
        BYTE trump;
        BYTE card;
        BYTE color;
    };
    // With COLOR_TRUMP or COLOR_NONE as trump no suit is trump: the heart seven stays a heart, yet
    // level cards and jokers still count as trump. With a trump suit, its plain cards join that
    // class as well.
    const Case cases[] = {
        {5, HEARTS, Heart(7), COLOR_TRUMP},
        {5, HEARTS, Spade(5), COLOR_TRUMP},
        {5, HEARTS, Spade(7), SPADES},
        {5, HEARTS, SMALL_JOKER, COLOR_TRUMP},
        {5, COLOR_TRUMP, Heart(7), HEARTS},
        {5, COLOR_TRUMP, Diamond(5), COLOR_TRUMP},
        {5, COLOR_NONE, Club(A), CLUBS},
        {5, COLOR_NONE, Club(5), COLOR_TRUMP},
        {LEVEL_ACE, DIAMONDS, Club(A), COLOR_TRUMP},
        {LEVEL_ACE, DIAMONDS, Diamond(2), COLOR_TRUMP},
    };
    for (const Case& c : cases) {
        Under(c.level, c.trump);
        EXPECT_EQ(logic.GetCardColor(c.card, false), c.color)
            << "level " << int(c.level) << " trump " << int(c.trump) << " card " << int(c.card);
    }
    Under(5, HEARTS);
    // Passing true ignores the level, so the spade five counts as a spade again, while a joker has
    // no suit to fall back on and stays trump.
    EXPECT_EQ(logic.GetCardColor(Spade(5), true), SPADES);
    EXPECT_EQ(logic.GetCardColor(BIG_JOKER, true), COLOR_TRUMP);
}

// The order of a two-deck set, built from the rules of the game: jokers, the trump suit's level
// cards, the other level cards by suit, the trump suit from the ace down, then the other suits,
// spades first, each from the ace down.
Cards ExpectedOrder(BYTE level, BYTE trump) {
    const auto push = [](Cards& cards, BYTE card) {
        cards.push_back(card);
        cards.push_back(card);
    };
    const auto pushSuit = [&](Cards& cards, BYTE suit) {
        for (BYTE value : {1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) {
            // The level cards were already placed among the trumps, so leaving them in here would
            // list them twice.
            if (value != level) {
                push(cards, suit | value);
            }
        }
    };
    Cards order;
    push(order, BIG_JOKER);
    push(order, SMALL_JOKER);
    // Diamonds are 0x00, so a test for non-zero would miss them. The comparison relies on both
    // no-trump constants lying above SPADES.
    const bool suitTrump = trump <= SPADES;
    if (suitTrump) {
        push(order, trump | level);
    }
    for (BYTE suit : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        // Without a trump suit no suit equals trump, so all four sets of level cards are pushed
        // here, and all four suits in the loop below.
        if (suit != trump) {
            push(order, suit | level);
        }
    }
    if (suitTrump) {
        pushSuit(order, trump);
    }
    for (BYTE suit : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        if (suit != trump) {
            pushSuit(order, suit);
        }
    }
    return order;
}

TEST_F(FenrowRuleLogic, SortOrdersTwoDecksUnderEveryLevelAndTrump) {
    std::mt19937 random(109);
    for (BYTE level : std::initializer_list<BYTE>{2, 5, 10, 13, LEVEL_ACE}) {
        for (BYTE trump : {DIAMONDS, CLUBS, HEARTS, SPADES, COLOR_TRUMP, COLOR_NONE}) {
            Under(level, trump);
            Cards deck = TwoDecks();
            std::ranges::shuffle(deck, random);
            const Cards sorted = Sorted(deck);
            std::string trace = "level ";
            trace.append(std::to_string(level)).append(" trump ").append(std::to_string(trump));
            EXPECT_EQ(sorted, ExpectedOrder(level, trump)) << trace;

            const auto trumps = std::ranges::count_if(
                sorted, [&](BYTE card) { return logic.GetCardColor(card, false) == COLOR_TRUMP; });
            // A trump suit gives 4 jokers, 8 level cards and the 24 other cards of that suit, 36
            // in all. Without one just the jokers and level cards remain, which makes 12.
            EXPECT_EQ(trumps, trump <= SPADES ? 36 : 12) << trace;
        }
    }
}

TEST_F(FenrowRuleLogic, SortCarriesFlagsAndKeepsEqualCardsInOrder) {
    Under(5, HEARTS);
    // The two spade threes carry flags 1 and 3, which shows whether equal cards keep their order.
    // 0x4E is neither a suited card nor one of the two jokers, and has to end up last.
    Cards cards = {Spade(3), Heart(9), Spade(3), BIG_JOKER, 0x4E};
    Cards flags = {1, 2, 3, 4, 5};
    logic.SortCardList(cards.data(), flags.data(), Count(cards));
    EXPECT_EQ(cards, (Cards{BIG_JOKER, Heart(9), Spade(3), Spade(3), 0x4E}));
    EXPECT_EQ(flags, (Cards{4, 2, 1, 3, 5}));
}

TEST_F(FenrowRuleLogic, CardTypes) {
    struct Case {
        const char* name;
        BYTE level;
        BYTE trump;
        Cards cards;
        BYTE type;
    };
    // Two pairs form a tractor when their ranks are neighbours under the current level. The level
    // rank drops out of its suit, so at level five 6 and 4 touch. Among trumps the ranks run from
    // big joker, small joker, trump level card and side level cards to the trump ace. Side level
    // cards share one rank, so two pairs of them are a throw, and big jokers with the trump level
    // skip the small joker. Cards of two colour classes give CT_ERROR.
    const Case cases[] = {
        {"nothing", 5, HEARTS, {}, CT_ERROR},
        {"single", 5, HEARTS, {Spade(7)}, CT_SINGLE},
        {"pair", 5, HEARTS, Twice({Spade(7)}), CT_PAIR},
        {"two singles", 5, HEARTS, {Spade(7), Spade(6)}, CT_THROW},
        {"plain tractor", 5, HEARTS, Twice({Spade(8), Spade(7)}), CT_TRACTOR},
        {"pairs with a gap", 5, HEARTS, Twice({Spade(8), Spade(6)}), CT_THROW},
        {"6-6-4-4 of trump skips the level", 5, HEARTS, Twice({Heart(6), Heart(4)}), CT_TRACTOR},
        {"6-6-4-4 of a side suit skips the level", 5, HEARTS, Twice({Spade(6), Spade(4)}), CT_TRACTOR},
        {"mixed classes", 5, HEARTS, Join({Twice({Spade(6)}), Twice({Heart(4)})}), CT_ERROR},
        {"big and small jokers", 5, HEARTS, Twice({BIG_JOKER, SMALL_JOKER}), CT_TRACTOR},
        {"small joker and trump level", 5, HEARTS, Twice({SMALL_JOKER, Heart(5)}), CT_TRACTOR},
        {"trump level and side level", 5, HEARTS, Twice({Heart(5), Spade(5)}), CT_TRACTOR},
        {"side level and trump ace", 5, HEARTS, Twice({Club(5), Heart(A)}), CT_TRACTOR},
        {"jokers down to the side level", 5, HEARTS, Twice({BIG_JOKER, SMALL_JOKER, Heart(5), Spade(5)}),
         CT_TRACTOR},
        {"two side levels", 5, HEARTS, Twice({Spade(5), Club(5)}), CT_THROW},
        {"big joker and trump level", 5, HEARTS, Twice({BIG_JOKER, Heart(5)}), CT_THROW},
        {"side ace over king", 5, HEARTS, Twice({Spade(A), Spade(K)}), CT_TRACTOR},
        {"king level: ace over queen", K, SPADES, Twice({Spade(A), Spade(Q)}), CT_TRACTOR},
        {"king level: side king over trump ace", K, SPADES, Twice({Heart(K), Spade(A)}), CT_TRACTOR},
        {"ace level: side ace over trump king", LEVEL_ACE_STORED, HEARTS, Twice({Spade(A), Heart(K)}),
         CT_TRACTOR},
        {"ace level: trump ace over side ace", LEVEL_ACE_STORED, HEARTS, Twice({Heart(A), Spade(A)}),
         CT_TRACTOR},
        {"ace level: two side aces", LEVEL_ACE_STORED, HEARTS, Twice({Spade(A), Club(A)}), CT_THROW},
        {"ace level: side king over queen", LEVEL_ACE_STORED, HEARTS, Twice({Spade(K), Spade(Q)}),
         CT_TRACTOR},
        {"no trump: jokers", 5, COLOR_TRUMP, Twice({BIG_JOKER, SMALL_JOKER}), CT_TRACTOR},
        {"no trump: side level", 5, COLOR_TRUMP, Twice({Heart(6), Heart(4)}), CT_TRACTOR},
    };
    for (const Case& c : cases) {
        Under(c.level, c.trump);
        EXPECT_EQ(Type(c.cards), c.type) << c.name;
    }
}

TEST_F(FenrowRuleLogic, SanLunIsThreeOneColourCardsOfTwoNeighbouringRanks) {
    Under(5, HEARTS);
    EXPECT_TRUE(logic.IsSanLun(Cards{Spade(8), Spade(8), Spade(7)}.data(), 3));
    EXPECT_TRUE(logic.IsSanLun(Cards{Spade(8), Spade(7), Spade(7)}.data(), 3));
    // Hearts 6-6-4 are refused here, although 6-6-4-4 of hearts counts as a tractor at the same
    // level. The remaining cases fail on a gap, on three different ranks and on two colour
    // classes.
    EXPECT_FALSE(logic.IsSanLun(Cards{Heart(6), Heart(6), Heart(4)}.data(), 3));
    EXPECT_FALSE(logic.IsSanLun(Cards{Spade(8), Spade(8), Spade(6)}.data(), 3));
    EXPECT_FALSE(logic.IsSanLun(Cards{Spade(8), Spade(7), Spade(6)}.data(), 3));
    EXPECT_FALSE(logic.IsSanLun(Cards{Spade(8), Spade(8), Heart(7)}.data(), 3));
}

TEST_F(FenrowRuleLogic, RemoveCardsTakesOneHandCardPerListedCard) {
    Under(5, HEARTS);
    Cards hand = {BIG_JOKER, Spade(9), Spade(9), Club(3)};
    const Cards remove = {Spade(9), Club(3)};
    // The result is the number of cards removed. The remaining cards close up in order and the
    // freed places at the end are set to 0.
    EXPECT_EQ(logic.RemoveCards(remove.data(), Count(remove), hand.data(), Count(hand)), 2);
    EXPECT_EQ(hand, (Cards{BIG_JOKER, Spade(9), 0, 0}));

    const Cards missing = {Spade(9), Spade(9), Heart(4)};
    hand = {BIG_JOKER, Spade(9), Club(3)};
    // A listed card without a match is skipped: one nine is in the hand, so the second nine and
    // the heart four remove nothing and the result is 1.
    EXPECT_EQ(logic.RemoveCards(missing.data(), Count(missing), hand.data(), Count(hand)), 1);
    EXPECT_EQ(hand, (Cards{BIG_JOKER, Club(3), 0}));

    hand = {BIG_JOKER, Spade(9)};
    // The list is longer than the hand, three cards against two, so the call refuses it as a
    // whole: the nine stays although it is listed.
    EXPECT_EQ(logic.RemoveCards(missing.data(), Count(missing), hand.data(), Count(hand)), 0);
    EXPECT_EQ(hand, (Cards{BIG_JOKER, Spade(9)}));
}

TEST_F(FenrowRuleLogic, ExtractPairsAndTractorsFromASortedColour) {
    Under(5, HEARTS);
    // Sorted, this is K K Q Q 9 9 8 6 6 4 4. K and Q form one tractor, 6 and 4 form another
    // because the five is the level, and 9 9 has just a single eight beside it.
    Cards spades = Sorted(Join({Twice({Spade(K), Spade(Q), Spade(9), Spade(6), Spade(4)}), {Spade(8)}}));
    Cards out(spades.size() * 2);

    Cards kept = spades;
    // The last argument says whether found cards leave the list. With false the five pairs, 10
    // cards, are copied out and the list stays whole for the next call.
    EXPECT_EQ(logic.ExtractPairs(kept.data(), Count(kept), out.data(), false), 10);
    EXPECT_EQ(kept, spades);

    EXPECT_EQ(logic.ExtractTractors(kept.data(), Count(kept), out.data(), true), 8);
    // Each tractor is written as a 0, its number of cards, and then the cards. The returned 8
    // counts cards without these two leading bytes, so the output takes 12.
    const Cards records = {0, 4, Spade(K), Spade(K), Spade(Q), Spade(Q),
                           0, 4, Spade(6), Spade(6), Spade(4), Spade(4)};
    EXPECT_EQ(Cards(out.begin(), out.begin() + records.size()), records);
    EXPECT_EQ(kept, (Cards{Spade(9), Spade(9), Spade(8), 0, 0, 0, 0, 0, 0, 0, 0}));

    Cards longest(6);
    // Both tractors have four cards, and the first in sorted order, the higher one, is kept. The
    // buffer needs two bytes more than the longest tractor for the record's head.
    EXPECT_EQ(logic.LongestTractor(spades.data(), Count(spades), longest.data()), 4);
    EXPECT_EQ(longest, (Cards{0, 4, Spade(K), Spade(K), Spade(Q), Spade(Q)}));
}

TEST_F(FenrowRuleLogic, ShortListsHoldNoTractor) {
    Under(5, HEARTS);
    const Cards pairs = Twice({Spade(8), Spade(7)});
    Cards out(8);
    for (BYTE count = 0; count < 4; ++count) {
        Cards cards(pairs.begin(), pairs.begin() + count);
        EXPECT_EQ(logic.ExtractTractors(cards.data(), count, out.data(), true), 0) << int(count);
        // The output may be null here because fewer than four cards cannot form a tractor, so
        // there is nothing to write.
        EXPECT_EQ(logic.LongestTractor(cards.data(), count, nullptr), 0) << int(count);
    }
}

TEST_F(FenrowRuleLogic, TriplesAndTripleRunsUseTheSameScan) {
    // Two decks never hold three equal cards; the scan still handles them.
    Under(5, HEARTS);
    Cards cards = {Spade(9), Spade(9), Spade(9), Spade(8), Spade(8), Spade(8), Spade(3), Spade(3), Spade(3)};
    Cards out(16);
    // All three triples are found and, with false, stay in the list. The run scan then takes 9 9 9
    // 8 8 8 out and leaves the threes, which have no neighbour.
    EXPECT_EQ(logic.ExtractTriples(cards.data(), Count(cards), out.data(), false), 9);
    EXPECT_EQ(logic.ExtractTripleRuns(cards.data(), Count(cards), out.data(), true), 6);
    EXPECT_EQ(out[1], 6);
    EXPECT_EQ(cards, (Cards{Spade(3), Spade(3), Spade(3), 0, 0, 0, 0, 0, 0}));
}

TEST_F(FenrowRuleLogic, ExtractColourCopiesOneClass) {
    Under(5, HEARTS);
    const Cards hand = Sorted({BIG_JOKER, Spade(5), Heart(9), Spade(K), Spade(3), Club(A), Diamond(2)});
    Cards out(hand.size());
    // The spade five is a level card and so belongs to the trump class; the spade class holds just
    // the king and the three. The trump class is the big joker, the spade five and the heart nine,
    // and hearts, being the trump suit, have no class of their own.
    ASSERT_EQ(logic.ExtractColour(hand.data(), Count(hand), SPADES, out.data()), 2);
    EXPECT_EQ(Cards(out.begin(), out.begin() + 2), (Cards{Spade(K), Spade(3)}));
    EXPECT_EQ(logic.ExtractColour(hand.data(), Count(hand), COLOR_TRUMP, out.data()), 3);
    EXPECT_EQ(logic.ExtractColour(hand.data(), Count(hand), HEARTS, out.data()), 0);
}

TEST_F(FenrowRuleLogic, AnalysisOfSingleMixedAndEmptySets) {
    Under(5, HEARTS);
    AnalysisRecord record{};
    const BYTE single = Spade(7);
    ASSERT_TRUE(logic.AnalyseCards(&single, 1, record));
    EXPECT_EQ(record.singleCards, 1u);
    EXPECT_EQ(record.lowestSingle, Spade(7));
    EXPECT_EQ(record.pairCards, 0u);
    EXPECT_EQ(record.color, SPADES);

    const Cards mixed = Sorted({Spade(7), Club(7)});
    // Two colour classes cannot be analysed together. The failed call still resets the record, so
    // the counts of the single card above do not survive.
    EXPECT_FALSE(logic.AnalyseCards(mixed.data(), Count(mixed), record));
    EXPECT_EQ(record.singleCards, 0u);
    EXPECT_EQ(record.color, COLOR_NONE);

    // An empty set succeeds but leaves the record as it was: the 9 written here is still there
    // afterwards. A caller with an empty set must clear the record itself.
    record.singleCards = 9;
    EXPECT_TRUE(logic.AnalyseCards(nullptr, 0, record));
    EXPECT_EQ(record.singleCards, 9u);
}

TEST_F(FenrowRuleLogic, AnalysisSplitsPairsTractorsAndSingles) {
    Under(5, HEARTS);
    const Cards spades = Sorted(Join({Twice({Spade(K), Spade(Q), Spade(9)}), {Spade(7), Spade(3)}}));
    AnalysisRecord record{};
    ASSERT_TRUE(logic.AnalyseCards(spades.data(), Count(spades), record));
    // The counts are cards and not groups: K K Q Q gives 4, the nines give 2, and the seven and
    // three give 2 singles. Together they make up the 8 cards passed in, since each card lands in
    // one group.
    EXPECT_EQ(record.tractorCards, 4u);
    EXPECT_EQ(record.pairCards, 2u);
    EXPECT_EQ(record.singleCards, 2u);
    EXPECT_EQ(record.highestSingle, Spade(7));
    EXPECT_EQ(record.lowestSingle, Spade(3));
    EXPECT_EQ(record.pairs[0], Spade(9));
}

TEST_F(FenrowRuleLogic, AnalysisHoldsAWholeHandOfTrumpPairs) {
    // 16 trump pairs and a single: 33 cards, more pairs than a 25-card play could hold.
    Under(5, HEARTS);
    const Cards hand = Sorted(
        Join({Twice({BIG_JOKER, SMALL_JOKER, Heart(5), Spade(5), Club(5), Diamond(5), Heart(A), Heart(K),
                     Heart(Q), Heart(J), Heart(10), Heart(9), Heart(8), Heart(7), Heart(6), Heart(4)}),
              {Heart(3)}}));
    ASSERT_EQ(hand.size(), MAX_CARD_COUNT);
    AnalysisRecord record{};
    ASSERT_TRUE(logic.AnalyseCards(hand.data(), Count(hand), record));
    // The first tractor runs from the big jokers to the spade fives, 8 cards. The club fives share
    // that last rank and stay a loose pair. The diamond fives then start the second tractor, down
    // through the trump ace to the heart four, 11 pairs or 22 cards.
    EXPECT_EQ(record.tractorCards, 30u);
    EXPECT_EQ(record.pairCards, 2u);
    EXPECT_EQ(record.singleCards, 1u);
    EXPECT_EQ((Cards{record.pairs[0], record.pairs[1]}), Twice({Club(5)}));
    EXPECT_EQ(record.tractors[1], 8);
    // The second record starts right behind the first: 2 leading bytes and 8 cards fill places 0
    // to 9. Its own 22 cards fill places 12 to 33.
    EXPECT_EQ(record.tractors[10], 0);
    EXPECT_EQ(record.tractors[11], 22);
    EXPECT_EQ(record.tractors[12], Diamond(5));
    EXPECT_EQ(record.tractors[33], Heart(4));
}

class FenrowFollowRule : public FenrowRuleLogic {
protected:
    // The follow tests and tables rely on this setting: the five is out of the spade sequence, and
    // hearts, fives and jokers are trumps.
    void SetUp() override { Under(5, HEARTS); }
};

TEST_F(FenrowFollowRule, LeadsNeedOneColourClass) {
    EXPECT_TRUE(Follows({Spade(A), Spade(9), Spade(3)}, {}, {}));
    // The spade five is a level card, so it shares the trump class with the heart three and the
    // two may be led together.
    EXPECT_TRUE(Follows({Spade(5), Heart(3)}, {}, {}));
    EXPECT_FALSE(Follows({Spade(A), Club(9)}, {}, {}));
}

TEST_F(FenrowFollowRule, FollowTable) {
    struct Case {
        const char* name;
        Cards lead;
        Cards hand;
        Cards play;
        bool legal;
    };
    const Cards spadePair = Twice({Spade(Q)});
    const Cards spadeTractor = Twice({Spade(8), Spade(7)});
    // The play must have as many cards as the lead and use the lead's colour as far as the hand
    // has it: holding two spades, the player may not answer a pair with one spade and a club.
    // Within the colour the shape counts too. Against 8 8 7 7 a hand with K K Q Q 9 9 must give a
    // tractor, one with K K 9 9 must give both pairs, and one with a single pair must include it.
    const Case cases[] = {
        {"wrong count", {Spade(K)}, {Spade(9), Spade(3)}, {Spade(9), Spade(3)}, false},
        {"single of the colour", {Spade(K)}, {Spade(9), Club(3)}, {Spade(9)}, true},
        {"single of another colour while holding the colour",
         {Spade(K)},
         {Spade(9), Club(3)},
         {Club(3)},
         false},
        {"single of another colour when void", {Spade(K)}, {Heart(9), Club(3)}, {Club(3)}, true},
        {"two singles without a pair", spadePair, {Spade(9), Spade(3), Club(4)}, {Spade(9), Spade(3)}, true},
        {"two singles while holding a pair",
         spadePair,
         Join({Twice({Spade(9)}), {Spade(3)}}),
         {Spade(9), Spade(3)},
         false},
        {"the pair", spadePair, Join({Twice({Spade(9)}), {Spade(3)}}), Twice({Spade(9)}), true},
        {"the last spade and another colour",
         spadePair,
         {Spade(9), Club(4), Club(3)},
         {Spade(9), Club(3)},
         true},
        {"another colour keeping a spade",
         spadePair,
         {Spade(9), Spade(6), Club(3)},
         {Spade(9), Club(3)},
         false},
        {"tractor by tractor", spadeTractor, Join({Twice({Spade(K), Spade(Q)}), {Spade(3)}}),
         Twice({Spade(K), Spade(Q)}), true},
        {"pairs while holding a tractor", spadeTractor, Join({Twice({Spade(K), Spade(Q), Spade(9)})}),
         Twice({Spade(K), Spade(9)}), false},
        {"two pairs without a tractor", spadeTractor, Join({Twice({Spade(K), Spade(9)}), {Spade(3)}}),
         Twice({Spade(K), Spade(9)}), true},
        {"one pair while holding two", spadeTractor, Join({Twice({Spade(K), Spade(9)}), {Spade(3)}}),
         Join({Twice({Spade(K)}), {Spade(9), Spade(3)}}), false},
        {"the only pair and singles", spadeTractor, Join({Twice({Spade(K)}), {Spade(9), Spade(3)}}),
         Join({Twice({Spade(K)}), {Spade(9), Spade(3)}}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Follows(c.play, c.lead, c.hand), c.legal) << c.name;
    }
}

TEST_F(FenrowFollowRule, ThrowTable) {
    struct Case {
        const char* name;
        Cards lead;
        Cards hand;
        Cards play;
        bool legal;
    };
    const Cards pairAndSingle = Join({Twice({Spade(A)}), {Spade(Q)}});
    const Cards tractorAndSingle = Join({Twice({Spade(A), Spade(K)}), {Spade(9)}});
    // A throw is answered part by part. Against A A K K 9 a hand of Q Q J J 3 2 owes its tractor
    // and any fifth spade. A hand of Q Q 9 9 3 2 has no tractor and owes both pairs, so Q Q 9 3 2
    // is refused.
    const Case cases[] = {
        {"pair and single by pair and single", pairAndSingle, Join({Twice({Spade(J)}), {Spade(9), Spade(3)}}),
         Join({Twice({Spade(J)}), {Spade(9)}}), true},
        {"singles while holding a pair",
         pairAndSingle,
         Join({Twice({Spade(J)}), {Spade(9), Spade(3)}}),
         {Spade(J), Spade(9), Spade(3)},
         false},
        {"singles without a pair",
         pairAndSingle,
         {Spade(J), Spade(9), Spade(3), Spade(2)},
         {Spade(9), Spade(3), Spade(2)},
         true},
        {"tractor answered by a tractor", tractorAndSingle,
         Join({Twice({Spade(Q), Spade(J)}), {Spade(3), Spade(2)}}),
         Join({Twice({Spade(Q), Spade(J)}), {Spade(3)}}), true},
        {"pairs while holding a tractor", tractorAndSingle,
         Join({Twice({Spade(Q), Spade(J)}), {Spade(3), Spade(2)}}),
         Join({Twice({Spade(Q)}), {Spade(J), Spade(3), Spade(2)}}), false},
        {"two pairs for the tractor", tractorAndSingle,
         Join({Twice({Spade(Q), Spade(9)}), {Spade(3), Spade(2)}}),
         Join({Twice({Spade(Q), Spade(9)}), {Spade(3)}}), true},
        {"one pair for the tractor while holding two", tractorAndSingle,
         Join({Twice({Spade(Q), Spade(9)}), {Spade(3), Spade(2)}}),
         Join({Twice({Spade(Q)}), {Spade(9), Spade(3), Spade(2)}}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Follows(c.play, c.lead, c.hand), c.legal) << c.name;
    }
}

TEST_F(FenrowFollowRule, AutomaticLeadIsTheLowestCard) {
    // Lowest means last in sorted order, not smallest in value: diamonds sort behind clubs, so the
    // diamond four goes before the club three.
    EXPECT_EQ(AutoCards({BIG_JOKER, Spade(9), Club(3), Diamond(4)}, {}), (Cards{Diamond(4)}));
    EXPECT_EQ(AutoCards({}, {}), Cards{});
}

TEST_F(FenrowFollowRule, AutomaticFollowAddsTheLowestOtherCardsWhenShort) {
    const Cards lead = Twice({Spade(8), Spade(7)});
    // The only spade is forced. The other three places are filled from the end of the sorted hand
    // upwards: diamond six, club four, club king. The heart three is a trump and is kept longest.
    EXPECT_EQ(AutoCards({Spade(9), Heart(3), Club(K), Club(4), Diamond(6)}, lead),
              (Cards{Spade(9), Diamond(6), Club(4), Club(K)}));
    // A hand shorter than the lead gives what it holds.
    EXPECT_EQ(AutoCards({Spade(9), Club(4)}, lead), (Cards{Spade(9), Club(4)}));
    // An empty hand is no failure: AutoCards also expects the search to return true, with a count
    // of 0.
    EXPECT_EQ(AutoCards({}, lead), Cards{});
}

TEST_F(FenrowFollowRule, AutomaticFollowOfTractorAndPairPlaysTractorThenHigherPair) {
    const Cards lead = Join({Twice({Spade(A), Spade(K)}), Twice({Spade(9)})});
    const Cards hand = Join({Twice({Spade(J), Spade(10), Spade(7), Spade(3)}), {Spade(2), Club(6)}});
    // J J 10 10 answers the tractor. Sevens and threes are both left for the pair, and the search
    // gives the higher one.
    EXPECT_EQ(AutoCards(hand, lead), Join({Twice({Spade(J), Spade(10)}), Twice({Spade(7)})}));
}

TEST_F(FenrowFollowRule, AutomaticFollowAnswersAPairWithAPairOrTheLowestCards) {
    const Cards lead = Twice({Spade(K)});
    EXPECT_EQ(AutoCards(Join({{Spade(A), Spade(9)}, Twice({Spade(6)}), {Spade(3)}}), lead),
              Twice({Spade(6)}));
    // Without a pair the two lowest spades are given, from high to low as they stand in the sorted
    // hand.
    EXPECT_EQ(AutoCards({Spade(A), Spade(9), Spade(6), Spade(3)}, lead), (Cards{Spade(6), Spade(3)}));
    // A missing tractor is answered by pairs.
    EXPECT_EQ(AutoCards(Join({{Spade(A)}, Twice({Spade(9)}), {Spade(6)}, Twice({Spade(3)})}),
                        Twice({Spade(K), Spade(Q)})),
              Join({Twice({Spade(9)}), Twice({Spade(3)})}));
}

TEST_F(FenrowFollowRule, SuggestedFollowHoldsOnlyTheLeadColoursRunsAndGroups) {
    const Cards lead = Join({Twice({Spade(A), Spade(K)}), Twice({Spade(9)})});
    // The lead has six cards, but the one spade is all that is forced. Unlike the automatic play,
    // this search does not fill up with other colours.
    EXPECT_EQ(FollowCards({Spade(9), Heart(3), Club(K)}, lead), (Cards{Spade(9)}));
    const Cards hand = Join({Twice({Spade(J)}), {Spade(10), Spade(7), Spade(6), Spade(3), Spade(2)}});
    // Seven spades are more than the six places, so the singles remain the player's choice and
    // just the pair is returned.
    EXPECT_EQ(FollowCards(hand, lead), Twice({Spade(J)}));
    // Seven spades without a pair: nothing is forced, and the search still succeeds with a count
    // of 0.
    EXPECT_EQ(FollowCards({Spade(10), Spade(7), Spade(6), Spade(3), Spade(2), Spade(Q), Spade(4)}, lead),
              Cards{});
}

TEST_F(FenrowFollowRule, CountsBeyondAHandAreRefused) {
    // One card more than the largest hand. The calls below must refuse the count itself, as the
    // cards are all of one colour.
    const Cards hand(MAX_CARD_COUNT + 1, Spade(9));
    const Cards lead = {Spade(K)};
    BYTE out[MAX_CARD_COUNT] = {};
    BYTE outCount = 0xFF;
    EXPECT_FALSE(logic.SearchAutoCards(hand.data(), Count(hand), lead.data(), 1, out, outCount));
    // A refused search sets the count to 0, so a caller that ignores the result reads no cards.
    EXPECT_EQ(outCount, 0);
    // Play and lead have one valid card each, so the length of the hand is the reason for the
    // refusal.
    EXPECT_FALSE(logic.IsFollowValid(hand.data(), 1, lead.data(), 1, hand.data(), Count(hand)));
    AnalysisRecord record{};
    EXPECT_FALSE(logic.AnalyseCards(hand.data(), Count(hand), record));
}

// Random deals under random levels and trumps: the automatic play always answers the lead legally.
class FenrowAutoPlayProperty : public FenrowRuleLogic {
protected:
    // A random lead from one colour class of the cards: a single, a pair, the longest tractor or a
    // throw of up to six cards.
    Cards RandomLead(const Cards& sorted, std::mt19937& random) const {
        // The class is taken from a card that is present, so the extracted list has at least one
        // card and the modulo at the end never divides by zero.
        const BYTE color = logic.GetCardColor(sorted[random() % sorted.size()], false);
        Cards suited(sorted.size());
        suited.resize(logic.ExtractColour(sorted.data(), Count(sorted), color, suited.data()));
        // Twice the size leaves room for the two leading bytes a tractor record puts before its
        // cards.
        Cards found(suited.size() * 2);
        switch (random() % 4) {
        case 0:
            if (const BYTE pairs = logic.ExtractPairs(suited.data(), Count(suited), found.data(), false);
                pairs > 0) {
                // The scan returns a number of cards, so half of it is the number of pairs. With
                // 10 cards there are 5 pairs, and pair 3 is at places 6 and 7.
                const size_t pair = random() % (pairs / 2);
                return {found[2 * pair], found[2 * pair + 1]};
            }
            break;
        case 1:
            if (const BYTE length = logic.LongestTractor(suited.data(), Count(suited), found.data());
                length > 0) {
                // Skips the two leading bytes of the record and returns the cards alone.
                return Cards(found.begin() + 2, found.begin() + 2 + length);
            }
            break;
        case 2: {
            std::ranges::shuffle(suited, random);
            // Takes 1 to 6 cards, or fewer when the class is smaller. They are sorted again
            // because the shuffle has mixed them.
            suited.resize(std::min<size_t>(suited.size(), 1 + random() % 6));
            return Sorted(suited);
        }
        default:
            break;
        }
        // Reached by the fourth choice, and also when the class holds no pair or no tractor, so a
        // lead always comes back.
        return {suited[random() % suited.size()]};
    }

    static bool IsDrawnFrom(Cards part, Cards whole) {
        std::ranges::sort(part);
        std::ranges::sort(whole);
        // Both lists are sorted by plain byte value, as includes requires. It respects duplicates:
        // two spade nines in the part need two in the whole, so a card played twice but held once
        // is caught.
        return std::ranges::includes(whole, part);
    }
};

TEST_F(FenrowAutoPlayProperty, AutomaticPlayFollowsTheLead) {
    // The fixed seed repeats the same deals, so the trial number in a failure message leads back
    // to the same hands.
    std::mt19937 random(8109);
    const BYTE trumps[] = {DIAMONDS, CLUBS, HEARTS, SPADES, COLOR_TRUMP};
    for (int trial = 0; trial < 2000; ++trial) {
        Under(static_cast<BYTE>(1 + random() % 13), trumps[random() % std::size(trumps)]);
        Cards deck = TwoDecks();
        std::ranges::shuffle(deck, random);
        const Cards other = Sorted(Cards(deck.begin(), deck.begin() + 25));
        const Cards lead = RandomLead(other, random);
        const size_t handSize = 1 + random() % MAX_CARD_COUNT;
        // The leader's 25 cards and this hand come from separate stretches of one deck of 108, so
        // no card is dealt twice. The largest hand ends at place 58.
        const Cards hand = Sorted(Cards(deck.begin() + 25, deck.begin() + 25 + handSize));

        const Cards play = AutoCards(hand, lead);
        const std::string trace = "trial " + std::to_string(trial);
        EXPECT_EQ(play.size(), std::min(lead.size(), hand.size())) << trace;
        EXPECT_TRUE(IsDrawnFrom(play, hand)) << trace;
        // A hand shorter than the lead cannot match its count, and the follow check refuses a
        // wrong count. For such hands the size and the origin of the cards are what is tested.
        if (play.size() == lead.size()) {
            EXPECT_TRUE(Follows(play, lead, hand)) << trace;
        }
    }
}

} // namespace
} // namespace Fenrow
