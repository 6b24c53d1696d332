// The base of every window and button drawn inside the scene: a tree of widgets with positions relative
// to the parent, a fade alpha (17 a drawn frame), show and enable flags and virtual events. A
// process-wide list holds the top-level widgets; the toolkit routes the view's mouse messages to the
// top-most widget under the pointer and draws every widget over the scene.
#pragma once

#include "CGlDevice.h"
#include "classlib/WinTypes.h"

#include <vector>

namespace Dara {

class CGlWidget {
public:
    CGlWidget() = default;
    // Destroy when created; frees the top-level list when it is empty.
    virtual ~CGlWidget();
    CGlWidget(const CGlWidget&) = delete;
    CGlWidget& operator=(const CGlWidget&) = delete;

    virtual int GetID() { return m_id; }
    virtual void SetID(int id) { m_id = id; }
    virtual CGlWidget* GetParent() { return m_parent; }
    // OnDestroy, unlinks the widget, DestroyChildren (which runs OnDestroy again: it must be safe to repeat).
    virtual void Destroy();
    virtual bool Create(RECT* rect, DWORD style, int id, CGlDevice* owner, CGlWidget* parent);
    virtual bool IsCreated() { return m_created != 0; }
    virtual bool IsEnabled() { return m_enabled != 0; }
    virtual bool IsVisible() { return m_alpha != 0; }
    virtual bool Show(bool show);
    virtual void Enable(bool enable);
    virtual void Select(bool select);
    virtual void Close() { Show(false); }
    // Hidden without the fade: nothing of it is drawn from now on.
    void HideAtOnce();
    virtual bool GetClientRect(RECT* rect);
    virtual void GetWindowRect(RECT* rect);
    // flag 1 keeps the size, flag 2 the position.
    virtual void SetWindowPos(int x, int y, int width, int height, int flags);
    virtual bool IsDescendant(CGlWidget* widget);
    virtual void OnTick() {}
    virtual void OnCreate(CGlDevice*) {}
    virtual void OnDestroy() {}
    virtual void OnMove() {}
    virtual void OnMouse(UINT message, WPARAM wParam, int x, int y) = 0;
    virtual void OnCommand(int id, UINT message, int x, int y) = 0;
    virtual void OnDraw(CGlDevice* device, int x, int y) = 0;
    virtual bool OnShow() = 0;
    virtual void OnShown() = 0;
    virtual bool OnHide() = 0;
    virtual void OnHidden() = 0;
    virtual void DestroyChildren();
    virtual void DrawChildren(CGlDevice* device, int x, int y);

    // Plain accessors for the toolkit and the windows.
    BYTE GetAlpha() const { return m_alpha; }
    bool IsShown() const { return m_shown != 0; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    CGlDevice* GetOwner() const { return m_owner; }
    const std::vector<CGlWidget*>& GetChildren() const { return m_children; }

    // Runs one widget's step of a drawn frame (fade, tick, draw with its children).
    static void DrawWidget(CGlWidget* widget, CGlDevice* device, int x, int y, BYTE parentAlpha,
                           bool hasParent);

protected:
    BYTE m_created = 0;
    BYTE m_enabled = 0;
    BYTE m_shown = 0;
    BYTE m_alpha = 0;
    int m_id = 0;
    int m_width = 0;
    int m_height = 0;
    int m_x = 0;
    int m_y = 0;
    CGlDevice* m_owner = nullptr;
    CGlWidget* m_parent = nullptr;
    std::vector<CGlWidget*> m_children;
};

// The toolkit.
void DrawTopLevelWidgets(CGlDevice* device);
CGlWidget* FindWidgetAt(int x, int y);
// x, y in the widget's parent's co-ordinates.
CGlWidget* HitTest(CGlWidget* widget, int x, int y);
// Mouse messages 512..518 from the view; true when a widget took it (never for a move).
bool DispatchMouse(MSG* message);
// WM_SETCURSOR and the mouse-leave message at the last mouse position; true when a widget is there.
bool DispatchCursor(UINT message, WPARAM wParam, LPARAM lParam);
// The selected id (0 none).
int GetSelectedWidgetId();
const std::vector<CGlWidget*>& GetTopLevelWidgets();

constexpr UINT WM_MOUSELEAVE_MESSAGE = 675;

} // namespace Dara
