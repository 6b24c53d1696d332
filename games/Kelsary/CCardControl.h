// A seat's tile window: a child window of the table view showing that seat's tiles side by side, in the
// shape of its tiles. The own window may offer a peek: while its first tile is face down the player
// sees its face by moving the pointer over the tile's uncovered strip.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CRgn.h"
#include "classlib/CWnd.h"

namespace Kelsary {

inline constexpr UINT IDB_TILES = 148;
inline constexpr BYTE EMPTY_PLACE = 255;

// Alignment of the window to its anchor.
inline constexpr int ALIGN_START = 0;
inline constexpr int ALIGN_CENTRE = 1;
inline constexpr int ALIGN_END = 2;

class CCardControl : public CWnd {
public:
    // The first window loads the tile sheet that every window shares.
    CCardControl();
    ~CCardControl() override;

    using CWnd::Create;
    BOOL Create(CWnd* parent, UINT id);

    // Replaces the tiles (a negative count is an invalid argument) and lays the window out again.
    int SetCards(const BYTE tiles[], int count);
    // Appends one tile.
    void AddCard(BYTE tile);
    int GetCards(BYTE out[], int maxCount) const;
    int GetCardCount() const { return m_tiles.GetCount(); }
    BYTE GetCard(int index) const { return m_tiles[index]; }

    void SetShowFace(bool showFace);
    bool IsShowFace() const { return m_showFace; }
    void SetPeekEnabled(bool enabled) { m_peekEnabled = enabled; }
    bool IsPeekEnabled() const { return m_peekEnabled; }
    bool IsPeeking() const { return m_peeking; }
    void EndPeek();

    void SetAnchor(int x, int y, int alignX, int alignY);
    CPoint GetAnchor() const { return {m_anchorX, m_anchorY}; }
    void UpdateLayout();
    // The window's size for its tiles.
    CSize LayoutSize() const;

    static int CellWidth();
    static int CellHeight();
    static constexpr int SPACING = 18;
    // Draws one tile cell of the shared sheet (the back for 0 or a byte with no face) with the magenta
    // key; the view draws its own tiles with it too.
    static void DrawTile(CDC& dc, int x, int y, BYTE tile, bool face);
    static void DrawTile(CDC& dc, int x, int y, int width, int height, BYTE tile, bool face);

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint() override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    bool OverPeekStrip(CPoint point) const;
    void DrawPeekStrip();
    void RepaintPeekStrip();
    int PeekStripWidth() const;

    CDynamicArray<BYTE> m_tiles;
    bool m_peekEnabled = false;
    bool m_showFace = false;
    bool m_peeking = false;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_alignX = ALIGN_CENTRE;
    int m_alignY = ALIGN_CENTRE;
    CRgn m_region;
};

} // namespace Kelsary
