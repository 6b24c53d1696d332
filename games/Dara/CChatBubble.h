// A seat's speech bubble: the chat line wrapped at 167 px, fading in over 8 steps of 30 ms, standing 5 s
// after its last text and fading out.
#pragma once

#include "CDynamicArray.h"
#include "CGlFont.h"
#include "CGlTexture.h"
#include "CTickTimer.h"
#include "classlib/CString.h"

namespace Dara {

// Alignment flags of a bubble.
enum : int {
    BubbleRightAligned = 2,
    BubbleBottomAnchored = 8,
};

class CChatBubble {
public:
    static constexpr int WrapWidth = 167;
    static constexpr int FadeSteps = 8;
    static constexpr DWORD FadeInterval = 30;
    static constexpr DWORD StandTime = 5000;

    CChatBubble();
    ~CChatBubble();
    CChatBubble(const CChatBubble&) = delete;
    CChatBubble& operator=(const CChatBubble&) = delete;

    void SetBubbleText(LPCWSTR text);
    void SetAnchor(int x, int y, int flags);
    void Animate();
    void Draw(CGlDevice* device, DWORD now);
    // The bubble picture; the store's "CHAT_BACK" when none is set.
    void SetBackTexture(CGlTexture* back) { m_back = back; }

    BYTE m_shown = 0;
    BYTE m_active = 0;
    int m_fade = 0;
    DWORD m_startTime = 0;
    int m_flags = 5;
    int m_anchorX = 0;
    int m_anchorY = 0;
    CDynamicArray<CString> m_lines;
    CTickTimer m_timer;

private:
    CGlTexture* BackTexture();
    void DrawLines(CGlDevice* device, int x, int textY, DWORD colour);

    CGlFont m_font;
    CGlTexture* m_back = nullptr;
};

CDynamicArray<CChatBubble*>& ChatBubbleList();
void AnimateChatBubbles();
void DrawAllChatBubbles(CGlDevice* device, int, int, DWORD now);
void ResetChatBubbleTimers();

} // namespace Dara
