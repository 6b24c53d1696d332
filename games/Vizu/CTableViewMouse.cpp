// The mouse on the view: the virtual windows first, then the own hand row and the multiplier head.
#include "CTableView.h"

#include "classlib/Cursor.h"

#include <algorithm>

namespace Vizu {

namespace {
// Depth below the top of the row at which a drag is tested, whatever the height of the mouse.
constexpr int DRAG_DEPTH = 20;

bool IsMouseMessage(UINT message) {
    // In Windows' numbering this range holds the move and the left and right button messages;
    // middle button and wheel lie beyond it, and leaving has a number far off.
    return (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) || message == WM_MOUSELEAVE;
}
} // namespace

// During a drag the virtual windows are passed over, so moves and the release reach the view even
// above a button.
LRESULT CTableView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A press on a button or window drawn on the device is theirs; the rest is the view's.
    if (IsMouseMessage(message) && !m_selectDrag && !m_moveDrag &&
        m_virtualEngine.DefWindowProc(message, wParam, lParam)) {
        return 0;
    }
    return CTovrelViewD3D::WindowProc(message, wParam, lParam);
}

void CTableView::EndMouse() {
    m_downIndex = NO_INDEX;
    m_currentIndex = NO_INDEX;
    m_moved = false;
    m_selectDrag = false;
    m_moveDrag = false;
    m_raisedBefore = 0;
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    CTovrelViewD3D::OnLButtonDown(flags, point);
    CCardControl& hand = m_handRow[OWN_SEAT];
    if (!hand.m_selectable) {
        return;
    }
    const BYTE index = hand.HitTestCard(point);
    if (index == NO_INDEX) {
        return;
    }
    m_downIndex = m_currentIndex = index;
    m_moved = false;
    if (hand.GetCardItem(index)->raised) {
        // Counts the raised cards left of the pressed one, so that OnMouseMove can keep the
        // pressed card under the mouse while the whole group moves.
        m_raisedBefore = 0;
        for (BYTE i = 0; i < index; ++i) {
            m_raisedBefore += hand.GetCardItem(i)->raised ? 1 : 0;
        }
        m_moveDrag = true;
    } else {
        m_selectDrag = true;
    }
    // Lets the release arrive even when the button comes up outside the view; OnLButtonUp gives
    // the capture back.
    SetCapture();
}

void CTableView::TrackMultiplierHead(CPoint point) {
    const bool over = m_multiplierHead.PtInRect(point) != FALSE;
    // Acts only when the mouse enters or leaves the head, as the panel's own state tells whether
    // it is already open.
    if (over != m_multiplierPanel.IsWindowActive()) {
        ShowMultiplierPanel(over);
    }
}

void CTableView::OnMouseMove(UINT flags, CPoint point) {
    CTovrelViewD3D::OnMouseMove(flags, point);
    CCardControl& hand = m_handRow[OWN_SEAT];
    hand.SetHandCursor(point);
    if ((m_selectDrag || m_moveDrag) && hand.GetCardCount() > 0) {
        const CPoint origin = hand.GetRowOrigin();
        const CSize size = hand.GetRowSize();
        // The mouse is pulled into the row: left of it means the first card, right of it the last,
        // and its height does not matter.
        const CPoint inRow(std::clamp<int>(point.x, origin.x, origin.x + size.cx - 1), origin.y + DRAG_DEPTH);
        const BYTE index = hand.HitTestCard(inRow);
        if (index != NO_INDEX && index != m_currentIndex) {
            // Set on reaching another card and kept even if the mouse returns to the first, so
            // such a drag no longer counts as a click.
            m_moved = true;
            m_currentIndex = index;
            if (m_moveDrag) {
                // With two raised cards before the pressed one and the mouse on index 6, the group
                // goes to 4. The floor of 0 keeps a negative result from wrapping in a BYTE.
                hand.MoveRaisedCards(static_cast<BYTE>(std::max(0, index - m_raisedBefore)));
            } else {
                hand.SetDragMarks(m_downIndex, index);
            }
            Redraw();
        }
    }
    TrackMultiplierHead(point);
}

void CTableView::OnLButtonUp(UINT flags, CPoint point) {
    CTovrelViewD3D::OnLButtonUp(flags, point);
    if (!m_selectDrag && !m_moveDrag) {
        return;
    }
    CCardControl& hand = m_handRow[OWN_SEAT];
    // Taken before the toggle, as the straight test below compares the counts before and after.
    const BYTE raisedBefore = hand.RaisedCount();
    const bool plainClick = !m_moved;
    if (plainClick) {
        // A press without movement toggles the one card, whichever kind of drag the press had
        // begun.
        hand.ToggleRaisedRange(m_downIndex, m_downIndex);
        SendEngineMessage(IDM_CHECK_OUT_BUTTON, 0, 0);
    } else if (m_selectDrag) {
        // The drag may have run leftwards, so the ends are put in order first.
        hand.ToggleRaisedRange(std::min(m_downIndex, m_currentIndex), std::max(m_downIndex, m_currentIndex));
        SendEngineMessage(IDM_CHECK_OUT_BUTTON, 0, 0);
    } else {
        hand.LowerAll();
        SendEngineMessage(IDM_SORT_CARD, 3, 0);
        SendEngineMessage(IDM_CHECK_OUT_BUTTON, 0, 0);
    }
    // One card up and a second clicked: the straight between them, when the hand holds it.
    if (plainClick && raisedBefore == 1 && hand.RaisedCount() == 2) {
        // Room for two is enough, since the count was just found to be 2.
        BYTE raised[2];
        hand.GetRaisedCards(raised, 2);
        hand.RaiseStraight(raised[0], raised[1]);
        SendEngineMessage(IDM_CHECK_OUT_BUTTON, 0, 0);
    }
    if (GetCapture() == this) {
        ReleaseCapture();
    }
    // Resets the indexes, so it must follow their use in the toggles above.
    EndMouse();
    Redraw();
}

void CTableView::OnLButtonDblClk(UINT flags, CPoint point) {
    CTovrelViewD3D::OnLButtonDblClk(flags, point);
    CCardControl& hand = m_handRow[OWN_SEAT];
    if (!hand.m_selectable) {
        return;
    }
    const CardItem* item = hand.GetCardUnderPoint(point);
    // On a card the double click raises by its value; beside the cards it lowers the whole hand
    // and disables the play button.
    if (item != nullptr) {
        hand.RaiseByValue(item->card);
        SendEngineMessage(IDM_CHECK_OUT_BUTTON, 0, 0);
    } else {
        EnableButton(IDC_OUT_CARD, false);
        hand.LowerAll();
    }
    Redraw();
}

BOOL CTableView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    GetCursorPos(&point);
    // GetCursorPos gives screen coordinates, whereas the row is tested in client coordinates.
    ScreenToClient(&point);
    if (m_handRow[OWN_SEAT].SetHandCursor(point)) {
        return TRUE;
    }
    return CTovrelViewD3D::OnSetCursor(window, hitTest, message);
}

} // namespace Vizu
