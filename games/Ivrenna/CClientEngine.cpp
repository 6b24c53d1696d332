/*
 * Checks the records that reach the client and copies them into the engine's state and the table
 * view. Events enter through OnEventStatusData, which restores a table on joining, and
 * OnEventGameData, which handles messages during play; both test size and content before a handler
 * runs. The two restores begin with TakeTableFromFrame, which refreshes the own chair and the seat
 * mapping the later steps rely on, and finish with OnEventLookonChange, which decides what a
 * spectator sees. Clock ticks act for the player when time runs out.
 */
#include "CClientEngine.h"

#include "CGameOptionDialog.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstring>

namespace Ivrenna {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// Accepts only a block of exactly the record's size, so a short or longer message is refused.
// Copying the bytes avoids any demand on the alignment of the incoming buffer; the record type has
// to be trivially copyable.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

// INVALID_CHAIR is valid where a record may name no one, such as the player to act. Code that
// indexes by such a chair must test it again.
bool IsChairOrNobody(WORD chair) {
    return IsTableChair(chair) || chair == INVALID_CHAIR;
}

} // namespace

// The last four entries are the messages CAddScoreControl sends; they carry the amount, 0 for the
// hide message, in both parameters.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_LEAVE, OnLeave)
ON_MESSAGE(IDM_GIVE_UP, OnGiveUp)
ON_MESSAGE(IDM_SHOW_ADD_SCORE, OnShowAddScore)
ON_MESSAGE(IDM_PASS_SCORE, OnPassScore)
ON_MESSAGE(IDM_FOLLOW, OnFollow)
ON_MESSAGE(IDM_SHOW_HAND, OnShowHand)
ON_MESSAGE(IDM_RESULT_CLOSED, OnResultClosed)
ON_MESSAGE(IDM_AUTO_START, OnAutoStart)
ON_MESSAGE(IDM_SEAT_BUTTON, OnSeatButton)
ON_MESSAGE(IDM_GAME_END_DISPLAY, OnGameEndDisplay)
ON_MESSAGE(IDM_SEND_CARD_FINISH, OnSendCardFinish)
ON_MESSAGE(IDM_SHOW_CARDS, OnShowCards)
ON_MESSAGE(IDM_MAX_SCORE, OnMaxScore)
ON_MESSAGE(IDM_MIN_SCORE, OnMinScore)
ON_MESSAGE(IDM_ADD_SCORE, OnAddScore)
ON_MESSAGE(IDM_HIDE_ADD_SCORE, OnHideAddScore)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() = default;

CClientEngine::~CClientEngine() = default;

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
    // Without a table service the registration is left out, and start-up still succeeds.
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"德州扑克");
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    ShowWindow(SW_MINIMIZE);
    return true;
}

// Clears the engine's copy of a hand and leaves the table view alone. The own chair, the maximum
// score and the end scores keep their values.
bool CClientEngine::OnEngineReset() {
    m_showCardsAllowed = 0;
    m_showDown = 0;
    m_minAddScore = 0;
    m_followScore = 0;
    m_potScore = 0;
    m_cellScore = 0;
    m_bankerChair = INVALID_CHAIR;
    m_currentChair = INVALID_CHAIR;
    std::fill(std::begin(m_handScore), std::end(m_handScore), 0);
    std::fill(std::begin(m_streetScore), std::end(m_streetScore), 0);
    std::memset(m_boardCards, 0, sizeof m_boardCards);
    std::memset(m_handCards, 0, sizeof m_handCards);
    std::memset(m_bestCards, 0, sizeof m_bestCards);
    std::memset(m_playing, 0, sizeof m_playing);
    m_autoStart = FALSE;
    return true;
}

bool CClientEngine::AllowBackGroundSound(bool /*allow*/) {
    return true;
}

void CClientEngine::ShowGameOption() {
    CGameOptionDialog dialog;
    dialog.DoModal();
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

// Returns false for clocks it does not know. For the two it knows, it acts only on the player's
// own chair and not for a spectator, though the tick still counts as handled.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    if (clockId != IDI_START_GAME && clockId != IDI_USER_ACTION) {
        return false;
    }
    const bool own = IsOwnChair(chair) && !IsLookonMode();
    // Sounds at 3, 2 and 1 seconds; at 0 the branch below takes over.
    if (own && secondsLeft >= 1 && secondsLeft <= WARN_SECONDS) {
        PlaySound(u"GAME_WARN");
    }
    if (own && secondsLeft == 0) {
        // Letting the start clock run out closes the program, while letting the action clock run
        // out gives up the hand.
        if (clockId == IDI_START_GAME) {
            PostCloseToMainWindow();
        } else {
            KillGameClock(IDI_USER_ACTION);
            OnGiveUp(0, 0);
        }
    }
    return true;
}

// Shows or hides the hole cards of the watched chair according to the permission. Players and
// invalid chairs are left alone. The arguments are not used, so the restores call it with null and
// 0.
bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    m_meChair = GetMeChairID();
    if (!IsLookonMode() || !IsTableChair(m_meChair)) {
        return true;
    }
    CCardControl& own = m_tableView.m_cardControl[m_meChair];
    if (IsAllowLookon()) {
        own.SetCards(m_handCards[m_meChair], HOLE_COUNT);
    } else {
        own.SetCards(nullptr, 0);
    }
    Repaint();
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    // Refreshed before each message, because the handlers compare chairs in the record with the
    // own chair.
    m_meChair = GetMeChairID();
    switch (sub) {
    case SUB_S_GAME_START: {
        GameStartRecord record;
        // The order of the tests matters: the content is looked at only once the size has matched
        // and the record is filled, and the handler runs last. Any failure returns false.
        return ReadRecord(data, size, record) && CheckGameStart(record) && OnSubGameStart(record);
    }
    case SUB_S_ADD_SCORE: {
        AddScoreRecord record;
        return ReadRecord(data, size, record) && CheckAddScore(record) && OnSubAddScore(record);
    }
    case SUB_S_GIVE_UP: {
        GiveUpRecord record;
        return ReadRecord(data, size, record) && IsTableChair(record.giveUpChair) && OnSubGiveUp(record);
    }
    case SUB_S_SEND_CARD: {
        SendCardRecord record;
        return ReadRecord(data, size, record) && CheckSendCard(record) && OnSubSendCard(record);
    }
    case SUB_S_GAME_END: {
        GameEndRecord record;
        return ReadRecord(data, size, record) && CheckGameEnd(record) && OnSubGameEnd(record);
    }
    case SUB_S_SHOW_CARD: {
        ShowCardRecord record;
        return ReadRecord(data, size, record) && IsTableChair(record.showChair) && OnSubShowCard(record);
    }
    default:
        return false;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    switch (gameStatus) {
    case GS_FREE: {
        StatusFreeRecord record;
        return ReadRecord(data, size, record) && OnStatusFree(record);
    }
    case GS_PLAYING: {
        StatusPlayRecord record;
        return ReadRecord(data, size, record) && CheckStatusPlay(record) && OnStatusPlay(record);
    }
    default:
        return false;
    }
}

// --- record checks ---

bool CClientEngine::AreCards(const BYTE* cards, int count) {
    return std::all_of(cards, cards + count, IsCardOrNone);
}

bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    // A hand starts with someone to act, so nobody is refused as current chair here, unlike in the
    // other records. The two-dimensional card array is checked as one flat run.
    return IsTableChair(record.currentChair) && IsTableChair(record.bankerChair) &&
           IsTableChair(record.bigBlindChair) && AreCards(&record.handCards[0][0], GAME_PLAYER * HOLE_COUNT);
}

bool CClientEngine::CheckAddScore(const AddScoreRecord& record) const {
    return IsTableChair(record.addChair) && IsChairOrNobody(record.currentChair);
}

bool CClientEngine::CheckSendCard(const SendCardRecord& record) const {
    // The whole board array is checked, including places beyond cardCount, since the count and the
    // contents arrive separately.
    return record.cardCount <= BOARD_COUNT && IsChairOrNobody(record.currentChair) &&
           AreCards(record.boardCards, BOARD_COUNT);
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    return AreCards(&record.handCards[0][0], GAME_PLAYER * HOLE_COUNT) &&
           AreCards(&record.bestCards[0][0], GAME_PLAYER * HAND_CARD_COUNT);
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) const {
    // The round stands for two fewer than the cards on the board, so round 1 means 3 cards. The
    // limit keeps the count taken in OnStatusPlay within the board array.
    return IsChairOrNobody(record.bankerChair) && IsChairOrNobody(record.currentChair) &&
           record.boardRound + 2 <= BOARD_COUNT && AreCards(record.boardCards, BOARD_COUNT) &&
           AreCards(record.handCards, HOLE_COUNT);
}

// --- status restores ---

void CClientEngine::TakeTableFromFrame() {
    m_tableView.SetTableKnown(true);
    m_meChair = GetMeChairID();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The view orders seats by its own numbering, so each table chair is translated once here.
        m_tableView.SetViewSeat(chair, SwitchViewChairID(chair));
    }
    m_tableView.SetOwnChair(m_meChair);
    // Someone without a valid chair has no row in m_handCards, so null is passed instead of an
    // index out of range.
    m_tableView.SetDealSource(IsTableChair(m_meChair) ? m_handCards[m_meChair] : nullptr, m_boardCards);
}

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    TakeTableFromFrame();
    SetGameStatus(GS_FREE);
    m_tableView.SetKeptValues(record.keptFirst, record.keptSecond);
    IClientUserItem* me = GetMeUserItem();
    // The start buttons and their clock are for a seated player who has not yet reported ready; a
    // spectator gets neither.
    if (!IsLookonMode() && (me == nullptr || me->GetUserStatus() != US_READY)) {
        ShowStartButtons();
        m_tableView.m_btStart.SetFocus();
        m_tableView.m_btAutoStart.ShowWindow(SW_SHOW);
        StartClock(m_meChair, IDI_START_GAME);
    }
    OnEventLookonChange(nullptr, 0);
    return true;
}

bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    TakeTableFromFrame();
    SetGameStatus(GS_PLAYING);
    m_cellScore = record.cellScore;
    m_maxScore = record.maxScore;
    m_followScore = record.followScore;
    m_minAddScore = record.minAddScore;
    std::copy_n(record.streetScore, GAME_PLAYER, m_streetScore);
    std::copy_n(record.handScore, GAME_PLAYER, m_handScore);
    m_potScore = record.potScore;
    m_bankerChair = record.bankerChair;
    m_currentChair = record.currentChair;
    std::copy_n(record.playing, GAME_PLAYER, m_playing);
    std::copy_n(record.boardCards, BOARD_COUNT, m_boardCards);
    // The chair is tested first because m_playing has no entry for INVALID_CHAIR. A true result
    // also makes the chair a valid index further down.
    const bool ownPlaying = IsTableChair(m_meChair) && m_playing[m_meChair] != 0;
    if (IsTableChair(m_meChair)) {
        // The record carries one set of hole cards, so only the own row is filled.
        std::copy_n(record.handCards, HOLE_COUNT, m_handCards[m_meChair]);
    }
    // Spectators are left out here; their view of the cards depends on the permission, which
    // OnEventLookonChange checks at the end.
    if (!IsLookonMode()) {
        if (ownPlaying) {
            m_tableView.m_cardControl[m_meChair].SetCards(m_handCards[m_meChair], HOLE_COUNT);
        }
        m_tableView.m_btAutoStart.ShowWindow(SW_SHOW);
    }
    // Round 0 means no board cards yet. Later rounds show round + 2 cards: 3, then 4, then 5.
    if (record.boardRound != 0) {
        m_tableView.m_boardControl.SetCards(m_boardCards, static_cast<BYTE>(record.boardRound + 2));
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_playing[chair] != 0) {
            // For every chair still in the hand, just the number of cards is set, as their values
            // are not in the record.
            m_tableView.m_smallCardControl[chair].SetCardCount(HOLE_COUNT);
            m_tableView.SetStreetChips(chair, m_streetScore[chair]);
            m_tableView.SetHandTotal(chair, m_handScore[chair]);
        }
    }
    m_tableView.SetBankerChair(m_bankerChair);
    m_tableView.SetKeptValues(m_cellScore, record.keptValue);
    m_tableView.SetPotChips(m_potScore);
    Repaint();
    // Depends on the current chair and the amounts copied above, so it must stay after them.
    if (IsOwnTurn()) {
        UpdateControls();
    }
    StartClock(m_currentChair, IDI_USER_ACTION);
    // Refreshes m_meChair again, so the seat passed to SetLookonSeat below is the one being
    // watched now.
    OnEventLookonChange(nullptr, 0);
    if (IsLookonMode()) {
        m_tableView.SetLookonSeat(m_meChair);
    }
    return true;
}

// --- helpers ---

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

void CClientEngine::PostCloseToMainWindow() {
    if (CWnd* main = AfxGetMainWnd()) {
        // The message is posted, not sent, so the clock handler that calls this returns before the
        // window starts to close.
        main->PostMessage(WM_CLOSE);
    }
}

void CClientEngine::StartClock(WORD chair, WORD clockId) {
    // Does nothing for INVALID_CHAIR, so callers can pass the current chair even when no one is to
    // act.
    if (IsTableChair(chair)) {
        SetGameClock(chair, clockId, CLOCK_SECONDS);
    }
}

void CClientEngine::ShowStartButtons() {
    m_tableView.m_btStart.ShowWindow(SW_SHOW);
    m_tableView.m_btLeave.ShowWindow(SW_SHOW);
}

} // namespace Ivrenna
