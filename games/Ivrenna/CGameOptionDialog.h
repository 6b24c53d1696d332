// The option dialog: sound effects and looking on. Run with its defaults; nothing applies its answers.
#pragma once

#include "pellum/CSkinButton.h"
#include "pellum/CSkinDialog.h"

namespace Ivrenna {

inline constexpr UINT IDD_GAME_OPTION = 175;
inline constexpr UINT IDC_ENABLE_SOUND = 1002;
inline constexpr UINT IDC_ALLOW_LOOKON = 1003;
inline constexpr UINT IDC_OPTION_ICON = 1004;

class CGameOptionDialog : public CSkinDialog {
public:
    CGameOptionDialog();
    ~CGameOptionDialog() override;

    BYTE m_sound = 1;
    BYTE m_lookon = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Ivrenna
