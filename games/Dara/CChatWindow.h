// The chat window: a typed line to the table chat through the frame's channel module. Its edit stands
// over the view while the window is fully shown.
#pragma once

#include "CGlImageButton.h"
#include "GameEdits.h"
#include "classlib/CFont.h"

#include <array>

class IFrameChannel;

namespace Dara {

constexpr UINT IDC_CHAT_EDIT = 2021;

class CChatWindow : public CGlWidget {
public:
    static constexpr int WindowId = 999;

    // Sends the trimmed line (a line of only spaces is cleared, not sent); false for an empty line.
    bool SendChatText();

    void OnCreate(CGlDevice* device) override;
    void OnDestroy() override;
    void SetWindowPos(int x, int y, int width, int height, int flags) override;
    void OnMouse(UINT, WPARAM, int, int) override {}
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override;
    bool OnHide() override;
    void OnHidden() override {}

    CChatEdit& Edit() { return m_edit; }
    // 0 send (101), 1 minimise (102).
    CGlButton& Button(int index) { return m_buttons[static_cast<std::size_t>(index)]; }

private:
    CChatEdit m_edit;
    CFont m_editFont;
    std::array<CGlButton, 2> m_buttons;
    IFrameChannel* m_channel = nullptr;
};

} // namespace Dara
