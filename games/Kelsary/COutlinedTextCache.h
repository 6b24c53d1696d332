// Outlined text drawn from pictures: each text in its font and colours is drawn once (eight times in
// the outline colour around the point, then in the text colour) onto a key colour, and later draws copy
// that picture without its key. The table redraws every text at every paint; the fonts it caches are
// made without antialiasing, so no pixel blends with the key.
#pragma once

#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/CFont.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Kelsary {

class COutlinedTextCache {
public:
    COutlinedTextCache() = default;
    ~COutlinedTextCache();
    COutlinedTextCache(const COutlinedTextCache&) = delete;
    COutlinedTextCache& operator=(const COutlinedTextCache&) = delete;

    // The text's top at y; x is its left, centre or right by TA_LEFT, TA_CENTER or TA_RIGHT.
    void Draw(CDC* dc, CFont& font, LPCWSTR text, COLORREF colour, COLORREF outline, int x, int y,
              UINT align);
    int Size() const { return static_cast<int>(m_pictures.size()); }

    static constexpr int MAX_PICTURES = 256;

private:
    struct Picture {
        CDC dc;
        CBitmap bitmap;
        CBitmap* original = nullptr;
        CSize size{0, 0};
    };
    std::unique_ptr<Picture> Render(CDC* like, CFont& font, LPCWSTR text, COLORREF colour,
                                    COLORREF outline) const;
    static void Release(Picture& picture);

    std::unordered_map<std::u16string, std::unique_ptr<Picture>> m_pictures;
};

} // namespace Kelsary
