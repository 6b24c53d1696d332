// Outlined text, as eight draws in the outline colour one pixel around the point and one in the text
// colour on top. The nine draws are made once into a picture on a key colour, again only when the text,
// its colours, font or layout change, and the picture is drawn without its key where the text goes: the
// table redraws every seat's texts at every paint.
#pragma once

#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/CString.h"
#include "vanthimage/CDFontEx.h"

namespace Hessory {

class COutlinedText {
public:
    COutlinedText() = default;
    ~COutlinedText();
    COutlinedText(const COutlinedText&) = delete;
    COutlinedText& operator=(const COutlinedText&) = delete;

    // At a point, aligned by TA_* flags (top edge at y).
    void DrawAt(CDC* dc, CDFontEx& font, LPCWSTR text, COLORREF colour, COLORREF outline, int x, int y,
                UINT align);
    // In a rectangle, formatted by DT_* flags.
    void DrawIn(CDC* dc, CDFontEx& font, LPCWSTR text, COLORREF colour, COLORREF outline, const CRect& rect,
                UINT format);

private:
    struct Layout {
        CString text;
        COLORREF colour = 0;
        COLORREF outline = 0;
        const CDFontEx* font = nullptr;
        bool inRect = false;
        UINT flags = 0;
        CSize rectSize;
        bool operator==(const Layout&) const = default;
    };
    // The picture for this layout; false when it cannot be made.
    bool Prepare(CDFontEx& font, const Layout& layout);
    void Blend(CDC* dc, CPoint anchor);
    void ReleaseBitmap();

    Layout m_layout;
    bool m_ready = false;
    // Where the picture's top-left lies from the point (or the rectangle's top-left).
    CPoint m_offset;
    CSize m_size;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_original = nullptr;
};

} // namespace Hessory
