/*
 * Builds Qt mouse, wheel and key events from the harness's calls and hands them straight to a
 * widget with sendEvent, so the handlers have run when a call returns. A pointer call maps its
 * client point to the screen, picks the target widget and converts the point to that widget's
 * co-ordinates. Held buttons, the last position and the widget under the pointer live in
 * Pointer(), which carries over from call to call, so a press stays in force until its release.
 * Key calls skip all that and go by the keyboard focus.
 */
#include "PlatformInput.h"

#include "CWnd.h"
#include "WndPrivate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace PlatformInput {

namespace {

Qt::MouseButton QtButton(Button button) {
    switch (button) {
    case Button::Right:
        return Qt::RightButton;
    case Button::Middle:
        return Qt::MiddleButton;
    case Button::Left:
        break;
    }
    return Qt::LeftButton;
}

// An empty mask means that no shape is set, so the rectangle alone decides.
bool Contains(const QWidget* widget, QPoint local) {
    return widget->rect().contains(local) && (widget->mask().isEmpty() || widget->mask().contains(local));
}

// The widget a pointer at `global` would reach, starting from the window's own widget.
QWidget* TargetAt(QWidget* root, QPoint global) {
    // Capture comes before any hit test, so the point may lie outside the widget and its local
    // co-ordinates may be negative or beyond its size.
    if (CWnd* capture = CWnd::GetCapture(); capture != nullptr && capture->Widget() != nullptr) {
        return capture->Widget();
    }
    if (IsCaptionDragging()) {
        return root;
    }
    // Climbs until a widget contains the point; a top-level widget ends the climb even when it
    // does not, so the target is never null. childAt then goes down again to the deepest visible
    // child, or gives null and the target stays.
    QWidget* target = root;
    // Outside a shaped window's region the pointer is over what lies beneath.
    while (!target->isWindow() && !Contains(target, target->mapFromGlobal(global))) {
        target = target->parentWidget();
    }
    if (QWidget* child = target->childAt(target->mapFromGlobal(global))) {
        target = child;
    }
    return target;
}

// Leave goes out before Enter, and underMouse changes only after both, so their handlers still see
// the previous widget there. Moving within one widget sends neither.
void EnterAndLeave(QWidget* target, QPoint global) {
    QWidget* previous = Pointer().underMouse;
    if (previous == target) {
        return;
    }
    if (previous != nullptr) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(previous, &leave);
    }
    if (target != nullptr) {
        const QPointF local = target->mapFromGlobal(QPointF(global));
        QEnterEvent enter(local, local, QPointF(global));
        QApplication::sendEvent(target, &enter);
    }
    Pointer().underMouse = target;
}

// Local is relative to the target, scene to its top-level window: with a child at (10, 20) in a
// top-level root, the point (15, 25) reaches the child as local (5, 5) and scene (15, 25). The
// last position is stored after delivery, so a handler still finds the earlier one in Pointer().
void SendMouse(CWnd& window, CPoint point, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QWidget* root = window.Widget();
    if (root == nullptr) {
        return;
    }
    const QPoint global = root->mapToGlobal(QPoint(point.x, point.y));
    QWidget* target = TargetAt(root, global);
    EnterAndLeave(target, global);
    const QPointF local = target->mapFromGlobal(QPointF(global));
    const QPointF scene = target->window()->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, scene, QPointF(global), button, buttons,
                      QApplication::keyboardModifiers());
    QApplication::sendEvent(target, &event);
    Pointer().globalPos = global;
}

} // namespace

void MouseMove(CWnd& window, CPoint point) {
    SendMouse(window, point, QEvent::MouseMove, Qt::NoButton, Pointer().buttons);
}

namespace {

// A person's pointer moves to where it presses or lets go.
void MoveThere(CWnd& window, CPoint point) {
    // Nothing is sent when the pointer is already there, so the release of a Click adds no second
    // move unless the press handler moved the window.
    if (window.Widget() != nullptr &&
        window.Widget()->mapToGlobal(QPoint(point.x, point.y)) != Pointer().globalPos) {
        MouseMove(window, point);
    }
}

} // namespace

void MouseDown(CWnd& window, CPoint point, Button button) {
    MoveThere(window, point);
    // The shared state changes before the event goes out, so a handler sees the same buttons in
    // Pointer() as in the event. Qt counts the pressed button among those held.
    const Qt::MouseButtons buttons = Pointer().buttons | QtButton(button);
    Pointer().buttons = buttons;
    SendMouse(window, point, QEvent::MouseButtonPress, QtButton(button), buttons);
}

void MouseUp(CWnd& window, CPoint point, Button button) {
    MoveThere(window, point);
    // A release leaves its own button out of the held set: with left and right down, letting go of
    // left reports only right.
    const Qt::MouseButtons buttons = Pointer().buttons & ~Qt::MouseButtons(QtButton(button));
    Pointer().buttons = buttons;
    SendMouse(window, point, QEvent::MouseButtonRelease, QtButton(button), buttons);
}

void Click(CWnd& window, CPoint point, Button button) {
    MouseDown(window, point, button);
    MouseUp(window, point, button);
}

// The second press is sent as MouseButtonDblClick alone, with no MouseButtonPress before it, as Qt
// does for real input.
void DoubleClick(CWnd& window, CPoint point, Button button) {
    Click(window, point, button);
    const Qt::MouseButtons buttons = Pointer().buttons | QtButton(button);
    Pointer().buttons = buttons;
    SendMouse(window, point, QEvent::MouseButtonDblClick, QtButton(button), buttons);
    MouseUp(window, point, button);
}

// The delta goes in as the vertical angle, where Qt counts 120 for one notch of a common wheel.
// Neither the last position nor the widget under the pointer is updated.
void Wheel(CWnd& window, CPoint point, int delta) {
    QWidget* root = window.Widget();
    if (root == nullptr) {
        return;
    }
    const QPoint global = root->mapToGlobal(QPoint(point.x, point.y));
    QWidget* target = TargetAt(root, global);
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QWheelEvent event(local, QPointF(global), QPoint(), QPoint(0, delta), Pointer().buttons,
                      QApplication::keyboardModifiers(), Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

namespace {

void SendKey(QEvent::Type type, UINT virtualKey, const QString& text) {
    CWnd* focus = CWnd::GetFocus();
    QWidget* target = focus != nullptr ? focus->Widget() : nullptr;
    if (target == nullptr) {
        return;
    }
    QKeyEvent event(type, QtKeyOfVirtualKey(virtualKey), QApplication::keyboardModifiers(), text);
    QApplication::sendEvent(target, &event);
}

} // namespace

// A zero text makes an event with no text, as for an arrow key.
void KeyDown(UINT virtualKey, char16_t text) {
    SendKey(QEvent::KeyPress, virtualKey, text != 0 ? QString(QChar(text)) : QString());
}

void KeyUp(UINT virtualKey) {
    SendKey(QEvent::KeyRelease, virtualKey, QString());
}

// Sends one press per UTF-16 unit, with virtual key 0 and no release; a character outside the
// basic plane arrives as two presses.
void Type(LPCWSTR text) {
    for (; text != nullptr && *text != u'\0'; ++text) {
        SendKey(QEvent::KeyPress, 0, QString(QChar(*text)));
    }
}

} // namespace PlatformInput
