// Dialogs, made from a template (DialogTemplate.h): modal (DoModal runs a modal loop, ModalScript.h,
// until EndDialog) or modeless (Create; hidden until shown, unless the template style has WS_VISIBLE).
// Enter chooses the default button (IDOK unless SetDefID; a focused push button itself), Escape and the
// close box choose IDCANCEL; OnOK and OnCancel end the dialog (a modeless one is hidden). The dialog's
// background is the brush its WM_CTLCOLORDLG answer gives (the platform's dialog grey by default).
#pragma once

#include "CDataExchange.h"
#include "CFont.h"
#include "CWnd.h"
#include "ControlTypes.h"
#include "DialogTemplate.h"

#include <memory>
#include <optional>
#include <vector>

class ModalLoop;

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;
    DECLARE_DYNAMIC(CDialog)

    // IDOK, IDCANCEL or what EndDialog gave; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    using CWnd::Create;
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    // DoModal will use this template.
    BOOL InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    void EndDialog(int result);

    // The default focuses the first control that takes tabs (TRUE) after UpdateData(FALSE).
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Dialog units to pixels, by the dialog's font.
    void MapDialogRect(LPRECT rect) const;
    void SetDefID(UINT id) { m_defaultId = id; }
    DWORD GetDefID() const { return m_defaultId; }
    void GotoDlgCtrl(CWnd* control);

    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange* dx);

    DECLARE_MESSAGE_MAP()

private:
    const DialogTemplate* TemplateToUse() const;
    BOOL CreateFromTemplate(const DialogTemplate& dialogTemplate, CWnd* parent, bool modal);
    void CreateItems(const DialogTemplate& dialogTemplate);
    void FocusFirstTabStop();
    BOOL PressEnter(HWND focus);
    void RunModalLoop();
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    BOOL EraseWithDialogBrush(HDC dc);

    std::optional<DialogTemplate> m_indirect;
    CFont m_font;
    CSize m_baseUnits{6, 13};
    std::vector<std::unique_ptr<CWnd>> m_items;
    UINT m_defaultId = IDOK;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = IDCANCEL;
    ModalLoop* m_loop = nullptr;
};
