/*
 * Creates the table's child windows, lays them out around the view's centre and paints the table
 * from stored state. Setters change that state and ask for a redraw, while button presses leave as
 * engine messages. Dealt cards wait in a queue: a timer flies the first one to its hand, adds it
 * there and starts the next, and the engine is told once the queue is empty. OnCreate has to run
 * before LayoutControls, which measures and moves the windows it makes. Per-seat arrays are
 * indexed by view chair.
 */
#include "CTableView.h"

#include "ScoreMath.h"
#include "classlib/CWinApp.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <iterator>

namespace Quessa {

namespace {

constexpr UINT IDB_CENTRE = 147;
constexpr UINT IDB_BACKGROUND = 164;
constexpr UINT IDB_START = 168;
constexpr UINT IDB_GET_CARD = 203;
constexpr UINT IDB_STOP_CARD = 204;
constexpr UINT IDB_DOUBLE_SCORE = 205;
constexpr UINT IDB_SPLIT_CARD = 206;
constexpr UINT IDB_INSURE = 207;
constexpr UINT IDB_CORNER = 208;
constexpr UINT IDB_BANKER = 215;
constexpr UINT IDB_PHASE_BANKER = 216;

constexpr COLORREF KEY = RGB(255, 0, 255);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr int NUMBER_CELLS = 10;
constexpr int ARROW_CELLS = 4;
constexpr int TIP_CELLS = 3;
constexpr int TIP_BUST = 0;
constexpr int TIP_BLACK_JACK = 1;
constexpr int TIP_FIVE_CARDS = 2;
constexpr int MARK_GAP = 2;
constexpr CPoint CELL_SCORE_CENTRE{70, 42};
// The type of three sevens is a code, 30, so the points to show are kept apart.
constexpr int THREE_SEVENS_POINTS = 21;

// What a button of the view sends to the engine.
struct ButtonCommand {
    UINT id;
    UINT message;
};
// Searched by OnCommand; a button whose id is not listed here falls through to the base class.
constexpr ButtonCommand BUTTON_COMMANDS[] = {
    {IDC_START, IDM_START},           {IDC_GET_CARD, IDM_GET_CARD},
    {IDC_STOP_CARD, IDM_STOP_CARD},   {IDC_DOUBLE_SCORE, IDM_DOUBLE_SCORE},
    {IDC_SPLIT_CARD, IDM_SPLIT_CARD}, {IDC_INSURE, IDM_INSURE},
};

bool IsSeat(WORD viewChair) {
    return viewChair < SEAT_COUNT;
}

bool IsHand(WORD hand) {
    return hand < HAND_COUNT;
}

// Sets one mark, or with INVALID_CHAIR clears every seat's.
void SetMark(BYTE marks[SEAT_COUNT][HAND_COUNT], WORD viewChair, WORD hand) {
    // Tested before the range check, because INVALID_CHAIR is no seat and would otherwise be
    // ignored. A single mark can only be set here; clearing works on the whole array.
    if (viewChair == INVALID_CHAIR) {
        std::fill_n(&marks[0][0], SEAT_COUNT * HAND_COUNT, 0);
    } else if (IsSeat(viewChair) && IsHand(hand)) {
        marks[viewChair][hand] = 1;
    }
}

void PlaySound(LPCWSTR name) {
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PlayGameSound(AfxGetInstanceHandle(), name);
    }
}

// The items beside a hand go to its left on view chairs 1 and 2, to its right on 0 and 3.
bool MarksOnTheLeft(WORD viewChair) {
    return viewChair == 1 || viewChair == 2;
}

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
END_MESSAGE_MAP()

CTableView::CTableView() = default;

CTableView::~CTableView() = default;

// --- the window ---

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    LoadPictures();
    CreateControls();
    // A negative height asks for the character height itself, here 14, without the internal
    // leading.
    m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    return 0;
}

void CTableView::LoadPictures() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_cardSheet.LoadFromResource(instance, IDB_CARD);
    m_centre.LoadFromResource(instance, IDB_CENTRE);
    m_backgroundTile.LoadFromResource(instance, IDB_BACKGROUND);
    m_corner.LoadFromResource(instance, IDB_CORNER);
    m_bankerMark.LoadFromResource(instance, IDB_BANKER);
    for (UINT k = 0; k < std::size(m_phasePictures); ++k) {
        // The pictures have consecutive resource ids, and entry 0 belongs to the banker phase.
        // DrawPhase relies on this order.
        m_phasePictures[k].LoadFromResource(instance, IDB_PHASE_BANKER + k);
    }
    m_number.LoadImageW(instance, u"NUMBER");
    m_cellNumber.LoadImageW(instance, u"CELL_NUMBER");
    m_cardStatus.LoadImageW(instance, u"CARD_STATUS");
    m_cardStatusBack.LoadImageW(instance, u"CARD_STATUS_BACK");
    m_cardValueNumber.LoadImageW(instance, u"CARD_VALUE_NUM");
    m_cardValueTip.LoadImageW(instance, u"CARD_VALUE_TIP");
    m_arrow.LoadImageW(instance, u"ARROW");
}

void CTableView::CreateControls() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    // Every control starts with an empty rectangle; LayoutControls gives the places later.
    const CRect none(0, 0, 0, 0);
    m_addScoreControl.SetView(this);
    m_addScoreControl.Create(nullptr, nullptr, WS_CHILD, none, this, IDC_ADD_SCORE);
    m_addScoreControl.ShowWindow(SW_HIDE);
    // The entries hold references, so the loop below works on the member buttons themselves.
    const struct {
        CSkinButton& button;
        UINT id;
        UINT bitmap;
    } buttons[] = {{m_btStart, IDC_START, IDB_START},
                   {m_btGetCard, IDC_GET_CARD, IDB_GET_CARD},
                   {m_btStopCard, IDC_STOP_CARD, IDB_STOP_CARD},
                   {m_btDoubleScore, IDC_DOUBLE_SCORE, IDB_DOUBLE_SCORE},
                   {m_btSplitCard, IDC_SPLIT_CARD, IDB_SPLIT_CARD},
                   {m_btInsure, IDC_INSURE, IDB_INSURE}};
    for (const auto& entry : buttons) {
        entry.button.Create(nullptr, WS_CHILD, none, this, entry.id);
        entry.button.SetButtonImage(entry.bitmap, instance, false, false);
        entry.button.ShowWindow(SW_HIDE);
    }
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        // A hand's id is IDC_HAND_CARD * seat + hand, so seat 0 has the ids 0 and 1.
        Hand(seat, 0).Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, none, this,
                             IDC_HAND_CARD * seat);
        Hand(seat, 1).Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this, IDC_HAND_CARD * seat + 1);
        m_jettonControl[seat].LoadPicture();
    }
    m_scoreWindow.Create(nullptr, nullptr, WS_CHILD, none, this, IDC_GAME_SCORE);
    m_scoreWindow.ShowWindow(SW_HIDE);
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control's id. The notification code in the high word is not looked at.
    const UINT id = LOWORD(wParam);
    const auto* command = std::find_if(std::begin(BUTTON_COMMANDS), std::end(BUTTON_COMMANDS),
                                       [id](const ButtonCommand& entry) { return entry.id == id; });
    if (command == std::end(BUTTON_COMMANDS)) {
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
    SendEngineMessage(command->message, 0, 0);
    return TRUE;
}

BOOL CTableView::OnEraseBkgnd(CDC* /*dc*/) {
    // DrawTableView paints the background itself, so there is nothing to erase.
    return TRUE;
}

// --- reset and layout ---

void CTableView::ResetGameView() {
    // Cards still queued are dropped: they reach no hand and the engine gets no
    // IDM_SEND_CARD_FINISH, unlike in FinishDispatchCard. Cards already in the hand controls are
    // not touched here.
    KillTimer(IDI_DISPATCH_CARD);
    m_dispatchQueue.RemoveAll();
    m_dispatchSteps = 0;
    m_dispatchDelta = CPoint();
    m_ptCurrent = m_ptDispatch;
    m_cellScore = 0;
    // 0 is CT_NO_HAND, for which DrawHandMarks draws nothing.
    std::fill_n(&m_cardType[0][0], SEAT_COUNT * HAND_COUNT, 0);
    SetMark(m_stopFlag, INVALID_CHAIR, 0);
    SetMark(m_doubleFlag, INVALID_CHAIR, 0);
    SetMark(m_insureFlag, INVALID_CHAIR, 0);
    m_gamePhase = PHASE_FREE;
    m_bankerView = INVALID_CHAIR;
    for (CJettonControl& jetton : m_jettonControl) {
        jetton.SetScore(0);
    }
    Redraw();
}

// All places are offsets from the view's centre, with seat 0 at the top, 1 on the right, 2 at the
// bottom and 3 on the left. In a view of 1000 by 700 the centre is (500, 350), so the ready mark
// of seat 0 is at (500, 230).
void CTableView::LayoutControls(int width, int height) {
    const int x = width / 2;
    const int c = height / 2;
    const CPoint clock[SEAT_COUNT] = {
        {x - 32, c - 310}, {x + 328, c - 155}, {x - 152, c + 305}, {x - 318, c - 155}};
    const CPoint name[SEAT_COUNT] = {
        {x + 50, c - 340}, {x + 240, c - 70}, {x - 120, c + 295}, {x - 350, c - 70}};
    const CPoint ready[SEAT_COUNT] = {{x, c - 120}, {x + 200, c}, {x, c + 108}, {x - 200, c}};
    const CPoint avatar[SEAT_COUNT] = {{x, c - 345}, {x + 310, c - 120}, {x, c + 290}, {x - 350, c - 120}};
    const CPoint banker[SEAT_COUNT] = {
        {x + 50, c - 309}, {x + 315, c - 34}, {x - 30, c + 265}, {x - 345, c - 34}};
    const CPoint hand0[SEAT_COUNT] = {{x, c - 285}, {x + 252, c - 40}, {x, c + 140}, {x - 242, c - 40}};
    // The second hand lies 30 pixels below the first at each seat.
    const CPoint hand1[SEAT_COUNT] = {{x, c - 255}, {x + 252, c - 10}, {x, c + 170}, {x - 242, c - 10}};
    const CPoint chip[SEAT_COUNT] = {{x, c - 55}, {x + 80, c - 5}, {x, c + 55}, {x - 80, c - 5}};
    m_ptCentre = CPoint(x, c);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_ptClock[seat] = clock[seat];
        m_ptNickName[seat] = name[seat];
        m_ptReady[seat] = ready[seat];
        m_ptAvatar[seat] = avatar[seat];
        m_ptBanker[seat] = banker[seat];
        m_ptHand[seat][0] = hand0[seat];
        m_ptHand[seat][1] = hand1[seat];
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            Hand(seat, hand)
                .SetAnchor(m_ptHand[seat][hand].x, m_ptHand[seat][hand].y, ALIGN_CENTRE, ALIGN_START);
        }
        m_jettonControl[seat].SetAnchor(chip[seat].x, chip[seat].y);
    }
    m_addScoreControl.SetAnchor(x + 150, c + 200);

    CRect start;
    // The rectangle is in screen co-ordinates, but only its width is used, which is the same in
    // both systems.
    m_btStart.GetWindowRect(&start);
    const struct {
        CSkinButton& button;
        CPoint at;
    } places[] = {{m_btStart, {x - start.Width() / 2, c + 100}},
                  {m_btGetCard, {x + 78, c + 283}},
                  {m_btStopCard, {x + 147, c + 253}},
                  {m_btDoubleScore, {x + 205, c + 207}},
                  {m_btInsure, {x + 254, c + 151}},
                  {m_btSplitCard, {x + 288, c + 86}}};
    // SWP_NOSIZE makes the zero widths and heights passed below count for nothing.
    const UINT flags = SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE;
    // The six buttons move in one batch instead of one after another. DeferWindowPos may return a
    // different handle, so each call's result has to go into the next.
    HDWP positions = BeginDeferWindowPos(static_cast<int>(std::size(places)));
    for (const auto& place : places) {
        positions = DeferWindowPos(positions, place.button.GetSafeHwnd(), nullptr, place.at.x, place.at.y, 0,
                                   0, flags);
    }
    EndDeferWindowPos(positions);

    m_ptDispatch = CPoint(x + 150, c - 340);
    // A card in the air keeps its position and its step, so a resize does not throw it back. The
    // next card starts from the new m_ptDispatch.
    if (!IsDispatching()) {
        m_ptCurrent = m_ptDispatch;
    }
    CRect score;
    m_scoreWindow.GetWindowRect(&score);
    // Centred across the view, then shifted 5 pixels to the right.
    m_scoreWindow.SetWindowPos(nullptr, (width - score.Width()) / 2 + 5, c - 155, 0, 0, flags);
}

// --- the engine's setters ---

void CTableView::SetCellScore(INT64 cellScore) {
    m_cellScore = cellScore;
    Redraw();
}

void CTableView::SetCardType(WORD viewChair, WORD hand, BYTE value) {
    if (IsSeat(viewChair) && IsHand(hand)) {
        m_cardType[viewChair][hand] = value;
        Redraw();
    }
}

void CTableView::SetStopFlag(WORD viewChair) {
    // Marks the first hand that has not stopped: the first call for a seat marks hand 0, the next
    // one hand 1. The seat test must come before the array is read, since INVALID_CHAIR is passed
    // on to clear all marks.
    SetStopFlag(viewChair, IsSeat(viewChair) && m_stopFlag[viewChair][0] != 0 ? 1 : 0);
}

void CTableView::SetStopFlag(WORD viewChair, WORD hand) {
    SetMark(m_stopFlag, viewChair, hand);
    Redraw();
}

void CTableView::SetDoubleFlag(WORD viewChair) {
    // Hand 1 is meant once hand 0 has stopped or is already doubled. A double on hand 0 must
    // therefore be reported before its stop, or the mark lands on hand 1.
    const bool second =
        IsSeat(viewChair) && (m_stopFlag[viewChair][0] != 0 || m_doubleFlag[viewChair][0] != 0);
    SetDoubleFlag(viewChair, second ? 1 : 0);
}

void CTableView::SetDoubleFlag(WORD viewChair, WORD hand) {
    SetMark(m_doubleFlag, viewChair, hand);
    Redraw();
}

void CTableView::SetInsureFlag(WORD viewChair, WORD hand) {
    SetMark(m_insureFlag, viewChair, hand);
    Redraw();
}

void CTableView::SetGamePhase(BYTE phase) {
    m_gamePhase = phase;
    Redraw();
}

void CTableView::SetBankerUser(WORD viewChair) {
    // Stored unchecked; DrawTableView tests it, so a value that is no seat simply shows no banker
    // mark.
    m_bankerView = viewChair;
    Redraw();
}

void CTableView::HideControls() {
    // The start button is not among these and keeps its state.
    for (CSkinButton* button : {&m_btGetCard, &m_btStopCard, &m_btDoubleScore, &m_btSplitCard, &m_btInsure}) {
        button->ShowWindow(SW_HIDE);
    }
    m_addScoreControl.ShowWindow(SW_HIDE);
}

INT64 CTableView::StakeSum() const {
    INT64 sum = 0;
    for (const CJettonControl& jetton : m_jettonControl) {
        // Saturates, so that huge stakes stop at the limit instead of wrapping to a negative sum.
        sum = SaturatingAdd(sum, jetton.GetScore());
    }
    return sum;
}

// --- the deal ---

void CTableView::DispatchCard(WORD hand, BYTE card) {
    // Here hand is an index over the hands of all seats, not 0 or 1 within a seat.
    if (hand >= HAND_CONTROLS) {
        return;
    }
    m_dispatchQueue.Add(DispatchItem{hand, card});
    // A count of 1 means that the queue was empty and nothing is flying. Later cards only wait, as
    // OnDispatchTick starts them in turn; starting one here would restart the current flight.
    if (m_dispatchQueue.GetCount() == 1) {
        SetTimer(IDI_DISPATCH_CARD, DISPATCH_INTERVAL);
        StartFlight();
    }
}

// Needs a card in the queue, since it aims at the hand of entry 0. That entry stays queued during
// the flight, which is how IsDispatching can tell that a card is in the air.
void CTableView::StartFlight() {
    const CPoint head = m_cardControl[m_dispatchQueue[0].hand].GetHeadPosition();
    m_ptCurrent = m_ptDispatch;
    m_dispatchSteps = DISPATCH_STEPS;
    // The division drops the remainder, so a flight may end a few pixels short. With 10 steps, 257
    // pixels would become 25 a tick and 250 in all. The landing does not depend on it, because the
    // card is handed to the control by its hand number.
    m_dispatchDelta =
        CPoint((head.x - m_ptDispatch.x) / DISPATCH_STEPS, (head.y - m_ptDispatch.y) / DISPATCH_STEPS);
    PlaySound(u"SEND_CARD");
}

void CTableView::OnTimer(UINT_PTR id) {
    if (id == IDI_DISPATCH_CARD) {
        OnDispatchTick();
        return;
    }
    CTovrelViewGDI::OnTimer(id);
}

void CTableView::OnDispatchTick() {
    // A timer message already waiting can still arrive after KillTimer, when there is no entry 0
    // left to read.
    if (!IsDispatching()) {
        KillTimer(IDI_DISPATCH_CARD);
        return;
    }
    m_ptCurrent.Offset(m_dispatchDelta.x, m_dispatchDelta.y);
    Redraw();
    // The card lands on the tick that brings the count to 0, so each flight takes DISPATCH_STEPS
    // ticks.
    if (--m_dispatchSteps > 0) {
        return;
    }
    // Copied, because the entry is gone after RemoveAt.
    const DispatchItem item = m_dispatchQueue[0];
    m_dispatchQueue.RemoveAt(0);
    m_cardControl[item.hand].AddCard(item.card);
    // The timer runs on between cards; only the position, step and count are set anew.
    if (IsDispatching()) {
        StartFlight();
        return;
    }
    KillTimer(IDI_DISPATCH_CARD);
    m_ptCurrent = m_ptDispatch;
    // Sent last, with the queue empty and the timer stopped, so that a new deal started in answer
    // begins from a clean state.
    SendEngineMessage(IDM_SEND_CARD_FINISH, 0, 0);
}

// Nothing is told when no card was flying.
void CTableView::FinishDispatchCard() {
    if (!IsDispatching()) {
        return;
    }
    KillTimer(IDI_DISPATCH_CARD);
    // The flying card is still entry 0, so it lands here as well, and every hand gets its cards in
    // the order dealt.
    for (int i = 0; i < m_dispatchQueue.GetCount(); ++i) {
        m_cardControl[m_dispatchQueue[i].hand].AddCard(m_dispatchQueue[i].card);
    }
    m_dispatchQueue.RemoveAll();
    m_dispatchSteps = 0;
    m_ptCurrent = m_ptDispatch;
    Redraw();
    SendEngineMessage(IDM_SEND_CARD_FINISH, 0, 0);
}

// --- drawing ---

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    // Later items cover earlier ones, so the background comes first and the flying card lies over
    // the seats and their chips.
    DrawViewImage(dc, m_backgroundTile, 0);
    DrawViewImage(dc, m_centre, 1);
    m_corner.TransDrawImage(dc, 2, 2, KEY);
    if (m_cellScore > 0) {
        DrawNumber(dc, m_cellNumber, m_cellScore, CELL_SCORE_CENTRE.x, CELL_SCORE_CENTRE.y, true);
    }
    CFont* original = dc->SelectObject(&m_font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(WHITE);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        DrawSeat(dc, seat);
    }
    // Put back so that m_font does not stay selected in a context this view does not own.
    dc->SelectObject(original);
    if (IsSeat(m_bankerView)) {
        m_bankerMark.TransDrawImage(dc, m_ptBanker[m_bankerView].x, m_ptBanker[m_bankerView].y, KEY);
    }
    DrawPhase(dc);
    if (IsDispatching()) {
        // The sheet is 13 cells wide and 5 high. The flying card is always column 2 of row 4,
        // counted from 0, whatever card is queued.
        const int cellWidth = m_cardSheet.GetWidth() / 13;
        const int cellHeight = m_cardSheet.GetHeight() / 5;
        m_cardSheet.TransDrawImage(dc, m_ptCurrent.x, m_ptCurrent.y, cellWidth, cellHeight, 2 * cellWidth,
                                   4 * cellHeight, KEY);
    }
    const INT64 stakes = StakeSum();
    if (stakes > 0) {
        DrawNumber(dc, m_number, stakes, width / 2, height / 2 - 12, true);
    }
    // This pass also refills m_handMarks, so those rectangles are as recent as the last drawing.
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            DrawHandMarks(dc, seat, hand);
        }
    }
}

void CTableView::DrawSeat(CDC* dc, WORD seat) {
    if (const WORD seconds = GetUserClock(seat); seconds > 0) {
        DrawUserClock(dc, m_ptClock[seat].x, m_ptClock[seat].y, seconds);
    }
    // An empty chair has no name, score or avatar, but its chips are still drawn below.
    if (IClientUserItem* user = GetClientUserItem(seat)) {
        const CPoint at = m_ptNickName[seat];
        // The name boxes of seats 2 and 3 lie left of the centre line, and their text is set
        // against the right edge.
        const UINT align = seat == 2 || seat == 3 ? DT_RIGHT : DT_LEFT;
        const UINT format = align | DT_SINGLELINE | DT_END_ELLIPSIS;
        CRect name(at.x, at.y, at.x + 120, at.y + 16);
        DrawTextW(dc, user->GetNickName(), -1, &name, format);
        INT64 score = user->GetUserScore();
        // During play the stake is shown as chips, so it is taken off the score: 1000 with 200
        // staked reads 800. In any other state the full score is shown.
        if (user->GetUserStatus() == US_PLAYING) {
            score = SaturatingSub(score, m_jettonControl[seat].GetScore());
        }
        CString text;
        text.Format(u"%I64d", score);
        CRect scoreRect(at.x, at.y + 16, at.x + 120, at.y + 32);
        DrawTextW(dc, text, -1, &scoreRect, format);
        if (user->GetUserStatus() == US_READY) {
            DrawUserReady(dc, m_ptReady[seat].x, m_ptReady[seat].y);
        }
        DrawUserAvatar(dc, m_ptAvatar[seat].x, m_ptAvatar[seat].y, user);
    }
    CJettonControl& jetton = m_jettonControl[seat];
    jetton.Draw(dc);
    if (jetton.GetScore() > 0) {
        const CPoint anchor = jetton.GetAnchor();
        CString text;
        text.Format(u"%I64d", jetton.GetScore());
        CRect stake(anchor.x - 50, anchor.y + 15, anchor.x + 50, anchor.y + 27);
        DrawTextW(dc, text, -1, &stake, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

void CTableView::DrawPhase(CDC* dc) {
    // Guards the index below: phases outside this range have no picture.
    if (m_gamePhase < PHASE_BET || m_gamePhase > PHASE_BANKER) {
        return;
    }
    // The pictures run backwards: PHASE_BANKER takes entry 0 and the phase one below it entry 1.
    CBitImage& picture = m_phasePictures[PHASE_BANKER - m_gamePhase];
    if (picture.IsNull()) {
        return;
    }
    picture.TransDrawImage(dc, m_ptCentre.x - picture.GetWidth() / 2,
                           m_ptCentre.y - 120 - picture.GetHeight() / 2, KEY);
}

// The arrow, the value and the doubled and insured marks in a row beside the hand, outwards.
void CTableView::DrawHandMarks(CDC* dc, WORD seat, WORD hand) {
    // Cleared before the early return, so a hand without marks does not keep the rectangles of an
    // earlier drawing.
    m_handMarks[seat][hand] = HandMarks{};
    const BYTE value = m_cardType[seat][hand];
    CCardControl& control = Hand(seat, hand);
    if (value == CT_NO_HAND || control.GetCardCount() <= 1) {
        return;
    }
    const CRect cards = control.GetCardRect();
    const bool left = MarksOnTheLeft(seat);
    const int rowHeight = std::max(m_arrow.GetHeight(), m_cardValueNumber.GetHeight());
    // The two hands of a seat can overlap, so the first hand's row is level with the top of its
    // cards and the second's ends at the bottom of its own.
    const int top = hand == 0 ? cards.top : cards.bottom - rowHeight;
    int edge = left ? cards.left - MARK_GAP : cards.right + MARK_GAP;
    // Places an item of this width outwards from the edge; its left x.
    const auto place = [&](int itemWidth) {
        const int x = left ? edge - itemWidth : edge;
        // With cards ending at x 400 on the right side, the edge starts at 402; an item 20 wide is
        // put there and the edge moves to 424. On the left, cards starting at 300 put the same
        // item at 278 and move the edge to 276.
        edge = left ? x - MARK_GAP : x + itemWidth + MARK_GAP;
        return x;
    };
    HandMarks& marks = m_handMarks[seat][hand];
    // The second hand's turn comes only when the first has stopped.
    const bool toAct = m_stopFlag[seat][hand] == 0 && (hand == 0 || m_stopFlag[seat][0] != 0);
    // Cells 0 and 1 are for a hand not to act, 2 and 3 for one to act; the odd cells serve seats 0
    // and 3. Seat 3 with its first hand still open gets cell 3.
    marks.arrowCell = (toAct ? 2 : 0) + (seat == 0 || seat == 3 ? 1 : 0);
    const int arrowWidth = m_arrow.GetWidth() / ARROW_CELLS;
    const int arrowX = place(arrowWidth);
    m_arrow.DrawImage(dc, arrowX, top, arrowWidth, m_arrow.GetHeight(), marks.arrowCell * arrowWidth, 0);
    marks.arrow = CRect(arrowX, top, arrowX + arrowWidth, top + m_arrow.GetHeight());

    const int tipWidth = m_cardValueTip.GetWidth() / TIP_CELLS;
    const int tipHeight = m_cardValueTip.GetHeight();
    const auto drawTip = [&](int cell) {
        const int x = place(tipWidth);
        m_cardValueTip.DrawImage(dc, x, top, tipWidth, tipHeight, cell * tipWidth, 0);
        return CRect(x, top, x + tipWidth, top + tipHeight);
    };
    const auto drawDigits = [&](INT64 number) {
        // The width must be known before drawing, since on the left side it decides where the
        // number begins.
        const int width = NumberWidth(m_cardValueNumber, number);
        const int x = place(width);
        DrawNumber(dc, m_cardValueNumber, number, x, top, false);
        return CRect(x, top, x + width, top + m_cardValueNumber.GetHeight());
    };
    if (value == CT_BUST) {
        marks.value = drawTip(TIP_BUST);
    } else if (value == CT_BLACK_JACK) {
        marks.value = drawTip(TIP_BLACK_JACK);
    } else if (value > CT_BLACK_JACK && value < CT_THREE_SEVENS) {
        // The card count reads before the five-or-more tip on either side of the hand.
        if (left) {
            // Items are placed outwards, so on the left the one placed last reads first. A value
            // of 25 stands for 7 cards: the tip goes next to the hand and the 7 to its left. The |
            // joins both rectangles into one.
            const CRect tip = drawTip(TIP_FIVE_CARDS);
            marks.value = drawDigits(value - CT_FIVE_CARDS_OFFSET) | tip;
        } else {
            const CRect count = drawDigits(value - CT_FIVE_CARDS_OFFSET);
            marks.value = count | drawTip(TIP_FIVE_CARDS);
        }
    } else if (value == CT_THREE_SEVENS) {
        marks.value = drawDigits(THREE_SEVENS_POINTS);
    } else {
        marks.value = drawDigits(value);
    }
    // The status picture has two halves, doubled first and insured second. A hand with both marks
    // shows doubled nearer to the cards.
    const int halfWidth = m_cardStatus.GetWidth() / 2;
    for (const int half : {0, 1}) {
        const bool marked = half == 0 ? m_doubleFlag[seat][hand] != 0 : m_insureFlag[seat][hand] != 0;
        if (!marked) {
            continue;
        }
        const int x = place(m_cardStatusBack.GetWidth());
        m_cardStatusBack.DrawImage(dc, x, top);
        // Centres the half picture on its backing, whose size may differ.
        m_cardStatus.DrawImage(dc, x + (m_cardStatusBack.GetWidth() - halfWidth) / 2,
                               top + (m_cardStatusBack.GetHeight() - m_cardStatus.GetHeight()) / 2, halfWidth,
                               m_cardStatus.GetHeight(), half * halfWidth, 0);
    }
}

int CTableView::NumberWidth(const CPngImage& picture, INT64 value) {
    int digits = 1;
    // Starts from value / 10 because one digit is already counted: 1250 passes 125, 12 and 1 and
    // ends at 4, while 0 keeps its single digit.
    for (INT64 rest = value / 10; rest > 0; rest /= 10) {
        ++digits;
    }
    return digits * (picture.GetWidth() / NUMBER_CELLS);
}

int CTableView::DrawNumber(CDC* dc, CPngImage& picture, INT64 value, int x, int y, bool centred) {
    // There is no cell for a minus sign, so a negative value draws nothing and has width 0.
    if (picture.IsNull() || value < 0) {
        return 0;
    }
    const int cellWidth = picture.GetWidth() / NUMBER_CELLS;
    const int cellHeight = picture.GetHeight();
    const int width = NumberWidth(picture, value);
    const int left = centred ? x - width / 2 : x;
    const int top = centred ? y - cellHeight / 2 : y;
    // Digits come off the low end, so drawing runs from right to left: 305 draws 5, then 0, then
    // 3.
    int right = left + width;
    INT64 rest = value;
    // The test comes last so that 0 still draws one digit, matching NumberWidth.
    do {
        right -= cellWidth;
        picture.DrawImage(dc, right, top, cellWidth, cellHeight, static_cast<int>(rest % 10) * cellWidth, 0);
        rest /= 10;
    } while (rest > 0);
    return width;
}

} // namespace Quessa
