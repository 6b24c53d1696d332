#include "CMultiplierPanel.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Vizu {

namespace {

void CopyName(WCHAR (&target)[32], const char16_t* name) {
    std::fill(std::begin(target), std::end(target), u'\0');
    std::char_traits<char16_t>::copy(target, name, std::char_traits<char16_t>::length(name));
}

WORD AsFactor(WORD value) {
    return value == 0 ? 1 : value;
}

} // namespace

void CMultiplierPanel::ResetPanel() {
    m_data = ZeroedRecord<MultiplierData>();
    for (WORD& mark : m_data.doubleMark) {
        mark = 1;
    }
    for (auto& name : m_rowNames) {
        CopyName(name, u"");
    }
    m_commonMultiple = 0;
    m_doublingProduct = 1;
}

void CMultiplierPanel::SetMultiplierData(const MultiplierData& data) {
    m_data = data;
    const WORD me = data.meChair;
    const WORD banker = data.bankerChair;
    if (me < GAME_PLAYER && banker < GAME_PLAYER) {
        WORD rows[GAME_PLAYER];
        if (me == banker) {
            WORD next = 0;
            for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
                if (chair != me) {
                    rows[next++] = chair;
                }
            }
            rows[2] = me;
            CopyName(m_rowNames[0], u"农民甲");
            CopyName(m_rowNames[1], u"农民乙");
            CopyName(m_rowNames[2], u"我");
        } else {
            rows[0] = static_cast<WORD>(GAME_PLAYER - me - banker);
            rows[1] = me;
            rows[2] = banker;
            CopyName(m_rowNames[0], u"农民甲");
            CopyName(m_rowNames[1], u"我");
            CopyName(m_rowNames[2], u"地主");
        }
        for (int row = 0; row < GAME_PLAYER; ++row) {
            m_data.doubleMark[row] = data.doubleMark[rows[row]];
        }
    }
    // 64-bit products kept at the 16-bit ceiling, so a shown total never falls below its factors.
    const unsigned long long common = 1ULL * AsFactor(data.initialMultiple) *
                                      AsFactor(data.showCardMultiple) * AsFactor(data.robMultiple) *
                                      AsFactor(data.backCardMultiple) * AsFactor(data.bombMultiple) *
                                      AsFactor(data.springMultiple) * AsFactor(data.extraMultiple);
    const unsigned long long doubling =
        1ULL * m_data.doubleMark[0] * m_data.doubleMark[1] * m_data.doubleMark[2];
    m_commonMultiple = static_cast<WORD>(std::min<unsigned long long>(common, 0xFFFF));
    m_doublingProduct = static_cast<WORD>(std::min<unsigned long long>(doubling, 0xFFFF));
}

} // namespace Vizu
