/*
 * Runs one player's end of a card round: records arriving from the table become round state, and
 * that state is pushed into the table view as cards, buttons, marks and clocks. Each accepted
 * record passes three gates in order (size, contents, handler), so the handlers index arrays by
 * the record's chairs and counts without testing them again. Status records rebuild a round
 * already under way, while the game records move it on from deal to calling to play. Chairs are
 * table positions and are turned into screen seats by SeatOf before they reach the view. A looker
 * sees the same table but gets no call or play buttons and sends no call.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Corlith {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;
constexpr int MIN_CARD_SPACING = 10;
constexpr int MAX_CARD_SPACING = 25;
// Used when no spacing is stored and also when the stored one is outside the minimum and maximum
// above.
constexpr int DEFAULT_CARD_SPACING = 20;
constexpr UINT CALL_SECONDS = 30;
constexpr UINT PLAY_SECONDS = 20;
constexpr UINT FREE_LEAVE_SECONDS = 30;
// Ratio of the cap score to the base score. Some records carry the base and others the cap, so the
// code multiplies or divides by this to get the missing one.
constexpr int CAP_FACTOR = 48;
// The deal shows one more card per timer tick, so it takes as many steps as a dealt hand has
// cards.
constexpr BYTE DEAL_STEPS = NORMAL_COUNT;
constexpr BYTE FACE_UP_FRAMES = 8;
// Frame of the face-up animation, counted from 0, at which the card itself appears; with 8 frames
// it is set in frames 6 and 7.
constexpr BYTE FACE_UP_SHOWN_FRAME = 6;

// Accepts a record only at its exact size and copies it out, so the handlers work on an aligned
// local and not on the message buffer. On failure the record is left unfilled and must not be
// read, which is why callers chain the checks with &&.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

// The play is read as its 30 bytes; a longer record carries nothing more the client reads.
bool ReadPlayRecord(const void* data, WORD size, OutCardRecord& record) {
    if (data == nullptr || size < sizeof(OutCardRecord)) {
        return false;
    }
    // Copies the fixed part only, so the extra bytes of a longer message cannot run past the
    // record.
    std::memcpy(&record, data, sizeof(OutCardRecord));
    return true;
}

} // namespace

// Messages without an entry here are passed on to CTovrelEngine's own map.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnMessageStart)
ON_MESSAGE(IDM_OUT_CARD, OnMessageOutCard)
ON_MESSAGE(IDM_PASS_CARD, OnMessagePassCard)
ON_MESSAGE(IDM_CALL_SCORE, OnMessageCallScore)
ON_MESSAGE(IDM_HINT, OnMessageHint)
ON_MESSAGE(IDM_QUICK_SELECT, OnMessageQuickSelect)
ON_MESSAGE(IDM_LAST_TURN, OnMessageLastTurn)
ON_MESSAGE(IDM_CARD_COUNTER, OnMessageCounterWindow)
ON_MESSAGE(IDM_SORT_TOGGLE, OnMessageSortToggle)
ON_MESSAGE(IDM_SEAT, OnMessageSeat)
ON_MESSAGE(IDM_QUIT, OnMessageQuit)
ON_MESSAGE(IDM_OVERTIME, OnMessageOvertime)
ON_MESSAGE(IDM_CARD_RAISED, OnMessageCardRaised)
ON_MESSAGE(IDM_CARD_RIGHT_CLICK, OnMessageCardRightClick)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() {
    ResetCardCounter();
    // The seed has to be set before PlayRandomMusic, or std::rand would pick the same track at
    // every start.
    std::srand(GetTickCount());
    PlayRandomMusic();
}

CClientEngine::~CClientEngine() {
    OnCleanUpEffect();
    StopGameMusic();
}

void CClientEngine::PlayRandomMusic() {
    static constexpr const char* MUSIC[] = {"Corlith\\music\\00.mp3", "Corlith\\music\\01.mp3",
                                            "Corlith\\music\\02.mp3"};
    // The modulus has to equal the number of entries in MUSIC; change both together.
    PlayGameMusic(MUSIC[std::rand() % 3], -1);
}

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    // Without a table service the registration is skipped and the remaining set-up still runs.
    if (m_pITableService != nullptr) {
        const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"Neverel");
    }
    const int spacing =
        static_cast<int>(AfxGetApp()->GetProfileInt(u"GameOption", u"CardSpace", DEFAULT_CARD_SPACING));
    // An out-of-range setting goes back to the default and is not clamped to the nearest limit: a
    // stored 30 gives 20, not 25.
    m_cardSpacing =
        spacing >= MIN_CARD_SPACING && spacing <= MAX_CARD_SPACING ? spacing : DEFAULT_CARD_SPACING;
    m_tableView.SetPlayOrder(false);
    m_tableView.m_handCardControl.SetCardSpacing(m_cardSpacing, 0, 20);
    return true;
}

bool CClientEngine::OnEngineReset() {
    ResetRoundState();
    return true;
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    return true;
}

// User events change nothing in this engine; the round state is driven by the game and status
// records.
void CClientEngine::OnEventUserEnter(IClientUserItem* /*user*/, bool /*lookon*/) {}
void CClientEngine::OnEventUserLeave(IClientUserItem* /*user*/, bool /*lookon*/) {}
void CClientEngine::OnEventUserScore(IClientUserItem* /*user*/, bool /*lookon*/) {}
void CClientEngine::OnEventUserStatus(IClientUserItem* /*user*/, bool /*lookon*/) {}

// Handles one second of a running clock. Expiry acts for the player only when the clock stands on
// the own chair and the client is not looking on, so another player's timeout causes no action
// here. The start and call clocks return false once they reach zero, the leave clocks return true
// throughout, and an unknown clock returns false.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    const bool ownExpiry = secondsLeft == 0 && chair == MeChair() && !IsLookonMode();
    switch (clockId) {
    case IDI_OUT_CARD:
        OnOutCardClockTick(chair, secondsLeft);
        return true;
    case IDI_START_GAME:
        // Sounds on each tick from 10 seconds down to 0, for the player's own start clock.
        if (secondsLeft <= 10 && chair == MeChair() && !IsLookonMode()) {
            PlayGameEffect("Corlith\\sound\\begin.ogg", 0);
        }
        if (ownExpiry) {
            OnMessageStart(0, 0);
        }
        return secondsLeft > 0;
    case IDI_CALL_SCORE:
        // The task prompt goes away at 9 seconds left, whichever chair the clock is on.
        if (secondsLeft < 10) {
            m_tableView.m_taskPromptShown = false;
        }
        if (ownExpiry) {
            // An expired call is counted as a timeout and then sent as NO_CALL through the same
            // handler as the button, which also stops the clock and hides the buttons.
            ++m_timeoutCount;
            OnMessageCallScore(NO_CALL, 0);
        }
        return secondsLeft > 0;
    case IDI_LEAVE:
        // Counts down on every tick of this clock, whoever's chair it is on, and stops at 0.
        // ResetRoundState sets it back to 10.
        if (m_leaveSeconds > 0) {
            --m_leaveSeconds;
        }
        if (ownExpiry) {
            PostCloseToMainWindow();
        }
        return true;
    case IDI_FREE_LEAVE:
        if (ownExpiry) {
            PostCloseToMainWindow();
        }
        return true;
    default:
        return false;
    }
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    // Several checks and handlers use MeChair() as an array index, so nothing is processed until
    // the client has a chair at the table.
    if (!IsTableChair(MeChair())) {
        return false;
    }
    bool accepted = false;
    switch (sub) {
    case SUB_S_GAME_START: {
        GameStartRecord record;
        // The && chain fixes the order: the contents are checked only after a full read, and the
        // handler runs only on a checked record. A refused record therefore leaves the round state
        // as it was.
        accepted = ReadRecord(data, size, record) && CheckGameStart(record) && OnSubGameStart(record);
        break;
    }
    case SUB_S_CALL_SCORE: {
        CallScoreRecord record;
        accepted = ReadRecord(data, size, record) && CheckCallScore(record) && OnSubCallScore(record);
        break;
    }
    case SUB_S_BANKER_INFO: {
        BankerRecord record;
        accepted = ReadRecord(data, size, record) && CheckBanker(record) && OnSubBankerInfo(record);
        break;
    }
    case SUB_S_OUT_CARD: {
        OutCardRecord record;
        accepted = ReadPlayRecord(data, size, record) && CheckOutCardRecord(record) && OnSubOutCard(record);
        break;
    }
    case SUB_S_PASS_CARD: {
        PassCardRecord record;
        accepted = ReadRecord(data, size, record) && CheckPassCard(record) && OnSubPassCard(record);
        break;
    }
    case SUB_S_GAME_END: {
        GameEndRecord record;
        accepted = ReadRecord(data, size, record) && CheckGameEnd(record) && OnSubGameEnd(record);
        break;
    }
    default:
        return false;
    }
    // The handlers only set state; one repaint here shows the whole change at once, and a refused
    // record causes none.
    if (accepted) {
        Repaint();
    }
    return accepted;
}

// Restores the table for a client that joins or returns in the given phase, using the same read,
// check and handle chain as OnEventGameData.
bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    if (!IsTableChair(MeChair())) {
        return false;
    }
    bool accepted = false;
    switch (gameStatus) {
    case GS_FREE: {
        StatusFreeRecord record;
        // The free status is read for its size check alone; OnStatusFree takes nothing from it.
        accepted = ReadRecord(data, size, record) && OnStatusFree();
        break;
    }
    case GS_CALL: {
        StatusCallRecord record;
        accepted = ReadRecord(data, size, record) && CheckStatusCall(record) && OnStatusCall(record);
        break;
    }
    case GS_PLAY: {
        StatusPlayRecord record;
        accepted = ReadRecord(data, size, record) && CheckStatusPlay(record) && OnStatusPlay(record);
        break;
    }
    default:
        return false;
    }
    if (accepted) {
        Repaint();
    }
    return accepted;
}

// --- record checks ---

bool CClientEngine::IsCardList(const BYTE cards[], int count, int capacity) const {
    // The count is tested first, so the scan cannot run past an array of the given capacity. A
    // count of 0 passes as an empty list.
    return count <= capacity &&
           std::all_of(cards, cards + count, [this](BYTE card) { return m_gameLogic.IsValidCard(card); });
}

// Like IsCardList, except that a card of 0 is also accepted. It is used for hands, face-up and
// bottom cards, while played cards must each be a valid card.
bool CClientEngine::IsHandList(const BYTE cards[], int count, int capacity) const {
    return count <= capacity && std::all_of(cards, cards + count, [this](BYTE card) {
               return card == 0 || m_gameLogic.IsValidCard(card);
           });
}

// Both chairs are turned into seats or kept as the current chair, and the face-up seat later
// indexes the view's controls, so each must be a table chair.
bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    return IsTableChair(record.wFirstCaller) && IsTableChair(record.wFaceUpChair) &&
           IsHandList(record.cbCardData, NORMAL_COUNT, NORMAL_COUNT) &&
           IsHandList(&record.cbFaceUpCard, 1, 1);
}

bool CClientEngine::CheckCallScore(const CallScoreRecord& record) const {
    return IsTableChair(record.wCallChair) && IsTableChair(record.wNextCaller);
}

bool CClientEngine::CheckPassCard(const PassCardRecord& record) const {
    return IsTableChair(record.wPassChair) && IsTableChair(record.wNextChair);
}

bool CClientEngine::CheckBanker(const BankerRecord& record) const {
    return IsTableChair(record.wBankerChair) && IsTableChair(record.wFirstPlayer) &&
           IsHandList(record.cbBottomCards, BOTTOM_COUNT, BOTTOM_COUNT);
}

// The next chair may be INVALID_CHAIR, so code that uses it must allow for nobody being next. The
// card count is limited to MAX_COUNT because the turn and row arrays hold that many.
bool CClientEngine::CheckOutCardRecord(const OutCardRecord& record) const {
    return IsTableChair(record.wOutChair) &&
           (IsTableChair(record.wNextChair) || record.wNextChair == INVALID_CHAIR) &&
           IsCardList(record.cbCardData, record.cbCardCount, MAX_COUNT);
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (!IsCardList(record.cbCardData[chair], record.cbCardCount[chair], NORMAL_COUNT)) {
            return false;
        }
    }
    // A game that ends without a play (a player left) names nobody.
    const bool lastChairValid =
        IsTableChair(record.wLastChair) || (record.wLastChair == INVALID_CHAIR && record.cbLastCount == 0);
    return lastChairValid && IsCardList(record.cbLastCards, record.cbLastCount, MAX_COUNT);
}

bool CClientEngine::CheckStatusCall(const StatusCallRecord& record) const {
    return IsTableChair(record.wCurrentCaller) && IsHandList(record.cbHandCards, NORMAL_COUNT, NORMAL_COUNT);
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) const {
    // Every count is limited before the return below uses the own one as the length of the hand.
    for (BYTE count : record.cbCardsLeft) {
        if (count > MAX_COUNT) {
            return false;
        }
    }
    // INVALID_CHAIR is allowed only with an empty turn. OnStatusPlay relies on this when it turns
    // the turn chair into a seat for a non-empty play.
    const bool turnChairValid =
        IsTableChair(record.wTurnChair) || (record.wTurnChair == INVALID_CHAIR && record.cbTurnCount == 0);
    return IsTableChair(record.wBankerChair) && IsTableChair(record.wCurrentChair) && turnChairValid &&
           IsHandList(record.cbHandCards, record.cbCardsLeft[MeChair()], MAX_COUNT) &&
           IsCardList(record.cbTurnCards, record.cbTurnCount, MAX_COUNT);
}

// --- reset and the status restore ---

void CClientEngine::ResetCardCounter() {
    // Both tables are indexed by logic value minus 3. Every value starts with four cards left
    // except the two jokers, which have one each.
    std::fill_n(m_playedPerValue, COUNTER_VALUES, 0);
    std::fill_n(m_remainingPerValue, COUNTER_VALUES, 4);
    m_remainingPerValue[LOGIC_SMALL_JOKER - 3] = 1;
    m_remainingPerValue[LOGIC_BIG_JOKER - 3] = 1;
    // The view takes one array with the played counts first and the remaining counts after them,
    // so value index v has its remaining count at COUNTER_VALUES + v.
    BYTE tables[2 * COUNTER_VALUES];
    std::copy_n(m_playedPerValue, COUNTER_VALUES, tables);
    std::copy_n(m_remainingPerValue, COUNTER_VALUES, tables + COUNTER_VALUES);
    m_tableView.m_cardCounter.SetCounts(tables);
}

// Puts the state of a round back to its starting values. The multiple must be back at 1 here
// because OnSubGameStart displays it without setting it.
void CClientEngine::ResetRoundState() {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        ClearRow(seat);
    }
    std::fill_n(m_cardCount, GAME_PLAYER, 0);
    m_handCount = 0;
    std::fill_n(m_handCards, MAX_COUNT, 0);
    ClearTurn();
    ClearHint();
    std::fill_n(m_roundHistory, ROUND_HISTORY, RoundCards{});
    m_roundCount = 0;
    m_currentRound = RoundCards{};
    m_previousRound = RoundCards{};
    ResetCardCounter();
    m_tableView.m_cannotBeat = false;
    m_tableView.m_animationRunning = false;
    m_tableView.m_animationKind = NO_ANIMATION;
    m_tableView.m_animationFrame = 0;
    m_animationCounter = 0;
    m_bankerChair = INVALID_CHAIR;
    m_currentChair = INVALID_CHAIR;
    m_roundLeader = INVALID_CHAIR;
    m_bombMultiple = 1;
    m_autoFinish = false;
    m_leaveSeconds = 10;
    m_sortByValue = true;
    m_counterShown = false;
    m_freeLead = false;
    // A pending new-round timer would otherwise fire into the state just cleared.
    KillTimer(IDI_NEW_ROUND);
}

// Shared by both mid-round restores, so that a result or animation from before the restore does
// not stay over the rebuilt table.
void CClientEngine::ClearEndAndAnimationMarkers() {
    m_gameEnded = false;
    CTableView& view = m_tableView;
    view.m_resultShown = false;
    view.m_endAnimationShown = false;
    view.m_endAnimationKind = 0;
    view.m_animationRunning = false;
    view.m_animationKind = NO_ANIMATION;
    view.m_animationFrame = 0;
}

// Voices are kept per chair, not per seat. A task kind of 0 means there is no picture to load, and
// the view's current one is left alone.
void CClientEngine::CopyVoicesAndTask(const BYTE maleVoice[GAME_PLAYER], const LONG taskRecord[TASK_VALUES]) {
    std::copy_n(maleVoice, GAME_PLAYER, m_maleVoice);
    std::copy_n(taskRecord, TASK_VALUES, m_tableView.m_taskRecord);
    if (taskRecord[TASK_KIND] != 0) {
        m_tableView.LoadTaskPicture(taskRecord[TASK_KIND]);
    }
}

bool CClientEngine::OnStatusFree() {
    KillTimer(IDI_QUICK_BUTTONS);
    if (!IsLookonMode()) {
        PlayGameEffect("Corlith\\sound\\enter.ogg", 0);
        m_tableView.m_btStart.SetFocus();
    }
    // A looker gets no play controls.
    m_tableView.m_startButtonPending[0] = m_tableView.m_startButtonPending[1] = !IsLookonMode();
    m_tableView.m_dragEnabled = false;
    SetTimer(IDI_TIPS, ANIMATION_INTERVAL);
    // If this clock runs out on the player's own chair, OnEventClockTick closes the window.
    SetGameClock(MeChair(), IDI_FREE_LEAVE, FREE_LEAVE_SECONDS);
    if (!IsLookonMode()) {
        m_tableView.m_handCardControl.SetFaceUp(true);
    }
    return true;
}

// Rebuilds the calling phase as it stands after the deal: full hands, the calls made so far,
// hidden bottom cards, and call buttons if it is the player's turn to call.
bool CClientEngine::OnStatusCall(const StatusCallRecord& record) {
    CTableView& view = m_tableView;
    view.m_startButtonPending[0] = view.m_startButtonPending[1] = false;
    view.m_firstPaintDone = true;
    view.m_dragEnabled = true;
    m_handCount = NORMAL_COUNT;
    std::copy_n(record.cbHandCards, NORMAL_COUNT, m_handCards);
    // Sorted on arrival, because the hand control is given the cards in array order.
    m_gameLogic.SortCardList(m_handCards, m_handCount);
    std::fill_n(m_cardCount, GAME_PLAYER, NORMAL_COUNT);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        view.SetCallMark(SeatOf(chair), record.cbCallScore[chair]);
    }
    // The highest call so far is passed on, so only higher scores are offered.
    if (!IsLookonMode() && record.wCurrentCaller == MeChair()) {
        ShowCallButtons(record.cbHighestCall);
    }
    view.m_tableShown = true;
    view.m_dealing = false;
    view.m_faceUpAnimating = false;
    view.m_bottomBacksShown = true;
    view.m_leftCount = view.m_rightCount = NORMAL_COUNT;
    view.SetMultiple(1);
    // This record carries the base score, so the cap is derived from it: a base of 5 gives a cap
    // of 240.
    view.m_capScore = record.lBaseScore * CAP_FACTOR;
    // Values from 1 to 254 count as a call and multiply the base; 0 and 255 leave the stake at the
    // base. With a base of 5 and a highest call of 2 the stake is 10.
    const bool called = record.cbHighestCall >= 1 && record.cbHighestCall <= 254;
    view.m_stakeScore = called ? record.lBaseScore * record.cbHighestCall : record.lBaseScore;
    view.m_stakeShown = true;
    view.m_leftCardsLeftCount = view.m_rightCardsLeftCount = 0;
    ShowToolButtons(false, false, true);
    ShowArrows();
    CopyVoicesAndTask(record.cbMaleVoice, record.lTaskRecord);
    view.m_taskPanelShown = true;
    ShowHand();
    view.m_handCardControl.SetFaceUp(!IsLookonMode());
    // The whole hand is already shown, and a deal timer still running would replace it with a
    // partial one in OnDealTick.
    KillTimer(IDI_DEAL);
    KillTimer(IDI_QUICK_BUTTONS);
    view.ReloadTips();
    ClearEndAndAnimationMarkers();
    SetTimer(IDI_TIPS, ANIMATION_INTERVAL);
    SetGameClock(record.cbOwnClock != 0 ? MeChair() : record.wCurrentCaller, IDI_CALL_SCORE, CALL_SECONDS);
    return true;
}

// Rebuilds the playing phase: the play to beat, the own hand, each player's card count, the
// banker, the stake and the running clock.
bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    CTableView& view = m_tableView;
    m_turnCount = record.cbTurnCount;
    std::copy_n(record.cbTurnCards, MAX_COUNT, m_turnCards);
    // The record does not give the kind of the last play, so it is worked out again here from the
    // sorted cards. An empty turn goes through the same path.
    m_gameLogic.SortCardList(m_turnCards, m_turnCount);
    m_turnType = m_gameLogic.GetCardType(m_turnCards, m_turnCount);
    // The own entry of the cards-left list is the length of the own hand. The array is cleared
    // first so that no card of an earlier, longer hand remains behind it.
    m_handCount = record.cbCardsLeft[MeChair()];
    std::fill_n(m_handCards, MAX_COUNT, 0);
    std::copy_n(record.cbHandCards, m_handCount, m_handCards);
    m_gameLogic.SortCardList(m_handCards, m_handCount);
    std::copy_n(record.cbCardsLeft, GAME_PLAYER, m_cardCount);
    // Reads m_cardCount, so it has to follow the copy above.
    RefreshSideCounts();
    view.m_firstPaintDone = false;
    view.m_startButtonPending[0] = view.m_startButtonPending[1] = false;
    view.m_dragEnabled = true;
    view.SetMultiple(record.wBombMultiple);
    m_bankerChair = record.wBankerChair;
    view.SetBankerSeat(SeatOf(record.wBankerChair), record.cbBankerScore);
    m_currentChair = record.wCurrentChair;
    if (IsOwnTurn()) {
        // Pass and hint need a play on the table. With none the player leads, and both stay
        // disabled; the play button starts disabled in either case.
        ShowActionButtons(false, m_turnCount > 0, m_turnCount > 0);
    }
    view.m_btStart.ShowWindow(SW_HIDE);
    // Stops a whole range of animation timers, which depends on their ids being consecutive from
    // IDI_ROCKET to IDI_LONG_STRAIGHT. A new id placed between them is stopped here too.
    for (UINT_PTR timer = IDI_ROCKET; timer <= IDI_LONG_STRAIGHT; ++timer) {
        KillTimer(timer);
    }
    view.m_tableShown = view.m_stakeShown = true;
    view.m_asideCount = 0;
    view.m_asideShown = false;
    view.m_animationRunning = view.m_bottomBacksShown = view.m_bottomCardsShown = false;
    view.m_cannotBeat = view.m_faceUpAnimating = false;
    view.m_capScore = record.lBaseScore * CAP_FACTOR;
    // Only banker scores from 1 to 3 multiply the base; any other value leaves the stake at the
    // base.
    const bool called = record.cbBankerScore >= 1 && record.cbBankerScore <= 3;
    view.m_stakeScore = called ? record.lBaseScore * record.cbBankerScore : record.lBaseScore;
    ShowToolButtons(false, true, true);
    ShowArrows();
    if (m_turnCount > 0) {
        ShowRow(SeatOf(record.wTurnChair), record.cbTurnCards, m_turnCount);
    }
    CopyVoicesAndTask(record.cbMaleVoice, record.lTaskRecord);
    view.m_taskPanelShown = true;
    m_timeoutCount = 0;
    view.ReloadTips();
    ClearEndAndAnimationMarkers();
    SetTimer(IDI_SEAT_ARROW, ANIMATION_INTERVAL);
    SetTimer(IDI_TIPS, ANIMATION_INTERVAL);
    StartPlayClock(m_currentChair, record.cbOwnClock, PLAY_SECONDS);
    ShowHand();
    if (!IsLookonMode()) {
        view.m_handCardControl.SetSelectable(true);
        view.m_handCardControl.SetFaceUp(true);
    }
    return true;
}

// --- the deal ---

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    CTableView& view = m_tableView;
    ShowArrows();
    KillTimer(IDI_QUICK_BUTTONS);
    // OnDealTick counts its steps from this value, so it must be 0 before the deal timer starts.
    m_animationCounter = 0;
    view.m_animationKind = NO_ANIMATION;
    view.m_taskPanelShown = view.m_taskPromptShown = false;
    m_handCount = NORMAL_COUNT;
    std::fill_n(m_handCards, MAX_COUNT, 0);
    std::copy_n(record.cbCardData, NORMAL_COUNT, m_handCards);
    m_gameLogic.SortCardList(m_handCards, m_handCount);
    std::fill_n(m_cardCount, GAME_PLAYER, NORMAL_COUNT);
    CopyVoicesAndTask(record.cbMaleVoice, record.lTaskRecord);
    // The face-up seat, step and card are only stored here; OnDealTick shows them when the deal
    // reaches that step.
    m_faceUpSeat = SeatOf(record.wFaceUpChair);
    m_faceUpStep = record.cbFaceUpStep;
    m_faceUpCard = record.cbFaceUpCard;
    SetGameStatus(GS_CALL);
    view.m_capScore = record.lCapScore;
    // This record carries the cap, so the base stake is found by dividing: a cap of 240 gives 5.
    view.m_stakeScore = view.m_capScore / CAP_FACTOR;
    view.m_stakeShown = true;
    view.SetCallMark(INVALID_CHAIR, 0);
    view.SetPassMark(INVALID_CHAIR, 0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        ClearRow(seat);
    }
    if (IsLookonMode()) {
        view.SetBankerSeat(INVALID_CHAIR, 0);
        view.m_handCardControl.SetFaceUp(false);
    }
    view.SetMultiple(m_bombMultiple);
    // Held until the deal is over, when OnDealTick gives this chair the call buttons and the
    // clock.
    m_currentChair = record.wFirstCaller;
    PlayUserEffect("Corlith\\sound\\boy\\begin.ogg", 0);
    view.m_tableShown = view.m_bottomBacksShown = true;
    SetTimer(IDI_DEAL, ANIMATION_INTERVAL);
    return true;
}

// One tick of the deal. The first DEAL_STEPS ticks each show one more card; the tick after them
// stops the timer and opens the calling.
void CClientEngine::OnDealTick() {
    CTableView& view = m_tableView;
    const BYTE dealt = m_animationCounter;
    if (dealt < DEAL_STEPS) {
        // Kept as a signed int because the difference is negative before the face-up step. With a
        // step of 5, tick 4 gives -1 and no animation, ticks 5 to 12 give frames 0 to 7, and the
        // card is set from tick 11.
        const int sinceFaceUp = dealt - m_faceUpStep;
        view.m_faceUpAnimating = sinceFaceUp >= 0 && sinceFaceUp < FACE_UP_FRAMES;
        if (view.m_faceUpAnimating) {
            view.m_animationFrame = static_cast<BYTE>(sinceFaceUp);
            if (sinceFaceUp >= FACE_UP_SHOWN_FRAME) {
                view.m_faceUpCardControl[m_faceUpSeat].SetCards(&m_faceUpCard, 1);
                view.m_faceUpCardControl[m_faceUpSeat].SetFaceUp(true);
            }
        }
        PlayGameEffect("Corlith\\sound\\send.ogg", 0);
        view.m_animationKind = static_cast<BYTE>(m_faceUpSeat);
        view.m_dealing = true;
        // The counter starts at 0, so the first tick shows one card and the last one the full
        // hand. Both side players' counts rise in step with it.
        view.m_handCardControl.SetCards(m_handCards, dealt + 1);
        view.m_leftCount = view.m_rightCount = dealt + 1;
        ++m_animationCounter;
        Repaint();
        return;
    }
    if (!IsLookonMode() && m_currentChair == MeChair()) {
        ActiveTovrel();
        // Nobody has called yet, so 0 offers all three scores.
        ShowCallButtons(0);
    }
    view.m_taskPanelShown = view.m_taskPromptShown = true;
    view.m_faceUpCardControl[m_faceUpSeat].SetCards(nullptr, 0);
    view.m_dealing = false;
    // The clock starts after the animation, so the deal takes nothing from the caller's 30
    // seconds.
    SetGameClock(m_currentChair, IDI_CALL_SCORE, CALL_SECONDS);
    m_animationCounter = 0;
    KillTimer(IDI_DEAL);
    Repaint();
}

// --- calling and the banker ---

bool CClientEngine::OnSubCallScore(const CallScoreRecord& record) {
    CTableView& view = m_tableView;
    view.SetCallMark(SeatOf(record.wCallChair), record.cbCallScore);
    view.m_taskPromptShown = false;
    if (record.cbCallScore != NO_CALL) {
        // Dividing the cap gives the base back: with a cap of 240, a call of 3 makes the stake 15.
        // NO_CALL is no multiplier and leaves the stake of the earlier call.
        view.m_stakeScore = (view.m_capScore / CAP_FACTOR) * record.cbCallScore;
    }
    view.m_stakeShown = true;
    PlayCallVoice(record.wCallChair, record.cbCallScore);
    if (!IsLookonMode() && record.wNextCaller == MeChair()) {
        ActiveTovrel();
        ShowCallButtons(record.cbHighestScore);
    }
    // A non-zero own-clock flag puts the clock on the player's own chair instead of the next
    // caller's.
    SetGameClock(record.cbOwnClock != 0 ? MeChair() : record.wNextCaller, IDI_CALL_SCORE, CALL_SECONDS);
    return true;
}

// Reached from the call buttons and from an expired call clock. The clock is stopped first, so it
// cannot run out and send a second answer after this one.
LRESULT CClientEngine::OnMessageCallScore(WPARAM wParam, LPARAM /*lParam*/) {
    KillGameClock(IDI_CALL_SCORE);
    HideCallButtons();
    if (!IsLookonMode()) {
        // Starts from zeroed bytes, so any part of the request not set here goes out as 0.
        auto request = ZeroedRecord<CallScoreRequest>();
        request.cbCallScore = static_cast<BYTE>(wParam & 0xFF);
        SendSocketData(SUB_C_CALL_SCORE, &request, sizeof(request));
    }
    return 0;
}

// Ends the calling and opens play: the banker receives the bottom cards, everyone sees them, and
// the first player gets the lead.
bool CClientEngine::OnSubBankerInfo(const BankerRecord& record) {
    CTableView& view = m_tableView;
    view.m_dragEnabled = true;
    KillGameClock(IDI_CALL_SCORE);
    SetTimer(IDI_SEAT_ARROW, ANIMATION_INTERVAL);
    view.m_taskPromptShown = false;
    m_roundCount = 0;
    m_bombMultiple = 1;
    ClearTurn();
    m_bankerChair = record.wBankerChair;
    // Set on every client, since the banker's count grows by the bottom cards even where the hand
    // itself is not known. The side counts are refreshed after it for that reason.
    m_cardCount[m_bankerChair] = MAX_COUNT;
    RefreshSideCounts();
    m_currentChair = record.wFirstPlayer;
    m_freeLead = true;
    view.m_stakeShown = true;
    SetGameStatus(GS_PLAY);
    std::copy_n(record.cbBottomCards, BOTTOM_COUNT, view.m_bottomCards);
    view.m_bottomBacksShown = false;
    view.m_bottomCardsShown = true;
    if (record.cbTaskDone[MeChair()] == 1) {
        SetTimer(IDI_TASK_PICTURE, ANIMATION_INTERVAL);
    }
    view.SetCallMark(INVALID_CHAIR, 0);
    // The bottom cards go into the own hand only if they fit. A hand already at MAX_COUNT is left
    // as it is, which keeps the write inside the array.
    if (m_bankerChair == MeChair() && m_handCount + BOTTOM_COUNT <= MAX_COUNT) {
        std::copy_n(record.cbBottomCards, BOTTOM_COUNT, m_handCards + m_handCount);
        m_handCount += BOTTOM_COUNT;
        // The new cards were appended at the end, so the hand must be sorted again before it is
        // shown.
        m_gameLogic.SortCardList(m_handCards, m_handCount);
        ShowHand();
    }
    view.SetBankerSeat(SeatOf(m_bankerChair), record.cbBankerScore);
    if (record.cbBankerScore != NO_CALL) {
        view.m_stakeScore = (view.m_capScore / CAP_FACTOR) * record.cbBankerScore;
        // The spoken score comes from its own field of the record and may differ from the banker
        // score used for the stake.
        PlayCallVoice(m_bankerChair, record.cbVoiceScore);
        PlayVoice(m_bankerChair, IsMaleVoice(m_bankerChair) ? "bland" : "gland");
    }
    if (!IsLookonMode()) {
        view.m_handCardControl.SetSelectable(true);
    }
    view.m_btCardCounter.EnableWindow(TRUE);
    view.m_btSort.EnableWindow(TRUE);
    if (!IsLookonMode() && m_currentChair == MeChair() && record.cbOwnClock == 0) {
        ActiveTovrel();
        // The first play is a free lead: there is nothing to pass on or to beat, so the buttons
        // appear but start disabled.
        ShowActionButtons(false, false, false);
    }
    ShowToolButtons(false, true, true);
    view.m_anchor[0] = CPoint(287, 301);
    view.m_anchor[1] = CPoint(507, 435);
    view.m_anchor[2] = CPoint(727, 301);
    view.m_anchor[3] = CPoint(507, 606);
    PlayGameEffect("Corlith\\sound\\begin.ogg", 0);
    StartPlayClock(m_currentChair, record.cbOwnClock, PLAY_SECONDS);
    return true;
}

// --- the view's controls and rows ---

void CClientEngine::ShowRow(WORD seat, const BYTE cards[], BYTE count) {
    // A seat outside the view's rows is ignored, so callers may pass the result of SeatOf
    // directly.
    if (seat >= SEAT_COUNT) {
        return;
    }
    // The row is cleared in full first, so a short play leaves no cards of a longer one behind it.
    // The count must not exceed MAX_COUNT; the record checks ensure that for restored plays.
    std::fill_n(m_tableView.m_playedRows[seat], MAX_COUNT, 0);
    std::copy_n(cards, count, m_tableView.m_playedRows[seat]);
    m_tableView.m_playedCounts[seat] = count;
    m_tableView.UpdateRowOrigins();
}

void CClientEngine::ClearRow(WORD seat) {
    if (seat >= SEAT_COUNT) {
        return;
    }
    std::fill_n(m_tableView.m_playedRows[seat], MAX_COUNT, 0);
    m_tableView.m_playedCounts[seat] = 0;
}

void CClientEngine::ShowHand() {
    m_tableView.m_handCardControl.SetCards(m_handCards, m_handCount);
}

// Offers the scores above the highest call so far, with no-call always available. A highest score
// of 1 offers 2 and 3, and a highest score of 3 leaves only no-call.
void CClientEngine::ShowCallButtons(BYTE highestScore) {
    CTableView& view = m_tableView;
    view.m_btNoCall.ShowWindow(SW_SHOW);
    view.m_btNoCall.EnableWindow(TRUE);
    for (BYTE score = 1; score <= 3; ++score) {
        CGdipButton& button = view.m_btCallScore[score - 1];
        const bool offered = highestScore < score;
        button.ShowWindow(offered ? SW_SHOW : SW_HIDE);
        button.EnableWindow(offered ? TRUE : FALSE);
    }
}

void CClientEngine::HideCallButtons() {
    m_tableView.m_btNoCall.ShowWindow(SW_HIDE);
    for (CGdipButton& button : m_tableView.m_btCallScore) {
        button.ShowWindow(SW_HIDE);
    }
}

void CClientEngine::ShowActionButtons(bool outEnabled, bool passEnabled, bool hintEnabled) {
    CTableView& view = m_tableView;
    view.m_btOutCard.ShowWindow(SW_SHOW);
    view.m_btPassCard.ShowWindow(SW_SHOW);
    view.m_btHint.ShowWindow(SW_SHOW);
    view.m_btOutCard.EnableWindow(outEnabled ? TRUE : FALSE);
    view.m_btPassCard.EnableWindow(passEnabled ? TRUE : FALSE);
    view.m_btHint.EnableWindow(hintEnabled ? TRUE : FALSE);
}

// Hidden buttons keep their state: the hand put aside for an animation comes back with them as they were.
void CClientEngine::HideActionButtons() {
    for (CGdipButton* button : {&m_tableView.m_btOutCard, &m_tableView.m_btPassCard, &m_tableView.m_btHint}) {
        button->ShowWindow(SW_HIDE);
    }
}

// The buttons stay visible but cannot be pressed, unlike HideActionButtons, which leaves their
// enabled state alone.
void CClientEngine::DisableActionButtons() {
    for (CGdipButton* button : {&m_tableView.m_btOutCard, &m_tableView.m_btPassCard, &m_tableView.m_btHint}) {
        button->EnableWindow(FALSE);
    }
}

// The quick-select buttons are always enabled; the three flags cover the last-turn, counter and
// sort buttons in that order.
void CClientEngine::ShowToolButtons(bool lastTurnEnabled, bool counterEnabled, bool sortEnabled) {
    CTableView& view = m_tableView;
    for (CGdipButton& button : view.m_btQuickSelect) {
        button.ShowWindow(SW_SHOW);
        button.EnableWindow(TRUE);
    }
    view.m_btLastTurn.ShowWindow(SW_SHOW);
    view.m_btLastTurn.EnableWindow(lastTurnEnabled ? TRUE : FALSE);
    view.m_btCardCounter.ShowWindow(SW_SHOW);
    view.m_btCardCounter.EnableWindow(counterEnabled ? TRUE : FALSE);
    view.m_btSort.ShowWindow(SW_SHOW);
    view.m_btSort.EnableWindow(sortEnabled ? TRUE : FALSE);
}

void CClientEngine::HideToolButtons() {
    for (CGdipButton& button : m_tableView.m_btQuickSelect) {
        button.ShowWindow(SW_HIDE);
    }
    for (CGdipButton* button :
         {&m_tableView.m_btLastTurn, &m_tableView.m_btCardCounter, &m_tableView.m_btSort}) {
        button->ShowWindow(SW_HIDE);
    }
}

void CClientEngine::ShowArrows() {
    for (CGdipButton* arrow : {&m_tableView.m_btLeftArrow, &m_tableView.m_btRightArrow}) {
        arrow->ShowWindow(SW_SHOW);
        arrow->EnableWindow(FALSE);
    }
}

// The view keeps its own copies of these counts, so this must be called after m_cardCount changes.
void CClientEngine::RefreshSideCounts() {
    m_tableView.m_leftCount = m_cardCount[LeftChair()];
    m_tableView.m_rightCount = m_cardCount[RightChair()];
}

// Only the clock moves to the player's own chair when the flag is set; m_currentChair still names
// the player whose turn it is.
void CClientEngine::StartPlayClock(WORD chair, BYTE ownClock, UINT seconds) {
    SetGameClock(ownClock != 0 ? MeChair() : chair, IDI_OUT_CARD, seconds);
}

UINT CClientEngine::PlaySecondsFor(WORD chair) const {
    // Players with few cards get less time: 5 cards left give 10 seconds, 6 cards give 20.
    return m_cardCount[chair] < 6 ? 10 : PLAY_SECONDS;
}

// Leaves no play to beat. The type, count and cards are cleared together because they describe one
// play.
void CClientEngine::ClearTurn() {
    m_turnType = CT_INVALID;
    m_turnCount = 0;
    std::fill_n(m_turnCards, MAX_COUNT, 0);
}

void CClientEngine::ClearHint() {
    // The count and the cards are reset together, so no part of an old hint is left for the next
    // turn.
    m_hintCount = 0;
    std::fill_n(m_hintCards, MAX_COUNT, 0);
}

} // namespace Corlith
