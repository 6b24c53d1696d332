/*
 * Shows one label window for many registered tools, driven by the mouse messages passed to
 * RelayEvent. A move onto another tool hides the tip, notes the tool's window and id and starts
 * the show timer; when that fires, ShowTip looks the tool up again, places the label by the
 * pointer and starts the pop timer, which hides it. The hovered tool is kept as handle and id, not
 * as a pointer, because the list of tools may change in between. RelayEvent does nothing until
 * Create has succeeded.
 */
#include "CToolTipCtrl.h"

#include "QtText.h"
#include "WndPrivate.h"

#include <QLabel>

namespace {

enum : UINT_PTR {
    ShowTimer = 1,
    PopTimer = 2,
};

// Where the tip stands from the pointer.
constexpr int TipOffsetY = 20;

bool IsButtonMessage(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
           message == WM_RBUTTONUP || message == WM_LBUTTONDBLCLK || message == WM_MOUSEWHEEL;
}

} // namespace

BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // WS_VISIBLE is taken out so that the empty tip stays hidden until ShowTip.
    if (!CWnd::CreateEx(WS_EX_TOPMOST, u"tooltips_class32", nullptr, WS_POPUP | (style & ~WS_VISIBLE),
                        CRect(0, 0, 0, 0), parent, 0)) {
        return FALSE;
    }
    // CreateEx gives a popup ordinary window flags, so the tooltip flags have to be set after it.
    Widget()->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    return TRUE;
}

// Other methods cast Widget() to QLabel, so the widget made here has to stay one. Plain text
// format keeps markup in a tool's text from being interpreted.
QWidget* CToolTipCtrl::MakeWidget(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(2);
    label->setAutoFillBackground(true);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setBackgroundRole(QPalette::ToolTipBase);
    return label;
}

void CToolTipCtrl::Activate(BOOL activate) {
    m_active = activate != FALSE;
    if (!m_active) {
        Pop();
        // Forgetting the window makes the next move over the same tool count as entering it, so
        // the tip can come up again after reactivation.
        m_hoverWindow = nullptr;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, LPCRECT rect, UINT_PTR toolId) {
    if (window == nullptr || window->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    // Removing an equal entry first keeps at most one tool for each pair of window and id.
    DelTool(window, toolId);
    m_tools.push_back(Tool{window->GetSafeHwnd(), toolId, rect == nullptr,
                           rect != nullptr ? CRect(*rect) : CRect(), CString(text)});
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR toolId) {
    const HWND handle = window != nullptr ? window->GetSafeHwnd() : nullptr;
    std::erase_if(m_tools, [&](const Tool& tool) { return tool.window == handle && tool.id == toolId; });
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR toolId) {
    const HWND handle = window != nullptr ? window->GetSafeHwnd() : nullptr;
    for (Tool& tool : m_tools) {
        if (tool.window == handle && tool.id == toolId) {
            tool.text = text;
        }
    }
    // Only a tip that is showing this tool needs its label changed now; otherwise ShowTip picks up
    // the stored text later.
    if (IsWindowVisible() && m_hoverWindow == handle && m_hoverId == toolId) {
        SetWindowText(text);
        qobject_cast<QLabel*>(Widget())->setText(ToQString(text));
    }
}

void CToolTipCtrl::SetDelayTime(DWORD duration, int time) {
    const UINT value = static_cast<UINT>(std::max(time, 0));
    if (duration == TTDT_INITIAL || duration == TTDT_AUTOMATIC) {
        m_initialDelay = value;
    } else if (duration == TTDT_AUTOPOP) {
        m_autoPop = value;
    }
}

void CToolTipCtrl::SetMaxTipWidth(int width) {
    if (auto* label = qobject_cast<QLabel*>(Widget())) {
        label->setWordWrap(width > 0);
        label->setMaximumWidth(width > 0 ? width : QWIDGETSIZE_MAX);
    }
}

// The first match in order of adding wins where rectangles overlap. The point is in client
// coordinates of the window.
const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(HWND window, CPoint point) const {
    for (const Tool& tool : m_tools) {
        if (tool.window != window) {
            continue;
        }
        CRect area = tool.rect;
        // The area is read at each query, so a whole-window tool follows the window's size.
        if (tool.wholeWindow) {
            if (const CWnd* owner = CWnd::FromHandle(window)) {
                owner->GetClientRect(&area);
            }
        }
        if (area.PtInRect(point)) {
            return &tool;
        }
    }
    return nullptr;
}

void CToolTipCtrl::RelayEvent(LPMSG msg) {
    if (msg == nullptr || !m_active || GetSafeHwnd() == nullptr) {
        return;
    }
    if (IsButtonMessage(msg->message)) {
        Pop();
        m_suppressed = true;
        return;
    }
    if (msg->message != WM_MOUSEMOVE) {
        return;
    }
    const Tool* tool = ToolAt(msg->hwnd, MessageMapDetail::PointOf(msg->lParam));
    const HWND window = tool != nullptr ? tool->window : nullptr;
    const UINT_PTR id = tool != nullptr ? tool->id : 0;
    // No tool is the pair null and 0, so moves over empty space end here too. Moves inside one
    // tool do not restart the timer: the delay runs from entry, and a button press keeps the tip
    // away until the pointer changes tools.
    if (window == m_hoverWindow && id == m_hoverId) {
        return;
    }
    Pop();
    m_hoverWindow = window;
    m_hoverId = id;
    m_suppressed = false;
    if (tool != nullptr) {
        SetTimer(ShowTimer, m_initialDelay);
    }
}

void CToolTipCtrl::ShowTip() {
    const auto found = std::find_if(m_tools.begin(), m_tools.end(), [this](const Tool& tool) {
        return tool.window == m_hoverWindow && tool.id == m_hoverId;
    });
    // While the timer ran, the tool may have been deleted, a button pressed, the tip deactivated
    // or the window destroyed.
    if (found == m_tools.end() || m_suppressed || !m_active || CWnd::FromHandle(m_hoverWindow) == nullptr) {
        return;
    }
    auto* label = qobject_cast<QLabel*>(Widget());
    SetWindowText(found->text);
    label->setText(ToQString(found->text));
    label->adjustSize();
    const QPoint at = Pointer().globalPos + QPoint(0, TipOffsetY);
    MoveWindow(at.x(), at.y(), label->width(), label->height(), FALSE);
    ShowWindow(SW_SHOWNA);
    SetTimer(PopTimer, m_autoPop);
}

void CToolTipCtrl::Pop() {
    KillTimer(ShowTimer);
    KillTimer(PopTimer);
    if (GetSafeHwnd() != nullptr) {
        ShowWindow(SW_HIDE);
    }
}

void CToolTipCtrl::OnTimer(UINT_PTR id) {
    // Killing the timer first makes it fire once only; ShowTip then starts the other one.
    KillTimer(id);
    if (id == ShowTimer) {
        ShowTip();
    } else if (id == PopTimer) {
        Pop();
    }
}
