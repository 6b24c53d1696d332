/*
 * Sells a chosen number of one prop through a GL widget with a native edit control laid over it
 * for the quantity. SetProp supplies the prop, its price and a pointer to the player's gold, and
 * passes the amounts on to the edit. The edit keeps the typed quantity, which both Buy and the
 * cost line in OnDraw read from there. A purchase leaves as an engine message, and nothing here
 * deducts the gold. Hiding the window clears the quantity, so Buy has to run before Show(false).
 */
#include "CPropShopWindow.h"

#include "BankRequest.h"
#include "CGlTextureStore.h"
#include "CPropBar.h"
#include "EngineLink.h"
#include "GameWindowButtons.h"
#include "classlib/CWinApp.h"
#include "classlib/Library.h"

#include <algorithm>

namespace Dara {
namespace {

// The characters handed to the glyph drawing calls together with the number pictures. The gold
// amount uses the digits, and the cost also needs the x in front.
constexpr const char16_t* DigitSet = u"0123456789+-x.";

// The name and description lines of each prop, at y + 30, 45, 60 and 75.
constexpr const char16_t* ShopLines[PropKinds][4] = {
    {u"名称：冰网", u"说明：快速冻结对手炮台，15秒内不能发", u"      射任何炮弹。抢占先机，独享盛大",
     u"      鱼宴"},
    {u"名称：破冰器", u"说明：有攻自有防，破冰器能快速解除对", u"      手的冰网攻击，迅速重新投入捕鱼",
     u"      战役。"},
    {u"名称：混蚀剂", u"说明：可以致使对手海面15秒内顿起雾层，", u"      茫茫海面，不见鱼踪", nullptr},
    {u"名称：穿透炮", u"说明：可以直接穿过任何阻碍物，到达打击", u"      终点。不再受小鱼影响，随心所欲到",
     u"      达打击终点。"},
    {u"名称：弹射炮", u"说明：炮弹在没有打中鱼的情况下，炮弹", u"      打到屏幕边缘会有一次反弹射。",
     nullptr},
    {u"名称：追踪炮", u"说明：可用鼠标锁定鱼，子弹会追踪被", u"      锁定的目标鱼。", nullptr},
    {u"名称：散弹炮", u"说明：可呈扇形同时发射3颗炮弹，覆盖面", u"      积广，是多区域的攻击捞分利器。",
     nullptr},
    {u"名称：加速炮", u"说明：炮弹发射速度超快哦。", nullptr, nullptr},
};

// The edit stands over the main window; before there is one (tests), over the view.
CWnd* EditParent() {
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main : GetTextureStore()->GetViewWindow();
}

} // namespace

// The gold is kept as a pointer, so the caller's variable must outlive its use here and later
// changes to it show by themselves. Held count and price are copies and need another call to
// change. The prop id is clamped because it indexes ShopLines: -1 becomes 0.
void CPropShopWindow::SetProp(const std::int64_t* gold, int propId, int held, int price) {
    m_gold = gold;
    m_propId = std::clamp(propId, 0, PropKinds - 1);
    m_held = held;
    m_price = price;
    m_edit.m_gold = gold;
    m_edit.m_held = held;
    m_edit.m_price = price;
}

void CPropShopWindow::OnCreate(CGlDevice* device) {
    const CGlTexture* back = PropPicture(device, u"T_PROP_BUY_BACK", 1);
    // The extra 30 leaves 15 pixels on each side of the centred back picture. The extra 100 is
    // split into 20 above it and 80 below, where the buttons stand.
    m_width = back->GetWidth() + 30;
    m_height = back->GetHeight() + 100;
    const HINSTANCE module = GetModuleHandle(GetTextureStore()->GetPropModulePath());
    const int ids[2] = {100, 101};
    const char16_t* names[2] = {u"T_PROP_BT_CLOSE", u"T_PROP_BT_BUY"};
    for (std::size_t i = 0; i < 2; ++i) {
        CRect none;
        m_buttons[i].Create(&none, WidgetVisible, ids[i], device, this);
        m_buttons[i].SetImage(device, module, names[i], u"PROP", 4);
    }
    // Buy goes left of the centre and close to the right: at a width of 400 they start at 77 and
    // 230.
    m_buttons[1].SetWindowPos(m_width / 2 - 123, m_height - 60, 0, 0, 1);
    m_buttons[0].SetWindowPos(m_width / 2 + 30, m_height - 60, 0, 0, 1);
    m_font.OpenFont(13, FW_NORMAL, u"宋体");
    m_editFont.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    // Created without WS_VISIBLE and with an empty rectangle: SetWindowPos gives the edit its
    // place and OnShown makes it visible.
    m_edit.Create(WS_CHILD | ES_CENTER, CRect(), EditParent(), IDC_SHOP_QUANTITY);
}

// The edit is a native child of another window, not a GL widget, so it is destroyed here
// explicitly before the base class cleans up.
void CPropShopWindow::OnDestroy() {
    m_edit.DestroyWindow();
    CGlWidget::OnDestroy();
}

void CPropShopWindow::SetWindowPos(int x, int y, int width, int height, int flags) {
    // The edit does not move along with the widget, so it is moved by hand when the position
    // changes; flag bit 2 marks a call whose x and y are to be ignored. A window at 100, 50 puts
    // the edit at 278, 258. The text limit of 3 keeps the quantity at 999 or less.
    if ((flags & 2) == 0 && (x != m_x || y != m_y)) {
        m_edit.MoveWindow(x + 178, y + 208, 100, 20);
        m_edit.SetModify(TRUE);
        m_edit.SetFont(&m_editFont);
        m_edit.SetLimitText(3);
        m_edit.SetMargins(35, 35);
    }
    CGlWidget::SetWindowPos(x, y, width, height, flags);
}

void CPropShopWindow::OnShown() {
    m_edit.m_quantity = 0;
    m_edit.SetWindowText(u"");
    m_edit.ShowWindow(SW_SHOW);
    m_edit.SetFocus();
}

bool CPropShopWindow::OnHide() {
    m_edit.m_quantity = 0;
    m_edit.SetWindowText(u"");
    m_edit.ShowWindow(SW_HIDE);
    return true;
}

// Missing gold counts as 0. The failure tip needs a nonzero quantity, so closing the shop with an
// empty field does not complain.
void CPropShopWindow::Buy() {
    const int quantity = m_edit.m_quantity;
    const std::int64_t gold = m_gold != nullptr ? *m_gold : 0;
    if (CanAfford(gold, m_price, quantity)) {
        SendEngineMessage(WM_PROP_BUY, static_cast<WPARAM>(m_propId), static_cast<LPARAM>(quantity));
    } else if (quantity != 0) {
        GetTextureStore()->ShowTipBox(u"金币不足，购买失败！");
    }
}

// Button 100 hides without buying, unlike Close(). Button 101 buys first, since OnHide sets the
// quantity back to zero.
void CPropShopWindow::OnCommand(int id, UINT, int, int) {
    if (id == 100) {
        Show(false);
    } else if (id == 101) {
        Buy();
        Show(false);
    }
}

void CPropShopWindow::Close() {
    Buy();
    Show(false);
}

// Builds a box of any size from one small picture: four fixed corners, edges stretched from strips
// one pixel thick, and a centre stretched from a single pixel. The middle pieces begin at y + 6
// and are h - 14 high, so they end at y + h - 8, just where the bottom row starts.
void CPropShopWindow::DrawFrame(CGlDevice* device, int x, int y) {
    CGlTexture* frame = GetTextureStore()->GetTexture(u"CLEW_BOX");
    if (frame == nullptr) {
        return;
    }
    const int w = m_width;
    const int h = m_height;
    frame->DrawImage(device, x, y, 7, 6, 0, 0, 7, 6);
    frame->DrawImage(device, x + 7, y, w - 14, 6, 7, 0, 1, 6);
    frame->DrawImage(device, x + w - 7, y, 7, 6, 8, 0, 7, 6);
    frame->DrawImage(device, x, y + 6, 7, h - 14, 0, 6, 7, 1);
    frame->DrawImage(device, x + w - 7, y + 6, 7, h - 14, 8, 6, 7, 1);
    frame->DrawImage(device, x + 7, y + 6, w - 14, h - 14, 7, 6, 1, 1);
    frame->DrawImage(device, x, y + h - 8, 7, 7, 0, 7, 7, 7);
    frame->DrawImage(device, x + 7, y + h - 8, w - 14, 7, 7, 7, 1, 8);
    frame->DrawImage(device, x + w - 7, y + h - 8, 7, 7, 8, 7, 7, 7);
}

void CPropShopWindow::OnDraw(CGlDevice* device, int x, int y) {
    DrawFrame(device, x, y);
    CGlTexture* back = PropPicture(device, u"T_PROP_BUY_BACK", 1);
    back->DrawImageAt(device, x + (m_width - back->GetWidth()) / 2, y + 20);
    PropPicture(device, PropInfoOf(m_propId).shopPicture, 1)->DrawImageAt(device, x + 19, y + 26);
    constexpr DWORD White = 0xFFFFFFFF;
    for (int line = 0; line < 4; ++line) {
        // Shorter descriptions end in null entries, which leave their lines blank.
        if (const char16_t* text = ShopLines[m_propId][line]) {
            m_font.DrawStringAt(device, text, x + 150, y + 30 + 15 * line, White);
        }
    }
    CString text;
    // Prop ids count from 0 and the keys from 1, so prop 0 is shown with key 1.
    text.Format(u"快捷键：数字键 %d", m_propId + 1);
    m_font.DrawStringAt(device, text, x + 150, y + 95, White);
    text.Format(u"剩余数量：%d", m_held);
    m_font.DrawStringAt(device, text, x + 150, y + 110, White);
    text.Format(u"单价：%d个游戏币", m_price);
    m_font.DrawStringAt(device, text, x + 150, y + 125, White);
    CGlTextureStore* store = GetTextureStore();
    text.Format(u"%I64d", static_cast<long long>(m_gold != nullptr ? *m_gold : 0));
    store->DrawGlyphStringClipped(device, store->GetTexture(u"NUMBER_WHITE"), DigitSet, text, x + 275,
                                  y + 163, 1, 255, 8);
    if (CGlTexture* gold = store->GetTexture(u"LITTLE_GOLD")) {
        gold->DrawImageAt(device, x + 165, y + 238);
    }
    // The cost in 64 bits: a large price times the quantity does not fit 32.
    text.Format(u"x%I64d", static_cast<long long>(static_cast<std::int64_t>(m_edit.m_quantity) * m_price));
    CGlTextureStore::DrawGlyphString(device, store->GetTexture(u"NUMBER_YELLOW"), DigitSet, text, x + 185,
                                     y + 240, 0, 255);
}

} // namespace Dara
