/*
 * Moves the game options between the application profile, the public members and the dialog's
 * controls. The members sit in the middle: LoadOptions fills them from the profile, OnInitDialog
 * copies them to the controls, OnOK copies the controls back, and SaveOptions writes the play
 * order and the spacing out. Cancelling leaves the members as they were. The dialog does not write
 * the profile by itself, so a confirmed change lasts only after SaveOptions.
 */
#include "CGameOptionDialog.h"

#include "classlib/CWinApp.h"

namespace Corlith {

namespace {

constexpr LPCWSTR OPTION_SECTION = u"GameOption";
constexpr LPCWSTR DEASIL_ORDER_ENTRY = u"DeasilOrder";
constexpr LPCWSTR CARD_SPACE_ENTRY = u"CardSpace";

const DialogTemplate::Registration optionTemplate(
    IDD_GAME_OPTION,
    {175,
     135,
     u"游戏配置",
     DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     u"宋体",
     9,
     {
         {WC_BUTTON, u"顺时针顺序出牌", IDC_DEASIL_ORDER, BS_AUTOCHECKBOX | WS_TABSTOP, 24, 30, 120, 12},
         {WC_BUTTON, u"允许声音效果", IDC_ENABLE_SOUND, BS_AUTOCHECKBOX | WS_TABSTOP, 24, 50, 120, 12},
         {WC_COMBOBOX, nullptr, IDC_CARD_SPACE, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 24, 72, 60, 100},
         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 108, 50, 16},
         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 95, 108, 50, 16},
     }});

} // namespace

CGameOptionDialog::CGameOptionDialog() : CSkinDialog(IDD_GAME_OPTION, nullptr) {}

CGameOptionDialog::~CGameOptionDialog() = default;

int CGameOptionDialog::ValidSpacing(int spacing) {
    // Falls back to the default instead of clamping: 26 gives 20, not 25.
    return spacing >= MIN_SPACING && spacing <= MAX_SPACING ? spacing : DEFAULT_SPACING;
}

void CGameOptionDialog::LoadOptions() {
    CWinApp* app = AfxGetApp();
    // A missing entry reads as 0, so the order becomes false here although the member is
    // initialised to true.
    m_deasilOrder = app->GetProfileInt(OPTION_SECTION, DEASIL_ORDER_ENTRY, 0) != 0;
    m_cardSpacing =
        ValidSpacing(static_cast<int>(app->GetProfileInt(OPTION_SECTION, CARD_SPACE_ENTRY, DEFAULT_SPACING)));
}

void CGameOptionDialog::SaveOptions() const {
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(OPTION_SECTION, DEASIL_ORDER_ENTRY, m_deasilOrder ? 1 : 0);
    app->WriteProfileInt(OPTION_SECTION, CARD_SPACE_ENTRY, ValidSpacing(m_cardSpacing));
}

void CGameOptionDialog::DoDataExchange(CDataExchange* dx) {
    CSkinDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btOk);
    DDX_Control(dx, IDCANCEL, m_btCancel);
    DDX_Control(dx, IDC_CARD_SPACE, m_spacingBox);
}

BOOL CGameOptionDialog::OnInitDialog() {
    // The base call runs the data exchange that attaches m_spacingBox to its control, so it must
    // come before FillSpacingBox.
    CSkinDialog::OnInitDialog();
    CheckDlgButton(IDC_DEASIL_ORDER, m_deasilOrder ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ENABLE_SOUND, m_enableSound ? BST_CHECKED : BST_UNCHECKED);
    FillSpacingBox();
    return TRUE;
}

void CGameOptionDialog::FillSpacingBox() {
    const int shown = ValidSpacing(m_cardSpacing);
    for (int spacing = MIN_SPACING; spacing <= MAX_SPACING; ++spacing) {
        CString text;
        text.Format(u"%2ld", spacing);
        const int index = m_spacingBox.AddString(text);
        // The spacing travels as item data, so OnOK gets the number back without parsing text or
        // relying on the row index.
        m_spacingBox.SetItemData(index, static_cast<DWORD_PTR>(spacing));
        if (spacing == shown) {
            m_spacingBox.SetCurSel(index);
        }
    }
}

void CGameOptionDialog::OnOK() {
    m_deasilOrder = IsDlgButtonChecked(IDC_DEASIL_ORDER) == BST_CHECKED;
    m_enableSound = IsDlgButtonChecked(IDC_ENABLE_SOUND) == BST_CHECKED;
    const int selected = m_spacingBox.GetCurSel();
    // Without a selection the former spacing stays.
    if (selected != CB_ERR) {
        m_cardSpacing = static_cast<int>(m_spacingBox.GetItemData(selected));
    }
    // Closes the dialog, so the controls have to be read before this call.
    CSkinDialog::OnOK();
}

} // namespace Corlith
