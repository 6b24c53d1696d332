// The game options: the play order, sound effects and the spacing of the own hand's cards. The engine
// hands it the values, opens it and takes the values back on OK.
#pragma once

#include "classlib/CComboBox.h"
#include "pellum/CSkinButton.h"
#include "pellum/CSkinDialog.h"

namespace Dravin {

inline constexpr UINT IDD_GAME_OPTION = 175;
inline constexpr UINT IDC_DEASIL_ORDER = 1000;
inline constexpr UINT IDC_ENABLE_SOUND = 1002;
inline constexpr UINT IDC_CARD_SPACE = 1009;
inline constexpr UINT IDC_OPTION_ICON = 1010;
inline constexpr UINT IDI_CLIENT_ICON = 128;

inline constexpr DWORD MIN_CARD_SPACING = 10;
inline constexpr DWORD MAX_CARD_SPACING = 25;
inline constexpr DWORD DEFAULT_CARD_SPACING = 18;

// A spacing outside MIN_CARD_SPACING..MAX_CARD_SPACING reads as DEFAULT_CARD_SPACING.
constexpr DWORD ValidCardSpacing(DWORD spacing) {
    return spacing >= MIN_CARD_SPACING && spacing <= MAX_CARD_SPACING ? spacing : DEFAULT_CARD_SPACING;
}

class CGameOptionDialog : public CSkinDialog {
public:
    explicit CGameOptionDialog(CWnd* parent = nullptr);
    ~CGameOptionDialog() override;

    BYTE m_cbDeasilOrder = 1;
    BYTE m_cbEnableSound = 1;
    DWORD m_dwCardSpace = DEFAULT_CARD_SPACING;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void FillSpacingBox();

    CSkinButton m_btOk;
    CSkinButton m_btCancel;
    CComboBox m_spacingBox;
};

} // namespace Dravin
