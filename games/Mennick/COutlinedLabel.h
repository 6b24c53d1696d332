// One outlined text drawn once into a keyed picture and copied by each paint: the eight outline passes
// and the text cost a copy while the text stays the same.
#pragma once

#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/CFont.h"
#include "classlib/CString.h"

namespace Mennick {

class COutlinedLabel {
public:
    COutlinedLabel() = default;
    virtual ~COutlinedLabel();
    COutlinedLabel(const COutlinedLabel&) = delete;
    COutlinedLabel& operator=(const COutlinedLabel&) = delete;

    // The text's top left corner at (x, y), or its top right corner with rightAligned; drawn with the
    // context's font, which must not change between paints of the same text.
    void Draw(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour, int x, int y,
              bool rightAligned = false);

private:
    bool Build(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour);

    CString m_text;
    COLORREF m_textColour = 0;
    COLORREF m_outlineColour = 0;
    bool m_valid = false;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_before = nullptr;
    CSize m_size{0, 0};
};

} // namespace Mennick
