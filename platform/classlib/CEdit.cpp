/*
 * Puts a Qt line edit behind the edit box's window messages and methods. The widget holds the
 * current text, selection and limit, so the methods reach it through LineOf and do nothing, or
 * return zero, when there is no widget. Characters go to the window as WM_CHAR first; if no
 * handler keeps them, DefWindowProc puts them into the line with TakeCharacter. Changes to the
 * line come back as EN_CHANGE through the connection made in MakeWidget.
 */
#include "CEdit.h"

#include "ControlSupport.h"
#include "QtText.h"
#include "WideText.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

// The platform's default limit, and its largest.
constexpr int DefaultLimit = 30000;
constexpr int LargestLimit = 0x7FFFFFFE;

// Keeps the window's handle rather than a CWnd pointer and looks the window up at each use, since
// the object may be gone by then.
class EditLine : public QLineEdit {
public:
    EditLine(HWND window, QWidget* parent) : QLineEdit(parent), m_window(window) {}

protected:
    // Input that the window's handlers take never reaches the line; a right press that reached it lets
    // the context menu of the mouse open.
    bool event(QEvent* event) override {
        // Only noted here and used up by the next context menu event, so one press allows one
        // menu.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            m_rightPressReached = true;
        }
        return QLineEdit::event(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        // A menu asked for by the keyboard has another reason and opens without any press.
        const bool swallowed = event->reason() == QContextMenuEvent::Mouse && !m_rightPressReached;
        m_rightPressReached = false;
        if (swallowed) {
            event->accept();
            return;
        }
        QLineEdit::contextMenuEvent(event);
    }
    // The characters an input method commits reach the window as WM_CHAR, one by one, as typed keys do;
    // the composition still in progress stays the line's own.
    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString commit = event->commitString();
        // An event that replaces text already in the line cannot be expressed as WM_CHAR, so it
        // goes to the line whole, as does one that commits nothing.
        if (commit.isEmpty() || event->replacementLength() != 0 ||
            CWnd::FromHandlePermanent(m_window) == nullptr) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        // This copy carries the composition without the commit string; passing on the original
        // event would insert the committed text here and again through WM_CHAR.
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&composing);
        // A WM_CHAR handler may destroy the window and this widget with it, so the loop uses a
        // local copy of the handle and looks the window up before each character.
        const HWND handle = m_window;
        for (const QChar c : commit) {
            CWnd* window = CWnd::FromHandlePermanent(handle);
            if (window == nullptr) {
                return;
            }
            window->SendMessage(WM_CHAR, c.unicode(), 1);
        }
    }
    void paintEvent(QPaintEvent* event) override {
        const CWnd* window = CWnd::FromHandle(m_window);
        const bool readOnly = isReadOnly() || (window != nullptr && !window->IsWindowEnabled());
        // The parent is asked at each paint, so a changed answer shows at the next repaint. A
        // disabled box asks as a read-only one does.
        const ControlColours colours =
            AskParentColours(m_window, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
        ApplyColours(*this, colours, QPalette::Base, QPalette::Text);
        QLineEdit::paintEvent(event);
    }

private:
    HWND m_window;
    bool m_rightPressReached = false;
};

// Backspace and printable characters go into the line at once, so that a handler that called the base
// reads the text as the key left it; false for what the line's own key handling does (Enter, Escape).
bool TakeCharacter(QLineEdit& line, WCHAR c) {
    // Keeps characters sent as messages out of a read-only line.
    if (line.isReadOnly()) {
        return false;
    }
    if (c == VK_BACK) {
        line.backspace();
        return true;
    }
    const QChar character(c);
    // Half of a surrogate pair is not printable by itself but must pass, because a character such
    // as U+1F600 arrives as two messages, D83D and then DE00.
    if (!character.isPrint() && !character.isSurrogate()) {
        return false;
    }
    // insert replaces any selection and applies the line's validator, so ES_NUMBER holds for
    // characters that come this way too.
    line.insert(QString(character));
    return true;
}

QLineEdit* LineOf(const CWnd& window) {
    return qobject_cast<QLineEdit*>(window.Widget());
}

Qt::Alignment AlignmentOf(DWORD style) {
    // ES_CENTER wins when both alignment bits are set.
    const Qt::Alignment horizontal = (style & ES_CENTER) != 0  ? Qt::AlignHCenter
                                     : (style & ES_RIGHT) != 0 ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

} // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_EDIT, nullptr, style, rect, parent, id);
}

QWidget* CEdit::MakeWidget(QWidget* parent) {
    const HWND handle = GetSafeHwnd();
    auto* line = new EditLine(handle, parent);
    const DWORD style = GetStyle();
    line->setMaxLength(DefaultLimit);
    line->setAlignment(AlignmentOf(style));
    line->setFrame((style & WS_BORDER) != 0 || (GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) != 0);
    line->setReadOnly((style & ES_READONLY) != 0);
    if ((style & ES_PASSWORD) != 0) {
        line->setEchoMode(QLineEdit::Password);
    }
    if ((style & ES_NUMBER) != 0) {
        // The line is the validator's parent and deletes it. The pattern accepts the empty string,
        // so a number box can be cleared.
        line->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
    }
    CString text;
    GetWindowText(text);
    line->setText(ToQString(text));
    // Connected after the first setText, so the initial text sends no EN_CHANGE. The lambda holds
    // the handle, not the object.
    QObject::connect(line, &QLineEdit::textChanged, line, [handle] { NotifyParent(handle, EN_CHANGE); });
    return line;
}

void CEdit::SetLimitText(UINT maxChars) {
    if (QLineEdit* line = LineOf(*this)) {
        // The comparison is made in UINT before the cast: 0xFFFFFFFF is cut to LargestLimit, where
        // a direct cast to int would turn negative.
        line->setMaxLength(maxChars == 0 ? LargestLimit
                                         : static_cast<int>(std::min<UINT>(maxChars, LargestLimit)));
    }
}

UINT CEdit::GetLimitText() const {
    const QLineEdit* line = LineOf(*this);
    return line != nullptr ? static_cast<UINT>(line->maxLength()) : 0;
}

void CEdit::SetSel(int start, int end, BOOL) {
    QLineEdit* line = LineOf(*this);
    if (line == nullptr) {
        return;
    }
    if (start < 0) {
        line->deselect();
        return;
    }
    const int length = static_cast<int>(line->text().size());
    const int first = std::min(start, length);
    const int last = end < 0 ? length : std::min(end, length);
    // Qt wants a start and a length, so reversed ends are put in order. In a text of 5, SetSel(2,
    // -1) selects 3 characters from 2, and SetSel(4, 1) selects 3 from 1.
    line->setSelection(std::min(first, last), std::abs(last - first));
}

void CEdit::GetSel(int& start, int& end) const {
    const QLineEdit* line = LineOf(*this);
    if (line == nullptr) {
        start = end = 0;
    } else if (line->hasSelectedText()) {
        start = static_cast<int>(line->selectionStart());
        end = static_cast<int>(line->selectionEnd());
    } else {
        // Without a selection both ends are the caret position.
        start = end = line->cursorPosition();
    }
}

void CEdit::ReplaceSel(LPCWSTR text, BOOL) {
    if (QLineEdit* line = LineOf(*this)) {
        line->insert(ToQString(text));
    }
}

BOOL CEdit::GetModify() const {
    const QLineEdit* line = LineOf(*this);
    return line != nullptr && line->isModified() ? TRUE : FALSE;
}

void CEdit::SetModify(BOOL modified) {
    if (QLineEdit* line = LineOf(*this)) {
        line->setModified(modified != FALSE);
    }
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    QLineEdit* line = LineOf(*this);
    if (line == nullptr) {
        return FALSE;
    }
    line->setReadOnly(readOnly != FALSE);
    // Keeps the window style in step with the widget, so that GetStyle tells the same state.
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    return TRUE;
}

void CEdit::SetMargins(UINT left, UINT right) {
    if (QLineEdit* line = LineOf(*this)) {
        // The top and bottom margins are read first only to be passed back unchanged.
        const QMargins margins = line->textMargins();
        line->setTextMargins(static_cast<int>(left), margins.top(), static_cast<int>(right),
                             margins.bottom());
    }
}

DWORD CEdit::GetMargins() const {
    const QLineEdit* line = LineOf(*this);
    if (line == nullptr) {
        return 0;
    }
    const QMargins margins = line->textMargins();
    // Left goes into the low word and right into the high word: 3 and 5 give 0x00050003.
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(margins.left()), static_cast<WORD>(margins.right())));
}

void CEdit::SetPasswordChar(WCHAR c) {
    if (QLineEdit* line = LineOf(*this)) {
        // Only zero or nonzero matters; Qt chooses the masking character.
        line->setEchoMode(c == 0 ? QLineEdit::Normal : QLineEdit::Password);
    }
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    QLineEdit* line = LineOf(*this);
    // Messages that arrive while there is no line edit are left to the base class.
    if (line == nullptr) {
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_SETTEXT:
        // The base class and the line both get the new text. A real change in the line also sends
        // EN_CHANGE.
        CWnd::DefWindowProc(message, wParam, lParam);
        line->setText(ToQString(reinterpret_cast<LPCWSTR>(lParam)));
        return TRUE;
    case WM_GETTEXT: {
        // Read from the line, which is where typed changes go.
        const CString text = FromQString(line->text());
        // The count includes the terminator: with room for 5, "abcdef" is copied as "abcd" and 4
        // is returned.
        lstrcpynW(reinterpret_cast<LPWSTR>(lParam), text, static_cast<int>(wParam));
        return lParam != 0 && wParam != 0 ? lstrlenW(reinterpret_cast<LPCWSTR>(lParam)) : 0;
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(line->text().size());
    case WM_CHAR:
        // Taken here, the key does not reach the line a second time.
        if (TakeCharacter(*line, static_cast<WCHAR>(wParam))) {
            return 0;
        }
        break;
    case WM_SETFOCUS:
        NotifyParent(GetSafeHwnd(), EN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        NotifyParent(GetSafeHwnd(), EN_KILLFOCUS);
        break;
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
