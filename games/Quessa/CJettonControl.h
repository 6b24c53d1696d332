// A seat's stake as a stack of chips, drawn by the table view: up to six chips, the largest
// denominations first, 5 pixels apart upwards from the anchor.
#pragma once

#include "classlib/CDC.h"
#include "classlib/WinTypes.h"
#include "vanthimage/CPngImage.h"

#include <vector>

namespace Quessa {

inline constexpr int JETTON_KINDS = 14;
inline constexpr int MAX_DRAWN_JETTONS = 6;
inline constexpr int JETTON_STEP = 5;

class CJettonControl {
public:
    CJettonControl() = default;

    void LoadPicture();
    void SetAnchor(int x, int y);
    void SetScore(INT64 score) { m_score = score; }
    // Saturates at the ends of INT64.
    void AddScore(INT64 score);
    INT64 GetScore() const { return m_score; }
    CPoint GetAnchor() const { return m_anchor; }
    void Draw(CDC* dc);

    // The chip cells (0 = 1 .. 13 = 5000000) drawn for a stake, bottom first.
    static std::vector<int> ChipsOf(INT64 score);

private:
    CPngImage m_picture;
    CPoint m_anchor;
    INT64 m_score = 0;
};

} // namespace Quessa
