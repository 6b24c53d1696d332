/*
 * Paints a two-player card table from stored state and turns clicks into engine messages. The
 * setters change a few members and invalidate the view; the next paint runs DrawTableView, which
 * rebuilds the picture from those members, so no draw step changes the game. LayoutControls must
 * have run before a paint, because the draw steps read the points it stores. The two animations
 * are frame counters moved on by window timers. Layout and reset can run before the child windows
 * exist, so they test window handles first.
 */
#include "CTableView.h"

#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "vanthimage/CD2DEngine.h"

namespace Dravin {

namespace {

// Magenta is the colour key: TransDrawImage leaves out pixels of exactly this colour, so bitmaps
// drawn with it need a pure magenta background.
constexpr COLORREF TRANSPARENT_KEY = RGB(255, 0, 255);
// A COLORREF is laid out as 0x00BBGGRR, so the hex reads backwards from a web colour: 0x00FF99 is
// red 0x99, green 0xFF, blue 0, and 0x00FFFF below is yellow, not cyan.
constexpr COLORREF NAME_COLOUR = 0x00FF99;
constexpr COLORREF SCORE_COLOUR = 0x00FFFF;
constexpr COLORREF LEVEL_COLOUR = 0xFFFFFF;
constexpr COLORREF PANEL_TEXT_COLOUR = 0xF2F2F0;
constexpr COLORREF STAKE_COLOUR = 0x47CEF8;
// Shared by the read in OnCreate and the write in SetDeasilOrder; if the two differed, the saved
// option would not come back.
constexpr LPCWSTR OPTION_SECTION = u"GameOption";

constexpr UINT IDB_BACKGROUND = 197;
constexpr UINT IDB_CENTRE = 150;
constexpr UINT IDB_FINISH_RANK = 201;
constexpr UINT IDB_SCORE_PANEL = 209;
constexpr UINT IDB_BOMB_ANIMATION = 216;
constexpr UINT IDB_LAST_ROUND = 217;
// The cell counts divide a picture's width into equal frames, so each must match the strip it
// belongs to.
constexpr int FINISH_RANK_CELLS = 4;
constexpr int CARD_DIGITS = 10;
constexpr int DEAL_SIDE_FRAMES = 2;
// Timer periods in milliseconds. Six bomb frames at 100 last about 0.6 seconds, 27 deal frames at
// 150 about 4 seconds.
constexpr UINT BOMB_INTERVAL = 100;
constexpr UINT DEAL_INTERVAL = 150;

// The button of each command and the engine message it sends (wParam and lParam alike).
struct ButtonCommand {
    UINT id;
    UINT message;
    WPARAM parameter;
};
// Searched by id in OnCommand. The four pick buttons share one message and differ only in the
// parameter, 1 to 4. IDC_SCORE_PANEL has no row because the view handles it without the engine.
constexpr ButtonCommand BUTTON_COMMANDS[] = {
    {IDC_START, IDM_START, 0},
    {IDC_OUT_CARD, IDM_OUT_CARD, 1},
    {IDC_PASS_CARD, IDM_PASS_CARD, 1},
    {IDC_HINT, IDM_HINT, 0},
    {IDC_SORT, IDM_SORT_CARD, 0},
    {IDC_TRUSTEE, IDM_TRUSTEE, 0},
    {IDC_PICK_SINGLES, IDM_PICK_KIND, 1},
    {IDC_PICK_PAIRS, IDM_PICK_KIND, 2},
    {IDC_PICK_THREES, IDM_PICK_KIND, 3},
    {IDC_PICK_BOMBS, IDM_PICK_KIND, 4},
    {IDC_LAST_ROUND, IDM_LAST_ROUND, 0},
};

// Screen coordinates do no harm here, since only the differences between the edges are used.
CSize WindowSize(const CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    return {rect.Width(), rect.Height()};
}

// Moves without resizing or restacking: SWP_NOSIZE makes the two zeros for the size ignored. For a
// child window x and y count from the parent's client area.
void PlaceWindow(CWnd& window, int x, int y) {
    window.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

} // namespace

// WM_COMMAND needs no entry, because OnCommand is a virtual override that the framework calls
// directly.
BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CTableView::CTableView() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_background.LoadFromResource(instance, IDB_BACKGROUND);
    m_centre.LoadFromResource(instance, IDB_CENTRE);
    m_finishRankPicture.LoadFromResource(instance, IDB_FINISH_RANK);
    m_scorePanel.LoadFromResource(instance, IDB_SCORE_PANEL);
    m_bombPicture.LoadFromResource(instance, IDB_BOMB_ANIMATION);
    m_lastRoundPicture.LoadFromResource(instance, IDB_LAST_ROUND);
    m_trusteePicture.LoadImageW(instance, u"TRUSTEE");
    m_baseMoney.LoadImageW(instance, u"BASEMONENY");
    m_basePoint.LoadImageW(instance, u"BASEPOINT");
    m_bombScoreLine.LoadImageW(instance, u"USER");
}

CTableView::~CTableView() = default;

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // The base class goes first, since the children and fonts below are made with this window as
    // their parent or owner. Returning -1 makes the window creation fail.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    m_scoreWindow.Create(this);
    m_scoreWindow.ShowWindow(SW_HIDE);
    // Hands start face down and played sets face up. ResetGameView turns the hands down again
    // between games but leaves the played sets' setting alone.
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_handCardControl[seat].SetHorizontal(1);
        m_handCardControl[seat].SetShowFace(0);
        m_outCardControl[seat].SetHorizontal(1);
        m_outCardControl[seat].SetShowFace(1);
    }
    // The other hand shows small backs; the engine turns it to the sheet when it shows its faces.
    m_handCardControl[OTHER_SEAT].SetCardKind(CARD_KIND_SMALL_BACK);
    CreateButtons();
    // Any stored value other than 0 counts as true, and a missing entry gives false.
    m_deasilOrder = AfxGetApp()->GetProfileInt(OPTION_SECTION, u"DeasilOrder", 0) != 0;
    InitDynamicAvatar(GAME_PLAYER, 1000, u"GameUser", 14);
    m_seatFont.CreateFontW(this, u"宋体", 12, 400);
    m_stakeFont.CreateFontW(this, u"黑体", 24, 400);
    m_bombFont.CreateFontW(this, u"黑体", 20, 400);
    return 0;
}

void CTableView::CreateButtons() {
    // Each row holds the button, its command id, its picture resource and whether it is on screen
    // from the start.
    const ButtonEntry entries[] = {
        {&m_btStart, IDC_START, 180, false},
        {&m_btOutCard, IDC_OUT_CARD, 181, false},
        {&m_btPassCard, IDC_PASS_CARD, 179, false},
        {&m_btHint, IDC_HINT, 193, false},
        {&m_btSortCard, IDC_SORT, IDB_SORT_BY_COUNT, true},
        {&m_btTrustee, IDC_TRUSTEE, IDB_TRUSTEE, true},
        {&m_btScorePanel, IDC_SCORE_PANEL, IDB_SHOW_SCORE, false},
        {&m_btSingles, IDC_PICK_SINGLES, 212, true},
        {&m_btPairs, IDC_PICK_PAIRS, 213, true},
        {&m_btThrees, IDC_PICK_THREES, 214, true},
        {&m_btBombs, IDC_PICK_BOMBS, 215, true},
        {&m_btLastRound, IDC_LAST_ROUND, 218, true},
    };
    // Created with an empty rectangle; LayoutButtons gives the position later and reads the
    // button's size from its window.
    const CRect nowhere(0, 0, 0, 0);
    for (const ButtonEntry& entry : entries) {
        const DWORD visible = entry.visible ? DWORD{WS_VISIBLE} : DWORD{0};
        // Buttons that are on screen from the start begin greyed out, while the hidden ones carry
        // no disabled style.
        const DWORD disabled = entry.visible ? DWORD{WS_DISABLED} : DWORD{0};
        entry.button->Create(u"", WS_CHILD | visible | disabled, nowhere, this, entry.id);
        entry.button->SetButtonImage(entry.picture, AfxGetInstanceHandle(), false, false);
        entry.button->ShowWindow(entry.visible ? SW_SHOW : SW_HIDE);
    }
}

// Puts the table back to its state before a game. It writes the members directly instead of using
// the setters, so it asks for no repaint itself; a caller that wants one at once must request it.
void CTableView::ResetGameView() {
    m_lastRoundFlag = false;
    m_cardCount[OTHER_SEAT] = m_cardCount[OWN_SEAT] = 0;
    // NO_RANK lies above the highest place, so DrawFinishRanks skips both seats.
    m_finishRank[OTHER_SEAT] = m_finishRank[OWN_SEAT] = NO_RANK;
    m_showScorePanel = false;
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_lTotalScore[seat] = 0;
        m_lLastScore[seat] = 0;
        // A null pointer with a count of 0 empties the row.
        m_handCardControl[seat].SetCards(nullptr, 0);
        m_outCardControl[seat].SetCards(nullptr, 0);
        m_handCardControl[seat].SetPositively(0);
        m_handCardControl[seat].SetShowFace(0);
    }
    m_baseScore = 0;
    m_ownContribution = m_otherMultiplier = m_ownMultiplier = 0;
    // The handle is null until OnCreate has made the window, and a reset may come earlier. The
    // button loops below test for the same reason.
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        m_scoreWindow.ShowWindow(SW_HIDE);
    }
    // Two separate lists: this one hides the buttons that come and go, the next one disables
    // buttons. Play and pass are in both, so showing them again is not enough; they must also be
    // enabled.
    for (CSkinButton* button : {&m_btStart, &m_btOutCard, &m_btPassCard, &m_btHint, &m_btScorePanel}) {
        if (button->GetSafeHwnd() != nullptr) {
            button->ShowWindow(SW_HIDE);
        }
    }
    for (CSkinButton* button : {&m_btOutCard, &m_btPassCard, &m_btSortCard, &m_btTrustee, &m_btSingles,
                                &m_btPairs, &m_btThrees, &m_btBombs, &m_btLastRound}) {
        if (button->GetSafeHwnd() != nullptr) {
            button->EnableWindow(FALSE);
        }
    }
    m_bombAnimating = false;
    m_bombFrame = 0;
    m_dealAnimating = false;
    m_dealFrame = 0;
}

// --- layout ---

void CTableView::LayoutControls(int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    m_ptDynamicAvatar[OTHER_SEAT] = CPoint(cx + 10, 75);
    m_ptDynamicAvatar[OWN_SEAT] = CPoint(20, height - 183);
    // The seat's texts go in the frame's name table.
    m_ptNickName[OTHER_SEAT] = CPoint(cx - 253, cy - 206);
    m_ptNickName[OWN_SEAT] = CPoint(90, height - 45);
    m_ptClock[OTHER_SEAT] = CPoint(cx + 230, cy - 130);
    m_ptClock[OWN_SEAT] = CPoint(cx + 340, cy + 220);
    m_ptReady[OTHER_SEAT] = CPoint(cx, cy - 100);
    m_ptReady[OWN_SEAT] = CPoint(cx, height - 220);
    m_ptTrustee[OTHER_SEAT] = CPoint(width - 230, cy - 160);
    m_ptTrustee[OWN_SEAT] = CPoint(width - 60, height - 100);
    m_ptFinishRank[OTHER_SEAT] = CPoint(cx - 124, 5);
    m_ptFinishRank[OWN_SEAT] = CPoint(cx - 124, height - 53);
    // Kept for the frame: the client draws nothing there.
    m_ptAvatar[OTHER_SEAT] = CPoint(cx - 24, 5);
    m_ptAvatar[OWN_SEAT] = CPoint(cx - 24, height - 53);
    LayoutButtons(width, height);
    LayoutCardControls(width, height);
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        const CSize size = WindowSize(m_scoreWindow);
        PlaceWindow(m_scoreWindow, (width - size.cx) / 2, (height - size.cy - 100) / 2);
    }
}

// Places buttons from their real window sizes, so a picture of another width shifts its
// neighbours.
void CTableView::LayoutButtons(int width, int height) {
    // CreateButtons makes the buttons in one go, so testing the first one stands for the whole
    // set.
    if (m_btStart.GetSafeHwnd() == nullptr) {
        return;
    }
    const int cx = width / 2;
    // The play button ends 40 pixels left of the centre and the pass button starts 40 right of it.
    // With buttons 80 wide, play, hint and pass start at -120, -40 and +40 from the centre and
    // just touch.
    const int outWidth = WindowSize(m_btOutCard).cx;
    PlaceWindow(m_btStart, (width - WindowSize(m_btStart).cx) / 2, height - 240);
    PlaceWindow(m_btOutCard, cx - outWidth - 40, height - 248);
    PlaceWindow(m_btHint, cx - outWidth / 2, height - 248);
    PlaceWindow(m_btPassCard, cx + 40, height - 248);
    // The trustee button's width sets the step for the whole bottom row: each button starts t + 10
    // further right. With t = 80 the offsets from the centre are -260, -170, -80, 10, 100, 190 and
    // 280.
    const int t = WindowSize(m_btTrustee).cx;
    const int row = height - 80;
    PlaceWindow(m_btSingles, cx - 260, row);
    PlaceWindow(m_btPairs, cx + t - 250, row);
    PlaceWindow(m_btThrees, cx + 2 * t - 240, row);
    PlaceWindow(m_btBombs, cx + 3 * t - 230, row);
    PlaceWindow(m_btSortCard, cx + 4 * t - 220, row);
    PlaceWindow(m_btLastRound, cx + 5 * t - 210, row);
    PlaceWindow(m_btTrustee, cx + 6 * t - 200, row);
    // Centres the button over the score panel, whose left edge DrawScorePanel puts at the window
    // width less the panel width less 40. The two formulas must change together.
    PlaceWindow(m_btScorePanel, width - (m_scorePanel.GetWidth() + WindowSize(m_btScorePanel).cx) / 2 - 40,
                0);
}

// Gives each card row a fixed point to align itself to, so rows stay centred as the number of
// cards changes. The other player's played set is anchored 45 pixels below that hand, the own
// played set 115 pixels above the own hand's anchor.
void CTableView::LayoutCardControls(int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    m_handCardControl[OTHER_SEAT].SetAnchor(cx, cy - 155, ALIGN_CENTRE, ALIGN_START);
    m_handCardControl[OWN_SEAT].SetAnchor(cx, height - 85, ALIGN_CENTRE, ALIGN_END);
    m_outCardControl[OTHER_SEAT].SetAnchor(cx, cy - 110, ALIGN_CENTRE, ALIGN_START);
    m_outCardControl[OWN_SEAT].SetAnchor(cx, height - 200, ALIGN_CENTRE, ALIGN_END);
}

// --- setters ---

void CTableView::SetCardCount(WORD viewChair, BYTE count) {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        // INVALID_CHAIR matches both seats. Any other value outside the seats matches none, so
        // nothing is written, though the view still repaints. SetFinishRank works the same way.
        if (viewChair == INVALID_CHAIR || viewChair == seat) {
            m_cardCount[seat] = count;
        }
    }
    RefreshView();
}

void CTableView::SetFinishRank(WORD viewChair, WORD place) {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        if (viewChair == INVALID_CHAIR || viewChair == seat) {
            m_finishRank[seat] = place;
        }
    }
    RefreshView();
}

void CTableView::SetTrusteeFlag(WORD viewChair, bool trustee) {
    // The range test must stand first, because it protects the array index in the second test.
    // There is no both-seats value here: a chair outside the range is ignored.
    if (viewChair >= GAME_PLAYER || m_trusteeFlag[viewChair] == trustee) {
        return;
    }
    m_trusteeFlag[viewChair] = trustee;
    RefreshView();
}

void CTableView::SetBaseScore(INT64 score) {
    m_baseScore = score;
    RefreshView();
}

void CTableView::SetBombScores(INT64 ownContribution, INT64 otherMultiplier, INT64 ownMultiplier) {
    m_ownContribution = ownContribution;
    m_otherMultiplier = otherMultiplier;
    m_ownMultiplier = ownMultiplier;
    RefreshView();
}

void CTableView::SetLastRoundFlag(bool shown) {
    if (m_lastRoundFlag == shown) {
        return;
    }
    m_lastRoundFlag = shown;
    RefreshView();
}

void CTableView::SetDeasilOrder(bool deasil) {
    // Leaving early on an unchanged value also saves a needless write to the stored profile.
    if (m_deasilOrder == deasil) {
        return;
    }
    m_deasilOrder = deasil;
    AfxGetApp()->WriteProfileInt(OPTION_SECTION, u"DeasilOrder", deasil ? 1 : 0);
    RefreshView();
}

// Starting again while running goes back to frame 0, and SetTimer with the same id replaces the
// old timer instead of adding a second. Stopping when nothing runs does nothing, so callers need
// not ask first.
void CTableView::SetBombAnimation(bool running) {
    if (running) {
        m_bombAnimating = true;
        m_bombFrame = 0;
        SetTimer(IDI_BOMB_ANIMATION, BOMB_INTERVAL);
        return;
    }
    if (m_bombAnimating) {
        KillTimer(IDI_BOMB_ANIMATION);
        m_bombAnimating = false;
        m_bombFrame = 0;
        RefreshView();
    }
}

// Works like SetBombAnimation, but also holds its three pictures only for as long as the animation
// runs.
void CTableView::SetDealAnimation(bool running) {
    if (running) {
        m_dealAnimating = true;
        m_dealFrame = 0;
        const HINSTANCE instance = AfxGetInstanceHandle();
        // A restart before the end finds the pictures still loaded and keeps them.
        if (m_dealCenter.IsNull()) {
            m_dealCenter.LoadImageW(instance, u"DEAL_CENTER");
        }
        if (m_dealTop.IsNull()) {
            m_dealTop.LoadImageW(instance, u"DEAL_TOP");
        }
        if (m_dealBelow.IsNull()) {
            m_dealBelow.LoadImageW(instance, u"DEAL_BELOW");
        }
        SetTimer(IDI_DEAL_ANIMATION, DEAL_INTERVAL);
        return;
    }
    if (m_dealAnimating) {
        KillTimer(IDI_DEAL_ANIMATION);
        // Freed here and loaded again for the next deal. DrawDealAnimation tests each picture, so
        // one that is not loaded is simply not drawn.
        m_dealCenter.DestroyImage();
        m_dealTop.DestroyImage();
        m_dealBelow.DestroyImage();
        m_dealAnimating = false;
        m_dealFrame = 0;
        RefreshView();
    }
}

// --- input ---

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is the id of the control; ids in neither place below go on to the
    // base class.
    const UINT id = LOWORD(wParam);
    // Showing the panel concerns this view alone, so no engine message is sent.
    if (id == IDC_SCORE_PANEL) {
        ToggleScorePanel();
        return TRUE;
    }
    for (const ButtonCommand& command : BUTTON_COMMANDS) {
        if (command.id == id) {
            SendEngineMessage(command.message, command.parameter, static_cast<LPARAM>(command.parameter));
            return TRUE;
        }
    }
    return CTovrelViewGDI::OnCommand(wParam, lParam);
}

void CTableView::ToggleScorePanel() {
    m_showScorePanel = !m_showScorePanel;
    // The picture shows what the next click will do: the hide picture while the panel is open, the
    // show picture while it is closed.
    m_btScorePanel.SetButtonImage(m_showScorePanel ? IDB_HIDE_SCORE : IDB_SHOW_SCORE, AfxGetInstanceHandle(),
                                  false, false);
    RefreshView();
}

void CTableView::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_BOMB_ANIMATION:
        // The counter rises before the test, so the tick that takes it from 5 to 6 ends the
        // animation. Stopping sets the frame back to 0, and no cell past the strip's last one is
        // painted.
        if (++m_bombFrame >= BOMB_FRAMES) {
            SetBombAnimation(false);
        }
        RefreshView();
        return;
    case IDI_DEAL_ANIMATION:
        // The same count with 27 cells, 0 to 26; the end also frees the dealing pictures.
        if (++m_dealFrame >= DEAL_FRAMES) {
            SetDealAnimation(false);
        }
        RefreshView();
        return;
    default:
        CTovrelViewGDI::OnTimer(id);
    }
}

// Passes the press to the own hand only; the other player's cards do not react to the mouse. The
// repaint shows whatever the press changed.
void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    CTovrelViewGDI::OnLButtonDown(flags, point);
    m_handCardControl[OWN_SEAT].OnMouseDown(point);
    RefreshView();
}

void CTableView::OnLButtonUp(UINT /*flags*/, CPoint point) {
    m_handCardControl[OWN_SEAT].OnMouseUp(point);
    RefreshView();
}

// Windows sends the second press of a quick pair as a double click instead of a button down, so
// the hand control gets no OnMouseDown for it. The release that follows still reaches OnLButtonUp.
void CTableView::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) {
    LowerOwnCards();
}

void CTableView::OnRButtonUp(UINT /*flags*/, CPoint /*point*/) {
    LowerOwnCards();
}

// Drops the current choice of cards. The play button goes grey with it, since no raised cards
// remain to be played; the engine is not told by a message.
void CTableView::LowerOwnCards() {
    if (m_btOutCard.GetSafeHwnd() != nullptr) {
        m_btOutCard.EnableWindow(FALSE);
    }
    m_handCardControl[OWN_SEAT].SetAllRaised(0);
    RefreshView();
}

BOOL CTableView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // The hand control decides first, and TRUE stops the base class from setting the cursor over
    // it.
    if (m_handCardControl[OWN_SEAT].OnSetCursor()) {
        return TRUE;
    }
    return CTovrelViewGDI::OnSetCursor(window, hitTest, message);
}

// --- drawing ---

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    DrawViewImage(dc, m_background, 0);
    DrawViewImage(dc, m_centre, 1);
    DrawCorner(dc, width, height);
    DrawCardRows(dc);
    DrawSeats(dc, width, height);
    DrawScorePanel(dc, width);
    DrawDealAnimation(dc, width, height);
    DrawBombAnimation(dc, width);
    DrawFinishRanks(dc);
    DrawBaseScore(dc);
    DrawBombScores(dc, width, height);
    DrawLastRound(dc, width, height);
}

void CTableView::DrawCardRows(CDC* dc) {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        // The played set goes first, so a seat's hand covers it where the two overlap.
        m_outCardControl[seat].DrawCards(dc);
        m_handCardControl[seat].DrawCards(dc);
    }
}

void CTableView::DrawSeats(CDC* dc, int width, int height) {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        // An empty chair gets no avatar, texts, clock or marks. Its card rows are drawn by
        // DrawCardRows all the same.
        if (user == nullptr) {
            continue;
        }
        const CPoint avatar = m_ptDynamicAvatar[seat];
        DrawUserDynamicAvatar(dc, avatar.x, avatar.y, user->GetUserGender(), seat,
                              seat == OTHER_SEAT ? enAvatorFaceDown : enAvatorFaceUp);
        if (seat == OWN_SEAT) {
            DrawOwnSeat(dc, user);
        } else {
            DrawOtherSeat(dc, user, width, height);
        }
        DrawSeatMarks(dc, seat, user);
    }
}

void CTableView::DrawSeatText(CDC* dc, LPCWSTR text, COLORREF colour, int left, int top, int right,
                              int bottom) {
    CRect box(left, top, right, bottom);
    // DT_VCENTER works only together with DT_SINGLELINE. Text wider than the box is cut and ends
    // in an ellipsis, so a long name cannot run into the next field.
    m_seatFont.DrawTextW(dc, text, &box, colour, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

// Every field is placed relative to the name point, so moving that point in LayoutControls moves
// the whole block.
void CTableView::DrawOwnSeat(CDC* dc, IClientUserItem* user) {
    const int x = m_ptNickName[OWN_SEAT].x;
    const int y = m_ptNickName[OWN_SEAT].y;
    CString text;
    DrawSeatText(dc, user->GetNickName(), NAME_COLOUR, x, y, x + 72, y + 12);
    text.Format(u"%I64d", user->GetUserScore());
    DrawSeatText(dc, text, SCORE_COLOUR, x + 150, y + 20, x + 222, y + 32);
    DrawSeatText(dc, GetLevelDescribe(user), LEVEL_COLOUR, x, y + 20, x + 72, y + 32);
    text.Format(u"%d", static_cast<int>(GetLevelNum(user)));
    // This box is 32 high and covers both text lines, so the number sits midway between them,
    // starting 50 pixels left of the name.
    DrawSeatText(dc, text, LEVEL_COLOUR, x - 50, y, x + 72, y + 32);
    text.Format(u"%u", user->GetUserValueB());
    DrawSeatText(dc, text, SCORE_COLOUR, x + 290, y + 20, x + 362, y + 32);
    text.Format(u"%u", user->GetUserValueA());
    DrawSeatText(dc, text, SCORE_COLOUR, x + 420, y + 20, x + 492, y + 32);
}

void CTableView::LoadSeatPictures() {
    if (m_seatPicturesLoaded) {
        return;
    }
    // Set before loading, so the work is tried once and a picture that fails to load is not tried
    // again at every paint.
    m_seatPicturesLoaded = true;
    const HINSTANCE instance = AfxGetInstanceHandle();
    // Decided once and kept: the draw code picks its set of pictures by this flag, and only the
    // chosen set is ever loaded.
    m_seatPicturesBound = RealizeWIN7() && CD2DEngine::GetD2DEngine() != nullptr;
    if (m_seatPicturesBound) {
        m_userFrameEx.LoadImageW(this, instance, u"USER_FRAME_PLAYER");
        m_cardNumBackEx.LoadImageW(this, instance, u"CARD_NUM_BK");
        m_cardNumEx.LoadImageW(this, instance, u"CARD_NUM");
        return;
    }
    m_userFrame.LoadImageW(instance, u"USER_FRAME_PLAYER");
    m_cardNumBack.LoadImageW(instance, u"CARD_NUM_BK");
    m_cardNum.LoadImageW(instance, u"CARD_NUM");
}

void CTableView::DrawOtherSeat(CDC* dc, IClientUserItem* user, int width, int height) {
    LoadSeatPictures();
    const int cx = width / 2;
    const int cy = height / 2;
    CPngImage& frame = m_seatPicturesBound ? m_userFrameEx : m_userFrame;
    // The frame's corner and the name point both hang on the window's centre. The name starts 27
    // pixels right of and 19 below the corner, so the two must be moved together.
    frame.DrawImage(dc, cx - 280, cy - 225);
    // With no cards left neither the plate nor the digits are drawn, so "00" does not appear.
    if (m_cardCount[OTHER_SEAT] != 0) {
        (m_seatPicturesBound ? m_cardNumBackEx : m_cardNumBack).DrawImage(dc, cx - 160, cy - 170);
        DrawCardCount(dc, m_seatPicturesBound ? m_cardNumEx : m_cardNum, width, height);
    }
    const int x = m_ptNickName[OTHER_SEAT].x;
    const int y = m_ptNickName[OTHER_SEAT].y;
    CString score;
    score.Format(u"%I64d", user->GetUserScore());
    DrawSeatText(dc, user->GetNickName(), NAME_COLOUR, x, y, x + 72, y + 12);
    DrawSeatText(dc, score, SCORE_COLOUR, x, y + 20, x + 72, y + 32);
    DrawSeatText(dc, GetLevelDescribe(user), LEVEL_COLOUR, x, y + 39, x + 72, y + 51);
}

// Two digits, "07" for seven.
void CTableView::DrawCardCount(CDC* dc, CPngImage& digits, int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    // The strip holds the digits 0 to 9 in ten cells of equal width, so a digit times the cell
    // width is its left edge.
    const int cellWidth = digits.GetWidth() / CARD_DIGITS;
    const int count = m_cardCount[OTHER_SEAT];
    // For 27 cards the tens digit is 2 and the units digit 7, copied from cells 2 and 7. The
    // second % 10 keeps the index inside the strip: 108 would show as "08" instead of reading past
    // the last cell.
    digits.DrawImage(dc, cx - 150, cy - 162, cellWidth, digits.GetHeight(), (count / 10 % 10) * cellWidth, 0);
    digits.DrawImage(dc, cx - 135, cy - 162, cellWidth, digits.GetHeight(), (count % 10) * cellWidth, 0);
}

void CTableView::DrawSeatMarks(CDC* dc, WORD seat, IClientUserItem* user) {
    const WORD seconds = GetUserClock(seat);
    // Zero seconds means no clock is shown for this seat.
    if (seconds > 0) {
        DrawUserClock(dc, m_ptClock[seat].x, m_ptClock[seat].y, seconds);
    }
    if (user->GetUserStatus() == US_READY) {
        DrawUserReady(dc, m_ptReady[seat].x, m_ptReady[seat].y);
    }
    if (m_trusteeFlag[seat]) {
        m_trusteePicture.DrawImage(dc, m_ptTrustee[seat].x, m_ptTrustee[seat].y);
    }
}

void CTableView::DrawScorePanel(CDC* dc, int width) {
    if (!m_showScorePanel) {
        return;
    }
    // Must agree with LayoutButtons, which centres the panel's button over this position.
    const int x0 = width - m_scorePanel.GetWidth() - 40;
    m_scorePanel.BitBlt(dc->GetSafeHdc(), x0, 27);
    // Without this, each text would paint a filled rectangle over the panel picture.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(PANEL_TEXT_COLOUR);
    const UINT format = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    // Counts the rows drawn, not the seats, so an empty chair leaves no gap. The first row spans y
    // 53 to 71, the second 77 to 95.
    int row = 0;
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        if (user == nullptr) {
            continue;
        }
        const int bottom = 71 + 24 * row;
        const int top = bottom - 18;
        CRect name(x0, top, x0 + 90, bottom);
        DrawTextW(dc, user->GetNickName(), -1, &name, format);
        CString text;
        text.Format(u"%I64d", m_lLastScore[seat]);
        CRect last(x0 + 90, top, x0 + 147, bottom);
        DrawTextW(dc, text, -1, &last, format);
        text.Format(u"%I64d", m_lTotalScore[seat]);
        CRect total(x0 + 148, top, x0 + 217, bottom);
        DrawTextW(dc, text, -1, &total, format);
        ++row;
    }
}

void CTableView::DrawDealAnimation(CDC* dc, int width, int height) {
    if (!m_dealAnimating) {
        return;
    }
    const int cx = width / 2;
    const int cy = height / 2;
    // The centre picture walks through its 27 cells, while the upper and lower pictures swap
    // between two cells and jump 50 pixels outward on odd frames. Frame 5 shows centre cell 5,
    // with the upper picture at cy - 120 and the lower at cy + 100; frame 6 brings them back to cy
    // - 70 and cy + 50.
    const int f = m_dealFrame;
    const int odd = f % DEAL_SIDE_FRAMES;
    if (!m_dealCenter.IsNull()) {
        const int frameWidth = m_dealCenter.GetWidth() / DEAL_FRAMES;
        m_dealCenter.DrawImage(dc, cx - 50, cy - 50, frameWidth, m_dealCenter.GetHeight(), f * frameWidth, 0);
    }
    if (!m_dealTop.IsNull()) {
        const int frameWidth = m_dealTop.GetWidth() / DEAL_SIDE_FRAMES;
        m_dealTop.DrawImage(dc, cx - 35, cy - 70 - 50 * odd, frameWidth, m_dealTop.GetHeight(),
                            odd * frameWidth, 0);
    }
    if (!m_dealBelow.IsNull()) {
        const int frameWidth = m_dealBelow.GetWidth() / DEAL_SIDE_FRAMES;
        m_dealBelow.DrawImage(dc, cx - 50, odd != 0 ? cy + 100 : cy + 50, frameWidth, m_dealBelow.GetHeight(),
                              odd * frameWidth, 0);
    }
}

void CTableView::DrawBombAnimation(CDC* dc, int width) {
    if (!m_bombAnimating || m_bombPicture.IsNull()) {
        return;
    }
    // One frame is a sixth of the strip; frame 3 is copied from three frame widths in. The frame
    // is centred across the window, at its top edge.
    const int frameWidth = m_bombPicture.GetWidth() / BOMB_FRAMES;
    m_bombPicture.TransDrawImage(dc, (width - frameWidth) / 2, 0, frameWidth, m_bombPicture.GetHeight(),
                                 m_bombFrame * frameWidth, 0, TRANSPARENT_KEY);
}

void CTableView::DrawFinishRanks(CDC* dc) {
    const int cellWidth = m_finishRankPicture.GetWidth() / FINISH_RANK_CELLS;
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        const WORD place = m_finishRank[seat];
        // Filters out 0 as well as NO_RANK, which is 65535. Places count from 1 and cells from 0,
        // so second place uses cell 1.
        if (place == 0 || place > FINISH_RANK_CELLS) {
            continue;
        }
        m_finishRankPicture.TransDrawImage(dc, m_ptFinishRank[seat].x, m_ptFinishRank[seat].y, cellWidth,
                                           m_finishRankPicture.GetHeight(), (place - 1) * cellWidth, 0,
                                           TRANSPARENT_KEY);
    }
}

void CTableView::DrawBaseScore(CDC* dc) {
    // Only SCORE_KIND_MONEY gives the money label; every other kind gets the points label.
    CPngImage& label = m_wScoreKind == SCORE_KIND_MONEY ? m_baseMoney : m_basePoint;
    label.DrawImage(dc, 10, label.GetHeight() + 5);
    CString stake;
    stake.Format(u"%I64d", m_baseScore);
    // Starts 5 pixels after the label's right edge. A label 60 wide and 20 high is drawn at (10,
    // 25) and the number at (75, 22).
    m_stakeFont.DrawTextW(dc, stake, label.GetWidth() + 15, label.GetHeight() + 2, STAKE_COLOUR,
                          TA_LEFT | TA_TOP);
}

void CTableView::DrawBombScores(CDC* dc, int width, int height) {
    // The picture is flush with the right edge and the numbers use fixed distances from that edge,
    // so they stay on their places in the picture at any window width. From left to right they are
    // the own multiplier, the other multiplier and the own contribution, which is not the order of
    // SetBombScores' parameters.
    m_bombScoreLine.DrawImage(dc, width - m_bombScoreLine.GetWidth(), height - 40);
    CString text;
    text.Format(u"%I64d ", m_ownMultiplier);
    m_bombFont.DrawTextW(dc, text, width - 295, height - 34, STAKE_COLOUR, TA_LEFT | TA_TOP);
    text.Format(u"%I64d ", m_otherMultiplier);
    m_bombFont.DrawTextW(dc, text, width - 190, height - 34, STAKE_COLOUR, TA_LEFT | TA_TOP);
    text.Format(u"%I64d ", m_ownContribution);
    m_bombFont.DrawTextW(dc, text, width - 60, height - 34, STAKE_COLOUR, TA_LEFT | TA_TOP);
}

void CTableView::DrawLastRound(CDC* dc, int width, int height) {
    if (!m_lastRoundFlag || m_lastRoundPicture.IsNull()) {
        return;
    }
    // Centred both ways, with the magenta pixels left out so that the table shows through around
    // it.
    m_lastRoundPicture.TransDrawImage(dc, (width - m_lastRoundPicture.GetWidth()) / 2,
                                      (height - m_lastRoundPicture.GetHeight()) / 2, TRANSPARENT_KEY);
}

} // namespace Dravin
