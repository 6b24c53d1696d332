/*
 * Shows a four-seat mahjong table: it places the tile controls, cards and buttons, keeps the state
 * to be drawn and turns clicks into engine messages. OnCreate makes the child windows,
 * LayoutControls places everything for a given size, and the setters store a value and ask for a
 * repaint. Clicks change nothing here; they are only sent on through SendEngineMessage. Three
 * timers advance the animation frames for user actions, the discard effect and kong scores. Arrays
 * per seat are indexed by view seat: 0 top, 1 right, 2 bottom, 3 left.
 */
#include "CTableView.h"

#include "CTableViewPictures.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"

#include <algorithm>
#include <iterator>

namespace Mennick {

using namespace Mahjong;

namespace {

// The control direction of a view seat: top 3, right 0, bottom 1, left 2.
constexpr int kSeatDirection[SEAT_COUNT] = {DIRECTION_TOP, DIRECTION_RIGHT, DIRECTION_BOTTOM, DIRECTION_LEFT};
// The concealed controls (top, right, left) by direction.
constexpr int kUserDirection[3] = {DIRECTION_TOP, DIRECTION_RIGHT, DIRECTION_LEFT};

// A point of the layout: an offset from the centre, or from the right or left edge for x.
enum class Edge { Centre, Right, Left };
// Offsets from the centre keep a point with the middle of the table as the window grows, while
// edge offsets keep it at the border. In a 1000 by 700 view the centre is (500, 350), so the right
// seat's name {Right, -15, -45} lands at (985, 305) and the left seat's {Left, 5, -45} at (5,
// 305).
struct LayoutPoint {
    Edge edge;
    int dx;
    int dy; // always from the centre
    CPoint At(int c, int d, int w) const {
        const int x = edge == Edge::Centre ? c + dx : edge == Edge::Right ? w + dx : dx;
        return {x, d + dy};
    }
};
using SeatPoints = LayoutPoint[SEAT_COUNT];

constexpr SeatPoints kWall = {{Edge::Centre, -202, -181},
                              {Edge::Centre, 191, -91},
                              {Edge::Centre, -222, 164},
                              {Edge::Centre, -246, -91}};
// Indexed like kUserDirection, not by view seat: entry 2 is the left player, who is seat 3 in the
// other tables. The bottom seat has no entry, as its tiles are in m_handControl.
constexpr LayoutPoint kConcealed[3] = {
    {Edge::Centre, -223, -217}, {Edge::Centre, 266, -130}, {Edge::Centre, -324, 184}};
constexpr SeatPoints kDiscard = {
    {Edge::Centre, -122, -79}, {Edge::Centre, 88, -57}, {Edge::Centre, 102, 90}, {Edge::Centre, -163, 69}};
constexpr SeatPoints kLaidDown = {{Edge::Centre, -215, -219},
                                  {Edge::Centre, 292, -91},
                                  {Edge::Centre, 201, 271},
                                  {Edge::Centre, -351, 125}};
constexpr SeatPoints kFirstWeave = {{Edge::Centre, 145, -157},
                                    {Edge::Centre, 289, 123},
                                    {Edge::Centre, -197, 235},
                                    {Edge::Centre, -235, -56}};
// Added once for each further weave, so a row grows away from its first point. The bottom seat's
// weaves start at -197, -89 and 19 from the centre, going right; the top seat's at 145, 48 and
// -49, going left.
constexpr CPoint kWeaveStep[SEAT_COUNT] = {{-97, 0}, {-10, -57}, {108, 0}, {-10, 57}};
constexpr SeatPoints kResultCard = {{Edge::Centre, -120, -250},
                                    {Edge::Centre, 100, -90},
                                    {Edge::Centre, -120, 70},
                                    {Edge::Centre, -260, -90}};
constexpr SeatPoints kName = {
    {Edge::Centre, 5, -265}, {Edge::Right, -15, -45}, {Edge::Centre, 29, 300}, {Edge::Left, 5, -45}};
constexpr SeatPoints kAvatar = {
    {Edge::Centre, -48, -280}, {Edge::Right, -63, -98}, {Edge::Centre, -48, 292}, {Edge::Left, 5, -98}};
constexpr SeatPoints kReady = {
    {Edge::Centre, -53, -206}, {Edge::Right, -82, -1}, {Edge::Centre, -29, 256}, {Edge::Left, 63, -1}};
constexpr SeatPoints kTrustee = {
    {Edge::Centre, -92, -280}, {Edge::Right, -67, -133}, {Edge::Centre, -92, 287}, {Edge::Left, 5, -133}};
constexpr SeatPoints kWinOrder = {
    {Edge::Centre, -174, -262}, {Edge::Right, -33, 4}, {Edge::Centre, -144, 319}, {Edge::Left, 23, 4}};
constexpr SeatPoints kWind = {
    {Edge::Centre, -145, -280}, {Edge::Right, -67, -200}, {Edge::Centre, -145, 305}, {Edge::Left, 8, -200}};
constexpr SeatPoints kKong = {
    {Edge::Centre, -32, -180}, {Edge::Right, -163, -82}, {Edge::Centre, -32, 192}, {Edge::Left, 105, -82}};
// The frame's own per-seat points (its clock table).
constexpr SeatPoints kFrameSeat = {
    {Edge::Centre, -115, 0}, {Edge::Right, -53, -144}, {Edge::Centre, -91, 303}, {Edge::Left, 22, -144}};
constexpr int kFrameTopSeatY = 17; // the top seat's frame point stands at y 17, not from the centre

constexpr CPoint kHandAnchor{-5, 291};
constexpr int kStartButtonDy = 270;
constexpr int kTrusteeMargin = 5;
// In a 1000 by 700 view this gives (798, 580).
constexpr CPoint kOperateBase{298, -120}; // x from the centre, y from the bottom

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

CTableView::CTableView() : m_pictures(std::make_unique<Pictures>()) {
    m_pictures->Load(AfxGetInstanceHandle());
}

// Defaulted in this file because Pictures is a complete type here, which unique_ptr needs in order
// to delete it.
CTableView::~CTableView() = default;

// --- the window ---

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // The base has to create its part first; its -1 is passed on, which makes Windows give up the
    // creation of the window.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    SetDirections();
    m_operateWindow.SetGameView(this);
    m_operateWindow.Create(this, IDC_OPERATE);
    m_diceWindow.Create(this, IDC_DICE);
    const HINSTANCE instance = AfxGetInstanceHandle();
    // Created without WS_VISIBLE, so it stays hidden until something shows it. The trustee button
    // below is visible from the start but disabled.
    m_btStart.Create(nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, IDC_START);
    m_btStart.SetButtonImage(IDB_START, instance, false, false);
    m_btTrustee.Create(nullptr, WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 0, 0, 0), this, IDC_TRUSTEE);
    m_btTrustee.SetButtonImage(IDB_TRUSTEE_OFF, instance, false, false);
    SetTimer(IDI_DISC_EFFECT, DISC_INTERVAL, nullptr);
    return 0;
}

void CTableView::SetDirections() {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const int direction = kSeatDirection[seat];
        m_wallControl[seat].SetDirection(direction);
        m_tableControl[seat].SetDirection(direction);
        m_discardControl[seat].SetDirection(direction);
        for (CWeaveTileControl& weave : m_weaveControl[seat]) {
            weave.SetDirection(direction);
            // Weaves are set face up once here for all seats.
            weave.m_faceUp = 1;
        }
    }
    for (int i = 0; i < 3; ++i) {
        m_userControl[i].SetDirection(kUserDirection[i]);
    }
}

BOOL CTableView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    // The message brings no coordinates, so the cursor position is read and turned from screen
    // into client coordinates, which the hand control works in.
    GetCursorPos(&point);
    ScreenToClient(&point);
    bool repaint = false;
    // Hover tracking hangs on this message, and a repaint is asked for only when the hand control
    // reports a change.
    const bool overTile = m_handControl.OnHandMouseMove(point, repaint);
    if (repaint) {
        Repaint();
    }
    if (overTile) {
        // TRUE ends the cursor handling, so the base does not put its own cursor over a tile.
        return TRUE;
    }
    return CTovrelViewGDI::OnSetCursor(window, hitTest, message);
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    CTovrelViewGDI::OnLButtonDown(flags, point);
    // The tile is the one under the cursor at the last OnSetCursor, not one looked up from point.
    // 0 means that no tile is hovered, and then nothing is sent.
    const BYTE tile = m_handControl.GetHoverTile();
    if (tile != 0) {
        SendEngineMessage(IDM_OUT_CARD, tile, 0);
    }
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word holds the control's id; ids other than the two buttons go to the base.
    switch (LOWORD(wParam)) {
    case IDC_START:
        SendEngineMessage(IDM_START, 0, 0);
        return TRUE;
    case IDC_TRUSTEE:
        SendEngineMessage(IDM_TRUSTEE_CONTROL, 0, 0);
        return TRUE;
    default:
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
}

void CTableView::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_USER_ACTION:
        OnActionTimer();
        break;
    case IDI_DISC_EFFECT:
        // This frame runs in an endless loop from 0 to DISC_FRAMES - 1, with a repaint at each
        // tick.
        m_discardFrame = static_cast<BYTE>((m_discardFrame + 1) % DISC_FRAMES);
        Repaint();
        break;
    case IDI_KONG_SCORE:
        OnKongTimer();
        break;
    default:
        CTovrelViewGDI::OnTimer(id);
        break;
    }
}

void CTableView::OnActionTimer() {
    // A tick may still arrive after the action was cleared; it only stops the timer and draws
    // nothing.
    if (m_actionRunning == 0) {
        KillTimer(IDI_USER_ACTION);
        return;
    }
    // The frame ends at ACTION_FRAMES - 1 and never passes it. The tick after that last frame
    // clears m_actionRunning and still repaints, so that the view shows the end of the action.
    if (m_actionFrame + 1 >= ACTION_FRAMES) {
        KillTimer(IDI_USER_ACTION);
        m_actionRunning = 0;
    } else {
        ++m_actionFrame;
    }
    Repaint();
}

void CTableView::OnKongTimer() {
    // The frame wraps around while m_kongTicks counts the whole run, so the animation can repeat
    // several times before it ends.
    m_kongFrame = static_cast<BYTE>((m_kongFrame + 1) % KONG_FRAMES);
    if (++m_kongTicks >= KONG_TICKS) {
        KillTimer(IDI_KONG_SCORE);
        // After KONG_TICKS ticks the seat and the amounts are cleared together, and the repaint
        // below shows the view without them.
        m_kongSeat = NO_SEAT;
        std::fill(std::begin(m_kongAmount), std::end(m_kongAmount), 0);
    }
    Repaint();
}

// --- the main virtuals ---

void CTableView::ResetGameView() {
    // The plain state comes first, then the windows and tile controls, with one repaint at the end
    // for all of it. NO_SEAT stands for "nobody" in the seat fields, because 0 is a real seat.
    m_discardPrompt = 0;
    m_waitingPrompt = 0;
    std::fill(std::begin(m_trustee), std::end(m_trustee), 0);
    std::fill(std::begin(m_kongAmount), std::end(m_kongAmount), 0);
    m_kongSeat = NO_SEAT;
    m_kongConcealed = 0;
    m_kongFrame = 0;
    m_kongTicks = 0;
    m_cellScore = 0;
    m_bankerSeat = NO_SEAT;
    m_currentSeat = NO_SEAT;
    std::fill(std::begin(m_winOrder), std::end(m_winOrder), 0);
    m_actionRunning = 0;
    m_actionFrame = 0;
    std::fill(std::begin(m_userAction), std::end(m_userAction), 0);
    m_discardSeat = NO_SEAT;
    m_discardFrame = 0;
    m_outCardTile = 0;
    m_outCardSeat = NO_SEAT;
    m_btStart.ShowWindow(SW_HIDE);
    m_operateWindow.ShowWindow(SW_HIDE);
    for (CResultCard& card : m_resultCard) {
        card.ClearResult();
    }
    m_btTrustee.EnableWindow(FALSE);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_wallControl[seat].SetWallTiles(0, 0, WALL_LENGTH);
        // A null list with count 0 empties a control; the same form is used for the discards, the
        // weaves and the hand.
        m_tableControl[seat].SetTableTiles(nullptr, 0);
        m_discardControl[seat].SetDiscardTiles(nullptr, 0);
        for (CWeaveTileControl& weave : m_weaveControl[seat]) {
            weave.SetWeaveTiles(nullptr, 0);
        }
    }
    for (CUserTileControl& user : m_userControl) {
        user.SetTileCount(0, 0);
    }
    m_handControl.SetHandTiles(nullptr, 0, 0);
    m_handControl.SetAcceptClicks(false);
    m_handControl.SetShowFaces(false);
    KillTimer(IDI_USER_ACTION);
    KillTimer(IDI_DISC_EFFECT);
    Repaint();
}

// Needs the child windows from OnCreate, since their sizes are read here. It can be called again
// for each new size, as every position is worked out afresh from width and height.
void CTableView::LayoutControls(int width, int height) {
    const int c = width / 2;
    const int d = height / 2;
    m_centre = {c, d};
    m_viewHeight = height;
    LayoutSeats(c, d, width);
    m_handControl.SetAnchor(c + kHandAnchor.x, d + kHandAnchor.y, ALIGN_CENTRE, ALIGN_END);

    // SWP_NOSIZE makes the zero width and height in the calls below count for nothing, so the
    // windows keep their size and only move.
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    CRect dice;
    // The rectangle is in screen coordinates, but only its width and height are used. Dice 200
    // wide in a view of 1000 start at x 400.
    m_diceWindow.GetWindowRect(&dice);
    m_diceWindow.SetWindowPos(nullptr, (width - dice.Width()) / 2, (height - dice.Height()) / 2, 0, 0, flags);
    CRect start;
    m_btStart.GetWindowRect(&start);
    m_btStart.SetWindowPos(nullptr, (width - start.Width()) / 2, d + kStartButtonDy, 0, 0, flags);
    CRect trustee;
    m_btTrustee.GetWindowRect(&trustee);
    m_btTrustee.SetWindowPos(nullptr, width - trustee.Width() - kTrusteeMargin,
                             height - trustee.Height() - kTrusteeMargin, 0, 0, flags);
    m_operateWindow.SetBasePoint(c + kOperateBase.x, height + kOperateBase.y);
}

void CTableView::LayoutSeats(int c, int d, int w) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_ptWall[seat] = kWall[seat].At(c, d, w);
        m_wallControl[seat].SetPosition(m_ptWall[seat].x, m_ptWall[seat].y);
        m_ptDiscard[seat] = kDiscard[seat].At(c, d, w);
        m_discardControl[seat].SetPosition(m_ptDiscard[seat].x, m_ptDiscard[seat].y);
        const CPoint laid = kLaidDown[seat].At(c, d, w);
        m_tableControl[seat].SetPosition(laid.x, laid.y);
        const CPoint weave = kFirstWeave[seat].At(c, d, w);
        for (int i = 0; i < MAX_WEAVE; ++i) {
            // The first weave, i = 0, lies on the seat's kFirstWeave point, and each later one
            // lies one step further.
            m_weaveControl[seat][i].SetPosition(weave.x + kWeaveStep[seat].x * i,
                                                weave.y + kWeaveStep[seat].y * i);
        }
        const CPoint card = kResultCard[seat].At(c, d, w);
        m_resultCard[seat].SetPosition(card.x, card.y);
        m_ptNickName[seat] = kName[seat].At(c, d, w);
        m_ptAvatar[seat] = kAvatar[seat].At(c, d, w);
        m_ptReady[seat] = kReady[seat].At(c, d, w);
        m_ptTrustee[seat] = kTrustee[seat].At(c, d, w);
        m_ptWinOrder[seat] = kWinOrder[seat].At(c, d, w);
        m_ptWind[seat] = kWind[seat].At(c, d, w);
        m_ptKong[seat] = kKong[seat].At(c, d, w);
        m_ptClock[seat] = kFrameSeat[seat].At(c, d, w);
    }
    // Must follow the loop, which has just put this point at the centre's height.
    m_ptClock[0].y = kFrameTopSeatY;
    for (int i = 0; i < 3; ++i) {
        const CPoint point = kConcealed[i].At(c, d, w);
        m_userControl[i].SetPosition(point.x, point.y);
    }
}

// The top and bottom seats share x and the side seats share y, so each case replaces one
// coordinate. With the centre at (500, 350), seat 0 gives (478, 130) and seat 1 gives (748, 305).
// Seat 3 and any value beyond it take the default, the left side.
CPoint CTableView::OutCardPoint(WORD seat) const {
    CPoint point(m_centre.x - 22, m_centre.y - 45);
    switch (seat) {
    case 0:
        point.y = m_centre.y - 220;
        break;
    case 1:
        point.x = m_centre.x + 248;
        break;
    case 2:
        point.y = m_centre.y + 150;
        break;
    default:
        point.x = m_centre.x - 322;
        break;
    }
    return point;
}

// --- setters ---

void CTableView::SetCellScore(INT64 cellScore) {
    // An unchanged value costs no repaint; the next three setters and SetTrustee work in the same
    // way.
    if (m_cellScore != cellScore) {
        m_cellScore = cellScore;
        Repaint();
    }
}

void CTableView::SetBankerUser(WORD seat) {
    if (m_bankerSeat != seat) {
        m_bankerSeat = seat;
        Repaint();
    }
}

void CTableView::SetCurrentUser(WORD seat) {
    if (m_currentSeat != seat) {
        m_currentSeat = seat;
        Repaint();
    }
}

void CTableView::SetDiscardUser(WORD seat) {
    if (m_discardSeat != seat) {
        m_discardSeat = seat;
        Repaint();
    }
}

void CTableView::SetTrustee(WORD seat, BYTE on) {
    // The range test stands first, so a seat such as NO_SEAT never reaches the array.
    if (seat < SEAT_COUNT && m_trustee[seat] != on) {
        m_trustee[seat] = on;
        Repaint();
    }
}

void CTableView::SetStatusFlag(bool discardPrompt, bool waitingPrompt) {
    m_discardPrompt = discardPrompt ? 1 : 0;
    m_waitingPrompt = waitingPrompt ? 1 : 0;
    Repaint();
}

void CTableView::SetOutCardInfo(WORD seat, BYTE tile) {
    m_outCardSeat = seat;
    m_outCardTile = tile;
    Repaint();
}

void CTableView::SetWinOrder(WORD seat, BYTE order) {
    // NO_SEAT clears the order of all seats at once. Any other seat outside the table changes
    // nothing.
    if (seat == NO_SEAT) {
        std::fill(std::begin(m_winOrder), std::end(m_winOrder), 0);
    } else if (seat < SEAT_COUNT) {
        m_winOrder[seat] = order;
    }
    Repaint();
}

void CTableView::SetUserAction(WORD seat, BYTE action) {
    // A seat outside the table is the way to clear all actions and stop the animation.
    if (seat >= SEAT_COUNT) {
        std::fill(std::begin(m_userAction), std::end(m_userAction), 0);
        m_actionRunning = 0;
        KillTimer(IDI_USER_ACTION);
    } else {
        m_userAction[seat] = action;
        m_actionRunning = 1;
        // One frame counter and one timer serve all seats, so a new action restarts the animation
        // for those already set. SetTimer with the same id replaces the running timer instead of
        // adding a second.
        m_actionFrame = 0;
        SetTimer(IDI_USER_ACTION, ACTION_INTERVAL, nullptr);
    }
    Repaint();
}

void CTableView::SetKongScore(WORD seat, BYTE concealed, const INT64 amounts[SEAT_COUNT]) {
    // The amounts are copied, so the caller's array has to last only for this call, but it must
    // hold SEAT_COUNT values.
    std::copy_n(amounts, SEAT_COUNT, m_kongAmount);
    m_kongSeat = seat;
    m_kongConcealed = concealed;
    // Amounts that are all zero are stored, but they start no animation and ask for no repaint.
    if (std::none_of(amounts, amounts + SEAT_COUNT, [](INT64 amount) { return amount != 0; })) {
        return;
    }
    // Ticks and frame go back to 0 before the timer starts, so each new score runs its full
    // KONG_TICKS even if an earlier one was still showing.
    m_kongTicks = 0;
    m_kongFrame = 0;
    SetTimer(IDI_KONG_SCORE, KONG_INTERVAL, nullptr);
    Repaint();
}

} // namespace Mennick
