/*
 * Keeps a tree of widgets and, for each drawn frame, fades, ticks and draws it parent first,
 * children after. Create links a widget at the end of its parent's list or of the top-level list,
 * and that order decides both drawing and hit tests: later entries are painted over earlier ones
 * and are asked first about the pointer. Mouse messages pass from DispatchMouse through
 * FindWidgetAt and HitTest to the widget's OnMouse in its own co-ordinates. The lists, the hovered
 * widget and the selected id are plain shared state without a lock, and the lists do not own their
 * widgets.
 */
#include "CGlWidget.h"

#include "GlSceneState.h"

#include <algorithm>

namespace Dara {

namespace {

std::vector<CGlWidget*> g_topLevel;
// The widget that got the last move message, kept so that it can be told when the pointer goes
// elsewhere. Destroy and the destructor clear it, or the next move would call into a dead object.
CGlWidget* g_hovered = nullptr;
int g_selectedId = 0;

constexpr DWORD VisibleStyle = 0x10000000;  // WS_VISIBLE
constexpr DWORD DisabledStyle = 0x08000000; // WS_DISABLED

void Unlink(std::vector<CGlWidget*>& list, CGlWidget* widget) {
    std::erase(list, widget);
}

// The point in the widget's own co-ordinates.
POINT Relative(CGlWidget* widget, int x, int y) {
    RECT rect{};
    widget->GetWindowRect(&rect);
    return POINT{x - rect.left, y - rect.top};
}

} // namespace

CGlWidget::~CGlWidget() {
    if (IsCreated()) {
        // In a destructor virtual calls stop at this class, so a derived OnDestroy does not run
        // from here. A window that needs its OnDestroy has to be destroyed before it is deleted.
        CGlWidget::Destroy();
    }
    // A child torn down through its parent's DestroyChildren is no longer created and skips the
    // block above, so the hover pointer is checked again.
    if (g_hovered == this) {
        g_hovered = nullptr;
    }
    if (g_topLevel.empty()) {
        g_topLevel.shrink_to_fit();
    }
}

void CGlWidget::Destroy() {
    if (!IsCreated()) {
        return;
    }
    OnDestroy();
    // Must come before DestroyChildren, which sets m_parent to null; after that the widget would
    // be looked for in the wrong list.
    Unlink(m_parent != nullptr ? m_parent->m_children : g_topLevel, this);
    if (g_hovered == this) {
        g_hovered = nullptr;
    }
    DestroyChildren();
}

bool CGlWidget::Create(RECT* rect, DWORD style, int id, CGlDevice* owner, CGlWidget* parent) {
    // A parent has to be created first, and a widget that is already created is refused, so it
    // cannot stand in two lists.
    if ((parent != nullptr && !parent->IsCreated()) || owner == nullptr || parent == this || IsCreated() ||
        rect == nullptr) {
        return false;
    }
    // Only the flag is set: OnShow is not called, and a later Show(true) returns early because
    // nothing changes. m_alpha is untouched, so a new widget starts at 0 and fades in.
    m_shown = (style & VisibleStyle) != 0 ? 1 : 0;
    m_enabled = (style & DisabledStyle) == 0 ? 1 : 0;
    m_x = rect->left;
    m_y = rect->top;
    m_width = rect->right - rect->left;
    m_height = rect->bottom - rect->top;
    m_created = 1;
    m_id = id;
    m_parent = parent;
    m_owner = owner;
    (parent != nullptr ? parent->m_children : g_topLevel).push_back(this);
    // Runs last, when the widget counts as created and is linked, so that OnCreate can already
    // create children with this widget as their parent.
    OnCreate(owner);
    return true;
}

bool CGlWidget::Show(bool show) {
    if (!IsCreated()) {
        return false;
    }
    // Without a change no handler runs and the state asked for is returned; otherwise the result
    // is that of OnShow or OnHide. The fade itself is left to DrawWidget.
    if ((m_shown != 0) == show) {
        return show;
    }
    m_shown = show ? 1 : 0;
    return show ? OnShow() : OnHide();
}

void CGlWidget::HideAtOnce() {
    Show(false);
    // With the alpha at 0 DrawWidget finds no fade to finish, so OnHidden is called here. This
    // also cuts short a fade-out that Show(false) began earlier.
    if (m_alpha != 0) {
        m_alpha = 0;
        OnHidden();
    }
}

void CGlWidget::Enable(bool enable) {
    if (IsCreated()) {
        m_enabled = enable ? 1 : 0;
    }
}

void CGlWidget::Select(bool select) {
    g_selectedId = select ? m_id : 0;
}

bool CGlWidget::GetClientRect(RECT* rect) {
    if (!IsCreated() || rect == nullptr) {
        return false;
    }
    *rect = RECT{0, 0, m_width, m_height};
    return true;
}

// Adds up the positions of all ancestors. A button at 38, 332 in a window at 100, 50 gets left 138
// and top 382. If the widget is not created the rectangle stays as the caller filled it.
void CGlWidget::GetWindowRect(RECT* rect) {
    if (!IsCreated() || rect == nullptr) {
        return;
    }
    int x = m_x;
    int y = m_y;
    for (CGlWidget* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        x += ancestor->m_x;
        y += ancestor->m_y;
    }
    *rect = RECT{x, y, x + m_width, y + m_height};
}

void CGlWidget::SetWindowPos(int x, int y, int width, int height, int flags) {
    bool changed = false;
    if ((flags & 1) == 0 && (m_width != width || m_height != height)) {
        m_width = width;
        m_height = height;
        changed = true;
    }
    if ((flags & 2) == 0 && (m_x != x || m_y != y)) {
        m_x = x;
        m_y = y;
        changed = true;
    }
    // OnMove reports a new size as well as a new position, but only while the widget is shown.
    if (changed && m_shown != 0) {
        OnMove();
    }
}

bool CGlWidget::IsDescendant(CGlWidget* widget) {
    // The walk starts at the parent, so a widget is not its own descendant, and null gives false.
    for (CGlWidget* ancestor = widget != nullptr ? widget->m_parent : nullptr; ancestor != nullptr;
         ancestor = ancestor->m_parent) {
        if (ancestor == this) {
            return true;
        }
    }
    return false;
}

void CGlWidget::DestroyChildren() {
    if (!IsCreated()) {
        return;
    }
    OnDestroy();
    // A child's Destroy unlinks it from this list: work on a copy.
    const std::vector<CGlWidget*> children = m_children;
    for (CGlWidget* child : children) {
        child->DestroyChildren();
    }
    m_created = m_enabled = m_shown = 0;
    m_id = 0;
    m_parent = nullptr;
    m_owner = nullptr;
    m_x = m_y = m_width = m_height = 0;
    // Children cleared through DestroyChildren do not unlink themselves, so the whole list is
    // dropped here.
    m_children.clear();
}

void CGlWidget::DrawWidget(CGlWidget* widget, CGlDevice* device, int x, int y, BYTE parentAlpha,
                           bool hasParent) {
    if (widget->m_shown != 0 && widget->m_alpha != 255) {
        // Steps of 17 reach 255 exactly after 15 frames (17 * 15 = 255), which is when OnShown
        // fires, once per fade.
        widget->m_alpha = static_cast<BYTE>(std::min(255, widget->m_alpha + 17));
        if (widget->m_alpha == 255) {
            widget->OnShown();
        }
    } else if (widget->m_shown == 0 && widget->m_alpha != 0) {
        widget->m_alpha = static_cast<BYTE>(std::max(0, widget->m_alpha - 17));
        if (widget->m_alpha == 0) {
            widget->OnHidden();
        }
    }
    // Ticks even at alpha 0, so a hidden widget can still act, though children of a hidden parent
    // are not reached.
    widget->OnTick();
    if (widget->m_alpha == 0) {
        return;
    }
    // A shown child takes its parent's alpha and so fades together with it; a child being hidden
    // keeps its own falling alpha.
    if (hasParent && widget->m_shown != 0) {
        widget->m_alpha = parentAlpha;
    }
    SetGlobalDrawAlpha(widget->m_alpha);
    widget->OnDraw(device, x + widget->m_x, y + widget->m_y);
    widget->DrawChildren(device, x + widget->m_x, y + widget->m_y);
    SetGlobalDrawAlpha(255);
}

void CGlWidget::DrawChildren(CGlDevice* device, int x, int y) {
    // A child's draw may create or destroy widgets: work on a copy.
    const std::vector<CGlWidget*> children = m_children;
    for (CGlWidget* child : children) {
        DrawWidget(child, device, x, y, m_alpha, true);
    }
}

void DrawTopLevelWidgets(CGlDevice* device) {
    const std::vector<CGlWidget*> widgets = g_topLevel;
    for (CGlWidget* widget : widgets) {
        CGlWidget::DrawWidget(widget, device, 0, 0, 255, false);
    }
}

CGlWidget* HitTest(CGlWidget* widget, int x, int y) {
    if (widget == nullptr || x < widget->GetX() || x > widget->GetX() + widget->GetWidth() ||
        y < widget->GetY() || y > widget->GetY() + widget->GetHeight()) {
        return nullptr;
    }
    const auto& children = widget->GetChildren();
    // Last child first, as it was drawn on top. x and y are made relative to this widget on the
    // way down: for a widget at 100, 50 the point 150, 90 becomes 50, 40. A disabled child is
    // passed over and the hit falls to what lies behind it.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->IsVisible() && (*child)->IsEnabled()) {
            if (CGlWidget* hit = HitTest(*child, x - widget->GetX(), y - widget->GetY())) {
                return hit;
            }
        }
    }
    return widget;
}

CGlWidget* FindWidgetAt(int x, int y) {
    for (auto widget = g_topLevel.rbegin(); widget != g_topLevel.rend(); ++widget) {
        // Visible means an alpha above 0, so a window that is fading out still catches the mouse.
        if ((*widget)->IsVisible()) {
            if (CGlWidget* hit = HitTest(*widget, x, y)) {
                return hit;
            }
        }
    }
    return nullptr;
}

bool DispatchMouse(MSG* message) {
    if (message == nullptr || message->message < 512 || message->message > 518) {
        return false;
    }
    // The cast to short keeps the sign: a low word of 0xFFFB is -5, not 65531.
    const int x = static_cast<short>(LOWORD(message->lParam));
    const int y = static_cast<short>(HIWORD(message->lParam));
    CGlWidget* widget = FindWidgetAt(x, y);
    if (message->message == 512) {
        // The old widget hears of the leave before the new one gets its move.
        if (g_hovered != nullptr && g_hovered != widget) {
            g_hovered->OnMouse(WM_MOUSELEAVE_MESSAGE, 0, 0, 0);
        }
        g_hovered = widget;
        if (widget != nullptr) {
            const POINT point = Relative(widget, x, y);
            widget->OnMouse(512, 0, point.x, point.y);
        }
        return false;
    }
    if (widget == nullptr) {
        return false;
    }
    const POINT point = Relative(widget, x, y);
    widget->OnMouse(message->message, 0, point.x, point.y);
    return true;
}

bool DispatchCursor(UINT message, WPARAM, LPARAM) {
    if (message != 32 && message != WM_MOUSELEAVE_MESSAGE) {
        return false;
    }
    const POINT at = GetCustomCursor().position;
    CGlWidget* widget = FindWidgetAt(at.x, at.y);
    if (widget == nullptr) {
        return false;
    }
    if (message == 32) {
        const POINT point = Relative(widget, at.x, at.y);
        widget->OnMouse(32, 0, point.x, point.y);
    } else {
        widget->OnMouse(WM_MOUSELEAVE_MESSAGE, 0, 0, 0);
    }
    return true;
}

int GetSelectedWidgetId() {
    return g_selectedId;
}

const std::vector<CGlWidget*>& GetTopLevelWidgets() {
    return g_topLevel;
}

} // namespace Dara
