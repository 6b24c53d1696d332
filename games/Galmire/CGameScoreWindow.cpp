/*
 * Shows the result of a finished game in a child window sized to its background picture. SetData
 * copies the result into members without repainting, and Show then sets the countdown, reveals the
 * window and asks for a paint. Painting reads only those stored members and composes the picture
 * in a memory bitmap before it reaches the screen. SetCountdown compares its chair with the stored
 * result, so SetData has to come first. Either button resets and hides the window, then passes the
 * choice to the parent view.
 */
#include "CGameScoreWindow.h"

#include "GalmireProtocol.h"
#include "Mahjong/CTileResource.h"
#include "classlib/WindowDC.h"
#include "tovrel/CTovrelView.h"

#include <algorithm>
#include <cstring>

namespace Galmire {

namespace {

constexpr COLORREF TEXT_COLOUR = 0x0A0A0A;
constexpr int DIGIT_WIDTH = 16;
constexpr int DIGIT_HEIGHT = 22;
// The flag picture is a row of four equally wide cells; DrawResult uses cells 0 and 2.
constexpr int FLAG_CELLS = 4;
constexpr int BUTTON_WIDTH = 106;
constexpr int BUTTON_HEIGHT = 43;
constexpr POINT QUIT_AT{100, 280};
constexpr POINT CONTINUE_AT{280, 280};
constexpr int GROUP_Y = 103;
// The bottom edge of the hand tiles. Their top is found by subtracting the tile height, so strips
// of another height still stand on the same line.
constexpr int HAND_BOTTOM = 98;
constexpr int GROUP_GAP = 5;
constexpr int HAND_GAP = 9;
constexpr int WIN_TILE_GAP = 5;
// The digits stand 14 pixels apart while a digit cell is 16 wide, so the units cell, drawn second,
// covers the last 2 columns of the tens cell.
constexpr POINT TENS_AT{493, 292};
constexpr POINT UNITS_AT{507, 292};
constexpr POINT FLAG_AT{24, 63};
constexpr POINT RESULT_AT{512, 57};
constexpr RECT SCORE_BAND{100, 208, 320, 238};
constexpr RECT FAN_BAND{50, 138, 490, 230};
constexpr RECT TOTAL_BAND{380, 208, 500, 238};
constexpr RECT CELL_BAND{380, 240, 540, 278};
constexpr UINT LINE_FORMAT = DT_SINGLELINE | DT_END_ELLIPSIS;

} // namespace

BEGIN_MESSAGE_MAP(CGameScoreWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOVE()
END_MESSAGE_MAP()

CGameScoreWindow::CGameScoreWindow() : m_data(ZeroedRecord<ScoreData>()) {
    for (Mahjong::CWeaveTileControl& group : m_groups) {
        group.SetDirection(Mahjong::DIRECTION_BOTTOM);
        group.m_faceUp = 1;
    }
    // Loaded here and not in OnCreate's later steps, because OnCreate takes the window size from
    // the background picture.
    LoadPictures();
}

CGameScoreWindow::~CGameScoreWindow() = default;

void CGameScoreWindow::LoadPictures() {
    m_background.Load(u"Galmire\\images\\base\\ScoreWnd.jpg");
    m_digits.LoadImageW(u"Galmire\\images\\base\\ScoreTime.png");
    m_userFlag.LoadImageW(u"Galmire\\images\\base\\UserFlag.png");
    m_selfDrawn.LoadImageW(u"Galmire\\images\\base\\ZiMo.png");
    m_discardWin.LoadImageW(u"Galmire\\images\\base\\FangPao.png");
    m_otherWin.LoadImageW(u"Galmire\\images\\base\\hu.png");
}

// The window starts empty and without WS_VISIBLE: OnCreate gives it its size, and it stays hidden
// until Show.
BOOL CGameScoreWindow::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                        parent, id);
}

int CGameScoreWindow::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(), SWP_NOMOVE | SWP_NOZORDER);
    const CRect none(0, 0, 0, 0);
    m_btQuit.Create(nullptr, WS_CHILD | WS_VISIBLE, none, this, IDC_SCORE_QUIT);
    m_btContinue.Create(nullptr, WS_CHILD | WS_VISIBLE, none, this, IDC_SCORE_CONTINUE);
    m_btQuit.EnableButton(true);
    m_btContinue.EnableButton(true);
    m_btQuit.LoadStdImage(u"Galmire\\images\\btn\\QuitGame.png", false);
    m_btContinue.LoadStdImage(u"Galmire\\images\\btn\\Continue.png", false);
    // Both buttons were created with an empty rectangle and get their places in one batch.
    // DeferWindowPos may return a different handle, so each result has to replace the old one
    // before the next call.
    HDWP positions = BeginDeferWindowPos(2);
    const UINT flags = SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOZORDER;
    positions = DeferWindowPos(positions, m_btQuit.GetSafeHwnd(), nullptr, QUIT_AT.x, QUIT_AT.y, BUTTON_WIDTH,
                               BUTTON_HEIGHT, flags);
    positions = DeferWindowPos(positions, m_btContinue.GetSafeHwnd(), nullptr, CONTINUE_AT.x, CONTINUE_AT.y,
                               BUTTON_WIDTH, BUTTON_HEIGHT, flags);
    EndDeferWindowPos(positions);
    return 0;
}

void CGameScoreWindow::Reset() {
    m_cbGroupCount = 0;
    m_wCountdown = 30;
    m_data = ZeroedRecord<ScoreData>();
    m_rights.Clear();
    for (Mahjong::CWeaveTileControl& group : m_groups) {
        group.SetWeaveTiles(nullptr, 0);
    }
    // Reset may run before the window exists; the members are cleared either way and only the
    // hiding needs a handle.
    if (GetSafeHwnd() != nullptr) {
        ShowWindow(SW_HIDE);
    }
}

// Both counts are cut to the array sizes, since the drawing loops and RowWidth trust them without
// a further check. Slots from the group count upward are set to zero tiles, so groups of an
// earlier result do not linger.
void CGameScoreWindow::SetData(const ScoreData& data, const WinnerGroups& groups, const DWORD rights[2]) {
    m_data = data;
    m_data.cbHandCount = std::min(m_data.cbHandCount, Mahjong::MAX_HAND_COUNT);
    m_cbGroupCount = std::min(groups.cbGroupCount, Mahjong::MAX_WEAVE_COUNT);
    m_rights.SetWords(rights, 2);
    for (BYTE i = 0; i < Mahjong::MAX_WEAVE_COUNT; ++i) {
        const WORD count = i < m_cbGroupCount ? groups.cbTileCount[i] : 0;
        // A tile list that the control refuses leaves an empty slot instead of the slot's former
        // tiles. The slot still counts in m_cbGroupCount and keeps its space in the row.
        if (!m_groups[i].SetWeaveTiles(groups.cbTiles[i], count)) {
            m_groups[i].SetWeaveTiles(nullptr, 0);
        }
        m_groups[i].m_faceUp = 1;
    }
}

void CGameScoreWindow::Show(WORD seconds) {
    m_wCountdown = seconds;
    if (GetSafeHwnd() != nullptr) {
        ShowWindow(SW_SHOW);
        Invalidate(FALSE);
    }
}

void CGameScoreWindow::SetCountdown(WORD chair, UINT seconds) {
    if (chair != m_data.wMeChair) {
        return;
    }
    // Capped before the cast, because a plain cast to WORD would wrap: 65537 seconds would turn
    // into 1.
    m_wCountdown = static_cast<WORD>(std::min<UINT>(seconds, 0xFFFF));
    if (GetSafeHwnd() != nullptr) {
        RedrawWindow();
    }
}

CString CGameScoreWindow::FanText() const {
    CString text;
    for (const FanEntry& fan : FAN_TABLE) {
        // A fan is listed as soon as its mask shares a bit with the rights of the win, so several
        // texts can follow each other.
        if (!(m_rights & fan.mask).IsEmpty()) {
            text += fan.text;
        }
    }
    if (m_data.cbFlowerFan > 0) {
        text.AppendFormat(u"花牌%d番", static_cast<int>(m_data.cbFlowerFan));
    }
    return text;
}

CString CGameScoreWindow::ScoreLine() const {
    CString line;
    // The remainder keeps the index inside the two scores whatever chair the data carries. The
    // cast gives the variadic call the exact type that %lld expects.
    line.Format(u"本局得分： %lld 币", static_cast<long long>(m_data.lGameScore[m_data.wMeChair % 2]));
    return line;
}

CString CGameScoreWindow::CellLine() const {
    CString line;
    line.Format(u"1 番:  %lld  币", static_cast<long long>(m_data.lCellScore));
    return line;
}

// The hand takes the strip of the groups beside it, the own seat's table strip.
Mahjong::CTileStrip& CGameScoreWindow::RowStrip() {
    return Mahjong::g_TileResource.TableStrip(Mahjong::DIRECTION_BOTTOM);
}

// Each group takes three tile widths, whatever number of tiles it holds. Two groups and eight hand
// tiles of width 24 give 2 * (72 + 5) + 8 * 24 + 5 = 351, which RowLeft places at (640 - 351) / 2
// = 144 in a window 640 wide.
int CGameScoreWindow::RowWidth() const {
    const int tileWidth = RowStrip().GetTileWidth();
    return m_cbGroupCount * (3 * tileWidth + GROUP_GAP) + m_data.cbHandCount * tileWidth + GROUP_GAP;
}

// --- messages ---

// The paint that follows every erase draws the whole window; repainting from here would erase again.
BOOL CGameScoreWindow::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CGameScoreWindow::OnLButtonDown(UINT flags, CPoint point) {
    CWnd::OnLButtonDown(flags, point);
    // Reporting the click as one on a caption lets the system drag the window, which has no title
    // bar of its own.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CGameScoreWindow::OnMove(int x, int y) {
    CWnd::OnMove(x, y);
    RedrawWindow();
}

BOOL CGameScoreWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id != IDC_SCORE_QUIT && id != IDC_SCORE_CONTINUE) {
        return CWnd::OnCommand(wParam, lParam);
    }
    // The result is cleared and the window hidden before the view hears of the choice, so whatever
    // the view does in response meets an already reset window. If the parent is not a CTovrelView,
    // the window still closes but no message goes out.
    Reset();
    if (auto* view = dynamic_cast<CTovrelView*>(GetParent())) {
        view->SendEngineMessage(id == IDC_SCORE_QUIT ? IDM_QUIT_GAME : IDM_CONTINUE_GAME, 0, 0);
    }
    return TRUE;
}

void CGameScoreWindow::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC buffer;
    buffer.CreateCompatibleDC(&paint);
    CBitmap picture;
    // Made compatible with the paint context, not with the buffer: a new memory context holds a
    // monochrome bitmap, and a bitmap matching that would lose the colours.
    picture.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* previous = buffer.SelectObject(&picture);
    DrawScore(&buffer, client.Width());
    paint.BitBlt(0, 0, client.Width(), client.Height(), &buffer, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the buffer, being declared later, and GDI does not delete a
    // bitmap that is still selected into a context.
    buffer.SelectObject(previous);
}

void CGameScoreWindow::DrawScore(CDC* dc, int width) {
    m_background.BitBlt(dc->GetSafeHdc(), 0, 0);
    // The buttons are given the context at this point, while it holds the background alone and no
    // text or tiles yet.
    m_btQuit.SetBkGnd(dc);
    m_btContinue.SetBkGnd(dc);
    // Created at the first paint, when a context is at hand, and kept for later ones. The size is
    // in tenths of a point, so 133 means 13.3 points.
    if (m_font.GetSafeHandle() == nullptr) {
        m_font.CreatePointFont(133, u"黑体", dc);
    }
    CFont* previousFont = dc->SelectObject(&m_font);
    dc->SetTextColor(TEXT_COLOUR);
    dc->SetBkMode(TRANSPARENT);
    DrawWinnerRow(dc, width);
    DrawCountdown(dc);
    DrawResult(dc);
    DrawTexts(dc);
    dc->SelectObject(previousFont);
}

void CGameScoreWindow::DrawWinnerRow(CDC* dc, int width) {
    Mahjong::CTileStrip& strip = RowStrip();
    const int tileWidth = strip.GetTileWidth();
    int x = RowLeft(width, RowWidth());
    for (BYTE i = 0; i < m_cbGroupCount; ++i) {
        m_groups[i].DrawTileControl(dc, x, GROUP_Y);
        x += 3 * tileWidth + GROUP_GAP;
    }
    x += HAND_GAP;
    for (BYTE i = 0; i < m_data.cbHandCount; ++i) {
        // The winning tile is last in the hand and is set off from the others by a small gap.
        if (i + 1 == m_data.cbHandCount) {
            x += WIN_TILE_GAP;
        }
        strip.DrawTile(dc, m_data.cbHandTiles[i], x, HAND_BOTTOM - strip.GetTileHeight());
        x += tileWidth;
    }
}

void CGameScoreWindow::DrawCountdown(CDC* dc) {
    // Only the last two digits are shown: 125 appears as 25. Each digit selects its cell in the
    // picture by offset, so 37 reads from x = 48 and x = 112.
    const int tens = (m_wCountdown / 10) % 10;
    const int units = m_wCountdown % 10;
    m_digits.DrawImage(dc, TENS_AT.x, TENS_AT.y, DIGIT_WIDTH, DIGIT_HEIGHT, tens * DIGIT_WIDTH, 0);
    m_digits.DrawImage(dc, UNITS_AT.x, UNITS_AT.y, DIGIT_WIDTH, DIGIT_HEIGHT, units * DIGIT_WIDTH, 0);
}

void CGameScoreWindow::DrawResult(CDC* dc) {
    const WORD winner = m_data.wWinnerChair;
    // A drawn game carries 0xFFFF as its winner, which ends here without flag, score line or
    // result picture.
    if (winner >= GAME_PLAYER) {
        return;
    }
    const int flagWidth = m_userFlag.GetWidth() / FLAG_CELLS;
    const int cell = winner == m_data.wBankerChair ? 0 : 2;
    m_userFlag.DrawImage(dc, FLAG_AT.x, FLAG_AT.y, flagWidth, m_userFlag.GetHeight(), cell * flagWidth, 0);
    CRect band(SCORE_BAND);
    dc->DrawText(ScoreLine(), &band, LINE_FORMAT);
    CPngImage* result = &m_otherWin;
    if (winner == m_data.wMeChair) {
        // When the own chair has won, the providing chair tells the cases apart: the winner itself
        // means a self-drawn tile, another chair means a discard. A win of the other chair gets
        // one picture for both.
        result = m_data.wProvideChair == winner ? &m_selfDrawn : &m_discardWin;
    }
    result->DrawImage(dc, RESULT_AT.x, RESULT_AT.y);
}

void CGameScoreWindow::DrawTexts(CDC* dc) {
    const CString fans = FanText();
    CRect fanBand(FAN_BAND);
    // The fan texts may wrap over several lines, unlike the other texts, which stay on one line
    // and end in an ellipsis when too long.
    dc->DrawText(fans, &fanBand, DT_WORDBREAK);
    if (m_data.cbTotalFan > 0) {
        CString total;
        total.Format(u"总计:  %d  番", static_cast<int>(m_data.cbTotalFan));
        CRect band(TOTAL_BAND);
        dc->DrawText(total, &band, LINE_FORMAT);
    }
    CRect band(CELL_BAND);
    dc->DrawText(CellLine(), &band, LINE_FORMAT);
}

} // namespace Galmire
