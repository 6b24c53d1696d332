/*
 * Finds the fans of a winning hand and adds them as bits to a CWinRights. Fans that depend on how
 * the hand splits into groups are judged for one AnalyseItem at a time: DescribeItem sorts its
 * groups into chis and pungs, and AddLimitFans and AddCommonFans test that shape. AddWholeHandFans
 * needs no split and works on the tile counts, the declared weaves and the winning tile in m_hand.
 * The tests are independent and set bits without clearing others, so a hand may collect several
 * fans, including ones that overlap.
 */
#include "CFanRules.h"

#include <algorithm>

namespace Galmire {

using namespace Mahjong;

namespace {

constexpr BYTE EAST_WIND = 0x31;
constexpr BYTE NORTH_WIND = 0x34;
constexpr BYTE RED_DRAGON = 0x35;
constexpr BYTE GREEN_DRAGON = 0x36;
constexpr BYTE BAMBOO_TWO = 0x12;

constexpr bool IsHonour(BYTE tile) {
    return TileSuit(tile) == SUIT_HONOURS;
}
constexpr bool IsWind(BYTE tile) {
    return tile >= EAST_WIND && tile <= NORTH_WIND;
}
constexpr bool IsDragon(BYTE tile) {
    return tile >= RED_DRAGON && tile <= 0x37;
}
// Winds share values 1..4 with the suits but are honours, never terminals.
constexpr bool IsTerminal(BYTE tile) {
    return !IsHonour(tile) && (TileValue(tile) == 1 || TileValue(tile) == 9);
}
constexpr bool IsTerminalOrHonour(BYTE tile) {
    return IsHonour(tile) || IsTerminal(tile);
}
constexpr bool IsEastOrNorth(BYTE tile) {
    return tile == EAST_WIND || tile == NORTH_WIND;
}
// Bamboo 2, 3, 4, 6 and 8 and the green dragon. Among them 2-3-4 is the sole run, which IsAllGreen
// relies on for declared chis.
constexpr bool IsGreenTile(BYTE tile) {
    return tile == GREEN_DRAGON || tile == 0x12 || tile == 0x13 || tile == 0x14 || tile == 0x16 ||
           tile == 0x18;
}
constexpr bool IsRedTile(BYTE tile) {
    return tile == RED_DRAGON || tile == 0x11 || tile == 0x15 || tile == 0x17 || tile == 0x19;
}

// The centre tile of a chi is not always its lowest, and the kind tells where it stands. Centre
// 0x15 gives 0x14 for a middle chi and 0x13 for a high one, and is itself the lowest otherwise.
// With this, chis can be compared by one byte.
constexpr BYTE LowestTileOfChi(BYTE kind, BYTE centre) {
    switch (kind) {
    case ACTION_CHI_MIDDLE:
        return static_cast<BYTE>(centre - 1);
    case ACTION_CHI_HIGH:
        return static_cast<BYTE>(centre - 2);
    default:
        return centre;
    }
}

bool Contains(const BYTE* tiles, BYTE count, BYTE tile) {
    return std::find(tiles, tiles + count, tile) != tiles + count;
}

BYTE CountIf(const BYTE* tiles, BYTE count, bool (*predicate)(BYTE)) {
    return static_cast<BYTE>(std::count_if(tiles, tiles + count, predicate));
}

// 1-2-3, 4-5-6 and 7-8-9 of one suit among the chis' lowest tiles.
bool HasPureStraight(const BYTE* chiLowest, BYTE chiCount) {
    // A chi is known by its lowest tile, so the straight needs the values 1, 4 and 7 in one suit.
    // Three chis are required, and a fourth does not disturb the result.
    for (BYTE suit = SUIT_CHARACTERS; suit <= SUIT_DOTS; ++suit) {
        if (Contains(chiLowest, chiCount, MakeTile(suit, 1)) &&
            Contains(chiLowest, chiCount, MakeTile(suit, 4)) &&
            Contains(chiLowest, chiCount, MakeTile(suit, 7))) {
            return true;
        }
    }
    return false;
}

// One value present in all three suits.
bool HasValueInEverySuit(const BYTE* tiles, BYTE count) {
    // Serves two fans: given the chis' lowest tiles it finds the same run in three suits, and
    // given the pungs' centres it finds the same pung in three suits.
    for (BYTE value = 1; value <= 9; ++value) {
        if (Contains(tiles, count, MakeTile(SUIT_CHARACTERS, value)) &&
            Contains(tiles, count, MakeTile(SUIT_BAMBOO, value)) &&
            Contains(tiles, count, MakeTile(SUIT_DOTS, value))) {
            return true;
        }
    }
    return false;
}

// Three suit tiles in a row; consecutive bytes of suit tiles always share their suit.
bool HasThreeInARow(const BYTE* tiles, BYTE count) {
    // The tile tested is the lowest of the three. 0x07, 0x08 and 0x09 match, but 0x08, 0x09 and
    // 0x11 do not, because the codes leave a gap between suits.
    return std::any_of(tiles, tiles + count, [&](BYTE tile) {
        return Contains(tiles, count, static_cast<BYTE>(tile + 1)) &&
               Contains(tiles, count, static_cast<BYTE>(tile + 2));
    });
}

// Exactly one pair of equal lowest tiles, with no third equal to it (the chis sorted).
bool HasSinglePureDoubleChow(const BYTE* sortedLowest, BYTE chiCount) {
    BYTE pairs = 0;
    for (BYTE i = 0; i < chiCount;) {
        BYTE run = 1;
        // Measures a run of equal tiles, which works because the input is sorted. Lowest tiles 1 1
        // 4 give one pair and true; 1 1 4 4 give two pairs and false, and 1 1 1 4 stops at the run
        // of three.
        while (i + run < chiCount && sortedLowest[i + run] == sortedLowest[i]) {
            ++run;
        }
        if (run > 2) {
            return false;
        }
        pairs += run == 2 ? 1 : 0;
        i += run;
    }
    return pairs == 1;
}

} // namespace

// One split of the hand, arranged for the fan tests. chiCount and pungCount add up to
// MAX_WEAVE_COUNT, because each group is one or the other. The suit pungs are repeated in a list
// of their own, so that runs and equal values can be searched without honours.
struct CFanRules::ItemShape {
    BYTE eye = 0;
    BYTE centres[MAX_WEAVE_COUNT] = {};
    BYTE chiLowest[MAX_WEAVE_COUNT] = {}; // sorted
    BYTE chiCount = 0;
    BYTE pungCentres[MAX_WEAVE_COUNT] = {}; // pungs and kongs
    BYTE pungCount = 0;
    BYTE suitPungCentres[MAX_WEAVE_COUNT] = {};
    BYTE suitPungCount = 0;
    BYTE concealedPungs = 0;

    BYTE CentresWhere(bool (*predicate)(BYTE)) const { return CountIf(centres, MAX_WEAVE_COUNT, predicate); }
    // True when there are no pungs at all, since 0 equals 0. Callers that need pungs have to check
    // the count themselves.
    bool EveryPungIs(bool (*predicate)(BYTE)) const {
        return CountIf(pungCentres, pungCount, predicate) == pungCount;
    }
    bool AnyPungIs(bool (*predicate)(BYTE)) const { return CountIf(pungCentres, pungCount, predicate) > 0; }
};

CFanRules::ItemShape CFanRules::DescribeItem(const AnalyseItem& item) const {
    ItemShape shape;
    shape.eye = item.eyeTile;
    for (BYTE i = 0; i < MAX_WEAVE_COUNT; ++i) {
        const BYTE kind = item.weaveKinds[i];
        const BYTE centre = item.centreTiles[i];
        shape.centres[i] = centre;
        if (IsChiAction(kind)) {
            shape.chiLowest[shape.chiCount++] = LowestTileOfChi(kind, centre);
            continue;
        }
        shape.pungCentres[shape.pungCount++] = centre;
        if (!IsHonour(centre)) {
            shape.suitPungCentres[shape.suitPungCount++] = centre;
        }
    }
    // HasSinglePureDoubleChow and the test for two double chows compare neighbours, so equal chis
    // have to stand side by side.
    std::sort(shape.chiLowest, shape.chiLowest + shape.chiCount);
    shape.concealedPungs = CountConcealedPungs(item);
    return shape;
}

// Declared pungs and exposed kongs are open; a pung in hand completed by a discard is open too.
BYTE CFanRules::CountConcealedPungs(const AnalyseItem& item) const {
    BYTE concealed = 0;
    bool discardCompletedPung = false;
    for (BYTE i = 0; i < MAX_WEAVE_COUNT; ++i) {
        const BYTE kind = item.weaveKinds[i];
        if (!IsPungOrKongAction(kind)) {
            continue;
        }
        // The first weaveCount groups of an item are the declared ones, in the order of
        // m_hand.weaves, so the same index serves both. Of these just a concealed kong counts.
        if (i < m_hand.weaveCount) {
            const WeaveItem& weave = m_hand.weaves[i];
            concealed += (kind == ACTION_KONG && weave.isPublic == 0) ? 1 : 0;
            continue;
        }
        ++concealed;
        discardCompletedPung =
            discardCompletedPung || (kind == ACTION_PUNG && item.centreTiles[i] == m_hand.winningTile);
    }
    // Taken off once at most, because a tile has four copies and cannot form two pungs. Three
    // pungs in hand with one of them completed by a discard therefore count as two.
    if (discardCompletedPung && !m_hand.selfDrawn) {
        --concealed;
    }
    return concealed;
}

// Tests the fans that need an unusual set of groups. Wind and dragon groups are counted over all
// centres, which is sound because honours form no chis.
void CFanRules::AddLimitFans(const AnalyseItem& item, CWinRights& rights) const {
    const ItemShape shape = DescribeItem(item);
    const BYTE windGroups = shape.CentresWhere(IsWind);
    const BYTE dragonGroups = shape.CentresWhere(IsDragon);
    const bool allPungs = shape.pungCount == MAX_WEAVE_COUNT;

    if (IsWind(shape.eye) && windGroups == 3) {
        rights |= FAN_LITTLE_FOUR_WINDS;
    }
    if (windGroups == 4) {
        rights |= FAN_BIG_FOUR_WINDS;
    }
    if (dragonGroups == 3) {
        rights |= FAN_BIG_THREE_DRAGONS;
    }
    if (allPungs && shape.concealedPungs == MAX_WEAVE_COUNT) {
        rights |= FAN_FOUR_CONCEALED_PUNGS;
    }
    if (shape.suitPungCount == MAX_WEAVE_COUNT) {
        BYTE sorted[MAX_WEAVE_COUNT];
        std::copy_n(shape.suitPungCentres, MAX_WEAVE_COUNT, sorted);
        std::sort(sorted, sorted + MAX_WEAVE_COUNT);
        // Four different sorted values with the last exactly 3 above the first must be
        // consecutive, such as 0x13 to 0x16. Without the duplicate check 3 3 5 6 would pass as
        // well. The gap between suits in the codes rules out a mix.
        if (sorted[3] == sorted[0] + 3 &&
            std::adjacent_find(sorted, sorted + MAX_WEAVE_COUNT) == sorted + MAX_WEAVE_COUNT) {
            rights |= FAN_FOUR_SHIFTED_PUNGS;
        }
    }
    if (IsHonour(shape.eye) && shape.CentresWhere(IsHonour) == MAX_WEAVE_COUNT) {
        rights |= FAN_ALL_HONOURS;
    }
    if (IsTerminal(shape.eye) && allPungs && shape.EveryPungIs(IsTerminal)) {
        rights |= FAN_ALL_TERMINALS;
    }
    if (IsEastOrNorth(shape.eye) && shape.pungCount == 1 && IsEastOrNorth(shape.pungCentres[0]) &&
        HasPureStraight(shape.chiLowest, shape.chiCount)) {
        rights |= FAN_NORTHEAST_EXPRESS;
    }
}

// Tests the remaining fans of one split. It describes the item again by itself, so it does not
// depend on AddLimitFans having run.
void CFanRules::AddCommonFans(const AnalyseItem& item, CWinRights& rights) const {
    const ItemShape shape = DescribeItem(item);
    const BYTE* lowest = shape.chiLowest;

    if (!IsHonour(shape.eye) && shape.chiCount == MAX_WEAVE_COUNT) {
        rights |= FAN_ALL_CHOWS;
    }
    if (HasSinglePureDoubleChow(lowest, shape.chiCount)) {
        rights |= FAN_PURE_DOUBLE_CHOW;
    }
    // The chis are sorted, so two pairs must stand at 0-1 and 2-3. HasSinglePureDoubleChow rejects
    // such a hand, which keeps the two fans apart.
    if (shape.chiCount == MAX_WEAVE_COUNT && lowest[0] == lowest[1] && lowest[2] == lowest[3]) {
        rights |= FAN_TWICE_PURE_DOUBLE_CHOW;
    }
    if (shape.chiCount == 0) {
        rights |= FAN_ALL_PUNGS;
    }
    if (HasValueInEverySuit(lowest, shape.chiCount)) {
        rights |= FAN_MIXED_TRIPLE_CHOW;
    }
    if (shape.concealedPungs == 3) {
        rights |= FAN_THREE_CONCEALED_PUNGS;
    }
    if (shape.chiCount <= 1 && shape.suitPungCount >= 3 &&
        HasThreeInARow(shape.suitPungCentres, shape.suitPungCount)) {
        rights |= FAN_THREE_SHIFTED_PUNGS;
    }
    if (shape.suitPungCount >= 3 && HasValueInEverySuit(shape.suitPungCentres, shape.suitPungCount)) {
        rights |= FAN_TRIPLE_PUNG;
    }
    // A chi touches a terminal when it is 1-2-3 or 7-8-9, so its lowest value must be 1 or 7. With
    // no chi the test holds, and a hand of pungs can still go on to the outside fans.
    const bool outsideChis = std::all_of(lowest, lowest + shape.chiCount, [](BYTE tile) {
        return TileValue(tile) == 1 || TileValue(tile) == 7;
    });
    if (outsideChis && IsTerminalOrHonour(shape.eye) && shape.EveryPungIs(IsTerminalOrHonour)) {
        const bool anyHonour = IsHonour(shape.eye) || shape.AnyPungIs(IsHonour);
        rights |= anyHonour ? FAN_OUTSIDE_HAND : FAN_PURE_OUTSIDE_HAND;
    }
    // Needs both kinds of tile in the hand. Honours alone or terminals alone do not qualify here
    // and have fans of their own in AddLimitFans.
    if (shape.chiCount == 0 && IsTerminalOrHonour(shape.eye) && shape.EveryPungIs(IsTerminalOrHonour)) {
        const bool anyHonour = IsHonour(shape.eye) || shape.AnyPungIs(IsHonour);
        const bool anyTerminal = IsTerminal(shape.eye) || shape.AnyPungIs(IsTerminal);
        if (anyHonour && anyTerminal) {
            rights |= FAN_ALL_TERMINALS_AND_HONOURS;
        }
    }
    if (IsDragon(shape.eye) && shape.CentresWhere(IsDragon) == 2) {
        rights |= FAN_LITTLE_THREE_DRAGONS;
    }
    if (HasPureStraight(lowest, shape.chiCount)) {
        rights |= FAN_PURE_STRAIGHT;
    }
}

// These fans read m_hand directly and not an item, so one call per hand is enough, however many
// splits it has.
void CFanRules::AddWholeHandFans(CWinRights& rights) const {
    if (IsFourKongs()) {
        rights |= FAN_FOUR_KONGS;
    }
    if (IsAllGreen()) {
        rights |= FAN_ALL_GREEN;
    }
    if (IsRedPeacock()) {
        rights |= FAN_RED_PEACOCK;
    }
    if (IsNineGates()) {
        rights |= FAN_NINE_GATES;
    }
}

bool CFanRules::IsFourKongs() const {
    // The count is checked first because all_of is true for an empty range. Exposed and concealed
    // kongs count alike.
    return m_hand.weaveCount == MAX_WEAVE_COUNT &&
           std::all_of(m_hand.weaves, m_hand.weaves + m_hand.weaveCount,
                       [](const WeaveItem& weave) { return weave.weaveKind == ACTION_KONG; });
}

// Checks each tile kind held in hand, then the winning tile on its own, so the result is right
// whether or not the counts include that tile. Declared weaves are left to the caller.
template <typename TilePredicate> bool CFanRules::EveryConcealedTileIs(TilePredicate predicate) const {
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        if (m_hand.counts[index] > 0 && !predicate(CTileLogic::IndexToTile(index))) {
            return false;
        }
    }
    return predicate(m_hand.winningTile);
}

bool CFanRules::IsAllGreen() const {
    const auto declaredGreen = [](const WeaveItem& weave) {
        // A declared chi is green just as 2-3-4 of bamboo, so comparing its lowest tile settles
        // all three tiles at once.
        if (IsChiAction(weave.weaveKind)) {
            return LowestTileOfChi(weave.weaveKind, weave.centreTile) == BAMBOO_TWO;
        }
        return IsGreenTile(weave.centreTile);
    };
    return EveryConcealedTileIs(IsGreenTile) &&
           std::all_of(m_hand.weaves, m_hand.weaves + m_hand.weaveCount, declaredGreen);
}

// No chi is made of red tiles, so every declared group must be a pung or kong of one.
bool CFanRules::IsRedPeacock() const {
    const auto declaredRed = [](const WeaveItem& weave) {
        return IsPungOrKongAction(weave.weaveKind) && IsRedTile(weave.centreTile);
    };
    return EveryConcealedTileIs(IsRedTile) &&
           std::all_of(m_hand.weaves, m_hand.weaves + m_hand.weaveCount, declaredRed);
}

bool CFanRules::IsNineGates() const {
    // The pattern holds 3 + 7 + 3 = 13 tiles, which is the hand without its winning tile. The
    // comparison is exact, so one tile more or less of a value fails.
    static constexpr BYTE GATES[9] = {3, 1, 1, 1, 1, 1, 1, 1, 3};
    const BYTE suit = TileSuit(m_hand.winningTile);
    // Honours have seven kinds, not nine, so the comparison below would run past them. The suit
    // times 9 is the offset of its first kind in the counts.
    if (suit > SUIT_DOTS) {
        return false;
    }
    return std::equal(GATES, GATES + 9, m_hand.counts + suit * 9);
}

} // namespace Galmire
