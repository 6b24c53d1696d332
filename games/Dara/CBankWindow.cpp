/*
 * Shows the carried and banked gold and turns a typed amount and password into a withdraw request
 * for the frame's channel. SetAmounts supplies both figures and the cap of the amount edit; a
 * button press arrives in OnCommand, and the OK button leads to Withdraw. The two edits are real
 * child windows of the view, while the rest is drawn through the GL device, so they have to be
 * moved, shown, hidden and destroyed separately. Withdraw leaves both figures unchanged; they
 * change on the next SetAmounts.
 */
#include "CBankWindow.h"

#include "BankRequest.h"
#include "CGlTextureStore.h"
#include "CapitalNumerals.h"
#include "EngineLink.h"
#include "GameWindowButtons.h"
#include "tovrel/IFrameChannel.h"

namespace Dara {
namespace {

constexpr const char16_t* DigitSet = u"0123456789+-x.";

// The text is emptied on hiding as well as on showing, so a typed password does not stay behind in
// a hidden edit.
void ShowAndEmpty(CEdit& edit, bool show) {
    edit.SetWindowText(u"");
    edit.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

} // namespace

std::int64_t CBankWindow::SetAmounts(std::int64_t gold, std::int64_t bank) {
    m_gold = gold;
    m_bank = bank;
    m_amountEdit.m_maximum = bank;
    return m_gold;
}

void CBankWindow::OnCreate(CGlDevice* device) {
    // Buttons 0 and 1 share command 100, so either one closes the window.
    CreateWindowButton(m_buttons[0], this, device, 100, u"BANK_BT_CLOSE", u"BANK");
    CreateWindowButton(m_buttons[1], this, device, 100, u"WINDOW_BT_COLSE", u"TGAX");
    CreateWindowButton(m_buttons[2], this, device, 101, u"WINDOW_BT_OK", u"TGAX");
    CreateWindowButton(m_buttons[3], this, device, 103, u"BANK_BT_MARK", u"BANK");
    m_capitalFont.OpenFont(12, FW_NORMAL, u"宋体");
    m_editFont.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    CWnd* view = GetTextureStore()->GetViewWindow();
    const CRect none;
    // Both edits start with an empty rectangle and without WS_VISIBLE; SetWindowPos gives them
    // their place and OnShown makes them visible.
    m_amountEdit.Create(WS_CHILD | ES_CENTER, none, view, IDC_BANK_AMOUNT);
    m_passwordEdit.Create(WS_CHILD | ES_PASSWORD | ES_AUTOHSCROLL, none, view, IDC_BANK_PASSWORD);

    const SIZE size = TextureSize(u"BANK_WINDOWS");
    m_width = size.cx;
    m_height = size.cy;
    const int bw = m_buttons[0].GetWidth();
    const int bh = m_buttons[0].GetHeight();
    // The OK and close buttons stand either side of the middle, both measured from button 0. With
    // a window 400 wide and a button 80 wide they start at 200 - 80 - 14 = 106 and at 225.
    m_buttons[2].SetWindowPos(m_width / 2 - bw - 14, m_height - bh - 56, 0, 0, 1);
    m_buttons[0].SetWindowPos(m_width / 2 + 25, m_height - bh - 56, 0, 0, 1);
    m_buttons[1].SetWindowPos(m_width - 50, 8, 0, 0, 1);
    m_buttons[3].SetWindowPos(180, 248, 0, 0, 1);
    m_buttons[3].m_checked = 1;
}

// The edits belong to the view and not to this widget, so they would outlive it if they were not
// destroyed here.
void CBankWindow::OnDestroy() {
    m_amountEdit.DestroyWindow();
    m_passwordEdit.DestroyWindow();
    CGlWidget::OnDestroy();
}

void CBankWindow::SetWindowPos(int x, int y, int width, int height, int flags) {
    // Flag 2 means the position is to be kept. The test needs the old m_x and m_y, so it runs
    // before the base call. For a window at 100, 50 the amount edit lands at 290, 230 and the
    // password edit at 290, 338.
    if ((flags & 2) == 0 && (x != m_x || y != m_y)) {
        m_amountEdit.MoveWindow(x + 190, y + 180, 140, 20);
        m_passwordEdit.MoveWindow(x + 190, y + 288, 140, 20);
        for (CEdit* edit : {static_cast<CEdit*>(&m_amountEdit), static_cast<CEdit*>(&m_passwordEdit)}) {
            edit->SetFont(&m_editFont);
            edit->SetModify(TRUE);
        }
        m_passwordEdit.SetLimitText(PasswordLimit);
    }
    CGlWidget::SetWindowPos(x, y, width, height, flags);
}

void CBankWindow::OnShown() {
    m_amountEdit.m_value = 0;
    ShowAndEmpty(m_amountEdit, true);
    ShowAndEmpty(m_passwordEdit, true);
}

bool CBankWindow::OnHide() {
    // OnDraw spells out m_value and not the edit's text, so the value has to be cleared together
    // with the text.
    m_amountEdit.m_value = 0;
    ShowAndEmpty(m_amountEdit, false);
    ShowAndEmpty(m_passwordEdit, false);
    return true;
}

void CBankWindow::OnCommand(int id, UINT, int, int) {
    switch (id) {
    case 100:
        Show(false);
        break;
    case 103:
        m_buttons[3].m_checked = 1;
        m_amountEdit.m_maximum = m_bank;
        break;
    case 101:
        Withdraw();
        break;
    default:
        break;
    }
}

// An empty amount is reported before an empty password, and either one stops the request. The
// request goes out as its raw packed bytes, 1 + 8 + 66 = 75, so the struct's layout is the message
// format. Without a channel nothing is sent.
void CBankWindow::Withdraw() {
    CString amount;
    m_amountEdit.GetWindowText(amount);
    if (amount.IsEmpty()) {
        GetTextureStore()->ShowTipBox(u"请输入取款数目。");
        return;
    }
    CString password;
    m_passwordEdit.GetWindowText(password);
    if (password.IsEmpty()) {
        GetTextureStore()->ShowTipBox(u"请输入取款密码。");
        return;
    }
    const BankRequest request = MakeBankRequest(amount, password);
    if (IFrameChannel* channel = QueryFrameChannel()) {
        channel->SendChannelData(BankMainCommand, BankSubCommand, &request, sizeof request);
    }
}

void CBankWindow::OnDraw(CGlDevice* device, int x, int y) {
    CGlTextureStore* store = GetTextureStore();
    if (CGlTexture* back = store->GetTexture(u"BANK_WINDOWS")) {
        back->DrawImageAt(device, x, y);
    }
    CString capital;
    // A negative value is raised to 0 before the unsigned cast, which would turn -1 into
    // 18446744073709551615.
    ToCapitalNumerals(static_cast<std::uint64_t>(std::max<std::int64_t>(m_amountEdit.m_value, 0)), capital);
    if (!capital.IsEmpty()) {
        m_capitalFont.DrawStringAt(device, capital, x + 188, y + 216, 0xFFFAFAFA);
    }
    CGlTexture* digits = store->GetTexture(u"NUMBER_WHITE");
    CString text;
    text.Format(u"%I64d", static_cast<long long>(m_gold));
    store->DrawGlyphStringClipped(device, digits, DigitSet, text, x + 305, y + 86, 1, 255, 8);
    text.Format(u"%I64d", static_cast<long long>(m_bank));
    store->DrawGlyphStringClipped(device, digits, DigitSet, text, x + 305, y + 121, 1, 255, 8);
}

} // namespace Dara
