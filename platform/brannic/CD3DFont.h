// A font that draws one line of text into the device's back buffer in an ARGB colour. Faces the
// machine lacks fall back as the class library's fonts do.
#pragma once

#include "classlib/GdiTypes.h"
#include "classlib/Geometry.h"

#include <memory>

class CD3DDevice;
class QFont;

class CD3DFont {
public:
    CD3DFont();
    ~CD3DFont();
    CD3DFont(const CD3DFont&) = delete;
    CD3DFont& operator=(const CD3DFont&) = delete;

    // Replaces the font made before. The character count is a cache size hint; nothing needs it here.
    bool CreateFontW(LOGFONTW& logFont, UINT characterCount);
    void DeleteFont();

    // The text as one line in the rectangle, clipped to it unless DT_NOCLIP: DT_LEFT, DT_CENTER or
    // DT_RIGHT across, DT_TOP, DT_VCENTER or DT_BOTTOM down, DT_END_ELLIPSIS cuts the text to the width
    // with "...". Returns the height of the line drawn; 0 when nothing is drawn (no font, no scene).
    int DrawTextW(CD3DDevice* device, LPCWSTR text, CRect rect, UINT format, DWORD argb) const;

private:
    struct Lines;
    std::unique_ptr<QFont> m_font;
    // The lines drawn so far, laid out once: a table redraws the same texts every frame.
    std::unique_ptr<Lines> m_lines;
};
