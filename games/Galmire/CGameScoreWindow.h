// Galmire's end-of-game window: the winner's groups and hand, the fans of the win, the own score, the
// cell score and the countdown to closing, with the quit and continue buttons. A child of the view.
#pragma once

#include "FanTable.h"
#include "Mahjong/CTileStrip.h"
#include "Mahjong/CWeaveTileControl.h"
#include "classlib/CString.h"
#include "classlib/CWnd.h"
#include "tovrel/CGdipButton.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

#include <cstddef>

namespace Galmire {

inline constexpr UINT IDC_SCORE_QUIT = 137;
inline constexpr UINT IDC_SCORE_CONTINUE = 138;

// What the engine hands the window at a game end (64 bytes, natural alignment).
struct ScoreData {
    BYTE cbHandCount;
    BYTE cbHandTiles[Mahjong::MAX_HAND_COUNT]; // the winner's hand, the winning tile last
    WORD wBankerChair;
    WORD wMeChair;
    WORD wWinnerChair; // 0xFFFF: a drawn game
    WORD wProvideChair;
    BYTE cbWinTile;
    BYTE cbTotalFan;
    INT64 lCellScore;
    INT64 lGameScore[2];
    BYTE cbFlowerFan;
};
static_assert(sizeof(ScoreData) == 64);
static_assert(offsetof(ScoreData, wBankerChair) == 16);
static_assert(offsetof(ScoreData, lCellScore) == 32);
static_assert(offsetof(ScoreData, cbFlowerFan) == 56);

// The winner's declared groups as tile lists.
struct WinnerGroups {
    BYTE cbGroupCount;
    BYTE cbTileCount[Mahjong::MAX_WEAVE_COUNT];
    BYTE cbTiles[Mahjong::MAX_WEAVE_COUNT][Mahjong::MAX_WEAVE_TILES];
};

class CGameScoreWindow : public CWnd {
public:
    CGameScoreWindow();
    ~CGameScoreWindow() override;

    using CWnd::Create;
    BOOL Create(CWnd* parent, UINT id);

    // Groups, countdown, data and rights back to nothing; hidden.
    void Reset();
    void SetData(const ScoreData& data, const WinnerGroups& groups, const DWORD rights[2]);
    void Show(WORD seconds);
    // Only the own chair's clock moves the countdown.
    void SetCountdown(WORD chair, UINT seconds);

    WORD GetCountdown() const { return m_wCountdown; }
    const ScoreData& GetData() const { return m_data; }
    BYTE GetGroupCount() const { return m_cbGroupCount; }
    const CWinRights& GetRights() const { return m_rights; }
    // The fans' texts in table order, then the flower fan.
    CString FanText() const;
    // The own score and the cell score lines, in full 64 bits.
    CString ScoreLine() const;
    CString CellLine() const;
    // The winner's row: where it starts and how wide it is at this window width.
    int RowWidth() const;
    static int RowLeft(int windowWidth, int rowWidth) { return (windowWidth - rowWidth) / 2; }
    static Mahjong::CTileStrip& RowStrip();

    CGdipButton m_btQuit;
    CGdipButton m_btContinue;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMove(int x, int y) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    void DrawScore(CDC* dc, int width);
    void DrawWinnerRow(CDC* dc, int width);
    void DrawCountdown(CDC* dc);
    void DrawResult(CDC* dc);
    void DrawTexts(CDC* dc);
    void LoadPictures();

    WORD m_wCountdown = 30;
    ScoreData m_data;
    CWinRights m_rights;
    BYTE m_cbGroupCount = 0;
    Mahjong::CWeaveTileControl m_groups[Mahjong::MAX_WEAVE_COUNT];
    CBitImage m_background;
    CPngImage m_digits;
    CPngImage m_userFlag;
    CPngImage m_selfDrawn;
    CPngImage m_discardWin;
    CPngImage m_otherWin;
    CFont m_font;
};

} // namespace Galmire
