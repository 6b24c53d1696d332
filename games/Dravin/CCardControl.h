// A windowless row of cards that the table view draws and feeds with its mouse: the two hands and the
// two played sets. The own hand raises and lowers cards on a click and tells the engine.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CDC.h"
#include "classlib/Geometry.h"
#include "classlib/WinTypes.h"

namespace Dravin {

// Posted to the engine window when a card of the own hand was raised or lowered.
inline constexpr UINT IDM_CARD_CLICKED = WM_USER + 500;

inline constexpr UINT IDB_CARD_SHEET = 148;
inline constexpr UINT IDB_SMALL_BACK = 219;
inline constexpr UINT IDC_CARD_CURSOR = 147;

// Alignments of the cards to the anchor.
inline constexpr DWORD ALIGN_START = 0;
inline constexpr DWORD ALIGN_CENTRE = 1;
inline constexpr DWORD ALIGN_END = 2;

// Card kinds: cells of the card sheet, or the one small back.
inline constexpr DWORD CARD_KIND_SHEET = 0;
inline constexpr DWORD CARD_KIND_SMALL_BACK = 1;

struct CardItem {
    BYTE raised;
    BYTE card;
};
static_assert(sizeof(CardItem) == 2);

class CCardControl {
public:
    // The first control loads the pictures that all controls share; the last one releases them.
    CCardControl();
    virtual ~CCardControl();
    CCardControl(const CCardControl&) = delete;
    CCardControl& operator=(const CCardControl&) = delete;

    void SetShowFace(BYTE show) { m_showFace = show; }
    void SetHorizontal(BYTE horizontal) { m_horizontal = horizontal; }
    void SetPositively(BYTE positively) { m_positively = positively; }
    void SetCardKind(DWORD kind) { m_cardKind = kind; }
    void SetCardSpacing(DWORD horizontal, DWORD vertical, DWORD raise);
    void SetAnchor(int x, int y, DWORD alignX, DWORD alignY);

    // A negative count raises the array's invalid-argument exception; null with 0 empties the row.
    void SetCards(const BYTE* cards, int count);
    int GetCardCount() const { return m_cards.GetCount(); }
    BYTE GetCard(int index) const { return m_cards.ElementAt(index).card; }
    bool IsRaised(int index) const { return m_cards.ElementAt(index).raised != 0; }
    // The raised cards in order, at most max of them.
    int GetRaisedCards(BYTE* out, int max) const;
    // Lowers every card, then raises one card for each byte given (equal cards matched one to one).
    void RaiseCards(const BYTE* cards, int count);
    void SetAllRaised(BYTE raised);

    BYTE GetShowFace() const { return m_showFace; }
    BYTE GetPositively() const { return m_positively; }
    DWORD GetHorizontalSpacing() const { return m_spacingX; }
    DWORD GetVerticalSpacing() const { return m_spacingY; }
    DWORD GetRaiseHeight() const { return m_raiseHeight; }
    int GetPressedIndex() const { return m_pressedIndex; }

    CSize GetControlSize() const;
    CPoint GetOrigin() const;
    int HitTestCard(CPoint point) const;

    void OnMouseDown(CPoint point);
    void OnMouseUp(CPoint point);
    bool OnSetCursor();
    void DrawCards(CDC* dc);

    // The cell of one card: the sheet's thirteenth of a column and fifth of a row, or the small back.
    CSize CellSize() const;

private:
    void DrawCard(CDC* dc, BYTE card, int x, int y);

    BYTE m_showFace = 0;
    BYTE m_horizontal = 1;
    BYTE m_positively = 0;
    DWORD m_cardKind = CARD_KIND_SHEET;
    DWORD m_spacingX = 12;
    DWORD m_spacingY = 12;
    DWORD m_raiseHeight = 20;
    int m_anchorX = 0;
    int m_anchorY = 0;
    DWORD m_alignX = ALIGN_CENTRE;
    DWORD m_alignY = ALIGN_CENTRE;
    int m_pressedIndex = -1;
    CDynamicArray<CardItem> m_cards;
};

} // namespace Dravin
