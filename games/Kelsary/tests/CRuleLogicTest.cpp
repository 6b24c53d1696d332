// The Er Ba Gang rules over every hand, the history of a wall, and the per-chair score history.
#include "CRuleLogic.h"
#include "CHistoryScore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace Kelsary {
namespace {

// Checks the ranking of hands, the layout of the history and the per-chair scores. Wall lists the
// 36 tiles in ascending order, with the suit in the high four bits and the face in the low four,
// and the exhaustive tests take their hands from it. ReferenceWins decides a comparison without
// calling CRuleLogic, so a change to either side alone shows up as mismatches. Each test builds
// its own objects, but the steps inside a test build on each other: tiles are sorted before they
// are placed, and scores add up from call to call.
std::vector<BYTE> Wall() {
    std::vector<BYTE> wall;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE face = 2; face <= 10; ++face) {
            wall.push_back(MakeTile(suit, face));
        }
    }
    return wall;
}

// The rules written again from their description: a pair above two-eight above points; ties by the pair's
// face, the first two-eight, or the even suits.
bool ReferenceWins(const BYTE a[2], const BYTE b[2]) {
    // Gives the kind of hand first and its value within that kind second; a higher kind wins
    // whatever the values are.
    const auto rank = [](const BYTE hand[2]) {
        const int x = hand[0] & 0x0F;
        const int y = hand[1] & 0x0F;
        if (x == y) {
            return std::tuple{3, x};
        }
        // Must come before the points, where 2 + 8 would count as 0. Taking the smaller and larger
        // face makes the order of the tiles irrelevant.
        if (std::min(x, y) == 2 && std::max(x, y) == 8) {
            return std::tuple{2, 0};
        }
        // Only the last digit counts, so 9 and 10 make 19 and score 9, and a ten adds nothing.
        return std::tuple{1, (x + y) % 10};
    };
    const auto even = [](const BYTE hand[2]) {
        // Counts the tiles of suit 0 or 2, from 0 to 2: 0x03 with 0x14 gives 1, and 0x22 with 0x25
        // gives 2.
        return ((hand[0] >> 4) % 2 == 0) + ((hand[1] >> 4) % 2 == 0);
    };
    const auto [kindA, valueA] = rank(a);
    const auto [kindB, valueB] = rank(b);
    if (kindA != kindB) {
        return kindA > kindB;
    }
    // Two such hands have no value to compare, so the first argument wins in both orders of the
    // call.
    if (kindA == 2) {
        return true;
    }
    if (valueA != valueB) {
        return valueA > valueB;
    }
    // Pairs of the same face go to the first hand without looking at suits. For equal points, the
    // >= gives the first hand a tie in even suits.
    return kindA == 3 || even(a) >= even(b);
}

TEST(HandType, EveryTwoTileHandOfTheWallHasItsType) {
    const std::vector<BYTE> wall = Wall();
    CRuleLogic rules;
    std::map<int, int> histogram;
    for (std::size_t i = 0; i < wall.size(); ++i) {
        for (std::size_t j = i + 1; j < wall.size(); ++j) {
            const BYTE hand[2] = {wall[i], wall[j]};
            ++histogram[rules.GetHandType(hand, 2)];
        }
    }
    // The counts sum to 630, which is 36 * 35 / 2. Pairs are nine faces times six suit
    // combinations, 54; two-eight is 4 * 4 = 16; and zero points come only from 3-7 and 4-6, 2 *
    // 16 = 32.
    const std::map<int, int> expected = {{HAND_PAIR, 54}, {HAND_TWO_EIGHT, 16},
                                         {0, 32},         {1, 64},
                                         {2, 64},         {3, 64},
                                         {4, 48},         {5, 64},
                                         {6, 48},         {7, 64},
                                         {8, 48},         {9, 64}};
    EXPECT_EQ(histogram, expected);
}

TEST(HandType, PairsTwoEightAndPointsByTheirFaces) {
    const struct {
        BYTE first;
        BYTE second;
        BYTE type;
    } cases[] = {
        {0x0A, 0x1A, HAND_PAIR},
        {0x05, 0x35, HAND_PAIR},
        {0x02, 0x18, HAND_TWO_EIGHT},
        {0x28, 0x32, HAND_TWO_EIGHT},
        {0x09, 0x1A, 9},
        {0x03, 0x17, 0},
        {0x02, 0x03, 5},
        {0x06, 0x1A, 6},
    };
    CRuleLogic rules;
    for (const auto& c : cases) {
        const BYTE hand[2] = {c.first, c.second};
        EXPECT_EQ(rules.GetHandType(hand, 2), c.type) << std::hex << int(c.first) << " " << int(c.second);
    }
}

TEST(CompareHands, AgreesWithTheReferenceOverEveryOrderedPairOfDisjointHands) {
    const std::vector<BYTE> wall = Wall();
    std::vector<std::array<BYTE, 2>> hands;
    for (std::size_t i = 0; i < wall.size(); ++i) {
        for (std::size_t j = i + 1; j < wall.size(); ++j) {
            hands.push_back({wall[i], wall[j]});
            hands.push_back({wall[j], wall[i]});
        }
    }
    CRuleLogic rules;
    int compared = 0;
    int mismatches = 0;
    for (const auto& a : hands) {
        for (const auto& b : hands) {
            // Hands that share a tile can't be dealt from one wall. The last two conditions keep
            // only the ascending order of each hand, so no pairing is counted twice.
            if (a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1] || a[0] > a[1] || b[0] > b[1]) {
                continue;
            }
            ++compared;
            const bool first = rules.CompareHands(a.data(), b.data(), 2);
            const bool second = rules.CompareHands(b.data(), a.data(), 2);
            mismatches += first != ReferenceWins(a.data(), b.data()) ? 1 : 0;
            // Both orders may win, since ties go to the first hand, but at least one of them has
            // to.
            mismatches += !(first || second) ? 1 : 0;
        }
    }
    // 630 hands, each against the 34 * 33 / 2 = 561 hands from the tiles left, make 353430. The
    // count shows that the filter above did not skip too much.
    EXPECT_EQ(compared, 353430);
    EXPECT_EQ(mismatches, 0);
}

TEST(CompareHands, EdgeCases) {
    const struct {
        BYTE first[2];
        BYTE second[2];
        bool firstWins;
    } cases[] = {
        {{0x02, 0x18}, {0x22, 0x32}, false}, // two-eight against a pair of twos: the pair
        {{0x02, 0x18}, {0x28, 0x32}, true},  // two-eight against two-eight: the first
        {{0x05, 0x15}, {0x09, 0x1A}, true},  // a pair of fives against 9 points
        {{0x0A, 0x1A}, {0x29, 0x39}, true},  // ten and ten is a pair, above nines
        {{0x03, 0x14}, {0x22, 0x25}, false}, // 7 points each: suits 0, 1 against 2, 2
        {{0x22, 0x25}, {0x03, 0x14}, true},
        {{0x03, 0x24}, {0x02, 0x25}, true}, // 7 points, two even suits each: the tie to the first
    };
    CRuleLogic rules;
    for (const auto& c : cases) {
        EXPECT_EQ(rules.CompareHands(c.first, c.second, 2), c.firstWins)
            << std::hex << int(c.first[0]) << "," << int(c.first[1]) << " vs " << int(c.second[0]) << ","
            << int(c.second[1]);
    }
    const BYTE high[1] = {0x0A};
    const BYTE low[1] = {0x39};
    const BYTE highSuit[1] = {0x3A};
    // A single tile is judged by its face: ten beats nine, although 0x39 is the larger byte.
    EXPECT_TRUE(rules.CompareHands(high, low, 1));
    EXPECT_FALSE(rules.CompareHands(high, highSuit, 1)) << "equal faces: the higher suit";
}

TEST(History, AWholeSortedWallFillsEverySlotAndADealFillsItsOwn) {
    CRuleLogic rules;
    std::vector<BYTE> wall = Wall();
    // Starts from descending order, so the sort has real work to do.
    std::reverse(wall.begin(), wall.end());
    rules.SortHistoryTiles(wall.data(), static_cast<int>(wall.size()));
    EXPECT_TRUE(std::is_sorted(wall.begin(), wall.end()));
    rules.PlaceHistoryTiles(wall.data());
    for (int slot = 0; slot < HISTORY_SLOTS; ++slot) {
        EXPECT_EQ(HistorySlot(wall[slot]), slot);
    }

    // Nine tiles are given and the other 27 places start as zero, which is no tile because faces
    // begin at 2.
    BYTE dealt[HISTORY_SLOTS] = {0x35, 0x02, 0x1A, 0x28, 0x09, 0x13, 0x36, 0x0A, 0x22};
    rules.SortHistoryTiles(dealt, 9);
    rules.PlaceHistoryTiles(dealt);
    EXPECT_EQ(std::count(std::begin(dealt), std::end(dealt), 0), 27);
    for (BYTE tile : {0x35, 0x02, 0x1A, 0x28, 0x09, 0x13, 0x36, 0x0A, 0x22}) {
        EXPECT_EQ(dealt[HistorySlot(tile)], tile);
    }
}

TEST(HistoryScore, KeepsFourChairsAndIgnoresOthers) {
    CHistoryScore history;
    EXPECT_EQ(history.Get(4), nullptr);
    // An assertion that stops the test, since the results of Get are dereferenced further down.
    ASSERT_NE(history.Get(3), nullptr);
    history.AddScore(1, 300);
    history.AddScore(1, -120);
    history.AddScore(5, 999);
    EXPECT_EQ(history.Get(1)->lLastScore, -120);
    // The total keeps both scores, 300 - 120 = 180, while the last score is simply replaced.
    EXPECT_EQ(history.Get(1)->lTotalScore, 180);
    history.Clear(1);
    // A chair out of range must be ignored here too, just as AddScore ignored chair 5.
    history.Clear(7);
    EXPECT_EQ(history.Get(1)->lTotalScore, 0);
    history.AddScore(2, 5);
    history.Reset();
    EXPECT_EQ(history.Get(2)->lLastScore, 0);
}

} // namespace
} // namespace Kelsary
