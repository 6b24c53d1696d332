// The panel that lists the factors of the current multiplier while the pointer rests on its head.
#pragma once

#include "VizuProtocol.h"
#include "brannic/CD3DFont.h"
#include "brannic/CD3DTexture.h"
#include "brannic/CVirtualWindow.h"

namespace Vizu {

class CMultiplierPanel : public CVirtualWindow {
public:
    void ResetPanel();
    void SetMultiplierData(const MultiplierData& data);

    void OnWindowCreate(CD3DDevice* device) override;
    void OnWindowDestroy(CD3DDevice* device) override;
    void OnWindowRender(CD3DDevice* device, int x, int y) override;
    // The size it takes when created: its background's.
    CSize PanelSize(CD3DDevice* device);

    const MultiplierData& Data() const { return m_data; }
    const WCHAR* RowName(int row) const { return m_rowNames[row]; }
    WORD CommonMultiple() const { return m_commonMultiple; }
    WORD DoublingProduct() const { return m_doublingProduct; }

private:
    void DrawFactor(CD3DDevice* device, const char16_t* label, WORD factor, int x, int y) const;

    CD3DFont m_font;
    CD3DTexture m_back;
    CD3DTexture m_baseDigits;
    CD3DTexture m_processDigits;
    CD3DTexture m_playersDigits;
    MultiplierData m_data = ZeroedRecord<MultiplierData>();
    WCHAR m_rowNames[GAME_PLAYER][32] = {};
    WORD m_commonMultiple = 0;
    WORD m_doublingProduct = 1;
};

} // namespace Vizu
