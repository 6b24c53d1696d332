/*
 * Turns mouse messages into hover and press flags and draws the matching cell of the picture
 * strip. A press is reported only when the button goes down and comes up over the control.
 */
#include "CVirtualButton.h"

bool CVirtualButton::SetButtonImage(CD3DDevice* device, LPCWSTR resourceName, LPCWSTR resourceType,
                                    HINSTANCE instance) {
    if (!m_picture.LoadImageW(device, instance, resourceName, resourceType)) {
        return false;
    }
    // A strip 250 wide gives a button 50 wide. SWP_NOMOVE makes the two zeros count for nothing.
    SetWindowPos(0, 0, m_picture.GetWidth() / StateCount, m_picture.GetHeight(), SWP_NOMOVE | SWP_NOZORDER);
    return true;
}

void CVirtualButton::OnEventMouse(UINT message, UINT, int x, int y) {
    switch (message) {
    case WM_LBUTTONDOWN:
    // Windows sends the double-click message in place of the second press, so quick clicks each
    // count.
    case WM_LBUTTONDBLCLK:
        m_pressed = true;
        m_hovered = true;
        break;
    case WM_MOUSEMOVE:
        m_hovered = Contains(x, y);
        break;
    case WM_LBUTTONUP: {
        const bool pressed = m_pressed && Contains(x, y);
        m_pressed = false;
        m_hovered = Contains(x, y);
        if (pressed) {
            SendButtonEvent(message, x, y); // last: the receiver may delete this button
        }
        break;
    }
    case WM_MOUSELEAVE:
        m_hovered = false;
        break;
    case WM_CAPTURECHANGED:
        m_pressed = false;
        break;
    default:
        break;
    }
}

void CVirtualButton::OnWindowRender(CD3DDevice* device, int x, int y) {
    CRect client;
    GetClientRect(client);
    const int cellWidth = m_picture.GetWidth() / StateCount;
    // The State values follow the order of the cells: Hover is 1, so with cells 50 wide its source
    // starts at x 50.
    m_picture.DrawImage(device, x, y, client.Width(), client.Height(), CurrentState() * cellWidth, 0,
                        cellWidth, m_picture.GetHeight());
}

CVirtualButton::State CVirtualButton::CurrentState() const {
    if (!IsWindowEnable()) {
        return Disabled;
    }
    if (m_hovered) {
        // Dragging off a held button shows Normal, and coming back shows Pressed again, because
        // m_pressed outlasts the move.
        return m_pressed ? Pressed : Hover;
    }
    return Normal;
}

bool CVirtualButton::Contains(int x, int y) const {
    CRect client;
    GetClientRect(client);
    return client.PtInRect(CPoint(x, y));
}
