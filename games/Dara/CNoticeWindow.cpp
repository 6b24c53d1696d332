/*
 * Draws a framed box of fixed tips with an OK button and a mark that turns the hint option on or
 * off. The mark changes the shared game options at once, while OK saves them and hides the window.
 * Fonts are opened in OnShow and released in OnHidden, so they last through the fade-out, when
 * OnDraw still runs.
 */
#include "CNoticeWindow.h"

#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "GameWindowButtons.h"

namespace Dara {
namespace {

// One entry is one drawn row, so longer tips are split by hand. The count is repeated in OnDraw's
// loop and must change with it.
constexpr const char16_t* Lines[17] = {
    u"1、游戏人数：  1-4人，点击空桌随时加入游戏，玩家无法旁观。",
    u"2、捕鱼游戏总输赢 = 鱼的收获游戏币 - 子弹消耗游戏币。",
    u"3、子弹消耗游戏币 = 炮台消耗游戏币。",
    u"炮台有八种不同型号，炮型越大，渔网越大。每个炮台每次发射消耗不同数量的子弹。",
    u"可单击鼠标右键或按键盘A、S、D、F、G、H、J、K 键切换不同炮型。",
    u"游戏下方有三种类型子弹，子弹不同，速度不同，点击子弹图标或按键盘W 、E、 R 键切换选择。",
    u"4、游戏下方备有五种道具可供选择，可用1 2 3 4 5 6 7 8 数字键切换您所需要的道具类型。",
    u"道具购买使用身上携带游戏币，不计入成绩统计，退出房间时系统将退还未使用完的道具游戏币。",
    u"5、每种鱼代表不同的分值，越大的鱼，分值越高，生命力也就越强。要想收获高分值鱼，火力要",
    u"集中哦！",
    u"6、炮台旁边有网络连接状态显示：该处颜色由绿→红，分别表示网络状态的顺畅→堵塞。要想准",
    u"确击中鱼群，网络须保持通畅。",
    u"7、游戏中，如您超过60秒未发炮，游戏将会自动关闭。",
    u"8、游戏有三个海底场景，每次涨潮时，海底场景切换一次。",
    u"9、游戏中丰富的鱼群阵列，让你惊喜更换场景后会有排列整齐的鱼群出现。",
    u"此时建议所有玩家上好弹药，描准时机，及时开弹。",
    u"注：如您的游戏画面不流畅，请升级您的电脑显卡驱动。",
};

} // namespace

void CNoticeWindow::OnCreate(CGlDevice* device) {
    m_width = 528;
    m_height = 386;
    CreateWindowButton(m_ok, this, device, 101, u"BT_DETERMINE", u"TGAX");
    m_ok.SetWindowPos(242, 350, 0, 0, 1);
    CreateWindowButton(m_mark, this, device, 102, u"BANK_BT_MARK", u"BANK");
    m_mark.SetWindowPos(440, 352, 0, 0, 1);
    // The mark means the opposite of the option: hint 1 leaves it clear, any other value checks
    // it.
    m_mark.m_checked = GetGameOptions().bNoviceHint != 1 ? 1 : 0;
}

bool CNoticeWindow::OnShow() {
    m_smallFont.OpenFont(12, 400, u"宋体");
    m_titleFont.OpenFont(18, 400, u"宋体");
    return true;
}

void CNoticeWindow::OnHidden() {
    m_smallFont.ReleaseFont();
    m_titleFont.ReleaseFont();
}

void CNoticeWindow::OnCommand(int id, UINT, int, int) {
    CGameOptionRecord& options = GetGameOptions();
    if (id == 101) {
        options.SaveOptions();
        Show(false);
    } else if (id == 102) {
        options.bNoviceHint = options.bNoviceHint != 0 ? 0 : 1;
        // Option and mark are flipped together to stay opposite: from hint 1 and a clear mark, one
        // click gives hint 0 and a checked mark.
        m_mark.m_checked = m_mark.m_checked != 0 ? 0 : 1;
    }
}

void CNoticeWindow::OnDraw(CGlDevice* device, int x, int y) {
    if (CGlTexture* frame = GetTextureStore()->GetTexture(u"CLEW_BOX")) {
        const int w = m_width;
        const int h = m_height;
        // The frame is built from nine pieces: corners keep their size, while one-pixel strips are
        // stretched between them. At 528 by 386 the middle piece becomes 514 by 372.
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
    m_titleFont.DrawStringAt(device, u"游戏小贴士", x + 220, y + 18, 0xFFFFFF00);
    for (int i = 1; i <= 17; ++i) {
        // Rows are 17 apart, from y + 52 for the first to y + 324 for the last, which ends above
        // the buttons at 350. The last row has its own colour.
        m_smallFont.DrawStringAt(device, Lines[i - 1], x + 10, y + 35 + 17 * i,
                                 i == 17 ? 0xFFFF0000 : 0xFFFFFF00);
    }
    m_smallFont.DrawStringAt(device, u"不再提示", x + 460, y + 355, 0xFFFFFF00);
}

} // namespace Dara
