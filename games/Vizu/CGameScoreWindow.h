// The score window of a game's end.
#pragma once

#include "VizuProtocol.h"
#include "brannic/CVirtualWindow.h"

namespace Vizu {

class CGameScoreWindow : public CVirtualWindow {
public:
    void SetScoreData(const GameScoreData& data);
    // When open: the window is deleted and its data cleared.
    void CloseScoreWindow();
    void OnEventButton(UINT buttonId, UINT message, int x, int y) override;

    const GameScoreData& Data() const { return m_data; }
    bool HasData() const { return m_hasData; }
    bool BlinkOn() const { return m_blink; }

private:
    GameScoreData m_data = ZeroedRecord<GameScoreData>();
    bool m_hasData = false;
    bool m_blink = false;
};

} // namespace Vizu
