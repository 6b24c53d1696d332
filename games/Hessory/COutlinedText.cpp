/*
 * Draws outlined text through a cached picture: Prepare paints the text over a key colour into a
 * memory context, and Blend copies that picture to the target without the key. DrawAt and DrawIn
 * differ in how Prepare sizes the picture and places the text in it. The position is not part of
 * the cached layout, so text that only moves reuses its picture. If Prepare fails, nothing is
 * drawn and the next call tries again.
 */
#include "COutlinedText.h"

#include <cstdlib>

namespace Hessory {

namespace {

// Room around the text for the outline and for glyphs that reach past their advance.
constexpr int MARGIN = 3;
// The picture's background, left out when it is blended.
constexpr COLORREF KEY = RGB(255, 0, 255);
// How far a channel may stray from the mix of key and outline for a pixel to count as that mix.
constexpr int MIX_TOLERANCE = 24;

int Channel(COLORREF colour, int index) {
    return static_cast<int>((colour >> (8 * index)) & 0xFF);
}

// The outline's smoothed outer edge lies over the key: a pixel mixed of the two becomes the outline
// where the outline covers half of it or more and the key elsewhere, so no key colour shows around
// the text.
COLORREF Unmixed(COLORREF pixel, COLORREF outline) {
    int channel = 0;
    // The channel where key and outline differ most gives the finest measure of cover. With a
    // black outline that is red: pixel (100, 0, 100) gives a cover of 155 / 255 = 0.61 and becomes
    // the outline, (200, 0, 200) gives 0.22 and becomes the key.
    for (int index = 1; index < 3; ++index) {
        if (std::abs(Channel(KEY, index) - Channel(outline, index)) >
            std::abs(Channel(KEY, channel) - Channel(outline, channel))) {
            channel = index;
        }
    }
    const int span = Channel(outline, channel) - Channel(KEY, channel);
    if (span == 0) {
        return pixel;
    }
    const double cover = static_cast<double>(Channel(pixel, channel) - Channel(KEY, channel)) / span;
    if (cover < 0.0 || cover > 1.0) {
        return pixel;
    }
    // One channel could fit by chance, so all three must lie near the mix; with that black outline
    // (200, 100, 200) is 100 off in green and stays as it is.
    for (int index = 0; index < 3; ++index) {
        const double mixed = Channel(KEY, index) + cover * (Channel(outline, index) - Channel(KEY, index));
        if (std::abs(mixed - Channel(pixel, index)) > MIX_TOLERANCE) {
            return pixel;
        }
    }
    return cover >= 0.5 ? outline : KEY;
}
constexpr CPoint OUTLINE_OFFSETS[] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};

} // namespace

COutlinedText::~COutlinedText() {
    // Members are destroyed in reverse order, the bitmap before the context, so it must be
    // deselected here first.
    ReleaseBitmap();
}

// The picture leaves the context before it goes.
void COutlinedText::ReleaseBitmap() {
    if (m_original != nullptr) {
        m_dc.SelectObject(m_original);
        m_original = nullptr;
    }
    m_bitmap.DeleteObject();
}

void COutlinedText::DrawAt(CDC* dc, CDFontEx& font, LPCWSTR text, COLORREF colour, COLORREF outline, int x,
                           int y, UINT align) {
    if (dc != nullptr && text != nullptr && Prepare(font, {text, colour, outline, &font, false, align, {}})) {
        Blend(dc, CPoint(x, y));
    }
}

void COutlinedText::DrawIn(CDC* dc, CDFontEx& font, LPCWSTR text, COLORREF colour, COLORREF outline,
                           const CRect& rect, UINT format) {
    if (dc != nullptr && text != nullptr &&
        Prepare(font, {text, colour, outline, &font, true, format, rect.Size()})) {
        Blend(dc, rect.TopLeft());
    }
}

bool COutlinedText::Prepare(CDFontEx& font, const Layout& layout) {
    if (m_ready && layout == m_layout) {
        return true;
    }
    // Cleared before anything can fail, because m_layout already names the new text while the old
    // picture is still there.
    m_ready = false;
    m_layout = layout;
    if (m_dc.GetSafeHdc() == nullptr && !m_dc.CreateCompatibleDC(nullptr)) {
        return false;
    }
    CPoint anchor;
    if (layout.inRect) {
        m_offset = CPoint(-MARGIN, -MARGIN);
        m_size = CSize(layout.rectSize.cx + 2 * MARGIN, layout.rectSize.cy + 2 * MARGIN);
        anchor = CPoint(MARGIN, MARGIN);
    } else {
        CFont* previous =
            font.GetFont().GetSafeHandle() != nullptr ? m_dc.SelectObject(&font.GetFont()) : nullptr;
        const CSize extent = m_dc.GetTextExtent(layout.text);
        if (previous != nullptr) {
            m_dc.SelectObject(previous);
        }
        // TA_CENTER contains the TA_RIGHT bit, so it has to be tested first and as a whole. A
        // centred text 41 wide has 21 before the point: the picture starts 24 left of it, is 48
        // wide and has its anchor at 24.
        const int before = (layout.flags & TA_CENTER) == TA_CENTER ? extent.cx / 2 + 1
                           : (layout.flags & TA_RIGHT) != 0        ? extent.cx
                                                                   : 0;
        m_offset = CPoint(-before - MARGIN, -MARGIN);
        m_size = CSize(extent.cx + 2 * MARGIN + 1, extent.cy + 2 * MARGIN);
        anchor = CPoint(before + MARGIN, MARGIN);
    }
    if (m_size.cx <= 0 || m_size.cy <= 0) {
        return false;
    }
    ReleaseBitmap();
    if (!m_bitmap.CreateCompatibleBitmap(&m_dc, m_size.cx, m_size.cy)) {
        return false;
    }
    m_original = m_dc.SelectObject(&m_bitmap);
    m_dc.FillSolidRect(0, 0, m_size.cx, m_size.cy, KEY);
    // The outline copies come first so that the text proper covers their inner parts.
    for (const CPoint offset : OUTLINE_OFFSETS) {
        if (layout.inRect) {
            CRect rect(anchor + CSize(offset.x, offset.y), layout.rectSize);
            font.DrawTextW(&m_dc, layout.text, &rect, layout.outline, layout.flags);
        } else {
            font.DrawTextW(&m_dc, layout.text, anchor.x + offset.x, anchor.y + offset.y, layout.outline,
                           layout.flags);
        }
    }
    if (layout.inRect) {
        CRect rect(anchor, layout.rectSize);
        font.DrawTextW(&m_dc, layout.text, &rect, layout.colour, layout.flags);
    } else {
        font.DrawTextW(&m_dc, layout.text, anchor.x, anchor.y, layout.colour, layout.flags);
    }
    for (int y = 0; y < m_size.cy; ++y) {
        for (int x = 0; x < m_size.cx; ++x) {
            const COLORREF pixel = m_dc.GetPixel(x, y);
            if (pixel != KEY) {
                // Blend leaves out just the exact key value, so smoothed edge pixels must be
                // settled to key or outline here.
                const COLORREF unmixed = Unmixed(pixel, layout.outline);
                if (unmixed != pixel) {
                    m_dc.SetPixel(x, y, unmixed);
                }
            }
        }
    }
    m_ready = true;
    return true;
}

void COutlinedText::Blend(CDC* dc, CPoint anchor) {
    dc->TransparentBlt(anchor.x + m_offset.x, anchor.y + m_offset.y, m_size.cx, m_size.cy, &m_dc, 0, 0,
                       m_size.cx, m_size.cy, KEY);
}

} // namespace Hessory
