// The panel that lists the factors of the current multiplier while the pointer rests on its head.
#pragma once

#include "VizuProtocol.h"
#include "brannic/CVirtualWindow.h"

namespace Vizu {

class CMultiplierPanel : public CVirtualWindow {
public:
    void ResetPanel();
    void SetMultiplierData(const MultiplierData& data);

    const MultiplierData& Data() const { return m_data; }
    const WCHAR* RowName(int row) const { return m_rowNames[row]; }
    WORD CommonMultiple() const { return m_commonMultiple; }
    WORD DoublingProduct() const { return m_doublingProduct; }

private:
    MultiplierData m_data = ZeroedRecord<MultiplierData>();
    WCHAR m_rowNames[GAME_PLAYER][32] = {};
    WORD m_commonMultiple = 0;
    WORD m_doublingProduct = 1;
};

} // namespace Vizu
