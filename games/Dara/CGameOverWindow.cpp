/*
 * Shows the settlement of a game: a grid of catches by fish kind, the totals below it and three
 * buttons. SetResult only stores the figures, and OnDraw formats them afresh on each call, so new
 * results show with the next frame. OnCreate takes the window size from the background texture and
 * places the buttons by it. Their clicks come back through OnCommand by id.
 */
#include "CGameOverWindow.h"

#include "CGlTextureStore.h"
#include "GameWindowButtons.h"
#include "classlib/CWinApp.h"

#include <algorithm>

namespace Dara {
namespace {

// Handed over with each number strip. The amounts formatted here need the x, the digits and, for a
// negative net result, the minus.
constexpr const char16_t* Glyphs = u"0123456789+-x.";

} // namespace

// The array parameters are plain pointers, so both must hold at least KindCount entries; nothing
// checks it.
void CGameOverWindow::SetResult(const DWORD daraCount[KindCount], const DWORD daraValue[KindCount],
                                std::int64_t daraGain, std::int64_t shotSpending, std::int64_t propSpending,
                                std::int64_t eventGain, std::int64_t heldPropValue) {
    std::copy_n(daraCount, KindCount, m_count.begin());
    std::copy_n(daraValue, KindCount, m_value.begin());
    m_daraGain = daraGain;
    m_shotSpending = shotSpending;
    m_propSpending = propSpending;
    m_eventGain = eventGain;
    m_heldPropValue = heldPropValue;
}

CString CGameOverWindow::CellAmountText(int kind) const {
    CString text;
    // A kind out of range takes the nearest valid one: 20 reads entry 13.
    const auto k = static_cast<std::size_t>(std::clamp(kind, 0, KindCount - 1));
    // The count is widened before the multiplication: 100000 fish at 50000 make 5000000000, which
    // does not fit 32 bits.
    text.Format(u"x%I64d", static_cast<long long>(static_cast<std::uint64_t>(m_count[k]) * m_value[k]));
    return text;
}

void CGameOverWindow::OnCreate(CGlDevice* device) {
    m_font.OpenFont(12, 400, u"宋体");
    const SIZE size = TextureSize(u"OVER_WINDOWS");
    m_width = size.cx;
    m_height = size.cy;
    // Back and close share id 200, so both merely hide the window; only OK, with 201, also closes
    // the program's main window.
    CreateWindowButton(m_back, this, device, 200, u"OVER_BT_BACK_GAME", u"OVER");
    CreateWindowButton(m_close, this, device, 200, u"WINDOW_BT_COLSE", u"TGAX");
    CreateWindowButton(m_ok, this, device, 201, u"OVER_BT_OK", u"OVER");
    const int bw = m_back.GetWidth();
    const int bh = m_back.GetHeight();
    // Both lower buttons are placed by the size of the back button. With a window 600 wide and a
    // button of 100, OK starts at 172 and back at 315.
    m_ok.SetWindowPos(m_width / 2 - bw - 28, m_height - bh - 53, 0, 0, 1);
    m_back.SetWindowPos(m_width / 2 + 15, m_height - bh - 53, 0, 0, 1);
    m_close.SetWindowPos(m_width - 52, 7, 0, 0, 1);
}

void CGameOverWindow::OnCommand(int id, UINT, int, int) {
    if (id == 200) {
        Show(false);
    } else if (id == 201) {
        Show(false);
        if (CWnd* main = AfxGetMainWnd()) {
            // Posted, not sent, so that this click handler has returned before the main window
            // starts to close.
            main->PostMessage(WM_CLOSE);
        }
    }
}

// A missing icon is left out, and the amount is still drawn at its own place.
void CGameOverWindow::DrawAmount(CGlDevice* device, LPCWSTR icon, LPCWSTR strip, std::int64_t amount,
                                 int iconX, int iconY, int textX, int textY) {
    CGlTextureStore* store = GetTextureStore();
    if (CGlTexture* picture = store->GetTexture(icon)) {
        picture->DrawImage(device, iconX, iconY, 19, 23, 0, 0, 15, 18);
    }
    CString text;
    text.Format(u"x%I64d", static_cast<long long>(amount));
    store->DrawGlyphStringClipped(device, store->GetTexture(strip), Glyphs, text, textX, textY, 0, 255, 8);
}

void CGameOverWindow::OnDraw(CGlDevice* device, int x, int y) {
    CGlTextureStore* store = GetTextureStore();
    if (CGlTexture* back = store->GetTexture(u"OVER_WINDOWS")) {
        back->DrawImageAt(device, x, y);
    }
    CGlTexture* gold = store->GetTexture(u"LITTLE_GOLD");
    // Cells fill column by column, three to a column. Cell 4 is column 1, row 1, shows kind 7 and
    // has its coin at x + 254, y + 162. Kinds 12 and 13 are stored but have no cell.
    for (int i = 0; i < ShownKinds; ++i) {
        const int c = i / 3;
        const int r = i % 3;
        const int kind = KindOfCell(i);
        if (gold != nullptr) {
            gold->DrawImageAt(device, x + 106 + 148 * c, y + 100 + 62 * r);
        }
        CString count;
        count.Format(u"%ld条", static_cast<long>(m_count[static_cast<std::size_t>(kind)]));
        m_font.DrawStringAt(device, count, x + 124 + 148 * c, y + 91 + 62 * r, 0xFFE6F0A2);
        store->DrawGlyphStringClipped(device, store->GetTexture(u"OVER_NUMBER"), Glyphs, CellAmountText(kind),
                                      x + 124 + 148 * c, y + 107 + 62 * r, 0, 255, 8);
    }
    DrawAmount(device, u"LITTLE_GOLD", u"NUMBER_YELLOW", m_daraGain, x + 173, y + 261, x + 195, y + 266);
    DrawAmount(device, u"LITTLE_GOLD", u"NUMBER_YELLOW", m_shotSpending, x + 475, y + 261, x + 497, y + 266);
    DrawAmount(device, u"LITTLE_GOLD", u"NUMBER_YELLOW", m_propSpending, x + 173, y + 294, x + 195, y + 299);
    DrawAmount(device, u"LITTLE_GOLD", u"NUMBER_YELLOW", m_heldPropValue, x + 475, y + 294, x + 497, y + 299);
    // The net result leaves out the held props and the event gain shown beside it: a gain of 500
    // with 300 for shots and 50 for props gives 150.
    DrawAmount(device, u"LITTLE_GOLD", u"NUMBER_YELLOW", NetResult(), x + 120, y + 355, x + 142, y + 360);
    DrawAmount(device, u"LITTLE_MODE", u"NUMBER_WHITE", m_eventGain, x + 424, y + 355, x + 446, y + 360);
}

} // namespace Dara
