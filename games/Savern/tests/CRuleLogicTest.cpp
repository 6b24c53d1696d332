/*
 * Pins down the card rules in two ways: hand-written cases with exact expected bytes, then seeded
 * random hands checked by brute force. The fixture's helpers sort copies of the cards before they
 * call the logic, so a case may list its cards in any order, but an expected result must match in
 * suit and order too. The random part uses CompareCard as its judge of the search, so its verdict
 * rests on the comparison cases being right.
 */
#include "CRuleLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Savern {
namespace {

using Cards = std::vector<BYTE>;

// The suit sits in the high four bits and the value in the low four. Diamonds are suit 0, so their
// byte equals the value: Diamond(13) is 0x0D and Spade(13) is 0x3D.
constexpr BYTE Diamond(BYTE value) {
    return value;
}
constexpr BYTE Club(BYTE value) {
    return 0x10 | value;
}
constexpr BYTE Heart(BYTE value) {
    return 0x20 | value;
}
constexpr BYTE Spade(BYTE value) {
    return 0x30 | value;
}

// These are face values as stored in a card byte. The rank used for comparing comes from
// GetCardLogicValue, which lifts the ace and the two above the king.
constexpr BYTE A = 1, TWO = 2, J = 11, Q = 12, K = 13;

// Cards of one value, spades first (the set holds all four suits of 3 to K).
Cards Four(BYTE value) {
    // The suits stand in sorted order, so a group can be compared directly with a sorted result.
    return {Spade(value), Heart(value), Club(value), Diamond(value)};
}
// Leaves out the diamond, as Pair leaves out club and diamond. Joining two of these groups of the
// same value would therefore repeat card bytes.
Cards Three(BYTE value) {
    return {Spade(value), Heart(value), Club(value)};
}
Cards Pair(BYTE value) {
    return {Spade(value), Heart(value)};
}

// Appends the parts as given, without sorting. Expected results depend on this where the search
// returns its cards in another order than the sorted one.
Cards Join(std::initializer_list<Cards> parts) {
    Cards joined;
    for (const Cards& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// Each test gets its own logic object, along with helpers that turn card lists into the pointer
// and count arguments the logic takes.
class SavernRuleLogic : public testing::Test {
protected:
    // The parameter is a copy, so the caller's list keeps its order.
    Cards Sorted(Cards cards) const {
        logic.SortCardList(cards.data(), static_cast<BYTE>(cards.size()));
        return cards;
    }
    BYTE Type(const Cards& cards) const {
        const Cards sorted = Sorted(cards);
        return logic.GetCardType(sorted.data(), static_cast<BYTE>(sorted.size()));
    }
    // True means that next beats first. CompareCard takes both card pointers before both counts,
    // with next ahead of first each time.
    bool Beats(const Cards& next, const Cards& first) const {
        const Cards sortedNext = Sorted(next);
        const Cards sortedFirst = Sorted(first);
        return logic.CompareCard(sortedNext.data(), sortedFirst.data(), static_cast<BYTE>(sortedNext.size()),
                                 static_cast<BYTE>(sortedFirst.size()));
    }
    // The turn's type is worked out from its cards, so a case cannot pass a type that disagrees
    // with them. Tests of a lead or of bad counts call SearchBeatingPlay directly.
    bool Search(const Cards& hand, const Cards& turn, SearchResult& result) const {
        const Cards sortedHand = Sorted(hand);
        const Cards sortedTurn = Sorted(turn);
        return logic.SearchBeatingPlay(sortedHand.data(), static_cast<BYTE>(sortedHand.size()),
                                       sortedTurn.data(), static_cast<BYTE>(sortedTurn.size()), Type(turn),
                                       result);
    }
    // Only the first count entries belong to the play; what lies behind them is not compared.
    static Cards Found(const SearchResult& result) {
        return Cards(result.cards, result.cards + result.count);
    }

    CRuleLogic logic;
};

TEST_F(SavernRuleLogic, LogicValueRaisesAceAndTwoAboveKing) {
    EXPECT_EQ(logic.GetCardLogicValue(Diamond(3)), 3);
    EXPECT_EQ(logic.GetCardLogicValue(Club(K)), 13);
    EXPECT_EQ(logic.GetCardLogicValue(Heart(A)), LOGIC_ACE);
    EXPECT_EQ(logic.GetCardLogicValue(Spade(TWO)), LOGIC_TWO);
}

// Value decides first and suit only breaks ties: the fives go in as diamond, spade, club and come
// out as spade, club, diamond.
TEST_F(SavernRuleLogic, SortPutsHighValuesFirstAndSpadesBeforeDiamonds) {
    const Cards sorted = Sorted({Diamond(5), Spade(3), Heart(A), Spade(5), Spade(TWO), Club(5), Diamond(K)});
    EXPECT_EQ(sorted, (Cards{Spade(TWO), Heart(A), Diamond(K), Spade(5), Club(5), Diamond(5), Spade(3)}));
}

TEST_F(SavernRuleLogic, GroupAnalysisPlacesEachGroupAtItsIndexTimesSize) {
    const Cards cards = Sorted(Join({Four(9), Three(7), Pair(5), Pair(4), {Heart(A)}}));
    CardGroupAnalysis analysis;
    logic.AnalyseCardGroups(cards.data(), static_cast<BYTE>(cards.size()), analysis);
    EXPECT_EQ(analysis.fourCount, 1);
    EXPECT_EQ(analysis.threeCount, 1);
    EXPECT_EQ(analysis.pairCount, 2);
    EXPECT_EQ(analysis.singleCount, 1);
    // The sorted list begins with the ace, followed by four nines, three sevens, two fives and two
    // fours, so groups of one kind are numbered from high to low.
    EXPECT_EQ(analysis.singleValue[0], LOGIC_ACE);
    EXPECT_EQ(analysis.pairValue[1], 4);
    // The fours are pair 1, so their cards start at 1 * 2 = 2. The threes' index 2 below is still
    // within group 0, which fills 0 to 2.
    EXPECT_EQ(analysis.pairCards[2], Spade(4));
    EXPECT_EQ(analysis.pairCards[3], Heart(4));
    EXPECT_EQ(analysis.threeCards[2], Club(7));
}

TEST_F(SavernRuleLogic, GroupAnalysisSkipsRunsAndGroupsItHasNoRoomFor) {
    // Duplicate bytes: a run of five, and more single groups than the analysis holds.
    Cards cards = {Spade(9), Spade(9), Spade(9), Spade(9), Spade(9)};
    CardGroupAnalysis analysis;
    logic.AnalyseCardGroups(cards.data(), static_cast<BYTE>(cards.size()), analysis);
    // Five equal values are skipped as a whole, not split into a four and a single; the zero sum
    // shows that nothing was counted.
    EXPECT_EQ(analysis.fourCount + analysis.threeCount + analysis.pairCount + analysis.singleCount, 0);
    EXPECT_EQ(logic.GetCardType(cards.data(), static_cast<BYTE>(cards.size())), CT_ERROR);

    cards.clear();
    // Left unsorted on purpose: alternating eights and sevens make every run one card long, while
    // sorting would join them into two long runs.
    for (int i = 0; i < MAX_CARD_COUNT; ++i) {
        cards.push_back(i % 2 == 0 ? Spade(8) : Spade(7));
    }
    logic.AnalyseCardGroups(cards.data(), static_cast<BYTE>(cards.size()), analysis);
    // The count has to stop at the array's size, or later singles would be written past its end.
    EXPECT_EQ(analysis.singleCount, std::size(analysis.singleValue));
}

TEST_F(SavernRuleLogic, CardTypes) {
    struct Case {
        const char* name;
        Cards cards;
        BYTE type;
    };
    // A straight needs five cards or more and may end in the ace but not in the two. Pairs and
    // threes must be neighbours in rank, so aces and threes do not join. Two threes take either
    // two extra cards, where a pair counts as two singles, or four extra cards forming two pairs,
    // where a four counts as two pairs. A four with a single is no type at all.
    const Case cases[] = {
        {"single", {Spade(3)}, CT_SINGLE},
        {"pair", Pair(7), CT_DOUBLE_LINE},
        {"two different cards", {Heart(7), Club(8)}, CT_ERROR},
        {"3-4-5-6-7", {Spade(3), Heart(4), Club(5), Diamond(6), Spade(7)}, CT_SINGLE_LINE},
        {"10-J-Q-K-A", {Heart(A), Spade(K), Club(Q), Diamond(J), Heart(10)}, CT_SINGLE_LINE},
        {"run with the two", {Spade(TWO), Heart(A), Spade(K), Club(Q), Diamond(J)}, CT_ERROR},
        {"five cards with a pair", {Spade(7), Heart(6), Club(5), Diamond(5), Spade(4)}, CT_ERROR},
        {"four singles", {Spade(7), Heart(6), Club(5), Diamond(4)}, CT_ERROR},
        {"consecutive pairs", Join({Pair(6), Pair(5), Pair(4)}), CT_DOUBLE_LINE},
        {"pairs with a gap", Join({Pair(6), Pair(4)}), CT_ERROR},
        {"pairs up to the ace", Join({Pair(A), Pair(K)}), CT_DOUBLE_LINE},
        {"3-3-3", Three(3), CT_THREE_LINE},
        {"4-4-4-3-3-3", Join({Three(4), Three(3)}), CT_THREE_LINE},
        {"5-5-4-4-4-3-3-3", Join({Pair(5), Three(4), Three(3)}), CT_THREE_LINE_TAKE_ONE},
        {"three threes, three singles", Join({Three(7), Three(6), Three(5), {Spade(K), Club(9), Heart(3)}}),
         CT_THREE_LINE_TAKE_ONE},
        {"7-7-6-6-4-4-4-3-3-3", Join({Pair(7), Pair(6), Three(4), Three(3)}), CT_THREE_LINE_TAKE_DOUBLE},
        {"A-A-A-3-3-3", Join({Three(A), Three(3)}), CT_ERROR},
        {"four with a single", Join({Four(5), {Spade(3)}}), CT_ERROR},
        {"four", Four(5), CT_BOMB},
        {"two threes with a four", Join({Four(9), Three(4), Three(3)}), CT_THREE_LINE_TAKE_DOUBLE},
        {"three with a single and a pair", Join({Three(8), Pair(5), {Spade(3)}}), CT_ERROR},
        {"nothing", {}, CT_ERROR},
    };
    for (const Case& c : cases) {
        // The name goes into the failure message, as all rows share this one line.
        EXPECT_EQ(Type(c.cards), c.type) << c.name;
    }
}

TEST_F(SavernRuleLogic, Comparison) {
    struct Case {
        const char* name;
        Cards next;
        Cards first;
        bool beats;
    };
    // Twelve cards from three to ace, the longest straight possible since the two cannot join one.
    const Cards longStraight = {Spade(A), Heart(K), Club(Q),  Diamond(J), Spade(10), Heart(9),
                                Club(8),  Spade(7), Heart(6), Club(5),    Spade(4),  Heart(3)};
    const Cards lowStraight = {Spade(3), Heart(4), Club(5), Diamond(6), Spade(7)};
    // Apart from bombs, a play must have the type and the card count of the first and a strictly
    // higher rank; an equal straight loses. In the row with the four nines, the nines are only
    // extras: the sixes are compared with the fours. Comparing the first sorted cards instead
    // would set an eight against a nine and give the wrong answer.
    const Case cases[] = {
        {"bomb over a long straight", Four(3), longStraight, true},
        {"long straight over a bomb", longStraight, Four(3), false},
        {"higher bomb", Four(4), Four(3), true},
        {"lower bomb", Four(3), Four(4), false},
        {"six-card straight over five",
         {Spade(8), Heart(7), Club(6), Diamond(5), Spade(4), Heart(3)},
         lowStraight,
         false},
        {"higher straight", {Spade(8), Heart(7), Club(6), Diamond(5), Heart(4)}, lowStraight, true},
        {"equal straight", {Heart(3), Club(4), Diamond(5), Spade(6), Heart(7)}, lowStraight, false},
        {"two over ace", {Spade(TWO)}, {Heart(A)}, true},
        {"higher pairs", Join({Pair(9), Pair(8)}), Join({Pair(8), Pair(7)}), true},
        {"more pairs", Join({Pair(9), Pair(8), Pair(7)}), Join({Pair(6), Pair(5)}), false},
        {"threes by the highest three, not a four", Join({Three(6), Three(5), Pair(8), Pair(7)}),
         Join({Four(9), Three(4), Three(3)}), true},
        {"lower threes with extras", Join({Three(5), Three(4), {Spade(K), Heart(Q)}}),
         Join({Three(6), Three(5), {Club(K), Club(Q)}}), false},
        {"invalid never beats", {Spade(7), Heart(6), Club(5), Diamond(5), Spade(4)}, {Heart(3)}, false},
        {"single against a pair", {Spade(TWO)}, Pair(3), false},
    };
    // Beats sorts both sides, so lowStraight may be written in rising order.
    for (const Case& c : cases) {
        EXPECT_EQ(Beats(c.next, c.first), c.beats) << c.name;
    }
}

TEST_F(SavernRuleLogic, RemoveCardsKeepsTheOrderOfTheRest) {
    Cards hand = {Spade(A), Heart(7), Diamond(5), Spade(5), Club(3)};
    const Cards remove = {Spade(5), Heart(7)};
    ASSERT_TRUE(logic.RemoveCards(remove.data(), 2, hand.data(), static_cast<BYTE>(hand.size())));
    // The remaining cards move to the front and the freed places at the end become 0: five cards
    // less two leave two zero bytes. The removal list does not have to follow the hand's order.
    EXPECT_EQ(hand, (Cards{Spade(A), Diamond(5), Club(3), 0, 0}));
}

TEST_F(SavernRuleLogic, RemoveCardsRefusesWhatTheHandLacks) {
    struct Case {
        const char* name;
        Cards remove;
    };
    // Each row would pass with a looser search. The second seven must not match the card already
    // used up, and a 0 must not match a place that a removed card has left.
    const Case cases[] = {
        {"an equal card twice", {Heart(7), Heart(7)}},
        {"a card not held", {Club(9)}},
        {"a zero byte after a held card", {Heart(7), 0}},
    };
    for (const Case& c : cases) {
        Cards hand = {Spade(A), Heart(7), Diamond(5)};
        // Removal is all or nothing: two of the rows begin with a card that is held, and the hand
        // must still come back unchanged.
        const Cards before = hand;
        EXPECT_FALSE(logic.RemoveCards(c.remove.data(), static_cast<BYTE>(c.remove.size()), hand.data(),
                                       static_cast<BYTE>(hand.size())))
            << c.name;
        EXPECT_EQ(hand, before) << c.name;
    }
}

TEST_F(SavernRuleLogic, RemoveCardsRefusesAHandLargerThanAPlay) {
    Cards hand(MAX_CARD_COUNT + 1, Heart(7));
    const Cards before = hand;
    // The card is in the hand, so the size of the hand is the only ground for refusing.
    const BYTE card = Heart(7);
    EXPECT_FALSE(logic.RemoveCards(&card, 1, hand.data(), static_cast<BYTE>(hand.size())));
    EXPECT_EQ(hand, before);
}

TEST_F(SavernRuleLogic, LeadProposesEveryCardOfTheLowestValue) {
    // The threes are the lowest value and all four of them are proposed, although that makes the
    // lead a bomb.
    const Cards hand = Sorted(Join({{Spade(A), Heart(9)}, Four(3)}));
    SearchResult result;
    ASSERT_TRUE(
        logic.SearchBeatingPlay(hand.data(), static_cast<BYTE>(hand.size()), nullptr, 0, CT_ERROR, result));
    EXPECT_EQ(Found(result), Four(3));

    // The result still holds the four threes from the search above, so the count of 0 shows that a
    // failed search clears it.
    ASSERT_FALSE(logic.SearchBeatingPlay(hand.data(), 0, nullptr, 0, CT_ERROR, result));
    EXPECT_EQ(result.count, 0);
}

TEST_F(SavernRuleLogic, SearchProposesTheSmallestBeatingPlayOfTheTurnsType) {
    struct Case {
        const char* name;
        Cards hand;
        Cards turn;
        Cards expected;
    };
    // The smallest winner is wanted, so the king is answered with the ace and not the two, and the
    // seven-high straight with the eight-high one. In the pairs row, 6-6 has no fives below it, so
    // the search moves up to 7-7-6-6 and takes the last two sevens of the sorted three. The last
    // row lists its extras after the threes, lowest pair first, so the proposed play is not in
    // sorted order.
    const Case cases[] = {
        {"single", {Spade(TWO), Heart(A), Club(Q), Spade(5)}, {Heart(K)}, {Heart(A)}},
        {"straight",
         {Spade(9), Heart(8), Club(7), Diamond(6), Spade(5), Heart(4), Club(3)},
         {Spade(3), Heart(4), Club(5), Diamond(6), Spade(7)},
         {Heart(8), Club(7), Diamond(6), Spade(5), Heart(4)}},
        {"pairs through a three",
         Join({Three(7), Pair(6), Pair(4)}),
         Join({Pair(5), Pair(4)}),
         {Heart(7), Club(7), Spade(6), Heart(6)}},
        {"bomb over a bomb", Join({Four(6), Four(4)}), Four(5), Four(6)},
        {"lowest bomb when nothing else beats", Join({Four(9), Four(8), {Spade(3)}}), {Spade(TWO)}, Four(8)},
        {"threes with a pair each", Join({Three(6), Three(5), Pair(8), Pair(7), {Spade(3)}}),
         Join({Three(4), Three(3), {Club(K), Heart(K), Club(Q), Heart(Q)}}),
         Join({Three(6), Three(5), Pair(7), Pair(8)})},
    };
    for (const Case& c : cases) {
        SearchResult result;
        EXPECT_TRUE(Search(c.hand, c.turn, result)) << c.name;
        EXPECT_EQ(Found(result), c.expected) << c.name;
    }
}

TEST_F(SavernRuleLogic, ThreesSearchReadsTheHighestThreeNotAFourAmongTheExtras) {
    const Cards turn = Join({Four(9), Three(4), Three(3)});
    // The sixes beat the fours, but a search that took the nines for the turn's rank would find
    // nothing. The hand holds no bomb that could hide such a mistake.
    const Cards hand = Join({Three(6), Three(5), Pair(8), Pair(7)});
    SearchResult result;
    ASSERT_TRUE(Search(hand, turn, result));
    EXPECT_TRUE(Beats(Found(result), turn));
}

TEST_F(SavernRuleLogic, ThreesSearchWithoutExtrasFallsBackToABomb) {
    const Cards turn = Join({Three(4), Three(3), Pair(K), Pair(Q)});
    // 666555 outranks the turn, but only the jacks and a three remain for the two pairs. The
    // search does not split the four jacks into pairs; it plays them as a bomb.
    const Cards hand = Join({Four(J), Three(6), Three(5), {Spade(3)}});
    SearchResult result;
    ASSERT_TRUE(Search(hand, turn, result));
    EXPECT_EQ(Found(result), Four(J));
}

TEST_F(SavernRuleLogic, ThreesSearchRejectsExtrasThatSpoilTheType) {
    // 777666 with the fourth seven as an extra would sort as a four and a three: no type.
    const Cards turn = Join({Three(5), Three(4), {Spade(K), Spade(Q)}});
    // Beside 777666 the hand has just a seven and a three left, so both would have to serve as
    // extras.
    const Cards hand = Join({Four(7), Three(6), {Spade(3)}});
    SearchResult result;
    ASSERT_TRUE(Search(hand, turn, result));
    EXPECT_EQ(Found(result), Four(7));
}

TEST_F(SavernRuleLogic, StraightSearchFailsACandidateWithAMissingValue) {
    const Cards turn = {Spade(3), Heart(4), Club(5), Diamond(6), Spade(7)};
    SearchResult result;
    // The eight is missing here and the six in the second hand. Each hand has six different
    // values, some above the turn's seven, yet no five in a row.
    EXPECT_FALSE(Search({Spade(Q), Heart(J), Club(10), Diamond(9), Spade(7), Heart(5)}, turn, result));
    EXPECT_EQ(result.count, 0);
    EXPECT_FALSE(Search({Spade(9), Heart(8), Club(7), Spade(5), Heart(4), Club(3)}, turn, result));
}

TEST_F(SavernRuleLogic, SearchRefusesCountsBeyondAPlay) {
    const Cards hand(MAX_CARD_COUNT + 1, Spade(9));
    const Cards turn = {Heart(3)};
    SearchResult result;
    // A nine beats the three, so the refusal comes from the hand's count alone.
    EXPECT_FALSE(logic.SearchBeatingPlay(hand.data(), static_cast<BYTE>(hand.size()), turn.data(), 1,
                                         CT_SINGLE, result));
    // A turn with a type but no cards is refused; an empty turn is a lead only when it comes with
    // CT_ERROR, as in the lead test.
    EXPECT_FALSE(logic.SearchBeatingPlay(hand.data(), 3, turn.data(), 0, CT_SINGLE, result));
    EXPECT_EQ(result.count, 0);
}

// Random hands against random standing plays, checked against every subset of the hand.
class SavernSearchProperty : public SavernRuleLogic {
protected:
    // The generator is passed by reference, so each call continues its sequence and gives a new
    // order, while the fixed seed makes a run repeatable with the same standard library.
    Cards Deck(std::mt19937& random) const {
        Cards deck(std::begin(CRuleLogic::CARD_DATA), std::end(CRuleLogic::CARD_DATA));
        std::ranges::shuffle(deck, random);
        return deck;
    }

    // The cards of six neighbouring values: hands full of pairs, threes and fours.
    Cards DenseDeck(std::mt19937& random) const {
        const int lowest = std::uniform_int_distribution<int>(3, 10)(random);
        Cards deck = Deck(random);
        // Erasing keeps the shuffled order of the rest. Six values give at most 24 cards, and
        // fewer where a value lacks some suits, so callers must look at the size.
        std::erase_if(deck, [&](BYTE card) {
            const int value = logic.GetCardLogicValue(card);
            return value < lowest || value >= lowest + 6;
        });
        return deck;
    }

    // A random play that the cards allow, of a type and size chosen evenly among those they allow, so
    // that long lines and several threes come up as often as singles.
    Cards RandomPlay(const Cards& sortedCards, std::mt19937& random) const {
        // Plays are grouped by type and size. Drawing from one flat list would favour the kinds
        // with the most subsets.
        std::map<std::pair<BYTE, size_t>, std::vector<Cards>> byKind;
        // Each mask stands for one non-empty subset: 10 cards give 1023 of them and 11 cards 2047.
        // The list must hold at least one card, because a single always has a type and so keeps
        // byKind from being empty, which the size() - 1 below relies on.
        for (unsigned mask = 1; mask < 1u << sortedCards.size(); ++mask) {
            const Cards subset = Subset(sortedCards, mask);
            const BYTE type = logic.GetCardType(subset.data(), static_cast<BYTE>(subset.size()));
            if (type != CT_ERROR) {
                byKind[{type, subset.size()}].push_back(subset);
            }
        }
        auto kind = byKind.begin();
        std::advance(kind, std::uniform_int_distribution<size_t>(0, byKind.size() - 1)(random));
        const std::vector<Cards>& plays = kind->second;
        return plays[std::uniform_int_distribution<size_t>(0, plays.size() - 1)(random)];
    }

    // Bit i selects card i, so mask 5 takes cards 0 and 2. The order is kept, which makes a subset
    // of sorted cards sorted too and ready for the logic without another sort.
    static Cards Subset(const Cards& cards, unsigned mask) {
        Cards subset;
        for (size_t i = 0; i < cards.size(); ++i) {
            if (mask & 1u << i) {
                subset.push_back(cards[i]);
            }
        }
        return subset;
    }

    // Only plays of the turn's size or bombs can beat it.
    bool AnySubsetBeats(const Cards& sortedHand, const Cards& turn) const {
        // A hand of 16 cards has 65535 subsets, so the cheap size test comes before a subset is
        // built. Size 4 is let through for the bombs.
        for (unsigned mask = 1; mask < 1u << sortedHand.size(); ++mask) {
            const int size = std::popcount(mask);
            if (size != static_cast<int>(turn.size()) && size != 4) {
                continue;
            }
            const Cards subset = Subset(sortedHand, mask);
            if (logic.CompareCard(subset.data(), turn.data(), static_cast<BYTE>(subset.size()),
                                  static_cast<BYTE>(turn.size()))) {
                return true;
            }
        }
        return false;
    }

    // Works on copies because includes needs both ranges sorted. It counts repeats, so a card
    // proposed twice but held once fails.
    static bool IsDrawnFrom(Cards part, Cards whole) {
        std::ranges::sort(part);
        std::ranges::sort(whole);
        return std::ranges::includes(whole, part);
    }
};

TEST_F(SavernSearchProperty, SearchFindsABeatingPlayExactlyWhenTheHandHoldsOne) {
    std::mt19937 random(20240613);
    int found = 0;
    for (int trial = 0; trial < 400; ++trial) {
        // Odd trials use the dense deck, where threes, fours and long pair lines are common; even
        // trials use the full deck.
        const bool dense = trial % 2 == 1;
        const Cards deck = dense ? DenseDeck(random) : Deck(random);
        const int otherSize = dense ? 10 : 11;
        const Cards other = Sorted(Cards(deck.begin(), deck.begin() + otherSize));
        const Cards turn = RandomPlay(other, random);
        // The hand is cut from the cards behind the first otherSize ones, so it shares none with
        // the turn. A dense deck may have fewer than 16 left, hence the limit.
        const int handSize = std::uniform_int_distribution<int>(
            1, std::min<int>(16, static_cast<int>(deck.size()) - otherSize))(random);
        const Cards hand = Sorted(Cards(deck.begin() + otherSize, deck.begin() + otherSize + handSize));
        const BYTE turnType = logic.GetCardType(turn.data(), static_cast<BYTE>(turn.size()));

        SearchResult result;
        const bool searched =
            logic.SearchBeatingPlay(hand.data(), static_cast<BYTE>(hand.size()), turn.data(),
                                    static_cast<BYTE>(turn.size()), turnType, result);
        const std::string trace = "trial " + std::to_string(trial);
        if (searched) {
            ++found;
            const Cards play = Found(result);
            EXPECT_TRUE(IsDrawnFrom(play, hand)) << trace;
            // Beats sorts the play first, which is needed because the search may put its extras
            // behind the threes. That the play is the smallest one is not checked here.
            EXPECT_TRUE(Beats(play, turn)) << trace;
        } else {
            EXPECT_EQ(result.count, 0) << trace;
            // A refusal counts as right only when no subset of the hand beats the turn.
            EXPECT_FALSE(AnySubsetBeats(hand, turn)) << trace;
        }
    }
    // Guards against a run in which every search refuses and the checks on found plays are never
    // reached.
    EXPECT_GT(found, 0);
}

TEST_F(SavernSearchProperty, LeadIsAlwaysAPlayableType) {
    std::mt19937 random(613);
    for (int trial = 0; trial < 200; ++trial) {
        const Cards deck = Deck(random);
        const int handSize = std::uniform_int_distribution<int>(1, 16)(random);
        const Cards hand = Sorted(Cards(deck.begin(), deck.begin() + handSize));
        SearchResult result;
        ASSERT_TRUE(logic.SearchBeatingPlay(hand.data(), static_cast<BYTE>(hand.size()), nullptr, 0, CT_ERROR,
                                            result));
        // One to four cards of one value are a single, a pair, a three or a bomb, so a lead of
        // this kind always has a type.
        EXPECT_NE(logic.GetCardType(result.cards, result.count), CT_ERROR);
        // The hand is sorted from high to low, so its last card has the lowest value.
        EXPECT_EQ(logic.GetCardLogicValue(result.cards[0]), logic.GetCardLogicValue(hand.back()));
    }
}

} // namespace
} // namespace Savern
