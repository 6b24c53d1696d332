/*
 * Routes the mouse messages of one real window to a tree of virtual windows and draws that tree.
 * DefWindowProc passes mouse messages to RouteMouse, which finds the topmost window under the
 * point, or the holder of the capture, and Deliver hands over the message in that window's own
 * coordinates. The vector order of a layer is its stacking order: DrawLayer walks it forwards and
 * TopmostAt backwards.
 */
#include "CVirtualEngine.h"

#include "CVirtualWindow.h"
#include "classlib/CWnd.h"

#include <algorithm>

namespace {

bool IsMouseMessage(UINT message) {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

} // namespace

CVirtualEngine::~CVirtualEngine() {
    // The loop ends only because Detach takes the window out of m_windows.
    while (!m_windows.empty()) {
        m_windows.back()->Detach();
    }
}

bool CVirtualEngine::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSELEAVE) {
        SetHover(nullptr);
        return false;
    }
    if (!IsMouseMessage(message)) {
        return false;
    }
    // The coordinate macros keep the sign, which matters in a drag that leaves the window to the
    // left or top.
    return RouteMouse(message, static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
}

bool CVirtualEngine::RouteMouse(UINT message, UINT flags, CPoint point) {
    if (m_capture != nullptr) {
        // Delivered before the capture ends: WM_CAPTURECHANGED makes a button forget its press,
        // and the release would then report nothing.
        Deliver(m_capture, message, flags, point);
        if (message == WM_LBUTTONUP) {
            EndCapture();
            SetHover(WindowAt(point));
        }
        return true;
    }
    CVirtualWindow* target = WindowAt(point);
    SetHover(target);
    if (target == nullptr) {
        return false;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        // Set before the delivery, so that ReleaseInputOf can clear it if the handler takes the
        // window away.
        m_capture = target;
    }
    Deliver(target, message, flags, point);
    return true;
}

CVirtualWindow* CVirtualEngine::WindowAt(CPoint point) const {
    return TopmostAt(m_windows, point);
}

CVirtualWindow* CVirtualEngine::TopmostAt(const std::vector<CVirtualWindow*>& layer, CPoint point) {
    for (auto window = layer.rbegin(); window != layer.rend(); ++window) {
        const CRect& rect = (*window)->m_rect;
        // A hidden or disabled window is passed over with its children, and the point falls
        // through to whatever lies beneath.
        if (!(*window)->m_visible || !(*window)->m_enabled || !rect.PtInRect(point)) {
            continue;
        }
        // Child rectangles are relative to the parent: point (130, 70) in a window at (100, 50) is
        // (30, 20) for its children.
        CVirtualWindow* child = TopmostAt((*window)->m_children, point - CSize(rect.left, rect.top));
        return child != nullptr ? child : *window;
    }
    return nullptr;
}

void CVirtualEngine::SetHover(CVirtualWindow* window) {
    if (window == m_hover) {
        return;
    }
    CVirtualWindow* left = m_hover;
    // Changed before the old window is told, so a handler that calls back into the engine finds
    // the new state.
    m_hover = window;
    if (left != nullptr) {
        left->OnEventMouse(WM_MOUSELEAVE, 0, 0, 0);
    }
}

void CVirtualEngine::EndCapture() {
    CVirtualWindow* holder = m_capture;
    m_capture = nullptr;
    if (holder != nullptr) {
        holder->OnEventMouse(WM_CAPTURECHANGED, 0, 0, 0);
    }
}

void CVirtualEngine::Deliver(CVirtualWindow* window, UINT message, UINT flags, CPoint point) {
    const CPoint origin = window->ViewOrigin();
    window->OnEventMouse(message, flags, point.x - origin.x, point.y - origin.y);
}

// Takes capture and hover from windows inside the given one. Without notify the pointers are just
// cleared and no handler runs.
void CVirtualEngine::ReleaseInputOf(const CVirtualWindow* window, bool notify) {
    if (m_capture != nullptr && m_capture->IsInside(window)) {
        if (notify) {
            EndCapture();
        } else {
            m_capture = nullptr;
        }
    }
    if (m_hover != nullptr && m_hover->IsInside(window)) {
        if (notify) {
            SetHover(nullptr);
        } else {
            m_hover = nullptr;
        }
    }
}

void CVirtualEngine::SendCommand(UINT id) const {
    if (m_notifyWindow != nullptr) {
        ::SendMessage(m_notifyWindow, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    }
}

void CVirtualEngine::DrawWindows(CD3DDevice* device) {
    DrawLayer(m_windows, device, CPoint());
}

// A window may delete windows while it steps or draws: the layer is walked on a copy, and a window that
// has left its layer meanwhile is passed over.
void CVirtualEngine::DrawLayer(const std::vector<CVirtualWindow*>& layer, CD3DDevice* device, CPoint origin) {
    const std::vector<CVirtualWindow*> windows = layer;
    const auto inLayer = [&layer](const CVirtualWindow* window) {
        // Compares pointers only, so it can be asked about a window that has been deleted.
        return std::ranges::count(layer, window) > 0;
    };
    for (CVirtualWindow* window : windows) {
        if (!inLayer(window) || !window->m_visible) {
            continue;
        }
        window->OnWindowMovie();
        if (!inLayer(window) || !window->m_visible) {
            continue;
        }
        // Read after OnWindowMovie, so a window that moved itself in that step is drawn at its new
        // place.
        const CPoint at = origin + CSize(window->m_rect.left, window->m_rect.top);
        window->OnWindowRender(device, at.x, at.y);
        if (inLayer(window)) {
            DrawLayer(window->m_children, device, at);
        }
    }
}
