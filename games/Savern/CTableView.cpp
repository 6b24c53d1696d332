/*
 * Keeps a small per-seat state of pass marks, bomb counts and card counts and paints it, while
 * cards, buttons and the score window are child windows laid over the picture. OnCreate loads the
 * pictures and makes the children with empty rectangles; LayoutControls must then run for each
 * view size, since it computes the points that DrawTableView reads on every paint. The value
 * setters store and ask for a repaint, so the drawing itself stays in DrawTableView and its
 * helpers. Button clicks arrive in OnCommand and leave as engine messages found in one table.
 */
#include "CTableView.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "vanthimage/CDFontEx.h"

#include <algorithm>
#include <iterator>

namespace Savern {

namespace {

// Links a button's control id to the engine message and the two parameters sent for it.
struct ButtonCommand {
    UINT id;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// A button needs an entry here to reach the engine; OnCommand gives ids it does not find to the
// base class.
constexpr ButtonCommand BUTTON_COMMANDS[] = {
    {IDC_START, IDM_START, 0, 0},
    {IDC_OUT_CARD, IDM_OUT_CARD, 1, 1},
    {IDC_PASS_CARD, IDM_PASS_CARD, 1, 1},
    {IDC_HINT, IDM_HINT, 0, 0},
};

constexpr int OTHER_HAND_SPACING = 18;
constexpr int BUTTON_GAP = 10;
constexpr int BOMB_TEXT_RIGHT = 32; // seats 0 and 1: the text starts right of the mark
constexpr int BOMB_TEXT_LEFT = 5;   // seat 2: the text ends left of the mark's right side
// The score is centred on x 62 with its top at y 9, inside the panel drawn at the view's origin.
constexpr CPoint CELL_SCORE_AT{62, 9};

// ALL_SEATS fills the three entries and 0 to 2 sets one. Another seat, such as 3, changes nothing,
// so it cannot write past the array.
void SetSeatValue(BYTE values[SEAT_COUNT], WORD seat, BYTE value) {
    if (seat == ALL_SEATS) {
        std::fill_n(values, SEAT_COUNT, value);
    } else if (seat < SEAT_COUNT) {
        values[seat] = value;
    }
}

} // namespace

// OnCommand has no entry because it is a virtual that the window calls directly, not a mapped
// handler.
BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

// --- the window ---

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // The base window has to be set up before it can be the parent of the children below.
    // Returning -1 from WM_CREATE makes the creation of the window fail.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_bombMark.LoadFromResource(instance, IDB_BOMB_MARK);
    m_backCentre.LoadFromResource(instance, IDB_BACK_CENTRE);
    m_backTile.LoadFromResource(instance, IDB_BACK_TILE);
    m_cellPanel.LoadFromResource(instance, IDB_CELL_PANEL);
    m_passPicture.LoadFromResource(instance, IDB_PASS_MARK);
    m_scoreWindow.Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                         this, IDC_SCORE_WINDOW);
    m_scoreWindow.ShowWindow(SW_HIDE);
    CreateCardControls();
    CreateButtons();
    return 0;
}

// The controls start with empty rectangles and get their place from the anchors that
// LayoutControls sets.
void CTableView::CreateCardControls() {
    for (UINT seat = 0; seat < SEAT_COUNT; ++seat) {
        CCardControl& played = m_playedCardControl[seat];
        played.SetHorizontal(true);
        played.SetFaceUp(true);
        played.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                      IDC_PLAYED_CARDS + seat);
    }
    // The index is a side, not a seat: side 1 is the hand of seat 2.
    for (UINT side = 0; side < std::size(m_otherHandControl); ++side) {
        CCardControl& other = m_otherHandControl[side];
        other.SetHorizontal(false);
        other.SetFaceUp(true);
        other.SetCardSpacing(0, OTHER_HAND_SPACING, 0);
        other.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_OTHER_HAND + side);
    }
    m_handCardControl.SetOwner(this);
    m_handCardControl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                             IDC_HAND_CARDS);
}

// The buttons are created without WS_VISIBLE and stay hidden until other code shows them. Play and
// pass also start disabled, so showing them is not enough to make them clickable.
void CTableView::CreateButtons() {
    struct ButtonPicture {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
    };
    const ButtonPicture buttons[] = {
        {&m_btStart, IDC_START, IDB_START},
        {&m_btOutCard, IDC_OUT_CARD, IDB_OUT_CARD},
        {&m_btPassCard, IDC_PASS_CARD, IDB_PASS_CARD},
        {&m_btHint, IDC_HINT, IDB_HINT},
    };
    for (const ButtonPicture& entry : buttons) {
        // The rectangle is empty here and PlaceButtons moves the buttons without sizing them. It
        // does measure the play button, so a width still at 0 would push the row together.
        entry.button->Create(nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, entry.id);
        entry.button->SetButtonImage(entry.bitmap, AfxGetInstanceHandle(), false, false);
        entry.button->ShowWindow(SW_HIDE);
    }
    m_btOutCard.EnableWindow(FALSE);
    m_btPassCard.EnableWindow(FALSE);
}

// Matches the low word of wParam, the control id, against the table. TRUE tells the caller that
// the command is handled.
BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const auto* command = std::find_if(std::begin(BUTTON_COMMANDS), std::end(BUTTON_COMMANDS),
                                       [id](const ButtonCommand& entry) { return entry.id == id; });
    if (command == std::end(BUTTON_COMMANDS)) {
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
    SendEngineMessage(command->message, command->wParam, command->lParam);
    return TRUE;
}

void CTableView::OnRButtonUp(UINT flags, CPoint point) {
    LowerHand();
    CTovrelViewGDI::OnRButtonUp(flags, point);
}

// Lowers the hand as a right click does, but the click is not handed on to the base class.
void CTableView::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) {
    LowerHand();
}

// The selection is dropped: no card raised, nothing to play.
void CTableView::LowerHand() {
    m_btOutCard.EnableWindow(FALSE);
    m_handCardControl.SetAllRaised(0);
}

// --- the main virtuals ---

void CTableView::ResetGameView() {
    // The fields are cleared directly, not through the setters, so that the whole reset asks for
    // one repaint at the end. The seat points stay, as they depend on the view size alone.
    m_cellScore = 0;
    std::fill(std::begin(m_passMark), std::end(m_passMark), 0);
    std::fill(std::begin(m_bombCount), std::end(m_bombCount), 0);
    std::fill(std::begin(m_cardCount), std::end(m_cardCount), 0);
    m_scoreWindow.ShowWindow(SW_HIDE);
    for (CSkinButton* button : {&m_btStart, &m_btOutCard, &m_btPassCard, &m_btHint}) {
        button->ShowWindow(SW_HIDE);
    }
    m_btOutCard.EnableWindow(FALSE);
    m_btPassCard.EnableWindow(FALSE);
    m_handCardControl.SetCards(nullptr, 0);
    // The hand stays unselectable and face down after a reset, so dealing new cards must switch
    // both on again.
    m_handCardControl.SetSelectable(false);
    m_handCardControl.SetFaceUp(false);
    for (CCardControl& other : m_otherHandControl) {
        other.SetCards(nullptr, 0);
    }
    for (CCardControl& played : m_playedCardControl) {
        played.SetCards(nullptr, 0);
    }
    Repaint();
}

// Seat 0 is measured from the left edge, seat 1 from the bottom and seat 2 from the right edge;
// the side seats take their height from the middle. At 1024 x 720, cx is 512 and cy 360, which
// puts the clocks at (27, 255), (455, 685) and (997, 250).
void CTableView::LayoutControls(int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    const int w = width;
    const int h = height;

    m_ptClock[0] = CPoint(27, cy - 105);
    m_ptClock[1] = CPoint(cx - 57, h - 35);
    m_ptClock[2] = CPoint(w - 27, cy - 110);
    m_ptReady[0] = CPoint(60, cy - 107);
    m_ptReady[1] = CPoint(cx, h - 140);
    m_ptReady[2] = CPoint(w - 60, cy - 107);
    m_ptAvatar[0] = CPoint(5, cy - 75);
    m_ptAvatar[1] = CPoint(cx - 25, h - 55);
    m_ptAvatar[2] = CPoint(w - 55, cy - 75);
    m_ptNickName[0] = CPoint(60, cy - 73);
    m_ptNickName[1] = CPoint(cx + 30, h - 52);
    m_ptNickName[2] = CPoint(w - 60, cy - 73);
    m_ptPassMark[0] = CPoint(157, cy - 45);
    m_ptPassMark[1] = CPoint(cx - 21, h - 260);
    m_ptPassMark[2] = CPoint(w - 200, cy - 45);
    m_ptBombMark[0] = CPoint(5, cy + 5);
    m_ptBombMark[1] = CPoint(cx - 175, h - 53);
    m_ptBombMark[2] = CPoint(w - 55, cy + 5);

    // Seat 2 mirrors seat 0, with the same distance from its own edge and ALIGN_END for
    // ALIGN_START: at width 1024 the anchors are x 190 and x 834.
    m_playedCardControl[0].SetAnchor(190, cy - 30, ALIGN_START, ALIGN_CENTRE);
    m_playedCardControl[1].SetAnchor(cx, h - 208, ALIGN_CENTRE, ALIGN_END);
    m_playedCardControl[2].SetAnchor(w - 190, cy - 30, ALIGN_END, ALIGN_CENTRE);
    m_otherHandControl[0].SetAnchor(120, cy - 50, ALIGN_START, ALIGN_CENTRE);
    m_otherHandControl[1].SetAnchor(w - 120, cy - 50, ALIGN_END, ALIGN_CENTRE);
    m_handCardControl.SetAnchor(cx, h - 70, ALIGN_CENTRE, ALIGN_END);
    for (CCardControl* control : {&m_playedCardControl[0], &m_playedCardControl[1], &m_playedCardControl[2],
                                  &m_otherHandControl[0], &m_otherHandControl[1], &m_handCardControl}) {
        control->UpdateLayout();
    }
    PlaceButtons(width, height);

    CRect score;
    // GetWindowRect gives screen coordinates, while SetWindowPos places a child in its parent's
    // client area. Only the width and height are used, so the two do not mix.
    m_scoreWindow.GetWindowRect(&score);
    m_scoreWindow.SetWindowPos(nullptr, (w - score.Width()) / 2, (h - score.Height()) / 2, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTableView::PlaceButtons(int width, int height) {
    const int cx = width / 2;
    CRect start;
    m_btStart.GetWindowRect(&start);
    m_btStart.SetWindowPos(nullptr, (width - start.Width()) / 2, height - 203, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect play;
    m_btOutCard.GetWindowRect(&play);
    // The play button's width stands for all three in the row, so their pictures need equal widths
    // for even gaps.
    const int buttonWidth = play.Width();
    const int row = height - 213;
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    // With width 1024 and buttons 80 wide, the left edges are 512 - 10 - 120 = 382, 512 - 40 = 472
    // and 512 + 40 + 10 = 562, leaving 10 pixels between neighbours.
    m_btOutCard.SetWindowPos(nullptr, cx - BUTTON_GAP - buttonWidth * 3 / 2, row, 0, 0, flags);
    m_btHint.SetWindowPos(nullptr, cx - buttonWidth / 2, row, 0, 0, flags);
    m_btPassCard.SetWindowPos(nullptr, cx + buttonWidth / 2 + BUTTON_GAP, row, 0, 0, flags);
}

// --- drawing ---

void CTableView::DrawTableView(CDC* dc, int /*width*/, int /*height*/) {
    // Painting runs from back to front, so each step may cover the ones before it.
    DrawViewImage(dc, m_backTile, 0);
    DrawViewImage(dc, m_backCentre, 1);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        DrawSeat(dc, seat);
    }
    // A second loop puts the pass marks over the texts and avatars of all seats. It does not ask
    // whether a user sits there, unlike DrawSeat.
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        if (m_passMark[seat] != 0) {
            m_passPicture.TransDrawImage(dc, m_ptPassMark[seat].x, m_ptPassMark[seat].y, KEY_COLOUR);
        }
    }
    m_cellPanel.BitBlt(dc->GetSafeHdc(), 0, 0, SRCCOPY);
    CString cellScore;
    cellScore.Format(u"%I64d", m_cellScore);
    DrawTableText(dc, cellScore, CELL_SCORE_AT, RGB(255, 255, 255), TA_CENTER | TA_TOP);
}

// Without a user or user info the seat draws nothing, even if its counts or clock are set.
void CTableView::DrawSeat(CDC* dc, WORD seat) {
    IClientUserItem* user = GetClientUserItem(seat);
    const ClientUserInfo* info = user != nullptr ? user->GetUserInfo() : nullptr;
    if (info == nullptr) {
        return;
    }
    // A clock of 0 means that none is running: the name keeps its normal colour and no clock is
    // drawn.
    const WORD clock = GetUserClock(seat);
    const COLORREF colour = clock != 0 ? NAME_COLOUR_ON_CLOCK : NAME_COLOUR;
    const CPoint name = m_ptNickName[seat];
    DrawSeatText(dc, seat, info->szNickName, name, colour);
    CString count;
    count.Format(u"（%d 张）", static_cast<int>(m_cardCount[seat]));
    DrawSeatText(dc, seat, count, CPoint(name.x, name.y + LINE_BELOW), colour);
    if (m_bombCount[seat] != 0) {
        const CPoint mark = m_ptBombMark[seat];
        m_bombMark.TransDrawImage(dc, mark.x, mark.y, KEY_COLOUR);
        CString bombs;
        bombs.Format(u"炸 %d 轮", static_cast<int>(m_bombCount[seat]));
        // The text starts at x for each seat. At width 1024, seat 0 starts at 5 + 32 = 37 and seat
        // 2 at 969 - 5 = 964.
        const int x = seat == 2 ? mark.x - BOMB_TEXT_LEFT : mark.x + BOMB_TEXT_RIGHT;
        DrawTableText(dc, bombs, CPoint(x, mark.y + LINE_BELOW), BOMB_TEXT_COLOUR, TA_LEFT | TA_TOP);
    }
    if (clock != 0) {
        DrawUserClock(dc, m_ptClock[seat].x, m_ptClock[seat].y, clock);
    }
    if (info->cbUserStatus == US_READY) {
        DrawUserReady(dc, m_ptReady[seat].x, m_ptReady[seat].y);
    }
    DrawUserAvatar(dc, m_ptAvatar[seat].x, m_ptAvatar[seat].y, user);
}

// Seat 2's texts end at their point; the others start there.
void CTableView::DrawSeatText(CDC* dc, WORD seat, LPCWSTR text, CPoint at, COLORREF colour) {
    DrawTableText(dc, text, at, colour, (seat == 2 ? TA_RIGHT : TA_LEFT) | TA_TOP);
}

void CTableView::DrawTableText(CDC* dc, LPCWSTR text, CPoint at, COLORREF colour, UINT align) {
    CDFontEx::DrawTextW(this, dc, NAME_TEXT_HEIGHT, NAME_TEXT_WEIGHT, text, at.x, at.y, colour, align);
}

// --- setters ---

// Over the card controls, which were made after it.
void CTableView::ShowScoreWindow(bool show) {
    // The window is raised before it is shown, so it does not appear beneath the cards first. The
    // zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE.
    if (show) {
        m_scoreWindow.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    m_scoreWindow.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CTableView::SetCellScore(INT64 cellScore) {
    m_cellScore = cellScore;
    Repaint();
}

// Any value but 0 shows the mark; ALL_SEATS with 0 clears all three at once.
void CTableView::SetPassMark(WORD seat, BYTE value) {
    SetSeatValue(m_passMark, seat, value);
    Repaint();
}

void CTableView::SetBombCount(WORD seat, BYTE value) {
    SetSeatValue(m_bombCount, seat, value);
    Repaint();
}

void CTableView::SetCardCount(WORD seat, BYTE value) {
    SetSeatValue(m_cardCount, seat, value);
    Repaint();
}

} // namespace Savern
