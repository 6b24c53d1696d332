// The own hand in one horizontal row, a child window of the table view, and the colour-count tip it
// opens on a right click. This part holds the data the engine sets and reads; a click reports to the
// engine through the view.
#pragma once

#include "classlib/CString.h"
#include "classlib/CWnd.h"
#include "classlib/RuntimeClass.h"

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
    DECLARE_MESSAGE_MAP()

private:
    CString m_text;
    int m_colourIndex = 0;
    COLORREF m_colours[5] = {RGB(255, 0, 128), RGB(0, 64, 64), RGB(255, 0, 0), RGB(0, 0, 0),
                             RGB(246, 70, 57)};
};

class CCardControl : public CWnd {
public:
    CCardControl() = default;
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
    void OnTimer(UINT_PTR id) override;
    DECLARE_MESSAGE_MAP()

private:
    int m_cardHeight = 105;
    int m_cardWidth = 78;
    int m_horizontalSpacing = 18;
    int m_verticalSpacing = 18;
    int m_raiseDistance = 10;
    int m_groupGap = 15;
    BYTE m_gapCount = 0;
    BYTE m_gapIndices[MAX_GROUP_GAPS]{};
    BYTE m_showFace = 0;
    [[maybe_unused]] BYTE m_horizontal = 1; // read by the drawing and the mouse, with the view
    BYTE m_selectable = 0;
    [[maybe_unused]] BYTE m_dragStart = NO_CARD_INDEX; // read by the mouse, with the view
    BYTE m_cardCount = 0;
    CPoint m_anchor{0, 0};
    int m_xAlign = 0;
    int m_yAlign = 0;
    std::vector<BYTE> m_cards;
    std::vector<BYTE> m_raised;
    CAInfo m_tip;
    CPoint m_tipPoint{TIP_UNSET, TIP_UNSET};
};

} // namespace Fenrow
