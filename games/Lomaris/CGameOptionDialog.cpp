/*
 * Copies two option bytes into check boxes when the dialog opens and back again in OnOK alone. A
 * caller therefore sets the members before showing the dialog and reads them after it ended with
 * OK.
 */
#include "CGameOptionDialog.h"

#include "classlib/DialogTemplate.h"

namespace Lomaris {

namespace {

const DialogTemplate::Registration optionTemplate(
    IDD_GAME_OPTION,
    {150,
     96,
     u"游戏配置",
     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     u"宋体",
     9,
     {
         {WC_BUTTON, u"常规配置：", 0xFFFF, BS_GROUPBOX, 8, 24, 134, 44},
         {WC_BUTTON, u"允许声音效果", IDC_ENABLE_SOUND, BS_AUTOCHECKBOX | WS_TABSTOP, 20, 36, 100, 10},
         {WC_BUTTON, u"允许用户旁观", IDC_ALLOW_LOOKON, BS_AUTOCHECKBOX | WS_TABSTOP, 20, 51, 100, 10},
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 22, 74, 48, 15},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 80, 74, 48, 15},
     }});

} // namespace

BOOL CGameOptionDialog::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    SetWindowText(u"游戏配置");
    m_btOk.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    // Only the exact value 1 shows as checked; a byte of 2 opens unchecked and OnOK then stores 0.
    CheckDlgButton(IDC_ENABLE_SOUND, m_bEnableSound == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ALLOW_LOOKON, m_bAllowLookon == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CGameOptionDialog::OnOK() {
    // The boxes are read before the base call, which ends the dialog.
    m_bEnableSound = IsDlgButtonChecked(IDC_ENABLE_SOUND) == BST_CHECKED ? 1 : 0;
    m_bAllowLookon = IsDlgButtonChecked(IDC_ALLOW_LOOKON) == BST_CHECKED ? 1 : 0;
    CSkinDialog::OnOK();
}

} // namespace Lomaris
