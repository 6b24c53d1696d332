// The game-end score window: a rounded child window of the table view with a row for every chair
// that has a name (name, score, result mark and tax). A press anywhere drags it.
#pragma once

#include "classlib/CRgn.h"
#include "classlib/CString.h"
#include "classlib/CWnd.h"
#include "vanthimage/CBitImage.h"

namespace Quessa {

inline constexpr UINT IDC_GAME_SCORE = 10;
inline constexpr WORD SCORE_ROWS = 4;

// The result marks' cells.
inline constexpr int MARK_WIN = 0;
inline constexpr int MARK_LOSE = 1;
inline constexpr int MARK_DRAW = 2;

class CGameScoreWindow : public CWnd {
public:
    CGameScoreWindow() = default;
    ~CGameScoreWindow() override = default;

    void ResetScore();
    // Chair 0xFFFF clears every tax; other chairs above 3 are ignored.
    void SetTax(WORD chair, INT64 tax);
    // Chairs above 3 are ignored; the name is cut to 31 characters.
    void SetUserScore(WORD chair, LPCWSTR name, INT64 score);

    CString GetName(WORD chair) const { return chair < SCORE_ROWS ? CString(m_name[chair]) : CString(); }
    INT64 GetScore(WORD chair) const { return chair < SCORE_ROWS ? m_score[chair] : 0; }
    INT64 GetTax(WORD chair) const { return chair < SCORE_ROWS ? m_tax[chair] : 0; }
    // The mark cell of a score.
    static int MarkOf(INT64 score);
    // The row of each chair with a name, top first: their chairs in order.
    int ListedChairs(WORD out[SCORE_ROWS]) const;
    // Where row r's name and its result mark are (client co-ordinates).
    static CRect NameRect(int row);
    static CPoint MarkCentre(int row);

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnMove(int x, int y) override;

private:
    void Redraw();
    void DrawRow(CDC& dc, int row, WORD chair);

    CBitImage m_background;
    CBitImage m_marks;
    CRgn m_region;
    WCHAR m_name[SCORE_ROWS][32]{};
    INT64 m_score[SCORE_ROWS]{};
    INT64 m_tax[SCORE_ROWS]{};
};

} // namespace Quessa
