// The hole cards of a chair and the board: a windowless row of up to five cards from the card sheet,
// face up or backs, with the winning frame (shown while the blink is on) and the best-five mark.
#pragma once

#include "classlib/CDC.h"
#include "classlib/CWnd.h"
#include "classlib/Geometry.h"
#include "vanthimage/CPngImage.h"

namespace Ivrenna {

inline constexpr BYTE MAX_CONTROL_CARDS = 5;
inline constexpr BYTE NO_CARD = 255; // an item that is not drawn

// Alignment of a control to its anchor.
inline constexpr int ALIGN_LEFT = 0; // and top
inline constexpr int ALIGN_CENTRE = 1;
inline constexpr int ALIGN_RIGHT = 2; // and bottom

class CCardControl {
public:
    struct Item {
        BYTE winning;
        BYTE best;
        BYTE raised;
        BYTE card;
    };

    virtual ~CCardControl() = default;

    // False for more than five cards; the marks are cleared.
    bool SetCards(const BYTE* cards, BYTE count);
    BYTE GetCardCount() const { return m_count; }
    const Item& GetItem(BYTE index) const { return m_items[index]; }
    // Each marks, for every card listed, the first item with that card not yet marked; true when all
    // were found.
    bool MarkWinningCards(const BYTE* cards, BYTE count);
    bool MarkBestCards(const BYTE* cards, BYTE count);
    void SetSpacing(int horizontal, int vertical, int raise);
    void SetAnchor(CPoint anchor, int xAlign, int yAlign);
    void SetFaceUp(bool faceUp) { m_faceUp = faceUp; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    void LoadImages(CWnd* owner);

    int CellWidth() const { return m_cardSheet.GetWidth() / 13; }
    int CellHeight() const { return m_cardSheet.GetHeight() / 5; }
    CSize GetSize() const;
    // The top left corner of the first card's cell row.
    CPoint GetOrigin() const;
    // Where item `index` is drawn, in the drawing's co-ordinates.
    CPoint GetCardPoint(BYTE index) const;

    void Draw(CDC* dc, bool blinkOn);

private:
    bool Mark(const BYTE* cards, BYTE count, BYTE Item::*mark);

    BYTE m_horizontal = 1;
    BYTE m_faceUp = 1;
    BYTE m_count = 0;
    Item m_items[MAX_CONTROL_CARDS]{};
    int m_horizontalSpacing = 19;
    int m_verticalSpacing = 17;
    int m_raise = 20;
    CPoint m_anchor;
    int m_xAlign = ALIGN_LEFT;
    int m_yAlign = ALIGN_LEFT;
    CPngImage m_cardSheet;
    CPngImage m_bestMark;
    CPngImage m_winningFrame;
};

} // namespace Ivrenna
