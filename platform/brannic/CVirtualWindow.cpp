/*
 * Keeps the tree of virtual windows and tells subclasses of changes through their slots.
 * ActiveWindow links a window into its parent's children or, without a parent, into the engine's
 * list; the order of that list is the stacking order, last on top. DeleteWindow and the destructor
 * both end in Unlink, but only DeleteWindow lets handlers run. The engine pointer is set exactly
 * while the window is active, so the methods test m_active before they use it.
 */
#include "CVirtualWindow.h"

#include "CVirtualEngine.h"

#include <algorithm>

namespace {

// A rectangle of the callers with its size never below zero.
CRect Sized(const CRect& rect) {
    // (10, 10, 4, 30) becomes (10, 10, 10, 30): the top-left corner stays and the width is zero.
    return CRect(rect.left, rect.top, std::max(rect.right, rect.left), std::max(rect.bottom, rect.top));
}

} // namespace

CVirtualWindow::CVirtualWindow() = default;

CVirtualWindow::~CVirtualWindow() {
    Detach();
}

bool CVirtualWindow::ActiveWindow(const CRect& rect, DWORD style, UINT id, CVirtualEngine* engine,
                                  CVirtualWindow* parent) {
    if (m_active) {
        return false;
    }
    if (parent != nullptr) {
        // A child takes its parent's engine, so one tree never spans two engines.
        if (!parent->m_active || (engine != nullptr && engine != parent->m_engine)) {
            return false;
        }
        engine = parent->m_engine;
    }
    if (engine == nullptr) {
        return false;
    }
    m_engine = engine;
    m_parent = parent;
    m_id = id;
    m_rect = Sized(rect);
    m_visible = (style & WS_VISIBLE) != 0;
    m_enabled = (style & WS_DISABLED) == 0;
    m_active = true;
    // Siblings() reads m_parent and m_engine, so both are set by now. The window is linked before
    // OnWindowCreate, which may therefore already make children in it.
    Siblings().push_back(this);
    OnWindowCreate(engine->GetD3DDevice());
    return true;
}

void CVirtualWindow::DeleteWindow() {
    if (!m_active) {
        return;
    }
    // Each child unlinks itself from m_children, which is what ends the loop.
    while (!m_children.empty()) {
        m_children.back()->DeleteWindow();
    }
    m_engine->ReleaseInputOf(this, true);
    if (!m_active) {
        return; // deleted by a handler of the input it lost
    }
    // Unlink clears m_engine, so the device is fetched first. OnWindowDestroy then runs on a
    // window that is already inactive.
    CD3DDevice* device = m_engine->GetD3DDevice();
    Unlink();
    OnWindowDestroy(device);
}

void CVirtualWindow::ShowWindow(bool show) {
    // The flag changes before the input is released, so handlers called by the release already see
    // the new state. On an inactive window it lasts only until ActiveWindow sets it from the
    // style.
    m_visible = show;
    if (!show && m_active) {
        m_engine->ReleaseInputOf(this, true);
    }
}

void CVirtualWindow::EnableWindow(bool enable) {
    m_enabled = enable;
    if (!enable && m_active) {
        m_engine->ReleaseInputOf(this, true);
    }
}

void CVirtualWindow::SetWindowPos(int x, int y, int width, int height, UINT flags) {
    if (!(flags & SWP_NOMOVE)) {
        m_rect.MoveToXY(x, y);
    }
    if (!(flags & SWP_NOSIZE)) {
        // Measured from the corner after any move; a negative width or height ends as zero.
        m_rect = Sized(CRect(m_rect.left, m_rect.top, m_rect.left + width, m_rect.top + height));
    }
    if (!m_active) {
        return;
    }
    if (!(flags & SWP_NOZORDER)) {
        RaiseToTop();
    }
    OnWindowPosition(m_engine->GetD3DDevice());
}

void CVirtualWindow::GetClientRect(CRect& rect) const {
    rect = CRect(0, 0, m_rect.Width(), m_rect.Height());
}

void CVirtualWindow::GetWindowRect(CRect& rect) const {
    rect = CRect(ViewOrigin(), m_rect.Size());
}

bool CVirtualWindow::IsWindowVisible() const {
    return m_active && m_visible && (m_parent == nullptr || m_parent->IsWindowVisible());
}

void CVirtualWindow::SendButtonEvent(UINT message, int x, int y) {
    if (!m_active) {
        return;
    }
    if (m_parent != nullptr) {
        m_parent->OnEventButton(m_id, message, x, y);
    } else {
        m_engine->SendCommand(m_id);
    }
}

std::vector<CVirtualWindow*>& CVirtualWindow::Siblings() const {
    return m_parent != nullptr ? m_parent->m_children : m_engine->m_windows;
}

void CVirtualWindow::Detach() {
    if (!m_active) {
        return;
    }
    while (!m_children.empty()) {
        // Children go first, while their parent pointer still leads to this window's list.
        m_children.back()->Detach();
    }
    // No notice is given: during destruction the subclass part is gone and its slots can no longer
    // be reached.
    m_engine->ReleaseInputOf(this, false);
    Unlink();
}

void CVirtualWindow::Unlink() {
    // Must come before the pointers are cleared, because Siblings() finds the list through them.
    std::erase(Siblings(), this);
    m_engine = nullptr;
    m_parent = nullptr;
    m_active = false;
}

void CVirtualWindow::RaiseToTop() {
    std::vector<CVirtualWindow*>& siblings = Siblings();
    std::erase(siblings, this);
    siblings.push_back(this);
}

bool CVirtualWindow::IsInside(const CVirtualWindow* ancestor) const {
    for (const CVirtualWindow* window = this; window != nullptr; window = window->m_parent) {
        if (window == ancestor) {
            return true;
        }
    }
    return false;
}

// Adds up the corners along the parents: a child at (10, 20) in a parent at (100, 50) has its
// origin at (110, 70).
CPoint CVirtualWindow::ViewOrigin() const {
    const CPoint parentOrigin = m_parent != nullptr ? m_parent->ViewOrigin() : CPoint();
    return parentOrigin + CSize(m_rect.left, m_rect.top);
}
