/*
 * Checks what the server sends and applies it to the table state and the view. A game record or
 * status is copied into a zeroed local, tested for size and, except for the free status, for
 * content, and only then handed to its handler, so a rejected one changes no member. The turn
 * fields describe the play to beat, and a turn count of 0 means that a lead is due. Clock ticks
 * for the own player give a warning near the end and act at zero, while window messages are routed
 * to the action handlers.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <cstring>
#include <numeric>

namespace Savern {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// Accepts only data of exactly the record's size; on failure the caller's record stays untouched.
// Copying also means that data need not be aligned for Record.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

// A play is its 6-byte head and exactly as many cards as the head counts.
bool ReadOutCardRecord(const void* data, WORD size, OutCardRecord& record) {
    // The size is tested first because the count is read from the first byte of data.
    if (data == nullptr || size < OUT_CARD_HEADER) {
        return false;
    }
    const BYTE count = *static_cast<const BYTE*>(data);
    // The limit on count bounds the copy below, and the sizes must agree exactly: a count of 5
    // needs 6 + 5 = 11 bytes, so 10 or 12 are refused. Bytes past the last card keep the zeros the
    // caller put there.
    if (count > MAX_CARD_COUNT || size != OUT_CARD_HEADER + count) {
        return false;
    }
    std::memcpy(&record, data, size);
    return true;
}

} // namespace

// IDM_OUT_CARD and IDM_CARD_OUT end in the same handler, so a play asked for by the card control
// passes the same button checks as one asked for by the view.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnMessageStart)
ON_MESSAGE(IDM_OUT_CARD, OnMessageOutCard)
ON_MESSAGE(IDM_PASS_CARD, OnMessagePassCard)
ON_MESSAGE(IDM_HINT, OnMessageHint)
ON_MESSAGE(IDM_CARD_CLICKED, OnMessageCardClicked)
ON_MESSAGE(IDM_CARD_OUT, OnMessageOutCard)
END_MESSAGE_MAP()

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    if (m_pITableService != nullptr) {
        const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"湖南跑得快");
    }
    m_tableView.m_handCardControl.SetCardSpacing(HAND_SPACING, 0, HAND_RAISE);
    return true;
}

// Empties the members only; the view keeps what it shows until another call changes it.
bool CClientEngine::OnEngineReset() {
    m_handCount = 0;
    m_startChair = INVALID_CHAIR;
    std::memset(m_bombCount, 0, sizeof m_bombCount);
    std::memset(m_cardsLeft, 0, sizeof m_cardsLeft);
    std::memset(m_handCards, 0, sizeof m_handCards);
    m_turnType = CT_ERROR;
    m_turnCount = 0;
    std::memset(m_turnCards, 0, sizeof m_turnCards);
    m_leadChair = INVALID_CHAIR;
    KillGameClock(0);
    // A new-lead timer still pending would otherwise fire on the emptied state.
    KillTimer(IDI_NEW_LEAD);
    return true;
}

// A stopped clock needs no work here, since a time-out is acted on in OnEventClockTick when the
// seconds reach 0.
bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    return true;
}

bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    if (clockId != IDI_OUT_CARD && clockId != IDI_START_GAME) {
        return false;
    }
    // Clocks of other chairs, and those seen while looking on, run without sound or action; the
    // result just tells whether time is left.
    if (!IsOwnPlayer(chair)) {
        return secondsLeft > 0;
    }
    // A hand shorter than the standing play cannot answer it: no warning to hurry.
    const bool warn = clockId == IDI_START_GAME || m_handCount >= m_turnCount;
    // With WARN_SECONDS at 3, ticks at 3, 2 and 1 sound and the tick at 0 does not. Three cards in
    // hand against a standing play of five stay silent.
    if (secondsLeft >= 1 && secondsLeft <= WARN_SECONDS && warn) {
        PlaySound(u"GAME_WARN");
    }
    // At zero the engine acts for the player: it plays or passes on the turn clock, and gets ready
    // on the start clock.
    if (secondsLeft == 0) {
        if (clockId == IDI_OUT_CARD) {
            AutoOutCard();
        } else {
            OnStart();
        }
    }
    return secondsLeft > 0;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    // A code outside the game's range is passed over with true, whatever the own chair is.
    if (sub < SUB_S_GAME_START || sub > SUB_S_GAME_END) {
        return true;
    }
    if (!IsTableChair(MeChair())) {
        return false;
    }
    switch (sub) {
    // The && chain fixes the order of size, content, handler, so a handler can rely on the chairs
    // and counts its check has proved.
    case SUB_S_GAME_START: {
        auto record = ZeroedRecord<GameStartRecord>();
        return ReadRecord(data, size, record) && CheckGameStart(record) && OnSubGameStart(record);
    }
    case SUB_S_OUT_CARD: {
        auto record = ZeroedRecord<OutCardRecord>();
        return ReadOutCardRecord(data, size, record) && CheckOutCard(record) && OnSubOutCard(record);
    }
    case SUB_S_PASS_CARD: {
        auto record = ZeroedRecord<PassCardRecord>();
        return ReadRecord(data, size, record) && CheckPassCard(record) && OnSubPassCard(record);
    }
    default: {
        auto record = ZeroedRecord<GameEndRecord>();
        return ReadRecord(data, size, record) && CheckGameEnd(record) && OnSubGameEnd(record);
    }
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    // CheckStatusPlay and OnStatusPlay index cardsLeft with the own chair, so it must be valid
    // before either runs.
    if (!IsTableChair(MeChair())) {
        return false;
    }
    switch (gameStatus) {
    case GS_FREE: {
        auto record = ZeroedRecord<StatusFreeRecord>();
        return ReadRecord(data, size, record) && OnStatusFree(record);
    }
    case GS_PLAYING: {
        auto record = ZeroedRecord<StatusPlayRecord>();
        return ReadRecord(data, size, record) && CheckStatusPlay(record) && OnStatusPlay(record);
    }
    default:
        return false;
    }
}

// --- record checks ---

bool CClientEngine::AreCards(const BYTE cards[], int count) {
    // An empty list passes. The count is not bounded here, so callers limit it to the array before
    // they call.
    for (int i = 0; i < count; ++i) {
        if (!IsCardByte(cards[i])) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    return IsTableChair(record.startChair) && IsChairOrNobody(record.currentChair) &&
           AreCards(record.handCards, HAND_COUNT);
}

// A play holds at least one card and no more than a hand; the chair cannot play more than it holds.
bool CClientEngine::CheckOutCard(const OutCardRecord& record) const {
    // The order matters: outChair is proved to be a table chair before it indexes m_cardsLeft, and
    // the count is bounded before the cards are read. SendPlay lowers m_handCount but not
    // m_cardsLeft, so a record of the own play is measured against the count before it.
    return record.cardCount >= 1 && record.cardCount <= HAND_COUNT && IsTableChair(record.outChair) &&
           IsChairOrNobody(record.nextChair) && record.cardCount <= m_cardsLeft[record.outChair] &&
           AreCards(record.cards, record.cardCount);
}

bool CClientEngine::CheckPassCard(const PassCardRecord& record) const {
    return IsTableChair(record.passChair) && IsChairOrNobody(record.nextChair);
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    int total = 0;
    for (BYTE count : record.cardCount) {
        if (count > HAND_COUNT) {
            return false;
        }
        total += count;
    }
    // The hands lie one after another in cardData, so the sum of the counts is the number of bytes
    // to check: 4 and 7 with the rest 0 make 11. The sum is bounded before they are read.
    return total <= FULL_CARD_COUNT && AreCards(record.cardData, total);
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) const {
    for (BYTE count : record.cardsLeft) {
        if (count > HAND_COUNT) {
            return false;
        }
    }
    // Cards on the table must belong to a real chair, because OnStatusPlay shows them at its seat;
    // with none, the turn chair may be nobody.
    const bool standing = record.turnCount > 0;
    const bool turnChairFits = standing ? IsTableChair(record.turnChair) : IsChairOrNobody(record.turnChair);
    return IsTableChair(record.startChair) && IsChairOrNobody(record.currentChair) && turnChairFits &&
           record.turnCount <= HAND_COUNT && AreCards(record.handCards, record.cardsLeft[MeChair()]) &&
           AreCards(record.turnCards, record.turnCount);
}

// --- statuses ---

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    m_tableView.SetCellScore(record.cellScore);
    if (!IsLookonMode()) {
        const IClientUserItem* me = GetMeUserItem();
        // A missing user item counts as not ready, so the start button and its clock still appear.
        if (me == nullptr || me->GetUserStatus() != US_READY) {
            m_tableView.m_btStart.ShowWindow(SW_SHOW);
            m_tableView.m_btStart.SetFocus();
            SetGameClock(MeChair(), IDI_START_GAME, START_SECONDS);
        }
        m_tableView.m_handCardControl.SetFaceUp(true);
    }
    return true;
}

bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    m_startChair = record.startChair;
    m_turnCount = record.turnCount;
    m_handCount = record.cardsLeft[MeChair()];
    std::memset(m_turnCards, 0, sizeof m_turnCards);
    std::memcpy(m_turnCards, record.turnCards, m_turnCount);
    // The type is taken from the sorted copy, so the sort has to come first.
    m_gameLogic.SortCardList(m_turnCards, m_turnCount);
    m_turnType = m_gameLogic.GetCardType(m_turnCards, m_turnCount);
    std::memset(m_handCards, 0, sizeof m_handCards);
    std::memcpy(m_handCards, record.handCards, m_handCount);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_cardsLeft[chair] = record.cardsLeft[chair];
        m_bombCount[chair] = record.bombCount[chair];
        m_tableView.SetBombCount(SeatOf(chair), m_bombCount[chair]);
        m_tableView.SetCardCount(SeatOf(chair), m_cardsLeft[chair]);
    }
    m_tableView.SetCellScore(record.cellScore);
    ShowHand();
    if (!IsLookonMode() && record.currentChair == MeChair()) {
        CTableView& view = m_tableView;
        view.m_btOutCard.ShowWindow(SW_SHOW);
        view.m_btOutCard.EnableWindow(FALSE);
        view.m_btPassCard.ShowWindow(SW_SHOW);
        // CanPassTurn searches the hand against the turn fields, so these must all be filled by
        // now. The play button starts disabled because ShowHand has just lowered every card.
        view.m_btPassCard.EnableWindow(CanPassTurn());
        view.m_btHint.ShowWindow(SW_SHOW);
    }
    if (m_turnCount > 0) {
        // The table shows the cards in the record's order, not in the sorted order kept for the
        // rules.
        ShowPlayed(record.turnChair, record.turnCards, record.turnCount);
    }
    StartTurnClock(record.currentChair);
    if (!IsLookonMode()) {
        m_tableView.m_handCardControl.SetSelectable(true);
        m_tableView.m_handCardControl.SetFaceUp(true);
    }
    Repaint();
    return true;
}

// --- the view ---

void CClientEngine::ClearSeat(WORD chair) {
    const WORD seat = SeatOf(chair);
    // A chair that maps to no seat is skipped, which keeps the index inside the array of
    // played-card areas.
    if (seat < SEAT_COUNT) {
        m_tableView.SetPassMark(seat, 0);
        m_tableView.m_playedCardControl[seat].SetCards(nullptr, 0);
    }
}

void CClientEngine::ClearAllSeats() {
    m_tableView.SetPassMark(ALL_SEATS, 0);
    for (CCardControl& played : m_tableView.m_playedCardControl) {
        played.SetCards(nullptr, 0);
    }
}

// A null list with a count of 0 empties the seat's area, which is how OnPassCard uses it.
void CClientEngine::ShowPlayed(WORD chair, const BYTE cards[], BYTE count) {
    const WORD seat = SeatOf(chair);
    if (seat < SEAT_COUNT) {
        m_tableView.m_playedCardControl[seat].SetCards(cards, count);
    }
}

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

} // namespace Savern
