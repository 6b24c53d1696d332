// A windowless row of up to five cards, drawn by the view: a seat's hand or its split-off point cards.
// The own hand lets the player raise cards by clicking, and tells the engine whether the lowered or the
// raised three then form a bull.
#pragma once

#include "CDynamicArray.h"
#include "CRuleLogic.h"
#include "NorwynProtocol.h"
#include "classlib/CDC.h"
#include "classlib/Geometry.h"

namespace Norwyn {

// To the engine after every card click: wParam 1 when the proposed three form a bull, lParam 0 when
// the two raised cards are the point cards, 1 when the three raised cards are the bull.
inline constexpr UINT IDM_OX_ENABLE = WM_USER + 107;

inline constexpr UINT IDB_CARD = 178;
inline constexpr UINT IDB_CARD_BACK_TOP = 203;
inline constexpr UINT IDB_CARD_BACK_LEFT = 204;
inline constexpr UINT IDB_CARD_BACK_RIGHT = 205;
inline constexpr WORD IDC_CARD_CURSOR = 151;

// Image kinds: the card sheet, or one of the small back pictures of the other seats' hidden hands.
inline constexpr int CARD_IMAGE_SHEET = 0;
inline constexpr int CARD_IMAGE_BACK_TOP = 1;
inline constexpr int CARD_IMAGE_BACK_LEFT = 2;  // stacked down to the left
inline constexpr int CARD_IMAGE_BACK_RIGHT = 3; // stacked down to the right

// Alignments of the anchor points.
inline constexpr int ALIGN_LEFT = 0;
inline constexpr int ALIGN_CENTRE = 1;
inline constexpr int ALIGN_RIGHT = 2;
inline constexpr int ALIGN_TOP = 0;
inline constexpr int ALIGN_BOTTOM = 2;

struct CardItem {
    BYTE cbRaised;
    BYTE cbCardData;
};

class CCardControl {
public:
    CCardControl();
    virtual ~CCardControl() = default;
    CCardControl(const CCardControl&) = delete;
    CCardControl& operator=(const CCardControl&) = delete;

    // --- the cards (at most five) ---
    void SetCards(const BYTE cards[], BYTE count);
    // A dealt card joins the row; a full row takes no more.
    void AppendCard(BYTE card);
    BYTE GetCards(BYTE out[]) const;
    BYTE GetCardCount() const { return static_cast<BYTE>(m_items.GetCount()); }
    // The cards whose raised flag equals state (1 raised, 0 the others).
    BYTE GetRaisedCards(BYTE out[], BYTE state) const;
    BYTE GetRaisedCount() const;
    bool IsRaised(int index) const {
        return index >= 0 && index < m_items.GetCount() && m_items.ElementAt(index).cbRaised != 0;
    }
    void SetAllRaised(BYTE state);
    // Lowers all, then raises for each card given the first lowered item of that card.
    void RaiseCards(const BYTE cards[], BYTE count);

    // --- flags and looks ---
    void SetShowCard(bool show) { m_showCard = show ? 1 : 0; }
    bool IsShowCard() const { return m_showCard != 0; }
    void SetPositively(bool allow) { m_positively = allow ? 1 : 0; }
    bool IsPositively() const { return m_positively != 0; }
    void SetOx(bool bull) { m_ox = bull ? 1 : 0; }
    bool IsOx() const { return m_ox != 0; }
    void SetCardImageKind(int kind);
    int GetCardImageKind() const { return m_imageKind; }
    void SetCardSpacing(int spacing, int raiseHeight);
    void SetAnchor(int x, int y, int horizontal, int vertical);
    void SetStackAnchor(int x, int y);

    // --- geometry ---
    CSize CardSize() const;
    CSize HandSize() const;
    CPoint TopLeft() const;
    CPoint StackTopLeft() const;

    // --- the player ---
    // The card under the point, -1 for none; only a full hand of five is hit.
    int HitTestCard(CPoint point) const;
    void OnPress(CPoint point);
    // Toggles the pressed card when the release lands on it, and tells the engine what the raised cards
    // now make. True when a card was toggled.
    bool OnRelease(CPoint point);
    // True (and the card cursor set) while the pointer is over a card the player may raise.
    bool OnSetCursor(CPoint point) const;

    void Draw(CDC* dc);

private:
    CPoint AlignedTopLeft(CPoint anchor, CSize size) const;
    void DrawCard(CDC* dc, int index, const CardItem& item, CPoint topLeft, CPoint stackTopLeft);
    void PostSelection() const;

    CDynamicArray<CardItem> m_items;
    BYTE m_showCard = 0;
    BYTE m_positively = 0;
    BYTE m_ox = 0;
    int m_imageKind = CARD_IMAGE_SHEET;
    int m_spacing = 20;
    int m_raiseHeight = 20;
    CPoint m_anchor{0, 0};
    int m_horizontal = ALIGN_CENTRE;
    int m_vertical = ALIGN_CENTRE;
    CPoint m_stackAnchor{0, 0};
    int m_pressedIndex = -1;
    CRuleLogic m_logic;
};

} // namespace Norwyn
