/*
 * Edits a set of game rules in a dialog whose face is a bitmap, and tells the engine window how it
 * ended. OnInitDialog fills the lists and then calls FillFromRules, which copies m_rules into the
 * controls; OnOK makes the way back and stores the result only when every field could be read.
 * SetRules alone does not refresh an open dialog, so FillFromRules has to follow it. The two time
 * check boxes decide which lists are enabled and which values OnOK reads.
 */
#include "CRuleDialog.h"

#include "classlib/CComboBox.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"
#include "classlib/MessageBox.h"
#include "classlib/WindowDC.h"
#include "tovrel/CTovrelEngine.h"

#include <limits>

namespace Ostrel {

namespace {

const DialogTemplate::Registration ruleTemplate(
    IDD_RULES,
    {220,
     150,
     u"规则设置：",
     DS_MODALFRAME | WS_POPUP | WS_CAPTION,
     u"宋体",
     9,
     {
         {WC_BUTTON, u"比赛方式（游戏积分将会记录）", IDC_MATCH, BS_AUTORADIOBUTTON | WS_GROUP, 20, 16, 180,
          12},
         {WC_BUTTON, u"友谊方式（游戏积分不会记录）", IDC_FRIENDLY, BS_AUTORADIOBUTTON, 20, 30, 180, 12},
         {WC_BUTTON, u"允许指点（游戏过程中允许交谈）", IDC_COACHING, BS_AUTOCHECKBOX, 20, 44, 180, 12},
         {WC_BUTTON, u"限定时间模式：", IDC_MAIN_TIME_ON, BS_AUTOCHECKBOX, 20, 62, 70, 12},
         {WC_COMBOBOX, nullptr, IDC_MAIN_TIME, CBS_DROPDOWN | WS_VSCROLL, 95, 61, 50, 80},
         {WC_STATIC, u"分钟", 0xFFFF, 0, 150, 63, 30, 10},
         {WC_BUTTON, u"读秒时间：", IDC_BYO_YOMI_ON, BS_AUTOCHECKBOX, 20, 80, 70, 12},
         {WC_COMBOBOX, nullptr, IDC_BYO_YOMI, CBS_DROPDOWN | WS_VSCROLL, 95, 79, 50, 80},
         {WC_STATIC, u"秒钟", 0xFFFF, 0, 150, 81, 30, 10},
         {WC_STATIC, u"读秒次数：", 0xFFFF, 0, 36, 99, 55, 10},
         {WC_COMBOBOX, nullptr, IDC_PERIODS, CBS_DROPDOWN | WS_VSCROLL, 95, 97, 50, 80},
         {WC_STATIC, u"次", 0xFFFF, 0, 150, 99, 30, 10},
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 122, 50, 16},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 120, 122, 50, 16},
     }});

// Without an engine instance the message is dropped.
void PostToEngine(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PostMessage(message, wParam, lParam);
    }
}

// Null when the control is missing or is not a combo box, which is why the callers test the
// result.
CComboBox* Combo(const CWnd& dialog, UINT id) {
    return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
}

void FillCombo(CComboBox* combo, std::initializer_list<int> values) {
    if (combo == nullptr) {
        return;
    }
    int index = 0;
    for (int value : values) {
        CString text;
        text.Format(u"%d", value);
        // InsertString keeps the given order, and the item data holds the number itself, so a
        // listed choice is later read without parsing its text.
        combo->InsertString(index, text);
        combo->SetItemData(index, static_cast<DWORD_PTR>(value));
        ++index;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CRuleDialog, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CRuleDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(u"规则设置：");
    // The brush and the background are members that survive the window, so a dialog created again
    // reuses them.
    if (m_brush.GetSafeHandle() == nullptr) {
        m_brush.CreateSolidBrush(DIALOG_COLOUR);
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    if (m_background.IsNull()) {
        m_background.LoadFromResource(instance, IDB_RULES_BACK);
    }
    if (!m_background.IsNull()) {
        // Takes the bitmap's size in pixels in place of the template's; the position and the
        // z-order stay.
        SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    m_btOk.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btOk.SetButtonImage(IDB_RULES_OK, instance, false, false);
    m_btCancel.SetButtonImage(IDB_RULES_CANCEL, instance, false, false);
    FillCombo(Combo(*this, IDC_BYO_YOMI), {10, 30, 60});
    FillCombo(Combo(*this, IDC_PERIODS), {1, 3, 6});
    FillCombo(Combo(*this, IDC_MAIN_TIME), {5, 10, 20, 30, 60});
    // Comes after the lists are filled, because SelectComboValue searches their items for the
    // current values.
    FillFromRules();
    return TRUE;
}

// Does nothing before the window exists; OnInitDialog calls it again with whatever m_rules holds
// then.
void CRuleDialog::FillFromRules() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    SelectComboValue(IDC_BYO_YOMI, m_rules.byoYomiSeconds);
    // The rules keep main time in seconds and the list shows minutes: 1200 is shown as 20.
    SelectComboValue(IDC_MAIN_TIME, static_cast<WORD>(m_rules.mainTime / 60));
    SelectComboValue(IDC_PERIODS, m_rules.periods);
    CheckDlgButton(IDC_BYO_YOMI_ON, m_rules.byoYomiSeconds != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MAIN_TIME_ON, m_rules.mainTime != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MATCH, m_rules.friendly == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FRIENDLY, m_rules.friendly == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COACHING, m_rules.coaching != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Selects the list item that carries the value, or shows the value as typed text when the list has
// none: 30 seconds selects the second byo-yomi item, 45 appears in the edit field.
void CRuleDialog::SelectComboValue(UINT id, WORD value) {
    CComboBox* combo = Combo(*this, id);
    if (combo == nullptr) {
        return;
    }
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (combo->GetItemData(i) == value) {
            combo->SetCurSel(i);
            return;
        }
    }
    // Has to come before SetWindowText, since clearing the selection also clears the edit field.
    // With no selection, ReadComboValue takes the typed text.
    combo->SetCurSel(-1);
    CString text;
    text.Format(u"%d", static_cast<int>(value));
    combo->SetWindowText(text);
}

// Reads the selected item, or else the typed text, which must be decimal digits only: a sign, a
// space or an empty field fails. *out is written only on success.
bool CRuleDialog::ReadComboValue(UINT id, WORD* out) const {
    const CComboBox* combo = Combo(*this, id);
    if (combo == nullptr) {
        return false;
    }
    const int selected = combo->GetCurSel();
    if (selected >= 0) {
        *out = static_cast<WORD>(combo->GetItemData(selected));
        return true;
    }
    WCHAR text[33] = {};
    const int length = combo->GetWindowText(text, 33);
    if (length <= 0) {
        return false;
    }
    unsigned long value = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned long>(text[i] - u'0');
        // Tested after every digit, so value is at most 65535 before the next multiplication and
        // cannot overflow. For "65536" it goes from 6553 to 65536 and is refused.
        if (value > std::numeric_limits<WORD>::max()) {
            return false;
        }
    }
    *out = static_cast<WORD>(value);
    return true;
}

// The periods belong to byo-yomi, so one check box governs both lists.
void CRuleDialog::EnableTimeFields() {
    const bool byoYomi = IsDlgButtonChecked(IDC_BYO_YOMI_ON) == BST_CHECKED;
    const bool mainTime = IsDlgButtonChecked(IDC_MAIN_TIME_ON) == BST_CHECKED;
    if (CWnd* item = GetDlgItem(IDC_BYO_YOMI)) {
        item->EnableWindow(byoYomi);
    }
    if (CWnd* item = GetDlgItem(IDC_PERIODS)) {
        item->EnableWindow(byoYomi);
    }
    if (CWnd* item = GetDlgItem(IDC_MAIN_TIME)) {
        item->EnableWindow(mainTime);
    }
}

// Needs the window, so a call before creation has no effect. When editing is allowed, the time
// lists follow their check boxes; otherwise they are all disabled whatever the boxes say.
void CRuleDialog::SetEditable(bool editable) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    for (UINT id : {IDC_MATCH, IDC_FRIENDLY, IDC_COACHING, IDC_BYO_YOMI_ON, IDC_MAIN_TIME_ON}) {
        if (CWnd* item = GetDlgItem(static_cast<int>(id))) {
            item->EnableWindow(editable);
        }
    }
    if (editable) {
        EnableTimeFields();
        return;
    }
    for (UINT id : {IDC_BYO_YOMI, IDC_MAIN_TIME, IDC_PERIODS}) {
        if (CWnd* item = GetDlgItem(static_cast<int>(id))) {
            item->EnableWindow(FALSE);
        }
    }
}

BOOL CRuleDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if ((id == IDC_BYO_YOMI_ON || id == IDC_MAIN_TIME_ON) && HIWORD(wParam) == BN_CLICKED) {
        const BOOL handled = CDialog::OnCommand(wParam, lParam);
        // An automatic check box has already changed its state when BN_CLICKED arrives, so this
        // reads the new one.
        EnableTimeFields();
        return handled;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// On failure shows the error and puts the focus on the field, so the caller only has to return and
// leave the dialog open.
bool CRuleDialog::ReadField(UINT id, WORD* out, LPCWSTR error) {
    if (ReadComboValue(id, out)) {
        return true;
    }
    AfxMessageBox(error, MB_ICONQUESTION);
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) {
        item->SetFocus();
    }
    return false;
}

void CRuleDialog::OnOK() {
    // Works on a copy: a field that fails leaves m_rules as it was, and fields not edited here
    // keep their values. A time whose box is unchecked stays 0, which FillFromRules shows as off.
    GoRules rules = m_rules;
    rules.byoYomiSeconds = 0;
    rules.periods = 0;
    rules.mainTime = 0;
    if (IsDlgButtonChecked(IDC_BYO_YOMI_ON) == BST_CHECKED) {
        if (!ReadField(IDC_BYO_YOMI, &rules.byoYomiSeconds, u"读秒时间错误，请重新输入正确的读秒时间！") ||
            !ReadField(IDC_PERIODS, &rules.periods, u"读秒次数错误，请重新输入正确的读秒次数！")) {
            return;
        }
    }
    if (IsDlgButtonChecked(IDC_MAIN_TIME_ON) == BST_CHECKED) {
        WORD minutes = 0;
        // 65535 / 60 gives 1092 minutes, or 65520 seconds; 1093 minutes would be 65580 and no
        // longer fit a WORD.
        constexpr WORD MAX_MINUTES = std::numeric_limits<WORD>::max() / 60;
        if (!ReadField(IDC_MAIN_TIME, &minutes, u"限定时间错误，请重新输入正确的限定时间！")) {
            return;
        }
        if (minutes > MAX_MINUTES) {
            AfxMessageBox(u"限定时间错误，请重新输入正确的限定时间！", MB_ICONQUESTION);
            if (CWnd* item = GetDlgItem(IDC_MAIN_TIME)) {
                item->SetFocus();
            }
            return;
        }
        rules.mainTime = static_cast<WORD>(minutes * 60);
    }
    // With neither radio button checked the game counts as friendly.
    rules.friendly = IsDlgButtonChecked(IDC_MATCH) == BST_CHECKED ? 0 : 1;
    rules.coaching = IsDlgButtonChecked(IDC_COACHING) == BST_CHECKED ? 1 : 0;
    // Stored before the message is posted, so its handler finds the new rules.
    m_rules = rules;
    PostToEngine(IDM_RULES_ACCEPTED);
    DestroyWindow();
}

void CRuleDialog::OnCancel() {
    PostToEngine(WM_CLOSE);
    DestroyWindow();
}

void CRuleDialog::OnPaint() {
    CPaintDC dc(this);
    if (!m_background.IsNull()) {
        m_background.BitBlt(dc.GetSafeHdc(), 0, 0);
    }
}

BOOL CRuleDialog::OnEraseBkgnd(CDC*) {
    Invalidate(FALSE);
    // TRUE reports the background as erased, so no default fill flashes up before the bitmap is
    // painted.
    return TRUE;
}

void CRuleDialog::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    // A press on the dialog's face is passed on as one on the caption, so the window can be
    // dragged by it.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

HBRUSH CRuleDialog::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) {
    if (ctlColor == CTLCOLOR_DLG || ctlColor == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(10, 10, 10));
        dc->SetBkColor(DIALOG_COLOUR);
        // The system paints with this brush but does not take it over; it stays owned by m_brush.
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    return CDialog::OnCtlColor(dc, window, ctlColor);
}

} // namespace Ostrel
