// The game options: the play order, sound effects and the spacing of the own hand's cards. The engine
// keeps one for its whole life; the stored options are "DeasilOrder" and "CardSpace" of the profile.
#pragma once

#include "classlib/CComboBox.h"
#include "pellum/CSkinButton.h"
#include "pellum/CSkinDialog.h"

namespace Corlith {

inline constexpr UINT IDD_GAME_OPTION = 175;
inline constexpr UINT IDC_DEASIL_ORDER = 1000;
inline constexpr UINT IDC_ENABLE_SOUND = 1002;
inline constexpr UINT IDC_CARD_SPACE = 1009;

class CGameOptionDialog : public CSkinDialog {
public:
    static constexpr int MIN_SPACING = 10;
    static constexpr int MAX_SPACING = 25;
    static constexpr int DEFAULT_SPACING = 20;

    CGameOptionDialog();
    ~CGameOptionDialog() override;

    // From and to the application profile; a stored spacing outside MIN_SPACING..MAX_SPACING reads as
    // DEFAULT_SPACING.
    void LoadOptions();
    void SaveOptions() const;

    bool m_deasilOrder = true;
    bool m_enableSound = true;
    int m_cardSpacing = DEFAULT_SPACING;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    static int ValidSpacing(int spacing);
    void FillSpacingBox();

    CSkinButton m_btOk;
    CSkinButton m_btCancel;
    CComboBox m_spacingBox;
};

} // namespace Corlith
