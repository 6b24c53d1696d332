// A small system message box of the table, kept by the view; Space and Enter do not close it.
#pragma once

#include "classlib/CDialog.h"
#include "classlib/CFont.h"

namespace Ivrenna {

inline constexpr UINT IDD_MESSAGE = 191;

class CMessageDialog : public CDialog {
public:
    static constexpr int TEXT_LENGTH = 1024;

    CMessageDialog();
    ~CMessageDialog() override;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnPaint() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    WCHAR m_text[TEXT_LENGTH]{};
    CFont m_textFont;
};

} // namespace Ivrenna
