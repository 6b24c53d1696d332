// The own hand in one horizontal row, a child window of the table view, and the colour-count tip it
// opens on a right click. This part holds the data the engine sets and reads; a click reports to the
// engine through the view.
#pragma once

#include "classlib/CRgn.h"
#include "classlib/CString.h"
#include "classlib/CWnd.h"
#include "classlib/RuntimeClass.h"
#include "vanthimage/CPngImage.h"

#include <vector>

namespace Fenrow {

inline constexpr UINT IDM_CARD_CLICK = WM_USER + 70;
inline constexpr UINT IDM_RIGHT_CLICK = WM_USER + 75;

inline constexpr BYTE MAX_GROUP_GAPS = 5;
inline constexpr BYTE MAX_HAND_CARDS = 33;
inline constexpr BYTE NO_CARD_INDEX = 0xFF;
inline constexpr UINT_PTR IDT_HIDE_TIP = 32;
inline constexpr UINT TIP_SHOWN_MS = 2000;
inline constexpr int TIP_UNSET = 1000;
inline constexpr int TIP_MAX_CHARS = 15;
inline constexpr int TIP_CHAR_WIDTH = 8;
inline constexpr int TIP_HEIGHT = 25;
inline constexpr COLORREF TIP_BACKGROUND = RGB(242, 242, 0);
inline constexpr UINT IDC_CARD_CURSOR = 147;

// "%d张%s": the number of hand cards of one colour group, drawn in that group's colour.
class CAInfo : public CWnd {
    DECLARE_DYNAMIC(CAInfo)
public:
    void SetTipText(const CString& text, int colourIndex);
    const CString& Text() const { return m_text; }
    int ColourIndex() const { return m_colourIndex; }
    COLORREF TextColour() const;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    CString m_text;
    int m_colourIndex = 0;
    COLORREF m_colours[5] = {RGB(255, 0, 128), RGB(0, 64, 64), RGB(255, 0, 0), RGB(0, 0, 0),
                             RGB(246, 70, 57)};
};

class CCardControl : public CWnd {
public:
    CCardControl();
    ~CCardControl() override = default;

    void SetShowFace(BYTE show);
    void SetSelectable(BYTE selectable) { m_selectable = selectable; }
    // The group gap becomes horizontal - 1.
    void SetCardSpacing(int horizontal, int vertical, int raise);
    // Alignment 0: the anchor is the left (top) edge, 1: the centre, 2: the right (bottom) edge.
    void SetAnchor(CPoint anchor, int xAlign, int yAlign);
    // At most MAX_GROUP_GAPS indices are kept; returns how many.
    BYTE SetGroupGaps(const BYTE* indices, BYTE count);
    // At most MAX_HAND_CARDS cards; raised null lowers them all.
    bool SetCards(const BYTE* cards, const BYTE* raised, BYTE count);
    BYTE GetRaisedCards(BYTE* out) const;
    BYTE GetCards(BYTE* cards, BYTE* raised) const;
    void ShowCountTip(BYTE count, BYTE colourIndex);
    void UpdateLayout();
    // The card under a client point, NO_CARD_INDEX for none.
    BYTE HitTestCard(CPoint point) const;
    // The size of the row: the group gaps widen it right of the last card.
    CSize RowSize() const;
    const CRgn& WindowRegion() const { return m_windowRegion; }
    BYTE SweepMark(BYTE index) const { return index < MAX_HAND_CARDS ? m_sweepMarks[index] : 0; }
    BYTE DragStart() const { return m_dragStart; }
    bool Dragging() const { return m_dragging != 0; }

    BYTE ShowFace() const { return m_showFace; }
    BYTE Selectable() const { return m_selectable; }
    int HorizontalSpacing() const { return m_horizontalSpacing; }
    int RaiseDistance() const { return m_raiseDistance; }
    int GroupGap() const { return m_groupGap; }
    BYTE GapCount() const { return m_gapCount; }
    const BYTE* GapIndices() const { return m_gapIndices; }
    CPoint Anchor() const { return m_anchor; }
    BYTE CardCount() const { return m_cardCount; }
    CAInfo& Tip() { return m_tip; }
    CPoint TipPoint() const { return m_tipPoint; }
    void SetTipPoint(CPoint point) { m_tipPoint = point; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    BYTE HitAt(int x, int y) const { return HitTestCard(CPoint(x, y)); }
    int CardTop(BYTE index) const { return m_raised[index] != 0 ? 0 : m_raiseDistance; }
    // first..last, both inside the hand; an end on no card makes the range empty.
    void SetMarks(BYTE first, BYTE last, BYTE value);
    void NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);

    int m_cardHeight = 105;
    int m_cardWidth = 78;
    int m_horizontalSpacing = 18;
    int m_verticalSpacing = 18;
    int m_raiseDistance = 10;
    CRgn m_windowRegion;
    int m_groupGap = 15;
    BYTE m_gapCount = 0;
    BYTE m_gapIndices[MAX_GROUP_GAPS]{};
    BYTE m_showFace = 0;
    BYTE m_horizontal = 1;
    BYTE m_selectable = 0;
    BYTE m_dragStart = NO_CARD_INDEX;
    BYTE m_cardCount = 0;
    CPoint m_anchor{0, 0};
    int m_xAlign = 0;
    int m_yAlign = 0;
    std::vector<BYTE> m_cards;
    std::vector<BYTE> m_raised;
    BYTE m_dragging = 0;
    CPoint m_pressPoint{};
    CPoint m_releasePoint{};
    CPoint m_lastPoint{};
    CPngImage m_cardSheet;
    CPngImage m_sweepShadow;
    BYTE m_sweepMarks[MAX_HAND_CARDS]{};
    CAInfo m_tip;
    CPoint m_tipPoint{TIP_UNSET, TIP_UNSET};
};

} // namespace Fenrow
