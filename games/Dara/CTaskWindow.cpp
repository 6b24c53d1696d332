/*
 * Draws a finished task's name and reward as one centred line, piece by piece in different
 * colours, with an optional extra line below. The owner fills the texts with SetTexts, OnDraw
 * reads them at each draw, and command 101 from the finish button hides the window. OnHidden
 * empties the texts, so those of one showing are not left for the next.
 */
#include "CTaskWindow.h"

#include "CGlTextureStore.h"
#include "GameWindowButtons.h"

namespace Dara {
namespace {

void CopyCut(WCHAR* to, LPCWSTR from) {
    int i = 0;
    // The null test comes first, so a null source gives an empty text; stopping at index 259
    // leaves room for the terminator.
    for (; from != nullptr && i < CTaskWindow::TextLength - 1 && from[i] != 0; ++i) {
        to[i] = from[i];
    }
    to[i] = 0;
}

} // namespace

void CTaskWindow::SetTexts(LPCWSTR name, LPCWSTR reward, LPCWSTR extra) {
    CopyCut(m_name, name);
    CopyCut(m_reward, reward);
    CopyCut(m_extra, extra);
}

void CTaskWindow::OnCreate(CGlDevice* device) {
    m_font.OpenFont(14, 400, u"宋体");
    const SIZE size = TextureSize(u"TASK_FINISH_BACK");
    m_width = size.cx;
    m_height = size.cy;
    CreateWindowButton(m_finish, this, device, 101, u"BT_TASK_FINISH", u"TASK");
    m_finish.SetWindowPos(m_width / 2 - m_finish.GetWidth() / 2, m_height - 78, 0, 0, 1);
}

void CTaskWindow::OnCommand(int id, UINT, int, int) {
    if (id == 101) {
        Show(false);
    }
}

void CTaskWindow::OnHidden() {
    SetTexts(nullptr, nullptr, nullptr);
}

void CTaskWindow::OnDraw(CGlDevice* device, int x, int y) {
    if (CGlTexture* back = GetTextureStore()->GetTexture(u"TASK_FINISH_BACK")) {
        back->DrawImageAt(device, x, y);
    }
    if (m_name[0] != 0 && m_reward[0] != 0) {
        CString line;
        line.Format(u"“%s”任务完成！   获得奖励：%s", static_cast<LPCWSTR>(m_name),
                    static_cast<LPCWSTR>(m_reward));
        // The whole line is measured to centre it on x + 300: with x 100 and a width of 200 it
        // starts at 300, and a first piece 60 wide puts the second at 360. The pieces must join up
        // to the same text as line.
        int left = x + 300 - static_cast<int>(m_font.MeasureString(line).cx) / 2;
        CString quoted;
        quoted.Format(u"“%s”", static_cast<LPCWSTR>(m_name));
        const std::pair<CString, DWORD> pieces[] = {{quoted, 0xFFE10000},
                                                    {CString(u"任务完成！   "), 0xFFE1FFFF},
                                                    {CString(u"获得奖励："), 0xFFE1FF00},
                                                    {CString(m_reward), 0xFFE1FFFF}};
        for (const auto& [piece, colour] : pieces) {
            m_font.DrawStringAt(device, piece, left, y + 140, colour);
            left += static_cast<int>(m_font.MeasureString(piece).cx);
        }
    }
    if (m_extra[0] != 0) {
        const int width = static_cast<int>(m_font.MeasureString(m_extra).cx);
        m_font.DrawStringAt(device, m_extra, x + 300 - width / 2, y + 180, 0xFFE1FFFF);
    }
}

} // namespace Dara
