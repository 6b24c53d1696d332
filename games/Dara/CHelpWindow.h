// The help window: four picture pages; the bullet page shows the shot costs and the energy threshold.
#pragma once

#include "CGlFont.h"
#include "CGlImageButton.h"

#include <array>

namespace Dara {

class CHelpWindow : public CGlWidget {
public:
    static constexpr int WindowId = 1002;

    void SetPriceTables(const DWORD shotCost[8], const DWORD propPrice[8], int energyThreshold);
    int GetPage() const { return m_page; }

    void OnCreate(CGlDevice* device) override;
    void OnMouse(UINT, WPARAM, int, int) override {}
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override {}
    bool OnHide() override { return true; }
    void OnHidden() override {}

private:
    int m_page = 0;
    std::array<DWORD, 8> m_shotCost{};
    std::array<DWORD, 8> m_propPrice{};
    int m_energyThreshold = 0;
    CGlFont m_font;
    std::array<CGlImageButton, 5> m_buttons; // 200 .. 204
};

} // namespace Dara
