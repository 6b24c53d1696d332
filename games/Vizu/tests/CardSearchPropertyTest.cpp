/*
 * Tests the card searches of CRuleLogic on seeded random deals, where no expected list is written
 * down. A Dealer shuffles, crowds and deals one deck; EverySearch wraps the searches with their
 * parameters, and EveryPlayOf gathers what they list for a hand. GetCardType and CompareCard then
 * judge the listed plays, and for small hands SomeSubsetBeats tries subsets of the cards to learn
 * whether an answer exists at all. Each trial starts with Shuffle, because taking and dealing
 * remove cards from the deck.
 */
#include "CRuleLogic.h"
#include "CardText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace Vizu {
namespace {

using testing::Cards;
using testing::CardsText;
using testing::PlaysOf;
using testing::SortedByValue;

BYTE Count(const Cards& cards) {
    return static_cast<BYTE>(cards.size());
}

// A card byte holds the suit in the high four bits and the face in the low four, so suit 3 with
// face 13 gives 0x3D. With the two jokers the deck has 54 cards.
Cards FullDeck() {
    Cards deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE face = 1; face <= 13; ++face) {
            deck.push_back(static_cast<BYTE>(suit << 4 | face));
        }
    }
    deck.push_back(SMALL_JOKER);
    deck.push_back(BIG_JOKER);
    return deck;
}

// Works on copies because std::includes needs both ranges sorted. It counts repeats, so a play
// that lists one card twice fails when the hand holds it once.
bool HoldsAll(Cards hand, Cards play) {
    std::sort(hand.begin(), hand.end());
    std::sort(play.begin(), play.end());
    return std::includes(hand.begin(), hand.end(), play.begin(), play.end());
}

// Deals hands from one deck; dense deals crowd a few neighbouring values so that lines, planes and
// fours turn up often.
class Dealer {
public:
    // The deck stays empty until the first Shuffle. A seed repeats its deals on each run, but
    // another standard library may deal differently, since the standard does not fix the results
    // of std::shuffle and the distributions.
    explicit Dealer(unsigned seed) : m_random(seed) {}

    void Shuffle() {
        m_deck = FullDeck();
        std::shuffle(m_deck.begin(), m_deck.end(), m_random);
        if (Chance(2)) {
            Crowd(Between(3, 10), Between(3, 7));
        }
    }
    // Brings the cards of values lowest .. lowest + width - 1 to the top of the deck.
    void Crowd(int lowest, int width) {
        // The partition is stable, so both groups keep their shuffled order and the crowded cards
        // on top still come in random order.
        std::stable_partition(m_deck.begin(), m_deck.end(), [&](BYTE card) {
            const int value = ValueOf(card);
            return value >= lowest && value < lowest + width;
        });
    }
    // A plane of threeCount threes from lowest up with one wing of wingSize cards a three.
    Cards TakePlaneWithWings(int lowest, int threeCount, int wingSize) {
        Cards play;
        // The outcome of TakeValue is ignored here, so the deck must still hold three cards of
        // each plane value, as it does straight after Shuffle.
        for (int value = lowest; value < lowest + threeCount; ++value) {
            TakeValue(value, 3, play);
        }
        std::vector<int> wingValues;
        for (int value = 3; value <= 17; ++value) {
            // Plane values are left out, so no wing can turn one of the threes into a four.
            if (value < lowest || value >= lowest + threeCount) {
                wingValues.push_back(value);
            }
        }
        std::shuffle(wingValues.begin(), wingValues.end(), m_random);
        int wings = 0;
        for (std::size_t i = 0; i < wingValues.size() && wings < threeCount; ++i) {
            wings += TakeValue(wingValues[i], wingSize, play) ? 1 : 0;
        }
        return SortedByValue(play);
    }
    Cards Deal(int count) { return DealTwo(count, 0).first; }
    // Two hands dealt card by card in turn, so that both share the crowded values.
    std::pair<Cards, Cards> DealTwo(std::size_t firstCount, std::size_t secondCount) {
        Cards first;
        Cards second;
        for (std::size_t next = 0;
             next < m_deck.size() && (first.size() < firstCount || second.size() < secondCount); ++next) {
            // Even positions go to the first hand while it has room, and a full hand leaves the
            // rest to the other. DealTwo(1, 20) gives position 0 to the first hand and positions 1
            // to 20 to the second. With secondCount 0 the second hand is full from the start,
            // which is how Deal gets a single hand.
            const bool toFirst = second.size() == secondCount || (first.size() < firstCount && next % 2 == 0);
            (toFirst ? first : second).push_back(m_deck[next]);
        }
        m_deck.erase(m_deck.begin(), m_deck.begin() + static_cast<long>(first.size() + second.size()));
        return {SortedByValue(first), SortedByValue(second)};
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int oneIn) { return Between(1, oneIn) == 1; }

private:
    static int ValueOf(BYTE card) { return CRuleLogic().GetCardLogicValue(card); }
    bool TakeValue(int value, int count, Cards& into) {
        const auto ofValue = [value](BYTE card) { return ValueOf(card) == value; };
        // Checked before the first card moves, so a refusal leaves both the deck and the play as
        // they were.
        if (std::count_if(m_deck.begin(), m_deck.end(), ofValue) < count) {
            return false;
        }
        for (int taken = 0; taken < count; ++taken) {
            const auto card = std::find_if(m_deck.begin(), m_deck.end(), ofValue);
            into.push_back(*card);
            m_deck.erase(card);
        }
        return true;
    }

    std::mt19937 m_random;
    Cards m_deck;
};

using Search = std::function<BYTE(const CRuleLogic&, const Cards&, CardSearchResult*)>;

// Builds 48 searches: four set sizes, four pairings of set and kicker size, three block sizes with
// 13 lengths each, and the planes with wings. The reference is 0 throughout, so no value is ruled
// out as too low.
std::vector<Search> EverySearch() {
    std::vector<Search> searches;
    for (BYTE setSize = 1; setSize <= 4; ++setSize) {
        searches.push_back([setSize](const CRuleLogic& logic, const Cards& hand, CardSearchResult* result) {
            return logic.FindSameValueSets(hand.data(), Count(hand), 0, setSize, result);
        });
    }
    for (const auto& [setSize, kickerSize] : {std::pair<BYTE, BYTE>{3, 1}, {3, 2}, {4, 1}, {4, 2}}) {
        searches.push_back([=](const CRuleLogic& logic, const Cards& hand, CardSearchResult* result) {
            return logic.FindSetsWithKickers(hand.data(), Count(hand), 0, setSize, kickerSize, result);
        });
    }
    for (BYTE blockSize = 1; blockSize <= 3; ++blockSize) {
        for (BYTE length = 0; length <= 12; ++length) {
            searches.push_back([=](const CRuleLogic& logic, const Cards& hand, CardSearchResult* result) {
                return logic.FindConsecutiveSets(hand.data(), Count(hand), 0, blockSize, length, result);
            });
        }
    }
    searches.push_back([](const CRuleLogic& logic, const Cards& hand, CardSearchResult* result) {
        return logic.FindPlanesWithWings(hand.data(), Count(hand), result);
    });
    return searches;
}

// One result can serve all searches because PlaysOf copies the plays out before the next search
// writes to it. The same play may appear more than once in the list.
std::vector<Cards> EveryPlayOf(const CRuleLogic& logic, const Cards& hand) {
    std::vector<Cards> plays;
    CardSearchResult result;
    for (const Search& search : EverySearch()) {
        search(logic, hand, &result);
        for (const Cards& play : PlaysOf(result)) {
            plays.push_back(SortedByValue(play));
        }
    }
    logic.FindBeatingPlays(hand.data(), Count(hand), nullptr, 0, &result);
    for (const Cards& play : PlaysOf(result)) {
        plays.push_back(SortedByValue(play));
    }
    return plays;
}

TEST(CardSearchProperty, EveryListedPlayIsAValidPlayFromTheHand) {
    const CRuleLogic logic;
    Dealer dealer(20240601);
    const std::vector<Search> searches = EverySearch();
    for (int trial = 0; trial < 300; ++trial) {
        dealer.Shuffle();
        const Cards hand = dealer.Deal(dealer.Chance(2) ? 20 : dealer.Between(1, 19));
        for (std::size_t s = 0; s < searches.size(); ++s) {
            CardSearchResult result;
            const BYTE found = searches[s](logic, hand, &result);
            ASSERT_EQ(found, result.searchCount);
            // Without a result a search only answers whether a play exists, as 1 or 0, and that
            // must agree with the count found with one.
            ASSERT_EQ(searches[s](logic, hand, nullptr), found > 0 ? 1 : 0)
                << "search " << s << ": " << CardsText(hand);
        }
        for (const Cards& play : EveryPlayOf(logic, hand)) {
            ASSERT_TRUE(HoldsAll(hand, play)) << CardsText(play) << " from " << CardsText(hand);
            ASSERT_NE(logic.GetCardType(play.data(), Count(play)), CT_INVALID)
                << CardsText(play) << " from " << CardsText(hand);
        }
    }
}

constexpr std::size_t BRUTE_FORCE_HAND = 12;

// Tries subsets as bit masks, bit i standing for hand[i]; 12 cards give 4095 masks and each
// further card doubles them. A subset keeps the order of the hand, so a hand sorted by value gives
// CompareCard sorted subsets.
bool SomeSubsetBeats(const CRuleLogic& logic, const Cards& hand, const Cards& previous) {
    const int count = static_cast<int>(hand.size());
    for (unsigned mask = 1; mask < (1U << count); ++mask) {
        const int size = std::popcount(mask);
        // An answer has as many cards as the previous play, or is a bomb of four or a rocket of
        // two.
        if (size != static_cast<int>(previous.size()) && size != 4 && size != 2) {
            continue;
        }
        Cards subset;
        for (int i = 0; i < count; ++i) {
            if ((mask >> i & 1U) != 0) {
                subset.push_back(hand[i]);
            }
        }
        if (logic.CompareCard(previous.data(), subset.data(), Count(previous), Count(subset))) {
            return true;
        }
    }
    return false;
}

TEST(CardSearchProperty, BeatingPlaysBeatTheTurnPlayAndAreFoundWheneverOneExists) {
    const CRuleLogic logic;
    Dealer dealer(7);
    int turnsWithAnswer = 0;
    std::set<BYTE> turnTypes;
    for (int trial = 0; trial < 1000; ++trial) {
        dealer.Shuffle();
        const auto [hand, turnHand] = dealer.DealTwo(dealer.Between(1, 20), 20);
        // A kind and size of play first, then a play of it, so that planes come up as often as singles.
        std::map<std::pair<BYTE, std::size_t>, std::vector<Cards>> turnPlays;
        for (Cards& play : EveryPlayOf(logic, turnHand)) {
            // The size is part of the key so that plays of one type but different lengths form
            // separate groups. The key is read before push_back moves the play away.
            turnPlays[{logic.GetCardType(play.data(), Count(play)), play.size()}].push_back(std::move(play));
        }
        if (turnPlays.empty()) {
            continue;
        }
        const auto& [turnKind, plays] =
            *std::next(turnPlays.begin(), dealer.Between(0, int(turnPlays.size()) - 1));
        const Cards& previous = plays[dealer.Between(0, static_cast<int>(plays.size()) - 1)];
        turnTypes.insert(turnKind.first);
        CardSearchResult result;
        logic.FindBeatingPlays(hand.data(), Count(hand), previous.data(), Count(previous), &result);
        for (const Cards& listed : PlaysOf(result)) {
            const Cards play = SortedByValue(listed);
            ASSERT_TRUE(HoldsAll(hand, play)) << CardsText(play) << " from " << CardsText(hand);
            ASSERT_TRUE(logic.CompareCard(previous.data(), play.data(), Count(previous), Count(play)))
                << CardsText(play) << " against " << CardsText(previous);
        }
        // Larger hands have their listed plays checked above, but not whether an answer was
        // missed.
        if (hand.size() <= BRUTE_FORCE_HAND) {
            ASSERT_EQ(result.searchCount > 0, SomeSubsetBeats(logic, hand, previous))
                << CardsText(hand) << " against " << CardsText(previous);
        }
        turnsWithAnswer += result.searchCount > 0 ? 1 : 0;
    }
    // The deals reach every kind of turn play and often some answer.
    EXPECT_EQ(turnTypes.size(), 12U) << ::testing::PrintToString(
        std::vector<int>(turnTypes.begin(), turnTypes.end()));
    EXPECT_GT(turnsWithAnswer, 100);
}

// Planes and their wings rarely meet in random deals; here the turn play is a plane and the hand is
// crowded with the values just above it.
TEST(CardSearchProperty, BeatingPlanesAreFoundWheneverOneExists) {
    const CRuleLogic logic;
    Dealer dealer(99);
    int turnsWithAnswer = 0;
    for (int trial = 0; trial < 600; ++trial) {
        dealer.Shuffle();
        const int threeCount = dealer.Between(2, 3);
        const int lowest = dealer.Between(3, 9);
        // At most 12 cards, the largest hand the brute force tries.
        const int wingSize = threeCount == 3 ? 1 : dealer.Between(1, 2);
        // Taken out of the deck before the hand is dealt, so the two share no card.
        const Cards previous = dealer.TakePlaneWithWings(lowest, threeCount, wingSize);
        const BYTE turnType = logic.GetCardType(previous.data(), Count(previous));
        ASSERT_TRUE(turnType == CT_THREE_WITH_ONE || turnType == CT_THREE_WITH_PAIR) << CardsText(previous);
        // With lowest 5 and two threes the crowd covers 6 to 8 or 6 to 9, so 777888 can turn up as
        // an answer to 555666.
        dealer.Crowd(lowest + 1, threeCount + dealer.Between(1, 2));
        // The hand is at least as long as the previous play, so an answer of the same size can
        // fit.
        const Cards hand = dealer.Deal(dealer.Between(static_cast<int>(previous.size()), 12));
        CardSearchResult result;
        logic.FindBeatingPlays(hand.data(), Count(hand), previous.data(), Count(previous), &result);
        for (const Cards& listed : PlaysOf(result)) {
            const Cards play = SortedByValue(listed);
            ASSERT_TRUE(logic.CompareCard(previous.data(), play.data(), Count(previous), Count(play)))
                << CardsText(play) << " against " << CardsText(previous);
        }
        ASSERT_EQ(result.searchCount > 0, SomeSubsetBeats(logic, hand, previous))
            << CardsText(hand) << " against " << CardsText(previous);
        turnsWithAnswer += result.searchCount > 0 ? 1 : 0;
    }
    EXPECT_GT(turnsWithAnswer, 100);
}

} // namespace
} // namespace Vizu
