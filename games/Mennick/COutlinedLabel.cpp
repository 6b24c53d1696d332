/*
 * Keeps a text with its outline in a memory bitmap and copies it to the target with a transparent
 * key colour. Draw compares the request with the stored text and colours, has Build render again
 * when they differ, then copies m_size pixels. m_valid is set only at the end of a complete build,
 * so a failed one is tried again by the next Draw.
 */
#include "COutlinedLabel.h"

#include "OutlinedText/DrawOutlinedText.h"

#include <string>

namespace Mennick {

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kOutline = 1; // the outline reaches a pixel beyond the text on every side

} // namespace

COutlinedLabel::~COutlinedLabel() {
    // GDI does not delete a bitmap that is still selected into a context, and m_bitmap is
    // destroyed before m_dc, so the context gets its first bitmap back here.
    if (m_before != nullptr) {
        m_dc.SelectObject(m_before);
    }
}

void COutlinedLabel::Draw(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour, int x, int y,
                          bool rightAligned) {
    if (dc == nullptr || text == nullptr || text[0] == 0) {
        return;
    }
    const bool same =
        m_valid && m_text == text && m_textColour == textColour && m_outlineColour == outlineColour;
    if (!same && !Build(dc, text, textColour, outlineColour)) {
        return;
    }
    // m_size is read after Build, which may have changed it. A text 40 pixels wide gives cx 42;
    // right aligned at x 100, left is 100 - 40 - 1 = 59 and the text fills 60 to 99.
    const int left = (rightAligned ? x - (m_size.cx - 2 * kOutline) : x) - kOutline;
    dc->TransparentBlt(left, y - kOutline, m_size.cx, m_size.cy, &m_dc, 0, 0, m_size.cx, m_size.cy, kKey);
}

bool COutlinedLabel::Build(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour) {
    m_valid = false;
    if (m_dc.GetSafeHdc() == nullptr && !m_dc.CreateCompatibleDC(dc)) {
        return false;
    }
    const CSize extent = dc->GetTextExtent(text, static_cast<int>(std::char_traits<char16_t>::length(text)));
    const CSize size(extent.cx + 2 * kOutline, extent.cy + 2 * kOutline);
    // A text that fits in m_size reuses the bitmap. A null m_before means that none is selected,
    // which forces a new one after a failed creation.
    if (size.cx > m_size.cx || size.cy > m_size.cy || m_before == nullptr) {
        if (m_before != nullptr) {
            m_dc.SelectObject(m_before);
            m_before = nullptr;
        }
        m_bitmap.DeleteObject();
        if (!m_bitmap.CreateCompatibleBitmap(dc, size.cx, size.cy)) {
            return false;
        }
        m_before = m_dc.SelectObject(&m_bitmap);
    }
    m_size = size;
    CFont* font = dc->GetCurrentFont();
    CFont* oldFont = font != nullptr ? m_dc.SelectObject(font) : nullptr;
    m_dc.FillSolidRect(0, 0, size.cx, size.cy, kKey);
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.SetTextAlign(TA_LEFT | TA_TOP);
    DrawOutlinedText(&m_dc, text, textColour, outlineColour, kOutline, kOutline);
    if (oldFont != nullptr) {
        m_dc.SelectObject(oldFont);
    }
    m_text = text;
    m_textColour = textColour;
    m_outlineColour = outlineColour;
    m_valid = true;
    return true;
}

} // namespace Mennick
