/*
 * Turns mouse_event flags into PlatformInput calls on the capture window or the one under the
 * program's pointer. Position and held buttons live in the shared Pointer() state.
 */
#include "MouseEvent.h"

#include "CWnd.h"
#include "PlatformInput.h"
#include "WndPrivate.h"

namespace {

// The top-level window of the program under its pointer (or the capture window).
CWnd* WindowUnderPointer() {
    if (CWnd* capture = CWnd::GetCapture(); capture != nullptr && capture->Widget() != nullptr) {
        return capture;
    }
    const QWidget* widget = Pointer().underMouse;
    return widget != nullptr ? WndOfWidget(widget->window()) : nullptr;
}

CPoint ClientPointOf(const CWnd& window, QPoint global) {
    const QPoint local = window.Widget()->mapFromGlobal(global);
    return CPoint(local.x(), local.y());
}

} // namespace

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD, ULONG_PTR) {
    CWnd* window = WindowUnderPointer();
    if (window == nullptr) {
        return;
    }
    if ((flags & MOUSEEVENTF_MOVE) != 0) {
        // The casts restore the sign of a relative move: dx 0xFFFFFFFB is -5, a move to the left.
        const QPoint global = Pointer().globalPos + QPoint(static_cast<LONG>(dx), static_cast<LONG>(dy));
        PlatformInput::MouseMove(*window, ClientPointOf(*window, global));
    }
    // The move may have brought the pointer over another window.
    window = WindowUnderPointer();
    if ((flags & MOUSEEVENTF_LEFTDOWN) != 0 && window != nullptr) {
        // No release follows this press, so the button state from before it is put back
        // afterwards.
        const Qt::MouseButtons held = Pointer().buttons;
        PlatformInput::MouseDown(*window, ClientPointOf(*window, Pointer().globalPos));
        Pointer().buttons = held;
    }
}
