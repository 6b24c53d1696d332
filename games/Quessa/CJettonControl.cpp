/*
 * Turns a stake into chips and draws them as a stack. Draw works the chips out again from m_score
 * each time, so a changed stake needs no further update.
 */
#include "CJettonControl.h"

#include "ScoreMath.h"
#include "classlib/CWinApp.h"

namespace Quessa {

namespace {

// Must stay ascending and start with 1, so that the search in ChipsOf ends for every positive
// rest.
constexpr INT64 DENOMINATIONS[JETTON_KINDS] = {1,    5,     10,    50,     100,    500,     1000,
                                               5000, 10000, 50000, 100000, 500000, 1000000, 5000000};

} // namespace

void CJettonControl::LoadPicture() {
    m_picture.LoadImageW(AfxGetInstanceHandle(), u"JETTON_VIEW");
}

void CJettonControl::SetAnchor(int x, int y) {
    m_anchor = CPoint(x, y);
}

void CJettonControl::AddScore(INT64 score) {
    m_score = SaturatingAdd(m_score, score);
}

std::vector<int> CJettonControl::ChipsOf(INT64 score) {
    std::vector<int> chips;
    INT64 rest = score;
    // The cap can leave a remainder undrawn: 999 gives 500, four 100s and 50, and the last 49 is
    // not shown.
    while (rest > 0 && chips.size() < MAX_DRAWN_JETTONS) {
        int kind = JETTON_KINDS - 1;
        while (DENOMINATIONS[kind] > rest) {
            --kind;
        }
        chips.push_back(kind);
        rest -= DENOMINATIONS[kind];
    }
    return chips;
}

void CJettonControl::Draw(CDC* dc) {
    if (dc == nullptr || m_picture.IsNull()) {
        return;
    }
    const int width = m_picture.GetWidth() / JETTON_KINDS;
    const int height = m_picture.GetHeight();
    int index = 0;
    for (const int kind : ChipsOf(m_score)) {
        m_picture.DrawImage(dc, m_anchor.x - width / 2, m_anchor.y - JETTON_STEP * index - height / 2, width,
                            height, kind * width, 0);
        ++index;
    }
}

} // namespace Quessa
