// The quick-phrase window: nine ready phrases, at most one sent every 5 s through the frame's channel.
#pragma once

#include "CGlWidget.h"
#include "classlib/Geometry.h"

#include <array>
#include <climits>

class IFrameChannel;

namespace Dara {

constexpr UINT WM_QUICK_PHRASE = WM_USER + 1020;

class CSpeechWindow : public CGlWidget {
public:
    static constexpr int WindowId = 1007;
    // Lies outside the indexes 0 to 8, so it must be ruled out before the value is used to index
    // the phrases or place the highlight.
    static constexpr int NoPhrase = INT_MAX;
    // In milliseconds, compared with differences of GetTickCount.
    static constexpr DWORD PhraseGap = 5000;

    static LPCWSTR PhraseText(int index);

    void OnCreate(CGlDevice* device) override;
    void OnMouse(UINT message, WPARAM wParam, int x, int y) override;
    void OnCommand(int, UINT, int, int) override {}
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override;
    void OnShown() override {}
    bool OnHide() override { return true; }
    void OnHidden() override {}

    int GetHoveredPhrase() const { return m_hovered; }
    // The index is not checked and must be 0 to 8.
    const CRect& PhraseRect(int index) const { return m_rects[static_cast<std::size_t>(index)]; }

private:
    int m_hovered = NoPhrase;
    std::array<CRect, 9> m_rects;
    DWORD m_lastSent = 0;
    // Queried once in OnCreate. While it is null, a click sends nothing and just hides the window.
    IFrameChannel* m_channel = nullptr;
};

} // namespace Dara
