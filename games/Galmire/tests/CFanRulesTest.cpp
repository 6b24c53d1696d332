/*
 * Checks which fans the rule logic awards to a winning hand. Each row gives a hand in short
 * notation, the tile that completes it and the declared groups; Score turns them into tile counts,
 * has CheckWin judge the win and returns the rights it filled in, and the test looks for the fans
 * that must be there and those that must not. One table holds common fans and the other limit
 * hands, and both run through the same test. A separate test checks that the masks of FAN_TABLE
 * are unique and can be set and cleared in CWinRights.
 */
#include "CRuleLogic.h"

#include "HandNotation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Galmire {
namespace {

using namespace Galmire::testing;
using Mahjong::ACTION_CHI_MIDDLE;
using Mahjong::ACTION_WIN;

// A row must add up to 14 tiles, with each declared group counted as three, even a kong. "111m
// 999p 234m 7z" is 10 tiles, the winning 7z makes 11 and one declared group makes 14.
struct FanCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // within its table.
    const char* name;
    const char* hand;
    // The winning tile comes on top of the hand and must not be counted in it.
    const char* tile;
    std::vector<WeaveItem> weaves;
    // Decides whether a pung completed by the winning tile counts as concealed: with 99p in hand
    // and 9p winning, an own draw gives a concealed pung and a discard an open one.
    bool selfDrawn;
    std::vector<DWORD> present;
    // Fans in neither list are not checked, so a row names only those it is about.
    std::vector<DWORD> absent;
};

// GoogleTest finds this overload through the namespace of the type and prints the name in a
// failure message instead of the raw bytes of the row.
void PrintTo(const FanCase& c, std::ostream* os) {
    *os << c.name;
}

class Fans : public ::testing::TestWithParam<FanCase> {
protected:
    CWinRights Score(const FanCase& param) {
        const Counts counts = CountsOf(param.hand);
        CWinRights rights;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns the rights. If the hand does not win, the failure is recorded and
        // the test goes on to check whatever rights were set.
        EXPECT_EQ(logic.CheckWin(counts.data(), param.weaves.data(), static_cast<BYTE>(param.weaves.size()),
                                 Tile(param.tile), rights, param.selfDrawn),
                  ACTION_WIN);
        return rights;
    }

    CRuleLogic logic;
};

TEST_P(Fans, OfTheWinningHand) {
    const CWinRights rights = Score(GetParam());
    for (DWORD fan : GetParam().present) {
        // The mask keeps just the one right asked for, so other fans of the same hand do not
        // disturb the check.
        EXPECT_FALSE((rights & fan).IsEmpty()) << std::hex << "missing 0x" << fan;
    }
    for (DWORD fan : GetParam().absent) {
        EXPECT_TRUE((rights & fan).IsEmpty()) << std::hex << "unexpected 0x" << fan;
    }
}

// Shared by both tables; without it the rows would be known by their index only.
const auto NAME = [](const auto& info) { return std::string(info.param.name); };

// Many rows come in pairs that differ in one point, so keep both halves when changing one. With
// 111222333m 456s and a pair of 7z, the hand reads as three pungs in a row or as three equal chis;
// the pungs earn their fans, while three equal chis must not pass as a double chow. A pair of 1z
// gives the outside hand, and a pair of 9m the pure one without the plain one.
INSTANTIATE_TEST_SUITE_P(
    CommonFans, Fans,
    ::testing::Values(
        FanCase{"AllChows",
                "123m 456m 789s 234p 5p",
                "5p",
                {},
                false,
                {FAN_ALL_CHOWS},
                {FAN_ALL_PUNGS, FAN_FALLBACK_WIN}},
        FanCase{"AllChowsNeedASuitPair",
                "123m 456m 789s 234p 5z",
                "5z",
                {},
                false,
                {FAN_FALLBACK_WIN},
                {FAN_ALL_CHOWS}},
        FanCase{"PureDoubleChow",
                "123m 123m 456s 789p 5z",
                "5z",
                {},
                false,
                {FAN_PURE_DOUBLE_CHOW},
                {FAN_TWICE_PURE_DOUBLE_CHOW}},
        FanCase{"TwicePureDoubleChow",
                "112233m 445566s 7z",
                "7z",
                {},
                false,
                {FAN_TWICE_PURE_DOUBLE_CHOW},
                {FAN_PURE_DOUBLE_CHOW}},
        FanCase{"ThreeEqualChowsAreNoPureDouble",
                "111222333m 456s 7z",
                "7z",
                {},
                false,
                {FAN_THREE_CONCEALED_PUNGS, FAN_THREE_SHIFTED_PUNGS},
                {FAN_PURE_DOUBLE_CHOW}},
        FanCase{"AllPungs",
                "111m 222s 333p 5z",
                "5z",
                {Pung("4z")},
                false,
                {FAN_ALL_PUNGS, FAN_THREE_CONCEALED_PUNGS},
                {FAN_THREE_SHIFTED_PUNGS, FAN_TRIPLE_PUNG}},
        FanCase{"MixedTripleChow", "234m 234s 234p 789m 1z", "1z", {}, false, {FAN_MIXED_TRIPLE_CHOW}, {}},
        FanCase{"ThreeConcealedPungs",
                "111m 555s 999p 234m 7z",
                "7z",
                {},
                false,
                {FAN_THREE_CONCEALED_PUNGS},
                {}},
        FanCase{"PungCompletedByADiscardIsOpen",
                "111m 555s 99p 234m 77z",
                "9p",
                {},
                false,
                {},
                {FAN_THREE_CONCEALED_PUNGS}},
        FanCase{"PungCompletedByAnOwnDrawIsConcealed",
                "111m 555s 99p 234m 77z",
                "9p",
                {},
                true,
                {FAN_THREE_CONCEALED_PUNGS},
                {}},
        FanCase{"DeclaredPungIsOpen",
                "111m 999p 234m 7z",
                "7z",
                {Pung("5s")},
                false,
                {},
                {FAN_THREE_CONCEALED_PUNGS}},
        FanCase{"ExposedKongIsOpen",
                "111m 999p 234m 7z",
                "7z",
                {ExposedKong("5s")},
                false,
                {},
                {FAN_THREE_CONCEALED_PUNGS}},
        FanCase{"ConcealedKongIsConcealed",
                "111m 999p 234m 7z",
                "7z",
                {ConcealedKong("5s")},
                false,
                {FAN_THREE_CONCEALED_PUNGS},
                {}},
        FanCase{
            "ThreeShiftedPungs", "333m 444m 555m 789s 1z", "1z", {}, false, {FAN_THREE_SHIFTED_PUNGS}, {}},
        FanCase{"TriplePung", "555m 555s 555p 789m 1z", "1z", {}, false, {FAN_TRIPLE_PUNG}, {}},
        FanCase{"OutsideHand",
                "123m 789s 111p 999p 1z",
                "1z",
                {},
                false,
                {FAN_OUTSIDE_HAND},
                {FAN_PURE_OUTSIDE_HAND}},
        FanCase{"PureOutsideHand",
                "123m 789s 111p 789p 9m",
                "9m",
                {},
                false,
                {FAN_PURE_OUTSIDE_HAND},
                {FAN_OUTSIDE_HAND}},
        FanCase{"AllTerminalsAndHonours",
                "111m 999s 555z 9p",
                "9p",
                {Pung("1z")},
                false,
                {FAN_ALL_TERMINALS_AND_HONOURS, FAN_ALL_PUNGS},
                {FAN_ALL_TERMINALS}},
        FanCase{"LittleThreeDragons",
                "555z 666z 123m 789s 7z",
                "7z",
                {},
                false,
                {FAN_LITTLE_THREE_DRAGONS},
                {FAN_BIG_THREE_DRAGONS}},
        FanCase{"PureStraight", "123m 456m 789m 234s 5z", "5z", {}, false, {FAN_PURE_STRAIGHT}, {}},
        FanCase{"FansOfEveryItemAreCombined",
                "111222333m 9p",
                "9p",
                {Pung("5z")},
                false,
                {FAN_ALL_PUNGS, FAN_THREE_CONCEALED_PUNGS, FAN_THREE_SHIFTED_PUNGS, FAN_OUTSIDE_HAND},
                {}}),
    NAME);

// A limit hand stands without the common fans it contains: four concealed pungs do not also report
// all pungs, and the northeast express does not report its straight. Some rows guard against
// looking at too little of a group. 1z is 0x31 and has rank 1 like a terminal, yet is none. A chi
// from 3s starts on a green tile but holds 5s, and a chi around 5s has a red centre but holds 4s
// and 6s.
INSTANTIATE_TEST_SUITE_P(
    LimitHands, Fans,
    ::testing::Values(
        FanCase{"LittleFourWinds",
                "111z 222z 333z 123m 4z",
                "4z",
                {},
                false,
                {FAN_LITTLE_FOUR_WINDS},
                {FAN_BIG_FOUR_WINDS}},
        FanCase{"BigFourWinds",
                "111z 222z 333z 444z 5m",
                "5m",
                {},
                false,
                {FAN_BIG_FOUR_WINDS},
                {FAN_LITTLE_FOUR_WINDS}},
        FanCase{"BigThreeDragons", "555z 666z 777z 123m 9s", "9s", {}, false, {FAN_BIG_THREE_DRAGONS}, {}},
        FanCase{"FourConcealedPungs",
                "111m 333s 555p 777m 9s",
                "9s",
                {},
                false,
                {FAN_FOUR_CONCEALED_PUNGS},
                {FAN_ALL_PUNGS}},
        FanCase{"FourConcealedPungsNotOnADiscardedPungTile",
                "111m 333s 555p 77m 99s",
                "7m",
                {},
                false,
                {},
                {FAN_FOUR_CONCEALED_PUNGS}},
        FanCase{"FourConcealedPungsOnAnOwnDrawnPungTile",
                "111m 333s 555p 77m 99s",
                "7m",
                {},
                true,
                {FAN_FOUR_CONCEALED_PUNGS},
                {}},
        FanCase{"FourConcealedPungsWithAConcealedKong",
                "111m 333s 777m 9s",
                "9s",
                {ConcealedKong("2p")},
                false,
                {FAN_FOUR_CONCEALED_PUNGS},
                {}},
        FanCase{"FourConcealedPungsNotWithAnExposedKong",
                "111m 333s 777m 9s",
                "9s",
                {ExposedKong("2p")},
                false,
                {},
                {FAN_FOUR_CONCEALED_PUNGS}},
        FanCase{"FourShiftedPungs", "111m 222m 333m 444m 9s", "9s", {}, false, {FAN_FOUR_SHIFTED_PUNGS}, {}},
        FanCase{"AllHonours", "111z 222z 555z 666z 7z", "7z", {}, false, {FAN_ALL_HONOURS}, {}},
        FanCase{"AllTerminals", "111m 999m 111s 9p", "9p", {Pung("1p")}, false, {FAN_ALL_TERMINALS}, {}},
        FanCase{"TheEastWindIsNoTerminal",
                "111m 999m 111s 9p",
                "9p",
                {Pung("1z")},
                false,
                {FAN_ALL_TERMINALS_AND_HONOURS},
                {FAN_ALL_TERMINALS}},
        FanCase{"NortheastExpress",
                "123s 456s 789s 111z 4z",
                "4z",
                {},
                false,
                {FAN_NORTHEAST_EXPRESS},
                {FAN_PURE_STRAIGHT}},
        FanCase{"AllGreen", "234s 234s 666s 888s 6z", "6z", {}, false, {FAN_ALL_GREEN}, {}},
        FanCase{
            "AllGreenWithADeclaredChi", "234s 666s 888s 6z", "6z", {Chi("2s")}, false, {FAN_ALL_GREEN}, {}},
        FanCase{
            "AllGreenNotWithAChiOfFive", "234s 666s 888s 6z", "6z", {Chi("3s")}, false, {}, {FAN_ALL_GREEN}},
        FanCase{"RedPeacock", "111s 555s 777s 999s 5z", "5z", {}, false, {FAN_RED_PEACOCK}, {}},
        FanCase{"RedPeacockWithADeclaredPung",
                "111s 777s 999s 5z",
                "5z",
                {Pung("5s")},
                false,
                {FAN_RED_PEACOCK},
                {}},
        FanCase{"RedPeacockNotWithAChiAroundARedTile",
                "111s 777s 999s 5z",
                "5z",
                {Weave(ACTION_CHI_MIDDLE, Tile("5s"))},
                false,
                {},
                {FAN_RED_PEACOCK}},
        FanCase{"NineGates", "1112345678999m", "5m", {}, false, {FAN_NINE_GATES}, {}},
        FanCase{"FourKongs",
                "5m",
                "5m",
                {ExposedKong("1m"), ConcealedKong("2s"), ExposedKong("3p"), ConcealedKong("4z")},
                false,
                {FAN_FOUR_KONGS},
                {}},
        // The pungs come first and make four concealed pungs; the chis' pure outside hand is not added.
        FanCase{"ALimitHandStopsTheLaterItemsCommonFans",
                "111222333m 999s 9p",
                "9p",
                {},
                false,
                {FAN_FOUR_CONCEALED_PUNGS},
                {FAN_PURE_OUTSIDE_HAND, FAN_ALL_PUNGS}}),
    NAME);

TEST(FanTable, MasksAreDistinctAndEachNamesOneRight) {
    std::set<DWORD> masks;
    for (const FanEntry& fan : FAN_TABLE) {
        // insert() reports false in second when the mask is already in the set, which is how a
        // duplicate in the table shows.
        EXPECT_TRUE(masks.insert(fan.mask).second) << std::hex << fan.mask;
        // A new object for each fan, so that a right left over from one entry cannot hide a
        // failure in the next.
        CWinRights rights;
        rights |= fan.mask;
        EXPECT_FALSE((rights & fan.mask).IsEmpty());
        // The complement has nearly all bits set, including those above the right's own, and the
        // operator must still remove this right and leave nothing behind.
        rights &= ~fan.mask;
        EXPECT_TRUE(rights.IsEmpty());
    }
}

} // namespace
} // namespace Galmire
