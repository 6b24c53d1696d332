/*
 * Runs the options dialog on three public values that the caller sets before opening it. Opening
 * copies them into the check boxes and the spacing list; OK copies the controls back, while Cancel
 * leaves the check box values as they were. The layout is registered under the same id that the
 * constructor passes to the base class.
 */
#include "CGameOptionDialog.h"

#include "classlib/CDataExchange.h"
#include "classlib/CStatic.h"
#include "classlib/CWinApp.h"

namespace Dravin {

namespace {

// Controls with id 0xFFFF are labels and frames that no code looks up. The combo box height of 100
// includes its drop-down list.
const DialogTemplate::Registration optionTemplate(
    IDD_GAME_OPTION,
    {175,
     135,
     u"游戏配置",
     DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     u"宋体",
     9,
     {
         {WC_BUTTON, u"常规配置：", 0xFFFF, BS_GROUPBOX, 7, 22, 161, 44},
         {WC_BUTTON, u"允许声音效果", IDC_ENABLE_SOUND, BS_AUTOCHECKBOX | WS_TABSTOP, 17, 34, 100, 12},
         {WC_BUTTON, u"顺时针顺序出牌", IDC_DEASIL_ORDER, BS_AUTOCHECKBOX | WS_TABSTOP, 17, 49, 100, 12},
         {WC_STATIC, nullptr, IDC_OPTION_ICON, SS_ICON, 135, 34, 20, 20},
         {WC_BUTTON, u"扑克配置：", 0xFFFF, BS_GROUPBOX, 7, 70, 161, 34},
         {WC_STATIC, u"扑克间距为", 0xFFFF, SS_LEFT, 17, 85, 44, 10},
         {WC_COMBOBOX, nullptr, IDC_CARD_SPACE, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 63, 83, 40, 100},
         {WC_STATIC, u"象素", 0xFFFF, SS_LEFT, 107, 85, 20, 10},
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 112, 50, 16},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 95, 112, 50, 16},
     }});

} // namespace

CGameOptionDialog::CGameOptionDialog(CWnd* parent) : CSkinDialog(IDD_GAME_OPTION, parent) {}

CGameOptionDialog::~CGameOptionDialog() = default;

void CGameOptionDialog::DoDataExchange(CDataExchange* dx) {
    CSkinDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btOk);
    DDX_Control(dx, IDCANCEL, m_btCancel);
    DDX_Control(dx, IDC_CARD_SPACE, m_spacingBox);
}

BOOL CGameOptionDialog::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    SetWindowText(u"游戏配置");
    // Corrected before the list is filled: a spacing of 40 becomes 18, where it would otherwise
    // match no entry and leave nothing selected.
    m_dwCardSpace = ValidCardSpacing(m_dwCardSpace);
    CheckDlgButton(IDC_DEASIL_ORDER, m_cbDeasilOrder == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ENABLE_SOUND, m_cbEnableSound == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* icon = GetDlgItem(IDC_OPTION_ICON)) {
        icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(AfxGetApp()->LoadIcon(IDI_CLIENT_ICON)));
    }
    FillSpacingBox();
    return TRUE;
}

void CGameOptionDialog::FillSpacingBox() {
    for (DWORD spacing = MIN_CARD_SPACING; spacing <= MAX_CARD_SPACING; ++spacing) {
        CString text;
        text.Format(u"%2ld", static_cast<long>(spacing));
        const int index = m_spacingBox.AddString(text);
        // The number is kept as item data, so OnOK need not parse the text or rely on the index.
        m_spacingBox.SetItemData(index, spacing);
        if (spacing == m_dwCardSpace) {
            m_spacingBox.SetCurSel(index);
        }
    }
}

void CGameOptionDialog::OnOK() {
    m_cbDeasilOrder = IsDlgButtonChecked(IDC_DEASIL_ORDER) == BST_CHECKED ? 1 : 0;
    m_cbEnableSound = IsDlgButtonChecked(IDC_ENABLE_SOUND) == BST_CHECKED ? 1 : 0;
    const int selected = m_spacingBox.GetCurSel();
    // With nothing selected the spacing keeps its value.
    if (selected != CB_ERR) {
        m_dwCardSpace = static_cast<DWORD>(m_spacingBox.GetItemData(selected));
    }
    // Called last, so the controls are read before the base class ends the dialog.
    CSkinDialog::OnOK();
}

} // namespace Dravin
