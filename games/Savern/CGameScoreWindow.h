// The game-end score window: a child window of the table view on its own picture, one row a chair
// with the player's name and the hand's score.
#pragma once

#include "classlib/CWnd.h"
#include "vanthimage/CBitImage.h"

namespace Savern {

inline constexpr UINT IDB_SCORE_WINDOW = 156;
inline constexpr int SCORE_ROWS = 3;
inline constexpr int SCORE_NAME_LENGTH = 32; // the terminator included

struct ScoreRow {
    WCHAR name[SCORE_NAME_LENGTH];
    INT64 score;
};

class CGameScoreWindow : public CWnd {
public:
    CGameScoreWindow() = default;
    ~CGameScoreWindow() override = default;

    // A row below SCORE_ROWS; the name is cut to fit with its terminator.
    void SetScore(int row, LPCWSTR name, INT64 score);
    // The game-end record's first value: kept for whoever asks, never drawn.
    void SetKeptValue(INT64 value);
    INT64 GetKeptValue() const { return m_keptValue; }
    const ScoreRow& Row(int row) const { return m_rows[row]; }

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;

private:
    void Repaint();

    INT64 m_keptValue = 0;
    ScoreRow m_rows[SCORE_ROWS]{};
    CBitImage m_picture;
};

} // namespace Savern
