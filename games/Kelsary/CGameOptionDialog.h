// The option dialog (template 175): the sound-effect switch. The engine's option command builds it and
// drops it without showing it.
#pragma once

#include "pellum/CSkinButton.h"
#include "pellum/CSkinDialog.h"

namespace Kelsary {

inline constexpr UINT IDD_GAME_OPTION = 175;
inline constexpr UINT IDC_ENABLE_SOUND = 1002;

class CGameOptionDialog : public CSkinDialog {
public:
    CGameOptionDialog();
    ~CGameOptionDialog() override;

    BYTE m_bEnableSound = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Kelsary
