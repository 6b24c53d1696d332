// The Qt side of windows: the widget that shows a window's backing image, and the translation of Qt's
// input events into the window's messages.
#include "Cursor.h"
#include "WndPrivate.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <utility>

PointerState& Pointer() {
    static PointerState state;
    return state;
}

namespace {

struct KeyPair {
    int qt;
    UINT virtualKey;
};

// Both directions scan this table from the top, so order decides where rows share a virtual key:
// Return stands before Enter, and QtKeyOfVirtualKey(VK_RETURN) gives Qt::Key_Return. Letters,
// digits and function keys are worked out by range and need no row.
constexpr KeyPair KeyPairs[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const auto bit = [](bool on, UINT flag) { return on ? flag : 0U; };
    return bit(buttons.testFlag(Qt::LeftButton), MK_LBUTTON) |
           bit(buttons.testFlag(Qt::RightButton), MK_RBUTTON) |
           bit(buttons.testFlag(Qt::MiddleButton), MK_MBUTTON) |
           bit(modifiers.testFlag(Qt::ShiftModifier), MK_SHIFT) |
           bit(modifiers.testFlag(Qt::ControlModifier), MK_CONTROL);
}

// Each coordinate is cut to 16 bits, x in the low word. A negative one survives only if the reader
// takes the word as signed: -5 is stored as 0xFFFB.
LPARAM PointParam(QPoint p) {
    return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
}

// A button's down, up and double-click messages have consecutive numbers, so a right double click
// gives WM_RBUTTONDOWN + 2, WM_RBUTTONDBLCLK. Without doubleClicks the second press is another
// down message, as it is for the middle button in either case. Buttons with no message give 0.
UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button, bool doubleClicks) {
    const int column = type == QEvent::MouseButtonPress     ? 0
                       : type == QEvent::MouseButtonRelease ? 1
                       : doubleClicks                       ? 2
                                                            : 0;
    switch (button) {
    case Qt::LeftButton:
        return WM_LBUTTONDOWN + column;
    case Qt::RightButton:
        return WM_RBUTTONDOWN + column;
    case Qt::MiddleButton:
        return column == 1 ? WM_MBUTTONUP : WM_MBUTTONDOWN;
    default:
        return 0;
    }
}

// An input message goes through PreTranslateMessage first; true when it was taken or handled.
bool DeliverInput(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WndAccess::PreTranslateInput(window, message, wParam, lParam) ||
           WndAccess::SendInput(window, message, wParam, lParam);
}

// Called before any message is sent, because StartCaptionDrag takes the cursor position and the
// held buttons from here and not from the event.
void NotePointer(QWidget* widget, const QPointF& global, Qt::MouseButtons buttons) {
    Pointer().globalPos = global.toPoint();
    Pointer().buttons = buttons;
    Pointer().underMouse = widget;
}

// WM_SETCURSOR goes before the mouse message, unless a window holds the capture.
void SendSetCursor(CWnd& window, UINT mouseMessage) {
    if (CWnd::GetCapture() == nullptr) {
        window.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.GetSafeHwnd()),
                           MAKELPARAM(HTCLIENT, static_cast<WORD>(mouseMessage)));
    }
}

// A left press where the window answers WM_NCHITTEST with HTCAPTION drags it as its caption would,
// unless a window holds the capture.
bool PressesCaption(CWnd& window, QMouseEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || event->button() != Qt::LeftButton ||
        CWnd::GetCapture() != nullptr) {
        return false;
    }
    const LPARAM screen = PointParam(event->globalPosition().toPoint());
    return window.SendMessage(WM_NCHITTEST, 0, screen) == HTCAPTION;
}

bool OnMouseButton(CWnd& window, QMouseEvent* event) {
    NotePointer(window.Widget(), event->globalPosition(), event->buttons());
    // During a drag the window sees no button messages: the left release ends the drag, and other
    // presses and releases are swallowed.
    if (IsCaptionDragging()) {
        if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
            EndCaptionDrag();
        }
        return true;
    }
    if (PressesCaption(window, event)) {
        window.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, PointParam(event->globalPosition().toPoint()));
        return true;
    }
    const bool doubleClicks = (WndAccess::Of(window).classStyle & CS_DBLCLKS) != 0;
    const UINT message = ButtonMessage(event->type(), event->button(), doubleClicks);
    if (message == 0) {
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease) {
        SendSetCursor(window, message);
    }
    // Qt's buttons() already includes the button on its press and no longer on its release, so
    // MK_LBUTTON is set with WM_LBUTTONDOWN and clear with WM_LBUTTONUP.
    return DeliverInput(window, message, MouseFlags(event->buttons(), event->modifiers()),
                        PointParam(event->position().toPoint()));
}

bool OnMouseMove(CWnd& window, QMouseEvent* event) {
    NotePointer(window.Widget(), event->globalPosition(), event->buttons());
    if (IsCaptionDragging()) {
        ContinueCaptionDrag(event->globalPosition().toPoint());
        return true;
    }
    SendSetCursor(window, WM_MOUSEMOVE);
    return DeliverInput(window, WM_MOUSEMOVE, MouseFlags(event->buttons(), event->modifiers()),
                        PointParam(event->position().toPoint()));
}

bool OnWheel(CWnd& window, QWheelEvent* event) {
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    // The signed turn sits in the high word: a delta of -120 is stored as 0xFF88. The point is in
    // screen coordinates here, while the button and move messages count from the widget's corner.
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(event->angleDelta().y()));
    return DeliverInput(window, WM_MOUSEWHEEL, wParam, PointParam(event->globalPosition().toPoint()));
}

// A Qt key event becomes WM_KEYDOWN or WM_KEYUP and, for a press, one WM_CHAR per UTF-16 unit of
// its text. A first press carries the state 1, an auto-repeated one 0x40000001 and a release
// 0xC0000001. A key with no virtual key here, such as a semicolon, skips the key message but still
// delivers its characters.
bool OnKey(CWnd& window, QKeyEvent* event) {
    const UINT key = VirtualKeyOfQtKey(event->key());
    const bool down = event->type() == QEvent::KeyPress;
    // Repeat count 1; bit 30: the key was down before; bit 31: released.
    const LPARAM state = 1 | (event->isAutoRepeat() || !down ? 0x40000000 : 0) | (down ? 0 : 0x80000000);
    const HWND handle = window.GetSafeHwnd();
    const UINT message = down ? WM_KEYDOWN : WM_KEYUP;
    // A key taken before dispatch makes no characters either.
    if (key != 0 && WndAccess::PreTranslateInput(window, message, key, state)) {
        return true;
    }
    bool handled = key != 0 && WndAccess::SendInput(window, message, key, state);
    for (const QChar c : down ? event->text() : QString()) {
        // Checked before each character, the first included, since the key message or the previous
        // WM_CHAR may have destroyed the window. Returning true then stops the event here.
        if (CWnd::FromHandlePermanent(handle) != &window) {
            return true;
        }
        // DeliverInput stands left of the ||, so a character is sent even when an earlier message
        // was already handled.
        handled = DeliverInput(window, WM_CHAR, c.unicode(), state) || handled;
    }
    return handled;
}

void OnFocusIn(CWnd& window) {
    if (CWnd::GetFocus() != &window) {
        window.SetFocus();
    }
}

} // namespace

UINT VirtualKeyOfQtKey(int key) {
    // Qt numbers digits and letters by their ASCII codes, as virtual keys do: Key_A and 'A' are
    // both 0x41.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return static_cast<UINT>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    }
    for (const KeyPair& pair : KeyPairs) {
        if (pair.qt == key) {
            return pair.virtualKey;
        }
    }
    return 0;
}

int QtKeyOfVirtualKey(UINT key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        return static_cast<int>(key);
    }
    if (key >= VK_F1 && key < VK_F1 + 24) {
        return Qt::Key_F1 + static_cast<int>(key - VK_F1);
    }
    for (const KeyPair& pair : KeyPairs) {
        if (pair.virtualKey == key) {
            return pair.qt;
        }
    }
    return 0;
}

bool WndEventFilter::eventFilter(QObject* watched, QEvent* event) {
    CWnd* window = CWnd::FromHandlePermanent(m_window);
    if (window == nullptr || watched != window->Widget()) {
        return false;
    }
    // A handler can run its own event loop and bring a further event in here; a count, unlike a
    // flag, keeps InEvent true until the outermost call is done.
    ++m_depth;
    bool eaten = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        eaten = OnMouseButton(*window, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        eaten = OnMouseMove(*window, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Wheel:
        eaten = OnWheel(*window, static_cast<QWheelEvent*>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        eaten = OnKey(*window, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Resize:
    case QEvent::Move:
        WndAccess::ReportGeometry(*window);
        break;
    case QEvent::Close:
        // The window decides: the default closing destroys it.
        window->SendMessage(WM_CLOSE);
        event->ignore();
        eaten = true;
        break;
    case QEvent::Leave:
        window->SendMessage(WM_MOUSELEAVE);
        break;
    case QEvent::FocusIn:
        OnFocusIn(*window);
        break;
    default:
        break;
    }
    --m_depth;
    if (eaten) {
        event->accept();
    }
    return eaten;
}

CWndWidget::CWndWidget(HWND window, QWidget* parent) : QWidget(parent), m_window(window) {
    // Without tracking, Qt reports moves only while a button is down, and a hovering cursor would
    // cause no WM_MOUSEMOVE or WM_SETCURSOR.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CWndWidget::paintEvent(QPaintEvent* event) {
    CWnd* window = CWnd::FromHandlePermanent(m_window);
    if (window == nullptr || window->BackingImage() == nullptr) {
        return;
    }
    auto& state = WndAccess::Of(*window);
    state.painting = true;
    // Brings the backing image up to date before it is copied. The paint handlers may destroy the
    // window, so the handle is checked again before state is touched.
    window->PaintNow();
    if (CWnd::FromHandlePermanent(m_window) != window) {
        return;
    }
    state.painting = false;
    QPainter painter(this);
    painter.drawImage(event->rect(), state.backing, event->rect());
}

// What reaches the widget is the window's own: it does not go on to the parent widget.
void CWndWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void CWndWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void CWndWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void CWndWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void CWndWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
}
void CWndWidget::keyPressEvent(QKeyEvent* event) {
    event->accept();
}
void CWndWidget::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void GrabPointer(QWidget* widget) {
    // Qt lets only a visible widget grab the mouse.
    if (widget != nullptr && widget->isVisible() && QGuiApplication::platformName() != u"offscreen"_qs) {
        widget->grabMouse();
    }
}

void ReleasePointer(QWidget* widget) {
    if (widget != nullptr && QWidget::mouseGrabber() == widget) {
        widget->releaseMouse();
    }
}

// --- caption drags ---

namespace {

struct CaptionDrag {
    // A null handle means no drag. Keeping a handle and not a pointer lets the drag lapse by
    // itself when its window is destroyed.
    HWND window = nullptr;
    QPoint grabOffset;
};

CaptionDrag g_drag;

} // namespace

void StartCaptionDrag(CWnd& window) {
    QWidget* widget = window.Widget();
    // The button went up before the message came: nothing to drag.
    if (widget == nullptr || !Pointer().buttons.testFlag(Qt::LeftButton)) {
        return;
    }
    g_drag.window = window.GetSafeHwnd();
    // The cursor's distance from the widget's corner, held for the whole drag: with the corner at
    // (100, 100) and the cursor at (130, 110) it is (30, 10), and a cursor moved to (200, 150)
    // puts the corner at (170, 140).
    g_drag.grabOffset = Pointer().globalPos - widget->mapToGlobal(QPoint(0, 0));
    GrabPointer(widget);
}

bool IsCaptionDragging() {
    return CWnd::FromHandlePermanent(g_drag.window) != nullptr;
}

// A child keeps inside its parent's client area.
void ContinueCaptionDrag(const QPoint& globalCursor) {
    CWnd* window = CWnd::FromHandlePermanent(g_drag.window);
    QWidget* widget = window != nullptr ? window->Widget() : nullptr;
    if (widget == nullptr) {
        return;
    }
    QPoint topLeft = globalCursor - g_drag.grabOffset;
    // A top-level window is placed in screen coordinates and a child in its parent's, so only a
    // child's point is converted and limited.
    if (QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget()) {
        topLeft = parent->mapFromGlobal(topLeft);
        // A child 100 wide in a parent 400 wide gets x from 0 to 300. One wider than its parent
        // stays at 0; without the inner max the upper bound would fall below the lower, which
        // std::clamp does not allow.
        topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, parent->width() - widget->width())));
        topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, parent->height() - widget->height())));
    }
    window->MoveWindow(topLeft.x(), topLeft.y(), widget->width(), widget->height(), FALSE);
}

void EndCaptionDrag() {
    // Cleared before the grab is released, so that events set off by the release no longer count
    // as part of the drag.
    CWnd* window = CWnd::FromHandlePermanent(std::exchange(g_drag.window, nullptr));
    if (window != nullptr) {
        ReleasePointer(window->Widget());
    }
}
