// A push button among the virtual windows. Its picture is a strip of five equal states, left to right:
// normal, hover, pressed, disabled, focus (virtual buttons take no focus, so the last is never drawn).
// A left press and release over the enabled button reports the press (see CVirtualWindow::OnEventButton).
#pragma once

#include "CD3DTexture.h"
#include "CVirtualWindow.h"

class CVirtualButton : public CVirtualWindow {
public:
    static constexpr int StateCount = 5;

    // Loads the strip (a resource of the program) and sizes the button to one state; the place stays.
    bool SetButtonImage(CD3DDevice* device, LPCWSTR resourceName, LPCWSTR resourceType, HINSTANCE instance);

    void OnEventMouse(UINT message, UINT flags, int x, int y) override;
    void OnWindowRender(CD3DDevice* device, int x, int y) override;

private:
    enum State { Normal, Hover, Pressed, Disabled };

    State CurrentState() const;
    bool Contains(int x, int y) const;

    CD3DTexture m_picture;
    bool m_hovered = false;
    bool m_pressed = false;
};
