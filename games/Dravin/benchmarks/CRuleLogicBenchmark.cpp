/*
 * Times the beating-play search and the card arranging of CRuleLogic on input built before the
 * timed loops. The search benchmark takes one table play and a number of big jokers as arguments
 * and cycles through 512 hands, so its figure is an average over hands. Hands go in shuffled
 * order, while table plays of several cards are sorted by value first.
 */
#include "CRuleLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Dravin {
namespace {

using Cards = std::vector<BYTE>;

// 27 cards of the two decks; bigJokers of them are big jokers, the most the substitution tries.
std::vector<Cards> RandomHands(int count, int bigJokers) {
    const CRuleLogic logic;
    Cards shoe;
    for (int deck = 0; deck < 2; ++deck) {
        for (BYTE suit = 0; suit < 4; ++suit) {
            for (BYTE face = 1; face <= 13; ++face) {
                shoe.push_back(static_cast<BYTE>(suit << 4 | face));
            }
        }
        shoe.push_back(SMALL_JOKER);
    }
    // The fixed seed gives each run of the same build the same hands, so timings stay comparable.
    // The shoe is reshuffled from its last order for each hand.
    std::mt19937 random(11);
    std::vector<Cards> hands(count);
    for (Cards& hand : hands) {
        std::ranges::shuffle(shoe, random);
        hand.assign(bigJokers, BIG_JOKER);
        hand.insert(hand.end(), shoe.begin(), shoe.begin() + (MAX_CARD_COUNT - bigJokers));
    }
    return hands;
}

Cards Group(BYTE face, int size) {
    Cards cards;
    for (int i = 0; i < size; ++i) {
        // The suit wraps after four cards, so Group(2, 6) gives 0x02, 0x12, 0x22, 0x32, 0x02,
        // 0x12, using both decks.
        cards.push_back(static_cast<BYTE>((i % 4) << 4 | face));
    }
    return cards;
}

Cards Sorted(Cards cards) {
    CRuleLogic().SortCardList(cards.data(), static_cast<BYTE>(cards.size()), SORT_BY_VALUE);
    return cards;
}

// Table plays that drive the search through its longest paths: high plays that few hands beat.
std::vector<Cards> TablePlays() {
    Cards pairRun;
    Cards threeRun;
    for (BYTE face = 10; face <= 13; ++face) {
        const Cards pair = Group(face, 2);
        pairRun.insert(pairRun.end(), pair.begin(), pair.end());
    }
    for (BYTE face = 11; face <= 13; ++face) {
        const Cards three = Group(face, 3);
        threeRun.insert(threeRun.end(), three.begin(), three.end());
    }
    // The position here is the benchmark's first argument; keep the order in step with the
    // ArgsProduct list and its comment.
    return {
        {},
        {0x22},
        Sorted(Group(2, 2)),
        Sorted(Group(2, 3)),
        Sorted({0x09, 0x0A, 0x0B, 0x0C, 0x0D}),
        Sorted(pairRun),
        Sorted(threeRun),
        Sorted(Group(2, 6)),
    };
}

void BM_SearchBeatingPlay(benchmark::State& state) {
    const CRuleLogic logic;
    const std::vector<Cards> hands = RandomHands(512, static_cast<int>(state.range(1)));
    const Cards table = TablePlays()[state.range(0)];
    std::size_t next = 0;
    CardSet play;
    for (auto _ : state) {
        const Cards& hand = hands[next];
        benchmark::DoNotOptimize(logic.SearchBeatingPlay(hand.data(), MAX_CARD_COUNT, table.data(),
                                                         static_cast<BYTE>(table.size()), play));
        benchmark::DoNotOptimize(play);
        // Wraps from hand 511 to 0, as the library may run more iterations than there are hands.
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
// Table play (lead, single, pair, three, straight, pairs, threes, bomb) by big jokers in the hand.
BENCHMARK(BM_SearchBeatingPlay)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2}});

void BM_ArrangeCards(benchmark::State& state) {
    const CRuleLogic logic;
    // Sixteen cards: four threes, four kings, three aces, three twos and two jokers.
    const Cards bombRun = Sorted({BIG_JOKER, SMALL_JOKER, 0x03, 0x13, 0x23, 0x33, 0x02, 0x12, 0x22, 0x0D,
                                  0x1D, 0x2D, 0x3D, 0x01, 0x11, 0x21});
    Cards arranged(bombRun.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.ArrangeCards(bombRun.data(), static_cast<BYTE>(bombRun.size()),
                                                    arranged.data(), CT_INVALID));
        benchmark::DoNotOptimize(arranged.data());
    }
}
BENCHMARK(BM_ArrangeCards);

} // namespace
} // namespace Dravin
