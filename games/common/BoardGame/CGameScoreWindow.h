// The score window of the board games: both players' names and scores after a game, black's chair
// first. A dialog on the client's template (close button 1000), created once with the view, hidden,
// shown by SetScores and hidden by its close button.
#pragma once

#include "BoardGame/RecordFile.h"
#include "classlib/CDialog.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

namespace BoardGame {

inline constexpr UINT IDC_SCORE_CLOSE = 1000;

class CGameScoreWindow : public CDialog {
public:
    CGameScoreWindow(UINT templateId, UINT backgroundBitmap, UINT closeBitmap)
        : CDialog(templateId), m_templateId(templateId), m_backgroundBitmap(backgroundBitmap),
          m_closeBitmap(closeBitmap) {}
    ~CGameScoreWindow() override = default;

    // Creates the hidden window in the parent.
    BOOL CreateHidden(CWnd* parent) { return Create(m_templateId, parent); }
    // Copies the sheet, redraws and shows the window.
    void SetScores(const ScoreSheet* sheet);
    const ScoreSheet& Scores() const { return m_sheet; }
    CSize PictureSize() const { return {m_background.GetWidth(), m_background.GetHeight()}; }

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { ShowWindow(SW_HIDE); }
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    UINT m_templateId;
    UINT m_backgroundBitmap;
    UINT m_closeBitmap;
    ScoreSheet m_sheet = ZeroedRecord<ScoreSheet>();
    CBitImage m_background;
    CSkinButton m_btClose;
};

} // namespace BoardGame
