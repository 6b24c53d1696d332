// A row of cards in a child window of the table view: the own hand, or the face-up card of the deal.
// The player raises cards by clicking or dragging; the raised cards are what an out-card plays.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CWnd.h"

namespace Corlith {

class CTableView;

// Messages the control posts to the engine through its owner.
inline constexpr UINT IDM_CARD_RAISED = WM_USER + 500;
inline constexpr UINT IDM_CARD_RIGHT_CLICK = WM_USER + 501;

struct CardItem {
    BYTE raised; // 1: raised
    BYTE card;
    BYTE marked; // 1: marked by a drag
};

class CCardControl : public CWnd {
public:
    CCardControl() = default;
    ~CCardControl() override = default;

    // Raises CInvalidArgException for a negative count.
    void SetCards(const BYTE cards[], int count);
    int GetCardCount() const { return m_items.GetCount(); }
    // Every card byte in order; out holds as many bytes as the control has cards.
    int GetCards(BYTE out[]) const;
    // The card bytes of the raised items, in order; out holds as many bytes as the control has cards.
    int GetRaisedCards(BYTE out[]) const;
    // Among the first count items, raises every one whose card is one of the n cards.
    void RaiseCards(const BYTE cards[], int n, int count);
    void SetAllRaised(bool raised);

    void SetCardSpacing(int spacingX, int spacingY, int raiseHeight);
    void SetAnchor(int x, int y, int alignX, int alignY);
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

    // Set once the pointer moved during a drag; the view reads and clears it.
    bool m_edgeDrag = false;

private:
    void UpdateLayout();

    CDynamicArray<CardItem> m_items;
    bool m_faceUp = false;
    bool m_selectable = false;
    bool m_dragActive = false;
    int m_spacingX = 20;
    int m_spacingY = 19;
    int m_raiseHeight = 20;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_alignX = 1;
    int m_alignY = 1;
    CTableView* m_owner = nullptr;
};

} // namespace Corlith
