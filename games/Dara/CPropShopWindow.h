// The prop shop: buys a quantity of one prop with the carried gold. The quantity edit stands over the
// main window while the shop is fully shown.
#pragma once

#include "CGlFont.h"
#include "CGlImageButton.h"
#include "GameEdits.h"
#include "classlib/CFont.h"

#include <array>
#include <cstdint>

namespace Dara {

constexpr UINT IDC_SHOP_QUANTITY = 2021;

class CPropShopWindow : public CGlWidget {
public:
    static constexpr int WindowId = 3003;

    void SetProp(const std::int64_t* gold, int propId, int held, int price);
    // Buys as the buy button does, and hides.
    void Close() override;

    void OnCreate(CGlDevice* device) override;
    void OnDestroy() override;
    void SetWindowPos(int x, int y, int width, int height, int flags) override;
    void OnMouse(UINT, WPARAM, int, int) override {}
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override;
    bool OnHide() override;
    void OnHidden() override {}

    CQuantityEdit& Edit() { return m_edit; }
    int GetPropId() const { return m_propId; }
    int GetQuantity() const { return m_edit.m_quantity; }
    // 0 close (100), 1 buy (101).
    CGlImageButton& Button(int index) { return m_buttons[static_cast<std::size_t>(index)]; }

private:
    void Buy();
    void DrawFrame(CGlDevice* device, int x, int y);

    const std::int64_t* m_gold = nullptr;
    int m_propId = 0;
    int m_held = 0;
    int m_price = 0;
    CGlFont m_font;
    CFont m_editFont;
    CQuantityEdit m_edit;
    std::array<CGlImageButton, 2> m_buttons;
};

} // namespace Dara
