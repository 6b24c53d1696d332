// A font with its own text drawing: each draw sets the font, the colour, a transparent background and
// the alignment for itself and leaves the device context as it found it.
#pragma once

#include "classlib/CDC.h"
#include "classlib/CFont.h"
#include "classlib/WinTypes.h"

class CWnd;

class CDFontEx {
public:
    // height: the characters' height in pixels; weight 400 normal, 700 bold. A null face is "宋体".
    bool CreateFontW(CWnd* window, LPCWSTR face, int height, int weight);
    void DeleteFont() { m_font.DeleteObject(); }
    // Null handle until created.
    CFont& GetFont() { return m_font; }

    // At a point, aligned by TA_* flags (TA_CENTER centres the text on x); without a created font the
    // context's own font is used.
    bool DrawTextW(CDC* dc, LPCWSTR text, int x, int y, COLORREF colour, UINT align);
    // In a rectangle, formatted by DT_* flags.
    bool DrawTextW(CDC* dc, LPCWSTR text, RECT* rect, COLORREF colour, UINT format);

    // The same with a font of that height and weight made for the one draw.
    static bool DrawTextW(CWnd* window, CDC* dc, int height, int weight, LPCWSTR text, int x, int y,
                          COLORREF colour, UINT align);
    static bool DrawTextW(CWnd* window, CDC* dc, int height, int weight, LPCWSTR text, RECT* rect,
                          COLORREF colour, UINT format);

private:
    template <typename Drawing> bool WithText(CDC* dc, LPCWSTR text, COLORREF colour, Drawing drawing);

    CFont m_font;
};
