// The result pop-up: the own result of a hand on the won, even or lost frame, with a five-second
// countdown after which it hides itself and, when asked, tells the engine.
#pragma once

#include "classlib/CDialog.h"
#include "classlib/CFont.h"
#include "vanthimage/CBitImage.h"

namespace Ivrenna {

inline constexpr UINT IDD_GAME_SCORE = 169;
// Posted to the engine when the countdown ends with the notify flag set.
inline constexpr UINT IDM_RESULT_CLOSED = WM_USER + 107;

class CGameScoreWindow : public CDialog {
public:
    static constexpr int COUNTDOWN_SECONDS = 5;
    static constexpr UINT_PTR IDI_COUNTDOWN = 29;

    CGameScoreWindow();
    ~CGameScoreWindow() override;

    // A chair above 7 is ignored.
    void SetGameScore(WORD chair, INT64 score);
    // false also stops the countdown and sets it back to 5.
    void SetCloseNotify(bool notify);
    void StartCountdown();

    INT64 GetGameScore() const { return m_score; }
    int GetCountdown() const { return m_countdown; }
    bool GetCloseNotify() const { return m_notify != 0; }
    // The frame shown for the score: 0 won, 1 even, 2 lost.
    int FrameIndex() const { return m_score > 0 ? 0 : (m_score == 0 ? 1 : 2); }

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    DECLARE_MESSAGE_MAP()

private:
    INT64 m_score = 0;
    int m_countdown = COUNTDOWN_SECONDS;
    BYTE m_notify = 0;
    CBitImage m_picture;
    CFont m_countdownFont;
};

} // namespace Ivrenna
