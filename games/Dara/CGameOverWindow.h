// The settlement window: the catch per fish kind with its value, the spending and the net result.
#pragma once

#include "CGlFont.h"
#include "CGlImageButton.h"

#include <array>
#include <cstdint>

namespace Dara {

class CGameOverWindow : public CGlWidget {
public:
    static constexpr int WindowId = 1001;
    static constexpr int KindCount = 14;
    static constexpr int ShownKinds = 12;

    void SetResult(const DWORD daraCount[KindCount], const DWORD daraValue[KindCount], std::int64_t daraGain,
                   std::int64_t shotSpending, std::int64_t propSpending, std::int64_t eventGain,
                   std::int64_t heldPropValue);
    // The kind shown in cell i (0..11): 11 down to 0.
    static int KindOfCell(int cell) { return ShownKinds - 1 - cell; }
    // "x%ld" of count x value, in 64 bits.
    CString CellAmountText(int kind) const;
    std::int64_t NetResult() const { return m_daraGain - m_shotSpending - m_propSpending; }

    void OnCreate(CGlDevice* device) override;
    void OnMouse(UINT, WPARAM, int, int) override {}
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override {}
    bool OnHide() override { return true; }
    void OnHidden() override {}

private:
    void DrawAmount(CGlDevice* device, LPCWSTR icon, LPCWSTR strip, std::int64_t amount, int iconX, int iconY,
                    int textX, int textY);

    std::array<DWORD, KindCount> m_count{};
    std::array<DWORD, KindCount> m_value{};
    std::int64_t m_daraGain = 0;
    std::int64_t m_shotSpending = 0;
    std::int64_t m_propSpending = 0;
    std::int64_t m_eventGain = 0;
    std::int64_t m_heldPropValue = 0;
    CGlFont m_font;
    CGlImageButton m_back;
    CGlImageButton m_close;
    CGlImageButton m_ok;
};

} // namespace Dara
