/*
 * Decides whether a hand wins, which fans it earns and which tiles it waits for, working on
 * counters per tile kind. CheckWin adds the winning tile to a copy of the counters, tries the
 * special forms, then has AnalyseHand list every split into four groups and a pair for CFanRules
 * to score. The waiting-tile methods run CheckWin on one candidate tile after another, so a change
 * to what counts as a win also changes what counts as ready.
 */
#include "CRuleLogic.h"

#include "CFanRules.h"

#include <algorithm>
#include <numeric>

namespace Galmire {

using namespace Mahjong;

namespace {

// The most candidate groups that any hand of at most 14 tiles offers, whatever its counters: for
// example 2, 3, 3, 3, 3 on values 5..9 of one suit give four pungs and eight chis.
constexpr BYTE MAX_CANDIDATES = 12;

// The first and last index of each of the three suits, then the seven kinds from 27 up.
constexpr BYTE ORPHAN_INDICES[] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr BYTE DOTS_FIRST_INDEX = 18;

// For a chi the index is that of its lowest tile.
struct CandidateGroup {
    BYTE kind; // ACTION_PUNG or ACTION_CHI_LOW
    BYTE index;
};

int SumCounts(const BYTE counts[TILE_KIND_COUNT]) {
    return std::accumulate(counts, counts + TILE_KIND_COUNT, 0);
}

// Keeps a run inside its suit and its counters inside the array. Index 24 gives 24 % 9 = 6 and
// covers 24, 25 and 26; index 25 gives 7 and would run past the suit.
bool IsSuitChiStart(BYTE index) {
    return index < 27 && index % 9 <= 6;
}

// Pungs and chis in index order; two identical chis are two candidates.
BYTE ListCandidates(const BYTE counts[TILE_KIND_COUNT], CandidateGroup candidates[MAX_CANDIDATES]) {
    BYTE count = 0;
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        // Four equal tiles still offer a single pung; the fourth tile has to find its place in a
        // chi.
        if (counts[index] >= 3) {
            candidates[count++] = {ACTION_PUNG, index};
        }
        if (!IsSuitChiStart(index)) {
            continue;
        }
        // The scarcest of the three tiles limits the number of chis: counters 2, 3, 3 give two.
        // The array is filled without a bounds check and relies on AnalyseHand admitting at most
        // 14 tiles.
        const BYTE chis = std::min({counts[index], counts[index + 1], counts[index + 2]});
        for (BYTE j = 0; j < chis; ++j) {
            candidates[count++] = {ACTION_CHI_LOW, index};
        }
    }
    return count;
}

bool IsWellFormedWeave(const WeaveItem& weave) {
    BYTE tiles[MAX_WEAVE_TILES];
    return IsWeaveAction(weave.weaveKind) &&
           CTileLogic::GetWeaveTiles(weave.weaveKind, weave.centreTile, tiles) > 0;
}

// Tries every combination of the needed groups among the candidates, in increasing candidate order,
// taking the groups from one scratch copy of the counters and putting them back on the way up.
class CHandSplitter {
public:
    CHandSplitter(const BYTE counts[TILE_KIND_COUNT], const AnalyseItem& declared, BYTE weaveCount,
                  BYTE groupsNeeded, CDynamicArray<AnalyseItem>& out)
        : m_item(declared), m_weaveCount(weaveCount), m_groupsNeeded(groupsNeeded), m_out(out) {
        std::copy_n(counts, TILE_KIND_COUNT, m_counts);
        m_candidateCount = ListCandidates(m_counts, m_candidates);
    }

    void Split() { Choose(0, 0); }

private:
    // Going on from c + 1 visits each set of candidates once, in one order. Two identical chis of
    // which one is taken still give the same item twice: 1 2 2 3 3 3 4 4 5 of a suit, with a pair
    // elsewhere and three groups needed, yields 123, 234, 345 once for each copy of 234.
    void Choose(BYTE first, BYTE chosen) {
        if (chosen == m_groupsNeeded) {
            AppendIfPaired();
            return;
        }
        const BYTE stillNeeded = static_cast<BYTE>(m_groupsNeeded - chosen);
        // Stops when too few candidates remain: with six candidates and four groups still needed,
        // c goes no further than 2.
        for (BYTE c = first; c + stillNeeded <= m_candidateCount; ++c) {
            if (!Take(m_candidates[c])) {
                continue;
            }
            // The slot needs no undoing on the way back, because the next candidate at this depth
            // overwrites it.
            SetGroup(static_cast<BYTE>(m_weaveCount + chosen), m_candidates[c]);
            Choose(static_cast<BYTE>(c + 1), static_cast<BYTE>(chosen + 1));
            PutBack(m_candidates[c]);
        }
    }

    // Candidates were listed from the full hand, so groups already taken may have used up their
    // tiles. A refusal leaves the counters untouched, and PutBack must follow successful takes
    // only.
    bool Take(const CandidateGroup& group) {
        if (group.kind == ACTION_PUNG) {
            if (m_counts[group.index] < 3) {
                return false;
            }
            m_counts[group.index] -= 3;
            return true;
        }
        if (m_counts[group.index] == 0 || m_counts[group.index + 1] == 0 || m_counts[group.index + 2] == 0) {
            return false;
        }
        for (BYTE i = 0; i < 3; ++i) {
            --m_counts[group.index + i];
        }
        return true;
    }

    void PutBack(const CandidateGroup& group) {
        if (group.kind == ACTION_PUNG) {
            m_counts[group.index] += 3;
            return;
        }
        for (BYTE i = 0; i < 3; ++i) {
            ++m_counts[group.index + i];
        }
    }

    void SetGroup(BYTE slot, const CandidateGroup& group) {
        const BYTE tile = CTileLogic::IndexToTile(group.index);
        m_item.weaveKinds[slot] = group.kind;
        m_item.centreTiles[slot] = tile;
        CTileLogic::GetWeaveTiles(group.kind, tile, m_item.weaveTiles[slot]);
    }

    // AnalyseHand has checked the tile total, so exactly two tiles are left here. Either one
    // counter is 2 and names the pair, or two single tiles remain and the split is dropped.
    void AppendIfPaired() {
        const BYTE* eye = std::find(m_counts, m_counts + TILE_KIND_COUNT, BYTE{2});
        if (eye == m_counts + TILE_KIND_COUNT) {
            return;
        }
        m_item.eyeTile = CTileLogic::IndexToTile(static_cast<BYTE>(eye - m_counts));
        m_out.Add(m_item);
    }

    BYTE m_counts[TILE_KIND_COUNT];
    CandidateGroup m_candidates[MAX_CANDIDATES];
    BYTE m_candidateCount = 0;
    // The slots below m_weaveCount hold the declared groups and stay unchanged; SetGroup fills
    // those after them.
    AnalyseItem m_item;
    BYTE m_weaveCount;
    BYTE m_groupsNeeded;
    CDynamicArray<AnalyseItem>& m_out;
};

// The declared groups as an item's first groups. A hand of the declared groups and a pair alone
// keeps the groups' tiles as the record carries them; otherwise they are rebuilt from kind and centre.
AnalyseItem DeclaredGroups(const WeaveItem* weaves, BYTE weaveCount, bool recordTiles) {
    AnalyseItem item{};
    for (BYTE i = 0; i < weaveCount; ++i) {
        item.weaveKinds[i] = weaves[i].weaveKind;
        item.centreTiles[i] = weaves[i].centreTile;
        if (recordTiles) {
            std::copy_n(weaves[i].weaveTiles, MAX_WEAVE_TILES, item.weaveTiles[i]);
        } else {
            CTileLogic::GetWeaveTiles(weaves[i].weaveKind, weaves[i].centreTile, item.weaveTiles[i]);
        }
    }
    return item;
}

// Other kinds are not looked at: all thirteen kinds with one of them paired already make 14 tiles,
// leaving no room in a full hand.
bool IsThirteenOrphans(const BYTE hand[TILE_KIND_COUNT]) {
    bool paired = false;
    for (BYTE index : ORPHAN_INDICES) {
        if (hand[index] == 0) {
            return false;
        }
        paired = paired || hand[index] == 2;
    }
    return paired;
}

bool IsBigWheel(const BYTE hand[TILE_KIND_COUNT], BYTE tile) {
    if (TileSuit(tile) != SUIT_DOTS) {
        return false;
    }
    // Covers indices 19 to 25, the dots from 2 to 8, each exactly twice, which makes 14 tiles.
    return std::all_of(hand + DOTS_FIRST_INDEX + 1, hand + DOTS_FIRST_INDEX + 8,
                       [](BYTE n) { return n == 2; });
}

// Seven pairs; a four counts as two pairs, and makes the dragon form when the winning tile completes it.
DWORD SevenPairsFan(const BYTE counts[TILE_KIND_COUNT], const BYTE hand[TILE_KIND_COUNT], BYTE tileIndex) {
    // The total matters because a shorter hand of even counters would pass the second test as
    // well.
    if (SumCounts(hand) != MAX_HAND_COUNT ||
        std::any_of(hand, hand + TILE_KIND_COUNT, [](BYTE n) { return n % 2 != 0; })) {
        return 0;
    }
    // The counters before the win are read here: three there means that the winning tile made the
    // four. A four already complete earlier leaves the plain form.
    return counts[tileIndex] == 3 ? FAN_DRAGON_SEVEN_PAIRS : FAN_SEVEN_PAIRS;
}

} // namespace

// Returns false and leaves the tiles as they are when the count is zero or above a full hand.
bool CRuleLogic::SortTiles(BYTE* tiles, BYTE count) const {
    if (count == 0 || count > MAX_HAND_COUNT) {
        return false;
    }
    std::sort(tiles, tiles + count);
    return true;
}

// The concealed tiles, winning tile included, must number 2, 5, 8, 11 or 14, and the declared
// groups must supply the rest of the four: 8 tiles need two groups from the hand and so two
// declared ones. Items are appended and the result reads the list's total count, so the list
// should come in empty.
bool CRuleLogic::AnalyseHand(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount,
                             CDynamicArray<AnalyseItem>& out) const {
    const int tiles = SumCounts(counts);
    if (tiles < 2 || tiles > MAX_HAND_COUNT || (tiles - 2) % 3 != 0) {
        return false;
    }
    const int groupsNeeded = (tiles - 2) / 3;
    // The count is tested first, so that the groups are read only when their number is within
    // range.
    if (weaveCount > MAX_WEAVE_COUNT || weaveCount + groupsNeeded != MAX_WEAVE_COUNT ||
        !std::all_of(weaves, weaves + weaveCount, IsWellFormedWeave)) {
        return false;
    }
    const AnalyseItem declared = DeclaredGroups(weaves, weaveCount, groupsNeeded == 0);
    CHandSplitter(counts, declared, weaveCount, static_cast<BYTE>(groupsNeeded), out).Split();
    return out.GetCount() > 0;
}

BYTE CRuleLogic::CheckWin(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount,
                          BYTE tile, CWinRights& rights, bool selfDrawn) const {
    // Cleared before the first exit, so a refused tile does not leave the rights of an earlier
    // call behind.
    rights.Clear();
    const BYTE tileIndex = TileToIndex(tile);
    if (tileIndex == INVALID_TILE_INDEX) {
        return ACTION_NONE;
    }
    BYTE hand[TILE_KIND_COUNT];
    std::copy_n(counts, TILE_KIND_COUNT, hand);
    ++hand[tileIndex];

    // These forms need the whole hand concealed. The first two end the check with a single fan,
    // while seven pairs goes on, since the same tiles may also split into groups and a pair.
    if (weaveCount == 0) {
        if (IsThirteenOrphans(hand)) {
            rights |= FAN_THIRTEEN_ORPHANS;
            return ACTION_WIN;
        }
        if (IsBigWheel(hand, tile)) {
            rights |= FAN_BIG_WHEEL;
            return ACTION_WIN;
        }
        rights |= SevenPairsFan(counts, hand, tileIndex);
    }

    CDynamicArray<AnalyseItem> items;
    if (AnalyseHand(hand, weaves, weaveCount, items)) {
        const CFanRules fans({counts, weaves, weaveCount, tile, selfDrawn});
        // Fans of all splits gather in the same rights. The limit fans of an item come first,
        // because once a limit hand is present no further common fans are added.
        for (int i = 0; i < items.GetCount(); ++i) {
            fans.AddLimitFans(items[i], rights);
            if ((rights & FAN_ALL_LIMIT_HANDS).IsEmpty()) {
                fans.AddCommonFans(items[i], rights);
            }
        }
        fans.AddWholeHandFans(rights);
        // A hand that splits properly is a win even without a fan, and the return value is read
        // from the rights, so they must not stay empty.
        if (rights.IsEmpty()) {
            rights |= FAN_FALLBACK_WIN;
        }
    }
    return rights.IsEmpty() ? ACTION_NONE : ACTION_WIN;
}

BYTE CRuleLogic::AnalyseListen(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves,
                               BYTE weaveCount) const {
    // A hand of 13 tiles gives 11 % 3 = 2 and waits for a tile as it stands. One of 14 gives 12 %
    // 3 = 0 and must discard first, so each kind it holds is tried as the discard.
    if ((SumCounts(counts) - 2) % 3 != 0) {
        return HasWaitingTile(counts, weaves, weaveCount) ? ACTION_LISTEN : ACTION_NONE;
    }
    BYTE hand[TILE_KIND_COUNT];
    std::copy_n(counts, TILE_KIND_COUNT, hand);
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        if (hand[index] == 0) {
            continue;
        }
        --hand[index];
        const bool ready = HasWaitingTile(hand, weaves, weaveCount);
        // Restored before the result is used, so the next discard is tried from the full hand.
        ++hand[index];
        if (ready) {
            return ACTION_LISTEN;
        }
    }
    return ACTION_NONE;
}

// Fills waits in index order and returns how many entries were written; the rest of the array is
// left as it was.
BYTE CRuleLogic::GetWaitingTiles(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount,
                                 BYTE waits[TILE_KIND_COUNT]) const {
    BYTE count = 0;
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        if (IsWaitingTile(counts, weaves, weaveCount, index)) {
            waits[count++] = IndexToTile(index);
        }
    }
    return count;
}

bool CRuleLogic::IsWaitingTile(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount,
                               BYTE index) const {
    // With four copies already in the hand there is no fifth to wait for.
    if (counts[index] >= 4) {
        return false;
    }
    CWinRights rights;
    // The rights are thrown away. Passing a self-drawn win can affect only the fans, because a
    // hand that splits wins in any case.
    return CheckWin(counts, weaves, weaveCount, IndexToTile(index), rights, true) != ACTION_NONE;
}

// Stops at the first waiting tile, which is all that AnalyseListen needs; GetWaitingTiles goes
// through every kind.
bool CRuleLogic::HasWaitingTile(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves,
                                BYTE weaveCount) const {
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        if (IsWaitingTile(counts, weaves, weaveCount, index)) {
            return true;
        }
    }
    return false;
}

} // namespace Galmire
