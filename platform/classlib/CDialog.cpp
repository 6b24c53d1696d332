/*
 * Builds a dialog window and its controls from a template and runs it modally or modelessly.
 * DoModal, Create and CreateIndirect meet in CreateFromTemplate, which sets the font and base
 * units first because they scale every rectangle, then makes the window and its items and sends
 * WM_INITDIALOG. A modal dialog stays in RunModalLoop until EndDialog or WM_DESTROY sets m_ended
 * and marks the loop in m_loop as ended; DoModal then destroys the window and returns m_result.
 * Handlers may end or destroy the dialog at many points, so the code checks m_ended and the handle
 * again after sending messages.
 */
#include "CDialog.h"

#include "CButton.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CSliderCtrl.h"
#include "CStatic.h"
#include "CWinApp.h"
#include "ModalScript.h"
#include "WndPrivate.h"

#include <QEventLoop>
#include <QFontMetrics>

namespace {

// The platform's dialog face.
constexpr COLORREF DialogFace = RGB(240, 240, 240);
constexpr LPCWSTR DialogClass = u"#32770";

// Picks the control class by window class name, without regard to case. A name not listed gets a
// plain CWnd, which is still created with the template's class name.
std::unique_ptr<CWnd> MakeControl(LPCWSTR className) {
    const CString name(className);
    if (name.CompareNoCase(WC_BUTTON) == 0) {
        return std::make_unique<CButton>();
    }
    if (name.CompareNoCase(WC_STATIC) == 0) {
        return std::make_unique<CStatic>();
    }
    if (name.CompareNoCase(WC_EDIT) == 0) {
        return std::make_unique<CEdit>();
    }
    if (name.CompareNoCase(WC_LISTBOX) == 0) {
        return std::make_unique<CListBox>();
    }
    if (name.CompareNoCase(WC_COMBOBOX) == 0) {
        return std::make_unique<CComboBox>();
    }
    if (name.CompareNoCase(TRACKBAR_CLASS) == 0) {
        return std::make_unique<CSliderCtrl>();
    }
    return std::make_unique<CWnd>();
}

bool IsPushButton(const CWnd& window) {
    const DWORD kind = window.GetStyle() & BS_TYPEMASK;
    // Owner-drawn buttons count as push buttons, so Enter clicks them when they have the focus.
    return window.WindowClassName().CompareNoCase(WC_BUTTON) == 0 &&
           (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW);
}

// Adding half the denominator rounds a non-negative value to the nearest: Scale(7, 6, 4) is (42 +
// 2) / 4 = 11 for an exact 10.5. The product is formed in long long so that it cannot overflow an
// int.
int Scale(int value, int numerator, int denominator) {
    return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) / denominator);
}

} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

// The dialog's window goes while the control objects it made still stand.
CDialog::~CDialog() {
    DestroyWindow();
}

const DialogTemplate* CDialog::TemplateToUse() const {
    // A template stored in the dialog wins over the id. The pointer may lead into m_indirect, so
    // it holds only until that member is assigned again.
    return m_indirect ? &*m_indirect : DialogTemplate::Find(m_nIDHelp);
}

BOOL CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent) {
    m_indirect = dialogTemplate;
    m_pParentWnd = parent;
    return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
    // The id is looked up directly here, so a template stored in m_indirect does not take its
    // place.
    const DialogTemplate* dialogTemplate = DialogTemplate::Find(templateId);
    return dialogTemplate != nullptr && CreateFromTemplate(*dialogTemplate, parent, false) ? TRUE : FALSE;
}

BOOL CDialog::CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent) {
    m_indirect = dialogTemplate;
    m_pParentWnd = parent;
    return CreateFromTemplate(*m_indirect, parent, false);
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& dialogTemplate, CWnd* parent, bool modal) {
    // One dialog object has one window at a time; a second creation is refused before any state of
    // the first is touched.
    if (GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    m_font.DeleteObject();
    // CreatePointFont takes tenths of a point, so 9 points are passed as 90.
    m_font.CreatePointFont(dialogTemplate.pointSize * 10, dialogTemplate.faceName);
    // The dialog unit: a quarter of the font's average character width, an eighth of its height.
    const QFontMetrics metrics(QFontFromLogFont(m_font.LogFont()));
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The string has 52 letters, and this takes their average width, rounded: a width of 364 gives
    // 364 / 26 = 14, then (14 + 1) / 2 = 7. The lower bound of 1 keeps a degenerate font from
    // collapsing every rectangle to nothing.
    m_baseUnits = CSize(std::max(1, (alphabet / 26 + 1) / 2), std::max(1, metrics.height()));
    // The state is reset before the window exists, because handlers that run during creation may
    // already call EndDialog. IDCANCEL is the result when the window goes without an EndDialog.
    // Clearing m_items drops the control objects of an earlier showing.
    m_modal = modal;
    m_ended = false;
    m_result = IDCANCEL;
    m_items.clear();
    // The window is made hidden, so that it does not appear before its controls exist and
    // WM_INITDIALOG has been handled; the template's own WS_VISIBLE is looked at again further
    // down.
    const DWORD style = dialogTemplate.style & ~WS_VISIBLE;
    CRect rect(dialogTemplate.x, dialogTemplate.y, dialogTemplate.x + dialogTemplate.cx,
               dialogTemplate.y + dialogTemplate.cy);
    MapDialogRect(&rect);
    if (!CreateEx(dialogTemplate.exStyle, DialogClass, dialogTemplate.caption, style, rect, parent, 0)) {
        return FALSE;
    }
    SetFont(&m_font, FALSE);
    CreateItems(dialogTemplate);
    if ((style & WS_CHILD) == 0) {
        CenterWindow(parent);
        if (modal) {
            Widget()->setWindowModality(Qt::ApplicationModal);
        }
    }
    // Kept in a local because a WM_INITDIALOG handler may destroy the window. The later
    // FromHandlePermanent checks ask whether this handle still belongs to this dialog.
    const HWND handle = GetSafeHwnd();
    // A nonzero answer asks for the default focus; an OnInitDialog that has set the focus itself
    // returns FALSE to keep it.
    if (SendMessage(WM_INITDIALOG) != FALSE && FromHandlePermanent(handle) == this) {
        FocusFirstTabStop();
    }
    const bool show = modal || (dialogTemplate.style & WS_VISIBLE) != 0;
    // A modal dialog that ended itself in OnInitDialog is never shown, and DoModal skips its loop.
    if (show && !m_ended && FromHandlePermanent(handle) == this) {
        ShowWindow(SW_SHOW);
    }
    return FromHandlePermanent(handle) == this ? TRUE : FALSE;
}

void CDialog::CreateItems(const DialogTemplate& dialogTemplate) {
    for (const DialogItem& item : dialogTemplate.items) {
        std::unique_ptr<CWnd> control = MakeControl(item.className);
        CRect rect(item.x, item.y, item.x + item.cx, item.y + item.cy);
        MapDialogRect(&rect);
        // Items are made visible children whatever their template style says. One that cannot be
        // created is dropped and the rest still follow.
        if (control->CreateEx(item.exStyle, item.className, item.text, item.style | WS_CHILD | WS_VISIBLE,
                              rect, this, item.id)) {
            control->SetFont(&m_font, FALSE);
            // m_items owns the control object until the next creation or the end of the dialog.
            m_items.push_back(std::move(control));
        }
    }
}

void CDialog::FocusFirstTabStop() {
    for (QWidget* child : Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* control = WndOfWidget(child);
        const DWORD style = control != nullptr ? control->GetStyle() : 0;
        // The style bit is tested rather than the widget's own visibility, since the children of a
        // dialog not yet shown do not count as visible in Qt.
        if ((style & WS_TABSTOP) != 0 && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0) {
            control->SetFocus();
            return;
        }
    }
    SetFocus();
}

INT_PTR CDialog::DoModal() {
    const DialogTemplate* dialogTemplate = TemplateToUse();
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    if (dialogTemplate == nullptr || !CreateFromTemplate(*dialogTemplate, owner, true)) {
        m_modal = false;
        return -1;
    }
    if (!m_ended) {
        RunModalLoop();
    }
    // The result is copied and m_modal cleared before the window is destroyed, so WM_DESTROY does
    // not take this for a modal dialog closed from outside, and handlers running meanwhile cannot
    // change what is returned.
    const int result = m_result;
    m_modal = false;
    DestroyWindow();
    return result;
}

void CDialog::RunModalLoop() {
    ModalLoop loop;
    loop.kind = ModalKind::Dialog;
    loop.dialog = this;
    GetWindowText(loop.caption);
    loop.endHook = [this](INT_PTR result) { EndDialog(static_cast<int>(result)); };
    // The loop object lives on this stack frame, so m_loop may point to it only until Run returns.
    m_loop = &loop;
    const auto answerDefault = [this] {
        OnCancel();
        // OnCancel is virtual and an override may decline to close; the default answer must still
        // end the dialog, so it is ended here.
        if (!m_ended) {
            EndDialog(IDCANCEL);
        }
    };
    const auto interactive = [&loop] {
        QEventLoop nested;
        // The hook refers to the local event loop and is therefore taken away again as soon as
        // exec returns.
        loop.exitNested = [&nested] { nested.exit(); };
        nested.exec();
        loop.exitNested = nullptr;
    };
    ModalScript::Run(loop, answerDefault, interactive);
    m_loop = nullptr;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    // A modeless dialog is only hidden; its window and controls stay and can be shown again.
    if (!m_modal) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Set even when no loop runs yet, which is how a call from OnInitDialog keeps DoModal from
    // starting one.
    m_ended = true;
    if (m_loop != nullptr) {
        m_loop->MarkEnded(result);
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When the exchange fails the dialog stays open, so the user can correct the entry.
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    // Only a failed exchange is caught here; any other exception passes on to the caller.
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::MapDialogRect(LPRECT rect) const {
    // Edges are scaled one by one, not as position and size, so rectangles that touch in dialog
    // units still touch in pixels. With base units 6 by 13, a right edge of 50 becomes 75 and a
    // bottom edge of 14 becomes 23 (22.75 rounded).
    rect->left = Scale(rect->left, m_baseUnits.cx, 4);
    rect->right = Scale(rect->right, m_baseUnits.cx, 4);
    rect->top = Scale(rect->top, m_baseUnits.cy, 8);
    rect->bottom = Scale(rect->bottom, m_baseUnits.cy, 8);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control != nullptr) {
        control->SetFocus();
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) {
        return CWnd::PreTranslateMessage(msg);
    }
    if (msg->wParam == VK_ESCAPE) {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        // Without a Cancel button the command is sent all the same; with a disabled one the key is
        // swallowed and nothing happens.
        if (cancel == nullptr || cancel->IsWindowEnabled()) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(cancel != nullptr ? cancel->GetSafeHwnd() : nullptr));
        }
        return TRUE;
    }
    if (msg->wParam == VK_RETURN) {
        return PressEnter(msg->hwnd);
    }
    return CWnd::PreTranslateMessage(msg);
}

// Enter clicks the focused push button, else the default button.
BOOL CDialog::PressEnter(HWND focus) {
    CWnd* focused = FromHandle(focus);
    if (focused != nullptr && focused != this && IsChild(focused) && IsPushButton(*focused)) {
        focused->SendMessage(BM_CLICK);
        return TRUE;
    }
    CWnd* button = GetDlgItem(static_cast<int>(m_defaultId));
    // The same rule as for Escape: a missing button still gives its command, a disabled one uses
    // up the key without effect.
    if (button == nullptr || button->IsWindowEnabled()) {
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_defaultId), BN_CLICKED),
                    reinterpret_cast<LPARAM>(button != nullptr ? button->GetSafeHwnd() : nullptr));
    }
    return TRUE;
}

BOOL CDialog::EraseWithDialogBrush(HDC dc) {
    CDC* context = CDC::FromHandle(dc);
    if (context == nullptr) {
        return FALSE;
    }
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(GetSafeHwnd())));
    const CBrush* answer = CBrush::FromHandle(brush);
    // A hollow brush asks for no background, so the message counts as handled with nothing
    // painted. No brush at all falls back to DialogFace.
    if (answer != nullptr && answer->IsHollow()) {
        return TRUE;
    }
    CRect client;
    GetClientRect(&client);
    context->FillSolidRect(&client, answer != nullptr ? answer->Colour() : DialogFace);
    return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // The close box is the Cancel button.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_ERASEBKGND:
        if (HasClassBackground()) {
            return CWnd::DefWindowProc(message, wParam, lParam);
        }
        CWnd::DefWindowProc(message, wParam, lParam);
        return EraseWithDialogBrush(reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
        // A modal dialog whose window goes ends its loop.
        if (m_modal && !m_ended) {
            // EndDialog has not run, so m_result is still IDCANCEL, and that is what DoModal
            // returns.
            m_ended = true;
            if (m_loop != nullptr) {
                m_loop->MarkEnded(m_result);
            }
        }
        break;
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
