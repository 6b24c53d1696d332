// The tips window shown at start, with its do-not-show-again mark.
#pragma once

#include "CGlFont.h"
#include "CGlImageButton.h"

namespace Dara {

class CNoticeWindow : public CGlWidget {
public:
    static constexpr int WindowId = 1004;

    void OnCreate(CGlDevice* device) override;
    void OnMouse(UINT, WPARAM, int, int) override {}
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override;
    void OnShown() override {}
    bool OnHide() override { return true; }
    void OnHidden() override;

    CGlImageButton& Mark() { return m_mark; }

private:
    // Both fonts are open only between OnShow and OnHidden, so drawing relies on the window having
    // been shown through Show.
    CGlFont m_smallFont;
    CGlFont m_titleFont;
    CGlImageButton m_ok;
    // Its checked state is a copy, inverted, of the hint option; change the two together.
    CGlImageButton m_mark;
};

} // namespace Dara
