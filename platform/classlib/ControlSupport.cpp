/*
 * Carries a control's events and colour questions to its parent window as synchronous messages,
 * and puts the colours that come back into a Qt palette.
 */
#include "ControlSupport.h"

#include "CDC.h"
#include "CGdiObjects.h"

#include <QWidget>

void NotifyParent(HWND control, UINT code) {
    CWnd* window = CWnd::FromHandle(control);
    CWnd* parent = window != nullptr ? window->GetParent() : nullptr;
    if (parent != nullptr) {
        // The parent's handler runs before this returns and may destroy the control, so window is
        // not used afterwards.
        parent->SendMessage(WM_COMMAND,
                            MAKEWPARAM(static_cast<WORD>(window->GetDlgCtrlID()), static_cast<WORD>(code)),
                            reinterpret_cast<LPARAM>(control));
    }
}

QColor QColorOf(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

ControlColours AskParentColours(HWND control, UINT message) {
    CWnd* window = CWnd::FromHandle(control);
    CWnd* parent = window != nullptr ? window->GetParent() : nullptr;
    if (parent == nullptr) {
        return {};
    }
    // Nothing is drawn on this context; it carries the text colour, which the parent's handler
    // sets and the return below reads back.
    CDC dc;
    dc.AttachScreen();
    const auto brush = reinterpret_cast<HBRUSH>(parent->SendMessage(
        message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(control)));
    const CBrush* answer = CBrush::FromHandle(brush);
    // Without a brush the whole answer counts as none, so a text colour set by the handler is
    // dropped too.
    if (answer == nullptr) {
        return {};
    }
    return ControlColours{true, answer->IsHollow(), QColorOf(answer->Colour()), QColorOf(dc.GetTextColor())};
}

void ApplyColours(QWidget& widget, const ControlColours& colours, QPalette::ColorRole background,
                  QPalette::ColorRole text) {
    if (!colours.answered) {
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(background, colours.hollow ? QColor(Qt::transparent) : colours.background);
    palette.setColor(text, colours.text);
    // Setting an equal palette is skipped, which spares the widget a needless change event and
    // repaint.
    if (palette != widget.palette()) {
        widget.setPalette(palette);
    }
}
