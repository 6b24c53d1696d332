/*
 * Shows text or an icon in a QLabel that takes its colours from the parent. MakeWidget applies the
 * styles and the text the window has by then; later changes arrive as messages in DefWindowProc.
 * SetIcon and GetIcon send messages too, so the method and a message sent directly take the same
 * path to the icon handle kept in the label.
 */
#include "CStatic.h"

#include "ControlSupport.h"
#include "Icon.h"
#include "QtText.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>

namespace {

// The label keeps its icon handle, so that it stays with the window.
class StaticLabel : public QLabel {
public:
    StaticLabel(HWND window, QWidget* parent) : QLabel(parent), m_window(window) {}
    HICON icon = nullptr;

protected:
    // The background is filled before the base class draws, so that text and icon land on top of
    // it.
    void paintEvent(QPaintEvent* event) override {
        const ControlColours colours = AskParentColours(m_window, WM_CTLCOLORSTATIC);
        if (colours.answered && !colours.hollow) {
            QPainter(this).fillRect(rect(), colours.background);
        }
        ApplyColours(*this, colours, QPalette::Window, QPalette::WindowText);
        QLabel::paintEvent(event);
    }

private:
    HWND m_window;
};

// The kind is a number in the low bits, compared as a whole, while SS_CENTERIMAGE is a separate
// flag: SS_RIGHT with SS_CENTERIMAGE gives right and vertically centred. Icons are centred both
// ways.
Qt::Alignment AlignmentOf(DWORD style) {
    const DWORD kind = style & SS_TYPEMASK;
    const Qt::Alignment vertical =
        (style & SS_CENTERIMAGE) != 0 || kind == SS_ICON ? Qt::AlignVCenter : Qt::AlignTop;
    const Qt::Alignment horizontal = kind == SS_CENTER || kind == SS_ICON ? Qt::AlignHCenter
                                     : kind == SS_RIGHT                   ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
    return vertical | horizontal;
}

} // namespace

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}

QWidget* CStatic::MakeWidget(QWidget* parent) {
    auto* label = new StaticLabel(GetSafeHwnd(), parent);
    const DWORD style = GetStyle();
    label->setAlignment(AlignmentOf(style));
    // The text kinds are numbered up to SS_RIGHT, so they wrap, but not with SS_CENTERIMAGE, which
    // means a single line.
    label->setWordWrap((style & SS_TYPEMASK) <= SS_RIGHT && (style & SS_CENTERIMAGE) == 0);
    // Without this QLabel would guess the format and could render text that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, (style & SS_NOTIFY) == 0);
    if ((style & SS_TYPEMASK) != SS_ICON) {
        CString text;
        GetWindowText(text);
        label->setText(ToQString(text));
    }
    return label;
}

HICON CStatic::SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
}

HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(const_cast<CStatic*>(this)->SendMessage(STM_GETICON));
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while there is no label; the icon messages then answer 0.
    auto* label = dynamic_cast<StaticLabel*>(Widget());
    switch (message) {
    case WM_SETTEXT:
        if (label != nullptr && (GetStyle() & SS_TYPEMASK) != SS_ICON) {
            label->setText(ToQString(reinterpret_cast<LPCWSTR>(lParam)));
        }
        // Goes on to the base class, which handles the message as well.
        break;
    case STM_SETICON: {
        if (label == nullptr) {
            return 0;
        }
        const HICON previous = std::exchange(label->icon, reinterpret_cast<HICON>(wParam));
        // The pixmap is made for the label's size at this moment.
        label->setPixmap(QIconOf(label->icon).pixmap(label->size()));
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
        return label != nullptr ? reinterpret_cast<LRESULT>(label->icon) : 0;
    case WM_LBUTTONUP:
        if ((GetStyle() & SS_NOTIFY) != 0) {
            NotifyParent(GetSafeHwnd(), STN_CLICKED);
        }
        break;
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
