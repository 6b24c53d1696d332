/*
 * Keeps the row's card list and changes it by position, by card byte or by value, beside the
 * fly-in's step counter and the layout numbers used for drawing. The list is m_cards up to
 * m_count; filling or shrinking the row resets the entries behind it to empty, lowered cards. Drag
 * marks are indices into the same list, so the operations that refill, raise or reorder it drop
 * them. A fly-in starts in StartFlyIn and advances only through repeated StepFlyIn calls.
 */
#include "CCardControl.h"
#include "CCardTextureSet.h"

#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <cstring>

namespace Vizu {

void CCardControl::ClearMarks() {
    m_markFrom = NO_INDEX;
    m_markTo = NO_INDEX;
}

// The limit is checked before anything changes, so a refused count leaves the row as it was. Card
// byte 0 is what CardCell draws as a back.
bool CCardControl::SetCardCount(BYTE count) {
    if (count > MAX_CARD_COUNT) {
        return false;
    }
    ClearMarks();
    m_count = count;
    for (BYTE i = 0; i < MAX_CARD_COUNT; ++i) {
        m_cards[i] = {false, 0};
    }
    return true;
}

// A null pointer is accepted with count 0, which is how a row is emptied; the fill loop then never
// reads from it.
bool CCardControl::SetCardData(const BYTE cards[], BYTE count) {
    if (count > MAX_CARD_COUNT || (count > 0 && cards == nullptr)) {
        return false;
    }
    ClearMarks();
    m_count = count;
    for (BYTE i = 0; i < MAX_CARD_COUNT; ++i) {
        m_cards[i] = {false, i < count ? cards[i] : BYTE(0)};
    }
    return true;
}

bool CCardControl::StartFlyIn(const BYTE cards[], BYTE count) {
    // Zero is refused before SetCardData runs, so the call cannot empty the row by accident.
    if (count == 0 || !SetCardData(cards, count)) {
        return false;
    }
    m_flying = true;
    m_flyStep = 0;
    m_flyCounter.Initialization();
    return true;
}

void CCardControl::StepFlyIn() {
    // However many intervals have lapsed, one call takes one step, so a slow frame delays the
    // flight instead of skipping part of it.
    if (!m_flying || m_flyCounter.GetLapseCount(FLY_STEP_MS) == 0) {
        return;
    }
    ++m_flyStep;
    // Card i leaves at step 2 * i and travels 6 steps, so the last one lands at 2 * (count - 1) +
    // 6. For 17 cards that is step 38, about 760 ms.
    if (m_flyStep < 2 * m_count + 4) {
        return;
    }
    // The row ends its own fly-in before the engine hears of it: the handler may empty it.
    m_flying = false;
    m_flyStep = 0;
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance(); engine != nullptr && engine->GetSafeHwnd()) {
        engine->SendMessage(IDM_CARDS_LANDED, reinterpret_cast<WPARAM>(this), 0);
    }
}

void CCardControl::LowerAll() {
    for (BYTE i = 0; i < m_count; ++i) {
        m_cards[i].raised = false;
    }
}

BYTE CCardControl::RaisedCount() const {
    return static_cast<BYTE>(
        std::count_if(m_cards, m_cards + m_count, [](const CardItem& item) { return item.raised; }));
}

// Returns whether the set of raised cards differs from before, not whether the given cards were
// found. A null list simply lowers everything.
bool CCardControl::RaiseCards(const BYTE cards[], BYTE count) {
    ClearMarks();
    bool before[MAX_CARD_COUNT];
    for (BYTE i = 0; i < m_count; ++i) {
        before[i] = m_cards[i].raised;
    }
    LowerAll();
    for (BYTE k = 0; k < count && cards != nullptr; ++k) {
        for (BYTE i = 0; i < m_count; ++i) {
            // Skipping cards already raised lets a byte given twice raise two equal cards.
            if (!m_cards[i].raised && m_cards[i].card == cards[k]) {
                m_cards[i].raised = true;
                break;
            }
        }
    }
    for (BYTE i = 0; i < m_count; ++i) {
        if (before[i] != m_cards[i].raised) {
            return true;
        }
    }
    return false;
}

// Compares the low four bits only, so 0x13 and 0x33 both go up for a 3. Unlike RaiseCards, true
// means a match, even if the same cards were up already.
bool CCardControl::RaiseByValue(BYTE card) {
    ClearMarks();
    LowerAll();
    bool any = false;
    for (BYTE i = 0; i < m_count; ++i) {
        if ((m_cards[i].card & 0x0F) == (card & 0x0F)) {
            m_cards[i].raised = true;
            any = true;
        }
    }
    return any;
}

// The two ends may come in either order and must span at least five values, counting both. Until
// the whole run is found the raised cards stay untouched.
bool CCardControl::RaiseStraight(BYTE cardA, BYTE cardB) {
    const BYTE valueA = m_logic.GetCardLogicValue(cardA);
    const BYTE valueB = m_logic.GetCardLogicValue(cardB);
    const BYTE low = std::min(valueA, valueB);
    const BYTE high = std::max(valueA, valueB);
    if (high - low + 1 < 5) {
        return false;
    }
    BYTE sorted[MAX_CARD_COUNT];
    const BYTE count = GetCardData(sorted, MAX_CARD_COUNT);
    // The search counts down from the high end, so it depends on this order putting high values
    // first.
    m_logic.SortCardList(sorted, count, ST_BY_VALUE);
    BYTE found[MAX_CARD_COUNT];
    BYTE foundCount = 0;
    int want = high;
    for (BYTE i = 0; i < count && want >= low; ++i) {
        const BYTE value = m_logic.GetCardLogicValue(sorted[i]);
        // Passes over duplicates and values above the run. For 9 8 8 7 6 5 with ends 9 and 5, the
        // second 8 is skipped because 7 is wanted by then.
        if (value != want) {
            continue;
        }
        if ((sorted[i] & 0x0F) == 2) {
            return false;
        }
        found[foundCount++] = sorted[i];
        --want;
    }
    // A missing value leaves the search waiting for it to the end, so a gap shows up as too few
    // cards.
    if (foundCount != high - low + 1) {
        return false;
    }
    RaiseCards(found, foundCount);
    return true;
}

void CCardControl::ToggleRaisedRange(BYTE from, BYTE to) {
    ClearMarks();
    // Nothing is toggled when from lies beyond to. The m_count test also ends the loop when to is
    // 255, which a BYTE index could never exceed.
    for (BYTE i = from; i <= to && i < m_count; ++i) {
        m_cards[i].raised = !m_cards[i].raised;
    }
}

// The ends are stored as given, in either order; DrawCards sorts them.
void CCardControl::SetDragMarks(BYTE from, BYTE to) {
    m_markFrom = from;
    m_markTo = to;
}

void CCardControl::RemoveRaisedCards() {
    ClearMarks();
    BYTE kept = 0;
    for (BYTE i = 0; i < m_count; ++i) {
        if (!m_cards[i].raised) {
            // Compacts in place: kept never passes i, so no card is overwritten before it has been
            // read.
            m_cards[kept++] = m_cards[i];
        }
    }
    for (BYTE i = kept; i < MAX_CARD_COUNT; ++i) {
        m_cards[i] = {false, 0};
    }
    m_count = kept;
}

bool CCardControl::MoveRaisedCards(BYTE position) {
    const BYTE raised = RaisedCount();
    if (position >= m_count || raised == 0 || raised == m_count) {
        return false;
    }
    ClearMarks();
    // The position counts among the lowered cards. With 10 cards and 3 raised, 9 becomes 7, which
    // puts the block at the end.
    position = std::min<BYTE>(position, m_count - raised);
    CardItem up[MAX_CARD_COUNT];
    CardItem down[MAX_CARD_COUNT];
    BYTE upCount = 0;
    BYTE downCount = 0;
    // Both groups keep their own order and the moved cards stay raised: A B C D E with B and D up,
    // moved to 0, becomes B D A C E.
    for (BYTE i = 0; i < m_count; ++i) {
        (m_cards[i].raised ? up[upCount++] : down[downCount++]) = m_cards[i];
    }
    BYTE next = 0;
    for (BYTE i = 0; i < position; ++i) {
        m_cards[next++] = down[i];
    }
    for (BYTE i = 0; i < upCount; ++i) {
        m_cards[next++] = up[i];
    }
    for (BYTE i = position; i < downCount; ++i) {
        m_cards[next++] = down[i];
    }
    return true;
}

// Copies all or nothing, whereas GetRaisedCards fills a short buffer as far as it goes.
BYTE CCardControl::GetCardData(BYTE buffer[], BYTE size) const {
    if (size < m_count || buffer == nullptr) {
        return 0;
    }
    for (BYTE i = 0; i < m_count; ++i) {
        buffer[i] = m_cards[i].card;
    }
    return m_count;
}

BYTE CCardControl::GetRaisedCards(BYTE buffer[], BYTE size) const {
    BYTE copied = 0;
    for (BYTE i = 0; i < m_count && copied < size; ++i) {
        if (m_cards[i].raised) {
            buffer[copied++] = m_cards[i].card;
        }
    }
    return copied;
}

void CCardControl::SetSpacing(int x, int y, int raiseOffset) {
    m_spacingX = x;
    m_spacingY = y;
    m_raiseOffset = raiseOffset;
}

void CCardControl::SetAnchor(int x, int y, int alignX, int alignY) {
    m_anchorX = x;
    m_anchorY = y;
    m_alignX = alignX;
    m_alignY = alignY;
}

// The point is the centre of the card, stored as its top left corner. The cell size is read now,
// so the kind must be set and its sheet loaded beforehand.
void CCardControl::SetFlyInOrigin(int x, int y) {
    const CSize cell = CCardTextureSet::Instance().GetCardSize(m_kind);
    m_flyOriginX = x - cell.cx / 2;
    m_flyOriginY = y - cell.cy / 2;
}

} // namespace Vizu
