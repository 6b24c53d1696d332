/*
 * Runs the five-seat table window: it creates the child controls, places them around the view
 * centre, turns button clicks into engine messages, steps the animations and paints the table.
 * LayoutControls fills the points that the animations and the painting read, so it has to run
 * before a deal or comparison has real targets. One timer, IDI_CARTOON, drives dealing, comparing
 * and opening together, while chips and score numbers have timers of their own. A step changes
 * members and asks for a repaint; the paint methods derive the picture from those members. A deal,
 * comparison or opening that ends or is cut short reports to the engine, but ResetGameView drops
 * them without a message.
 */
#include "CTableView.h"

#include "SaturatingAmount.h"
#include "classlib/CWinApp.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace Hessory {

namespace {

// Magenta, passed as the key colour to the TransDrawImage calls below.
constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);
constexpr UINT IDB_TABLE = 174;
constexpr UINT IDB_BACKGROUND = 175;
constexpr UINT IDB_BANKER = 179;
constexpr UINT IDB_POINTER = 188;
constexpr UINT IDB_POT_DIGITS = 192;
constexpr int POT_DIGIT_WIDTH = 14;
// Frames lying side by side in the VS picture. The 18 steps of VS_STEPS run through the strip
// three times.
constexpr int VS_FRAMES = 6;
// Distance of either hand's middle from the compare centre, so the two hands meet 230 pixels
// apart.
constexpr int COMPARE_SPREAD = 115;
constexpr int COMPARE_PIXELS_PER_STEP = 30;
constexpr int BACK_GAP = 20;
constexpr int DEAL_DIVISOR = 7;

// A COLORREF is 0x00BBGGRR, with red in the lowest byte: 0x00FDFF is red 0xFF, green 0xFD and blue
// 0, a yellow.
constexpr COLORREF NAME_COLOUR = 0x00FDFF;
constexpr COLORREF AMOUNT_COLOUR = 0x00FFA2;
constexpr COLORREF TOTAL_COLOUR = 0x28C8FA;
constexpr COLORREF HINT_COLOUR = 0x323232;
constexpr COLORREF HINT_OUTLINE = 0x00AA00;
constexpr COLORREF CLOCK_TEXT = 0xFAFAFA;
constexpr COLORREF IDLE_TEXT = 0xDCDCDC;
constexpr COLORREF BLACK = 0;

struct ButtonPlace {
    // A pointer to member, so that one static table can describe the buttons and OnCreate can
    // apply it to its own instance with this->*.
    CSkinButton CTableView::*button;
    UINT id;
    UINT bitmap;
    // Created with WS_DISABLED. These are the same five buttons that ResetGameView disables rather
    // than hides.
    bool disabled;
};

// What a button click sends to the engine. Two buttons may share a message and differ in the
// parameters: IDC_CONFIRM sends IDM_CONFIRM with 0, 0 and IDC_FOLLOW sends it with 1, 1.
struct ButtonCommand {
    UINT id;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
constexpr ButtonCommand BUTTON_COMMANDS[] = {
    {IDC_START, IDM_START, 0, 0},
    {IDC_MAX_SCORE, IDM_MAX_SCORE, 0, 0},
    {IDC_MIN_SCORE, IDM_MIN_SCORE, 0, 0},
    {IDC_CONFIRM, IDM_CONFIRM, 0, 0},
    {IDC_ADD_SCORE, IDM_ADD_SCORE, 0, 0},
    {IDC_LOOK_CARD, IDM_LOOK_CARD, 0, 0},
    {IDC_COMPARE_CARD, IDM_COMPARE_CARD, 0, 0},
    {IDC_FOLLOW, IDM_CONFIRM, 1, 1},
    {IDC_GIVE_UP, IDM_GIVE_UP, 0, 0},
    {IDC_OPEN_CARD, IDM_OPEN_CARD, 0, 0},
    {IDC_CANCEL_ADD, IDM_CANCEL_ADD, 0, 0},
};

// Per seat: avatar and name point, clock, ready, card anchor and alignment, score number and alignment,
// banker mark and chip origin (from the avatar point) and the deal target (from the card origin).
struct SeatPlace {
    // An offset from the view centre, like the other CPoint members; the CSize members are added
    // to a point that was already placed.
    CPoint avatar;
    CPoint clock;
    CPoint ready;
    CPoint anchor;
    int alignY;
    CPoint score;
    // An alignment code of CScoreNumber::SetPosition. Seats 0 and 1 use 2 and seats 3 and 4 use 0,
    // so the numbers on both sides grow toward the middle of the table.
    int scoreAlign;
    CSize banker;
    CSize chips;
    // Moves the landing point away from the origin of a full hand. The comparison also starts and
    // ends its flights at the resulting m_dealTarget.
    CSize deal;
};
// Indexed by view seat. In a 1024 x 768 view the centre is (512, 384), so seat 0's avatar lies at
// (812, 173) and its chips start 50 pixels lower, at (812, 223).
constexpr SeatPlace SEAT_PLACES[SEAT_COUNT] = {
    {{300, -211},
     {135, -150},
     {105, -180},
     {225, -150},
     ALIGN_CENTRE,
     {165, -170},
     2,
     {0, -45},
     {0, 50},
     {0, 0}},
    {{300, 0}, {155, -15}, {105, 35}, {225, 69}, ALIGN_CENTRE, {165, 40}, 2, {0, -45}, {0, 30}, {-40, 60}},
    {{-10, 199}, {-60, 295}, {10, 86}, {10, 193}, ALIGN_END, {-50, 130}, 2, {45, 10}, {0, -10}, {0, -20}},
    {{-355, 0},
     {-160, -15},
     {-105, 35},
     {-235, 69},
     ALIGN_CENTRE,
     {-180, 40},
     0,
     {0, -45},
     {0, 30},
     {40, 39}},
    {{-355, -211},
     {-140, -150},
     {-105, -180},
     {-235, -150},
     ALIGN_CENTRE,
     {-180, -170},
     0,
     {0, -45},
     {0, 50},
     {80, 20}},
};
// Deal speed and direction per seat.
constexpr int DEAL_SPEED[SEAT_COUNT] = {4, 3, 2, 2, 2};
// The sign of the horizontal step: cards for seat 1 fly right, those for the other seats left. It
// has to agree with where the target lies from the deal start, at least for seat 0, whose arrival
// is judged on x.
constexpr int DEAL_DIRECTION_X[SEAT_COUNT] = {-1, 1, -1, -1, -1};
// Seat 0 has no vertical movement, so its card flies level and StepDeal tests x for it. The other
// seats move down and are tested on y.
constexpr int DEAL_DIRECTION_Y[SEAT_COUNT] = {0, 1, 1, 1, 1};

// The point step/steps of the way along a straight line; steps must not be 0. Multiplying before
// dividing keeps the fraction: 100 pixels at step 5 of 8 give 500 / 8 = 62, where 100 / 8 * 5
// would give 60. At step == steps the result is exactly the end point.
CPoint Between(CPoint from, CPoint to, int step, int steps) {
    return {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
}

} // namespace

// The buttons have no entries here, because their WM_COMMAND is taken by the OnCommand override.
BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

CTableView::CTableView() {
    // The member initializer leaves zeros, and 0 is a real seat. StartOpenAnimation fills a slot
    // only when it holds INVALID_CHAIR, so the slots have to be marked empty first.
    std::fill(std::begin(m_openSeats), std::end(m_openSeats), INVALID_CHAIR);
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_table.LoadFromResource(instance, IDB_TABLE);
    m_backgroundTile.LoadFromResource(instance, IDB_BACKGROUND);
    m_bankerMark.LoadFromResource(instance, IDB_BANKER);
    m_pointer.LoadFromResource(instance, IDB_POINTER);
    m_potDigits.LoadFromResource(instance, IDB_POT_DIGITS);
    m_vsPicture.LoadImageW(instance, u"VS_CARD");
}

CTableView::~CTableView() = default;

// Creates the children with empty rectangles; LayoutControls positions them later. Returning -1
// makes the window creation fail, as WM_CREATE defines it.
int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    const CRect none(0, 0, 0, 0);
    m_scoreWindow.Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, none, this, IDC_SCORE_WINDOW);
    static constexpr ButtonPlace BUTTONS[] = {
        {&CTableView::m_btStart, IDC_START, 176, false},
        {&CTableView::m_btMaxScore, IDC_MAX_SCORE, 170, false},
        {&CTableView::m_btMinScore, IDC_MIN_SCORE, 171, false},
        {&CTableView::m_btConfirm, IDC_CONFIRM, 186, false},
        {&CTableView::m_btCancel, IDC_CANCEL_ADD, 193, false},
        {&CTableView::m_btOpenCard, IDC_OPEN_CARD, 189, false},
        {&CTableView::m_btAddScore, IDC_ADD_SCORE, 177, true},
        {&CTableView::m_btCompareCard, IDC_COMPARE_CARD, 181, true},
        {&CTableView::m_btGiveUp, IDC_GIVE_UP, 183, true},
        {&CTableView::m_btLookCard, IDC_LOOK_CARD, 185, true},
        {&CTableView::m_btFollow, IDC_FOLLOW, 182, true},
    };
    for (const ButtonPlace& place : BUTTONS) {
        // The table stores which member to use, and this binds it to the current view.
        CSkinButton& button = this->*place.button;
        const DWORD style = WS_CHILD | (place.disabled ? DWORD{WS_DISABLED} : DWORD{0});
        button.Create(nullptr, style, none, this, place.id);
        button.SetButtonImage(place.bitmap, AfxGetInstanceHandle(), false, false);
        button.ShowWindow(SW_HIDE);
    }
    m_addScoreControl.Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, none, this, IDC_ADD_SCORE_PANEL);
    // Hidden for good: a child that was never hidden would show with its parent.
    m_scoreWindow.ShowWindow(SW_HIDE);
    m_addScoreControl.ShowWindow(SW_HIDE);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        // The card controls stay visible from the start; an empty hand is expressed by SetCards
        // with a count of 0, not by hiding the window.
        m_cardControl[seat].Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, none, this,
                                   IDC_CARD_CONTROL + seat);
        // Gives the control its own seat number along with the message for a click on it.
        // IDM_COMPARE_USER is 1024 + 110 = 1134, so the cast to WORD loses nothing.
        m_cardControl[seat].SetClickMessage(seat, static_cast<WORD>(IDM_COMPARE_USER));
    }
    m_font.CreateFontW(this, u"宋体", 12, 400);
    m_totalFont.CreateFontW(this, u"宋体", 14, 700);
    m_hintFont.CreateFontW(this, u"宋体", 15, 700);
    return 0;
}

// Looks the control id up in BUTTON_COMMANDS and forwards the entry to the engine. Ids without an
// entry go to the base class; TRUE reports the command as handled. A new button needs a row there
// as well as one in OnCreate.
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

// --- layout ---

void CTableView::LayoutControls(int width, int height) {
    const int x0 = width / 2;
    const int y0 = height / 2;
    const CPoint centre(x0, y0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const SeatPlace& place = SEAT_PLACES[seat];
        m_ptAvatar[seat] = centre + CSize(place.avatar.x, place.avatar.y);
        m_ptNickName[seat] = m_ptAvatar[seat];
        m_ptClock[seat] = centre + CSize(place.clock.x, place.clock.y);
        m_ptReady[seat] = centre + CSize(place.ready.x, place.ready.y);
        m_cardAnchor[seat] = centre + CSize(place.anchor.x, place.anchor.y);
        m_cardControl[seat].SetAnchor(m_cardAnchor[seat].x, m_cardAnchor[seat].y, ALIGN_CENTRE, place.alignY);
        m_scoreNumber[seat].SetPosition(x0 + place.score.x, y0 + place.score.y, place.scoreAlign);
        m_bankerPoint[seat] = m_ptAvatar[seat] + place.banker;
        m_chipOrigin[seat] = m_ptAvatar[seat] + place.chips;
        // A whole hand's place: the cards fly to where three of them will lie.
        m_dealTarget[seat] =
            CCardControl::OriginFor(m_cardAnchor[seat].x, m_cardAnchor[seat].y, ALIGN_CENTRE, place.alignY,
                                    HAND_CARD_COUNT, m_cardControl[seat].GetCardSpace()) +
            place.deal;
    }
    // With these flags SetWindowPos ignores the zero sizes and the null insert-after window, so
    // the calls below move the buttons and leave size, z-order and activation alone.
    const UINT keep = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_btStart.SetWindowPos(nullptr, x0 + 53, y0 + 258, 0, 0, keep);
    m_btAddScore.SetWindowPos(nullptr, x0 + 22, y0 + 281, 0, 0, keep);
    m_btFollow.SetWindowPos(nullptr, x0 + 95, y0 + 268, 0, 0, keep);
    m_btLookCard.SetWindowPos(nullptr, x0 + 165, y0 + 244, 0, 0, keep);
    m_btGiveUp.SetWindowPos(nullptr, x0 + 284, y0 + 156, 0, 0, keep);
    m_btCompareCard.SetWindowPos(nullptr, x0 + 229, y0 + 204, 0, 0, keep);
    // The same spot as the compare button, so the two are meant to take turns there and not to be
    // shown together.
    m_btOpenCard.SetWindowPos(nullptr, x0 + 229, y0 + 204, 0, 0, keep);
    m_btMinScore.SetWindowPos(nullptr, x0 + 220, y0 + 203, 0, 0, keep);
    m_btMaxScore.SetWindowPos(nullptr, x0 + 100, y0 + 280, 0, 0, keep);
    m_btCancel.SetWindowPos(nullptr, x0 + 153, y0 + 280, 0, 0, keep);
    m_btConfirm.SetWindowPos(nullptr, x0 + 205, y0 + 280, 0, 0, keep);
    m_addScoreControl.MoveTo(x0 + 80, y0 + 200);
    CRect scoreRect;
    // The rectangle is in screen coordinates, which does not matter because only its width is used
    // for centring.
    m_scoreWindow.GetWindowRect(&scoreRect);
    m_scoreWindow.SetWindowPos(nullptr, (width - scoreRect.Width()) / 2, y0 - 190, 0, 0, keep);
    m_jettonControl.SetOrigin(x0, y0 - 35);
    // Two fifths down the view: with a height of 800 the hands meet at y = 320, 80 pixels above
    // the middle.
    m_compareCentre = CPoint(x0, 2 * height / 5);
}

// --- setters ---

void CTableView::SetUserTableScore(WORD viewSeat, INT64 total, INT64 added) {
    if (viewSeat == INVALID_CHAIR) {
        std::fill(std::begin(m_tableScore), std::end(m_tableScore), 0);
    } else if (viewSeat < SEAT_COUNT) {
        m_tableScore[viewSeat] = total;
        m_jettonControl.AddChips(added, m_chipOrigin[viewSeat].x, m_chipOrigin[viewSeat].y);
    }
    Repaint();
}

// The timer is set only when StartFlight reports something to move; OnTimer kills it once Step
// reports the end.
void CTableView::StartChipMove() {
    if (m_jettonControl.StartFlight()) {
        SetTimer(IDI_MOVE_JETTON, JETTON_INTERVAL);
        Repaint();
    }
}

void CTableView::FinishChipMove() {
    if (m_jettonControl.FinishAll()) {
        KillTimer(IDI_MOVE_JETTON);
        Repaint();
    }
}

// The chips get their new destination first, because StartFlight then decides whether there is a
// flight to time.
void CTableView::MoveChipsToWinner(WORD viewSeat) {
    if (viewSeat >= SEAT_COUNT) {
        return;
    }
    m_jettonControl.MoveAllTo(m_chipOrigin[viewSeat].x, m_chipOrigin[viewSeat].y);
    if (m_jettonControl.StartFlight()) {
        SetTimer(IDI_MOVE_JETTON, JETTON_INTERVAL);
    }
    Repaint();
}

void CTableView::StartScoreRoll() {
    bool started = false;
    for (CScoreNumber& number : m_scoreNumber) {
        // StartRoll stands on the left of || on purpose. The other way round, the first number
        // that starts would short-circuit the rest and they would not roll.
        started = number.StartRoll() || started;
    }
    if (started) {
        SetTimer(IDI_NUMBER_SCORE, NUMBER_INTERVAL);
        Repaint();
    }
}

void CTableView::StopScoreRoll() {
    bool changed = false;
    for (CScoreNumber& number : m_scoreNumber) {
        // The same order as in StartScoreRoll, so that StopRoll reaches every seat's number even
        // after one has reported a change.
        changed = number.StopRoll() || changed;
    }
    if (changed) {
        KillTimer(IDI_NUMBER_SCORE);
        Repaint();
    }
}

void CTableView::SetCompareHint(WORD hint) {
    m_compareHint = hint;
    Repaint();
}

void CTableView::SetBankerUser(WORD viewSeat) {
    m_bankerSeat = viewSeat;
    Repaint();
}

void CTableView::SetBetLimits(INT64 cap, INT64 cell) {
    m_betCap = cap;
    m_cellScore = cell;
    Repaint();
}

// Null flags leave the stored choices as they are. Switching off makes the card controls
// unselectable but keeps m_selectable, which is why DrawPointers checks m_compareChoose first.
void CTableView::SetCompareChoose(bool on, const int flags[SEAT_COUNT]) {
    m_compareChoose = on ? 1 : 0;
    if (flags != nullptr) {
        for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
            m_selectable[seat] = flags[seat];
            m_cardControl[seat].SetSelectable(flags[seat] == 1);
        }
    }
    Repaint();
    if (!on) {
        for (CCardControl& control : m_cardControl) {
            control.SetSelectable(false);
        }
    }
}

// Clears the old snapshot in both cases, so calling it with false simply drops it. A seat without
// a user keeps 0, which SeatAmount reads as no snapshot.
void CTableView::SetScoreSnapshot(bool take) {
    std::fill(std::begin(m_scoreSnapshot), std::end(m_scoreSnapshot), 0);
    if (take) {
        for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
            if (IClientUserItem* user = GetClientUserItem(seat)) {
                m_scoreSnapshot[seat] = user->GetUserScore();
            }
        }
    }
}

// Stores without repainting; SeatAmount picks the value up at the next paint.
void CTableView::SetInPlay(WORD viewSeat, bool inPlay) {
    if (viewSeat < SEAT_COUNT) {
        m_inPlay[viewSeat] = inPlay ? 1 : 0;
    }
}

void CTableView::RefreshView() {
    Repaint();
}

// Returns the view to an empty table in mid-animation or not, keeping the positions set by the
// layout. It asks for no repaint itself.
void CTableView::ResetGameView() {
    KillTimer(IDI_CARTOON);
    KillTimer(IDI_MOVE_JETTON);
    KillTimer(IDI_NUMBER_SCORE);
    // Has to go with the KillTimer above: if it stayed 1, StartCartoonTimer would take the timer
    // for running and later animations would stand still.
    m_cartoonRunning = 0;
    std::fill(std::begin(m_openSeats), std::end(m_openSeats), INVALID_CHAIR);
    std::fill(std::begin(m_scoreSnapshot), std::end(m_scoreSnapshot), 0);
    m_dealQueue.RemoveAll();
    m_dealPosition = CPoint();
    m_compareStep = 0;
    m_compareSteps = 0;
    m_compareSeats[0] = m_compareSeats[1] = INVALID_CHAIR;
    m_compareLoser = INVALID_CHAIR;
    std::fill(std::begin(m_tableScore), std::end(m_tableScore), 0);
    std::fill(std::begin(m_selectable), std::end(m_selectable), 0);
    m_bankerSeat = INVALID_CHAIR;
    m_compareHint = HINT_NONE;
    m_betCap = 0;
    m_cellScore = 0;
    m_openStep = 0;
    m_openRunning = 0;
    m_shake = 0;
    m_compareChoose = 0;
    std::fill(std::begin(m_inPlay), std::end(m_inPlay), 0);
    for (CSkinButton* button :
         {&m_btStart, &m_btCancel, &m_btConfirm, &m_btMaxScore, &m_btMinScore, &m_btOpenCard}) {
        button->ShowWindow(SW_HIDE);
    }
    m_addScoreControl.ShowWindow(SW_HIDE);
    // These five are disabled and keep their visibility, unlike the group above, which is hidden.
    for (CSkinButton* button : {&m_btAddScore, &m_btCompareCard, &m_btGiveUp, &m_btLookCard, &m_btFollow}) {
        button->EnableWindow(FALSE);
    }
    for (CScoreNumber& number : m_scoreNumber) {
        number.Reset();
    }
    m_jettonControl.Reset();
    m_scoreWindow.ShowWindow(SW_HIDE);
    for (CCardControl& control : m_cardControl) {
        control.SetCards(nullptr, 0);
    }
}

// --- timers and animations ---

void CTableView::PlayViewSound(LPCWSTR name) {
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PlayGameSound(AfxGetInstanceHandle(), name);
    }
}

// Starts the shared timer unless it already runs. The interval of the first animation then holds
// for those that join it, since a later call changes nothing.
void CTableView::StartCartoonTimer(UINT interval) {
    if (m_cartoonRunning == 0) {
        SetTimer(IDI_CARTOON, interval);
        m_cartoonRunning = 1;
    }
}

void CTableView::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_CARTOON: {
        // The three steps are stored in variables before the test, so an active opening cannot
        // short-circuit the others. The queue is checked first because StepDeal reads its first
        // element.
        const bool opening = StepOpen();
        const bool comparing = StepCompare();
        const bool dealing = m_dealQueue.GetCount() > 0 && StepDeal();
        // The timer stops only when none of the three has work left. The Finish and Stop methods
        // rely on this: they leave the timer alone and the next idle tick kills it.
        if (!opening && !comparing && !dealing) {
            KillTimer(IDI_CARTOON);
            m_cartoonRunning = 0;
        }
        return;
    }
    case IDI_MOVE_JETTON: {
        if (!m_jettonControl.Step()) {
            // Step has no movement left to report, so the whole view is painted once more in its
            // final state.
            KillTimer(IDI_MOVE_JETTON);
            Repaint();
            return;
        }
        // Only where chips were and are now.
        RECT dirty;
        m_jettonControl.GetDirtyRect(&dirty);
        const CRect area(dirty);
        if (!area.IsRectEmpty()) {
            InvalidGameView(area.left, area.top, area.Width(), area.Height());
        }
        return;
    }
    case IDI_NUMBER_SCORE: {
        bool moved = false;
        for (CScoreNumber& number : m_scoreNumber) {
            // Every number takes its step on each tick; the timer ends with the first tick on
            // which none of them moved.
            if (number.Step()) {
                moved = true;
                Repaint();
            }
        }
        if (!moved) {
            KillTimer(IDI_NUMBER_SCORE);
        }
        return;
    }
    default:
        CTovrelViewGDI::OnTimer(id);
    }
}

// Queues a card for a seat; the cards fly one at a time in the order they were added. Only the
// card that finds the queue empty sets the start point, the sound and the timer, as StepDeal
// starts the following ones itself.
void CTableView::DispatchCard(WORD viewSeat, BYTE card) {
    if (viewSeat >= SEAT_COUNT) {
        return;
    }
    m_dealQueue.Add(DealItem{viewSeat, card});
    if (m_dealQueue.GetCount() == 1) {
        CRect client;
        GetClientRect(&client);
        m_dealStart = CPoint(client.Width() / 2 + 200, client.Height() / 2 - 308);
        m_dealPosition = m_dealStart;
        StartCartoonTimer(DEAL_INTERVAL);
        PlayViewSound(u"SEND_CARD");
    }
}

void CTableView::StartNextDealCard() {
    m_dealPosition = m_dealStart;
    PlayViewSound(u"SEND_CARD");
}

// Moves the first queued card one step and puts it in the seat's hand when it arrives. Needs a
// queue that is not empty. Returns false after the last card, once the finish message is sent.
bool CTableView::StepDeal() {
    // A copy, not a reference, as the element is removed from the queue further down.
    const DealItem item = m_dealQueue[0];
    const WORD seat = item.seat;
    const CPoint target = m_dealTarget[seat];
    // A step is a seventh of the whole distance times the seat's speed, with the division done
    // first. For 350 pixels at speed 2 that is 350 / 7 * 2 = 100 a tick, so the card arrives on
    // the fourth tick, at 400.
    const int stepX =
        std::abs(target.x - m_dealStart.x) / DEAL_DIVISOR * DEAL_DIRECTION_X[seat] * DEAL_SPEED[seat];
    // At least a pixel toward the target on the axis that decides the arrival, so every card arrives.
    int stepY = std::abs(target.y - m_dealStart.y) / DEAL_DIVISOR * DEAL_DIRECTION_Y[seat] * DEAL_SPEED[seat];
    // A distance under 7 pixels divides to 0, and the card would hang in place with the queue
    // blocked behind it. Seat 0 is therefore moved at least one pixel left.
    const int arrivalStepX = seat == 0 ? std::min(stepX, -1) : stepX;
    if (seat != 0) {
        stepY = std::max(stepY, 1);
    }
    m_dealPosition.Offset(arrivalStepX, stepY);
    // The card may overshoot, so the test is an inequality. It does not matter that the last
    // position is not the target, because the hand is drawn by its control from here on.
    const bool arrived = seat == 0 ? m_dealPosition.x <= target.x : m_dealPosition.y >= target.y;
    if (arrived) {
        CCardControl& control = m_cardControl[seat];
        // The check keeps cards[count] inside the array. A card for a hand that is already full is
        // dropped, but still leaves the queue.
        if (control.GetCardCount() < HAND_CARD_COUNT) {
            BYTE cards[HAND_CARD_COUNT] = {};
            const int count = control.GetCards(cards, HAND_CARD_COUNT);
            cards[count] = item.card;
            control.SetCards(cards, count + 1);
        }
        m_dealQueue.RemoveAt(0);
        if (m_dealQueue.GetCount() == 0) {
            Repaint();
            SendEngineMessage(IDM_SEND_CARD_FINISH, 0, 0);
            return false;
        }
        StartNextDealCard();
    }
    Repaint();
    return true;
}

// Puts the cards still queued into the hands at once, in queue order and with the same limit as
// StepDeal. On an empty queue it returns early, so the engine gets no second finish message.
void CTableView::FinishDispatchCard() {
    if (m_dealQueue.GetCount() == 0) {
        return;
    }
    for (int i = 0; i < m_dealQueue.GetCount(); ++i) {
        CCardControl& control = m_cardControl[m_dealQueue[i].seat];
        if (control.GetCardCount() < HAND_CARD_COUNT) {
            BYTE cards[HAND_CARD_COUNT] = {};
            const int count = control.GetCards(cards, HAND_CARD_COUNT);
            cards[count] = m_dealQueue[i].card;
            control.SetCards(cards, count + 1);
        }
    }
    m_dealQueue.RemoveAll();
    SendEngineMessage(IDM_SEND_CARD_FINISH, 0, 0);
    Repaint();
}

// Starts a comparison unless one is running or a seat is out of range; m_compareLoser doubles as
// the running flag. Both hands are emptied in their controls, since DrawCompare draws them in
// flight.
void CTableView::StartCompareAnimation(const WORD seats[2], WORD loserSeat) {
    if (m_compareLoser != INVALID_CHAIR || seats[0] >= SEAT_COUNT || seats[1] >= SEAT_COUNT ||
        loserSeat >= SEAT_COUNT) {
        return;
    }
    m_compareSeats[0] = seats[0];
    m_compareSeats[1] = seats[1];
    m_compareLoser = loserSeat;
    m_compareStep = 0;
    // The longest distance on either axis sets the length of one flight, at about 30 pixels a
    // step: 300 pixels give 10 steps. The minimum of 2 also keeps Between from dividing by 0.
    int steps = 2;
    for (WORD seat : m_compareSeats) {
        steps = std::max(steps, std::abs(m_dealTarget[seat].x - m_compareCentre.x) / COMPARE_PIXELS_PER_STEP);
        steps = std::max(steps, std::abs(m_dealTarget[seat].y - m_compareCentre.y) / COMPARE_PIXELS_PER_STEP);
        m_cardControl[seat].SetCards(nullptr, 0);
    }
    m_compareSteps = static_cast<WORD>(steps);
    StartCartoonTimer(ANIMATION_INTERVAL);
    PlayViewSound(u"CENTER_SEND_CARD");
}

bool CTableView::StepCompare() {
    if (m_compareLoser == INVALID_CHAIR) {
        return false;
    }
    ++m_compareStep;
    Repaint();
    // One flight in, the VS phase and one flight back. With 10 steps a flight that is 10 + 18 + 10
    // = 38 ticks, or 3.8 seconds at 100 ms.
    if (m_compareStep >= 2 * m_compareSteps + VS_STEPS) {
        EndCompare();
        return false;
    }
    return true;
}

// Marks the loser and gives both seats three zero cards in place of the hands that were emptied at
// the start.
void CTableView::EndCompare() {
    const BYTE backs[HAND_CARD_COUNT] = {0, 0, 0};
    m_cardControl[m_compareLoser].SetCardMark(MARK_LOST);
    for (WORD seat : m_compareSeats) {
        m_cardControl[seat].SetCards(backs, HAND_CARD_COUNT);
    }
    // Cleared before the message goes out, and after the seats were used above, so IsComparing is
    // already false when the engine hears of the end.
    m_compareSeats[0] = m_compareSeats[1] = INVALID_CHAIR;
    m_compareLoser = INVALID_CHAIR;
    m_compareStep = 0;
    m_compareSteps = 0;
    SendEngineMessage(IDM_FALSH_CARD_FINISH, 0, 0);
}

void CTableView::StopCompareAnimation() {
    if (m_compareLoser != INVALID_CHAIR) {
        EndCompare();
        // EndCompare does not repaint; StepCompare has done so by the time it calls it, but here
        // it is still needed.
        Repaint();
    }
}

// Adds seats to the opening slot by slot. A slot already in use keeps its seat, and a call during
// a running opening does not restart its step count.
void CTableView::StartOpenAnimation(const WORD seats[SEAT_COUNT]) {
    for (WORD slot = 0; slot < SEAT_COUNT; ++slot) {
        if (seats[slot] < SEAT_COUNT && m_openSeats[slot] == INVALID_CHAIR) {
            m_openSeats[slot] = seats[slot];
        }
    }
    m_openRunning = 1;
    StartCartoonTimer(ANIMATION_INTERVAL);
}

bool CTableView::StepOpen() {
    if (m_openRunning == 0) {
        return false;
    }
    ++m_openStep;
    Repaint();
    // Flips between 0 and 1, so DrawBackground shifts the table on every other step.
    m_shake = m_shake == 0 ? 1 : 0;
    // The random 0 or 1 makes the mark sometimes repeat or skip a frame; the remainder keeps it
    // below MARK_COUNT.
    const WORD frame = static_cast<WORD>((std::rand() % 2 + m_openStep + 1) % MARK_COUNT);
    for (WORD seat : m_openSeats) {
        if (seat < SEAT_COUNT) {
            m_cardControl[seat].SetCardMark(frame);
        }
    }
    // Time is counted in steps of 100 ms, so 2200 ms is reached at step 22.
    if (static_cast<UINT>(m_openStep) * ANIMATION_INTERVAL >= OPEN_DURATION) {
        EndOpen();
        return false;
    }
    return true;
}

void CTableView::EndOpen() {
    m_shake = 0;
    m_openRunning = 0;
    m_openStep = 0;
    // By reference, because the loop also empties the slots for the next opening.
    for (WORD& seat : m_openSeats) {
        if (seat < SEAT_COUNT) {
            m_cardControl[seat].SetCardMark(MARK_NONE);
        }
        seat = INVALID_CHAIR;
    }
    // The same message that ends a comparison; the engine is not told here which of the two
    // finished.
    SendEngineMessage(IDM_FALSH_CARD_FINISH, 0, 0);
    Repaint();
}

void CTableView::StopOpenAnimation() {
    if (m_openRunning != 0) {
        EndOpen();
    }
}

// --- drawing ---

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    const int x0 = width / 2;
    const int y0 = height / 2;
    DrawBackground(dc, width, height);
    if (m_openRunning == 0) {
        DrawSeats(dc);
        if (m_bankerSeat < SEAT_COUNT) {
            m_bankerMark.TransDrawImage(dc, m_bankerPoint[m_bankerSeat].x, m_bankerPoint[m_bankerSeat].y,
                                        KEY_COLOUR);
        }
        m_jettonControl.Draw(dc);
        DrawPot(dc, x0, y0);
        for (CScoreNumber& number : m_scoreNumber) {
            number.Draw(dc);
        }
        DrawTableTotals(dc);
        DrawLimits(dc, x0, y0);
        DrawPointers(dc);
    }
    // A flying card belongs to no control until it lands, so it is drawn here straight from the
    // card sheet, showing its back.
    if (m_dealQueue.GetCount() > 0) {
        CBitImage& sheet = CCardControl::Sheet();
        const int cellWidth = CCardControl::CellWidth();
        const int cellHeight = CCardControl::CellHeight();
        sheet.TransDrawImage(dc, m_dealPosition.x - sheet.GetWidth() / 26,
                             m_dealPosition.y - sheet.GetHeight() / 10 + 10, cellWidth, cellHeight,
                             PLAIN_BACK_COLUMN * cellWidth, BACK_ROW * cellHeight, KEY_COLOUR);
    }
    DrawCompare(dc);
    DrawHint(dc, x0, y0);
}

void CTableView::DrawBackground(CDC* dc, int width, int height) {
    const int x0 = width / 2;
    const int y0 = height / 2;
    if (m_shake != 0) {
        int dx = std::rand() % 10;
        int dy = std::rand() % 10;
        // Even offsets are negated, which spreads 0..9 to both sides without a second random
        // number: 4 becomes -4 and 7 stays 7, so the shift lies between -8 and 9.
        dx = dx % 2 == 0 ? -dx : dx;
        dy = dy % 2 == 0 ? -dy : dy;
        m_table.BitBlt(dc->GetSafeHdc(), x0 - 512 + dx, y0 - 397 + dy);
        return;
    }
    // Each layer is drawn only where the next one leaves something of it to see: the tiles cover the
    // whole view, and the centred table covers them when it is at least as large as the view.
    if (m_backgroundTile.IsNull()) {
        m_table.BitBlt(dc->GetSafeHdc(), x0 - 506, y0 - 383);
    } else if (m_table.GetWidth() < width || m_table.GetHeight() < height) {
        DrawViewImage(dc, m_backgroundTile, 0);
    }
    DrawViewImage(dc, m_table, 1);
}

// The amount shown under a seat's name. A snapshot wins, so later changes of the user's score do
// not show: with 1000 stored and 300 on the table it gives 700. Without one, the table total is
// subtracted only while the seat is in play and no sign of a finished round is visible.
INT64 CTableView::SeatAmount(WORD seat, IClientUserItem* user) const {
    if (m_scoreSnapshot[seat] > 0) {
        return SaturatingSub(m_scoreSnapshot[seat], m_tableScore[seat]);
    }
    // The score window, a nonzero result number or the start button means the user's score is
    // shown whole; so does a seat that is not in play.
    const bool keepTotal = m_scoreWindow.IsWindowVisible() || m_scoreNumber[seat].GetScore() != 0 ||
                           m_btStart.IsWindowVisible() || m_inPlay[seat] == 0;
    return keepTotal ? user->GetUserScore() : SaturatingSub(user->GetUserScore(), m_tableScore[seat]);
}

void CTableView::DrawSeats(CDC* dc) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        if (user == nullptr) {
            continue;
        }
        // 0 stands for no clock at this seat, and then none is drawn.
        const WORD seconds = GetUserClock(seat);
        dc->SetTextColor(seconds != 0 ? CLOCK_TEXT : IDLE_TEXT);
        const CPoint name = m_ptNickName[seat];
        m_nameTexts[seat].DrawAt(dc, m_font, user->GetNickName(), NAME_COLOUR, BLACK, name.x + 50,
                                 name.y + 55, TA_CENTER);
        CString amount;
        amount.Format(u"%I64d", SeatAmount(seat, user));
        m_amountTexts[seat].DrawAt(dc, m_font, amount, AMOUNT_COLOUR, BLACK, name.x + 50, name.y + 68,
                                   TA_CENTER);
        if (seconds != 0) {
            DrawUserClock(dc, m_ptClock[seat].x, m_ptClock[seat].y, seconds);
        }
        if (user->GetUserStatus() == US_READY) {
            DrawUserReady(dc, m_ptReady[seat].x, m_ptReady[seat].y);
        }
        DrawUserAvatar(dc, m_ptAvatar[seat].x, m_ptAvatar[seat].y, user);
    }
}

// Adds up the seats' totals and draws the sum digit by digit from a picture strip, growing to the
// right from a fixed left edge.
void CTableView::DrawPot(CDC* dc, int x0, int y0) {
    INT64 pot = 0;
    for (INT64 total : m_tableScore) {
        pot = SaturatingAdd(pot, total);
    }
    // Besides hiding an empty pot, this keeps a minus sign out of the loop, where it would give
    // the digit value -3.
    if (pot <= 0) {
        return;
    }
    CString digits;
    digits.Format(u"%I64d", pot);
    const int digitHeight = m_potDigits.GetHeight();
    for (int i = 0; i < digits.GetLength(); ++i) {
        // The digit selects its column in the strip. For 305 the source columns start at 42, 0 and
        // 70, and the targets at x0 + 39, x0 + 53 and x0 + 67.
        const int value = static_cast<LPCWSTR>(digits)[i] - u'0';
        m_potDigits.TransDrawImage(dc, x0 + 39 + i * POT_DIGIT_WIDTH, y0 - 74, POT_DIGIT_WIDTH, digitHeight,
                                   value * POT_DIGIT_WIDTH, 0, KEY_COLOUR);
    }
}

void CTableView::DrawTableTotals(CDC* dc) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        if (m_tableScore[seat] == 0) {
            continue;
        }
        // The total stands beside the hand: left of it for seats 0 to 2, right of it for seats 3
        // and 4. It is taken from the control's current origin, not from the stored anchor.
        const CPoint origin =
            m_cardControl[seat].GetOrigin() + (seat <= OWN_SEAT ? CSize(-50, 0) : CSize(135, 0));
        CString total;
        total.Format(u"%I64d", m_tableScore[seat]);
        m_totalTexts[seat].DrawIn(dc, m_totalFont, total, TOTAL_COLOUR, BLACK, CRect(origin, CSize(60, 12)),
                                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CTableView::DrawLimits(CDC* dc, int x0, int y0) {
    // The cell score decides for both lines, so a cap without a cell score is not shown, and the
    // zeros set by ResetGameView hide them.
    if (m_cellScore <= 0) {
        return;
    }
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS;
    CString cap;
    cap.Format(u"封顶：%I64d", m_betCap);
    CRect capRect(x0 - 283, y0 - 338, x0 - 123, y0 - 326);
    m_font.DrawTextW(dc, cap, &capRect, BLACK, format);
    CString cell;
    cell.Format(u"单注：%I64d", m_cellScore);
    CRect cellRect(x0 - 283, y0 - 318, x0 - 123, y0 - 306);
    m_font.DrawTextW(dc, cell, &cellRect, BLACK, format);
}

void CTableView::DrawPointers(CDC* dc) {
    if (m_compareChoose == 0) {
        return;
    }
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        if (m_selectable[seat] == 1) {
            const CPoint origin = m_cardControl[seat].GetOrigin();
            // Raised by its own height, so that its lower edge touches the top of the hand.
            m_pointer.TransDrawImage(dc, origin.x, origin.y - m_pointer.GetHeight(), KEY_COLOUR);
        }
    }
}

// Draws three overlapping backs centred horizontally on the given point; cracked picks the other
// back picture for the loser.
void CTableView::DrawCardBacks(CDC* dc, CPoint at, bool cracked) {
    CBitImage& sheet = CCardControl::Sheet();
    const int cellWidth = CCardControl::CellWidth();
    const int cellHeight = CCardControl::CellHeight();
    const int column = cracked ? 4 : PLAIN_BACK_COLUMN;
    // The 40 is the two gaps of BACK_GAP between three cards and has to change with them. A cell
    // 70 wide makes a fan of 110, which starts 55 pixels left of the point.
    const int left = at.x - (cellWidth + 40) / 2;
    const int top = at.y - sheet.GetHeight() / 10;
    for (int i = 0; i < HAND_CARD_COUNT; ++i) {
        sheet.TransDrawImage(dc, left + i * BACK_GAP, top, cellWidth, cellHeight, column * cellWidth,
                             BACK_ROW * cellHeight, KEY_COLOUR);
    }
}

// Derives the phase from m_compareStep alone. With 10 steps a flight, steps 0 to 9 bring the hands
// in, 10 to 27 hold them at the centre, and from 28 on they fly back.
void CTableView::DrawCompare(CDC* dc) {
    if (m_compareLoser == INVALID_CHAIR) {
        return;
    }
    const int step = m_compareStep;
    const int steps = m_compareSteps;
    for (int side = 0; side < 2; ++side) {
        const WORD seat = m_compareSeats[side];
        const CPoint middle(m_compareCentre.x + (side == 0 ? -COMPARE_SPREAD : COMPARE_SPREAD),
                            m_compareCentre.y);
        if (step < steps) {
            DrawCardBacks(dc, Between(m_dealTarget[seat], middle, step, steps), false);
        } else if (step < steps + VS_STEPS) {
            DrawCardBacks(dc, middle, false);
        } else {
            // Counts from 0 again for the way back, and the loser's hand now shows the cracked
            // backs.
            DrawCardBacks(dc, Between(middle, m_dealTarget[seat], step - steps - VS_STEPS, steps),
                          seat == m_compareLoser);
        }
    }
    if (step >= steps && step < steps + VS_STEPS) {
        if (!m_vsPicture.IsNull()) {
            const int frameWidth = m_vsPicture.GetWidth() / VS_FRAMES;
            const int frameHeight = m_vsPicture.GetHeight();
            m_vsPicture.DrawImage(dc, m_compareCentre.x - frameWidth / 2, m_compareCentre.y - frameHeight / 2,
                                  frameWidth, frameHeight, ((step - steps) % VS_FRAMES) * frameWidth, 0);
        }
        PlayViewSound(u"COMPARE_CARD");
    } else if (step == steps + VS_STEPS) {
        // Played in the single step in which the hands set off for their seats.
        PlayViewSound(u"CENTER_SEND_CARD");
    }
}

void CTableView::DrawHint(CDC* dc, int x0, int y0) {
    if (m_compareHint == HINT_NONE) {
        return;
    }
    // A value other than HINT_WAITING gets the text asking the player to choose, not just
    // HINT_CHOOSE.
    const LPCWSTR text = m_compareHint == HINT_WAITING ? u"等待玩家选择比牌" : u"请选择玩家进行比牌";
    m_hintText.DrawAt(dc, m_hintFont, text, HINT_COLOUR, HINT_OUTLINE, x0 + 10, y0 + 45, TA_CENTER);
}

} // namespace Hessory
