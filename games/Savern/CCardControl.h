// A row or column of cards in a child window of the table view: the own hand, a played-card area or
// another player's cards left at the end. The window takes the shape of its cards. While selectable,
// the player raises and lowers cards by clicking them; the raised cards are what a play sends.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CRgn.h"
#include "classlib/CWnd.h"

namespace Savern {

class CTableView;

// Messages the control posts to the engine through its owner view.
inline constexpr UINT IDM_CARD_CLICKED = WM_USER + 500;
inline constexpr UINT IDM_CARD_OUT = WM_USER + 501;

inline constexpr UINT IDB_CARDS = 148;
inline constexpr UINT IDC_CARD_CURSOR = 147;

// Alignment of the cards to the anchor.
inline constexpr int ALIGN_START = 0;
inline constexpr int ALIGN_CENTRE = 1;
inline constexpr int ALIGN_END = 2;

struct CardItem {
    BYTE raised; // 1: raised
    BYTE card;
};

class CCardControl : public CWnd {
public:
    // The first control loads the card sheet that all controls share.
    CCardControl();
    ~CCardControl() override;

    void SetOwner(CTableView* owner) { m_owner = owner; }
    // Every card lowered.
    void SetCards(const BYTE cards[], int count);
    int GetCardCount() const { return m_items.GetCount(); }
    BYTE GetCard(int index) const { return m_items[index].card; }
    bool IsRaised(int index) const { return m_items[index].raised != 0; }
    // The raised cards in item order; out holds as many bytes as the control has cards.
    int GetRaisedCards(BYTE out[]) const;
    // Lowers every card, then raises for each listed card the first lowered item holding it.
    void RaiseCards(const BYTE cards[], int count);
    void SetAllRaised(BYTE raised);
    void SetFaceUp(bool faceUp);
    void SetHorizontal(bool horizontal);
    void SetSelectable(bool selectable) { m_selectable = selectable ? 1 : 0; }
    void SetCardSpacing(int horizontal, int vertical, int raise);
    // alignX, alignY: ALIGN_START, ALIGN_CENTRE or ALIGN_END.
    void SetAnchor(int x, int y, int alignX, int alignY);
    // Sizes and places the window at its anchor and shapes it to the cards.
    void UpdateLayout();
    // The card under a point of the client area; -1 when the cards stand in a column or there are none.
    int HitTestCard(CPoint point) const;

    bool IsFaceUp() const { return m_faceUp != 0; }
    bool IsHorizontal() const { return m_horizontal != 0; }
    bool IsSelectable() const { return m_selectable != 0; }
    int GetSpacingX() const { return m_spacingX; }
    int GetSpacingY() const { return m_spacingY; }
    int GetRaise() const { return m_raise; }
    // Where card index is drawn in the client area.
    CPoint CardOrigin(int index) const;

    static int CellWidth();
    static int CellHeight();

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;

private:
    bool TakesMouse() const { return m_horizontal != 0 && m_selectable != 0; }
    CSize CardsSize() const;
    void DrawCard(CDC& dc, int index) const;
    void PostToEngine(UINT message);

    BYTE m_faceUp = 0;
    BYTE m_horizontal = 1;
    BYTE m_selectable = 0;
    int m_spacingX = 20;
    int m_spacingY = 19;
    int m_raise = 20;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_alignX = ALIGN_CENTRE;
    int m_alignY = ALIGN_CENTRE;
    int m_pressIndex = -1;
    CRgn m_region;
    CTableView* m_owner = nullptr;
    CDynamicArray<CardItem> m_items;
};

} // namespace Savern
