// One seat's three cards in a small child window shaped like its cards: faces, backs or a marked back.
// While the own player chooses a compare target the control is a clickable target.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CRgn.h"
#include "classlib/CWnd.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Hessory {

// The hand cursor over a seat or a chip that can be clicked.
inline constexpr UINT IDC_CARD_CURSOR = 151;

// Alignment of the control to its anchor.
inline constexpr int ALIGN_START = 0;
inline constexpr int ALIGN_CENTRE = 1;
inline constexpr int ALIGN_END = 2;

// Back overrides: MARK_NONE, or a frame of the sheet's fifth row; MARK_GIVE_UP and MARK_LOST show the
// grey and the cracked back, all six cycle during the open animation.
inline constexpr WORD MARK_NONE = 0xFFFF;
inline constexpr WORD MARK_GIVE_UP = 1;
inline constexpr WORD MARK_LOST = 2;
inline constexpr WORD MARK_COUNT = 6;

// Sheet cells of the fifth row.
inline constexpr int SHEET_COLUMNS = 13;
inline constexpr int SHEET_ROWS = 5;
inline constexpr int BACK_ROW = 4;
inline constexpr int PLAIN_BACK_COLUMN = 2;
inline constexpr int CHOOSING_BACK_COLUMN = 5;
inline constexpr int LOOKED_BACK_COLUMN = 6;

class CCardControl : public CWnd {
public:
    // The card sheet (bitmap 178) is loaded once for all controls.
    CCardControl();
    ~CCardControl() override;

    // Raises CInvalidArgException for a negative count; at most three cards are kept.
    void SetCards(const BYTE cards[], int count);
    void SetCardSpace(int spacing);
    void SetShowFace(bool show);
    void SetCardMark(WORD mark);
    void SetLookMark(bool on);
    void SetSelectable(bool on);
    void SetChooseMark(bool on);
    void SetAnchor(int x, int y, int alignX, int alignY);
    void SetClickMessage(WORD viewSeat, WORD message);
    void SetCardType(BYTE type);

    int GetCardCount() const { return m_cards.GetCount(); }
    // Up to n card bytes into out; the number copied.
    int GetCards(BYTE out[], int n) const;
    CPoint GetOrigin() const { return m_origin; }
    bool IsShowFace() const { return m_showFace == 1; }
    bool IsLookMark() const { return m_lookMark != 0; }
    bool IsSelectable() const { return m_selectable != 0; }
    bool IsChooseMark() const { return m_chooseMark != 0; }
    WORD GetCardMark() const { return m_mark; }
    BYTE GetCardType() const { return m_cardType; }
    int GetCardSpace() const { return m_spacing; }

    static int CellWidth();
    static int CellHeight();
    // The sheet every control draws from; the view draws its flying backs with it.
    static CBitImage& Sheet();
    // The top-left of control with count cards at that anchor.
    static CPoint OriginFor(int x, int y, int alignX, int alignY, int count, int spacing);

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    void Reshape();
    CPoint CellOf(BYTE card) const;

    BYTE m_showFace = 0;
    BYTE m_lookMark = 0;
    BYTE m_selectable = 0;
    BYTE m_chooseMark = 0;
    int m_spacing = 20;
    WORD m_mark = MARK_NONE;
    WORD m_chair = INVALID_CHAIR;
    WORD m_clickMessage = 0;
    BYTE m_cardType = 0;
    CDynamicArray<BYTE> m_cards;
    CRgn m_region;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_alignX = ALIGN_CENTRE;
    int m_alignY = ALIGN_CENTRE;
    CPoint m_origin;
    CPngImage m_cardTypePicture;
};

} // namespace Hessory
