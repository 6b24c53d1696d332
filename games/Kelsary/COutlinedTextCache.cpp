/*
 * Draws outlined text by copying a ready picture, rendered at the first request for it. Draw
 * builds a key from the text, both colours and the font handle and looks it up in m_pictures. On a
 * miss it has Render make the picture, after emptying the whole table if that is full. Release has
 * to run on a picture before it is destroyed.
 */
#include "COutlinedTextCache.h"

#include "OutlinedText/DrawOutlinedText.h"

namespace Kelsary {

namespace {

constexpr COLORREF KEY = RGB(255, 0, 255);

std::u16string KeyOf(CFont& font, LPCWSTR text, COLORREF colour, COLORREF outline) {
    std::u16string key = text != nullptr ? text : u"";
    key += u'\x1F';
    const auto handle = reinterpret_cast<std::uintptr_t>(static_cast<HFONT>(font));
    for (const std::uintptr_t value :
         {static_cast<std::uintptr_t>(colour), static_cast<std::uintptr_t>(outline), handle}) {
        // The values go in as raw units with an explicit length, because a zero unit among them
        // would end a plain string append early.
        key += std::u16string(reinterpret_cast<const char16_t*>(&value), sizeof value / sizeof(char16_t));
    }
    return key;
}

} // namespace

COutlinedTextCache::~COutlinedTextCache() {
    for (auto& [key, picture] : m_pictures) {
        Release(*picture);
    }
}

// Puts the DC's first bitmap back: Picture destroys bitmap before dc, and GDI does not delete a
// bitmap that is still selected.
void COutlinedTextCache::Release(Picture& picture) {
    if (picture.original != nullptr) {
        picture.dc.SelectObject(picture.original);
        picture.original = nullptr;
    }
}

std::unique_ptr<COutlinedTextCache::Picture>
COutlinedTextCache::Render(CDC* like, CFont& font, LPCWSTR text, COLORREF colour, COLORREF outline) const {
    auto picture = std::make_unique<Picture>();
    picture->dc.CreateCompatibleDC(like);
    CFont* oldFont = picture->dc.SelectObject(&font);
    const CSize extent = picture->dc.GetTextExtent(text);
    // One pixel more on each side holds the outline, which is why the text is drawn at 1, 1 and
    // not at the corner.
    picture->size = CSize(extent.cx + 2, extent.cy + 2);
    picture->bitmap.CreateCompatibleBitmap(like, picture->size.cx, picture->size.cy);
    picture->original = picture->dc.SelectObject(&picture->bitmap);
    picture->dc.FillSolidRect(0, 0, picture->size.cx, picture->size.cy, KEY);
    picture->dc.SetBkMode(TRANSPARENT);
    picture->dc.SetTextAlign(TA_LEFT | TA_TOP);
    DrawOutlinedText(&picture->dc, text, colour, outline, 1, 1);
    picture->dc.SelectObject(oldFont);
    return picture;
}

void COutlinedTextCache::Draw(CDC* dc, CFont& font, LPCWSTR text, COLORREF colour, COLORREF outline, int x,
                              int y, UINT align) {
    if (dc == nullptr || text == nullptr || *text == 0) {
        return;
    }
    const std::u16string key = KeyOf(font, text, colour, outline);
    auto found = m_pictures.find(key);
    if (found == m_pictures.end()) {
        if (static_cast<int>(m_pictures.size()) >= MAX_PICTURES) {
            for (auto& [unused, picture] : m_pictures) {
                Release(*picture);
            }
            m_pictures.clear();
        }
        found = m_pictures.emplace(key, Render(dc, font, text, colour, outline)).first;
    }
    Picture& picture = *found->second;
    const int width = picture.size.cx - 2;
    // TA_CENTER includes the bit of TA_RIGHT, so centre is tested first and against its full mask.
    const int left = (align & TA_CENTER) == TA_CENTER ? x - width / 2
                     : (align & TA_RIGHT) != 0        ? x - width
                                                      : x;
    // The step back by one pixel undoes the outline margin, so the text itself starts at left, y.
    dc->TransparentBlt(left - 1, y - 1, picture.size.cx, picture.size.cy, &picture.dc, 0, 0, picture.size.cx,
                       picture.size.cy, KEY);
}

} // namespace Kelsary
