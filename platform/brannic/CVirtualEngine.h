// The engine of the virtual windows of one device view: it stacks them, draws them and gives them the
// view's mouse.
//
// How the view drives it:
//   SetD3DDevice(device)     the view's device, handed to OnWindowCreate, OnWindowPosition and
//                            OnWindowDestroy; set it before the first window is made.
//   SetNotifyWindow(view)    where a button without a parent window reports its press: SendMessage of
//                            WM_COMMAND with MAKEWPARAM(button id, BN_CLICKED) and lParam 0.
//   DefWindowProc(message, wParam, lParam)
//                            every mouse message of the view, first, with the view's own wParam (MK_*
//                            keys) and lParam (x, y in the view): WM_MOUSEMOVE, WM_L/RBUTTONDOWN, UP,
//                            DBLCLK and WM_MOUSELEAVE. True when a virtual window took the message; the
//                            view then leaves it alone. Hidden and disabled windows take nothing, so a
//                            click on them falls through to what lies below: a window under them, their
//                            parent, or the view itself.
//   DrawWindows(device)      once a frame, inside the scene, after the view's own drawing: every
//                            visible window, bottom first and each parent before its children, steps
//                            (OnWindowMovie) and draws (OnWindowRender).
// Everything runs on the view's window thread.
#pragma once

#include "classlib/Geometry.h"

#include <vector>

class CD3DDevice;
class CVirtualWindow;

class CVirtualEngine {
public:
    CVirtualEngine() = default;
    // Windows still active become inactive; none of their slots is called.
    ~CVirtualEngine();
    CVirtualEngine(const CVirtualEngine&) = delete;
    CVirtualEngine& operator=(const CVirtualEngine&) = delete;

    void SetD3DDevice(CD3DDevice* device) { m_device = device; }
    CD3DDevice* GetD3DDevice() const { return m_device; }
    void SetNotifyWindow(HWND window) { m_notifyWindow = window; }

    bool DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void DrawWindows(CD3DDevice* device);

private:
    friend class CVirtualWindow;

    bool RouteMouse(UINT message, UINT flags, CPoint point);
    CVirtualWindow* WindowAt(CPoint point) const;
    // The window of the layer (bottom first) under the point, in the layer's co-ordinates. Hidden and
    // disabled windows, with their children, are passed over.
    static CVirtualWindow* TopmostAt(const std::vector<CVirtualWindow*>& layer, CPoint point);
    void SetHover(CVirtualWindow* window);
    void EndCapture();
    void Deliver(CVirtualWindow* window, UINT message, UINT flags, CPoint point);
    // The window and its children lose the pointer and the mouse they hold; notify says whether they
    // hear of it.
    void ReleaseInputOf(const CVirtualWindow* window, bool notify);
    void SendCommand(UINT id) const;
    void DrawLayer(const std::vector<CVirtualWindow*>& layer, CD3DDevice* device, CPoint origin);

    CD3DDevice* m_device = nullptr;
    HWND m_notifyWindow = nullptr;
    std::vector<CVirtualWindow*> m_windows; // windows without a parent, bottom first
    CVirtualWindow* m_capture = nullptr;
    CVirtualWindow* m_hover = nullptr;
};
