/*
 * Shows nine fixed phrases and sends the one under the pointer when the left button goes down.
 * Mouse moves only record the hovered row, which both the click and the highlight in OnDraw use. A
 * sent phrase goes to the frame channel as text and to the engine as an index.
 */
#include "CSpeechWindow.h"

#include "CGlTextureStore.h"
#include "CNoticeBox.h"
#include "EngineLink.h"
#include "GameWindowButtons.h"
#include "classlib/PlatformClock.h"
#include "tovrel/IFrameChannel.h"

namespace Dara {
namespace {

constexpr const char16_t* Phrases[9] = {u"Hi！",           u"Oh，shit！",       u"哎呀！",
                                        u"不是吧！可恶！", u"哈哈！我是霸主！", u"呵呵，捕到了。",
                                        u"今天真休闲啊！", u"太好了！",         u"怎么会这样？"};

} // namespace

LPCWSTR CSpeechWindow::PhraseText(int index) {
    return index >= 0 && index < 9 ? Phrases[index] : nullptr;
}

void CSpeechWindow::OnCreate(CGlDevice*) {
    const SIZE size = TextureSize(u"SPEECH_BACK");
    m_width = size.cx;
    m_height = size.cy;
    for (int i = 0; i < 9; ++i) {
        // Rows are 18 high and 21 apart: row 0 covers 15 to 32 and row 8 covers 183 to 200.
        const int y = 15 + 21 * i;
        m_rects[static_cast<std::size_t>(i)] = CRect(0, y, 136, y + 18);
    }
    m_channel = QueryFrameChannel();
}

bool CSpeechWindow::OnShow() {
    m_hovered = NoPhrase;
    return true;
}

void CSpeechWindow::OnMouse(UINT message, WPARAM, int x, int y) {
    // Between rows or beside them the last hovered phrase stays selected, so a click there still
    // sends it.
    if (message == WidgetMouseMove) {
        for (int i = 0; i < 9; ++i) {
            const CRect& rect = m_rects[static_cast<std::size_t>(i)];
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
                m_hovered = i;
                break;
            }
        }
        return;
    }
    if (message != WidgetLeftDown) {
        return;
    }
    if (m_hovered != NoPhrase && m_channel != nullptr) {
        const DWORD now = GetTickCount();
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it
        // gives 512 ms.
        if (now - m_lastSent < PhraseGap) {
            ShowNotice(u"语音发送间隔少于5秒，请稍后再发！", 0, 0xFFFFFF00, 3, false);
        } else {
            m_channel->SendChatPhrase(0, Phrases[m_hovered], 0);
            m_lastSent = now;
            SendEngineMessage(WM_QUICK_PHRASE, static_cast<WPARAM>(m_hovered), 0);
        }
    }
    // Any left press closes the window, even when the phrase was refused for coming too soon.
    Show(false);
}

void CSpeechWindow::OnDraw(CGlDevice* device, int x, int y) {
    CGlTextureStore* store = GetTextureStore();
    if (CGlTexture* back = store->GetTexture(u"SPEECH_BACK")) {
        back->DrawImageAt(device, x, y);
    }
    if (m_hovered != NoPhrase) {
        if (CGlTexture* box = store->GetTexture(u"SPEECH_BOX")) {
            box->DrawImageAt(device, x + 15, y + 15 + 21 * m_hovered);
        }
    }
}

} // namespace Dara
