// The game options: sound effects, looking on, and the spacing of the seat cards (dialog 195).
#pragma once

#include "classlib/CComboBox.h"
#include "pellum/CSkinButton.h"
#include "pellum/CSkinDialog.h"

namespace Hessory {

inline constexpr UINT IDD_GAME_OPTION = 195;
inline constexpr UINT IDC_ENABLE_SOUND = 1002;
inline constexpr UINT IDC_ALLOW_LOOKON = 1003;
inline constexpr UINT IDC_CARD_SPACE = 1009;

inline constexpr DWORD MIN_CARD_SPACE = 10;
inline constexpr DWORD MAX_CARD_SPACE = 25;
inline constexpr DWORD DEFAULT_CARD_SPACE = 20;

// A spacing outside MIN_CARD_SPACE..MAX_CARD_SPACE is DEFAULT_CARD_SPACE.
constexpr DWORD ValidCardSpace(DWORD spacing) {
    return spacing >= MIN_CARD_SPACE && spacing <= MAX_CARD_SPACE ? spacing : DEFAULT_CARD_SPACE;
}

class CGameOptionDialog : public CSkinDialog {
public:
    CGameOptionDialog();
    ~CGameOptionDialog() override;

    BYTE m_bEnableSound = 1;
    BYTE m_bAllowLookon = 0;
    DWORD m_dwCardHSpace = DEFAULT_CARD_SPACE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Hessory
