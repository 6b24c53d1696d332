/*
 * Pins down the byte and counter arithmetic the mahjong rules rest on. A tile is a byte with the
 * suit in its high four bits and the value in its low four; a hand is either a list of such bytes
 * or an array of counters, one per tile kind. The cases start at the byte-to-index mapping, which
 * the helpers here also use to build expected counters, then go on to conversions between the two
 * hand forms, group expansion, removals and kong candidates. Rejected input is checked as closely
 * as accepted input: outputs are filled with stale values first, so an unwanted write or a missing
 * clear shows up.
 */
#include "Mahjong/CTileLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Mahjong {
namespace {

using Counts = std::array<BYTE, TILE_KIND_COUNT>;

// Pass only valid tiles. The index goes straight into an unchecked array subscript, so a byte that
// is no tile would write through INVALID_TILE_INDEX.
Counts CountsOf(const std::vector<BYTE>& tiles) {
    Counts counts{};
    for (BYTE tile : tiles) {
        ++counts[CTileLogic::TileToIndex(tile)];
    }
    return counts;
}

std::vector<BYTE> AllTileBytes() {
    std::vector<BYTE> bytes;
    // The counter is an int because a BYTE would wrap from 0xFF to 0 and the loop would never end.
    for (int b = 0; b <= 0xFF; ++b) {
        bytes.push_back(static_cast<BYTE>(b));
    }
    return bytes;
}

// Tile bytes and indices --------------------------------------------------------------------------

struct ValidityCase {
    BYTE tile;
    bool valid;
};

class TileValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(TileValidity, FollowsSuitAndValueRanges) {
    EXPECT_EQ(CTileLogic::IsValidTile(GetParam().tile), GetParam().valid) << std::hex << int(GetParam().tile);
}

// The rows sit on the edges of the ranges: values 1 to 9 in suits 0 to 2, and only 1 to 7 in suit
// 3. So 0x37 is a tile while 0x38 is not, and 0x0A and 0x10 fall in the gap between two suits.
INSTANTIATE_TEST_SUITE_P(Table, TileValidity,
                         ::testing::Values(ValidityCase{0x00, false}, ValidityCase{0x01, true},
                                           ValidityCase{0x09, true}, ValidityCase{0x0A, false},
                                           ValidityCase{0x10, false}, ValidityCase{0x29, true},
                                           ValidityCase{0x31, true}, ValidityCase{0x37, true},
                                           ValidityCase{0x38, false}, ValidityCase{0x3F, false},
                                           ValidityCase{0x41, false}, ValidityCase{0xFF, false}));

// Walks all 256 bytes to prove a one-to-one mapping. A repeated index trips the seen check, a
// skipped one makes the final count fall short, and the way back must return the same byte.
TEST(TileIndex, ValidTilesMapOntoTheThirtyFourCountersAndBack) {
    std::vector<bool> seen(TILE_KIND_COUNT, false);
    for (BYTE tile : AllTileBytes()) {
        const BYTE index = CTileLogic::TileToIndex(tile);
        if (!CTileLogic::IsValidTile(tile)) {
            EXPECT_EQ(index, INVALID_TILE_INDEX) << std::hex << int(tile);
            continue;
        }
        // This has to be an ASSERT, since the index subscripts seen on the next lines and a value
        // out of range must stop the test first.
        ASSERT_LT(index, TILE_KIND_COUNT);
        EXPECT_FALSE(seen[index]);
        seen[index] = true;
        EXPECT_EQ(CTileLogic::IndexToTile(index), tile);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), TILE_KIND_COUNT);
}

// Three suits of nine come first, then the seven tiles of suit 3. 0x29 is therefore 2 * 9 + 9 - 1
// = 26, and 0x31 follows at 27.
TEST(TileIndex, SuitsOccupyConsecutiveRanges) {
    EXPECT_EQ(CTileLogic::TileToIndex(0x01), 0);
    EXPECT_EQ(CTileLogic::TileToIndex(0x11), 9);
    EXPECT_EQ(CTileLogic::TileToIndex(0x29), 26);
    EXPECT_EQ(CTileLogic::TileToIndex(0x31), 27);
    EXPECT_EQ(CTileLogic::TileToIndex(0x37), 33);
}

TEST(TileIndex, BytesThatAreNoTileGiveNoIndex) {
    EXPECT_EQ(CTileLogic::TileToIndex(0x00), INVALID_TILE_INDEX);
    EXPECT_EQ(CTileLogic::TileToIndex(0x3F), INVALID_TILE_INDEX);
    // TILE_KIND_COUNT is the first index past the counters. The answer for such an index is 0,
    // which is itself no valid tile, so callers can tell it from a real result.
    EXPECT_EQ(CTileLogic::IndexToTile(TILE_KIND_COUNT), 0);
    EXPECT_EQ(CTileLogic::IndexToTile(0xFF), 0);
}

// Hand forms --------------------------------------------------------------------------------------

TEST(HandForms, CountsToTilesSortsBySuitThenValue) {
    const std::vector<BYTE> list = {0x23, 0x01, 0x23, 0x11};
    Counts counts;
    // Stale nines in the counters prove that TilesToCounts clears the whole array before it
    // counts; adding to what was there would give 10 for 0x01.
    counts.fill(9);
    ASSERT_EQ(CTileLogic::TilesToCounts(list.data(), 4, counts.data()), 4);
    EXPECT_EQ(counts, CountsOf(list));
    std::array<BYTE, MAX_HAND_COUNT> tiles{};
    // Walking the counters upwards gives the sorted order: the list lands on indices 0, 9 and 20,
    // the last one twice, so 0x23 comes out as a pair at the end.
    ASSERT_EQ(CTileLogic::CountsToTiles(counts.data(), tiles.data()), 4);
    EXPECT_EQ(std::vector<BYTE>(tiles.begin(), tiles.begin() + 4),
              (std::vector<BYTE>{0x01, 0x11, 0x23, 0x23}));
}

TEST(HandForms, TilesToCountsRefusesAListWithABadByte) {
    for (BYTE bad : {BYTE{0x00}, BYTE{0x3F}, BYTE{0x0A}}) {
        // The bad byte follows a good one, so a conversion that writes while it is still checking
        // would have changed the counters before it fails.
        const std::vector<BYTE> list = {0x01, bad, 0x02};
        Counts counts;
        counts.fill(7);
        EXPECT_EQ(CTileLogic::TilesToCounts(list.data(), 3, counts.data()), 0) << std::hex << int(bad);
        Counts expected;
        expected.fill(7);
        EXPECT_EQ(counts, expected);
    }
}

TEST(HandForms, CountsToTilesNeverWritesMoreThanAHand) {
    Counts counts;
    counts.fill(4);
    // Two spare slots past the hand limit let an overrun show as a nonzero byte instead of
    // damaging other memory. With four of each kind, fourteen tiles are three full kinds and two
    // of 0x04, which is why the last slot holds 0x04.
    std::array<BYTE, MAX_HAND_COUNT + 2> tiles{};
    EXPECT_EQ(CTileLogic::CountsToTiles(counts.data(), tiles.data()), MAX_HAND_COUNT);
    EXPECT_EQ(tiles[MAX_HAND_COUNT - 1], 0x04);
    EXPECT_EQ(tiles[MAX_HAND_COUNT], 0);
}

// Group tiles -------------------------------------------------------------------------------------

struct WeaveTilesCase {
    // The centre names the group together with the action and comes first in the output. For a
    // run, the action says where the centre stands: 0x15 as the middle gives 0x15, 0x14, 0x16.
    BYTE action;
    BYTE centre;
    std::vector<BYTE> tiles;
};

class WeaveTiles : public ::testing::TestWithParam<WeaveTilesCase> {};

TEST_P(WeaveTiles, FollowTheActionCode) {
    std::array<BYTE, MAX_WEAVE_TILES> tiles;
    // 0xEE serves as a marker: slots beyond the returned count must still hold it, so a refused
    // group has to leave the whole buffer alone.
    tiles.fill(0xEE);
    const auto& param = GetParam();
    const BYTE count = CTileLogic::GetWeaveTiles(param.action, param.centre, tiles.data());
    ASSERT_EQ(count, param.tiles.size());
    EXPECT_EQ(std::vector<BYTE>(tiles.begin(), tiles.begin() + count), param.tiles);
    for (BYTE i = count; i < MAX_WEAVE_TILES; ++i) {
        EXPECT_EQ(tiles[i], 0xEE) << "untouched";
    }
}

// The refused runs each need a neighbour that does not exist: 0x08 as the lowest would need 0x0A,
// 0x11 as the middle 0x10, 0x29 as the middle 0x2A and 0x02 as the highest 0x00. 0x31 is refused
// although 0x32 and 0x33 are tiles, because suit 3 forms no runs.
INSTANTIATE_TEST_SUITE_P(
    Table, WeaveTiles,
    ::testing::Values(WeaveTilesCase{ACTION_CHI_LOW, 0x07, {0x07, 0x08, 0x09}},
                      WeaveTilesCase{ACTION_CHI_MIDDLE, 0x15, {0x15, 0x14, 0x16}},
                      WeaveTilesCase{ACTION_CHI_HIGH, 0x23, {0x23, 0x22, 0x21}},
                      WeaveTilesCase{ACTION_PUNG, 0x35, {0x35, 0x35, 0x35}},
                      WeaveTilesCase{ACTION_KONG, 0x09, {0x09, 0x09, 0x09, 0x09}},
                      WeaveTilesCase{ACTION_WIN, 0x05, {}}, WeaveTilesCase{ACTION_LISTEN, 0x05, {}},
                      WeaveTilesCase{ACTION_NONE, 0x05, {}},
                      // Groups that no tiles form.
                      WeaveTilesCase{ACTION_PUNG, 0x00, {}}, WeaveTilesCase{ACTION_KONG, 0x3F, {}},
                      WeaveTilesCase{ACTION_CHI_LOW, 0x08, {}}, WeaveTilesCase{ACTION_CHI_MIDDLE, 0x11, {}},
                      WeaveTilesCase{ACTION_CHI_MIDDLE, 0x29, {}}, WeaveTilesCase{ACTION_CHI_HIGH, 0x02, {}},
                      WeaveTilesCase{ACTION_CHI_LOW, 0x31, {}}));

// Removals ----------------------------------------------------------------------------------------

TEST(RemoveFromList, TakesTheFirstEqualEntriesAndKeepsTheOrderOfTheRest) {
    std::vector<BYTE> list = {0x05, 0x13, 0x05, 0x21, 0x13, 0x05};
    const std::vector<BYTE> remove = {0x05, 0x13};
    ASSERT_TRUE(CTileLogic::RemoveTiles(list.data(), 6, remove.data(), 2));
    // Only the first four entries are compared, as the list is closed up in place and two of its
    // six entries are gone. The caller has to shorten its own count.
    EXPECT_EQ(std::vector<BYTE>(list.begin(), list.begin() + 4), (std::vector<BYTE>{0x05, 0x21, 0x13, 0x05}));
}

TEST(RemoveFromList, FailureLeavesTheListAsItWas) {
    const std::vector<BYTE> original = {0x01, 0x13, 0x22, 0x31};
    const std::vector<std::vector<BYTE>> removals = {
        {0x13, 0x13},                   // held once
        {0x22, 0x05},                   // not held
        {0x00},                         // no tile at all
        {0x01, 0x13, 0x22, 0x31, 0x01}, // more than the list
    };
    for (const auto& remove : removals) {
        // Each removal works on a fresh copy, so one that wrongly changes the list cannot disturb
        // the next.
        auto list = original;
        EXPECT_FALSE(
            CTileLogic::RemoveTiles(list.data(), 4, remove.data(), static_cast<BYTE>(remove.size())));
        EXPECT_EQ(list, original);
    }
}

TEST(RemoveFromList, ANoTileByteNeverMatchesATakenEntry) {
    std::vector<BYTE> list = {0x01, 0x02};
    // The 0x00 comes after a tile that can be taken. Were taken entries marked by zeroing them,
    // this byte would match the slot 0x01 had just left and the removal would wrongly succeed.
    const std::vector<BYTE> remove = {0x01, 0x00};
    EXPECT_FALSE(CTileLogic::RemoveTiles(list.data(), 2, remove.data(), 2));
    EXPECT_EQ(list, (std::vector<BYTE>{0x01, 0x02}));
}

TEST(RemoveFromList, RefusesAListAboveFourteenTiles) {
    // Every entry equals the tile to remove, so the length alone can be the reason for the
    // refusal.
    std::vector<BYTE> list(MAX_HAND_COUNT + 1, 0x11);
    const auto original = list;
    const BYTE tile = 0x11;
    EXPECT_FALSE(CTileLogic::RemoveTiles(list.data(), static_cast<BYTE>(list.size()), &tile, 1));
    EXPECT_EQ(list, original);
}

TEST(RemoveFromCounts, FailureRestoresTheTilesAlreadyTaken) {
    Counts counts = CountsOf({0x01, 0x01, 0x12});
    const Counts original = counts;
    // The first three removals succeed and bring both counters to zero; the third 0x01 then finds
    // nothing. All three must be put back, or the caller would keep a damaged hand after a false
    // result.
    const std::vector<BYTE> remove = {0x01, 0x12, 0x01, 0x01};
    EXPECT_FALSE(CTileLogic::RemoveTiles(counts.data(), remove.data(), 4));
    EXPECT_EQ(counts, original);
    const std::vector<BYTE> badThird = {0x01, 0x12, 0x3F};
    EXPECT_FALSE(CTileLogic::RemoveTiles(counts.data(), badThird.data(), 3));
    EXPECT_EQ(counts, original);
}

TEST(RemoveFromCounts, SuccessTakesEveryTile) {
    Counts counts = CountsOf({0x01, 0x01, 0x12});
    const std::vector<BYTE> remove = {0x01, 0x12};
    ASSERT_TRUE(CTileLogic::RemoveTiles(counts.data(), remove.data(), 2));
    EXPECT_EQ(counts, CountsOf({0x01}));
}

TEST(RemoveFromCounts, OneTileFailsOnAnEmptyCounterOrABadByte) {
    Counts counts = CountsOf({0x27});
    // 0x26 is a valid tile with a zero counter. Taking it without a check would wrap the BYTE
    // counter to 255.
    EXPECT_FALSE(CTileLogic::RemoveTiles(counts.data(), BYTE{0x26}));
    EXPECT_FALSE(CTileLogic::RemoveTiles(counts.data(), BYTE{0x00}));
    EXPECT_FALSE(CTileLogic::RemoveTiles(counts.data(), BYTE{0xFF}));
    EXPECT_EQ(counts, CountsOf({0x27}));
    EXPECT_TRUE(CTileLogic::RemoveTiles(counts.data(), BYTE{0x27}));
    EXPECT_EQ(counts, Counts{});
}

// Kong candidates ---------------------------------------------------------------------------------

struct WideWeave {
    BYTE weaveKind;
    BYTE centreTile;
    BYTE isPublic;
    BYTE reserved;
    WORD provider;
    BYTE weaveTiles[4];
};

template <typename Weave> class KongOptionsTest : public ::testing::Test {};
using WeaveLayouts = ::testing::Types<WeaveItem, WideWeave>;
TYPED_TEST_SUITE(KongOptionsTest, WeaveLayouts);

TYPED_TEST(KongOptionsTest, ConcealedKongsComeBeforeAddedKongs) {
    // Four 0x05 in hand make a concealed kong. The single 0x21 extends the declared pung of 0x21,
    // while the pung of 0x33 has no fourth tile in hand and adds nothing.
    const Counts counts = CountsOf({0x21, 0x05, 0x05, 0x05, 0x05, 0x11});
    TypeParam weaves[2] = {};
    weaves[0].weaveKind = ACTION_PUNG;
    weaves[0].centreTile = 0x21;
    weaves[1].weaveKind = ACTION_PUNG;
    weaves[1].centreTile = 0x33;
    KongOptions options;
    EXPECT_EQ(CTileLogic::AnalyseKongOptions(counts.data(), weaves, 2, options), ACTION_KONG);
    ASSERT_EQ(options.count, 2);
    EXPECT_EQ(options.tiles[0], 0x05);
    EXPECT_EQ(options.tiles[1], 0x21);
    EXPECT_EQ(options.tiles[2], 0);
}

TYPED_TEST(KongOptionsTest, NothingToDeclareClearsTheOptions) {
    // Near misses only: three 0x05 are one short of a concealed kong, and 0x21 matches the centre
    // of a run, which cannot grow into a kong.
    const Counts counts = CountsOf({0x21, 0x21, 0x05, 0x05, 0x05});
    TypeParam weaves[1] = {};
    weaves[0].weaveKind = ACTION_CHI_LOW;
    weaves[0].centreTile = 0x21;
    // Options start out filled, so a result of none must reset both count and tiles and not merely
    // return early.
    KongOptions options{3, {1, 2, 3, 4}};
    EXPECT_EQ(CTileLogic::AnalyseKongOptions(counts.data(), weaves, 1, options), ACTION_NONE);
    EXPECT_EQ(options.count, 0);
    EXPECT_EQ(options.tiles[0], 0);
}

TEST(KongOptions, AMalformedHandYieldsAtMostFour) {
    Counts counts;
    counts.fill(4);
    // One group more than allowed, so that the call with MAX_WEAVE_COUNT + 1 below still reads
    // inside the array.
    WeaveItem weaves[MAX_WEAVE_COUNT + 1] = {};
    KongOptions options;
    // Full counters offer a concealed kong for each kind, far more than options.tiles can hold.
    // The search must stop after 0x01 to 0x04.
    EXPECT_EQ(CTileLogic::AnalyseKongOptions(counts.data(), weaves, MAX_WEAVE_COUNT, options), ACTION_KONG);
    EXPECT_EQ(options.count, MAX_KONG_OPTIONS);
    EXPECT_EQ(options.tiles[3], 0x04);
    EXPECT_EQ(CTileLogic::AnalyseKongOptions(counts.data(), weaves, MAX_WEAVE_COUNT + 1, options),
              ACTION_NONE)
        << "more than four declared groups";
    EXPECT_EQ(options.count, 0);
}

TEST(KongOptions, APungWithABadCentreIsNoCandidate) {
    Counts counts = CountsOf({0x01});
    // Neither centre has a counter, so it must be rejected before it is used as an index into the
    // hand.
    WeaveItem weaves[2] = {{ACTION_PUNG, 0x00, 1, 0, 1}, {ACTION_PUNG, 0x3F, 1, 0, 1}};
    KongOptions options;
    EXPECT_EQ(CTileLogic::AnalyseKongOptions(counts.data(), weaves, 2, options), ACTION_NONE);
}

} // namespace
} // namespace Mahjong
