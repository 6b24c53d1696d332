/*
 * Times the card searches of CRuleLogic on twenty-card hands dealt from a shuffled 54-card deck.
 * Each benchmark passes one search as a lambda to a shared runner, which builds the hands before
 * the timed loop and then cycles through them. The deal starts from a fixed seed, so the
 * benchmarks of a build work on the same hands and their times can be compared.
 */
#include "CRuleLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Vizu {
namespace {

using Cards = std::vector<BYTE>;

constexpr int HAND_COUNT = 64;

// A card byte holds the suit in the high four bits and the face in the low four, so suit 2 with
// face 10 gives 0x2A.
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

// Twenty-card hands, each sorted by value as the engine keeps them.
std::vector<Cards> TwentyCardHands() {
    const CRuleLogic logic;
    // One generator runs on through the loop, so the hands differ from each other while the whole
    // set repeats on the next call.
    std::mt19937 random(42);
    std::vector<Cards> hands;
    for (int i = 0; i < HAND_COUNT; ++i) {
        Cards deck = FullDeck();
        std::shuffle(deck.begin(), deck.end(), random);
        Cards hand(deck.begin(), deck.begin() + MAX_CARD_COUNT);
        logic.SortCardList(hand.data(), MAX_CARD_COUNT, ST_BY_VALUE);
        hands.push_back(hand);
    }
    return hands;
}

// The callable takes the logic, a sorted hand of MAX_CARD_COUNT cards and the result to fill; one
// iteration is one search on one hand.
template <typename Search> void RunOverHands(benchmark::State& state, Search search) {
    const CRuleLogic logic;
    const std::vector<Cards> hands = TwentyCardHands();
    CardSearchResult result;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search(logic, hands[next].data(), &result));
        // The search also writes through the result pointer; the clobber makes the compiler treat
        // those writes as observed.
        benchmark::ClobberMemory();
        next = (next + 1) % hands.size();
    }
}

void BM_LeadPlays(benchmark::State& state) {
    RunOverHands(state, [](const CRuleLogic& logic, const BYTE* hand, CardSearchResult* result) {
        return logic.FindBeatingPlays(hand, MAX_CARD_COUNT, nullptr, 0, result);
    });
}
BENCHMARK(BM_LeadPlays);

void BM_BeatingASingle(benchmark::State& state) {
    // Static storage lets the lambda name the array without a capture.
    static constexpr BYTE SINGLE_FIVE[] = {0x05};
    RunOverHands(state, [](const CRuleLogic& logic, const BYTE* hand, CardSearchResult* result) {
        return logic.FindBeatingPlays(hand, MAX_CARD_COUNT, SINGLE_FIVE, 1, result);
    });
}
BENCHMARK(BM_BeatingASingle);

void BM_BeatingAPlaneWithSingles(benchmark::State& state) {
    // Three fours and three threes, with a ten and a nine as the single wings.
    static constexpr BYTE PLANE[] = {0x34, 0x24, 0x14, 0x33, 0x23, 0x13, 0x2A, 0x29};
    RunOverHands(state, [](const CRuleLogic& logic, const BYTE* hand, CardSearchResult* result) {
        return logic.FindBeatingPlays(hand, MAX_CARD_COUNT, PLANE, sizeof PLANE, result);
    });
}
BENCHMARK(BM_BeatingAPlaneWithSingles);

void BM_BeatingAStraight(benchmark::State& state) {
    static constexpr BYTE STRAIGHT[] = {0x37, 0x26, 0x15, 0x04, 0x33};
    RunOverHands(state, [](const CRuleLogic& logic, const BYTE* hand, CardSearchResult* result) {
        return logic.FindBeatingPlays(hand, MAX_CARD_COUNT, STRAIGHT, sizeof STRAIGHT, result);
    });
}
BENCHMARK(BM_BeatingAStraight);

void BM_PlanesWithWings(benchmark::State& state) {
    RunOverHands(state, [](const CRuleLogic& logic, const BYTE* hand, CardSearchResult* result) {
        return logic.FindPlanesWithWings(hand, MAX_CARD_COUNT, result);
    });
}
BENCHMARK(BM_PlanesWithWings);

void BM_Straights(benchmark::State& state) {
    RunOverHands(state, [](const CRuleLogic& logic, const BYTE* hand, CardSearchResult* result) {
        return logic.FindConsecutiveSets(hand, MAX_CARD_COUNT, 0, 1, 0, result);
    });
}
BENCHMARK(BM_Straights);

void BM_ThreesWithPairs(benchmark::State& state) {
    RunOverHands(state, [](const CRuleLogic& logic, const BYTE* hand, CardSearchResult* result) {
        return logic.FindSetsWithKickers(hand, MAX_CARD_COUNT, 0, 3, 2, result);
    });
}
BENCHMARK(BM_ThreesWithPairs);

} // namespace
} // namespace Vizu
