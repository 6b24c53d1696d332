// A row of cards in a child window of the table view: the own hand, or the face-up card of the deal.
// The window takes the shape of its cards. The player raises cards by clicking or dragging; the raised
// cards are what an out-card plays.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CRgn.h"
#include "classlib/CWnd.h"

namespace Corlith {

class CTableView;

// Messages the control posts to the engine through its owner.
inline constexpr UINT IDM_CARD_RAISED = WM_USER + 500;
inline constexpr UINT IDM_CARD_RIGHT_CLICK = WM_USER + 501;

// The program's cursor over a hand the player may select from.
inline constexpr UINT IDC_CARD_CURSOR = 147;

// Alignment of the cards to the anchor.
inline constexpr int ALIGN_START = 0;
inline constexpr int ALIGN_CENTRE = 1;
inline constexpr int ALIGN_END = 2;

// Sides a drag over the table starts its selection from.
inline constexpr int EDGE_LEFT = 1;
inline constexpr int EDGE_RIGHT = 2;

struct CardItem {
    BYTE raised; // 1: raised
    BYTE card;
    BYTE marked; // 1: marked by a drag
};

class CCardControl : public CWnd {
public:
    // The first control loads the card sheet and the mark picture that all controls share.
    CCardControl();
    ~CCardControl() override;

    // Raises CInvalidArgException for a negative count.
    void SetCards(const BYTE cards[], int count);
    int GetCardCount() const { return m_items.GetCount(); }
    // Every card byte in order; out holds as many bytes as the control has cards.
    int GetCards(BYTE out[]) const;
    // The card bytes of the raised items, in order; out holds as many bytes as the control has cards.
    int GetRaisedCards(BYTE out[]) const;
    bool IsRaised(int index) const { return m_items[index].raised != 0; }
    bool IsMarked(int index) const { return m_items[index].marked != 0; }
    // Among the first count items, raises every one whose card is one of the n cards.
    void RaiseCards(const BYTE cards[], int n, int count);
    // Lowers the first count items.
    void LowerCards(int count);
    void SetAllRaised(bool raised);

    void SetCardSpacing(int spacingX, int spacingY, int raiseHeight);
    // alignX, alignY: ALIGN_START, ALIGN_CENTRE or ALIGN_END.
    void SetAnchor(int x, int y, int alignX, int alignY);
    void SetDirection(bool horizontal);
    void SetFaceUp(bool faceUp);
    void SetSelectable(bool selectable) { m_selectable = selectable; }
    void SetOwner(CTableView* owner) { m_owner = owner; }
    void SetDragActive(bool active) { m_dragActive = active; }

    bool IsFaceUp() const { return m_faceUp; }
    bool IsSelectable() const { return m_selectable; }
    bool IsDragActive() const { return m_dragActive; }
    int GetSpacingX() const { return m_spacingX; }
    int GetSpacingY() const { return m_spacingY; }
    int GetRaiseHeight() const { return m_raiseHeight; }

    // A drag over the table selects from the left end (EDGE_LEFT) or the right end (EDGE_RIGHT).
    void StartEdgeDrag(int side);
    // Toggles every marked card and tells the engine that the raised cards changed.
    void ApplyMarks();
    // The card under a point of the client area; -1 when the cards are not side by side or there are none.
    int HitTestCard(CPoint point) const;

    // Set once the pointer moved during a drag; the view reads and clears it.
    bool m_edgeDrag = false;

protected:
    DECLARE_MESSAGE_MAP()

    void OnPaint() override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;

private:
    static int CellWidth();
    static int CellHeight();

    void UpdateLayout();
    CSize CardsSize() const;
    // Where item index is drawn in the client area.
    CPoint CardOrigin(int index) const;
    void DrawCard(CDC& dc, int index) const;
    bool TakesMouse() const { return m_horizontal && m_selectable; }
    // Marks (or unmarks) the items first..last; nothing when first > last.
    void SetMarks(int first, int last, BYTE marked);
    void ToggleRaised(int first, int last);
    void RaiseMarkedCards();
    void PostToEngine(UINT message);

    CDynamicArray<CardItem> m_items;
    bool m_faceUp = false;
    bool m_horizontal = true;
    bool m_selectable = false;
    bool m_dragActive = false;
    int m_spacingX = 20;
    int m_spacingY = 19;
    int m_raiseHeight = 20;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_alignX = ALIGN_CENTRE;
    int m_alignY = ALIGN_CENTRE;
    int m_pressIndex = -1;
    CPoint m_pressPoint;
    CPoint m_releasePoint;
    CPoint m_lastPoint;
    CPoint m_origin;
    CRgn m_region;
    CTableView* m_owner = nullptr;
};

} // namespace Corlith
