// The backs of another chair's hole cards: a windowless row of small cards that all controls draw
// from one shared picture, which is also the card that flies over the table.
#pragma once

#include "CCardControl.h"

namespace Ivrenna {

class CSmallCardControl {
public:
    struct Item {
        BYTE raised;
        BYTE card;
    };

    virtual ~CSmallCardControl() = default;

    // Face-down cards; false for more than five.
    bool SetCardCount(BYTE count);
    bool SetCards(const BYTE* cards, BYTE count);
    BYTE GetCardCount() const { return m_count; }
    void SetSpacing(int horizontal, int vertical, int raise);
    void SetAnchor(CPoint anchor, int xAlign, int yAlign);
    CPoint GetOrigin() const;
    CSize GetSize() const;
    void Draw(CDC* dc);

    // Loads the shared picture once.
    static void LoadImages();
    static int CellWidth();
    static int CellHeight();
    // One small card with its top left corner at (x, y).
    static void DrawCardAt(CDC* dc, int x, int y);

private:
    BYTE m_count = 0;
    Item m_items[MAX_CONTROL_CARDS]{};
    int m_horizontalSpacing = 5;
    int m_verticalSpacing = 0;
    int m_raise = 0;
    CPoint m_anchor;
    int m_xAlign = ALIGN_LEFT;
    int m_yAlign = ALIGN_LEFT;
};

} // namespace Ivrenna
