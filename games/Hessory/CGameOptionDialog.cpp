/*
 * Shows the options for sound, looking on and card spacing, and hands the choices back through
 * public members. The caller fills the members before the dialog opens; OnInitDialog copies them
 * into the controls, and OnOK copies the controls back. Cancelling leaves the two switches as they
 * were. The layout is built in code and registered under the id that the constructor passes on.
 */
#include "CGameOptionDialog.h"

#include "classlib/CDataExchange.h"
#include "classlib/DialogTemplate.h"

namespace Hessory {

namespace {

constexpr UINT NO_ID = 0xFFFF; // texts and group boxes
constexpr UINT IDC_OPTION_ICON = 1010;

const DialogTemplate::Registration optionTemplate(
    IDD_GAME_OPTION,
    {175,
     136,
     u"游戏配置",
     DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     u"宋体",
     9,
     {
         {WC_BUTTON, u"常规配置：", NO_ID, BS_GROUPBOX, 8, 30, 159, 42},
         {WC_BUTTON, u"允许声音效果", IDC_ENABLE_SOUND, BS_AUTOCHECKBOX | WS_TABSTOP, 18, 42, 80, 12},
         {WC_BUTTON, u"允许用户旁观", IDC_ALLOW_LOOKON, BS_AUTOCHECKBOX | WS_TABSTOP, 18, 56, 80, 12},
         {WC_BUTTON, u"扑克配置：", NO_ID, BS_GROUPBOX, 8, 76, 159, 30},
         {WC_STATIC, u"扑克间距为", NO_ID, SS_LEFT, 18, 90, 44, 10},
         {WC_COMBOBOX, nullptr, IDC_CARD_SPACE, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 64, 88, 40, 100},
         {WC_STATIC, u"象素", NO_ID, SS_LEFT, 108, 90, 20, 10},
         {WC_STATIC, nullptr, IDC_OPTION_ICON, SS_ICON, 140, 40, 20, 20},
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 114, 50, 16},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 95, 114, 50, 16},
     }});

// The cast is unchecked, so IDC_CARD_SPACE has to stay a combo box in the template. Callers test
// the result for null.
CComboBox* SpacingList(CWnd& dialog) {
    return static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CARD_SPACE));
}

} // namespace

CGameOptionDialog::CGameOptionDialog() : CSkinDialog(IDD_GAME_OPTION, nullptr) {}

CGameOptionDialog::~CGameOptionDialog() = default;

void CGameOptionDialog::DoDataExchange(CDataExchange* dx) {
    CSkinDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btOk);
    DDX_Control(dx, IDCANCEL, m_btCancel);
}

BOOL CGameOptionDialog::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    SetWindowText(u"游戏配置");
    // Corrected before the list is filled, so that one entry is sure to match and be selected: a
    // stored 30 becomes 20.
    m_dwCardHSpace = ValidCardSpace(m_dwCardHSpace);
    CheckDlgButton(IDC_ENABLE_SOUND, m_bEnableSound == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ALLOW_LOOKON, m_bAllowLookon == 1 ? BST_CHECKED : BST_UNCHECKED);
    CComboBox* list = SpacingList(*this);
    if (list != nullptr) {
        for (DWORD spacing = MIN_CARD_SPACE; spacing <= MAX_CARD_SPACE; ++spacing) {
            CString text;
            text.Format(u"%2ld", static_cast<LONG>(spacing));
            const int index = list->AddString(text);
            // The number is kept beside its text, so OnOK reads it back without parsing the padded
            // string.
            list->SetItemData(index, spacing);
            if (spacing == m_dwCardHSpace) {
                list->SetCurSel(index);
            }
        }
    }
    return TRUE;
}

void CGameOptionDialog::OnOK() {
    m_bEnableSound = IsDlgButtonChecked(IDC_ENABLE_SOUND) == BST_CHECKED ? 1 : 0;
    m_bAllowLookon = IsDlgButtonChecked(IDC_ALLOW_LOOKON) == BST_CHECKED ? 1 : 0;
    CComboBox* list = SpacingList(*this);
    // Without a selection the earlier spacing stays.
    if (list != nullptr && list->GetCurSel() != CB_ERR) {
        m_dwCardHSpace = static_cast<DWORD>(list->GetItemData(list->GetCurSel()));
    }
    // Called last, because the base class ends the dialog and the members must be filled by then.
    CSkinDialog::OnOK();
}

} // namespace Hessory
