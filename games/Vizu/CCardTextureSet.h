// The card pictures every row shares: four sheets of 13 columns by 5 rows (row = suit; row 4 holds the
// jokers, the two backs and, in column 12, the mark laid over dragged-over cards).
#pragma once

#include "brannic/CD3DTexture.h"
#include "classlib/Geometry.h"

namespace Vizu {

inline constexpr int CARD_BIG = 0;
inline constexpr int CARD_SMALL = 1;
inline constexpr int CARD_BACK_LEFT = 2;
inline constexpr int CARD_BACK_RIGHT = 3;
inline constexpr int CARD_KINDS = 4;
inline constexpr int SHEET_COLUMNS = 13;
inline constexpr int SHEET_ROWS = 5;
inline constexpr int MARK_COLUMN = 12;

class CCardTextureSet {
public:
    virtual ~CCardTextureSet() = default;

    static CCardTextureSet& Instance();

    void LoadTextures(CD3DDevice* device);
    // The cell of a kind; (0, 0) for a kind outside 0..3 or a sheet not loaded.
    CSize GetCardSize(int kind) const;
    const CD3DTexture* Sheet(int kind) const;

private:
    CD3DTexture m_sheets[CARD_KINDS];
};

} // namespace Vizu
