// The HSV colour picker of the settings window: a saturation-value box and a hue bar.
#pragma once

#include "CGlWidget.h"
#include "classlib/Geometry.h"

namespace Dara {

class CColorPicker : public CGlWidget {
public:
    static constexpr int WindowId = 2002;

    // Hue above 360 counts as 360; saturation and value are clamped to 0..1.
    static DWORD HsvToArgb(WORD hue, double saturation, double value);

    void SetHsv(WORD hue, double saturation, double value);

    void OnCreate(CGlDevice* device) override;
    void OnMouse(UINT message, WPARAM wParam, int x, int y) override;
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override {}
    bool OnHide() override { return true; }
    void OnHidden() override {}

    DWORD m_previousColour = 0xFFFF0000;
    DWORD m_currentColour = 0xFFFF0000;
    WORD m_hue = 360;
    double m_saturation = 1.0;
    double m_value = 1.0;
    CRect m_box{13, 13, 149, 149};
    CRect m_bar{155, 13, 194, 181};
    int m_hueMarkerY = 0;
    int m_boxMarkerX = 0;
    int m_boxMarkerY = 0;
    BYTE m_draggingBox = 0;
    BYTE m_draggingBar = 0;

private:
    void PickInBox(int x, int y);
    void PickOnBar(int y);
};

} // namespace Dara
