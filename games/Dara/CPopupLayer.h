// The last top-level widget: draws every pop-up box, then every chat bubble, above all windows; it
// takes no input.
#pragma once

#include "CGlWidget.h"

namespace Dara {

class CPopupLayer : public CGlWidget {
public:
    static constexpr int WindowId = 998;

    void OnMouse(UINT, WPARAM, int, int) override {}
    void OnCommand(int, UINT, int, int) override {}
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override {}
    bool OnHide() override { return true; }
    void OnHidden() override {}

    // While suspended (textures reloading) the layer draws nothing.
    void Suspend(bool suspend) { m_suspended = suspend; }
    bool IsSuspended() const { return m_suspended; }

private:
    bool m_suspended = false;
};

} // namespace Dara
