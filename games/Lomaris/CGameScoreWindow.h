// The game-end score window: a child of the table view on its own picture, a row per chair with the
// result mark, name, score and win rate, and the end reason told from the own chair's side.
#pragma once

#include "LomarisProtocol.h"
#include "classlib/CFont.h"
#include "classlib/CWnd.h"
#include "vanthimage/CBitImage.h"

#include <string>

namespace Lomaris {

inline constexpr UINT IDB_SCORE_WINDOW = 1039;
inline constexpr UINT IDB_SCORE_MARKS = 1040;

// What the score window shows after a game.
struct ScoreInfo {
    INT64 score[GAME_PLAYER];
    std::u16string name[GAME_PLAYER]; // at most 31 characters
    float winRate[GAME_PLAYER];
    BYTE reason;
    WORD meChair;
};

// The reason text as the own chair reads it; empty for none.
std::u16string ReasonText(BYTE reason, bool lost);

class CGameScoreWindow : public CWnd {
public:
    CGameScoreWindow() = default;
    ~CGameScoreWindow() override = default;

    void ShowScoreInfo(const ScoreInfo& info);
    void HideScoreInfo();
    const ScoreInfo& Info() const { return m_info; }

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;

private:
    ScoreInfo m_info{};
    CBitImage m_background;
    CBitImage m_marks;
    CFont m_reasonFont;
};

} // namespace Lomaris
