/*
 * Keeps a copy of one game's result and paints it over a picture that also gives the window its
 * size. OnCreate loads the pictures and the font, so the window has to exist before ShowScoreInfo
 * is called. ShowScoreInfo stores the result and asks for a repaint, and OnPaint works from that
 * stored copy alone. HideScoreInfo clears the copy as well as hiding the window.
 */
#include "CGameScoreWindow.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"

namespace Lomaris {

namespace {

constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);
constexpr UINT CELL_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr int MARK_FRAMES = 3;
constexpr int WIN_FRAME = 0;
constexpr int LOSS_FRAME = 1;
constexpr int DRAW_FRAME = 2;
constexpr BYTE FIRST_DRAW_REASON = 9;

} // namespace

// Reasons 4, 5, 6 and 8 have a wording for each side, while reason 3 has one for the loser only.
// Codes without a case, such as 2 and 9, give an empty text, and OnPaint then leaves out the
// reason line.
std::u16string ReasonText(BYTE reason, bool lost) {
    switch (reason) {
    case 1:
        return u"总步数在10步-20步之间,赢家不得分.";
    case 3:
        return lost ? u"超时输了 T_T" : u"";
    case 4:
        return lost ? u"本方被困毙了 T_T" : u"困毙对方,获胜! ＾.＾";
    case 5:
        return lost ? u"游戏结束:长捉犯规 T_T" : u"游戏结束:对方长捉犯规";
    case 6:
        return lost ? u"游戏结束:本方长将犯规 T_T" : u"游戏结束:对方长将犯规";
    case 7:
        return u"对方强退";
    case 8:
        return lost ? u"本方被将死了 T_T" : u"将死对方,获胜! ＾.＾";
    case 10:
        return u"游戏结束:总步数达到400步,双方判和";
    case 11:
        return u"游戏结束:无吃子步数达到120步,双方判和.";
    case 12:
        return u"总步数在10步以内,输赢不计分.";
    default:
        return u"";
    }
}

BEGIN_MESSAGE_MAP(CGameScoreWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

int CGameScoreWindow::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    // Without a class brush the default erase paints nothing before OnPaint. The setting belongs
    // to the window class, so other windows of the same class share it.
    SetClassLong(GetSafeHwnd(), GCL_HBRBACKGROUND, 0);
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_background.LoadFromResource(instance, IDB_SCORE_WINDOW);
    m_marks.LoadFromResource(instance, IDB_SCORE_MARKS);
    // A negative height asks for characters 14 units high, not for a line cell of that height.
    m_reasonFont.CreateFont(-14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CGameScoreWindow::ShowScoreInfo(const ScoreInfo& info) {
    m_info = info;
    // The cut is made on the stored copy, so the caller's names stay whole; a shorter name passes
    // unchanged.
    for (std::u16string& name : m_info.name) {
        name = name.substr(0, 31);
    }
    Invalidate(FALSE);
    ShowWindow(SW_SHOW);
}

void CGameScoreWindow::HideScoreInfo() {
    m_info = ScoreInfo{};
    ShowWindow(SW_HIDE);
}

void CGameScoreWindow::OnPaint() {
    CPaintDC dc(this);
    m_background.TransDrawImage(&dc, 0, 0, KEY_COLOUR);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(10, 10, 10));
    CFont& skinFont = CSkinResourceManager::GetInstance()->GetDefaultFont();
    // Stays null when the skin font has no handle, and the restore at the end is then skipped too.
    CFont* previous = skinFont.GetSafeHandle() != nullptr ? dc.SelectObject(&skinFont) : nullptr;
    const int markWidth = m_marks.GetWidth() / MARK_FRAMES;
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        // Chair 0 gets the row from 133 to 184 and chair 1 the row from 185 to 236.
        const int bottom = 184 + 52 * chair;
        const int top = bottom - 51;
        CRect nameRect(76, top, 169, bottom);
        dc.DrawText(m_info.name[chair].c_str(), &nameRect, CELL_FORMAT);
        CString score;
        score.Format(u"%I64d", m_info.score[chair]);
        CRect scoreRect(170, top, 240, bottom);
        dc.DrawText(score, &scoreRect, CELL_FORMAT);
        CString rate;
        rate.Format(u"%5.2f%%", static_cast<double>(m_info.winRate[chair]));
        CRect rateRect(241, top, 306, bottom);
        dc.DrawText(rate, &rateRect, CELL_FORMAT);
        // The reason is tested before the score: reason 10 gives the draw mark whatever the score
        // is, while reason 8 with a score of -5 gives the loss mark. The frame number times
        // markWidth is the left edge in the strip.
        const int frame = m_info.reason >= FIRST_DRAW_REASON ? DRAW_FRAME
                          : m_info.score[chair] < 0          ? LOSS_FRAME
                                                             : WIN_FRAME;
        m_marks.TransDrawImage(&dc, 22, bottom - 46, markWidth, m_marks.GetHeight(), frame * markWidth, 0,
                               KEY_COLOUR);
    }
    // The range test has to come first, as it keeps a chair outside the table from indexing the
    // scores. Such a chair counts as not having lost.
    const bool lost = m_info.meChair < GAME_PLAYER && m_info.score[m_info.meChair] < 0;
    const std::u16string reason = ReasonText(m_info.reason, lost);
    if (!reason.empty()) {
        CFont* before = dc.SelectObject(&m_reasonFont);
        dc.SetTextColor(RGB(60, 60, 60));
        CRect reasonRect(0, 240, m_background.GetWidth(), 270);
        dc.DrawText(reason.c_str(), &reasonRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SelectObject(before);
    }
    if (previous != nullptr) {
        dc.SelectObject(previous);
    }
}

} // namespace Lomaris
