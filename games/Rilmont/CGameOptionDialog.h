// The game options: double click to place a stone and the move numbers (the sound box is hidden and its
// value unused). The engine sets the three values, runs the dialog modally and reads them after OK.
#pragma once

#include "pellum/CSkinButton.h"
#include "pellum/CSkinDialog.h"

namespace Rilmont {

inline constexpr UINT IDD_GAME_OPTION = 175;
inline constexpr UINT IDI_OPTION_ICON = 128;
inline constexpr UINT IDC_OPTION_ICON = 1010;
inline constexpr UINT IDC_OPTION_SOUND = 1002;
inline constexpr UINT IDC_OPTION_DOUBLE_MOUSE = 1003;
inline constexpr UINT IDC_OPTION_SHOW_CHESS_ID = 1004;

class CGameOptionDialog : public CSkinDialog {
public:
    CGameOptionDialog();
    ~CGameOptionDialog() override = default;

    bool m_enableSound = true;
    bool m_doubleMouse = false;
    bool m_showChessID = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Rilmont
