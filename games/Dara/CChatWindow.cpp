/*
 * Draws the chat box and hands a typed line to the frame's channel as a chat phrase. OnCreate
 * builds the two buttons, the edit and the channel pointer that the other methods rely on.
 * OnCommand gets a button's id and either sends the line or hides the window, and OnShown and
 * OnHide clear the edit and show or hide it along with the window.
 */
#include "CChatWindow.h"

#include "CGlTextureStore.h"
#include "EngineLink.h"
#include "GameWindowButtons.h"
#include "tovrel/IFrameChannel.h"

namespace Dara {

void CChatWindow::OnCreate(CGlDevice* device) {
    CreateWindowButton(m_buttons[0], this, device, 101, u"BT_CHAT_SEND", u"CHAT");
    CreateWindowButton(m_buttons[1], this, device, 102, u"BT_CHAT_MIN", u"CHAT");
    m_buttons[0].SetWindowPos(280, 6, 0, 0, 1);
    m_buttons[1].SetWindowPos(5, 4, 0, 0, 1);
    m_editFont.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    // Created without WS_VISIBLE, so the edit stays hidden until OnShown. Its parent is the view
    // window, not this widget, which is why OnDestroy destroys it explicitly.
    m_edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(), GetTextureStore()->GetViewWindow(), IDC_CHAT_EDIT);
    const SIZE size = TextureSize(u"CHAT_BOX");
    m_width = size.cx;
    m_height = size.cy;
    m_channel = QueryFrameChannel();
}

void CChatWindow::OnDestroy() {
    m_edit.DestroyWindow();
    CGlWidget::OnDestroy();
}

void CChatWindow::SetWindowPos(int x, int y, int width, int height, int flags) {
    // Compared before the base call gets the new position. A window moved to (100, 200) puts its
    // 237 by 12 edit at (135, 209).
    if ((flags & 2) == 0 && (x != m_x || y != m_y)) {
        m_edit.MoveWindow(x + 35, y + 9, 237, 12);
        m_edit.SetFont(&m_editFont);
    }
    CGlWidget::SetWindowPos(x, y, width, height, flags);
}

void CChatWindow::OnShown() {
    m_edit.SetWindowText(u"");
    m_edit.ShowWindow(SW_SHOW);
    m_edit.SetFocus();
}

bool CChatWindow::OnHide() {
    m_edit.SetWindowText(u"");
    m_edit.ShowWindow(SW_HIDE);
    return true;
}

void CChatWindow::OnCommand(int id, UINT, int, int) {
    if (id == 101) {
        SendChatText();
    } else if (id == 102) {
        Show(false);
    }
}

void CChatWindow::OnDraw(CGlDevice* device, int x, int y) {
    if (CGlTexture* back = GetTextureStore()->GetTexture(u"CHAT_BOX")) {
        back->DrawImageAt(device, x, y);
    }
}

bool CChatWindow::SendChatText() {
    m_edit.SetFocus();
    CString text;
    m_edit.GetWindowText(text);
    if (text.IsEmpty()) {
        return false;
    }
    text.Trim();
    // A null channel skips the send, but the line is still cleared.
    if (!text.IsEmpty() && m_channel != nullptr) {
        m_channel->SendChatPhrase(0, text, 0);
    }
    m_edit.SetFocus();
    m_edit.SetWindowText(u"");
    return true;
}

} // namespace Dara
