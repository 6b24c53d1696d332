/*
 * Moves single values between a dialog's controls and the variables behind them, in the direction
 * m_bSaveAndValidate gives: true reads the control, false writes it. The DDX functions find their
 * controls through PrepareCtrl. A missing control, or a number that does not convert, ends in
 * Fail, whose exception leaves the whole exchange at that call, so values moved by earlier calls
 * stay moved and later ones are not touched.
 */
#include "CDataExchange.h"

#include "CWnd.h"
#include "ControlTypes.h"
#include "MessageBox.h"
#include "WndPrivate.h"

CWnd* CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd != nullptr ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (control == nullptr) {
        Fail();
    }
    return control;
}

void CDataExchange::Fail() {
    throw CUserException{};
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.GetSafeHwnd() == nullptr) {
        control.SubclassWindow(dx->PrepareCtrl(id)->GetSafeHwnd());
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    CWnd* control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    } else {
        control->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
    }
}

namespace {

bool IsRadioButton(const CWnd& window) {
    // The button type is one value in the low style bits, not a set of flags, so it is masked out
    // and compared whole.
    const DWORD kind = window.GetStyle() & BS_TYPEMASK;
    return window.WindowClassName().CompareNoCase(WC_BUTTON) == 0 &&
           (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

// The radio buttons from `first` up to the next WS_GROUP control, in creation order.
std::vector<CWnd*> RadioGroupFrom(CWnd& first) {
    std::vector<CWnd*> group;
    CWnd* parent = first.GetParent();
    if (parent == nullptr) {
        return group;
    }
    bool started = false;
    for (QWidget* sibling : parent->Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* window = WndOfWidget(sibling);
        // A child widget without a CWnd neither joins the group nor ends it.
        if (window == nullptr) {
            continue;
        }
        // The first button is taken without a test, because it normally carries WS_GROUP itself.
        // With A (WS_GROUP), B, C (WS_GROUP), starting at A gives A and B, so index 1 means B.
        if (window == &first) {
            started = true;
        } else if (started && ((window->GetStyle() & WS_GROUP) != 0 || !IsRadioButton(*window))) {
            break;
        }
        if (started) {
            group.push_back(window);
        }
    }
    return group;
}

} // namespace

void DDX_Radio(CDataExchange* dx, int firstId, int& index) {
    const std::vector<CWnd*> group = RadioGroupFrom(*dx->PrepareCtrl(firstId));
    if (dx->m_bSaveAndValidate) {
        // Set before the scan, so -1 remains when nothing is checked; were two checked, the later
        // one would win.
        index = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED) {
                index = static_cast<int>(i);
            }
        }
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        // An index that matches no button, such as -1, unchecks the whole group.
        group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    CWnd* control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        control->GetWindowText(value);
    } else {
        control->SetWindowText(value);
    }
}

namespace {

template <class Number> void ExchangeNumber(CDataExchange* dx, int id, Number& value, LPCWSTR complaint) {
    constexpr BOOL isSigned = std::is_signed_v<Number> ? TRUE : FALSE;
    CWnd* control = dx->PrepareCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        // A negative int travels as its UINT bit pattern and isSigned says how to read it: -5 goes
        // in as 4294967291 and is shown as -5.
        dx->m_pDlgWnd->SetDlgItemInt(id, static_cast<UINT>(value), isSigned);
        return;
    }
    BOOL translated = FALSE;
    const UINT number = dx->m_pDlgWnd->GetDlgItemInt(id, &translated, isSigned);
    if (!translated) {
        AfxMessageBox(complaint, MB_ICONEXCLAMATION);
        // The focus has to move before Fail, which throws; value keeps what it held.
        control->SetFocus();
        dx->Fail();
    }
    value = static_cast<Number>(number);
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) {
    ExchangeNumber(dx, id, value, u"请输入一个整数。");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    ExchangeNumber(dx, id, value, u"请输入一个正整数。");
}
