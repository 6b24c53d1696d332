// One seat's row of cards, drawn by the table view (no window of its own). The first card is the hole
// card: it shows its face only while the hole is shown.
#pragma once

#include "CRuleLogic.h"
#include "vanthimage/CPngImage.h"

namespace Jorvale {

inline constexpr UINT IDC_CARD_CURSOR = 179;

class CCardControl {
public:
    virtual ~CCardControl() = default;

    // False and nothing changed for more than five cards.
    bool SetCards(const BYTE* cards, WORD count);
    // 0 when the buffer is smaller than the row.
    WORD GetCards(BYTE* buffer, WORD size) const;
    WORD GetCardCount() const { return m_cardCount; }
    // Alignments: horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre, 2 bottom.
    void SetCardPosition(int x, int y, int horizontal, int vertical);
    // The small set ("GAME_CARD_MID", spacing 17) for the other seats.
    void LoadCardImages(bool small);
    void Draw(CDC* dc);

    CPoint GetOriginPoint() const;
    CPoint GetNextCardPoint() const;
    CPoint GetCenterPoint() const;
    // The card under the point, -1 for none.
    int HitTestCard(CPoint point) const;
    // Over the hole card while peeking is allowed: shows the peek cursor; true then.
    bool OnSetCursorAt(CPoint point);
    // A click on the hole card while peeking is allowed turns it; true then.
    bool OnPeekClick(CPoint point);

    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int RowWidth() const;

    BYTE m_peekAllowed = 0;
    BYTE m_holeShown = 0;

private:
    WORD m_cardCount = 0;
    BYTE m_cards[5]{};
    int m_spacing = 21;
    int m_x = 0;
    int m_y = 0;
    int m_horizontal = 0;
    int m_vertical = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    CPngImage m_cardImage;
};

} // namespace Jorvale
