// What the controls share: notifying the parent and asking it for colours. Platform layer only.
#pragma once

#include "CWnd.h"

#include <QColor>
#include <QPalette>

class QWidget;

// Sends WM_COMMAND (the control's id, code) from the control to its parent.
void NotifyParent(HWND control, UINT code);

// The parent's answer to WM_CTLCOLOR*: a brush (hollow: draw no background) and a text colour.
struct ControlColours {
    bool answered = false;
    bool hollow = false;
    QColor background;
    QColor text;
};
ControlColours AskParentColours(HWND control, UINT message);
// Gives the widget the colours for its background and text roles (nothing when unanswered).
void ApplyColours(QWidget& widget, const ControlColours& colours, QPalette::ColorRole background,
                  QPalette::ColorRole text);
QColor QColorOf(COLORREF colour);
