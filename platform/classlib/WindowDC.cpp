/*
 * Both contexts hold the window's backing image while they live and detach it in the destructor
 * before the window finishes or shows the area. The destructors find the window again by handle,
 * since it may be gone by then.
 */
#include "WindowDC.h"

#include "CWnd.h"

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window != nullptr ? window->GetSafeHwnd() : nullptr) {
    m_ps.hdc = GetSafeHdc();
    if (window == nullptr || window->BackingImage() == nullptr) {
        return;
    }
    BOOL erase = FALSE;
    window->BeginPaintArea(m_ps.rcPaint, erase);
    AttachImage(window->BackingImage());
    // Clipped before WM_ERASEBKGND goes out, so that an erase stays inside the part being painted.
    IntersectClipRect(&m_ps.rcPaint);
    m_ps.fErase = erase && window->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(GetSafeHdc())) == 0;
}

CPaintDC::~CPaintDC() {
    AttachImage(nullptr);
    if (CWnd* window = CWnd::FromHandlePermanent(m_hWnd)) {
        window->EndPaintArea(m_ps.rcPaint);
    }
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window != nullptr ? window->GetSafeHwnd() : nullptr) {
    if (window != nullptr && window->BackingImage() != nullptr) {
        AttachImage(window->BackingImage());
    }
}

CClientDC::~CClientDC() {
    AttachImage(nullptr);
    if (CWnd* window = CWnd::FromHandlePermanent(m_hWnd)) {
        RECT client;
        window->GetClientRect(&client);
        window->ShowDrawing(client);
    }
}
