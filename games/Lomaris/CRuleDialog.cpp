/*
 * Lets one player edit the time rules and shows them to the other as plain text. The rules live in
 * one record: showing copies it into the controls, and OK copies the controls back before the
 * engine is told. Between the two, clicks on the mode buttons change the controls alone, so Cancel
 * simply leaves the record as it was. The record holds game and step times in seconds while the
 * controls show minutes; the byo-yomi is in seconds in both.
 */
#include "CRuleDialog.h"

#include "CTableView.h"
#include "classlib/CComboBox.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"

#include <limits>

namespace Lomaris {

namespace {

constexpr UINT IDB_RULES_BACK = 1021;
constexpr UINT IDB_RULES_OK = 1022;
constexpr UINT IDB_RULES_CANCEL = 1023;
constexpr COLORREF RULE_TEXT_COLOUR = RGB(64, 10, 10);
constexpr COLORREF RULE_BACK_COLOUR = RGB(221, 197, 164);
constexpr int SECONDS_PER_MINUTE = 60;

// The fast radio button opens a group with WS_GROUP and no later control opens another, so the
// three automatic radio buttons clear one another.
const DialogTemplate::Registration ruleTemplate(
    IDD_RULES,
    {253,
     210,
     u"规则设置：",
     WS_POPUP,
     u"宋体",
     9,
     {
         {WC_BUTTON, u"快  棋：", IDC_MODE_FAST, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 27, 37, 58, 10},
         {WC_STATIC, nullptr, IDC_FAST_TEXT, 0, 87, 38, 160, 10},
         {WC_BUTTON, u"慢  棋：", IDC_MODE_SLOW, BS_AUTORADIOBUTTON, 27, 53, 58, 10},
         {WC_STATIC, nullptr, IDC_SLOW_TEXT, 0, 87, 54, 160, 10},
         {WC_BUTTON, u"自定义：", IDC_MODE_CUSTOM, BS_AUTORADIOBUTTON, 27, 69, 58, 10},
         {WC_STATIC, u"局时", IDC_GAME_LABEL, 0, 42, 87, 20, 10},
         {WC_COMBOBOX, nullptr, IDC_GAME_TIME, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 64, 85, 48, 80},
         {WC_STATIC, u"分钟", IDC_GAME_UNIT, 0, 116, 87, 24, 10},
         {WC_STATIC, u"步时", IDC_STEP_LABEL, 0, 42, 103, 20, 10},
         {WC_COMBOBOX, nullptr, IDC_STEP_TIME, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 64, 101, 48, 80},
         {WC_STATIC, u"分钟", IDC_STEP_UNIT, 0, 116, 103, 24, 10},
         {WC_STATIC, u"读秒", IDC_BYO_LABEL, 0, 42, 119, 20, 10},
         {WC_COMBOBOX, nullptr, IDC_BYO_YOMI, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 64, 117, 48, 80},
         {WC_STATIC, u"秒钟", IDC_BYO_UNIT, 0, 116, 119, 24, 10},
         {WC_BUTTON, u"允许悔棋", IDC_ALLOW_REGRET, BS_AUTOCHECKBOX | WS_TABSTOP, 27, 134, 80, 10},
         {WC_BUTTON, u"允许指点 （游戏过程中可以聊天）", IDC_ALLOW_COACH, BS_AUTOCHECKBOX | WS_TABSTOP, 27,
          147, 170, 10},
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 60, 180, 50, 16},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 140, 180, 50, 16},
     }});

// The order matters: the button at index k stands for time mode k + 1, both in ShowRules and in
// OnOK.
constexpr UINT RADIOS[] = {IDC_MODE_FAST, IDC_MODE_SLOW, IDC_MODE_CUSTOM};
constexpr UINT COMBOS[] = {IDC_GAME_TIME, IDC_STEP_TIME, IDC_BYO_YOMI};
// Hidden from a player who may not edit, since DrawFace writes its text lines over the same area.
// The two check boxes are not listed: they stay visible and are merely disabled.
constexpr UINT EDIT_ONLY[] = {IDC_MODE_FAST,  IDC_MODE_SLOW, IDC_MODE_CUSTOM, IDC_GAME_TIME,  IDC_STEP_TIME,
                              IDC_BYO_YOMI,   IDC_FAST_TEXT, IDC_SLOW_TEXT,   IDC_GAME_LABEL, IDC_GAME_UNIT,
                              IDC_STEP_LABEL, IDC_STEP_UNIT, IDC_BYO_LABEL,   IDC_BYO_UNIT};

// Null when the control is missing and also when it is not a combo box, so callers test the
// result.
CComboBox* Combo(const CWnd& dialog, UINT id) {
    return dynamic_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id)));
}

// Each item carries its number as item data, which lets SelectComboValue and ReadComboValue work
// without parsing the item's text.
void FillCombo(CComboBox* combo, std::initializer_list<INT64> values) {
    if (combo == nullptr) {
        return;
    }
    for (INT64 value : values) {
        CString text;
        text.Format(u"%I64d", value);
        const int index = combo->AddString(text);
        combo->SetItemData(index, static_cast<DWORD_PTR>(value));
    }
}

} // namespace

LPCWSTR ModeName(BYTE mode) {
    switch (mode) {
    case MODE_FAST:
        return u"快棋模式";
    case MODE_SLOW:
        return u"慢棋模式";
    case MODE_CUSTOM:
        return u"自定义模式";
    default:
        return u"";
    }
}

BEGIN_MESSAGE_MAP(CRuleDialog, CShapedDialog)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CRuleDialog::CRuleDialog() : CShapedDialog(IDD_RULES, IDB_RULES_BACK) {}

// Without a window the rules just wait for OnInitDialog to show them. With one they appear at
// once, and ShowRules starts the countdown afresh.
void CRuleDialog::SetRules(const GameRules& rules, bool mayEdit, bool editable) {
    m_rules = rules;
    m_mayEdit = mayEdit ? 1 : 0;
    m_editable = editable ? 1 : 0;
    if (GetSafeHwnd() != nullptr) {
        ShowRules();
    }
}

void CRuleDialog::Open(CWnd* parent) {
    if (GetSafeHwnd() == nullptr && !Create(IDD_RULES, parent)) {
        return;
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

BOOL CRuleDialog::OnInitDialog() {
    CShapedDialog::OnInitDialog();
    SetWindowText(u"规则设置：");
    // OnDestroy deletes the brush, so each new window needs its own.
    if (m_brush.GetSafeHandle() == nullptr) {
        m_brush.CreateSolidBrush(RULE_BACK_COLOUR);
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_btOk.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btOk.SetButtonImage(IDB_RULES_OK, instance, false, false);
    m_btCancel.SetButtonImage(IDB_RULES_CANCEL, instance, false, false);
    CRect client;
    GetClientRect(&client);
    CRect button;
    m_btOk.GetWindowRect(&button);
    const int y = client.Height() - button.Height() - 20;
    m_btOk.SetWindowPos(nullptr, client.Width() / 2 - button.Width() - 20, y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_btCancel.SetWindowPos(nullptr, client.Width() / 2 + 20, y, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // These texts repeat the numbers that OnCommand hands to SetModeTimes, so the two places have
    // to change together.
    CString fast;
    fast.Format(u"局时 %ld 分钟  步时 %ld 分钟  读秒 %ld 秒", 10L, 1L, 10L);
    SetDlgItemText(IDC_FAST_TEXT, fast);
    CString slow;
    slow.Format(u"局时 %ld 分钟  步时 %ld 分钟  无读秒", 30L, 3L);
    SetDlgItemText(IDC_SLOW_TEXT, slow);
    // The lists are filled before ShowRules runs, because it looks up the current values among the
    // items.
    FillCombo(Combo(*this, IDC_GAME_TIME), {10, 30, 60});
    FillCombo(Combo(*this, IDC_STEP_TIME), {1, 3, 5});
    FillCombo(Combo(*this, IDC_BYO_YOMI), {30, 60, 180, 300});
    ShowRules();
    CenterWindow(GetParent());
    return TRUE;
}

void CRuleDialog::ShowItem(UINT id, bool show) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) {
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void CRuleDialog::EnableItem(UINT id, bool enable) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) {
        item->EnableWindow(enable ? TRUE : FALSE);
    }
}

// Also used on an open dialog, so it sets each control both ways instead of relying on its earlier
// state. The time boxes open up only if the player may edit, the times are editable and the mode
// is custom. The check boxes need just the right to edit.
void CRuleDialog::ShowRules() {
    const bool mayEdit = m_mayEdit != 0;
    const bool editable = mayEdit && m_editable != 0;
    for (UINT id : EDIT_ONLY) {
        ShowItem(id, mayEdit);
    }
    // The division drops odd seconds: 600 shows as 10 minutes, 90 as 1.
    SelectComboValue(IDC_GAME_TIME, m_rules.wGameTime / SECONDS_PER_MINUTE);
    SelectComboValue(IDC_STEP_TIME, m_rules.wStepTime / SECONDS_PER_MINUTE);
    SelectComboValue(IDC_BYO_YOMI, m_rules.wByoYomi);
    for (int k = 0; k < 3; ++k) {
        EnableItem(RADIOS[k], editable);
        CheckDlgButton(static_cast<int>(RADIOS[k]),
                       m_rules.cbTimeMode == k + 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    const bool custom = editable && m_rules.cbTimeMode == MODE_CUSTOM;
    for (UINT id : COMBOS) {
        EnableItem(id, custom);
    }
    EnableItem(IDC_ALLOW_COACH, mayEdit);
    EnableItem(IDC_ALLOW_REGRET, mayEdit);
    CheckDlgButton(IDC_ALLOW_COACH, m_rules.cbAllowCoach != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ALLOW_REGRET, m_rules.cbAllowRegret != 0 ? BST_CHECKED : BST_UNCHECKED);
    StartCountdown(RULE_SECONDS);
    Invalidate(FALSE);
}

// Picks the item that carries the value, or shows the number as if typed when no item does. The
// fast mode's 10 seconds of byo-yomi, for example, is not among 30, 60, 180 and 300 and ends up as
// the text 10.
void CRuleDialog::SelectComboValue(UINT id, int value) {
    CComboBox* combo = Combo(*this, id);
    if (combo == nullptr) {
        return;
    }
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (combo->GetItemData(i) == static_cast<DWORD_PTR>(value)) {
            combo->SetCurSel(i);
            return;
        }
    }
    // The selection goes first: clearing it empties the edit field, and ReadComboValue turns to
    // the text only when nothing is selected.
    combo->SetCurSel(-1);
    CString text;
    text.Format(u"%d", value);
    combo->SetWindowText(text);
}

std::optional<int> CRuleDialog::ReadComboValue(UINT id) const {
    const CComboBox* combo = Combo(*this, id);
    if (combo == nullptr) {
        return std::nullopt;
    }
    if (const int selected = combo->GetCurSel(); selected >= 0) {
        return static_cast<int>(combo->GetItemData(selected));
    }
    CString text;
    combo->GetWindowText(text);
    if (text.IsEmpty()) {
        return std::nullopt;
    }
    INT64 value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR digit = text[i];
        if (digit < u'0' || digit > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - u'0');
        // Testing after every digit keeps the product far below the INT64 limit, however many
        // digits were typed. The text 2147483648 is the first to be refused.
        if (value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

// A value that does not read, or whose seconds pass 65535, gives 0.
WORD CRuleDialog::ReadSeconds(UINT id, int factor) const {
    const std::optional<int> value = ReadComboValue(id);
    if (!value) {
        return 0;
    }
    // Widened before multiplying, since a typed number may be as large as an int. In minutes, 1092
    // gives 65520 and fits, while 1093 gives 65580 and becomes 0.
    const INT64 seconds = static_cast<INT64>(*value) * factor;
    return seconds <= std::numeric_limits<WORD>::max() ? static_cast<WORD>(seconds) : 0;
}

// Takes minutes, minutes and seconds. It changes the controls only; m_rules follows when OK is
// pressed.
void CRuleDialog::SetModeTimes(int game, int step, int byoYomi, bool enable) {
    SelectComboValue(IDC_GAME_TIME, game);
    SelectComboValue(IDC_STEP_TIME, step);
    SelectComboValue(IDC_BYO_YOMI, byoYomi);
    for (UINT id : COMBOS) {
        EnableItem(id, enable);
    }
}

BOOL CRuleDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The base class goes first and passes a click on OK or Cancel to its handler, which closes
    // the dialog; hence the window test before the controls are touched.
    const BOOL handled = CShapedDialog::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != BN_CLICKED || GetSafeHwnd() == nullptr) {
        return handled;
    }
    switch (LOWORD(wParam)) {
    case IDC_MODE_FAST:
        SetModeTimes(10, 1, 10, false);
        break;
    case IDC_MODE_SLOW:
        SetModeTimes(30, 3, 0, false);
        break;
    case IDC_MODE_CUSTOM:
        // The times of the previous mode stay in the boxes as a starting point.
        for (UINT id : COMBOS) {
            EnableItem(id, true);
        }
        break;
    default:
        break;
    }
    return handled;
}

void CRuleDialog::OnOK() {
    // A player who only reads the rules accepts them unchanged. For an editor the boxes are read
    // in every mode, disabled or not, because they hold the mode's times: fast gives 60, 600 and
    // 10 seconds for step, game and byo-yomi.
    if (m_mayEdit != 0) {
        m_rules.wStepTime = ReadSeconds(IDC_STEP_TIME, SECONDS_PER_MINUTE);
        m_rules.wGameTime = ReadSeconds(IDC_GAME_TIME, SECONDS_PER_MINUTE);
        m_rules.wByoYomi = ReadSeconds(IDC_BYO_YOMI, 1);
        for (int k = 0; k < 3; ++k) {
            // With no button checked the mode keeps its former value.
            if (IsDlgButtonChecked(static_cast<int>(RADIOS[k])) == BST_CHECKED) {
                m_rules.cbTimeMode = static_cast<BYTE>(k + 1);
            }
        }
        m_rules.cbAllowCoach = IsDlgButtonChecked(IDC_ALLOW_COACH) == BST_CHECKED ? 1 : 0;
        m_rules.cbAllowRegret = IsDlgButtonChecked(IDC_ALLOW_REGRET) == BST_CHECKED ? 1 : 0;
    }
    // m_rules is complete before the message goes out, so its receiver can fetch the agreed rules
    // with GetRules.
    if (CTovrelView* view = CTovrelView::GetInstance()) {
        view->SendEngineMessage(IDM_RULES_ACCEPTED, 0, 0);
    }
    Close();
}

void CRuleDialog::OnCancel() {
    if (CTovrelView* view = CTovrelView::GetInstance()) {
        view->SendEngineMessage(IDM_RULES_CANCELLED, 0, 0);
    }
    Close();
}

void CRuleDialog::OnDestroy() {
    CShapedDialog::OnDestroy();
    m_brush.DeleteObject();
}

HBRUSH CRuleDialog::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) {
    // Check boxes and radio buttons ask for their colours as static controls too, so this covers
    // them along with the labels. The brush returned still belongs to m_brush and must last as
    // long as the window.
    if (ctlColor == CTLCOLOR_DLG || ctlColor == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RULE_TEXT_COLOUR);
        dc->SetBkColor(RULE_BACK_COLOUR);
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    return CShapedDialog::OnCtlColor(dc, window, ctlColor);
}

void CRuleDialog::DrawFace(CDC& dc, int width, int height) {
    // The reader's view: four lines, 25 pixels apart, in place of the hidden controls. Both
    // players see the countdown.
    if (m_mayEdit == 0) {
        dc.SetTextColor(RULE_TEXT_COLOUR);
        CString line;
        line.Format(u"游戏模式：%s", ModeName(m_rules.cbTimeMode));
        dc.TextOut(50, 87, line, line.GetLength());
        line.Format(u"游戏局时：%d 分钟", m_rules.wGameTime / SECONDS_PER_MINUTE);
        dc.TextOut(50, 112, line, line.GetLength());
        line.Format(u"游戏步时：%d 分钟", m_rules.wStepTime / SECONDS_PER_MINUTE);
        dc.TextOut(50, 137, line, line.GetLength());
        line.Format(u"读秒时间：%d 秒", static_cast<int>(m_rules.wByoYomi));
        dc.TextOut(50, 162, line, line.GetLength());
    }
    DrawCountdown(dc, width / 2, height - 80);
}

} // namespace Lomaris
