// A window drawn inside a device view by its CVirtualEngine: a rectangle placed in its parent (or in
// the view when it has none), shown and enabled by its style (WS_VISIBLE 0x10000000, WS_DISABLED
// 0x08000000), stacked above the siblings made before it. Subclasses draw it and take its input through
// the virtual slots. The engine and the parents do not own their windows: a window that is destroyed
// leaves its engine and its parent, and its children become inactive.
#pragma once

#include "classlib/Geometry.h"

#include <vector>

class CD3DDevice;
class CVirtualEngine;

class CVirtualWindow {
public:
    CVirtualWindow();
    CVirtualWindow(const CVirtualWindow&) = delete;
    CVirtualWindow& operator=(const CVirtualWindow&) = delete;

    // Places the window (rect in its parent, or in the view) on top of its siblings and calls
    // OnWindowCreate with the engine's device. The engine may be null when the parent gives it. False,
    // and nothing changes, when the window is active already, when there is no engine, or when the
    // parent is inactive or belongs to another engine.
    bool ActiveWindow(const CRect& rect, DWORD style, UINT id, CVirtualEngine* engine,
                      CVirtualWindow* parent);
    // Deletes the children, then the window: it leaves its engine and calls OnWindowDestroy.
    void DeleteWindow();

    // A hidden or disabled window loses the mouse at once: it and its children take no more input.
    void ShowWindow(bool show);
    void EnableWindow(bool enable);
    // x, y in the parent; SWP_NOMOVE, SWP_NOSIZE keep the place or the size, and without SWP_NOZORDER
    // the window goes on top of its siblings. An active window hears of it through OnWindowPosition.
    void SetWindowPos(int x, int y, int width, int height, UINT flags);
    // (0, 0, width, height).
    void GetClientRect(CRect& rect) const;
    // In the view's co-ordinates.
    void GetWindowRect(CRect& rect) const;

    bool IsWindowActive() const { return m_active; }
    // Shown, with every parent shown.
    bool IsWindowVisible() const;
    bool IsWindowEnable() const { return m_active && m_enabled; }
    CVirtualEngine* GetVirtualEngine() const { return m_engine; }

    virtual ~CVirtualWindow();
    // Once a frame, before the window is drawn.
    virtual void OnWindowMovie() {}
    virtual void OnWindowCreate(CD3DDevice* /*device*/) {}
    virtual void OnWindowDestroy(CD3DDevice* /*device*/) {}
    virtual void OnWindowPosition(CD3DDevice* /*device*/) {}
    // Mouse messages (WM_MOUSEMOVE, WM_L/RBUTTONDOWN, UP and DBLCLK) at (x, y) in the window, while the
    // pointer is over it or the window holds the mouse (from a left button down to its release, even
    // outside the window). WM_MOUSELEAVE when the pointer leaves it, WM_CAPTURECHANGED when it loses the
    // mouse it held; both with (0, 0).
    virtual void OnEventMouse(UINT /*message*/, UINT /*flags*/, int /*x*/, int /*y*/) {}
    // A child button was pressed: its id, the message that completed the press and the point in it.
    virtual void OnEventButton(UINT /*buttonId*/, UINT /*message*/, int /*x*/, int /*y*/) {}
    // Draws the window with its top-left corner at (x, y) in the view.
    virtual void OnWindowRender(CD3DDevice* /*device*/, int /*x*/, int /*y*/) {}

protected:
    // A press of this window as a button: to the parent's OnEventButton, or, for a window without a
    // parent, to the engine's notify window as a WM_COMMAND.
    void SendButtonEvent(UINT message, int x, int y);

private:
    friend class CVirtualEngine;

    std::vector<CVirtualWindow*>& Siblings() const;
    // Leaves the engine and the parent without calling any slot (the window is being destroyed, or
    // the engine is).
    void Detach();
    void Unlink();
    void RaiseToTop();
    // This window, or one of its ancestors, is the given one.
    bool IsInside(const CVirtualWindow* ancestor) const;
    CPoint ViewOrigin() const;

    CVirtualEngine* m_engine = nullptr;
    CVirtualWindow* m_parent = nullptr;
    std::vector<CVirtualWindow*> m_children; // bottom first
    CRect m_rect;                            // in the parent
    UINT m_id = 0;
    bool m_active = false;
    bool m_visible = false;
    bool m_enabled = true;
};
