/*
 * Draws text in its own font. Both instance draws go through WithText, which saves the context,
 * sets font and colours, runs the given drawing and restores the context. The static draws build a
 * font for one call and use the same path.
 */
#include "CDFontEx.h"

#include <cstdlib>

bool CDFontEx::CreateFontW(CWnd*, LPCWSTR face, int height, int weight) {
    m_font.DeleteObject();
    const LPCWSTR faceName = face != nullptr ? face : u"宋体";
    // The negative height asks for character height rather than cell height, so 16 and -16 both
    // give -16.
    return m_font.CreateFont(-std::abs(height), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                             faceName) != FALSE;
}

template <typename Drawing> bool CDFontEx::WithText(CDC* dc, LPCWSTR text, COLORREF colour, Drawing drawing) {
    if (dc == nullptr || text == nullptr) {
        return false;
    }
    const int saved = dc->SaveDC();
    if (m_font.GetSafeHandle() != nullptr) {
        dc->SelectObject(&m_font);
    }
    dc->SetTextColor(colour);
    dc->SetBkMode(TRANSPARENT);
    const bool drawn = drawing(*dc);
    // This also takes m_font out of the context, so a static draw's local font is no longer
    // selected when it is destroyed.
    dc->RestoreDC(saved);
    return drawn;
}

bool CDFontEx::DrawTextW(CDC* dc, LPCWSTR text, int x, int y, COLORREF colour, UINT align) {
    return WithText(dc, text, colour, [&](CDC& target) {
        target.SetTextAlign(align);
        return target.TextOut(x, y, text) != FALSE;
    });
}

bool CDFontEx::DrawTextW(CDC* dc, LPCWSTR text, RECT* rect, COLORREF colour, UINT format) {
    // Checked here because WithText sees only the context and the text.
    if (rect == nullptr) {
        return false;
    }
    return WithText(dc, text, colour, [&](CDC& target) { return target.DrawText(text, rect, format) != 0; });
}

bool CDFontEx::DrawTextW(CWnd* window, CDC* dc, int height, int weight, LPCWSTR text, int x, int y,
                         COLORREF colour, UINT align) {
    CDFontEx font;
    // If no font can be made, the text is drawn in the context's own font.
    font.CreateFontW(window, nullptr, height, weight);
    return font.DrawTextW(dc, text, x, y, colour, align);
}

bool CDFontEx::DrawTextW(CWnd* window, CDC* dc, int height, int weight, LPCWSTR text, RECT* rect,
                         COLORREF colour, UINT format) {
    CDFontEx font;
    font.CreateFontW(window, nullptr, height, weight);
    return font.DrawTextW(dc, text, rect, colour, format);
}
