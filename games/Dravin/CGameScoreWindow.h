// The result of a game: a small child window of the table view with each chair's name and score and a
// win, lose or draw mark. A press anywhere drags it about inside the view.
#pragma once

#include "DravinProtocol.h"
#include "classlib/CWnd.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Dravin {

inline constexpr UINT IDC_GAME_SCORE = 9;
inline constexpr UINT IDB_GAME_SCORE = 156;

class CGameScoreWindow : public CWnd {
public:
    static constexpr int NAME_LENGTH = 32;

    CGameScoreWindow();
    ~CGameScoreWindow() override;

    using CWnd::Create;
    // A hidden child of the size of its background picture.
    BOOL Create(CWnd* parent);
    // A chair above 1 is ignored; the name keeps at most 32 characters.
    void SetRow(WORD chair, LPCWSTR name, INT64 score);
    INT64 GetScore(WORD chair) const { return m_score[chair]; }
    const WCHAR* GetName(WORD chair) const { return m_name[chair]; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

    DECLARE_MESSAGE_MAP()

private:
    void DrawRow(CDC* dc, int row);

    INT64 m_score[GAME_PLAYER]{};
    WCHAR m_name[GAME_PLAYER][NAME_LENGTH]{};
    CBitImage m_background;
    CPngImage m_winLose;
};

} // namespace Dravin
