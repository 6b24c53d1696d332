// Random hands against random previous plays of every type: the search answers with a play the table
// accepts, and answers nothing only when no part of the hand beats the play.
#include "CCardSearchLogic.h"
#include "CardNotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace Corlith {
namespace {

using testing::CountOf;
using testing::Describe;

// Arrays are indexed directly by logic value, so they have LOGIC_BIG_JOKER + 1 slots; those below
// 3 stay empty.
constexpr int kLowestValue = 3;
constexpr int kValues = LOGIC_BIG_JOKER + 1;

class CardSearchPropertyTest : public ::testing::Test {
protected:
    // Sorts the 52 suited cards and two jokers into undealt by logic value, then shuffles within
    // each value so that Take gives random suits. It must run before each trial, because Take uses
    // the cards up.
    void ShuffleNewDeck() {
        for (auto& cards : undealt) {
            cards.clear();
        }
        for (BYTE suit = 0; suit < 4; ++suit) {
            for (BYTE value = 1; value <= 13; ++value) {
                const BYTE card = static_cast<BYTE>(suit << 4 | value);
                undealt[search.GetCardLogicValue(card)].push_back(card);
            }
        }
        undealt[LOGIC_SMALL_JOKER].push_back(SMALL_JOKER);
        undealt[LOGIC_BIG_JOKER].push_back(BIG_JOKER);
        for (auto& cards : undealt) {
            std::shuffle(cards.begin(), cards.end(), random);
        }
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Moves cards out of undealt, which keeps a play and the hand dealt after it from sharing a
    // card. The value must still have count cards; the callers see to that.
    void Take(std::vector<BYTE>& play, int value, int count) {
        for (int i = 0; i < count; ++i) {
            play.push_back(undealt[value].back());
            undealt[value].pop_back();
        }
    }

    // A value in [low, high] outside [excludedLow, excludedHigh] with at least count cards undealt.
    int OtherValue(int low, int high, int excludedLow, int excludedHigh, int count) {
        // Draws again until a value fits, so the fitting values stay equally likely. It would not
        // end if none fitted; the callers exclude few enough values to leave some.
        for (;;) {
            const int value = Uniform(low, high);
            if ((value < excludedLow || value > excludedHigh) &&
                static_cast<int>(undealt[value].size()) >= count) {
                return value;
            }
        }
    }

    // Goes from the top value down: top 7 and length 5 take 7, 6, 5, 4, 3. The callers draw top
    // from length + 2 upwards, which keeps the lowest value at 3 or above.
    void TakeRun(std::vector<BYTE>& play, int top, int length, int groupSize) {
        for (int value = top; value > top - length; --value) {
            Take(play, value, groupSize);
        }
    }

    // k wing cards from outside the plane, at most two of one value.
    void TakeSingleWings(std::vector<BYTE>& play, int top, int k) {
        std::array<int, kValues> taken{};
        // The counter rises only when a card is taken. The limit of two per value matters: a plane
        // 555666777 with wings 444 would also read as a plane of four triples without wings.
        for (int wings = 0; wings < k;) {
            const int value = OtherValue(kLowestValue, LOGIC_BIG_JOKER, top - k + 1, top, 1);
            if (taken[value] < 2) {
                Take(play, value, 1);
                ++taken[value];
                ++wings;
            }
        }
    }

    // Builds a play that has the wanted type by construction. The length limits hold the long
    // shapes to 20 cards: ten pairs, five triples with five singles, or four triples with four
    // pairs.
    std::vector<BYTE> RandomPlayOfType(BYTE type) {
        std::vector<BYTE> play;
        switch (type) {
        case CT_SINGLE:
            Take(play, Uniform(kLowestValue, LOGIC_BIG_JOKER), 1);
            break;
        case CT_PAIR:
        case CT_THREE:
        case CT_BOMB:
            // For a pair and a three the type's own number serves as the number of cards. The
            // jokers are left out because there is one of each.
            Take(play, Uniform(kLowestValue, LOGIC_TWO), type == CT_BOMB ? 4 : type);
            break;
        case CT_STRAIGHT: {
            const int length = Uniform(5, 12);
            TakeRun(play, Uniform(length + 2, LOGIC_ACE), length, 1);
            break;
        }
        case CT_PAIR_STRAIGHT: {
            const int length = Uniform(3, 10);
            TakeRun(play, Uniform(length + 2, LOGIC_ACE), length, 2);
            break;
        }
        case CT_PLANE: {
            const int length = Uniform(2, 6);
            TakeRun(play, Uniform(length + 2, LOGIC_ACE), length, 3);
            break;
        }
        case CT_THREE_WITH_ONE:
        case CT_THREE_WITH_PAIR: {
            const int three = Uniform(kLowestValue, LOGIC_TWO);
            Take(play, three, 3);
            const int wing = type == CT_THREE_WITH_ONE ? 1 : 2;
            // A single wing may be a joker, a pair may not, so the upper limit depends on the
            // wing's size.
            Take(play, OtherValue(kLowestValue, wing == 1 ? LOGIC_BIG_JOKER : LOGIC_TWO, three, three, wing),
                 wing);
            break;
        }
        case CT_FOUR_WITH_PAIR:
        case CT_FOUR_WITH_TWO: {
            const int four = Uniform(kLowestValue, LOGIC_TWO);
            Take(play, four, 4);
            // CT_FOUR_WITH_TWO covers two singles as well as two pairs, and a coin toss picks one.
            // CT_FOUR_WITH_PAIR has one pair.
            const bool pairs = type == CT_FOUR_WITH_PAIR || Uniform(0, 1) == 1;
            const int wings = type == CT_FOUR_WITH_PAIR ? 1 : 2;
            for (int i = 0; i < wings; ++i) {
                // Each wing value is used once: its remaining cards fall below what a wing needs.
                const int size = pairs ? 2 : 1;
                int value = 0;
                // Draws again while the value is already in the play. After one single 5 is taken
                // three more are left, so OtherValue alone could return 5 again, and the two
                // singles would then form the pair of the other type.
                do {
                    value = OtherValue(kLowestValue, pairs ? LOGIC_TWO : LOGIC_BIG_JOKER, four, four, size);
                } while (std::count_if(play.begin(), play.end(), [&](BYTE card) {
                             return search.GetCardLogicValue(card) == value;
                         }) > 0);
                Take(play, value, size);
            }
            break;
        }
        case CT_ROCKET:
            Take(play, LOGIC_BIG_JOKER, 1);
            Take(play, LOGIC_SMALL_JOKER, 1);
            break;
        case CT_PLANE_WITH_SINGLES: {
            const int k = Uniform(2, 5);
            const int top = Uniform(k + 2, LOGIC_ACE);
            TakeRun(play, top, k, 3);
            TakeSingleWings(play, top, k);
            break;
        }
        case CT_PLANE_WITH_PAIRS: {
            const int k = Uniform(2, 4);
            const int top = Uniform(k + 2, LOGIC_ACE);
            TakeRun(play, top, k, 3);
            for (int i = 0; i < k; ++i) {
                // Asks for four undealt cards though it takes two. A value that has given a pair
                // has two left and cannot be drawn again, so the wings never become four of a
                // kind.
                Take(play, OtherValue(kLowestValue, LOGIC_TWO, top - k + 1, top, 4), 2);
            }
            break;
        }
        default:
            break;
        }
        return play;
    }

    std::vector<BYTE> RandomPreviousPlay() {
        static constexpr BYTE kTypes[] = {CT_SINGLE,
                                          CT_PAIR,
                                          CT_THREE,
                                          CT_STRAIGHT,
                                          CT_PAIR_STRAIGHT,
                                          CT_PLANE,
                                          CT_THREE_WITH_ONE,
                                          CT_THREE_WITH_PAIR,
                                          CT_FOUR_WITH_PAIR,
                                          CT_FOUR_WITH_TWO,
                                          CT_BOMB,
                                          CT_ROCKET,
                                          CT_PLANE_WITH_SINGLES,
                                          CT_PLANE_WITH_PAIRS};
        const BYTE type = kTypes[Uniform(0, static_cast<int>(std::size(kTypes)) - 1)];
        auto play = RandomPlayOfType(type);
        // GetCardType gets the play in sorted order, and the order in which the cards were taken
        // is not always that one.
        search.SortCardList(play.data(), CountOf(play));
        // Checks the generator itself: a play of another type would leave the wanted one untested.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(search.GetCardType(play.data(), CountOf(play)), type) << Describe(play);
        return play;
    }

    std::vector<BYTE> DealHand(int count) {
        std::vector<BYTE> rest;
        for (const auto& cards : undealt) {
            rest.insert(rest.end(), cards.begin(), cards.end());
        }
        std::shuffle(rest.begin(), rest.end(), random);
        // The smaller of the two sizes is used so that resize can only cut, and never fill the
        // hand up with zero bytes.
        rest.resize(std::min<std::size_t>(rest.size(), count));
        return rest;
    }

    // Every choice of counts per logic value that adds up to size, until one beats. Values are taken
    // from the highest down, so the play is already in sorted order.
    bool AnySubsetOfSizeBeats(const std::array<std::vector<BYTE>, kValues>& byValue, int value, int size,
                              std::vector<BYTE>& play, const std::vector<BYTE>& previous) const {
        // The choice is complete, so the collected cards are tried as a play.
        if (size == 0) {
            return search.CompareCard(play.data(), previous.data(), CountOf(play), CountOf(previous));
        }
        // Counts what is left from this value down. Besides cutting hopeless branches, this ends
        // the recursion: below kLowestValue the count is 0 while size is still above 0, so byValue
        // is not read there.
        int left = 0;
        for (int rest = value; rest >= kLowestValue; --rest) {
            left += static_cast<int>(byValue[rest].size());
        }
        if (left < size) {
            return false;
        }
        const int available = static_cast<int>(byValue[value].size());
        // Takes the first count cards of the value to stand for any other choice of as many, so
        // suits are treated as equal. With four cards at hand and two wanted it tries 2, 1 and 0.
        for (int count = std::min(available, size); count >= 0; --count) {
            play.insert(play.end(), byValue[value].begin(), byValue[value].begin() + count);
            const bool beats = AnySubsetOfSizeBeats(byValue, value - 1, size - count, play, previous);
            // Undone before the result is looked at, so the caller gets its play back unchanged on
            // both ways out.
            play.resize(play.size() - count);
            if (beats) {
                return true;
            }
        }
        return false;
    }

    // A beating play has the previous play's count, or is a bomb or the rocket.
    bool AnySubsetBeats(const std::vector<BYTE>& hand, const std::vector<BYTE>& previous) const {
        std::array<std::vector<BYTE>, kValues> byValue;
        for (BYTE card : hand) {
            byValue[search.GetCardLogicValue(card)].push_back(card);
        }
        std::vector<BYTE> play;
        // 4 stands for a bomb and 2 for the rocket. When previous has one of these sizes it is
        // tried twice, which costs time but changes nothing.
        for (int size : {static_cast<int>(previous.size()), 4, 2}) {
            if (AnySubsetOfSizeBeats(byValue, LOGIC_BIG_JOKER, size, play, previous)) {
                return true;
            }
        }
        return false;
    }

    // Works on its own copy of the hand and removes each card it finds, so a card that appears
    // twice in cards must also be twice in the hand. An empty list is part of any hand.
    static bool IsPartOf(const std::vector<BYTE>& cards, std::vector<BYTE> hand) {
        for (BYTE card : cards) {
            const auto found = std::find(hand.begin(), hand.end(), card);
            if (found == hand.end()) {
                return false;
            }
            hand.erase(found);
        }
        return true;
    }

    // The cards not yet taken, by logic value. A trial runs in a fixed order: ShuffleNewDeck fills
    // it, the previous play takes from it, and DealHand copies the hand from the rest.
    std::array<std::vector<BYTE>, kValues> undealt;
    // A fixed seed, so a failing trial comes up again on the next run.
    std::mt19937 random{20240611};
    CCardSearchLogic search;
};

// Judges the search by a slower way: when it finds nothing, the possible choices of counts are
// tried, and when it answers, the cards must come from the hand and beat the previous play.
TEST_F(CardSearchPropertyTest, EveryAnswerBeatsAndNothingIsMissed) {
    int answered = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        ShuffleNewDeck();
        auto previous = RandomPreviousPlay();
        const auto hand = DealHand(Uniform(1, MAX_COUNT));

        // The search takes pointers it may write through, so it works on copies, and the checks
        // and messages use the lists as dealt.
        auto searchedPrevious = previous;
        auto searchedHand = hand;
        std::vector<BYTE> out(MAX_COUNT);
        const BYTE count = search.SearchBeatingPlay(searchedPrevious.data(), CountOf(searchedPrevious),
                                                    searchedHand.data(), CountOf(searchedHand), out.data());
        out.resize(count);
        if (count == 0) {
            ASSERT_FALSE(AnySubsetBeats(hand, previous))
                << Describe(hand) << " missed a play over " << Describe(previous);
            continue;
        }
        ++answered;
        ASSERT_TRUE(IsPartOf(out, hand)) << Describe(out) << " is not in " << Describe(hand);
        auto sorted = out;
        // The comparison gets the answer in sorted order; the search need not return it that way.
        search.SortCardList(sorted.data(), count);
        ASSERT_TRUE(search.CompareCard(sorted.data(), previous.data(), count, CountOf(previous)))
            << Describe(out) << " from " << Describe(hand) << " does not beat " << Describe(previous);
    }
    EXPECT_GT(answered, 300); // the random hands do reach the answering paths
}

TEST_F(CardSearchPropertyTest, BytesThatAreNoCardsStayWithinBoundsAndNeverFormAnAnswer) {
    for (int trial = 0; trial < 3000; ++trial) {
        ShuffleNewDeck();
        // One time in four the previous play is a random set of cards, possibly empty, and need
        // not have a type at all.
        auto previous = Uniform(0, 3) == 0 ? DealHand(Uniform(0, MAX_COUNT)) : RandomPreviousPlay();
        auto hand = DealHand(Uniform(0, MAX_COUNT));
        for (BYTE& card : hand) {
            if (Uniform(0, 3) == 0) {
                // The new byte can also be a real card or a second copy of one already in the
                // hand.
                card = static_cast<BYTE>(Uniform(0, 255));
            }
        }
        const auto dealt = hand;

        std::vector<BYTE> out(MAX_COUNT);
        // Copied before the sort, so the search sees a random previous play in its unsorted order
        // while the comparison below gets the sorted one.
        auto searchedPrevious = previous;
        search.SortCardList(previous.data(), CountOf(previous));
        const BYTE count = search.SearchBeatingPlay(searchedPrevious.data(), CountOf(searchedPrevious),
                                                    hand.data(), CountOf(hand), out.data());
        out.resize(count);
        ASSERT_TRUE(IsPartOf(out, dealt)) << Describe(out) << " is not in " << Describe(dealt);
        // An empty answer is accepted here without a search for a missed play; the test is about
        // what comes out, not about completeness.
        if (count > 0) {
            search.SortCardList(out.data(), count);
            ASSERT_TRUE(search.CompareCard(out.data(), previous.data(), count, CountOf(previous)))
                << Describe(out) << " from " << Describe(dealt) << " does not beat " << Describe(previous);
        }

        // Starts at 0 and runs through the last play type. Whatever is picked, for whichever kind,
        // must be bytes from the hand, none of them used more often than it was dealt.
        for (BYTE kind = 0; kind <= CT_PLANE_WITH_PAIRS; ++kind) {
            std::vector<BYTE> picked(MAX_COUNT);
            const BYTE pickedCount = search.PickCardsOfKind(hand.data(), CountOf(hand), picked.data(), kind);
            picked.resize(pickedCount);
            ASSERT_TRUE(IsPartOf(picked, dealt)) << Describe(picked) << " is not in " << Describe(dealt);
        }

        auto grouped = dealt;
        search.SortByGroupSize(grouped.data(), CountOf(grouped));
        // Sorting may reorder the bytes but must not lose, double or change one, even those that
        // are no cards.
        ASSERT_TRUE(std::is_permutation(grouped.begin(), grouped.end(), dealt.begin())) << Describe(dealt);
    }
}

} // namespace
} // namespace Corlith
