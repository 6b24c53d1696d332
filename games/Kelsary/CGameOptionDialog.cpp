/*
 * Registers the option dialog's template at program start and carries one setting between
 * m_bEnableSound and the check box. OnInitDialog writes the member to the box and OnOK reads it
 * back, so a dialog left by another way keeps the old value.
 */
#include "CGameOptionDialog.h"

#include "classlib/CDataExchange.h"
#include "classlib/DialogTemplate.h"

namespace Kelsary {

namespace {

constexpr UINT NO_ID = 0xFFFF;
constexpr UINT IDI_OPTION_ICON = 128;

const DialogTemplate::Registration optionTemplate(
    IDD_GAME_OPTION,
    {175,
     135,
     u"游戏配置",
     DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     u"宋体",
     9,
     {
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 27, 114, 47, 14},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 114, 47, 14},
         {WC_STATIC, nullptr, IDI_OPTION_ICON, SS_ICON, 117, 58, 20, 20},
         {WC_BUTTON, u"允许声音效果", IDC_ENABLE_SOUND, BS_AUTOCHECKBOX | WS_TABSTOP, 19, 63, 64, 10},
         {WC_BUTTON, u"常规配置：", NO_ID, BS_GROUPBOX, 8, 44, 160, 46},
     }});

} // namespace

CGameOptionDialog::CGameOptionDialog() : CSkinDialog(IDD_GAME_OPTION, nullptr) {}

CGameOptionDialog::~CGameOptionDialog() = default;

void CGameOptionDialog::DoDataExchange(CDataExchange* dx) {
    CSkinDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btOk);
    DDX_Control(dx, IDCANCEL, m_btCancel);
}

BOOL CGameOptionDialog::OnInitDialog() {
    // In MFC the base call runs the data exchange that attaches the buttons, so it comes before
    // any work on the controls.
    CSkinDialog::OnInitDialog();
    SetWindowText(u"游戏配置");
    CheckDlgButton(IDC_ENABLE_SOUND, m_bEnableSound == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CGameOptionDialog::OnOK() {
    // Read before the base's OnOK, which by MFC convention ends the dialog.
    m_bEnableSound = IsDlgButtonChecked(IDC_ENABLE_SOUND) == BST_CHECKED ? 1 : 0;
    CSkinDialog::OnOK();
}

} // namespace Kelsary
