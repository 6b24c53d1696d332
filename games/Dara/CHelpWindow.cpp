/*
 * Shows one of four help pictures, picked by the buttons along its lower edge, and writes live
 * numbers over the last one. OnCreate takes the window's size from the first page's texture and
 * places the buttons by it; a button's command changes m_page, which the next OnDraw reads. The
 * numbers come from SetPriceTables and are 0 until it is called.
 */
#include "CHelpWindow.h"

#include "CGlTextureStore.h"
#include "GameWindowButtons.h"

#include <algorithm>

namespace Dara {
namespace {

constexpr const char16_t* Pages[4] = {u"T_HELP_OPERATION", u"T_HELP_REWARDS", u"T_HELP_PLATFORM",
                                      u"T_HELP_BULLET"};
constexpr const char16_t* PageButtons[4] = {u"T_HELP_BT_OPERATION", u"T_HELP_BT_REWARDS",
                                            u"T_HELP_BT_PLATFORM", u"T_HELP_BT_BULLET"};

} // namespace

// Both arrays must hold at least eight entries: the 8 in the parameter types is not checked by the
// language.
void CHelpWindow::SetPriceTables(const DWORD shotCost[8], const DWORD propPrice[8], int energyThreshold) {
    std::copy_n(shotCost, 8, m_shotCost.begin());
    std::copy_n(propPrice, 8, m_propPrice.begin());
    m_energyThreshold = energyThreshold;
}

void CHelpWindow::OnCreate(CGlDevice* device) {
    m_font.OpenFont(13, 400, u"宋体");
    const SIZE size = TextureSize(u"T_HELP_OPERATION");
    m_width = size.cx;
    m_height = size.cy;
    for (int i = 0; i < 4; ++i) {
        CreateWindowButton(m_buttons[static_cast<std::size_t>(i)], this, device, 200 + i, PageButtons[i],
                           u"HELP");
        // Flag 1 keeps the button's own size, so the two zeros are ignored. The buttons stand at x
        // 38, 194, 350 and 506.
        m_buttons[static_cast<std::size_t>(i)].SetWindowPos(38 + 156 * i, 332, 0, 0, 1);
    }
    CreateWindowButton(m_buttons[4], this, device, 204, u"WINDOW_BT_COLSE", u"TGAX");
    m_buttons[4].SetWindowPos(m_width - 52, 7, 0, 0, 1);
}

void CHelpWindow::OnCommand(int id, UINT, int, int) {
    if (id >= 200 && id <= 203) {
        m_page = id - 200;
    } else if (id == 204) {
        Show(false);
    }
}

void CHelpWindow::OnDraw(CGlDevice* device, int x, int y) {
    CGlTextureStore* store = GetTextureStore();
    if (CGlTexture* page = store->GetTexture(Pages[std::clamp(m_page, 0, 3)])) {
        page->DrawImageAt(device, x, y);
    }
    // Page 3 must stay the bullet page in Pages, as the figures are placed to fit that picture.
    if (m_page != 3) {
        return;
    }
    CGlTexture* digits = store->GetTexture(u"OVER_NUMBER");
    for (int i = 0; i < 8; ++i) {
        CString cost;
        cost.Format(u"%d", static_cast<int>(m_shotCost[static_cast<std::size_t>(i)]));
        // Two rows of four: entry 5 is column 1, row 1, so it lands at x + 287, y + 161.
        CGlTextureStore::DrawGlyphString(device, digits, u"0123456789+-x.", cost, x + 134 + 153 * (i % 4),
                                         y + 75 + 86 * (i / 4), 2, 255);
    }
    CString threshold;
    threshold.Format(u"%d", m_energyThreshold);
    CGlTextureStore::DrawGlyphString(device, digits, u"0123456789+-x.", threshold, x + 520, y + 281, 2, 255);
}

} // namespace Dara
