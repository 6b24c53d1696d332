/*
 * Values two-tile hands as numbers that compare directly, and spreads a list of dealt tiles over
 * the 36 history slots. CompareHands ranks by GetHandType and looks at faces or suits when the
 * types match. PlaceHistoryTiles relies on the ascending order that SortHistoryTiles makes.
 */
#include "CRuleLogic.h"

#include <utility>

namespace Kelsary {

BYTE CRuleLogic::GetHandType(const BYTE tiles[], BYTE count) const {
    if (tiles == nullptr || count < 2) {
        return 0;
    }
    const BYTE first = TileFace(tiles[0]);
    const BYTE second = TileFace(tiles[1]);
    if (first == second) {
        return HAND_PAIR;
    }
    if ((first == 2 && second == 8) || (first == 8 && second == 2)) {
        return HAND_TWO_EIGHT;
    }
    // 10 and 5 make 15, so 5 points. Equal faces have returned above, so the sum of two wall tiles
    // is at most 19 and one subtraction is enough.
    const int sum = first + second;
    return static_cast<BYTE>(sum >= 10 ? sum - 10 : sum);
}

int CRuleLogic::EvenSuitCount(const BYTE tiles[], BYTE count) {
    int even = 0;
    for (BYTE i = 0; i < count; ++i) {
        even += TileSuit(tiles[i]) % 2 == 0 ? 1 : 0;
    }
    return even;
}

// Between two-tile hands a tie goes to first, so the order of the arguments matters.
bool CRuleLogic::CompareHands(const BYTE first[], const BYTE second[], BYTE count) const {
    if (count == 1) {
        if (TileFace(first[0]) != TileFace(second[0])) {
            return TileFace(first[0]) > TileFace(second[0]);
        }
        return TileSuit(first[0]) > TileSuit(second[0]);
    }
    const BYTE firstType = GetHandType(first, count);
    const BYTE secondType = GetHandType(second, count);
    if (firstType != secondType) {
        return firstType > secondType;
    }
    if (firstType == HAND_TWO_EIGHT) {
        return true;
    }
    if (firstType == HAND_PAIR) {
        return TileFace(first[0]) >= TileFace(second[0]);
    }
    return EvenSuitCount(first, count) >= EvenSuitCount(second, count);
}

void CRuleLogic::SortHistoryTiles(BYTE tiles[], int count) const {
    for (int end = count - 1; end > 0; --end) {
        bool swapped = false;
        for (int i = 0; i < end; ++i) {
            if (tiles[i] > tiles[i + 1]) {
                std::swap(tiles[i], tiles[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
}

// Slot 10 expects suit 1 and face 3, the byte 0x13. next moves on only after a match, so a
// duplicate or a tile out of order keeps all later ones from being placed.
void CRuleLogic::PlaceHistoryTiles(BYTE tiles[HISTORY_SLOTS]) const {
    BYTE places[HISTORY_SLOTS]{};
    int next = 0;
    for (int slot = 0; slot < HISTORY_SLOTS; ++slot) {
        const BYTE expected = MakeTile(static_cast<BYTE>(slot / FACES_PER_SUIT),
                                       static_cast<BYTE>(slot % FACES_PER_SUIT + LOWEST_FACE));
        if (next < HISTORY_SLOTS && tiles[next] == expected) {
            places[slot] = expected;
            ++next;
        }
    }
    for (int slot = 0; slot < HISTORY_SLOTS; ++slot) {
        tiles[slot] = places[slot];
    }
}

} // namespace Kelsary
