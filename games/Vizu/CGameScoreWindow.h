// The score window of a game's end.
#pragma once

#include "VizuProtocol.h"
#include "brannic/CD3DFont.h"
#include "brannic/CD3DTexture.h"
#include "brannic/CLapseCount.h"
#include "brannic/CVirtualButton.h"
#include "brannic/CVirtualWindow.h"

namespace Vizu {

// The score record, its flag and the blink state are independent of the window's life, so they can
// be set before it opens. The font and textures belong to the open window and are released in
// OnWindowDestroy.
class CGameScoreWindow : public CVirtualWindow {
public:
    // Copies the record, so the caller's data need not outlive the call.
    void SetScoreData(const GameScoreData& data);
    // When open: the window is deleted and its data cleared.
    void CloseScoreWindow();
    void OnEventButton(UINT buttonId, UINT message, int x, int y) override;
    void OnWindowMovie() override;
    void OnWindowCreate(CD3DDevice* device) override;
    void OnWindowDestroy(CD3DDevice* device) override;
    void OnWindowRender(CD3DDevice* device, int x, int y) override;
    // The size it takes when created: its background's.
    CSize WindowSize(CD3DDevice* device);
    CVirtualButton& CloseButton() { return m_closeButton; }

    const GameScoreData& Data() const { return m_data; }
    // True from SetScoreData until CloseScoreWindow closes an active window.
    bool HasData() const { return m_hasData; }
    bool BlinkOn() const { return m_blink; }

private:
    void DrawOutlinedNumber(CD3DDevice* device, INT64 value, const CRect& box) const;

    CD3DFont m_font;
    CVirtualButton m_closeButton;
    CD3DTexture m_back;
    CD3DTexture m_user;
    CD3DTexture m_their;
    CD3DTexture m_bankerLaugh;
    CD3DTexture m_bankerCry;
    CD3DTexture m_farmerLaugh;
    CD3DTexture m_farmerCry;
    CD3DTexture m_winLose;
    CD3DTexture m_winDigits;
    CD3DTexture m_loseDigits;
    CLapseCount m_blinkCounter;
    // Zeroed from the start, so a draw before SetScoreData reads defined values.
    GameScoreData m_data = ZeroedRecord<GameScoreData>();
    bool m_hasData = false;
    bool m_blink = false;
};

} // namespace Vizu
