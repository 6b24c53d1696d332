// One row of cards: the back cards, a hand, or a pile of played cards. It keeps the cards in display
// order with their raised state, flies a new pile in one card after another, and draws itself from the
// shared card sheets (CCardTextureSet).
#pragma once

#include "CRuleLogic.h"
#include "brannic/CLapseCount.h"
#include "classlib/Geometry.h"

class CD3DDevice;

namespace Vizu {

inline constexpr UINT IDM_CARDS_LANDED = WM_USER + 400;
inline constexpr BYTE NO_INDEX = 255;
inline constexpr DWORD FLY_STEP_MS = 20;
// The cursor resource shown over a card the player may raise.
inline constexpr WORD HAND_CURSOR_ID = 154;

struct CardItem {
    bool raised;
    BYTE card;
};

class CCardControl {
public:
    virtual ~CCardControl() = default;

    // n face-down cards; false above 20.
    bool SetCardCount(BYTE count);
    // The cards, none raised; false above 20.
    bool SetCardData(const BYTE cards[], BYTE count);
    // As SetCardData, then the fly-in starts; false for 0 or above 20 cards.
    bool StartFlyIn(const BYTE cards[], BYTE count);
    // Once a frame: one fly step every 20 ms; at the end the engine hears of it (WM_USER+400).
    void StepFlyIn();

    // Lowers every card, then raises the first lowered card equal to each given byte.
    bool RaiseCards(const BYTE cards[], BYTE count);
    bool RaiseByValue(BYTE card);
    bool RaiseStraight(BYTE cardA, BYTE cardB);
    void ToggleRaisedRange(BYTE from, BYTE to);
    void SetDragMarks(BYTE from, BYTE to);
    void LowerAll();
    void RemoveRaisedCards();
    bool MoveRaisedCards(BYTE position);

    // The count copied, 0 when the buffer is too small.
    BYTE GetCardData(BYTE buffer[], BYTE size) const;
    BYTE GetRaisedCards(BYTE buffer[], BYTE size) const;
    const CardItem* GetCardItem(BYTE index) const { return index < m_count ? &m_cards[index] : nullptr; }
    BYTE GetCardCount() const { return m_count; }
    BYTE RaisedCount() const;

    void SetVisibleCount(BYTE count) { m_visibleCount = count; }
    void SetBackDesign(BYTE design) { m_backDesign = design; }
    void SetSpacing(int x, int y, int raiseOffset);
    void SetAnchor(int x, int y, int alignX, int alignY);
    void SetFlyInOrigin(int x, int y);

    // Geometry from the cell of the row's kind (CCardTextureSet).
    CSize GetRowSize() const;
    CPoint GetRowOrigin() const;
    // The index of the card under the point (horizontal rows only), NO_INDEX for none.
    BYTE HitTestCard(CPoint point) const;
    const CardItem* GetCardUnderPoint(CPoint point) const { return GetCardItem(HitTestCard(point)); }
    // Over a card of a selectable row the hand cursor (resource 154) shows: true.
    bool SetHandCursor(CPoint point) const;
    void DrawCards(CD3DDevice* device) const;
    // Where card i stands when it has landed, relative to the origin.
    CPoint CardPlace(BYTE index) const;

    bool IsFlying() const { return m_flying; }
    WORD FlyStep() const { return m_flyStep; }
    BYTE BackDesign() const { return m_backDesign; }
    BYTE VisibleCount() const { return m_visibleCount; }
    BYTE MarkFrom() const { return m_markFrom; }
    BYTE MarkTo() const { return m_markTo; }
    int SpacingX() const { return m_spacingX; }
    int SpacingY() const { return m_spacingY; }

    int m_kind = 0;
    bool m_horizontal = true;
    bool m_selectable = false;
    bool m_faceUp = false;
    bool m_visible = true;

private:
    void ClearMarks();
    // The sheet cell of a card: false when the card has none (not a card, or a back design past 1).
    bool CardCell(BYTE card, int& column, int& row) const;

    BYTE m_backDesign = 1;
    BYTE m_markFrom = NO_INDEX;
    BYTE m_markTo = NO_INDEX;
    bool m_flying = false;
    WORD m_flyStep = 0;
    CLapseCount m_flyCounter;
    int m_spacingX = 22;
    int m_spacingY = 18;
    int m_raiseOffset = 20;
    int m_flyOriginX = 0;
    int m_flyOriginY = 0;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_alignX = 0;
    int m_alignY = 0;
    BYTE m_count = 0;
    BYTE m_visibleCount = MAX_CARD_COUNT;
    CardItem m_cards[MAX_CARD_COUNT] = {};
    CRuleLogic m_logic;
};

} // namespace Vizu
