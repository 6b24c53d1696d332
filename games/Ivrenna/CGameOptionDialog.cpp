/*
 * Builds the option dialog from a template in code and carries two settings through it. The
 * members m_sound and m_lookon are the interface: OnInitDialog copies them to the check boxes, and
 * OnOK copies the boxes back. Cancelling leaves both members as they were.
 */
#include "CGameOptionDialog.h"

#include "classlib/CWinApp.h"

namespace Ivrenna {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// Registered under IDD_GAME_OPTION during static initialisation, the same id that the constructor
// hands to the base class.
const DialogTemplate::Registration optionTemplate(
    IDD_GAME_OPTION,
    {175,
     104,
     nullptr,
     WS_POPUP | WS_SYSMENU,
     u"宋体",
     9,
     {
         {WC_BUTTON, u"常规配置：", static_cast<UINT>(-1), BS_GROUPBOX, 8, 26, 160, 48},
         {WC_BUTTON, u"允许声音效果", IDC_ENABLE_SOUND, BS_AUTOCHECKBOX | WS_TABSTOP, 19, 41, 64, 10},
         {WC_BUTTON, u"允许用户旁观", IDC_ALLOW_LOOKON, BS_AUTOCHECKBOX | WS_TABSTOP, 19, 55, 64, 10},
         {WC_STATIC, u"", IDC_OPTION_ICON, SS_ICON, 117, 41, 20, 20},
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 27, 81, 47, 14},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 81, 47, 14},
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
    CSkinDialog::OnInitDialog();
    SetWindowText(u"游戏配置");
    if (CWnd* icon = GetDlgItem(IDC_OPTION_ICON)) {
        icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(AfxGetApp()->LoadIcon(IDI_CLIENT_ICON)));
    }
    // Only the exact value 1 ticks a box; any other value shows it empty and is stored as 0 on OK.
    CheckDlgButton(IDC_ENABLE_SOUND, m_sound == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ALLOW_LOOKON, m_lookon == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CGameOptionDialog::OnOK() {
    // The boxes are read before the base class closes the dialog.
    m_sound = IsDlgButtonChecked(IDC_ENABLE_SOUND) == BST_CHECKED ? 1 : 0;
    m_lookon = IsDlgButtonChecked(IDC_ALLOW_LOOKON) == BST_CHECKED ? 1 : 0;
    CSkinDialog::OnOK();
}

} // namespace Ivrenna
