/*
 * Registers the options dialog's layout and moves three flags between its owner and the check
 * boxes. OnInitDialog copies the public members into the boxes, and OnOK copies the boxes back, so
 * Cancel leaves the members as they were. The owner therefore has to set the members before the
 * dialog starts.
 */
#include "CGameOptionDialog.h"

#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"

namespace Rilmont {

namespace {

const DialogTemplate::Registration optionTemplate(
    IDD_GAME_OPTION,
    {160,
     100,
     u"游戏配置",
     DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     u"宋体",
     9,
     {
         {WC_STATIC, nullptr, IDC_OPTION_ICON, SS_ICON, 12, 30, 20, 20},
         {WC_BUTTON, u"允许声音效果", IDC_OPTION_SOUND, BS_AUTOCHECKBOX | WS_TABSTOP, 40, 30, 100, 12},
         {WC_BUTTON, u"双击鼠标下棋", IDC_OPTION_DOUBLE_MOUSE, BS_AUTOCHECKBOX | WS_TABSTOP, 40, 30, 100, 12},
         {WC_BUTTON, u"显示棋子手数", IDC_OPTION_SHOW_CHESS_ID, BS_AUTOCHECKBOX | WS_TABSTOP, 40, 50, 100,
          12},
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 22, 76, 50, 16},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 88, 76, 50, 16},
     }});

} // namespace

CGameOptionDialog::CGameOptionDialog() : CSkinDialog(IDD_GAME_OPTION, nullptr) {}

BOOL CGameOptionDialog::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    SetWindowText(u"游戏配置");
    m_btOk.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    if (CWnd* icon = GetDlgItem(IDC_OPTION_ICON)) {
        icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(AfxGetApp()->LoadIcon(IDI_OPTION_ICON)), 0);
    }
    CheckDlgButton(IDC_OPTION_SHOW_CHESS_ID, m_showChessID ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPTION_SOUND, m_enableSound ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPTION_DOUBLE_MOUSE, m_doubleMouse ? BST_CHECKED : BST_UNCHECKED);
    // The sound switch is the frame's: its box stays hidden.
    if (CWnd* sound = GetDlgItem(IDC_OPTION_SOUND)) {
        // The hidden box has the same template position (40, 30) as the double click box, so
        // showing it would put one over the other. It still holds its check mark, so OnOK reads
        // back the value set above.
        sound->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CGameOptionDialog::OnOK() {
    // The boxes are read before the base handler runs, while the dialog's controls still exist.
    m_showChessID = IsDlgButtonChecked(IDC_OPTION_SHOW_CHESS_ID) == BST_CHECKED;
    m_enableSound = IsDlgButtonChecked(IDC_OPTION_SOUND) == BST_CHECKED;
    m_doubleMouse = IsDlgButtonChecked(IDC_OPTION_DOUBLE_MOUSE) == BST_CHECKED;
    CSkinDialog::OnOK();
}

} // namespace Rilmont
