/*
 * Runs a modal message box in the shape of its background picture. The Show methods copy their
 * strings into members before DoModal, because OnInitDialog and the painting read them from there.
 * OnInitDialog loads the picture, fits the window to it and places the buttons; PaintFace then
 * serves both painting and erasing. A click on the link button reaches s_openLink only if
 * IsOpenableLink accepts the stored address.
 */
#include "CDialogMessage.h"

#include "CGlTextureStore.h"
#include "classlib/CBitmap.h"
#include "classlib/CRgn.h"
#include "classlib/Library.h"
#include "classlib/Process.h"
#include "classlib/WindowDC.h"

#include <algorithm>

namespace Dara {
namespace {

// Serves both the window region and the fill under the picture, so a change affects the shape and
// the painted face together.
constexpr COLORREF KeyColour = RGB(255, 0, 255);
constexpr COLORREF TextColour = RGB(250, 250, 0);

// The box size and the places of the OK and link buttons are starting values: OnInitDialog moves
// both buttons, when a link is shown, and takes the size from the picture if it loads.
const DialogTemplate::Registration
    messageTemplate(IDD_DIALOG_MESSAGE,
                    {252,
                     86,
                     nullptr,
                     WS_POPUP,
                     u"宋体",
                     9,
                     {
                         {WC_BUTTON, u"确定", IDOK, BS_PUSHBUTTON, 101, 64, 50, 14},
                         {WC_BUTTON, nullptr, IDC_MESSAGE_LINK, BS_PUSHBUTTON, 210, 64, 30, 14},
                         {WC_BUTTON, u"取消", IDC_MESSAGE_CANCEL, BS_PUSHBUTTON, 160, 64, 50, 14},
                     }});

// At most size - 1 characters of the text, always terminated.
void CopyCut(WCHAR* target, int size, LPCWSTR text) {
    // After the loop i is the place of the terminator: a text of 200 characters with size 128
    // leaves 127 and ends at index 127. A null text gives an empty string.
    int i = 0;
    for (; text != nullptr && i < size - 1 && text[i] != u'\0'; ++i) {
        target[i] = text[i];
    }
    target[i] = u'\0';
}

// Only the text is folded to lower case, so the prefix must be given in lower case. A text shorter
// than the prefix differs at its terminator, which stops the loop before reading past it.
bool StartsWithNoCase(LPCWSTR text, const char16_t* prefix) {
    for (; *prefix != u'\0'; ++text, ++prefix) {
        const char16_t c =
            *text >= u'A' && *text <= u'Z' ? static_cast<char16_t>(*text - u'A' + u'a') : *text;
        if (c != *prefix) {
            return false;
        }
    }
    return true;
}

void OpenWithShell(LPCWSTR link) {
    ShellExecute(nullptr, u"open", link, nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace

IMPLEMENT_DYNAMIC(CDialogMessage, CDialog)

BEGIN_MESSAGE_MAP(CDialogMessage, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(IDC_MESSAGE_CANCEL, OnCancelButton)
ON_BN_CLICKED(IDC_MESSAGE_LINK, OnLinkButton)
END_MESSAGE_MAP()

void (*CDialogMessage::s_openLink)(LPCWSTR link) = OpenWithShell;

CDialogMessage::CDialogMessage(CWnd* parent) : CDialog(IDD_DIALOG_MESSAGE, parent) {
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, u"宋体");
}

INT_PTR CDialogMessage::ShowMessage(LPCWSTR text) {
    CopyCut(m_text, TextLength, text);
    return DoModal();
}

INT_PTR CDialogMessage::ShowMessageWithLink(LPCWSTR text, LPCWSTR link) {
    CopyCut(m_text, TextLength, text);
    CopyCut(m_link, LinkLength, link);
    m_hasLink = true;
    return DoModal();
}

bool CDialogMessage::IsOpenableLink(LPCWSTR link) {
    if (link == nullptr) {
        return false;
    }
    const int scheme = StartsWithNoCase(link, u"http://") ? 7 : StartsWithNoCase(link, u"https://") ? 8 : 0;
    return scheme != 0 && link[scheme] != u'\0';
}

void CDialogMessage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_ok);
    DDX_Control(dx, IDC_MESSAGE_CANCEL, m_cancel);
    DDX_Control(dx, IDC_MESSAGE_LINK, m_linkButton);
}

BOOL CDialogMessage::OnInitDialog() {
    // As in MFC, the base call runs DoDataExchange, which attaches the three button members; they
    // can be used only after it.
    CDialog::OnInitDialog();
    // Without a caption bar the title shows nowhere on the face; it names the box to the system.
    SetWindowText(m_text);
    const HINSTANCE module = GetModuleHandle(GetTextureStore()->GetMainModulePath());
    m_background.LoadFromResource(module, u"IDB_BACK_MESSAGE");
    if (!m_background.IsNull()) {
        CRgn region;
        if (m_background.CreateImageRegion(region, KeyColour)) {
            SetWindowRgn(region, FALSE);
        }
        // The resize has to come before GetClientRect below, since the buttons are placed by the
        // final client area.
        SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_ok.SetButtonImage(IDB_MESSAGE_BUTTON, module, false, true);
    m_cancel.SetButtonImage(IDB_MESSAGE_BUTTON, module, false, true);
    m_linkButton.SetButtonImage(IDB_MESSAGE_LINK, module, false, true);

    CRect client;
    GetClientRect(&client);
    CRect button;
    m_ok.GetWindowRect(&button);
    // Centred, with 25 pixels left below: in a client area 400 wide a button of 80 starts at 160.
    m_ok.SetWindowPos(nullptr, (client.Width() - button.Width()) / 2, client.Height() - button.Height() - 25,
                      0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Cancel is hidden with and without a link, though its handler stays connected.
    m_cancel.ShowWindow(SW_HIDE);
    if (m_hasLink) {
        m_linkButton.SetWindowPos(nullptr, client.Width() - 50, client.Height() - 25, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER);
        m_linkButton.ShowWindow(SW_SHOW);
    } else {
        m_linkButton.ShowWindow(SW_HIDE);
    }
    CenterWindow();
    return TRUE;
}

// Everything is drawn into a memory bitmap and copied to the target in one step, so no
// half-painted face is seen.
void CDialogMessage::PaintFace(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    // An empty client area still asks for a bitmap of 1 by 1.
    if (!bitmap.CreateCompatibleBitmap(&dc, std::max(1, client.Width()), std::max(1, client.Height()))) {
        return;
    }
    // The original bitmap is kept to be selected back at the end: the local bitmap is destroyed
    // before the memory DC, and GDI does not delete a bitmap that is still selected.
    CBitmap* original = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&client, KeyColour);
    if (!m_background.IsNull()) {
        m_background.BitBlt(memory.GetSafeHdc(), 0, 0);
    }
    CFont* previousFont = memory.SelectObject(&m_font);
    memory.SetTextColor(TextColour);
    memory.SetBkMode(TRANSPARENT);
    CRect textRect = client;
    // Raising the bottom by 10 lifts the vertically centred line by 5 pixels.
    textRect.bottom -= 10;
    memory.DrawText(m_text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    memory.SelectObject(previousFont);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(original);
}

void CDialogMessage::OnPaint() {
    CPaintDC dc(this);
    PaintFace(dc);
}

BOOL CDialogMessage::OnEraseBkgnd(CDC* dc) {
    if (dc != nullptr) {
        PaintFace(*dc);
    }
    // TRUE tells Windows that the background is done, so it is not filled with the class brush
    // first.
    return TRUE;
}

void CDialogMessage::OnCancelButton() {
    EndDialog(IDCANCEL);
}

void CDialogMessage::OnLinkButton() {
    // The check runs on the stored copy, after any cut to the buffer length. The box stays open
    // after the click.
    if (IsOpenableLink(m_link) && s_openLink != nullptr) {
        s_openLink(m_link);
    }
}

} // namespace Dara
