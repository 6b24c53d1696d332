// The table view's pictures, loaded once from the program's resources.
#pragma once

#include "COutlinedLabel.h"
#include "CTableView.h"
#include "classlib/CBitmap.h"
#include "classlib/CFont.h"

namespace Mennick {

// The drawing code divides a picture's width or height by these counts to get the cell size, so a
// replacement picture must keep the same number of equal cells.
inline constexpr int WIND_CELLS = 4;
inline constexpr int WIN_ORDER_CELLS = 4;
inline constexpr int ACTION_COLUMNS = 12;
inline constexpr int ACTION_ROWS = 6;
inline constexpr int ARROW_CELLS = 4;
inline constexpr int NUMBER_CELLS = 12;
inline constexpr int TEXT_HEIGHT = 12; // names, the base score and the kong amounts

// The table's background, tiled and centred, composed once per view size.
class CBackgroundCache {
public:
    CBackgroundCache() = default;
    ~CBackgroundCache() {
        // GDI cannot delete a bitmap while it is selected into a context, and m_bitmap is
        // destroyed before m_dc because it is declared after it. The former bitmap therefore goes
        // back first.
        if (m_before != nullptr) {
            m_dc.SelectObject(m_before);
        }
    }
    CBackgroundCache(const CBackgroundCache&) = delete;
    CBackgroundCache& operator=(const CBackgroundCache&) = delete;

    bool Fits(int width, int height) const { return m_valid && m_size.cx == width && m_size.cy == height; }
    // An empty context of the size, ready to be drawn into; null when none can be made.
    CDC* Prepare(CDC* dc, int width, int height) {
        // Cleared first, so that each failure below leaves Fits false and the caller does not copy
        // a stale or missing bitmap.
        m_valid = false;
        if (m_dc.GetSafeHdc() == nullptr && !m_dc.CreateCompatibleDC(dc)) {
            return nullptr;
        }
        // The old bitmap must leave the context before DeleteObject can free it.
        if (m_before != nullptr) {
            m_dc.SelectObject(m_before);
            m_before = nullptr;
        }
        m_bitmap.DeleteObject();
        // Made from the target context, not m_dc: a new memory context holds a monochrome bitmap,
        // and a bitmap compatible with it would be monochrome too.
        if (!m_bitmap.CreateCompatibleBitmap(dc, width, height)) {
            return nullptr;
        }
        m_before = m_dc.SelectObject(&m_bitmap);
        m_size = CSize(width, height);
        // Set before anything has been drawn, so the caller must fill the returned context at
        // once; DrawBackground does so before its copy.
        m_valid = true;
        return &m_dc;
    }
    // Copies at the cached size without scaling, so it is for use only after Fits or a successful
    // Prepare.
    void Draw(CDC* dc) { dc->BitBlt(0, 0, m_size.cx, m_size.cy, &m_dc, 0, 0, SRCCOPY); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_before = nullptr;
    CSize m_size{0, 0};
    bool m_valid = false;
};

// Held by CTableView through a unique_ptr to a type its header only declares, so the view's
// constructor and destructor must be defined where this struct is complete. Load has to run before
// the first paint, as the drawing code takes its font and pictures from here.
struct CTableView::Pictures {
    void Load(HINSTANCE instance) {
        viewBack.LoadFromResource(instance, IDB_VIEW_BACK);
        viewCentre.LoadFromResource(instance, IDB_VIEW_CENTRE);
        userWind.LoadFromResource(instance, IDB_USER_WIND);
        outCardTip.LoadFromResource(instance, IDB_OUT_CARD_TIP);
        waitTip.LoadFromResource(instance, IDB_WAIT_TIP);
        outCardFrame.LoadFromResource(instance, IDB_OUT_CARD_FRAME);
        unused170.LoadFromResource(instance, IDB_UNUSED_170);
        winOrder.LoadFromResource(instance, IDB_WIN_ORDER);
        trustee.LoadImageW(instance, u"TRUSTEE");
        actionAnimation.LoadImageW(instance, u"ActionAni");
        discardArrow.LoadImageW(instance, u"DISC");
        turnArrow.LoadImageW(instance, u"ARROW");
        cellScore.LoadImageW(instance, u"CELL_SCORE");
        numberWin.LoadImageW(instance, u"NUM_WIN");
        numberLost.LoadImageW(instance, u"NUM_LOST");
        exposedKong.LoadImageW(instance, u"GUA_FENG");
        concealedKong.LoadImageW(instance, u"XIAO_YU");
        // The negative height asks for a character height of 12, without the font's internal
        // leading.
        font.CreateFont(-TEXT_HEIGHT, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                        u"宋体");
    }

    CBitImage viewBack;
    CBitImage viewCentre;
    CBitImage userWind;
    CBitImage outCardTip;
    CBitImage waitTip;
    CBitImage outCardFrame;
    CBitImage unused170;
    CBitImage winOrder;
    CPngImage trustee;
    CPngImage actionAnimation;
    CPngImage discardArrow;
    CPngImage turnArrow;
    CPngImage cellScore;
    CPngImage numberWin;
    CPngImage numberLost;
    CPngImage exposedKong;
    CPngImage concealedKong;
    CFont font; // without smoothing: the labels keep clean edges on their key colour
    COutlinedLabel names[SEAT_COUNT];
    COutlinedLabel cellScoreText;
    CBackgroundCache background;
};

} // namespace Mennick
