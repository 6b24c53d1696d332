/*
 * Offers a list of amounts cut off at a limit and posts the chosen one to the engine as
 * IDM_CAP_CHOSEN. SetCapLimit and OnInitDialog both rebuild the list, so the limit may arrive
 * before or after the window is created. The set button, OK and Cancel all end in Answer, which
 * posts the amount, stops the countdown and closes the dialog.
 */
#include "CDoorCapDialog.h"

#include "CTableView.h"
#include "classlib/CComboBox.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"
#include "pellum/CSkinResourceManager.h"
#include "tovrel/CTovrelEngine.h"

namespace Kelsary {

namespace {

// Made a child of the table view, which centres it over its own client area.
const DialogTemplate::Registration capTemplate(
    IDD_DOOR_CAP,
    {186,
     94,
     nullptr,
     WS_CHILD,
     u"MS Shell Dlg",
     8,
     {
         {WC_BUTTON, u"设置", IDC_CAP_SET, BS_PUSHBUTTON | WS_TABSTOP, 76, 72, 50, 14},
         {WC_COMBOBOX, nullptr, IDC_CAP_LIST, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 55, 26, 41, 143},
     }});

CString CapText(INT64 value) {
    CString text;
    // 50000 reads 5万, while 10000 itself is still written out in full.
    if (value > 10000) {
        text.Format(u"%I64d万", value / 10000);
    } else {
        text.Format(u"%I64d", value);
    }
    return text;
}

} // namespace

CDoorCapDialog::CDoorCapDialog() : CCountdownDialog(IDD_DOOR_CAP, IDB_DOOR_CAP) {
    MakeFont(13);
}

CDoorCapDialog::~CDoorCapDialog() = default;

void CDoorCapDialog::DoDataExchange(CDataExchange* dx) {
    CCountdownDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CAP_SET, m_btSet);
}

BOOL CDoorCapDialog::OnInitDialog() {
    CSkinResourceManager::GetInstance();
    CCountdownDialog::OnInitDialog();
    // The list box exists only now, so a limit set earlier takes effect here.
    FillList();
    return TRUE;
}

void CDoorCapDialog::SkinButtons() {
    m_btSet.SetButtonImage(IDB_DIALOG_BUTTON, AfxGetInstanceHandle(), false, false);
}

void CDoorCapDialog::SetCapLimit(INT64 limit) {
    m_capLimit = limit;
    FillList();
}

void CDoorCapDialog::FillList() {
    auto* list = static_cast<CComboBox*>(GetSafeHwnd() != nullptr ? GetDlgItem(IDC_CAP_LIST) : nullptr);
    if (list == nullptr) {
        return;
    }
    list->ResetContent();
    int index = 0;
    for (INT64 value : CAP_VALUES) {
        // Stopping at the first larger value relies on CAP_VALUES rising. Values of 1000, 5000 and
        // 20000 with a limit of 6000 would list the first two.
        if (m_capLimit != 0 && value > m_capLimit) {
            break;
        }
        list->InsertString(index, CapText(value));
        // SelectedCap reads the amount back from here, not from the shortened text.
        list->SetItemData(index, static_cast<DWORD_PTR>(value));
        ++index;
    }
    // The lowest amount is preselected, so it is the answer if the user picks nothing.
    list->SetCurSel(0);
    Invalidate(FALSE);
    UpdateWindow();
}

INT64 CDoorCapDialog::SelectedCap() const {
    auto* list = static_cast<CComboBox*>(GetSafeHwnd() != nullptr ? GetDlgItem(IDC_CAP_LIST) : nullptr);
    if (list == nullptr || list->GetCurSel() < 0) {
        // With no window or no selection, as when the list is empty, the limit itself is the
        // answer.
        return m_capLimit;
    }
    return static_cast<INT64>(list->GetItemData(list->GetCurSel()));
}

void CDoorCapDialog::Answer() {
    const INT64 cap = SelectedCap();
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PostMessage(IDM_CAP_CHOSEN, static_cast<WPARAM>(cap), 0);
    }
    // The timer stops before the dialog closes, so no later tick can answer again.
    StopCountdown();
    CCountdownDialog::OnOK();
}

void CDoorCapDialog::OnOK() {
    Answer();
}

void CDoorCapDialog::OnCancel() {
    // Cancelling still sends the selected amount; the dialog cannot be left without an answer.
    Answer();
}

BOOL CDoorCapDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_CAP_SET && HIWORD(wParam) == BN_CLICKED) {
        Answer();
        return TRUE;
    }
    return CCountdownDialog::OnCommand(wParam, lParam);
}

void CDoorCapDialog::DrawFace(CDC& dc) {
    dc.TextOut(20, 48, u"各门封顶：");
    dc.TextOut(20, 80, u"注释：此数额为各闲家在每个门的最大");
    dc.TextOut(20, 97, u"下注额!");
}

} // namespace Kelsary
