/*
 * Pins down which play SearchBeatingPlay chooses, not merely whether it finds one. The fixed cases
 * go through Search, which sorts the table play but passes the hand in the order given, and
 * compare the exact cards returned. The property tests at the end draw seeded hands from
 * RandomPlays and check the results with other methods of the same rule class. Expected plays are
 * in sorted order, since the comparison is card by card.
 */
#include "CRuleLogic.h"

#include "CardBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Dravin::testing {
namespace {

const CRuleLogic logic;

struct SearchResult {
    bool found;
    Cards play;
};

// Runs one search and returns its verdict with the cards it left in the set.
SearchResult Search(const Cards& hand, const Cards& turn) {
    const Cards sortedTurn = Sorted(turn);
    CardSet play;
    // The set starts full of junk, so the tests that expect an empty play also prove that a failed
    // search resets the count itself.
    std::fill(std::begin(play.cards), std::end(play.cards), BYTE{0xEE});
    play.count = 0xEE;
    const bool found = logic.SearchBeatingPlay(hand.data(), static_cast<BYTE>(hand.size()), sortedTurn.data(),
                                               static_cast<BYTE>(sortedTurn.size()), play);
    return {found, FromSet(play)};
}

// --- Leading --------------------------------------------------------------------------------------

TEST(SearchLead, PlaysEveryCardOfTheLowestValue) {
    // Both threes go although a lone five is there, and the big joker stays in the hand. A bomb is
    // no exception: four threes are led whole.
    EXPECT_EQ(Search(Join({Of(3, 2), Faces({5, 9}), {BJ}}), {}).play, Sorted(Of(3, 2)));
    EXPECT_EQ(Search(Join({Of(3, 1), Of(4, 2), {BJ}}), {}).play, Of(3, 1));
    EXPECT_EQ(Search(Join({Of(3, 4), Of(K, 2)}), {}).play, Sorted(Of(3, 4)));
    EXPECT_EQ(Search({BJ, SJ}, {}).play, (Cards{SJ}));
}

TEST(SearchLead, AnInvalidTablePlayIsLedOver) {
    // A three and an eight form no play, so the search acts as if the table were empty and leads
    // both fives.
    const SearchResult result = Search(Join({Of(5, 2), Faces({9})}), Faces({3, 8}));
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.play, Sorted(Of(5, 2)));
}

TEST(SearchLead, AnEmptyHandHasNothingToLead) {
    const SearchResult result = Search({}, {});
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.play.empty());
}

// --- Plays of the table's type --------------------------------------------------------------------

TEST(SearchSameType, SinglesComeFirstThenPairsAndThreesAreSplit) {
    // The nine is too low and no lone card beats the ten, so the pair of jacks is split before the
    // three queens. In the next case the lone king is preferred to the lower jacks, which keeps
    // the pair whole.
    EXPECT_EQ(Search(Join({Faces({9}), Of(J, 2), Of(Q, 3)}), Faces({10})).play, Cards{Club(J)});
    EXPECT_EQ(Search(Join({Faces({9, K}), Of(J, 2)}), Faces({10})).play, Cards{Diamond(K)});
}

TEST(SearchSameType, PairsAndThreesTakeTheLowestGroupAbove) {
    // The higher group stands first in the hand in both cases, so the answer cannot come from hand
    // order.
    EXPECT_EQ(Search(Join({Of(4, 2), Of(8, 3), Of(7, 2)}), Of(5, 2)).play, Sorted(Of(7, 2)));
    EXPECT_EQ(Search(Join({Of(4, 3), Of(9, 4), Of(8, 3)}), Of(5, 3)).play, Sorted(Of(8, 3)));
}

TEST(SearchSameType, ABigJokerCompletesAPair) {
    const SearchResult result = Search({Diamond(3), Diamond(4), Heart(9), BJ}, Of(5, 2));
    EXPECT_TRUE(result.found);
    // Written out without Sorted, this also fixes the order: the big joker comes first and is
    // returned as itself, not as a second nine.
    EXPECT_EQ(result.play, (Cards{BJ, Heart(9)}));
}

TEST(SearchSameType, TwoBigJokersCompleteAThree) {
    const SearchResult result = Search({Diamond(3), Heart(9), BJ, BJ}, Of(8, 3));
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.play, (Cards{BJ, BJ, Heart(9)}));
}

TEST(SearchSameType, ABigJokerNeverPairsWithASmallJoker) {
    // Joined to the three or the four, the big joker makes a pair below the twos; only the two
    // jokers together could rank higher, and they are no pair.
    const SearchResult result = Search({Diamond(3), Diamond(4), SJ, BJ}, Of(2, 2));
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.play.empty());
}

TEST(SearchSameType, TheLowestBeatingStraight) {
    const Cards hand = Join({Faces({3, 4, 5, 6, 7, 8, 9}), {Spade(8)}});
    // 5 to 9 would win too, but 4 to 8 is lower. Bare numbers are diamonds, as their suit bits are
    // zero, and of the two eights the spade is taken.
    EXPECT_EQ(Search(hand, Faces({3, 4, 5, 6, 7})).play, Sorted({Spade(8), 7, 6, 5, 4}));
}

TEST(SearchSameType, ABigJokerFillsAStraightGap) {
    const SearchResult result =
        Search({Diamond(5), Diamond(6), Diamond(8), Diamond(9), BJ}, Faces({3, 4, 5, 6, 7}));
    EXPECT_TRUE(result.found);
    // The joker stands for the missing seven, making 5 to 9 against 3 to 7.
    EXPECT_EQ(result.play, Sorted({BJ, 9, 8, 6, 5}));
}

TEST(SearchSameType, AStraightToTheAceIsAnsweredOnlyByBombs) {
    const Cards hand = Join({Faces({10, J, Q, K, A}), Of(3, 4)});
    // The straight wins here although a bomb of threes is held. Against an equal straight nothing
    // higher of the type is left, so the bomb is played.
    EXPECT_EQ(Search(hand, Faces({9, 10, J, Q, K})).play, Sorted(Faces({10, J, Q, K, A})));
    EXPECT_EQ(Search(hand, Faces({10, J, Q, K, A})).play, Sorted(Of(3, 4)));
}

TEST(SearchSameType, ConsecutivePairsLowestFirst) {
    const Cards hand = Join({Of(3, 2), Of(4, 2), Of(5, 2), Of(6, 2), Of(7, 2)});
    EXPECT_EQ(Search(hand, Join({Of(3, 2), Of(4, 2), Of(5, 2)})).play,
              Sorted(Join({Of(4, 2), Of(5, 2), Of(6, 2)})));
}

TEST(SearchSameType, ABigJokerCompletesConsecutivePairs) {
    const Cards hand = Join({Of(4, 2), Of(5, 1), Of(6, 2), Faces({9}), {BJ}});
    // The joker acts as the second five; the nine is left over.
    EXPECT_EQ(Search(hand, Join({Of(3, 2), Of(4, 2), Of(5, 2)})).play,
              Sorted(Join({Of(4, 2), Of(5, 1), Of(6, 2), {BJ}})));
}

TEST(SearchSameType, ConsecutiveThreesHighestFirst) {
    const Cards hand = Join({Of(6, 3), Of(7, 3), Of(8, 3), Of(9, 3), Of(10, 3), Of(J, 3)});
    // The opposite of the pairs: 6-7-8 would be enough, yet the top run 9-10-J is taken.
    EXPECT_EQ(Search(hand, Join({Of(3, 3), Of(4, 3), Of(5, 3)})).play,
              Sorted(Join({Of(9, 3), Of(10, 3), Of(J, 3)})));
}

TEST(SearchSameType, RunsOfThreesFromBelowTheSixesAreNotTried) {
    const Cards table = Join({Of(3, 3), Of(4, 3), Of(5, 3)});
    // Both runs start above the table's threes and are still not found, so false here does not
    // mean that the hand holds no higher run.
    EXPECT_FALSE(Search(Join({Of(4, 3), Of(5, 3), Of(6, 3)}), table).found);
    EXPECT_FALSE(Search(Join({Of(5, 3), Of(6, 3), Of(7, 3)}), table).found);
}

// --- Bombs ----------------------------------------------------------------------------------------

TEST(SearchBombs, AFourCardBombAnswersWhatTheTypeCannot) {
    const Cards hand = Join({Faces({3, 4}), Of(9, 4), Of(8, 5)});
    // Size decides before value: four nines are chosen over five eights, though eights rank lower.
    EXPECT_EQ(Search(hand, Faces({2})).play, Sorted(Of(9, 4)));
}

TEST(SearchBombs, ThreeJokersComeBeforeLargerBombs) {
    const Cards hand = Join({{BJ, SJ, SJ}, Of(9, 5), Faces({3, 5})});
    const SearchResult result = Search(hand, Faces({3, 4, 5, 6, 7}));
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.play, (Cards{BJ, SJ, SJ}));
}

TEST(SearchBombs, AFiveCardBombWhenNoSmallerBombExists) {
    const Cards hand = Join({Of(9, 5), Faces({3, 5})});
    EXPECT_EQ(Search(hand, Faces({2})).play, Sorted(Of(9, 5)));
}

TEST(SearchBombs, ABombOfTheSameSizeComesBeforeALargerOne) {
    const Cards hand = Join({Of(4, 5), Of(9, 5), Of(7, 6)});
    // Only the nines are five cards above the sixes. Against five queens no bomb of that size is
    // high enough, so the six sevens follow.
    EXPECT_EQ(Search(hand, Of(6, 5)).play, Sorted(Of(9, 5)));
    EXPECT_EQ(Search(hand, Of(Q, 5)).play, Sorted(Of(7, 6)));
}

TEST(SearchBombs, ABigJokerCompletesABombOfTheTablesSize) {
    const Cards hand = Join({Of(8, 4), Faces({3}), {BJ}});
    EXPECT_EQ(Search(hand, Of(6, 5)).play, Sorted(Join({Of(8, 4), {BJ}})));
}

TEST(SearchBombs, JokerBombsStandBetweenThePlainBombs) {
    const Cards hand = Join({{BJ, BJ, SJ, SJ}, Of(9, 8)});
    // The three answers place three jokers above a five-card bomb and four jokers above a
    // seven-card one, with eight nines answering eight sixes.
    EXPECT_EQ(Search(hand, Of(6, 5)).play, (Cards{BJ, BJ, SJ}));
    EXPECT_EQ(Search(hand, Of(6, 7)).play, (Cards{BJ, BJ, SJ, SJ}));
    EXPECT_EQ(Search(hand, Of(6, 8)).play, Sorted(Of(9, 8)));
}

TEST(SearchBombs, ThreeJokersAreBeatenBySixCardBombsOnly) {
    const Cards hand = Join({Of(9, 5), Of(7, 6)});
    // Five nines are passed over and six sevens are played, so three jokers rank between the two
    // sizes.
    EXPECT_EQ(Search(hand, {BJ, BJ, SJ}).play, Sorted(Of(7, 6)));
}

TEST(SearchBombs, NoRunOfBombsIsProposed) {
    const Cards fourBombs = Join({Of(4, 4), Of(5, 4), Of(6, 4), Of(7, 4)});
    // No single bomb of four can answer eight threes, and the search does not combine the four
    // consecutive ones.
    EXPECT_FALSE(Search(fourBombs, Of(3, 8)).found);
}

TEST(SearchBombs, NothingAnswersARunOfBombs) {
    const Cards hand = Join({{BJ, BJ, SJ, SJ}, Of(9, 8)});
    const SearchResult result = Search(hand, Join({Of(3, 4), Of(4, 4), Of(5, 4)}));
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.play.empty());
}

// --- Bad input ------------------------------------------------------------------------------------

TEST(SearchBadInput, ThreeBigJokersAreNotSubstituted) {
    // Two decks hold two big jokers, so this hand cannot be dealt; the search gives up instead of
    // filling three gaps.
    const SearchResult result = Search({BJ, BJ, BJ, Diamond(8), Diamond(9)}, Faces({3, 4, 5, 6, 7}));
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.play.empty());
}

TEST(SearchBadInput, OverlongHandsTablesAndNonCardsAreRefused) {
    // One card over the limit, tried separately as hand and as table.
    const Cards longHand(MAX_CARD_COUNT + 1, Diamond(5));
    EXPECT_FALSE(Search(longHand, {}).found);
    const Cards longTable(MAX_CARD_COUNT + 1, Diamond(5));
    EXPECT_FALSE(Search(Faces({6}), longTable).found);
    // 0x5A has suit bits 5, where suited cards use 0 to 3. One such value refuses the whole hand,
    // though the six could be led.
    const SearchResult nonCard = Search({Diamond(6), 0x5A}, {});
    EXPECT_FALSE(nonCard.found);
    EXPECT_TRUE(nonCard.play.empty());
}

// --- Properties over random hands -----------------------------------------------------------------

class RandomPlays {
public:
    // Both makers draw from this one generator, so adding or reordering calls changes all later
    // hands and tables of a test.
    explicit RandomPlays(unsigned seed) : m_random(seed) {}

    // Up to 27 cards of the two decks, with the chosen number of big jokers.
    Cards Hand(int size, int bigJokers) {
        Cards shoe;
        for (int deck = 0; deck < 2; ++deck) {
            for (BYTE suit = 0; suit < 4; ++suit) {
                for (BYTE face = 1; face <= 13; ++face) {
                    shoe.push_back(static_cast<BYTE>(suit << 4 | face));
                }
            }
            shoe.push_back(SJ);
        }
        std::shuffle(shoe.begin(), shoe.end(), m_random);
        Cards hand(bigJokers, BJ);
        // The shoe has 106 cards and no big joker, so the hand holds exactly the number asked for.
        // The size must not be below that number.
        hand.insert(hand.end(), shoe.begin(), shoe.begin() + (size - bigJokers));
        std::shuffle(hand.begin(), hand.end(), m_random);
        return hand;
    }

    // A valid play of every kind, as it lies on the table (arranged, sorted).
    Cards TablePlay() {
        switch (Uniform(0, 9)) {
        case 0:
            return {Card(Uniform(3, 17))};
        case 1:
            return Group(Uniform(3, 15), 2);
        case 2:
            return Group(Uniform(3, 15), 3);
        case 3:
            return Run(1, Uniform(5, 12));
        case 4:
            return Run(2, Uniform(3, 8));
        case 5:
            return Run(3, Uniform(3, 5));
        case 6:
            return Group(Uniform(3, 15), Uniform(4, 8));
        case 7:
            return Sorted({BJ, static_cast<BYTE>(Uniform(0, 1) ? BJ : SJ), SJ});
        case 8:
            return {BJ, BJ, SJ, SJ};
        default:
            // One draw in ten is an empty table, which makes the search lead.
            return {};
        }
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    BYTE Card(int logicValue, int suit = 0) {
        if (logicValue >= LOGIC_SMALL_JOKER) {
            return logicValue == LOGIC_SMALL_JOKER ? SJ : BJ;
        }
        return CRuleLogic().MakeCardData(static_cast<BYTE>(logicValue - LOGIC_THREE),
                                         static_cast<BYTE>(suit));
    }

    Cards Group(int logicValue, int size) {
        Cards cards;
        for (int i = 0; i < size; ++i) {
            cards.push_back(Card(logicValue, i % 4));
        }
        return Sorted(cards);
    }

    Cards Run(int width, int length) {
        // The run must end at the ace or lower. Length 12 leaves one start, the three; a longer
        // run would make the range empty, which the distribution does not allow.
        const int lowest = Uniform(LOGIC_THREE, LOGIC_ACE - length + 1);
        Cards cards;
        for (int value = lowest; value < lowest + length; ++value) {
            const Cards group = Group(value, width);
            cards.insert(cards.end(), group.begin(), group.end());
        }
        return Sorted(cards);
    }

    std::mt19937 m_random;
};

// Tries to remove the play from a copy of the hand, so a card played twice must also be held
// twice.
bool HandHolds(Cards hand, const Cards& play) {
    return logic.RemoveCards(play.data(), static_cast<BYTE>(play.size()), hand.data(),
                             static_cast<BYTE>(hand.size()));
}

TEST(SearchProperties, EveryPlayFoundIsHeldTypesAsValidAndBeatsTheTable) {
    RandomPlays random(20240601);
    int found = 0;
    for (int round = 0; round < 1500; ++round) {
        // Every third round has 27 cards and no big joker; the others have 5 to 27 cards and up to
        // two. Round 5 gives 10 cards with two big jokers, round 7 gives 12 with none.
        const Cards hand = random.Hand(round % 3 == 0 ? 27 : 5 + round % 23, round % 4 == 3 ? 0 : round % 3);
        const Cards table = random.TablePlay();
        const SearchResult result = Search(hand, table);
        if (!result.found) {
            ASSERT_TRUE(result.play.empty());
            continue;
        }
        ++found;
        ASSERT_FALSE(result.play.empty());
        ASSERT_TRUE(HandHolds(hand, result.play)) << "round " << round;
        ASSERT_EQ(result.play, Sorted(result.play)) << "round " << round;

        BYTE tableXiang = 0;
        const BYTE tableType = logic.GetCardType(table.data(), static_cast<BYTE>(table.size()), tableXiang);
        Cards arranged(result.play.size());
        // Big jokers come back as themselves, so the play is arranged for the table's type before
        // it is typed and compared.
        logic.ArrangeCards(result.play.data(), static_cast<BYTE>(result.play.size()), arranged.data(),
                           tableType);
        BYTE xiang = 0;
        ASSERT_NE(logic.GetCardType(arranged.data(), static_cast<BYTE>(arranged.size()), xiang), CT_INVALID)
            << "round " << round;
        // A lead has nothing to beat; it only has to be a valid play.
        if (!table.empty()) {
            ASSERT_TRUE(logic.CompareCard(table.data(), arranged.data(), static_cast<BYTE>(table.size()),
                                          static_cast<BYTE>(arranged.size()), 0))
                << "round " << round;
        }
    }
    // A search that always failed would pass every check in the loop, so enough rounds must find a
    // play.
    EXPECT_GT(found, 500);
}

TEST(SearchProperties, AMissedSingleMeansNoHigherCardAndNoBomb) {
    RandomPlays random(77);
    for (int round = 0; round < 500; ++round) {
        // Without big jokers there is no substitution and no joker bomb, as the shoe has only two
        // small jokers. What remains to rule out is a higher card or four of one value.
        const Cards hand = random.Hand(5 + round % 10, 0);
        const BYTE tableCard = static_cast<BYTE>(round % 13 + 1);
        if (Search(hand, {tableCard}).found) {
            continue;
        }
        for (BYTE card : hand) {
            ASSERT_LE(logic.GetCardLogicValue(card), logic.GetCardLogicValue(tableCard)) << "round " << round;
            ASSERT_LT(std::count_if(hand.begin(), hand.end(),
                                    [&](BYTE other) {
                                        return logic.GetCardLogicValue(other) ==
                                               logic.GetCardLogicValue(card);
                                    }),
                      4)
                << "round " << round;
        }
    }
}

} // namespace
} // namespace Dravin::testing
