// The skinned message box of the tip boxes: a shaped picture with one centred line of text, an OK button
// and, for a recharge message, a link button that opens the server's address in the browser.
#pragma once

#include "classlib/CDialog.h"
#include "classlib/CFont.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

namespace Dara {

constexpr UINT IDD_DIALOG_MESSAGE = 255;
constexpr UINT IDC_MESSAGE_CANCEL = 8;
constexpr UINT IDC_MESSAGE_LINK = 1006;
constexpr UINT IDB_MESSAGE_BUTTON = 4001;
constexpr UINT IDB_MESSAGE_LINK = 4002;

class CDialogMessage : public CDialog {
public:
    static constexpr int TextLength = 128;
    static constexpr int LinkLength = 256;

    explicit CDialogMessage(CWnd* parent = nullptr);
    DECLARE_DYNAMIC(CDialogMessage)

    // The text (cut to 127 characters) in a modal run; its result.
    INT_PTR ShowMessage(LPCWSTR text);
    // The same with the link button for the link (cut to 255 characters).
    INT_PTR ShowMessageWithLink(LPCWSTR text, LPCWSTR link);

    // Only an http or https address is handed to the shell: the link comes from the server.
    static bool IsOpenableLink(LPCWSTR link);
    // The shell's "open" of an address; tests put their own here.
    static void (*s_openLink)(LPCWSTR link);

    BOOL OnInitDialog() override;

    LPCWSTR GetText() const { return m_text; }
    LPCWSTR GetLink() const { return m_link; }
    CSkinButton& Button(UINT id) {
        return id == IDOK ? m_ok : id == IDC_MESSAGE_CANCEL ? m_cancel : m_linkButton;
    }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnCancelButton();
    void OnLinkButton();
    DECLARE_MESSAGE_MAP()

private:
    void PaintFace(CDC& dc);

    CFont m_font;
    CBitImage m_background;
    CSkinButton m_ok;
    CSkinButton m_cancel;
    CSkinButton m_linkButton;
    WCHAR m_text[TextLength] = {};
    WCHAR m_link[LinkLength] = {};
    bool m_hasLink = false;
};

} // namespace Dara
