// One hand of a seat in a child window of the table view, shaped to its cards. The first card is
// hidden from everybody unless the hand shows it; its owner may peek at it by holding the mouse
// button on it.
#pragma once

#include "CDynamicArray.h"
#include "CRuleLogic.h"
#include "classlib/CRgn.h"
#include "classlib/CWnd.h"

namespace Quessa {

// The program's cursor over a card the player may peek at or a digit of the bet chooser.
inline constexpr UINT IDC_CARD_CURSOR = 151;
inline constexpr UINT IDB_CARD = 148;

// Alignment of the cards to the anchor.
inline constexpr int ALIGN_START = 0;
inline constexpr int ALIGN_CENTRE = 1;
inline constexpr int ALIGN_END = 2;

class CCardControl : public CWnd {
public:
    // The first control loads the card sheet that all controls share.
    CCardControl();
    ~CCardControl() override;

    // The cell of one card in the shared sheet.
    static int CellWidth();
    static int CellHeight();

    // At most MAX_HAND_COUNT cards are kept; a negative count is none.
    void SetCards(const BYTE cards[], int count);
    // Appends a card; false (and nothing changes) when the hand is full.
    bool AddCard(BYTE card);
    // Copies at most max cards; the count copied.
    int GetCards(BYTE out[], int max) const;
    int GetCardCount() const { return m_cards.GetCount(); }

    void SetAllowPeek(bool allow) { m_allowPeek = allow; }
    void SetShowFirst(bool show);
    void SetCardSpacing(int spacing);
    // horizontal, vertical: ALIGN_START, ALIGN_CENTRE or ALIGN_END.
    void SetAnchor(int x, int y, int horizontal, int vertical);

    bool AllowsPeek() const { return m_allowPeek; }
    bool ShowsFirst() const { return m_showFirst; }
    bool IsPeeking() const { return m_peeking; }
    int GetCardSpacing() const { return m_spacing; }
    // Where a next card would land (view co-ordinates).
    CPoint GetHeadPosition() const;
    // The cards' rectangle (view co-ordinates).
    CRect GetCardRect() const;

protected:
    DECLARE_MESSAGE_MAP()

    void OnPaint() override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    CSize CardsSize() const;
    CPoint Origin() const;
    bool CanPeek() const { return m_allowPeek && !m_showFirst && m_cards.GetCount() > 0; }
    // The first card's strip: the columns the next card leaves uncovered.
    int PeekWidth() const;
    void UpdateLayout();
    void DrawCard(CDC& dc, int index, bool face) const;

    CDynamicArray<BYTE> m_cards;
    bool m_allowPeek = false;
    bool m_showFirst = false;
    bool m_peeking = false;
    int m_spacing = 16;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_horizontal = ALIGN_CENTRE;
    int m_vertical = ALIGN_CENTRE;
    CRgn m_region;
};

} // namespace Quessa
