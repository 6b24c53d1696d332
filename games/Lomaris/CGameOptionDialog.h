// The option dialog: the sound switch and the look-on switch, modal on the skin.
#pragma once

#include "pellum/CSkinButton.h"
#include "pellum/CSkinDialog.h"

namespace Lomaris {

inline constexpr UINT IDD_GAME_OPTION = 195;
inline constexpr UINT IDC_ENABLE_SOUND = 1002;
inline constexpr UINT IDC_ALLOW_LOOKON = 1003;

class CGameOptionDialog : public CSkinDialog {
public:
    CGameOptionDialog() : CSkinDialog(IDD_GAME_OPTION, nullptr) {}
    ~CGameOptionDialog() override = default;

    BYTE m_bEnableSound = 0;
    BYTE m_bAllowLookon = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Lomaris
