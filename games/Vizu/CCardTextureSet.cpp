/*
 * Loads one card sheet per kind and derives a card's size from the sheet's own dimensions.
 */
#include "CCardTextureSet.h"

#include "classlib/CWinApp.h"

namespace Vizu {

namespace {
// The order must follow the CARD_ kind numbers, since the kind is the index here and in m_sheets.
constexpr const char16_t* SHEET_NAMES[CARD_KINDS] = {u"GAME_CARD", u"GAME_CARD_SMALL", u"BACK_SMALL_LEFT",
                                                     u"BACK_SMALL_RIGHT"};
}

CCardTextureSet& CCardTextureSet::Instance() {
    static CCardTextureSet set;
    return set;
}

void CCardTextureSet::LoadTextures(CD3DDevice* device) {
    for (int kind = 0; kind < CARD_KINDS; ++kind) {
        m_sheets[kind].LoadImageW(device, AfxGetInstanceHandle(), SHEET_NAMES[kind], u"PNG");
    }
}

CSize CCardTextureSet::GetCardSize(int kind) const {
    const CD3DTexture* sheet = Sheet(kind);
    if (sheet == nullptr) {
        return CSize(0, 0);
    }
    return CSize(sheet->GetWidth() / SHEET_COLUMNS, sheet->GetHeight() / SHEET_ROWS);
}

// A non-null result only means the kind is valid; whether the sheet is loaded shows in
// GetCardSize.
const CD3DTexture* CCardTextureSet::Sheet(int kind) const {
    return kind >= 0 && kind < CARD_KINDS ? &m_sheets[kind] : nullptr;
}

} // namespace Vizu
