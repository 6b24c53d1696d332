/*
 * Exercises the rule logic from the bottom up: sorting tiles, splitting a hand into four groups
 * and a pair, judging a win, and finding ready hands with the tiles they wait for. The fixture's
 * helpers turn hands written in short notation into tile counts, call one rule method each and
 * hand back plain values that are easy to compare. Win and Analyse also leave a result in the
 * fixture, the rights and the success flag, which tests read after the call. Most of the rules are
 * covered by tables of named hands run through one short test each.
 */
#include "CRuleLogic.h"

#include "HandNotation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Galmire {
namespace {

using namespace Galmire::testing;
using Mahjong::ACTION_CHI_LOW;
using Mahjong::ACTION_KONG;
using Mahjong::ACTION_LISTEN;
using Mahjong::ACTION_NONE;
using Mahjong::ACTION_PUNG;
using Mahjong::ACTION_WIN;
using Mahjong::MAX_HAND_COUNT;

// GoogleTest makes a new fixture for each test, so the members start fresh every time. Within one
// test they last from call to call, and some tests use this to see that CheckWin drops old rights.
class RuleLogicTest : public ::testing::Test {
protected:
    // Copies the decompositions into a vector and keeps the return value in analysed, so that a
    // refused hand can be told from one that merely gave no items.
    std::vector<AnalyseItem> Analyse(const std::string& hand, const std::vector<WeaveItem>& weaves = {}) {
        const Counts counts = CountsOf(hand);
        CDynamicArray<AnalyseItem> items;
        analysed = logic.AnalyseHand(counts.data(), weaves.data(), static_cast<BYTE>(weaves.size()), items);
        std::vector<AnalyseItem> result;
        for (int i = 0; i < items.GetCount(); ++i) {
            result.push_back(items[i]);
        }
        return result;
    }

    // The hand is given without the winning tile, which counts as a discard because selfDrawn is
    // false. The fans found go into rights for Has() to read.
    BYTE Win(const std::string& hand, const std::string& tile, const std::vector<WeaveItem>& weaves = {}) {
        const Counts counts = CountsOf(hand);
        return logic.CheckWin(counts.data(), weaves.data(), static_cast<BYTE>(weaves.size()), Tile(tile),
                              rights, false);
    }

    // Takes a hand before or after its discard, that is 13 or 14 tiles with each declared group
    // counted as three.
    BYTE Listen(const std::string& hand, const std::vector<WeaveItem>& weaves = {}) {
        const Counts counts = CountsOf(hand);
        return logic.AnalyseListen(counts.data(), weaves.data(), static_cast<BYTE>(weaves.size()));
    }

    std::vector<BYTE> Waits(const std::string& hand, const std::vector<WeaveItem>& weaves = {}) {
        const Counts counts = CountsOf(hand);
        // One entry for each kind of tile, enough even if every kind were a wait. Only the first
        // count entries are filled, and only they are returned.
        BYTE waits[TILE_KIND_COUNT];
        const BYTE count =
            logic.GetWaitingTiles(counts.data(), weaves.data(), static_cast<BYTE>(weaves.size()), waits);
        return std::vector<BYTE>(waits, waits + count);
    }

    // Speaks of the latest call of Win(), so call that first.
    bool Has(DWORD fan) const { return !(rights & fan).IsEmpty(); }

    CRuleLogic logic;
    CWinRights rights;
    bool analysed = false;
};

// Sorting ------------------------------------------------------------------------------------------

TEST_F(RuleLogicTest, SortTilesOrdersByByte) {
    // The bytes are 0x35 0x09 0x11 0x01 0x23 and must come back as 0x01 0x09 0x11 0x23 0x35: suits
    // in the order m, s, p, z, and ranks within a suit.
    std::vector<BYTE> tiles = Tiles("5z 9m 1s 1m 3p");
    ASSERT_TRUE(logic.SortTiles(tiles.data(), static_cast<BYTE>(tiles.size())));
    EXPECT_EQ(tiles, Tiles("1m 9m 1s 3p 5z"));
}

TEST_F(RuleLogicTest, SortTilesRefusesNoTilesAndMoreThanAHand) {
    // One tile more than the limit is really there, so the count passed below never exceeds the
    // buffer.
    std::vector<BYTE> tiles(MAX_HAND_COUNT + 1, 0x05);
    EXPECT_FALSE(logic.SortTiles(tiles.data(), 0));
    EXPECT_FALSE(logic.SortTiles(tiles.data(), MAX_HAND_COUNT + 1));
}

// Decomposition ------------------------------------------------------------------------------------

TEST_F(RuleLogicTest, DeclaredGroupsAndAPairAloneKeepTheRecordTiles) {
    // Four declared groups leave just the pair in hand, the smallest hand that can be split.
    std::vector<WeaveItem> weaves = {Pung("1m"), Chi("2s"), ConcealedKong("5p"), Pung("7z")};
    weaves[0].weaveTiles[3] = Tile("1m"); // a record may carry a fourth byte for a pung
    const auto items = Analyse("99p", weaves);
    ASSERT_TRUE(analysed);
    // ASSERT, because items[0] is read next and must exist.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].eyeTile, Tile("9p"));
    for (BYTE i = 0; i < MAX_WEAVE_COUNT; ++i) {
        EXPECT_EQ(items[0].weaveKinds[i], weaves[i].weaveKind);
        EXPECT_EQ(items[0].centreTiles[i], weaves[i].centreTile);
        // All four bytes are compared, so the fourth 1m set above must come through: declared
        // groups are copied from the record and not rebuilt from kind and centre.
        EXPECT_EQ(std::vector<BYTE>(items[0].weaveTiles[i], items[0].weaveTiles[i] + 4),
                  std::vector<BYTE>(weaves[i].weaveTiles, weaves[i].weaveTiles + 4));
    }
}

TEST_F(RuleLogicTest, AmbiguousRunsGiveTheirPungsAndThenTheirChis) {
    const std::vector<WeaveItem> weaves = {Pung("5z")};
    // The declared pung, nine tiles and a pair make 14. The nine can be 111 222 333 or three times
    // 123, which gives two items.
    const auto items = Analyse("111222333m 99s", weaves);
    ASSERT_EQ(items.size(), 2u);
    for (const AnalyseItem& item : items) {
        EXPECT_EQ(item.eyeTile, Tile("9s"));
        EXPECT_EQ(item.weaveKinds[0], ACTION_PUNG);
        EXPECT_EQ(item.centreTiles[0], Tile("5z")) << "the declared group comes first";
    }
    // The order of the items is part of the contract. A limit hand found in the pungs stops the
    // fans of the later chis, as the fan tests expect, so swapping the two would change the score.
    EXPECT_EQ(std::vector<BYTE>(items[0].weaveKinds + 1, items[0].weaveKinds + 4),
              (std::vector<BYTE>{ACTION_PUNG, ACTION_PUNG, ACTION_PUNG}));
    EXPECT_EQ(std::vector<BYTE>(items[0].centreTiles + 1, items[0].centreTiles + 4), Tiles("123m"));
    EXPECT_EQ(std::vector<BYTE>(items[1].weaveKinds + 1, items[1].weaveKinds + 4),
              (std::vector<BYTE>{ACTION_CHI_LOW, ACTION_CHI_LOW, ACTION_CHI_LOW}));
    // A low chi is named by its lowest tile, so three runs of 123 all have 1m as their centre.
    EXPECT_EQ(std::vector<BYTE>(items[1].centreTiles + 1, items[1].centreTiles + 4), Tiles("111m"));
    // Groups of three formed from the hand have zero as their fourth byte.
    EXPECT_EQ(std::vector<BYTE>(items[1].weaveTiles[3], items[1].weaveTiles[3] + 4),
              (std::vector<BYTE>{0x01, 0x02, 0x03, 0x00}));
}

// Four equal tiles in hand are not taken as a kong. 1111m 23m must become the pung 111m and the
// chi 123m with the fourth 1m, and this one reading must not be listed twice.
TEST_F(RuleLogicTest, FourEqualTilesAreAPungAndOneMore) {
    const auto items = Analyse("1111m 23m 567s 789p 55z");
    ASSERT_EQ(items.size(), 1u);
    const AnalyseItem& item = items[0];
    EXPECT_EQ(item.eyeTile, Tile("5z"));
    EXPECT_EQ(std::vector<BYTE>(item.weaveKinds, item.weaveKinds + 4),
              (std::vector<BYTE>{ACTION_PUNG, ACTION_CHI_LOW, ACTION_CHI_LOW, ACTION_CHI_LOW}));
    EXPECT_EQ(std::vector<BYTE>(item.weaveTiles[0], item.weaveTiles[0] + 4), (std::vector<BYTE>{1, 1, 1, 0}));
    EXPECT_EQ(std::vector<BYTE>(item.weaveTiles[1], item.weaveTiles[1] + 3), Tiles("123m"));
}

TEST_F(RuleLogicTest, AnalyseHandAppendsToWhatTheArrayHolds) {
    const Counts counts = CountsOf("123m 456m 789m 123s 11z");
    CDynamicArray<AnalyseItem> items;
    // Stands for an earlier result. The hand splits in one way only, so the count goes from 1 to 2
    // if the call adds to the array, and would be 1 if it emptied the array first.
    items.Add(AnalyseItem{});
    ASSERT_TRUE(logic.AnalyseHand(counts.data(), nullptr, 0, items));
    EXPECT_EQ(items.GetCount(), 2);
}

// A hand with its declared groups that cannot be split, each row for a reason its name gives.
struct MalformedHandCase {
    const char* name;
    const char* hand;
    std::vector<WeaveItem> weaves;
};

void PrintTo(const MalformedHandCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedHands : public RuleLogicTest, public ::testing::WithParamInterface<MalformedHandCase> {};

TEST_P(MalformedHands, AreRefusedAndAppendNothing) {
    // Analyse() must run before the flag is looked at, because analysed starts as false and would
    // pass the next check by itself.
    EXPECT_TRUE(Analyse(GetParam().hand, GetParam().weaves).empty());
    EXPECT_FALSE(analysed);
}

// Works on its own copy of the group and returns it changed, so it can wrap Pung() or Chi() inside
// a table row.
WeaveItem WithKind(WeaveItem weave, BYTE kind) {
    weave.weaveKind = kind;
    return weave;
}
WeaveItem WithCentre(WeaveItem weave, BYTE centre) {
    weave.centreTile = centre;
    return weave;
}

// The last three rows hold 11 tiles and one declared group, the right number, so that only the bad
// kind or centre can cause the refusal. GroupsBeyondFour has three groups in hand and two
// declared, one too many, although each part is well formed.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedHands,
    ::testing::Values(
        MalformedHandCase{"OnePairWithoutGroups", "11m", {}},
        MalformedHandCase{"TooFewGroupsInHand", "123m 456m 11z", {}},
        MalformedHandCase{"TooManyTiles", "123m 456m 789m 123s 456s", {}},
        MalformedHandCase{"NotGroupsAndAPair", "123m 456m 789m 123s 1z", {}},
        MalformedHandCase{"GroupsBeyondFour", "123m 456m 789m 11z", {Pung("1s"), Pung("2s")}},
        MalformedHandCase{
            "FiveDeclaredGroups", "11z", {Pung("1s"), Pung("2s"), Pung("3s"), Pung("4s"), Pung("5s")}},
        MalformedHandCase{"DeclaredGroupOfNoKind", "123m 456m 789m 11z", {WithKind(Pung("1s"), 0x20)}},
        MalformedHandCase{"DeclaredGroupOfNoTile", "123m 456m 789m 11z", {WithCentre(Pung("1s"), 0x3F)}},
        MalformedHandCase{"DeclaredChiOfHonours", "123m 456m 789m 11z", {WithCentre(Chi("1s"), 0x31)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Winning ------------------------------------------------------------------------------------------

struct WinCase {
    const char* name;
    const char* hand;
    const char* tile;
    std::vector<WeaveItem> weaves;
    // Says whether the tile completes the hand, and so also whether rights must be set afterwards.
    bool wins;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class WinningHands : public RuleLogicTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinningHands, CheckWin) {
    const auto& param = GetParam();
    rights |= FAN_HEAVENLY_HAND; // stale rights must be cleared
    const BYTE result = Win(param.hand, param.tile, param.weaves);
    EXPECT_EQ(result, param.wins ? ACTION_WIN : ACTION_NONE);
    // A win always carries at least one right, since a hand without a fan gets the fallback; a
    // lost check must leave none, not even the one planted above.
    EXPECT_EQ(rights.IsEmpty(), !param.wins);
}

// The losing rows sit close to winning ones. 89m with 1s are neighbours in tile order but of
// different suits. The orphans without 7z get a third 1m instead. Seven pairs need the whole hand,
// so a declared pung or only four pairs do not win.
INSTANTIATE_TEST_SUITE_P(
    Table, WinningHands,
    ::testing::Values(
        WinCase{"ChisAndPair", "123m 456m 789s 123p 5p", "5p", {}, true},
        WinCase{"ClosesAChi", "123m 456m 789s 12p 55p", "3p", {}, true},
        WinCase{"TwoSidedWaitOtherSide", "23m 456s 789s 123p 55z", "4m", {}, true},
        WinCase{"WithDeclaredGroups", "234s 99p 56m", "7m", {Pung("1z"), Chi("7m")}, true},
        WinCase{"WithFourKongs",
                "5m",
                "5m",
                {ExposedKong("1m"), ConcealedKong("2s"), ExposedKong("3p"), ConcealedKong("4z")},
                true},
        WinCase{"NineGatesOnAnyTile", "1112345678999m", "9m", {}, true},
        WinCase{"ThirteenOrphans", "19m 19s 19p 1234567z", "7z", {}, true},
        WinCase{"BigWheel", "2233445566778p", "8p", {}, true},
        WinCase{"SevenPairs", "11m 33m 55s 77s 99p 11z 5p", "5p", {}, true},
        WinCase{"WrongTile", "123m 456m 789s 123p 5p", "6p", {}, false},
        WinCase{"HonoursMakeNoChi", "123z 456m 789s 123p 5p", "5p", {}, false},
        WinCase{"NoChiAcrossSuits", "89m 456s 789s 123p 55z", "1s", {}, false},
        WinCase{"DeclaredGroupsLeaveNoPair", "234s 99p 56m", "9m", {Pung("1z"), Chi("7m")}, false},
        WinCase{"OrphansMissingOne", "19m 19s 19p 123456z 1m", "1m", {}, false},
        WinCase{"PairsWithAWeave", "11m 33m 55s 77s 5p", "5p", {Pung("1z")}, false},
        WinCase{"OnePairIsNoHand", "1m", "1m", {}, false},
        WinCase{"FourPairsAreNoSevenPairs", "11m 33m 55s 7s", "7s", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuleLogicTest, ANoTileByteNeverWins) {
    const Counts counts = CountsOf("123m 456m 789s 123p 5p");
    // No tile, rank 10, a rank beyond the honours and all bits set. The hand waits for 5p, so only
    // the tile byte can be at fault.
    for (BYTE tile : {BYTE{0x00}, BYTE{0x0A}, BYTE{0x3F}, BYTE{0xFF}}) {
        // Set again in each round, because the call before has cleared it.
        rights |= FAN_SEVEN_PAIRS;
        EXPECT_EQ(logic.CheckWin(counts.data(), nullptr, 0, tile, rights, true), ACTION_NONE) << int(tile);
        EXPECT_TRUE(rights.IsEmpty());
    }
}

TEST_F(RuleLogicTest, SevenPairsCompletingAFourAreDragonPairs) {
    // The winning 1z turns three held tiles into four, and only this makes the dragon form. In the
    // second hand the four 1z were held already and 7s completes an ordinary pair.
    ASSERT_EQ(Win("11m 33m 55s 77s 99p 111z", "1z"), ACTION_WIN);
    EXPECT_TRUE(Has(FAN_DRAGON_SEVEN_PAIRS));
    EXPECT_FALSE(Has(FAN_SEVEN_PAIRS));

    ASSERT_EQ(Win("11m 33m 55s 1111z 99p 7s", "7s"), ACTION_WIN);
    EXPECT_TRUE(Has(FAN_SEVEN_PAIRS)) << "the four was held before";
    EXPECT_FALSE(Has(FAN_DRAGON_SEVEN_PAIRS));
}

TEST_F(RuleLogicTest, SpecialHandsCarryTheirRightAlone) {
    ASSERT_EQ(Win("19m 19s 19p 1234567z", "1m"), ACTION_WIN);
    CWinRights expected;
    expected |= FAN_THIRTEEN_ORPHANS;
    // Compares the whole set of rights, so a further fan such as seven pairs beside the big wheel
    // would fail.
    EXPECT_EQ(rights, expected);

    ASSERT_EQ(Win("2233445566778p", "8p"), ACTION_WIN);
    expected.Clear();
    expected |= FAN_BIG_WHEEL;
    EXPECT_EQ(rights, expected);
}

TEST_F(RuleLogicTest, AWinWithoutAFanGetsTheFallback) {
    // One pung, runs that form no pattern and an honour pair: a valid hand that earns no fan by
    // itself.
    ASSERT_EQ(Win("123m 456s 789s 555p 1z", "1z"), ACTION_WIN);
    CWinRights expected;
    expected |= FAN_FALLBACK_WIN;
    EXPECT_EQ(rights, expected);
}

// Ready hands --------------------------------------------------------------------------------------

struct ListenCase {
    const char* name;
    const char* hand;
    std::vector<WeaveItem> weaves;
    // True if some tile wins, for 14 tiles after a suitable discard.
    bool ready;
};

void PrintTo(const ListenCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadyHands : public RuleLogicTest, public ::testing::WithParamInterface<ListenCase> {};

TEST_P(ReadyHands, AnalyseListen) {
    EXPECT_EQ(Listen(GetParam().hand, GetParam().weaves), GetParam().ready ? ACTION_LISTEN : ACTION_NONE);
}

// Fourteen tiles are ready when one discard leaves a waiting hand: without 7z, 123m 456m 789s 123p
// 5p waits for the second 5p. The last row would need a fifth 1m for its pair, and since no such
// tile exists it is not ready.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadyHands,
    ::testing::Values(ListenCase{"ThirteenWaitingOnAPair", "123m 456m 789s 123p 5p", {}, true},
                      ListenCase{"ThirteenSevenPairs", "11m 33m 55s 77s 99p 11z 5p", {}, true},
                      ListenCase{"ThirteenWithGroups", "123m 45s 99p", {Pung("1z"), Chi("7m")}, true},
                      ListenCase{"ThirteenNotReady", "147m 258s 369p 1234z", {}, false},
                      ListenCase{"FourteenDiscardingTheOddTile", "123m 456m 789s 123p 5p 7z", {}, true},
                      ListenCase{"FourteenWithGroups", "123m 45s 99p 6z", {Pung("1z"), Chi("7m")}, true},
                      ListenCase{"FourteenNotReady", "147m 258s 369p 12345z", {}, false},
                      ListenCase{"OnlyWaitHeldFourTimes", "1111m 456s 789s 123p", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct WaitCase {
    const char* name;
    const char* hand;
    std::vector<WeaveItem> weaves;
    // The expected tiles in ascending order, since the lists are compared element by element. An
    // empty text means no wait.
    const char* waits;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitingTiles : public RuleLogicTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitingTiles, AreEveryTileThatWins) {
    EXPECT_EQ(Waits(GetParam().hand, GetParam().weaves), Tiles(GetParam().waits));
}

// 23m waits at both ends, for 1m and 4m. With the pairs 11p and 55z either can become the pung
// while the other stays the pair, so both are waits. 1111m again lacks a fifth tile and gives an
// empty list.
INSTANTIATE_TEST_SUITE_P(
    Table, WaitingTiles,
    ::testing::Values(WaitCase{"NineGates", "1112345678999m", {}, "123456789m"},
                      WaitCase{"TwoSided", "23m 456s 789s 123p 55z", {}, "14m"},
                      WaitCase{"PairOrPung", "123m 456s 789s 11p 55z", {}, "1p 5z"},
                      WaitCase{"SevenPairs", "11m 33m 55s 77s 99p 11z 5p", {}, "5p"},
                      WaitCase{"ThirteenOrphans", "19m 19s 19p 1234567z", {}, "19m 19s 19p 1234567z"},
                      WaitCase{"WithGroups", "12m 99p", {Pung("1z"), Chi("7s"), ConcealedKong("5p")}, "3m"},
                      WaitCase{"HeldFourTimes", "1111m 456s 789s 123p", {}, ""},
                      WaitCase{"NotReady", "147m 258s 369p 1234z", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Galmire
