// Hint search and card typing on full 20-card hands.
#include "CCardSearchLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

using Corlith::CCardSearchLogic;
using Corlith::MAX_COUNT;

using Hand = std::array<BYTE, MAX_COUNT>;

// Builds the 54-card deck and takes the first 20 cards after each shuffle, so no hand holds a card
// twice, while different hands may share cards.
std::vector<Hand> RandomHands(int count) {
    std::vector<BYTE> deck = {Corlith::SMALL_JOKER, Corlith::BIG_JOKER};
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            // The suit goes in the high four bits and the value in the low four: suit 3 with value
            // 13 gives 0x3D.
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    // The fixed seed gives repeated runs of the same build the same hands, so their times can be
    // compared.
    std::mt19937 random(7);
    std::vector<Hand> hands(count);
    for (Hand& hand : hands) {
        std::shuffle(deck.begin(), deck.end(), random);
        std::copy_n(deck.begin(), MAX_COUNT, hand.begin());
    }
    return hands;
}

// Previous plays that send the search down different paths, each given sorted.
const std::vector<std::vector<BYTE>>& PreviousPlays() {
    // Grouped cards come before attached ones: the plane lists its fours and threes first, then
    // the 8 and 9. Being static, the list is built once, outside the timed loops.
    static const std::vector<std::vector<BYTE>> plays = {
        {0x3D},                                           // single king
        {0x29, 0x19},                                     // pair of nines
        {0x07, 0x06, 0x05, 0x04, 0x03},                   // straight
        {0x35, 0x25, 0x15, 0x03},                         // three with one
        {0x24, 0x14, 0x04, 0x33, 0x23, 0x13, 0x38, 0x39}, // plane with singles
        {0x37, 0x27, 0x17, 0x07},                         // bomb
    };
    return plays;
}

// Hands and plays advance together, so pairs repeat after 192 rounds, the least common multiple of
// 64 and 6.
void BM_SearchBeatingPlay(benchmark::State& state) {
    const CCardSearchLogic search;
    const auto hands = RandomHands(64);
    const auto& plays = PreviousPlays();
    std::size_t round = 0;
    for (auto _ : state) {
        // Fresh copies keep anything the search changes out of later rounds; their cost is part of
        // the measured time.
        Hand hand = hands[round % hands.size()];
        std::vector<BYTE> previous = plays[round % plays.size()];
        BYTE out[MAX_COUNT];
        benchmark::DoNotOptimize(search.SearchBeatingPlay(previous.data(), static_cast<BYTE>(previous.size()),
                                                          hand.data(), MAX_COUNT, out));
        ++round;
    }
}
BENCHMARK(BM_SearchBeatingPlay);

// Sorting happens before the loop, so only the typing is timed.
void BM_GetCardTypeOfSortedHand(benchmark::State& state) {
    const CCardSearchLogic search;
    auto hands = RandomHands(64);
    for (Hand& hand : hands) {
        search.SortCardList(hand.data(), MAX_COUNT);
    }
    std::size_t round = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.GetCardType(hands[round++ % hands.size()].data(), MAX_COUNT));
    }
}
BENCHMARK(BM_GetCardTypeOfSortedHand);

// A 20-card plane with singles, the longest play that goes through the whole group analysis.
void BM_GetCardTypeOfPlaneWithSingles(benchmark::State& state) {
    const CCardSearchLogic search;
    // Five triples, 8 down to 4, make 15 cards; five different singles fill up the 20.
    BYTE plane[MAX_COUNT] = {0x38, 0x28, 0x18, 0x37, 0x27, 0x17, 0x36, 0x26, 0x16, 0x35,
                             0x25, 0x15, 0x34, 0x24, 0x14, 0x42, 0x41, 0x32, 0x21, 0x3D};
    search.SortCardList(plane, MAX_COUNT);
    // Checked once before timing, so that a play typed differently reports an error instead of a
    // time for another path.
    if (search.GetCardType(plane, MAX_COUNT) != Corlith::CT_PLANE_WITH_SINGLES) {
        state.SkipWithError("the play is no plane with singles");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.GetCardType(plane, MAX_COUNT));
    }
}
BENCHMARK(BM_GetCardTypeOfPlaneWithSingles);

} // namespace
