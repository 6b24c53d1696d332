// Every one-suit hand against a brute-force decomposition written independently of the rule logic.
#include "CRuleLogic.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace Galmire {
namespace {

using Mahjong::ACTION_NONE;
using Suit = std::array<int, 9>;

// Groups only: the lowest remaining tile must open a pung or a chi.
bool IsAllGroups(Suit tiles) {
    // Nothing lower is left to sit below this tile in a chi, so a pung and the chi it starts are
    // the two uses to try.
    const auto first = std::find_if(tiles.begin(), tiles.end(), [](int n) { return n > 0; });
    if (first == tiles.end()) {
        return true;
    }
    const auto i = static_cast<std::size_t>(first - tiles.begin());
    if (tiles[i] >= 3) {
        Suit rest = tiles;
        rest[i] -= 3;
        if (IsAllGroups(rest)) {
            return true;
        }
    }
    // The bound keeps a chi inside the suit: index 6 (7-8-9) is the last that can open one.
    if (i + 2 < tiles.size() && tiles[i + 1] > 0 && tiles[i + 2] > 0) {
        --tiles[i];
        --tiles[i + 1];
        --tiles[i + 2];
        return IsAllGroups(tiles);
    }
    return false;
}

// Four groups and a pair, or seven pairs (a four counting as two).
bool IsCompleteHand(const Suit& tiles) {
    // Without the total, the parity test below would take any even counts, an empty hand among
    // them.
    if (std::accumulate(tiles.begin(), tiles.end(), 0) != 14) {
        return false;
    }
    // At fourteen tiles, even counts make seven pairs: 4, 4, 4 and 2 tiles are 2 + 2 + 2 + 1
    // pairs.
    if (std::all_of(tiles.begin(), tiles.end(), [](int n) { return n % 2 == 0; })) {
        return true;
    }
    // The first possible pair may be the wrong one. In 11123455678999 the pair of 1s leaves a 5
    // over after 1-2-3 and 4-5-6, while the pair of 5s leaves 111, 234, 678 and 999.
    for (std::size_t pair = 0; pair < tiles.size(); ++pair) {
        if (tiles[pair] >= 2) {
            Suit rest = tiles;
            rest[pair] -= 2;
            if (IsAllGroups(rest)) {
                return true;
            }
        }
    }
    return false;
}

void ForEachHand(int tileCount, const std::function<void(const Suit&)>& visit) {
    Suit tiles{};
    std::function<void(std::size_t, int)> fill = [&](std::size_t value, int left) {
        if (value == tiles.size()) {
            // Fills that reach the end with tiles still to place are dropped, so the visitor sees
            // each set of counts with the right total once.
            if (left == 0) {
                visit(tiles);
            }
            return;
        }
        for (int n = 0; n <= std::min(4, left); ++n) {
            tiles[value] = n;
            fill(value + 1, left - n);
        }
        tiles[value] = 0;
    };
    fill(0, tileCount);
}

class OneSuitHands : public ::testing::TestWithParam<BYTE> {
protected:
    std::array<BYTE, TILE_KIND_COUNT> CountsOf(const Suit& tiles) const {
        std::array<BYTE, TILE_KIND_COUNT> counts{};
        for (std::size_t v = 0; v < tiles.size(); ++v) {
            // Counts lie nine to a suit from suit byte 0, so value 5 of suit 1 is at 1 * 9 + 4 =
            // 13.
            counts[GetParam() * 9 + v] = static_cast<BYTE>(tiles[v]);
        }
        return counts;
    }
    BYTE TileOf(std::size_t value) const {
        return Mahjong::MakeTile(GetParam(), static_cast<BYTE>(value + 1));
    }

    CRuleLogic logic;
};

TEST_P(OneSuitHands, WinTestAgreesWithBruteForce) {
    int wins = 0;
    ForEachHand(14, [&](const Suit& hand) {
        // CheckWin takes the drawn tile apart from the counts, so one copy of the lowest tile
        // leaves the hand first; with fourteen tiles there must be one.
        const std::size_t drawn = static_cast<std::size_t>(
            std::find_if(hand.begin(), hand.end(), [](int n) { return n > 0; }) - hand.begin());
        Suit concealed = hand;
        --concealed[drawn];
        const auto counts = CountsOf(concealed);
        CWinRights rights;
        const bool won =
            logic.CheckWin(counts.data(), nullptr, 0, TileOf(drawn), rights, false) != ACTION_NONE;
        // A failed ASSERT returns from the lambda alone, so the remaining hands are still
        // compared.
        ASSERT_EQ(won, IsCompleteHand(hand)) << ::testing::PrintToString(hand);
        wins += won ? 1 : 0;
    });
    // Agreement would mean nothing if both sides refused every hand.
    EXPECT_GT(wins, 0);
}

// The suits differ only in their byte, which the win test covers in all three; one suit keeps the
// 34 tries of every 13-tile hand quick under the sanitizers.
class OneSuitWaits : public OneSuitHands {};

TEST_P(OneSuitWaits, AreExactlyTheTilesThatComplete) {
    ForEachHand(13, [&](const Suit& hand) {
        std::vector<BYTE> expected;
        for (std::size_t v = 0; v < hand.size(); ++v) {
            Suit completed = hand;
            ++completed[v];
            // There is no fifth copy, so a value held four times is not a wait. Walking upwards
            // also fixes the order, which the vector comparison checks.
            if (hand[v] < 4 && IsCompleteHand(completed)) {
                expected.push_back(TileOf(v));
            }
        }
        const auto counts = CountsOf(hand);
        BYTE waits[TILE_KIND_COUNT];
        const BYTE count = logic.GetWaitingTiles(counts.data(), nullptr, 0, waits);
        ASSERT_EQ(std::vector<BYTE>(waits, waits + count), expected) << ::testing::PrintToString(hand);
    });
}

std::string SuitName(const ::testing::TestParamInfo<BYTE>& info) {
    static const char* const names[] = {"Characters", "Bamboo", "Dots"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EverySuit, OneSuitHands,
                         ::testing::Values(Mahjong::SUIT_CHARACTERS, Mahjong::SUIT_BAMBOO,
                                           Mahjong::SUIT_DOTS),
                         SuitName);
INSTANTIATE_TEST_SUITE_P(OneSuit, OneSuitWaits, ::testing::Values(Mahjong::SUIT_CHARACTERS), SuitName);

} // namespace
} // namespace Galmire
