// Logical fonts.
#pragma once

#include "CGdiObjects.h"

class CDC;
class QFont;

class CFont : public CGdiObject {
public:
    // A negative height is the character height in pixels, a positive one the cell height, 0 the default.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName);
    BOOL CreateFontIndirect(const LOGFONTW* logFont);
    // The size in tenths of a point, at 96 dots per inch.
    BOOL CreatePointFont(int pointSizeTenths, LPCWSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONTW* logFont) const;

    operator HFONT() const { return GdiHandleOf<HFONT>(*this); }
    static CFont* FromHandle(HFONT handle) { return GdiObjectFromHandle<CFont>(handle); }

    const LOGFONTW& LogFont() const { return m_logFont; }

private:
    LOGFONTW m_logFont{};
};

// Platform layer: the font a logical font stands for. Faces the machine lacks ("宋体", "黑体",
// "Arial", ...) fall back to WenQuanYi Micro Hei, which also serves glyphs a present face lacks.
QFont QFontFromLogFont(const LOGFONTW& logFont);
// The logical font drawing starts with: "宋体", 12 pixels.
LOGFONTW DefaultLogFont();
