#include "CGameScoreWindow.h"

namespace Vizu {

namespace {
constexpr UINT IDC_CLOSE = 100;
}

void CGameScoreWindow::SetScoreData(const GameScoreData& data) {
    m_data = data;
    m_hasData = true;
    m_blink = false;
}

void CGameScoreWindow::CloseScoreWindow() {
    if (!IsWindowActive()) {
        return;
    }
    DeleteWindow();
    m_data = ZeroedRecord<GameScoreData>();
    m_hasData = false;
}

void CGameScoreWindow::OnEventButton(UINT buttonId, UINT, int, int) {
    if (buttonId == IDC_CLOSE) {
        CloseScoreWindow();
    }
}

} // namespace Vizu
