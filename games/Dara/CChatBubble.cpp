/*
 * Keeps the seats' speech bubbles in one shared list and animates and draws them from there. A
 * bubble enters the list on construction and leaves it on destruction. SetBubbleText starts the
 * fade-in, Animate moves the fade step, and Draw turns that step into an alpha and also notices
 * when the standing time is over. Both must therefore keep running: without Draw a bubble would
 * never start to fade out.
 */
#include "CChatBubble.h"

#include "CGlTextureStore.h"
#include "classlib/PlatformClock.h"

#include <algorithm>

namespace Dara {

// Holds plain pointers and owns none of them; the static is built on first use, so it exists
// before the first bubble adds itself.
CDynamicArray<CChatBubble*>& ChatBubbleList() {
    static CDynamicArray<CChatBubble*> list;
    return list;
}

void AnimateChatBubbles() {
    CDynamicArray<CChatBubble*>& bubbles = ChatBubbleList();
    for (int i = 0; i < bubbles.GetCount(); ++i) {
        bubbles[i]->Animate();
    }
}

void DrawAllChatBubbles(CGlDevice* device, int, int, DWORD now) {
    CDynamicArray<CChatBubble*>& bubbles = ChatBubbleList();
    for (int i = 0; i < bubbles.GetCount(); ++i) {
        bubbles[i]->Draw(device, now);
    }
}

void ResetChatBubbleTimers() {
    CDynamicArray<CChatBubble*>& bubbles = ChatBubbleList();
    for (int i = 0; i < bubbles.GetCount(); ++i) {
        bubbles[i]->m_timer.ResetTimer();
    }
}

CChatBubble::CChatBubble() {
    m_font.OpenFont(12, 400, u"宋体");
    ChatBubbleList().Add(this);
}

CChatBubble::~CChatBubble() {
    CDynamicArray<CChatBubble*>& bubbles = ChatBubbleList();
    for (int i = 0; i < bubbles.GetCount(); ++i) {
        if (bubbles[i] == this) {
            bubbles.RemoveAt(i);
            break;
        }
    }
}

void CChatBubble::SetBubbleText(LPCWSTR text) {
    m_shown = 1;
    m_active = 1;
    // Draw subtracts this from its now argument, so the caller must pass timeGetTime values too.
    m_startTime = timeGetTime();
    m_lines.RemoveAll();
    const CString all(text);
    CString line;
    int width = 0;
    for (int i = 0; i < all.GetLength(); ++i) {
        const WCHAR c = all[i];
        line += c;
        width += c < 0xA0 ? 6 : 12;
        // A line breaks after the character that takes it past 167, so 14 wide characters (168) or
        // 28 narrow ones fill it. Empty text leaves no lines.
        if (width > WrapWidth || i == all.GetLength() - 1) {
            m_lines.Add(line);
            line = CString();
            width = 0;
        }
    }
}

void CChatBubble::SetAnchor(int x, int y, int flags) {
    m_anchorX = x;
    m_anchorY = y;
    m_flags = flags;
}

void CChatBubble::Animate() {
    if (m_timer.CountIntervals(FadeInterval) < 1 || m_active == 0) {
        return;
    }
    // A call moves the fade by one step at most, however many intervals have passed. New text
    // during the fade-out makes it climb again from the step it had reached.
    if (m_shown != 0) {
        m_fade = std::min(m_fade + 1, FadeSteps);
    } else if (m_fade > 0) {
        --m_fade;
        if (m_fade == 0) {
            // Cleared only at step 0, because Draw skips inactive bubbles and would cut the
            // fade-out short.
            m_active = 0;
        }
    }
}

CGlTexture* CChatBubble::BackTexture() {
    if (m_back == nullptr) {
        m_back = GetTextureStore()->GetTexture(u"CHAT_BACK");
    }
    return m_back;
}

void CChatBubble::Draw(CGlDevice* device, DWORD now) {
    CGlTexture* back = BackTexture();
    if (back == nullptr || !back->IsLoaded() || m_fade == 0 || m_active == 0) {
        return;
    }
    if (now - m_startTime > StandTime) {
        m_shown = 0;
    }
    // 8 steps of 31.875 make 255; step 4 gives 127.
    const BYTE alpha = static_cast<BYTE>(m_fade * 31.875);
    const bool right = (m_flags & BubbleRightAligned) != 0;
    const bool bottom = (m_flags & BubbleBottomAnchored) != 0;
    const int x = right ? m_anchorX - back->GetWidth() : m_anchorX;
    int y = m_anchorY;
    // A bottom-anchored bubble stands upright above its anchor; otherwise the picture hangs below
    // it, turned by half a turn. That turn also swaps left and right, hence the opposite mirror
    // values. The default flags, 5, contain neither alignment bit.
    if (bottom) {
        back->SetRotation(0, 0, 0);
        back->SetMirror(right ? 0 : 1);
        y = m_anchorY - back->GetHeight();
    } else {
        back->SetRotation(back->GetWidth() / 2.0F, back->GetHeight() / 2.0F, 3.14159274F);
        back->SetMirror(right ? 1 : 0);
    }
    back->DrawImageFadedAt(device, x, y, alpha);
    // The texture may be the store's shared one, so rotation and mirror are put back for whatever
    // draws it next.
    back->SetRotation(0, 0, 0);
    back->SetMirror(0);
    DrawLines(device, x, bottom ? y + 12 : y + 22, (static_cast<DWORD>(alpha) << 24) | 0x00FFFFFF);
}

void CChatBubble::DrawLines(CGlDevice* device, int x, int textY, DWORD colour) {
    // Longer texts show their first two lines, 15 apart; a single line is centred in a box 168 by
    // 30.
    if (m_lines.GetCount() >= 2) {
        for (int i = 0; i < 2; ++i) {
            if (m_lines[i].GetLength() > 0) {
                m_font.DrawStringAt(device, m_lines[i], x + 13, textY + 15 * i, colour);
            }
        }
    } else if (m_lines.GetCount() == 1 && m_lines[0].GetLength() > 0) {
        m_font.DrawString(device, m_lines[0], x + 13, textY, x + 181, textY + 30,
                          DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS, colour);
    }
}

} // namespace Dara
