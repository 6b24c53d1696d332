/*
 * Paints the card table and handles the player's input, with seats numbered by view chair.
 * LayoutControls turns the window size into seat and button positions, which the drawing code and
 * the deal then use, so it has to run before either. The Set methods store display state and ask
 * for a redraw. Queued cards fly to their seats one at a time on a timer, and the engine gets a
 * finish message when the queue runs empty. Button commands go to the engine as messages, except
 * the tool button, which toggles the first module's window.
 */
#include "CTableView.h"

#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <cstdlib>

namespace Norwyn {

namespace {

constexpr UINT IDB_VIEW_BACK = 175;
constexpr UINT IDB_VIEW_CENTER = 174;
constexpr UINT IDB_SCORE_BOX = 190;
constexpr UINT IDB_BT_START = 176;
constexpr UINT IDB_BT_OPEN_CARD = 182;
constexpr UINT IDB_BT_OX = 184;
constexpr UINT IDB_BT_SCORE = 186;
constexpr UINT IDB_BT_NO_CALL = 183;
constexpr UINT IDB_BT_CALL = 185;
constexpr UINT IDB_BT_HINT = 198;

constexpr int CARD_SPACING = 18;
constexpr int RAISE_HEIGHT = 18;
constexpr int DEAL_STEP_LENGTH = 80;
constexpr int SCORE_CELLS = 3;
constexpr int NUMBER_CELLS = 9;
constexpr int TIME_DIGITS = 10;
constexpr int TOOL_BUTTON_SIZE = 7;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
// A COLORREF holds its bytes as blue, green, red from high to low, so 0x00FF99 is red 0x99 with
// full green, and 0x00FFFF below is yellow, not cyan.
constexpr COLORREF NAME_COLOUR = 0x00FF99;
constexpr COLORREF SCORE_COLOUR = 0x00FFFF;
constexpr COLORREF SEAT_SCORE_COLOUR = 0xFAFAFA;
constexpr UINT ROW_FORMAT = DT_LEFT | DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS;

// What a button sends to the engine.
struct ButtonCommand {
    UINT id;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// OnCommand searches this table by control id. The score buttons share one message and differ only
// in their parameters, which run in opposite directions from 4, 1 to 1, 4. IDC_OX has no row, so
// its command goes on to the base class.
constexpr ButtonCommand BUTTON_COMMANDS[] = {
    {IDC_START, IDM_START, 0, 0},           {IDC_OPEN_CARD, IDM_OPEN_CARD, 0, 0},
    {IDC_SCORE_WHOLE, IDM_ADD_SCORE, 4, 1}, {IDC_SCORE_HALF, IDM_ADD_SCORE, 3, 2},
    {IDC_SCORE_THIRD, IDM_ADD_SCORE, 2, 3}, {IDC_SCORE_QUARTER, IDM_ADD_SCORE, 1, 4},
    {IDC_CALL, IDM_BANKER, 1, 1},           {IDC_NO_CALL, IDM_BANKER, 0, 0},
    {IDC_HINT_OX, IDM_HINT_OX, 0, 0},
};

// The four seats of the four-player table, by view chair: top, right, bottom (own), left.
SeatGeometry FourSeat(int seat, int w, int h) {
    const int x = w / 2;
    const int c = h / 2;
    // The values fill SeatGeometry by position, so reordering that struct's fields would silently
    // move things on the table. On a 1024 by 768 view x is 512 and c is 384, which puts the first
    // point of case 0 at 522, 179.
    switch (seat) {
    case 0:
        return {{x + 10, c - 205}, enAvatorFaceDown, {x + 174, 248}, {x - 30, c - 70},    {x + 150, 20},
                {x + 180, 40},     {x + 160, 190},   {x - 36, 206},  {x + 85, c},         {x - 20, c - 70},
                ALIGN_CENTRE,      ALIGN_TOP,        {x, c - 104},   CARD_IMAGE_BACK_TOP, {x - 40, c - 70}};
    case 1:
        return {{w - 210, c - 235}, enAvatorFaceRight,     {w - 144, c + 116}, {x + 310, c - 50},
                {w - 104, c + 70},  {w - 75, c + 90},      {w - 99, c + 10},   {w - 303, c - 49},
                {w - 180, c + 40},  {w - 190, c + 30},     ALIGN_RIGHT,        ALIGN_CENTRE,
                {w - 195, c + 35},  CARD_IMAGE_BACK_RIGHT, {w - 145, c + 20}};
    case 2:
        return {{20, h - 183}, enAvatorFaceUp,     {x, h - 259},      {x - 30, h - 145}, {x - 24, h - 62},
                {90, h - 45},  {x - 150, h - 135}, {x - 36, h - 285}, {x + 85, h - 161}, {x, h - 68},
                ALIGN_CENTRE,  ALIGN_BOTTOM,       {x, h - 102},      CARD_IMAGE_SHEET,  {x, h - 68}};
    default:
        return {{10, c - 235}, enAvatorFaceLeft, {150, c + 116}, {x - 340, c - 50},    {0, c + 70},
                {30, c + 90},  {30, c + 10},     {233, c - 49},  {99, c + 40},         {190, c + 30},
                ALIGN_LEFT,    ALIGN_CENTRE,     {200, c + 35},  CARD_IMAGE_BACK_LEFT, {146, c + 20}};
    }
}

// The two-player table takes the top and bottom seats, with its own score boxes.
SeatGeometry TwoSeat(int seat, int w, int h) {
    const int x = w / 2;
    const int c = h / 2;
    // Seat 1 borrows the geometry of case 2, which lets PlaceSeats run the same loop for both
    // table sizes.
    SeatGeometry geometry = FourSeat(seat == 0 ? 0 : 2, w, h);
    geometry.scoreBox = seat == 0 ? CPoint{x + 150, c - 50} : CPoint{x - 200, c + 150};
    return geometry;
}

// Distance from the leading edge to the anchor: half the length when centred, the whole length for
// right alignment, otherwise zero. A centred length of 115 gives 57, as the integer division drops
// the half.
int AlignOffset(int length, int alignment) {
    return alignment == ALIGN_CENTRE ? length / 2 : alignment == ALIGN_RIGHT ? length : 0;
}

void CreateViewFont(CFont& font, int weight) {
    // A negative height asks GDI for a character height of 12 units rather than a cell height of
    // 12.
    font.CreateFont(-12, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
}

} // namespace

// A message handler runs only if it is listed here. OnCommand is reached as a virtual override and
// needs no entry.
BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_TIMER()
END_MESSAGE_MAP()

CTableView::CTableView() {
    // NO_VALUE marks a seat with nothing to show. Zero would not do, because DrawHandValue has a
    // picture of its own for the value 0.
    std::fill_n(m_cbOxValue, GAME_PLAYER, NO_VALUE);
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_imageBack.LoadFromResource(instance, IDB_VIEW_BACK);
    m_imageCenter.LoadFromResource(instance, IDB_VIEW_CENTER);
    m_imageCard.LoadFromResource(instance, IDB_CARD);
    m_imageScore.LoadFromResource(instance, IDB_SCORE_BOX);
    m_pngReady.LoadImageW(instance, u"READY");
    m_pngValueZero.LoadImageW(instance, u"COW_VALUE_ZERO");
    m_pngDoubleCow.LoadImageW(instance, u"DOUBLE_COW");
    m_pngNumber.LoadImageW(instance, u"NUMBER");
    m_pngCowValue.LoadImageW(instance, u"COW_VALUE");
    m_pngCallBanker.LoadImageW(instance, u"CALLBANKER");
    m_pngTimeBack.LoadImageW(instance, u"TIME_BACK");
    m_pngTimeNumber.LoadImageW(instance, u"TIME_NUMBER");
    m_pngBankerFlag.LoadImageW(instance, u"BANKER_FLAG");
    m_pngAutoOpen.LoadImageW(instance, u"AUTO_OPEN");
    m_pngWaitBet.LoadImageW(instance, u"WAIT_BET");
    m_pngWaitOpen.LoadImageW(instance, u"WAIT_OPEN");
    m_pngOpenTag.LoadImageW(instance, u"OPEN_TAG");
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_handCardControl[seat].SetCardSpacing(CARD_SPACING, RAISE_HEIGHT);
        m_secondCardControl[seat].SetCardSpacing(CARD_SPACING, RAISE_HEIGHT);
        // Set once here: ResetGameView empties the second hands but leaves this setting alone,
        // while it turns the setting off for the first hands.
        m_secondCardControl[seat].SetShowCard(true);
    }
}

// The first module goes first, each window before its library.
CTableView::~CTableView() {
    // The modules are released by hand to fix their order. Their own destructors call Release
    // again later and find null pointers, so nothing is freed twice.
    m_firstModule.Release();
    m_secondModule.Release();
}

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // The base class goes first because the buttons and module windows below are made as children
    // of this window. Returning -1 makes Windows abandon the creation.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    CreateButtons();
    CreateViewFont(m_textFont, FW_NORMAL);
    CreateViewFont(m_scoreFont, FW_BOLD);
    LoadModules();
    InitDynamicAvatar(GAME_PLAYER, 1000, u"GameUser", 14);
    return 0;
}

void CTableView::CreateButtons() {
    struct Placement {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
    };
    const Placement placements[] = {
        {&m_btHintOx, IDC_HINT_OX, IDB_BT_HINT},          {&m_btStart, IDC_START, IDB_BT_START},
        {&m_btOpenCard, IDC_OPEN_CARD, IDB_BT_OPEN_CARD}, {&m_btOx, IDC_OX, IDB_BT_OX},
        {&m_btScore[3], IDC_SCORE_WHOLE, IDB_BT_SCORE},   {&m_btScore[2], IDC_SCORE_HALF, IDB_BT_SCORE},
        {&m_btScore[1], IDC_SCORE_THIRD, IDB_BT_SCORE},   {&m_btScore[0], IDC_SCORE_QUARTER, IDB_BT_SCORE},
        {&m_btCallBanker, IDC_CALL, IDB_BT_CALL},         {&m_btNoCallBanker, IDC_NO_CALL, IDB_BT_NO_CALL},
    };
    const HINSTANCE instance = AfxGetInstanceHandle();
    for (const Placement& place : placements) {
        // The buttons start with an empty rectangle. PlaceButtons later moves them with
        // SWP_NOSIZE, so it is not the place where they get a size.
        place.button->Create(nullptr, WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, place.id);
        const bool scoreButton = place.bitmap == IDB_BT_SCORE;
        place.button->SetButtonImage(place.bitmap, instance, false, !scoreButton);
        if (scoreButton) {
            place.button->SetButtonColor(BLACK);
        }
        place.button->ShowWindow(SW_HIDE);
    }
    // The bull-selection flag starts cleared.
    m_btOx.EnableWindow(FALSE);
}

void CTableView::LoadModules() {
    // The results are not checked because a missing module is tolerated: ShowToolButton then keeps
    // the button hidden and ToggleWindow does nothing.
    m_firstModule.Load(FIRST_CONTROL_MODULE, this);
    m_secondModule.Load(SECOND_CONTROL_MODULE, this);
    m_btTool.Create(nullptr, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                    CRect(4, 4, 4 + TOOL_BUTTON_SIZE, 4 + TOOL_BUTTON_SIZE), this, IDC_TOOL);
    m_btTool.ShowWindow(SW_HIDE);
}

void CTableView::ShowToolButton(bool show) {
    if (m_btTool.GetSafeHwnd() != nullptr) {
        // The button toggles the first module's window, so it appears only when that module is
        // loaded, whatever the caller asks for.
        m_btTool.ShowWindow(show && m_firstModule.IsLoaded() ? SW_SHOW : SW_HIDE);
    }
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // WM_COMMAND carries the control id in the low word of wParam.
    const UINT id = LOWORD(wParam);
    if (id == IDC_TOOL) {
        m_firstModule.ToggleWindow();
        return TRUE;
    }
    for (const ButtonCommand& command : BUTTON_COMMANDS) {
        if (command.id == id) {
            SendEngineMessage(command.message, command.wParam, command.lParam);
            return TRUE;
        }
    }
    return CTovrelViewGDI::OnCommand(wParam, lParam);
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    CTovrelViewGDI::OnLButtonDown(flags, point);
    OwnHand().OnPress(point);
    Redraw();
}

void CTableView::OnLButtonUp(UINT flags, CPoint point) {
    CTovrelViewGDI::OnLButtonUp(flags, point);
    OwnHand().OnRelease(point);
    Redraw();
}

BOOL CTableView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    // GetCursorPos gives screen coordinates, while the hand is laid out in client coordinates, so
    // the point is converted before the hand tests it.
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (OwnHand().OnSetCursor(point)) {
        // TRUE ends the handling of the message, so the base class does not replace the cursor the
        // hand has chosen.
        return TRUE;
    }
    return CTovrelViewGDI::OnSetCursor(window, hitTest, message);
}

void CTableView::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_SEND_CARD:
        OnSendCardTimer();
        return;
    case IDI_AUTO_OPEN_TAG:
        // Windows timers repeat, but this one acts once, since hiding the tag also kills the
        // timer.
        SetAutoOpenTag(false);
        return;
    case IDI_REDRAW:
        Redraw();
        return;
    default:
        CTovrelViewGDI::OnTimer(id);
    }
}

// --- reset and layout ---

void CTableView::ResetGameView() {
    CTovrelViewGDI::ResetGameView();
    m_wBankerUser = INVALID_CHAIR;
    m_cbCallBankerUser = NO_SEAT;
    m_bWaitBet = m_bWaitOpen = m_bAutoOpen = m_bLateJoin = m_bShowAllValues = 0;
    std::fill_n(m_cbOxValue, GAME_PLAYER, NO_VALUE);
    std::fill_n(m_cbOpenTag, GAME_PLAYER, BYTE{0});
    std::fill_n(m_cbResultFlag, GAME_PLAYER, BYTE{0});
    std::fill_n(m_lTableScore, GAME_PLAYER, INT64{0});
    // The cards still waiting are dropped without a finish message to the engine. A timer tick
    // already on its way finds the queue empty, and OnSendCardTimer just returns.
    m_dealQueue.RemoveAll();
    // A reset may come before the window exists, when there is no handle to own a timer; the
    // buttons below are tested for the same reason.
    if (GetSafeHwnd() != nullptr) {
        KillTimer(IDI_SEND_CARD);
        KillTimer(IDI_AUTO_OPEN_TAG);
    }
    // The casts give the list elements one common type, which the braced list needs for the loop
    // to deduce it.
    for (CWnd* button :
         {static_cast<CWnd*>(&m_btHintOx), static_cast<CWnd*>(&m_btStart), static_cast<CWnd*>(&m_btOpenCard),
          static_cast<CWnd*>(&m_btCallBanker), static_cast<CWnd*>(&m_btNoCallBanker),
          static_cast<CWnd*>(&m_btScore[0]), static_cast<CWnd*>(&m_btScore[1]),
          static_cast<CWnd*>(&m_btScore[2]), static_cast<CWnd*>(&m_btScore[3])}) {
        if (button->GetSafeHwnd() != nullptr) {
            button->ShowWindow(SW_HIDE);
        }
    }
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_handCardControl[seat].SetCards(nullptr, 0);
        m_handCardControl[seat].SetShowCard(false);
        m_handCardControl[seat].SetPositively(false);
        m_handCardControl[seat].SetOx(false);
        m_secondCardControl[seat].SetCards(nullptr, 0);
    }
}

void CTableView::LayoutControls(int width, int height) {
    m_width = width;
    m_height = height;
    // Setting a timer id that is already running on the window replaces it, so repeated layouts
    // leave a single one-second redraw timer.
    SetTimer(IDI_REDRAW, 1000);
    PlaceSeats(width, height);
    PlaceButtons(width, height);
}

void CTableView::PlaceSeats(int width, int height) {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_seat[seat] = TWO_PLAYER_BUILD ? TwoSeat(seat, width, height) : FourSeat(seat, width, height);
        const SeatGeometry& geometry = m_seat[seat];
        m_ptAvatar[seat] = geometry.avatar;
        m_ptDynamicAvatar[seat] = geometry.avatar;
        m_ptClock[seat] = geometry.clock;
        m_ptReady[seat] = geometry.ready;
        m_ptNickName[seat] = geometry.nameBlock;
        CCardControl& hand = m_handCardControl[seat];
        hand.SetAnchor(geometry.handAnchor.x, geometry.handAnchor.y, geometry.handHorizontal,
                       geometry.handVertical);
        hand.SetCardImageKind(geometry.imageKind);
        hand.SetStackAnchor(geometry.stackAnchor.x, geometry.stackAnchor.y);
        m_secondCardControl[seat].SetAnchor(geometry.secondAnchor.x, geometry.secondAnchor.y,
                                            geometry.handHorizontal, geometry.handVertical);
        // An empty hand's top left: its height is one raise and one card.
        const int emptyHeight = RAISE_HEIGHT + hand.CardSize().cy;
        // The landing point is worked out for an empty hand, so each card of a deal flies to the
        // same spot however many the seat already holds. With a card 97 high the empty height is
        // 115, and a centred hand puts the point 57 above its anchor.
        m_ptLanding[seat] = {geometry.handAnchor.x,
                             geometry.handAnchor.y - AlignOffset(emptyHeight, geometry.handVertical)};
    }
    m_ptDealStart = {width / 2, height / 2 - 30};
    // A layout in the middle of a deal leaves the flying card where it is; otherwise the card
    // position returns to the new starting point.
    if (!IsDispatching()) {
        m_ptDealCurrent = m_ptDealStart;
    }
}

void CTableView::PlaceButtons(int width, int height) {
    const int x = width / 2;
    const int h = height;
    struct Place {
        CWnd* button;
        CPoint at;
    };
    // The score buttons run from index 3 on the left to index 0 on the right. On a 1024 by 768
    // view the start button lands at 468, 522.
    const Place places[] = {
        {&m_btStart, {x - 44, h - 246}},        {&m_btOpenCard, {x + 15, h - 237}},
        {&m_btHintOx, {x - 102, h - 237}},      {&m_btScore[3], {x - 151, h - 186}},
        {&m_btScore[2], {x - 67, h - 186}},     {&m_btScore[1], {x + 15, h - 186}},
        {&m_btScore[0], {x + 98, h - 186}},     {&m_btCallBanker, {x - 99, h - 188}},
        {&m_btNoCallBanker, {x + 10, h - 188}},
    };
    // The moves are collected and applied together, so the buttons change place in one screen
    // update. The count is only a starting size, and buttons without a window are left out.
    HDWP positions = BeginDeferWindowPos(static_cast<int>(std::size(places)));
    for (const Place& place : places) {
        if (place.button->GetSafeHwnd() != nullptr) {
            // Each call may return a different handle, so the result has to be carried into the
            // next call and into EndDeferWindowPos.
            positions = DeferWindowPos(positions, place.button->GetSafeHwnd(), nullptr, place.at.x,
                                       place.at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    EndDeferWindowPos(positions);
}

// --- display state ---

void CTableView::SetBankerUser(WORD viewChair) {
    // Any chair outside the table clears the banker, which is how RestoreBetting reports that
    // there is none yet.
    m_wBankerUser = viewChair < GAME_PLAYER ? viewChair : INVALID_CHAIR;
    Redraw();
}

void CTableView::SetCallBankerUser(BYTE viewChair) {
    // Besides the calling tag, this value decides where DrawSeatClock puts the clock, so NO_SEAT
    // has to be restored once the calling is over.
    m_cbCallBankerUser = viewChair < GAME_PLAYER ? viewChair : NO_SEAT;
    Redraw();
}

void CTableView::SetWaitBet(bool wait) {
    m_bWaitBet = wait ? 1 : 0;
    Redraw();
}

void CTableView::SetWaitOpen(bool wait) {
    m_bWaitOpen = wait ? 1 : 0;
    Redraw();
}

void CTableView::SetLateJoin(bool lateJoin) {
    m_bLateJoin = lateJoin ? 1 : 0;
    Redraw();
}

void CTableView::SetShowAllValues(bool show) {
    m_bShowAllValues = show ? 1 : 0;
    Redraw();
}

void CTableView::SetBullValue(WORD viewChair, BYTE value) {
    // An invalid chair is ignored here, unlike in SetOpenTag and SetUserTableScore, where it
    // stands for the whole table.
    if (viewChair < GAME_PLAYER) {
        m_cbOxValue[viewChair] = value;
    }
    Redraw();
}

void CTableView::SetOpenTag(WORD viewChair, BYTE tag) {
    if (viewChair < GAME_PLAYER) {
        m_cbOpenTag[viewChair] = tag;
    } else {
        // A chair outside the table sets the tag of all seats at once; INVALID_CHAIR with tag 0
        // clears them.
        std::fill_n(m_cbOpenTag, GAME_PLAYER, tag);
    }
    Redraw();
}

void CTableView::SetResultFlag(WORD viewChair, BYTE flag) {
    if (viewChair < GAME_PLAYER) {
        m_cbResultFlag[viewChair] = flag;
    }
    Redraw();
}

void CTableView::SetUserTableScore(WORD viewChair, INT64 amount, bool /*animate*/) {
    if (viewChair < GAME_PLAYER) {
        m_lTableScore[viewChair] = amount;
    } else {
        // A chair outside the table clears all stakes, and the amount passed with it is not used.
        std::fill_n(m_lTableScore, GAME_PLAYER, INT64{0});
    }
    Redraw();
}

void CTableView::SetAutoOpenTag(bool show) {
    m_bAutoOpen = show ? 1 : 0;
    if (GetSafeHwnd() != nullptr) {
        if (show) {
            // Showing the tag again while it is up restarts its time, because the same timer id is
            // replaced.
            SetTimer(IDI_AUTO_OPEN_TAG, AUTO_OPEN_TAG_TIME);
        } else {
            KillTimer(IDI_AUTO_OPEN_TAG);
        }
    }
    Redraw();
}

// --- the deal ---

void CTableView::DispatchCard(WORD viewChair, BYTE card) {
    if (viewChair >= GAME_PLAYER) {
        return;
    }
    // Read before the card is added, since the queue counts as a running deal from then on. Only
    // the first card starts the timer; later ones wait their turn behind it.
    const bool wasEmpty = !IsDispatching();
    m_dealQueue.Add(DealItem{viewChair, card, 0});
    if (wasEmpty) {
        StartFlyingCard();
        SetTimer(IDI_SEND_CARD, SEND_CARD_INTERVAL);
    }
}

void CTableView::StartFlyingCard() {
    const CPoint target = m_ptLanding[m_dealQueue.ElementAt(0).wViewChair];
    m_ptDealCurrent = m_ptDealStart;
    const int dx = std::abs(target.x - m_ptDealStart.x) / DEAL_STEP_LENGTH;
    const int dy = std::abs(target.y - m_ptDealStart.y) / DEAL_STEP_LENGTH;
    // The longer axis sets the number of steps, about 80 pixels each: distances of 400 and 170
    // give 5 and 2, so 5 steps. The 1 covers a target closer than 80 on both axes, which would
    // otherwise lead to a division by zero in OnSendCardTimer.
    m_nDealSteps = std::max({dx, dy, 1});
    m_nDealStep = 0;
    CTovrelEngine* engine = CTovrelEngine::GetInstance();
    if (engine != nullptr) {
        engine->PlayGameSound(AfxGetInstanceHandle(), u"SEND_CARD");
    }
}

void CTableView::LandHead() {
    // The head is taken as a copy because the loop below overwrites its slot. Moving the rest down
    // by one keeps the cards in the order they were dispatched.
    const DealItem head = m_dealQueue.ElementAt(0);
    m_handCardControl[head.wViewChair].AppendCard(head.cbCardData);
    const int rest = m_dealQueue.GetCount() - 1;
    for (int i = 0; i < rest; ++i) {
        m_dealQueue.ElementAt(i) = m_dealQueue.ElementAt(i + 1);
    }
    m_dealQueue.SetSize(rest);
}

void CTableView::OnSendCardTimer() {
    if (!IsDispatching()) {
        KillTimer(IDI_SEND_CARD);
        return;
    }
    ++m_nDealStep;
    const DealItem& head = m_dealQueue.ElementAt(0);
    const CPoint target = m_ptLanding[head.wViewChair];
    // Odd view chairs move the card along x and even ones along y; the other coordinate stays at
    // the start.
    if (head.wViewChair % 2 == 1) {
        // Multiplying before dividing makes the last step hit the target exactly: a distance of
        // 450 in 5 steps gives 90, 180, 270, 360 and 450.
        m_ptDealCurrent.x = m_ptDealStart.x + (target.x - m_ptDealStart.x) * m_nDealStep / m_nDealSteps;
    } else {
        m_ptDealCurrent.y = m_ptDealStart.y + (target.y - m_ptDealStart.y) * m_nDealStep / m_nDealSteps;
    }
    if (m_nDealStep >= m_nDealSteps) {
        // LandHead shifts the queue, so the head reference above must not be read after this call.
        LandHead();
        if (!IsDispatching()) {
            KillTimer(IDI_SEND_CARD);
            // Sent only once the last card is in its hand and the timer is stopped.
            SendEngineMessage(IDM_SEND_CARD_FINISH, 0, 0);
        } else {
            StartFlyingCard();
        }
    }
    Redraw();
}

void CTableView::FinishDispatchCard() {
    // With no deal running nothing is sent, so a deal that has already ended is not reported a
    // second time.
    if (!IsDispatching()) {
        return;
    }
    // The card in flight is still the head of the queue, so it lands together with the waiting
    // ones, in dispatch order.
    for (int i = 0; i < m_dealQueue.GetCount(); ++i) {
        const DealItem& item = m_dealQueue.ElementAt(i);
        m_handCardControl[item.wViewChair].AppendCard(item.cbCardData);
    }
    // The queue is emptied before the engine is told, so a card dispatched in reply starts a new
    // deal instead of joining the old one.
    m_dealQueue.RemoveAll();
    if (GetSafeHwnd() != nullptr) {
        KillTimer(IDI_SEND_CARD);
    }
    SendEngineMessage(IDM_SEND_CARD_FINISH, 0, 0);
    Redraw();
}

// --- drawing ---

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    // The order of drawing is the stacking order: background, hands, seat details, tags, stakes,
    // the flying card and finally the hand values.
    DrawViewImage(dc, m_imageBack, 0);
    DrawViewImage(dc, m_imageCenter, 1);
    DrawCorner(dc, width, height);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_secondCardControl[seat].Draw(dc);
        m_handCardControl[seat].Draw(dc);
    }
    dc->SetTextAlign(TA_LEFT);
    dc->SetTextColor(WHITE);
    dc->SetBkMode(TRANSPARENT);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        if (user != nullptr) {
            DrawSeatUser(dc, seat, user);
        } else {
            // Painting also empties the hands of a chair without a user. The hands were already
            // drawn above, so the change shows from the next paint.
            m_handCardControl[seat].SetCards(nullptr, 0);
            m_secondCardControl[seat].SetCards(nullptr, 0);
            m_handCardControl[seat].SetOx(false);
        }
    }
    DrawTags(dc);
    if (m_wBankerUser < GAME_PLAYER && GetClientUserItem(m_wBankerUser) != nullptr) {
        const CPoint flag = m_seat[m_wBankerUser].bankerFlag;
        m_pngBankerFlag.DrawImage(dc, flag.x, flag.y);
    }
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        DrawSeatScore(dc, seat);
    }
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        // The own seat gets no open tag.
        if (seat != OWN_VIEW_CHAIR && m_cbOpenTag[seat] == 1 && GetClientUserItem(seat) != nullptr) {
            m_pngOpenTag.DrawImage(dc, m_seat[seat].value.x, m_seat[seat].value.y);
        }
    }
    DrawFlyingCard(dc);
    // Values share their point with the open tags, so they are drawn last and cover them.
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        DrawHandValue(dc, seat);
    }
}

void CTableView::DrawSeatUser(CDC* dc, WORD viewChair, IClientUserItem* user) {
    const SeatGeometry& geometry = m_seat[viewChair];
    const ClientUserInfo* info = user->GetUserInfo();
    const BYTE gender = info != nullptr ? info->cbGender : 0;
    DrawUserDynamicAvatar(dc, geometry.avatar.x, geometry.avatar.y, gender, viewChair, geometry.facing);
    if (viewChair == OWN_VIEW_CHAIR) {
        DrawOwnRow(dc, geometry.nameBlock, user);
    } else {
        DrawOtherRow(dc, viewChair, user);
    }
    const WORD seconds = GetUserClock(viewChair);
    // A clock at zero is not drawn.
    if (seconds != 0) {
        DrawSeatClock(dc, viewChair, user, seconds);
    }
    if (user->GetUserStatus() == US_READY) {
        m_pngReady.DrawImage(dc, geometry.ready.x, geometry.ready.y);
    }
}

void CTableView::DrawText(CDC* dc, LPCWSTR text, const CRect& rect, COLORREF colour) {
    // The device's DrawText takes a pointer to a rectangle it may change, so the caller's constant
    // one is copied.
    CRect place = rect;
    dc->SetTextColor(colour);
    dc->DrawText(text, -1, &place, ROW_FORMAT);
}

void CTableView::DrawOwnRow(CDC* dc, CPoint at, IClientUserItem* user) {
    CFont* oldFont = dc->SelectObject(&m_textFont);
    const int x0 = at.x;
    const int y0 = at.y;
    CString text;
    DrawText(dc, user->GetNickName(), CRect(x0, y0, x0 + 72, y0 + 12), NAME_COLOUR);
    text.Format(u"%I64d", user->GetUserScore());
    DrawText(dc, text, CRect(x0 + 150, y0 + 20, x0 + 222, y0 + 32), SCORE_COLOUR);
    DrawText(dc, GetLevelDescribe(user), CRect(x0, y0 + 20, x0 + 72, y0 + 32), WHITE);
    text.Format(u"%d", static_cast<int>(GetLevelNum(user)));
    DrawText(dc, text, CRect(x0 - 50, y0, x0 + 72, y0 + 32), WHITE);
    text.Format(u"%d", static_cast<int>(user->GetUserValueB()));
    DrawText(dc, text, CRect(x0 + 290, y0 + 20, x0 + 362, y0 + 32), SCORE_COLOUR);
    text.Format(u"%d", static_cast<int>(user->GetUserValueA()));
    DrawText(dc, text, CRect(x0 + 420, y0 + 20, x0 + 492, y0 + 32), SCORE_COLOUR);
    // The former font goes back so that m_textFont is not left selected in the device context; the
    // colour is set back to white because DrawText changes it for each piece.
    dc->SelectObject(oldFont);
    dc->SetTextColor(WHITE);
}

void CTableView::DrawOtherRow(CDC* dc, WORD viewChair, IClientUserItem* user) {
    const SeatGeometry& geometry = m_seat[viewChair];
    DrawSeatFrame(dc, geometry.seatFrame);
    CFont* oldFont = dc->SelectObject(&m_textFont);
    const int px = geometry.nameBlock.x;
    const int py = geometry.nameBlock.y;
    CString score;
    score.Format(u"%I64d", user->GetUserScore());
    DrawText(dc, user->GetNickName(), CRect(px, py, px + 72, py + 12), NAME_COLOUR);
    DrawText(dc, score, CRect(px, py + 20, px + 72, py + 32), SCORE_COLOUR);
    DrawText(dc, GetLevelDescribe(user), CRect(px, py + 38, px + 72, py + 50), WHITE);
    dc->SelectObject(oldFont);
    dc->SetTextColor(WHITE);
}

// Loaded once, on first use: a frame that does not load is not drawn, and not tried again every paint.
void CTableView::DrawSeatFrame(CDC* dc, CPoint at) {
    if (!m_userFrameTried) {
        m_userFrameTried = true;
        m_pngUserFrame.LoadImageW(AfxGetInstanceHandle(), u"USER_FRAME_PLAYER");
    }
    if (!m_pngUserFrame.IsNull()) {
        m_pngUserFrame.DrawImage(dc, at.x, at.y);
    }
}

void CTableView::DrawSeatClock(CDC* dc, WORD viewChair, IClientUserItem* user, WORD seconds) {
    const BYTE status = user->GetUserStatus();
    CPoint at = m_seat[viewChair].clock;
    // With nobody calling, a playing user's clock goes to the middle of the table, as does any
    // user's after a late join: 512, 424 on a 1024 by 768 view. Otherwise the own clock of a user
    // who is not playing sits beside the seat frame, and the rest stay at their seat's clock
    // point.
    if (m_cbCallBankerUser == NO_SEAT && (status == US_PLAYING || m_bLateJoin != 0)) {
        at = {m_width / 2, m_height / 2 + 40};
    } else if (viewChair == OWN_VIEW_CHAIR && status != US_PLAYING) {
        at = {m_seat[viewChair].seatFrame.x + 140, m_seat[viewChair].seatFrame.y - 40};
    }
    DrawClock(dc, at.x, at.y, seconds);
}

void CTableView::DrawClock(CDC* dc, int x, int y, WORD seconds) {
    m_pngTimeBack.DrawImage(dc, x - m_pngTimeBack.GetWidth() / 2, y - m_pngTimeBack.GetHeight() / 2);
    const int digitWidth = m_pngTimeNumber.GetWidth() / TIME_DIGITS;
    const int digitHeight = m_pngTimeNumber.GetHeight();
    int digits = 0;
    // The second condition makes zero count as one digit.
    for (int rest = seconds; rest > 0 || digits == 0; rest /= 10) {
        ++digits;
    }
    // Digits are drawn from the last to the first, moving left, and end up centred on x. For 15
    // with digits 20 wide and x at 100, the 5 is drawn at 100 and the 1 at 80, covering 80 to 120.
    int left = x + digitWidth * digits / 2 - digitWidth;
    const int top = y - digitHeight / 2 + 1;
    for (int rest = seconds, drawn = 0; drawn < digits; rest /= 10, ++drawn) {
        m_pngTimeNumber.DrawImage(dc, left, top, digitWidth, digitHeight, (rest % 10) * digitWidth, 0);
        left -= digitWidth;
    }
}

void CTableView::DrawCentred(CDC* dc, CPngImage& picture, int y) {
    picture.DrawImage(dc, (m_width - picture.GetWidth()) / 2, y);
}

void CTableView::DrawTags(CDC* dc) {
    const int c = m_height / 2;
    // The two waiting tags and the calling tag share one height, and these tests do not exclude
    // each other, so when several are set the later picture covers the earlier.
    if (m_bWaitBet != 0) {
        DrawCentred(dc, m_pngWaitBet, c - 24);
    }
    if (m_bWaitOpen != 0) {
        DrawCentred(dc, m_pngWaitOpen, c - 24);
    }
    if (m_bAutoOpen != 0) {
        DrawCentred(dc, m_pngAutoOpen, c + 90);
    }
    if (m_cbCallBankerUser != NO_SEAT) {
        DrawCentred(dc, m_pngCallBanker, c - 24);
    }
}

void CTableView::DrawSeatScore(CDC* dc, WORD viewChair) {
    const INT64 score = m_lTableScore[viewChair];
    if (score == 0 || GetClientUserItem(viewChair) == nullptr) {
        return;
    }
    // The middle cell is used until the seat's result flag is set; after that a positive amount
    // takes the first cell and a negative one the third.
    int cell = 1;
    if (m_cbResultFlag[viewChair] != 0) {
        cell = score > 0 ? 0 : 2;
    }
    const CPoint box = m_seat[viewChair].scoreBox;
    const int cellWidth = m_imageScore.GetWidth() / SCORE_CELLS;
    m_imageScore.TransDrawImage(dc, box.x, box.y, cellWidth, m_imageScore.GetHeight(), cell * cellWidth, 0,
                                RGB(255, 0, 255));
    CString amount;
    amount.Format(u"%I64d", score);
    CFont* oldFont = dc->SelectObject(&m_scoreFont);
    CRect rect(box.x, box.y + 8, box.x + 73, box.y + 31);
    DrawTextString(dc, amount, SEAT_SCORE_COLOUR, BLACK, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(oldFont);
}

void CTableView::DrawFlyingCard(CDC* dc) {
    if (!IsDispatching()) {
        return;
    }
    const int cellWidth = m_imageCard.GetWidth() / 13;
    const int cellHeight = m_imageCard.GetHeight() / 5;
    // The picture is the same cell, column 2 of row 4 counted from zero, whatever card is at the
    // head of the queue, so the flight does not give the card away.
    m_imageCard.TransDrawImage(dc, m_ptDealCurrent.x - cellWidth / 2, m_ptDealCurrent.y - cellHeight / 2 + 10,
                               cellWidth, cellHeight, 2 * cellWidth, 4 * cellHeight, RGB(255, 0, 255));
}

void CTableView::DrawHandValue(CDC* dc, WORD viewChair) {
    const BYTE value = m_cbOxValue[viewChair];
    // Other seats' values stay hidden until SetShowAllValues turns them on; the own value is shown
    // as soon as it is set.
    if (value == NO_VALUE || GetClientUserItem(viewChair) == nullptr ||
        (m_bShowAllValues == 0 && viewChair != OWN_VIEW_CHAIR)) {
        return;
    }
    const CPoint at = m_seat[viewChair].value;
    if (value == 0) {
        m_pngValueZero.DrawImage(dc, at.x, at.y);
        return;
    }
    m_pngCowValue.DrawImage(dc, at.x, at.y);
    // Ten points and the special hands get the double picture instead of a digit. A value from 1
    // to 9 picks its cell in the number strip: 7 starts six cell widths in, since the strip has no
    // zero.
    if (value == OX_VALUE_BULL_BULL || value > 101) {
        m_pngDoubleCow.DrawImage(dc, at.x, at.y);
    } else if (value <= 9) {
        const int cellWidth = m_pngNumber.GetWidth() / NUMBER_CELLS;
        m_pngNumber.DrawImage(dc, at.x + 40, at.y, cellWidth, m_pngNumber.GetHeight(),
                              (value - 1) * cellWidth, 0);
    }
}

} // namespace Norwyn
