// The result panel of a game: a draggable window with one row per scoring player (name, score, win or
// lose mark, tax).
#pragma once

#include "classlib/CRgn.h"
#include "classlib/CWnd.h"
#include "pellum/CSkinResourceManager.h"
#include "vanthimage/CBitImage.h"

namespace Hessory {

inline constexpr int SCORE_ROWS = 5;
inline constexpr int NAME_LENGTH = 32;

class CGameScoreWindow : public CWnd {
public:
    CGameScoreWindow();
    ~CGameScoreWindow() override;

    // Chairs above 4 are ignored; the name is copied with a 32-character limit.
    void SetGameScore(WORD chair, LPCWSTR name, INT64 score);
    void SetGameTax(INT64 tax, WORD chair);
    // Every row empty (a new game end fills them anew).
    void ClearScores();

    LPCWSTR GetName(WORD chair) const { return m_names[chair]; }
    INT64 GetScore(WORD chair) const { return m_scores[chair]; }
    INT64 GetTax(WORD chair) const { return m_taxes[chair]; }
    // The chair shown in row k, INVALID_CHAIR for an empty row.
    WORD ChairOfRow(int row) const;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMove(int x, int y) override;

private:
    WCHAR m_names[SCORE_ROWS][NAME_LENGTH]{};
    INT64 m_scores[SCORE_ROWS]{};
    INT64 m_taxes[SCORE_ROWS]{};
    CBitImage m_background;
    CBitImage m_winLose;
    CSkinResourceManager* m_skinResourceManager = nullptr;
    CRgn m_region;
};

} // namespace Hessory
