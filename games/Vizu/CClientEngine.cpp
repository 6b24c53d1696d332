/*
 * Runs the client's side of the table: window messages go to handlers through the message map, and
 * server data is dispatched by sub command or by game phase. A phase's status record is checked,
 * copied into m_state, shown by RestoreHands and the seat marks, and completed by
 * FinishPhaseRestore. m_state is indexed by chair and the view by seat, so SeatOf stands between
 * the two. A refused record leaves m_state and the view as they were, because the checks come
 * before the first copy.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"
#include "classlib/PlatformClock.h"
#include "tovrel/CGlobalUnits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Vizu {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// The size must match exactly, so a shorter or longer record is refused and the target stays
// untouched. Copying the bytes also spares the caller any alignment demand on data.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

} // namespace

// IDM_CARDS_LANDED is sent by a row's own StepFlyIn, with the row's address in WPARAM, so its
// handler runs inside that call and may refill the row.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_START_SHOW_CARD, OnStartShowCard)
ON_MESSAGE(IDM_OUT_CARD, OnOutCard)
ON_MESSAGE(IDM_PASS_CARD, OnPassCard)
ON_MESSAGE(IDM_HINT, OnHint)
ON_MESSAGE(IDM_SHOW_CARD, OnShowCard)
ON_MESSAGE(IDM_CALL_BANKER, OnCallBanker)
ON_MESSAGE(IDM_ROB_BANKER, OnRobBanker)
ON_MESSAGE(IDM_DOUBLE, OnDouble)
ON_MESSAGE(IDM_CHECK_OUT_BUTTON, OnCheckOutButton)
ON_MESSAGE(IDM_SORT_CARD, OnSortCard)
ON_MESSAGE(IDM_LAST_ROUND, OnLastRound)
ON_MESSAGE(IDM_TRUSTEE, OnTrustee)
ON_MESSAGE(IDM_CALL_PHASE, OnCallPhase)
ON_MESSAGE(IDM_DOUBLE_PHASE, OnDoublePhase)
ON_MESSAGE(IDM_QUICK_SELECT, OnQuickSelect)
ON_MESSAGE(IDM_CARDS_LANDED, OnCardsLanded)
ON_MESSAGE(IDM_LAST_TURN_AVAILABLE, OnLastTurnAvailable)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() = default;

// The player exists only once OnEngineInit has run, hence the test.
CClientEngine::~CClientEngine() {
    if (m_player != nullptr) {
        m_player->ReleasePlayer();
    }
}

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    if (m_pITableService != nullptr) {
        const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"Jubilor");
    }
    if (CGlobalUnits::GetInstance()->bAllowBackGroundSound != 0) {
        m_musicOn = true;
        PlayBackGroundSound(AfxGetInstanceHandle(), u"BACK_MUSIC");
    }
    m_player = CreateZPlayer();
    // The platform clock, so a table in virtual time replays alike.
    std::srand(GetTickCount());
    // Each chair gets its own voice set from 0 to 9, and the loops below redraw until the three
    // differ. The limit of 50 rounds makes them end whatever rand returns.
    m_voiceSet[0] = static_cast<WORD>(std::rand() % 10);
    m_voiceSet[1] = static_cast<WORD>(std::rand() % 10);
    for (int round = 0; round < 50 && m_voiceSet[1] == m_voiceSet[0]; ++round) {
        m_voiceSet[1] = static_cast<WORD>(std::rand() % 10);
    }
    for (int round = 0; round < 50; ++round) {
        const WORD third = static_cast<WORD>(std::rand() % 10);
        // Eight of the ten numbers are still free here, so the first draw usually does.
        if (third != m_voiceSet[0] && third != m_voiceSet[1]) {
            m_voiceSet[2] = third;
            break;
        }
    }
    return true;
}

bool CClientEngine::OnEngineReset() {
    // The timers are stopped before the state is replaced, so neither is left running into the new
    // round's empty state.
    KillTimer(IDI_NEW_ROUND);
    KillTimer(IDI_LAST_ROUND);
    // Resets every field of State at once, sort mode and clock times included. The voice sets, the
    // music flag and the score history are kept outside it and survive.
    m_state = State{};
    return true;
}

bool CClientEngine::OnEventClockStop(WORD) {
    return true;
}

bool CClientEngine::AllowBackGroundSound(bool allow) {
    if (!allow) {
        return true;
    }
    if (m_musicOn) {
        StopSound();
        m_musicOn = false;
    } else {
        PlayBackGroundSound(AfxGetInstanceHandle(), u"BACK_MUSIC");
        m_musicOn = true;
    }
    return true;
}

void CClientEngine::OnEventUserStatus(IClientUserItem* user, bool lookon) {
    CTovrelEngine::OnEventUserStatus(user, lookon);
    // Only the own user matters here. The comparison covers US_READY and every status numbered
    // above it, since the start buttons have no use from then on.
    if (user != nullptr && user == GetMeUserItem() && user->GetUserStatus() >= US_READY) {
        KillGameClock(IDI_START_GAME);
        m_view.ShowButton(IDC_START, false);
        m_view.ShowButton(IDC_VALID_START, false);
    }
}

// Does nothing for a player. For a watcher it must run after the steps that enable or show
// buttons, or they would undo it.
void CClientEngine::ApplyLookonRestrictions() {
    if (Playing()) {
        return;
    }
    for (int kind = 0; kind < QUICK_KINDS; ++kind) {
        // The quick-select buttons have consecutive ids starting at IDC_QUICK_SELECT, so the kind
        // serves as offset.
        m_view.EnableButton(IDC_QUICK_SELECT + kind, false);
    }
    for (UINT id : {IDC_START_TRUSTEE, IDC_STOP_TRUSTEE, IDC_LAST_TURN, IDC_SORT_CARD}) {
        m_view.EnableButton(id, false);
    }
    // Answer buttons are hidden outright, while the tools above are merely disabled and keep their
    // place.
    for (UINT id : {IDC_CALL_BANKER, IDC_NO_CALL_BANKER, IDC_ROB_BANKER, IDC_NO_ROB, IDC_DOUBLE,
                    IDC_NO_DOUBLE, IDC_SHOW_CARD}) {
        m_view.ShowButton(id, false);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_view.SetCharacter(SeatOf(chair), m_voiceSet[chair]);
        m_view.CharacterIdle(SeatOf(chair));
    }
}

bool CClientEngine::OnEventLookonChange(void*, WORD) {
    const bool allowed = IsAllowLookon();
    // A player sees the own hand regardless of the permission; a watcher depends on it.
    m_view.m_handRow[OWN_SEAT].m_faceUp = allowed || Playing();
    m_view.EnableButton(IDC_SORT_CARD, allowed);
    if (allowed) {
        UpdateQuickSelectButtons();
    } else {
        for (int kind = 0; kind < QUICK_KINDS; ++kind) {
            m_view.EnableButton(IDC_QUICK_SELECT + kind, false);
        }
    }
    ApplyLookonRestrictions();
    Repaint();
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    switch (sub) {
    case SUB_S_GAME_START:
        return OnSubGameStart(data, size);
    case SUB_S_CALL_RESULT:
        return OnSubCallResult(data, size);
    case SUB_S_BANKER_INFO:
        return OnSubBankerInfo(data, size);
    case SUB_S_ROB_RESULT:
        return OnSubRobResult(data, size);
    case SUB_S_DOUBLE_RESULT:
        return OnSubDoubleResult(data, size);
    case SUB_S_SHOW_CARD:
        return OnSubShowCard(data, size);
    case SUB_S_OUT_CARD:
        return OnSubOutCard(data, size);
    case SUB_S_PASS_CARD:
        return OnSubPassCard(data, size);
    case SUB_S_PLAY_BEGIN:
        return OnSubPlayBegin(data, size);
    case SUB_S_GAME_END:
        return OnSubGameEnd(data, size);
    case SUB_S_BASE_SCORE:
        return OnSubBaseScore(data, size);
    // An unknown sub command is accepted and ignored, whereas OnEventStatusData refuses an unknown
    // phase.
    default:
        return true;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool, void* data, WORD size) {
    switch (gameStatus) {
    case GS_FREE:
        return OnStatusFree(data, size);
    case GS_CALL:
        return OnStatusCall(data, size);
    case GS_ROB:
        return OnStatusRob(data, size);
    case GS_DOUBLE:
        return OnStatusDouble(data, size);
    case GS_PLAY:
        return OnStatusPlay(data, size);
    default:
        return false;
    }
}

// --- shared helpers ---

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

void CClientEngine::PlayGenderSound(WORD chair, LPCWSTR boy, LPCWSTR girl) {
    IClientUserItem* user = GetTableUserItem(chair);
    // An empty chair makes no sound.
    if (user != nullptr) {
        PlaySound(user->GetUserGender() != 0 ? boy : girl);
    }
}

void CClientEngine::Activate() {
    // Brings the window forward only for a player who decides in person; a watcher or a player on
    // trustee has nothing to answer.
    if (Playing() && !m_state.trusteeOn) {
        ActiveTovrel();
    }
}

// Sorts the stored hand itself, so m_state and a row filled from it afterwards have the same
// order.
void CClientEngine::SortHand(WORD chair, BYTE mode) {
    m_logic.SortCardList(m_state.handCards[chair], m_state.handCount[chair], mode);
}

// The own hand into its row, sorted with the mode.
void CClientEngine::SetOwnHand(BYTE mode) {
    const WORD me = Me();
    // The chair indexes the hand arrays below, so a user without one must be turned away first.
    if (!IsChair(me)) {
        return;
    }
    SortHand(me, mode);
    m_view.m_handRow[OWN_SEAT].SetCardData(m_state.handCards[me], m_state.handCount[me]);
}

// A chair's hand row: its cards when known to this client, else as many backs.
void CClientEngine::ShowHandRow(WORD chair) {
    CCardControl& row = m_view.m_handRow[SeatOf(chair)];
    // At the own seat the cards count as known only for a player; a watcher gets backs there
    // unless the hand has been shown.
    const bool known = m_state.showCardFlag[chair] != 0 || (chair == Me() && Playing());
    if (known) {
        row.SetCardData(m_state.handCards[chair], m_state.handCount[chair]);
    } else {
        row.SetCardCount(m_state.handCount[chair]);
    }
}

void CClientEngine::UpdateMultiplier() {
    // Zero stands for a factor not set yet and counts as 1, so it cannot wipe out the product.
    auto factor = [](WORD value) -> unsigned long long { return value == 0 ? 1 : value; };
    // With initial 15, rob 2, bomb 2 and the others unset this is 60. Two doubled chairs make it
    // 240, and a spring factor of 2 makes it 480.
    unsigned long long total = factor(m_state.initialMultiple) * factor(m_state.showCardMultiple) *
                               factor(m_state.robMultiple) * factor(m_state.backCardMultiple) *
                               factor(m_state.bombMultiple);
    for (BYTE state : m_state.doubleState) {
        // Only state 1 doubles; an open answer or any other one leaves the total alone.
        if (state == 1) {
            total = std::min<unsigned long long>(total * 2, 0xFFFFFFFFULL);
        }
    }
    // Capping at 32 bits before each multiplication by a 16-bit factor keeps the product within 64
    // bits.
    total = std::min<unsigned long long>(total, 0xFFFFFFFFULL) * factor(m_state.springMultiple);
    total = std::min<unsigned long long>(total, 0xFFFFFFFFULL) * factor(m_state.extraMultiple);
    // Kept at the 16-bit ceiling, so the shown total never falls below its factors.
    m_state.totalMultiplier = static_cast<WORD>(std::min<unsigned long long>(total, 0xFFFF));
    m_view.SetTotalMultiplier(m_state.totalMultiplier);

    // The panel receives 0 instead of a factor of 1, which changes nothing in the total. The
    // initial multiple is passed on as it is.
    auto shown = [](WORD value) -> WORD { return value == 1 ? 0 : value; };
    auto data = ZeroedRecord<MultiplierData>();
    data.initialMultiple = m_state.initialMultiple;
    data.showCardMultiple = shown(m_state.showCardMultiple);
    data.robMultiple = shown(m_state.robMultiple);
    data.backCardMultiple = shown(m_state.backCardMultiple);
    data.bombMultiple = shown(m_state.bombMultiple);
    data.springMultiple = shown(m_state.springMultiple);
    data.extraMultiple = shown(m_state.extraMultiple);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // An undecided chair and one that declined both get 1; only a doubled chair gets 2.
        data.doubleMark[chair] = m_state.doubleState[chair] == 1 ? 2 : 1;
    }
    data.bankerChair = m_state.bankerChair;
    data.meChair = Me();
    m_view.m_multiplierPanel.SetMultiplierData(data);
}

// Starts the own start clock once everybody else is waiting. It does nothing if that clock already
// runs, because setting it again would restart the countdown.
void CClientEngine::CheckReadyClock() {
    IClientUserItem* me = GetMeUserItem();
    if (me == nullptr || me->GetUserStatus() == US_READY || !Playing() ||
        (m_pITableService != nullptr && m_pITableService->GetRunningClockID() == IDI_START_GAME)) {
        return;
    }
    int seated = 0;
    int ready = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (IClientUserItem* user = GetTableUserItem(chair)) {
            ++seated;
            ready += user->GetUserStatus() == US_READY ? 1 : 0;
        }
    }
    // The own user was ruled out as ready above, so the two counted here are other players and the
    // own answer is what is outstanding.
    if (seated == GAME_PLAYER && ready == 2) {
        SetGameClock(Me(), IDI_START_GAME, m_state.clocks.readySeconds);
    }
}

// A chair whose turn begins: its pile is emptied and its answer marks cleared.
void CClientEngine::EmptySeatForTurn(WORD chair, bool robAndDouble) {
    const WORD seat = SeatOf(chair);
    // A null list with count 0 empties the pile.
    m_view.m_playedRow[seat].SetCardData(nullptr, 0);
    m_view.SetPassMark(seat, 0);
    m_view.SetCallMark(seat, 0);
    // Without the flag, rob and double marks stay visible through the turn.
    if (robAndDouble) {
        m_view.SetRobMark(seat, 0);
        m_view.SetDoubleMark(seat, 0);
    }
}

// --- status records ---

void CClientEngine::RestoreHistory(const HistoryRecord& history) {
    // The entries go in first, because the seat scores are then read back from m_historyScore and
    // not from the record.
    m_historyScore.SetEntries(history);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_view.SetSeatScore(SeatOf(chair), m_historyScore.GetScoreEntry(chair));
    }
}

bool CClientEngine::OnStatusFree(const void* data, WORD size) {
    auto record = ZeroedRecord<StatusFreeRecord>();
    if (!ReadRecord(data, size, record)) {
        return false;
    }
    m_state.baseScore = record.baseScore;
    m_view.SetBaseScore(record.baseScore);
    // Must be stored before CheckReadyClock below, which takes its seconds from here.
    m_state.clocks = record.clocks;
    m_view.ShowButton(IDC_SCORE_HISTORY, true);
    if (Playing()) {
        m_view.ShowButton(IDC_START_TRUSTEE, true);
        m_view.EnableButton(IDC_START_TRUSTEE, true);
        m_view.ShowButton(IDC_STOP_TRUSTEE, false);
        IClientUserItem* me = GetMeUserItem();
        // A user who is ready already gets neither start button nor clock.
        if (me != nullptr && me->GetUserStatus() != US_READY) {
            m_view.ShowButton(IDC_START, true);
            m_view.ShowButton(IDC_VALID_START, true);
            m_view.ShowButton(IDC_SHOW_CARD, false);
            CheckReadyClock();
        }
    }
    RestoreHistory(record.history);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_view.SetCharacter(SeatOf(chair), m_voiceSet[chair]);
        m_view.CharacterIdle(SeatOf(chair));
    }
    // Comes after the buttons and characters have been set, so a watcher's limits have the last
    // word.
    ApplyLookonRestrictions();
    Repaint();
    return true;
}

// The call and rob statuses carry the same dealt hands and the same first fields.
template <class Record> bool CClientEngine::IsDealtHandsRecord(const Record& record) const {
    // "No chair" is a valid value for both: with no current chair, StartPhaseClock starts no clock
    // and RestoreOwnButtons offers no answer.
    if (!IsChairOrNone(record.priorityChair) || !IsChairOrNone(record.currentChair)) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (!AreCards(record.handCards[chair], NORMAL_COUNT, true)) {
            return false;
        }
    }
    return true;
}

// Copies without checking, so IsDealtHandsRecord must have accepted the record before.
template <class Record> void CClientEngine::TakeDealtHands(const Record& record) {
    m_state.clocks = record.clocks;
    m_state.baseScore = record.baseScore;
    m_state.priorityChair = record.priorityChair;
    m_state.currentChair = record.currentChair;
    m_state.initialMultiple = record.initialMultiple;
    m_state.showCardMultiple = record.showCardMultiple;
    std::memcpy(m_state.showCardFlag, record.showCardFlag, GAME_PLAYER);
    std::memcpy(m_state.callResult, record.callResult, GAME_PLAYER);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // These records carry no hand counts, since in both phases every chair still holds exactly
        // the dealt cards.
        m_state.handCount[chair] = NORMAL_COUNT;
        std::memcpy(m_state.handCards[chair], record.handCards[chair], NORMAL_COUNT);
    }
}

// The last steps every restored phase takes.
void CClientEngine::FinishPhaseRestore(BYTE status, const HistoryRecord& history) {
    // The order matters: StartPhaseClock removes marks of the current seat, so the marks must be
    // set before this call, and the watcher's limits must follow the buttons shown here.
    RestoreOwnButtons(status);
    RestoreHistory(history);
    StartPhaseClock(status);
    ApplyLookonRestrictions();
    Repaint();
}

bool CClientEngine::OnStatusCall(const void* data, WORD size) {
    auto record = ZeroedRecord<StatusCallRecord>();
    if (!ReadRecord(data, size, record) || !IsDealtHandsRecord(record)) {
        return false;
    }
    TakeDealtHands(record);
    RestoreHands(GS_CALL);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Zero means the chair has not answered yet; RestoreOwnButtons offers the call buttons on
        // the same value.
        if (m_state.callResult[chair] != 0) {
            m_view.SetCallMark(SeatOf(chair), m_state.callResult[chair]);
        }
    }
    FinishPhaseRestore(GS_CALL, record.history);
    return true;
}

bool CClientEngine::OnStatusRob(const void* data, WORD size) {
    auto record = ZeroedRecord<StatusRobRecord>();
    if (!ReadRecord(data, size, record) || !IsDealtHandsRecord(record)) {
        return false;
    }
    TakeDealtHands(record);
    m_state.robMultiple = record.robMultiple;
    std::memcpy(m_state.robResult, record.robResult, GAME_PLAYER);
    RestoreHands(GS_ROB);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Each seat shows its latest answer only: the rob answer if there is one, otherwise the
        // one from the call phase.
        if (m_state.robResult[chair] != 0) {
            m_view.SetRobMark(SeatOf(chair), m_state.robResult[chair]);
        } else {
            m_view.SetCallMark(SeatOf(chair), m_state.callResult[chair]);
        }
    }
    FinishPhaseRestore(GS_ROB, record.history);
    return true;
}

bool CClientEngine::OnStatusDouble(const void* data, WORD size) {
    auto record = ZeroedRecord<StatusDoubleRecord>();
    if (!ReadRecord(data, size, record) || !IsChairOrNone(record.currentChair) ||
        !AreCards(record.backCards, BACK_COUNT)) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The count is tested first, so AreCards is never asked to read past the MAX_CARD_COUNT
        // bytes of a hand.
        if (record.handCount[chair] > MAX_CARD_COUNT ||
            !AreCards(record.handCards[chair], record.handCount[chair], true)) {
            return false;
        }
    }
    m_state.clocks = record.clocks;
    m_state.baseScore = record.baseScore;
    m_state.currentChair = record.currentChair;
    m_state.initialMultiple = record.initialMultiple;
    m_state.showCardMultiple = record.showCardMultiple;
    m_state.robMultiple = record.robMultiple;
    m_state.backCardMultiple = record.backCardMultiple;
    std::memcpy(m_state.showCardFlag, record.showCardFlag, GAME_PLAYER);
    std::memcpy(m_state.callResult, record.callResult, GAME_PLAYER);
    std::memcpy(m_state.robResult, record.robResult, GAME_PLAYER);
    std::memcpy(m_state.doubleState, record.doubleState, GAME_PLAYER);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_state.handCount[chair] = record.handCount[chair];
        // Copies the full array whatever the count, so bytes of an earlier hand cannot remain
        // behind it.
        std::memcpy(m_state.handCards[chair], record.handCards[chair], MAX_CARD_COUNT);
    }
    RestoreHands(GS_DOUBLE);
    // The back cards are open from this phase on. RestoreHands lays them face down in the call and
    // rob phases only, so nothing turns them over again.
    m_view.m_backCardRow.SetCardData(record.backCards, BACK_COUNT);
    m_view.m_backCardRow.m_faceUp = true;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // As in the rob phase, the newer answer replaces the older one at the seat.
        if (m_state.doubleState[chair] != 0) {
            m_view.SetDoubleMark(SeatOf(chair), m_state.doubleState[chair]);
        } else {
            m_view.SetRobMark(SeatOf(chair), m_state.robResult[chair]);
        }
    }
    FinishPhaseRestore(GS_DOUBLE, record.history);
    return true;
}

bool CClientEngine::OnStatusPlay(const void* data, WORD size) {
    auto record = ZeroedRecord<StatusPlayRecord>();
    // The banker must be a real chair here, because its seat is marked below. The current and turn
    // chairs may be none.
    if (!ReadRecord(data, size, record) || !IsChair(record.bankerChair) ||
        !IsChairOrNone(record.currentChair) || !IsChairOrNone(record.turnChair) ||
        record.turnCount > MAX_CARD_COUNT || !AreCards(record.turnCards, record.turnCount) ||
        !AreCards(record.backCards, BACK_COUNT)) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (record.handCount[chair] > MAX_CARD_COUNT ||
            !AreCards(record.handCards[chair], record.handCount[chair], true)) {
            return false;
        }
    }
    m_state.clocks = record.clocks;
    m_state.baseScore = record.baseScore;
    m_state.bankerChair = record.bankerChair;
    m_state.currentChair = record.currentChair;
    m_state.initialMultiple = record.initialMultiple;
    m_state.showCardMultiple = record.showCardMultiple;
    m_state.robMultiple = record.robMultiple;
    m_state.backCardMultiple = record.backCardMultiple;
    m_state.bombMultiple = record.bombMultiple;
    m_state.extraMultiple = record.extraMultiple;
    m_state.bombCount = record.bombCount;
    std::memcpy(m_state.callResult, record.callResult, GAME_PLAYER);
    std::memcpy(m_state.robResult, record.robResult, GAME_PLAYER);
    std::memcpy(m_state.doubleState, record.doubleState, GAME_PLAYER);
    std::memcpy(m_state.showCardFlag, record.showCardFlag, GAME_PLAYER);
    m_state.turnCount = record.turnCount;
    // Clearing first leaves zeros behind the copied cards: a turn of 5 cards fills five bytes and
    // the remainder stays 0.
    std::memset(m_state.turnCards, 0, MAX_CARD_COUNT);
    std::memcpy(m_state.turnCards, record.turnCards, record.turnCount);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_state.handCount[chair] = record.handCount[chair];
        std::memcpy(m_state.handCards[chair], record.handCards[chair], MAX_CARD_COUNT);
    }
    RestoreHands(GS_PLAY);
    m_view.m_backCardRow.SetCardData(record.backCards, BACK_COUNT);
    m_view.m_backCardRow.m_faceUp = true;
    m_view.SetBankerSeat(SeatOf(m_state.bankerChair));
    // With no turn chair or no cards on the table there is no pile to lay out, and SeatOf is not
    // asked about an invalid chair.
    if (IsChair(record.turnChair) && m_state.turnCount > 0) {
        m_view.m_playedRow[SeatOf(record.turnChair)].SetCardData(m_state.turnCards, m_state.turnCount);
    }
    // A turn play of the own chair means the own chair leads again.
    if (record.turnChair == Me()) {
        // Done after the pile was laid out from this count and before FinishPhaseRestore, where
        // RestoreOwnButtons passes the zero to BeginOwnTurn as a turn with nothing to beat.
        m_state.turnCount = 0;
    }
    FinishPhaseRestore(GS_PLAY, record.history);
    return true;
}

// Steps 2, 3 and 6 of a phase record.
void CClientEngine::RestoreHands(BYTE status) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        // A shown hand goes both into the row and to ShowSeatHand, even at the own seat. Otherwise
        // the own hand is filled in sorted and the other chairs get as many backs as they hold
        // cards.
        if (m_state.showCardFlag[chair] != 0) {
            SortHand(chair, m_state.sortMode);
            m_view.m_handRow[seat].SetCardData(m_state.handCards[chair], m_state.handCount[chair]);
            m_view.ShowSeatHand(seat, m_state.handCards[chair], m_state.handCount[chair]);
        } else if (chair == Me()) {
            SetOwnHand(m_state.sortMode);
        } else {
            m_view.m_handRow[seat].SetCardCount(m_state.handCount[chair]);
        }
    }
    // The back cards are still secret while the banker is being decided, so only their number is
    // laid out.
    if (status == GS_CALL || status == GS_ROB) {
        m_view.m_backCardRow.SetCardCount(BACK_COUNT);
        m_view.m_backCardRow.m_faceUp = false;
    }
    m_view.ShowButton(IDC_SCORE_HISTORY, true);
    m_view.SetBaseScore(m_state.baseScore);
    // Reads the factors from m_state, so the caller must have copied them all by now.
    UpdateMultiplier();
    const WORD me = Me();
    CCardControl& own = m_view.m_handRow[OWN_SEAT];
    // The row may hold real cards and still draw backs: for a watcher without permission this
    // stays false unless the hand was shown.
    own.m_faceUp = Playing() || IsAllowLookon() || (IsChair(me) && m_state.showCardFlag[me] != 0);
    own.m_selectable = status == GS_PLAY && Playing();
}

// Step 5 of a phase record.
void CClientEngine::RestoreOwnButtons(BYTE status) {
    if (!Playing()) {
        return;
    }
    const WORD me = Me();
    if (IsChair(me) && m_state.currentChair == me) {
        // An answer is offered only if it is the own chair's turn and none has been given, so a
        // player who reconnects after answering is not asked twice.
        if (status == GS_CALL && m_state.callResult[me] == 0) {
            m_view.ShowButton(IDC_CALL_BANKER, true);
            m_view.ShowButton(IDC_NO_CALL_BANKER, true);
        } else if (status == GS_ROB && m_state.robResult[me] == 0) {
            m_view.ShowButton(IDC_ROB_BANKER, true);
            m_view.ShowButton(IDC_NO_ROB, true);
        } else if (status == GS_DOUBLE && m_state.doubleState[me] == 0) {
            m_view.ShowButton(IDC_DOUBLE, true);
            m_view.ShowButton(IDC_NO_DOUBLE, true);
        } else if (status == GS_PLAY) {
            // The argument tells whether there are cards to beat; zero means the own chair leads.
            BeginOwnTurn(m_state.turnCount != 0);
        }
    }
    // Trustee mode is offered as switched off after any restore, whoever's turn it is.
    m_view.ShowButton(IDC_START_TRUSTEE, true);
    m_view.EnableButton(IDC_START_TRUSTEE, true);
    m_view.ShowButton(IDC_STOP_TRUSTEE, false);
    m_view.EnableButton(IDC_SORT_CARD, true);
    UpdateQuickSelectButtons();
}

// Step 8 of a phase record.
void CClientEngine::StartPhaseClock(BYTE status) {
    const WORD current = m_state.currentChair;
    if (!IsChair(current)) {
        return;
    }
    switch (status) {
    case GS_CALL:
        SetGameClock(current, IDI_CALL_BANKER, m_state.clocks.callSeconds);
        break;
    case GS_ROB:
        SetGameClock(current, IDI_ROB_BANKER, m_state.clocks.robSeconds);
        break;
    case GS_DOUBLE:
        SetGameClock(current, IDI_DOUBLE, m_state.clocks.doubleSeconds);
        break;
    // Covers GS_PLAY, the one other phase FinishPhaseRestore is called with.
    default:
        SetGameClock(current, IDI_OUT_CARD, m_state.clocks.playSeconds);
        break;
    }
    const WORD seat = SeatOf(current);
    // The current chair is about to act, so its older play leaves the table, even if OnStatusPlay
    // has just laid it out.
    m_view.m_playedRow[seat].SetCardData(nullptr, 0);
    m_view.SetPassMark(seat, 0);
    m_view.SetCallMark(seat, 0);
    // Marks go by phase so that an answer still in use stays: in the double phase the rob mark is
    // removed but the double mark is kept until play.
    if (status == GS_DOUBLE || status == GS_PLAY) {
        m_view.SetRobMark(seat, 0);
    }
    if (status == GS_PLAY) {
        m_view.SetDoubleMark(seat, 0);
    }
}

} // namespace Vizu
