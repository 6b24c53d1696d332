/*
 * Applies the server's game records and the player's own moves to one shared betting state, and
 * passes the result on to the table view. A server record is checked for size and content first,
 * then cards still in flight are placed, and only then does its handler change anything. Own moves
 * arrive as window messages or from an expired turn clock; they update the own seat at once and
 * then go to the server. After a deal, the bet controls and turn clock wait for the message that
 * the cards have landed.
 */
#include "CClientEngine.h"

#include "Amounts.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstring>

namespace Jorvale {
namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// Copies the bytes instead of casting the pointer, so the buffer's alignment doesn't matter. It
// reads sizeof(Record) bytes unconditionally, so callers must have compared the received size and
// ruled out null beforehand.
template <class Record> Record RecordFrom(const void* data) {
    auto record = ZeroedRecord<Record>();
    std::memcpy(&record, data, sizeof record);
    return record;
}

bool AreCardBytes(const BYTE* cards, int count) {
    return std::all_of(cards, cards + count, IsCardByte);
}

} // namespace

BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_MESSAGE(IDM_START, OnMessageStart)
ON_MESSAGE(IDM_ADD_SCORE, OnMessageAddScore)
ON_MESSAGE(IDM_GIVE_UP, OnMessageGiveUp)
ON_MESSAGE(IDM_DISABLE_BET, OnMessageDisableBet)
ON_MESSAGE(IDM_SHOW_HAND, OnMessageShowHand)
ON_MESSAGE(IDM_SEND_CARD_FINISH, OnMessageSendCardFinish)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() = default;

CClientEngine::~CClientEngine() = default;

// What the chair has put in during the whole game: settled streets plus the current one. This sum
// is compared with m_highTotal and m_showHandTotal, so both parts have to be up to date before it
// is read.
INT64 CClientEngine::Total(WORD chair) const {
    return SaturatingAdd(m_tableBet[chair], m_streetBet[chair]);
}

// The user item's score is taken as not yet reduced by this game, so the charge and the chair's
// bets come off here. With a score of 1000, a charge of 10, 100 on the table and 50 on this
// street, the seat shows 840.
INT64 CClientEngine::SeatDisplay(WORD chair, INT64 score) const {
    return SaturatingSub(SaturatingSub(score, m_gameCharge), Total(chair));
}

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

// The cell score and the game charge are kept. Callers that take new values from a record must do
// so after this call, or they would be wiped; NO_CHAIR also makes OnSendCardFinish do nothing.
void CClientEngine::ClearBettingState() {
    m_showHandTotal = m_turnMaximum = m_highTotal = 0;
    std::fill(std::begin(m_streetBet), std::end(m_streetBet), 0);
    std::fill(std::begin(m_tableBet), std::end(m_tableBet), 0);
    m_showHandFlag = 0;
    m_currentChair = NO_CHAIR;
    std::fill(std::begin(m_playing), std::end(m_playing), 0);
}

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
    // Without a table service the registration is skipped and initialisation still succeeds.
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"港式五张");
    }
    return true;
}

// Resets the engine's own betting state and last result; the table view is not touched here.
bool CClientEngine::OnEngineReset() {
    ClearBettingState();
    m_endRecord = ZeroedRecord<GameEndRecord>();
    return true;
}

bool CClientEngine::OnEventClockStop(WORD) {
    return true;
}

// Reacts only to the own chair's turn and ready clocks. From WARN_SECONDS down to 1 a tick plays
// the warning; at 0 the turn clock gives the hand up and the ready clock closes the main window.
// Ticks for other chairs, or while looking on, are accepted without effect, and a foreign clock id
// returns false.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    if (clockId != IDI_TURN && clockId != IDI_READY) {
        return false;
    }
    const bool own = chair == MeChair() && !IsLookonMode();
    if (!own || secondsLeft > WARN_SECONDS) {
        return true;
    }
    if (secondsLeft > 0) {
        PlaySound(u"GAME_WARN");
    } else if (clockId == IDI_TURN) {
        OnGiveUp();
    } else if (CWnd* mainWindow = AfxGetMainWnd()) {
        // Posted rather than sent, so the close is handled after this tick has returned.
        mainWindow->PostMessage(WM_CLOSE);
    }
    return true;
}

bool CClientEngine::OnEventLookonChange(void*, WORD) {
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    // Ids outside the game's range are accepted and ignored; an id inside it that CheckGameRecord
    // doesn't list is rejected.
    if (sub < SUB_S_GAME_START || sub > SUB_S_GAME_END) {
        return true;
    }
    // Checked before the flying cards are placed: a rejected record leaves the deal as it was.
    if (!CheckGameRecord(sub, data, size)) {
        return false;
    }
    // TurnCardsDown and ShowGameEnd read the card rows as they stand, so cards still flying must
    // be in their rows before the record is applied.
    m_tableView.FinishDispatchCard();
    return HandleGameRecord(sub, data);
}

// The size must match exactly, not merely suffice, and the && keeps RecordFrom from running on a
// null or short buffer. It works on a copy and touches no engine state.
bool CClientEngine::CheckGameRecord(WORD sub, const void* data, WORD size) {
    const auto fits = [&](std::size_t wanted) { return data != nullptr && size == wanted; };
    switch (sub) {
    case SUB_S_GAME_START:
        return fits(sizeof(GameStartRecord)) && CheckGameStart(RecordFrom<GameStartRecord>(data));
    case SUB_S_ADD_SCORE:
        return fits(sizeof(AddScoreRecord)) && CheckAddScore(RecordFrom<AddScoreRecord>(data));
    case SUB_S_GIVE_UP:
        return fits(sizeof(GiveUpRecord)) && CheckGiveUp(RecordFrom<GiveUpRecord>(data));
    case SUB_S_SEND_CARD:
        return fits(sizeof(SendCardRecord)) && CheckSendCard(RecordFrom<SendCardRecord>(data));
    case SUB_S_GAME_END:
        return fits(sizeof(GameEndRecord)) && CheckGameEnd(RecordFrom<GameEndRecord>(data));
    default:
        return false;
    }
}

// Relies on CheckGameRecord having accepted the same sub and data: nothing is measured again
// before the copy is made.
bool CClientEngine::HandleGameRecord(WORD sub, const void* data) {
    switch (sub) {
    case SUB_S_GAME_START:
        OnSubGameStart(RecordFrom<GameStartRecord>(data));
        return true;
    case SUB_S_ADD_SCORE:
        OnSubAddScore(RecordFrom<AddScoreRecord>(data));
        return true;
    case SUB_S_GIVE_UP:
        OnSubGiveUp(RecordFrom<GiveUpRecord>(data));
        return true;
    case SUB_S_SEND_CARD:
        OnSubSendCard(RecordFrom<SendCardRecord>(data));
        return true;
    case SUB_S_GAME_END:
        OnSubGameEnd(RecordFrom<GameEndRecord>(data));
        return true;
    default:
        return true;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool, void* data, WORD size) {
    switch (gameStatus) {
    case GS_FREE:
        if (data == nullptr || size != sizeof(StatusFreeRecord)) {
            return false;
        }
        return OnStatusFree(RecordFrom<StatusFreeRecord>(data));
    case GS_PLAYING: {
        if (data == nullptr || size != sizeof(StatusPlayRecord)) {
            return false;
        }
        const auto record = RecordFrom<StatusPlayRecord>(data);
        // The && matters: OnStatusPlay hands the card counts and card bytes on to the card rows,
        // so it must not run on a record that failed the check.
        return CheckStatusPlay(record) && OnStatusPlay(record);
    }
    default:
        return false;
    }
}

// Users who are looking on hold no seat, so their events leave the seat scores alone.
void CClientEngine::OnEventUserEnter(IClientUserItem* user, bool lookon) {
    if (user == nullptr || lookon) {
        return;
    }
    m_tableView.SetUserScore(ViewOf(user->GetChairID()), user->GetUserScore());
    Repaint();
}

void CClientEngine::OnEventUserLeave(IClientUserItem* user, bool lookon) {
    if (user == nullptr || lookon) {
        return;
    }
    // A departure can leave a table where everyone else is ready, which is a reason to start the
    // own ready clock.
    UpdateReadyClock();
    Repaint();
}

void CClientEngine::OnEventUserScore(IClientUserItem* user, bool lookon) {
    if (user == nullptr || lookon) {
        return;
    }
    m_tableView.UpdateUserScore(ViewOf(user->GetChairID()), user->GetUserScore());
}

// The own ready state ends the own countdown; another player's may have been the last one missing,
// so the clock conditions are tested again.
void CClientEngine::OnEventUserStatus(IClientUserItem* user, bool) {
    if (user == nullptr || user->GetUserStatus() != US_READY) {
        return;
    }
    if (user == GetMeUserItem()) {
        KillGameClock(IDI_READY);
    } else {
        UpdateReadyClock();
    }
}

// --- record checks ---

bool CClientEngine::CheckGameStart(const GameStartRecord& record) {
    return IsCurrentChair(record.wCurrentUser) && IsCardByte(record.cbHoleCard) &&
           AreCardBytes(record.cbCardData, GAME_PLAYER);
}

bool CClientEngine::CheckAddScore(const AddScoreRecord& record) {
    return IsCurrentChair(record.wCurrentUser) && IsTableChair(record.wAddScoreUser);
}

bool CClientEngine::CheckGiveUp(const GiveUpRecord& record) {
    return IsTableChair(record.wGiveUpUser) && IsCurrentChair(record.wCurrentUser);
}

// The row count is checked before the loop because it is the loop's bound into cbCardData. A count
// of 0 passes and deals nothing.
bool CClientEngine::CheckSendCard(const SendCardRecord& record) {
    if (!IsCurrentChair(record.wCurrentUser) || !IsTableChair(record.wStartChair) ||
        record.cbSendCardCount > MAX_STREET_ROWS) {
        return false;
    }
    for (int row = 0; row < record.cbSendCardCount; ++row) {
        if (!AreCardBytes(record.cbCardData[row], GAME_PLAYER)) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) {
    return AreCardBytes(record.cbCardData, GAME_PLAYER);
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) {
    if (!IsCurrentChair(record.wCurrentUser)) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The count is limited before AreCardBytes uses it as a length, so the scan stays within
        // the chair's row. Bytes beyond the count are not examined.
        const BYTE count = record.cbCardCount[chair];
        if (count > HAND_CARD_COUNT || !AreCardBytes(record.cbHandCardData[chair], count)) {
            return false;
        }
    }
    return true;
}

// --- the game ---

void CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    SetGameStatus(GS_PLAYING);
    ClearBettingState();
    // A start the frame reported ready for (not the button) leaves no start button over the bet panel.
    ShowStartButton(false);
    // The new values must follow ClearBettingState, which zeroes most of them. No turn clock
    // starts here; OnSendCardFinish does that for this chair once the deal has landed.
    m_currentChair = record.wCurrentUser;
    m_gameCharge = record.lGameCharge;
    m_showHandTotal = record.lShowHandScore;
    m_turnMaximum = record.lTurnMaxScore;
    m_highTotal = record.lTurnLessScore;
    m_cellScore = record.lCellScore;

    m_tableView.FreeAllChips();
    m_tableView.SetUserAction(NO_CHAIR, 0);
    m_tableView.SetShowHandTotal(m_showHandTotal);
    m_tableView.SetCellScore(m_cellScore);
    for (WORD view = 0; view < VIEW_CHAIRS; ++view) {
        m_tableView.SetEndScore(view, 0);
    }
    m_tableView.m_potAmount = 0;

    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD view = ViewOf(chair);
        m_tableView.m_stackAmount[view] = 0;
        // A zero face-up card marks a chair that is not in this deal. The others pay the cell
        // score as their opening bet, which goes straight into the table bet and the pot, not the
        // street bet: three players at a cell score of 10 give a pot of 30.
        if (record.cbCardData[chair] != 0) {
            m_playing[chair] = 1;
            m_tableBet[chair] = m_cellScore;
            m_tableView.m_potAmount = SaturatingAdd(m_tableView.m_potAmount, m_cellScore);
            m_tableView.SetTableScore(view, m_cellScore);
            m_tableView.AddSeatChips(m_cellScore, view);
            // A playing chair without a user item shows nothing to subtract from: its seat shows 0.
            const IClientUserItem* user = GetTableUserItem(chair);
            m_tableView.SetUserScore(view, user != nullptr ? SeatDisplay(chair, user->GetUserScore()) : 0);
        } else {
            m_tableView.SetUserScore(view, 0);
        }
        // The old row has to be emptied before the two dealing passes below, as they add cards to
        // it.
        m_tableView.m_cardControl[view].SetCards(nullptr, 0);
        m_tableView.m_cardControl[view].m_holeShown = 0;
    }
    // The first pass deals the hole cards, the second the face-up cards, so the hole card ends up
    // first in the row, where the card control expects it. For other chairs the hole card is dealt
    // as 0, an unknown card.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_playing[chair] != 0) {
            m_tableView.DispatchCard(ViewOf(chair), chair == MeChair() ? record.cbHoleCard : 0);
        }
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_playing[chair] != 0) {
            m_tableView.DispatchCard(ViewOf(chair), record.cbCardData[chair]);
        }
    }
    if (!IsLookonMode()) {
        ActiveTovrel();
        m_tableView.m_cardControl[OWN_VIEW_CHAIR].m_peekAllowed = 1;
    }
    Repaint();
    PlaySound(u"GAME_START");
}

// Closes the street, then deals the next cards. A chair with 100 on the table and 50 on the street
// ends with 150 and 0, and the pot grows by 50, so Total is the same before and after. The clock
// and controls follow in OnSendCardFinish.
void CClientEngine::OnSubSendCard(const SendCardRecord& record) {
    m_currentChair = record.wCurrentUser;
    m_turnMaximum = record.lTurnMaxScore;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD view = ViewOf(chair);
        m_tableBet[chair] = SaturatingAdd(m_tableBet[chair], m_streetBet[chair]);
        m_tableView.m_potAmount = SaturatingAdd(m_tableView.m_potAmount, m_streetBet[chair]);
        m_tableView.SetTableScore(view, m_tableBet[chair]);
        m_tableView.CollectChips(m_streetBet[chair], view);
        // Cleared only after the table bet, the pot and the chip collection have used it.
        m_streetBet[chair] = 0;
        m_tableView.SetSeatChips(0, view);
    }
    for (int row = 0; row < record.cbSendCardCount; ++row) {
        for (WORD k = 0; k < GAME_PLAYER; ++k) {
            // Dealing begins at the start chair and wraps round: from the last chair, the next one
            // is chair 0. Chairs that are out of the game are skipped, whatever the record holds
            // for them.
            const WORD chair = static_cast<WORD>((record.wStartChair + k) % GAME_PLAYER);
            if (m_playing[chair] != 0) {
                m_tableView.DispatchCard(ViewOf(chair), record.cbCardData[row][chair]);
            }
        }
    }
}

void CClientEngine::OnSubAddScore(const AddScoreRecord& record) {
    const WORD chair = record.wAddScoreUser;
    const WORD view = ViewOf(chair);
    // The own seat was already updated when the bet was sent, so showing it again would repeat the
    // sound and action. Someone looking on sent nothing and needs the update for that seat too.
    if (view != OWN_VIEW_CHAIR || IsLookonMode()) {
        // Replaced, not added: the record carries the chair's whole bet for this street.
        m_streetBet[chair] = record.lUserScoreCount;
        m_tableView.SetSeatChips(m_streetBet[chair], view);
        m_tableView.SetTableScore(view, Total(chair));
        if (const IClientUserItem* user = GetTableUserItem(chair)) {
            m_tableView.SetUserScore(view, SeatDisplay(chair, user->GetUserScore()));
        }
        // The test order decides the label. Reaching the show-hand total comes first, even if it
        // also equals the highest total. Otherwise an empty street bet is a pass, and with a
        // highest total of 300 a chair at 300 has followed while one at 400 has raised.
        if (Total(chair) == m_showHandTotal) {
            m_showHandFlag = 1;
            m_tableView.SetUserAction(view, AC_SHOW_HAND);
            PlaySound(u"SHOW_HAND");
        } else if (m_streetBet[chair] == 0) {
            m_tableView.SetUserAction(view, AC_NO_ADD);
            PlaySound(u"NO_ADD");
        } else if (Total(chair) == m_highTotal) {
            m_tableView.SetUserAction(view, AC_FOLLOW);
            PlaySound(u"FOLLOW");
        } else {
            m_tableView.SetUserAction(view, AC_ADD_SCORE);
            PlaySound(u"ADD_SCORE");
        }
        Repaint();
    }
    // The highest total is replaced only now, because the comparison above needs the value from
    // before this bet.
    m_currentChair = record.wCurrentUser;
    m_highTotal = record.lTurnLessScore;
    if (IsOwnTurn()) {
        ActiveTovrel();
        UpdateControls();
    }
    // If the record names no table chair as next, no turn clock is started.
    if (IsTableChair(m_currentChair)) {
        SetGameClock(m_currentChair, IDI_TURN, TURN_SECONDS);
    }
}

// Overwrites the card values with zeros but keeps the number of cards, so the row stays as long as
// it was. The known values are gone from the row afterwards.
void CClientEngine::TurnCardsDown(WORD view) {
    CCardControl& control = m_tableView.m_cardControl[view];
    const BYTE down[HAND_CARD_COUNT]{};
    control.SetCards(down, control.GetCardCount());
    control.m_holeShown = 0;
}

void CClientEngine::OnSubGiveUp(const GiveUpRecord& record) {
    const WORD chair = record.wGiveUpUser;
    const WORD view = ViewOf(chair);
    if (view != OWN_VIEW_CHAIR || IsLookonMode()) {
        m_tableView.SetUserAction(view, AC_GIVE_UP);
        TurnCardsDown(view);
        PlaySound(u"GIVE_UP");
        Repaint();
    }
    m_showHandTotal = record.lShowHandScore;
    m_turnMaximum = record.lTurnMaxScore;
    // From here on OnSubSendCard deals this chair no more cards. Its bets stay in place, as they
    // still belong to the pot.
    m_playing[chair] = 0;
    m_tableView.SetShowHandTotal(m_showHandTotal);
    m_currentChair = record.wCurrentUser;
    if (IsOwnTurn()) {
        ActiveTovrel();
        UpdateControls();
    }
    // A player may give up while another is thinking; if the clock already runs for the current
    // chair it is left alone, so that player's time does not start afresh.
    if (IsTableChair(m_currentChair) && GetClockChairID() != m_currentChair) {
        SetGameClock(m_currentChair, IDI_TURN, TURN_SECONDS);
    }
}

void CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    KillGameClock(IDI_TURN);
    SetGameStatus(GS_FREE);
    m_tableView.SetTableScore(NO_CHAIR, 0);
    // Stored before ShowGameEnd, which takes no argument and reads the result from this member.
    m_endRecord = record;
    ShowGameEnd();
}

void CClientEngine::ShowGameEnd() {
    DisableBetControls();
    WORD winner = NO_CHAIR;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const INT64 score = m_endRecord.lGameScore[chair];
        m_tableView.SetEndScore(ViewOf(chair), score);
        // Picks the highest positive score; on a tie the lower chair stays. Scores of -100, 250
        // and -150 make chair 1 the winner, and with no positive score there is none.
        if (score > 0 && (winner == NO_CHAIR || score > m_endRecord.lGameScore[winner])) {
            winner = chair;
        }
    }
    if (winner != NO_CHAIR && !m_tableView.m_chipsInPot.IsEmpty()) {
        m_tableView.MovePotToWinner(ViewOf(winner));
    } else {
        // No transfer to roll the end scores up with: they show at once.
        for (WORD view = 0; view < VIEW_CHAIRS; ++view) {
            m_tableView.m_endScoreShown[view] = m_tableView.m_endScoreTarget[view];
        }
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const BYTE hole = m_endRecord.cbCardData[chair];
        // A chair with a zero result or no hole card in the record keeps its row as it is.
        if (m_endRecord.lGameScore[chair] == 0 || hole == 0) {
            continue;
        }
        CCardControl& control = m_tableView.m_cardControl[ViewOf(chair)];
        BYTE cards[HAND_CARD_COUNT]{};
        // GetCards can return 0 for an empty row, so the count is raised to 1 to make room for the
        // hole card. The face-up cards behind it are kept.
        const WORD count = std::max<WORD>(control.GetCards(cards, HAND_CARD_COUNT), 1);
        cards[0] = hole;
        control.SetCards(cards, count);
        control.m_holeShown = 1;
    }
    m_tableView.m_cardControl[OWN_VIEW_CHAIR].m_peekAllowed = 0;
    // MeChair may not be a table chair, so it is tested before it serves as an index; without one
    // the neutral end sound plays.
    const INT64 own = IsTableChair(MeChair()) ? m_endRecord.lGameScore[MeChair()] : 0;
    PlaySound(own > 0 ? u"GAME_WIN" : own < 0 ? u"GAME_LOSE" : u"GAME_END");
    if (!IsLookonMode() && GetMeUserItem() != nullptr) {
        UpdateReadyClock();
        ShowStartButton(true);
    }
    Repaint();
}

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    SetGameStatus(GS_FREE);
    m_tableView.SetCellScore(record.lCellScore);
    const IClientUserItem* me = GetMeUserItem();
    // A player who is already ready needs neither the button nor the countdown.
    if (!IsLookonMode() && me != nullptr && me->GetUserStatus() != US_READY) {
        UpdateReadyClock();
        ShowStartButton(true);
    }
    return true;
}

// Rebuilds a running game from one record, without a dealing animation. As no deal will report its
// end, the controls and the turn clock are started directly here.
bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    SetGameStatus(GS_PLAYING);
    m_cellScore = record.lCellScore;
    m_gameCharge = record.lGameCharge;
    m_showHandTotal = record.lShowHandScore;
    m_turnMaximum = record.lTurnMaxScore;
    m_highTotal = record.lTurnLessScore;
    std::copy(std::begin(record.lUserScore), std::end(record.lUserScore), m_streetBet);
    std::copy(std::begin(record.lTableScore), std::end(record.lTableScore), m_tableBet);
    m_showHandFlag = record.cbShowHand != 0 ? 1 : 0;
    m_currentChair = record.wCurrentUser;
    std::copy(std::begin(record.cbPlayStatus), std::end(record.cbPlayStatus), m_playing);
    // Someone looking on may peek only where looking on is allowed.
    if (!IsLookonMode() || IsAllowLookon()) {
        m_tableView.m_cardControl[OWN_VIEW_CHAIR].m_peekAllowed = 1;
    }
    m_tableView.SetCellScore(m_cellScore);
    m_tableView.SetShowHandTotal(m_showHandTotal);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD view = ViewOf(chair);
        if (const IClientUserItem* user = GetTableUserItem(chair)) {
            const INT64 score = user->GetUserScore();
            // Bets and charge come off the score only for chairs still playing; the others show
            // their plain score.
            m_tableView.SetUserScore(view, m_playing[chair] != 0 ? SeatDisplay(chair, score) : score);
        }
        // Cards go to chairs with a settled bet. One that has bet but no longer plays gets the
        // same number of zero cards, so its hand lies face down.
        if (m_tableBet[chair] != 0) {
            const BYTE count = record.cbCardCount[chair];
            const BYTE down[HAND_CARD_COUNT]{};
            m_tableView.m_cardControl[view].SetCards(
                m_playing[chair] != 0 ? record.cbHandCardData[chair] : down, count);
        }
        // The current street's bets stay in front of the seats; only the settled table bets are
        // counted into the pot.
        m_tableView.m_stackAmount[view] = m_streetBet[chair];
        m_tableView.m_potAmount = SaturatingAdd(m_tableView.m_potAmount, m_tableBet[chair]);
        m_tableView.SetTableScore(view, Total(chair));
    }
    m_tableView.CollectChips(m_tableView.m_potAmount, POT_CHAIR);
    if (IsOwnTurn()) {
        UpdateControls();
    }
    if (IsTableChair(m_currentChair)) {
        SetGameClock(m_currentChair, IDI_TURN, TURN_SECONDS);
    }
    return true;
}

// --- own actions ---

LRESULT CClientEngine::OnMessageStart(WPARAM, LPARAM) {
    OnStart();
    return 0;
}

// The raise arrives whole: WPARAM carries all 64 bits.
LRESULT CClientEngine::OnMessageAddScore(WPARAM wParam, LPARAM) {
    OnAddScore(static_cast<INT64>(wParam));
    return 0;
}

LRESULT CClientEngine::OnMessageGiveUp(WPARAM, LPARAM) {
    OnGiveUp();
    return 0;
}

// Unlike DisableBetControls, this leaves the panel shown and does not touch the give-up button.
LRESULT CClientEngine::OnMessageDisableBet(WPARAM, LPARAM) {
    CAddScoreControl& panel = m_tableView.m_addScoreControl;
    panel.m_btFollow.EnableWindow(FALSE);
    panel.m_btAdd.EnableWindow(FALSE);
    panel.m_btShowHand.EnableWindow(FALSE);
    return 0;
}

LRESULT CClientEngine::OnMessageShowHand(WPARAM, LPARAM) {
    OnShowHand();
    return 0;
}

LRESULT CClientEngine::OnMessageSendCardFinish(WPARAM, LPARAM) {
    OnSendCardFinish();
    return 0;
}

// The amount is what this move adds, not the chair's total. The request starts zeroed, so no stray
// memory goes out with it.
void CClientEngine::SendBet(INT64 amount) {
    auto request = ZeroedRecord<AddScoreRequest>();
    request.lScore = amount;
    SendSocketData(SUB_C_ADD_SCORE, &request, sizeof request);
}

// The own seat as the bet leaves: chips to the stack, the total and the score left.
void CClientEngine::ShowOwnBet(INT64 amount) {
    const WORD me = MeChair();
    // The street bet must grow before the lines below, which all derive from it through Total. The
    // chair is used as an index unchecked; both callers have tested it.
    m_streetBet[me] = SaturatingAdd(m_streetBet[me], amount);
    m_tableView.SetSeatChips(m_streetBet[me], OWN_VIEW_CHAIR);
    m_tableView.SetTableScore(OWN_VIEW_CHAIR, Total(me));
    if (const IClientUserItem* user = GetMeUserItem()) {
        m_tableView.SetUserScore(OWN_VIEW_CHAIR, SeatDisplay(me, user->GetUserScore()));
    }
}

void CClientEngine::OnAddScore(INT64 raise) {
    const WORD me = MeChair();
    if (IsLookonMode() || !IsTableChair(me)) {
        return;
    }
    // Closing the controls and stopping the clock comes first, so that this turn can't also be
    // given up by the clock running out.
    DisableBetControls();
    KillGameClock(IDI_TURN);
    // First the gap to the highest total, then the raise. With a highest total of 300, an own
    // total of 200 and a raise of 50, 150 is sent and the own total becomes 350; a raise of 0
    // sends 100 and counts as following.
    const INT64 amount = SaturatingAdd(SaturatingSub(m_highTotal, Total(me)), raise);
    ShowOwnBet(amount);
    if (m_showHandFlag == 0 && Total(me) == m_showHandTotal) {
        m_showHandFlag = 1;
        m_tableView.SetUserAction(OWN_VIEW_CHAIR, AC_SHOW_HAND);
        PlaySound(u"SHOW_HAND");
    } else if (amount == 0) {
        m_tableView.SetUserAction(OWN_VIEW_CHAIR, AC_NO_ADD);
        PlaySound(u"NO_ADD");
    } else if (Total(me) == m_highTotal) {
        m_tableView.SetUserAction(OWN_VIEW_CHAIR, AC_FOLLOW);
        PlaySound(u"FOLLOW");
    } else {
        m_tableView.SetUserAction(OWN_VIEW_CHAIR, AC_ADD_SCORE);
        PlaySound(u"ADD_SCORE");
    }
    SendBet(amount);
    Repaint();
}

void CClientEngine::OnShowHand() {
    const WORD me = MeChair();
    if (IsLookonMode() || !IsTableChair(me)) {
        return;
    }
    DisableBetControls();
    KillGameClock(IDI_TURN);
    m_showHandFlag = 1;
    m_tableView.SetUserAction(OWN_VIEW_CHAIR, AC_SHOW_HAND);
    // Worked out before ShowOwnBet changes Total: a show-hand total of 1000 with 350 already in
    // sends 650.
    const INT64 amount = SaturatingSub(m_showHandTotal, Total(me));
    ShowOwnBet(amount);
    PlaySound(u"SHOW_HAND");
    SendBet(amount);
    Repaint();
}

// Also runs when the own turn clock reaches 0. m_playing is left as it is here; OnSubGiveUp clears
// it when the server's record arrives.
void CClientEngine::OnGiveUp() {
    if (IsLookonMode()) {
        return;
    }
    DisableBetControls();
    KillGameClock(IDI_TURN);
    m_tableView.SetUserAction(OWN_VIEW_CHAIR, AC_GIVE_UP);
    TurnCardsDown(OWN_VIEW_CHAIR);
    // The row now holds zeros, so there is no hole card left to peek at.
    m_tableView.m_cardControl[OWN_VIEW_CHAIR].m_peekAllowed = 0;
    PlaySound(u"GIVE_UP");
    SendSocketData(SUB_C_GIVE_UP);
    Repaint();
}

void CClientEngine::OnStart() {
    ClearBettingState();
    // Stopped early, because this clock closes the main window if it runs out.
    KillGameClock(IDI_READY);
    // Cards in flight are placed before the rows are emptied, so none lands in a cleared row
    // later.
    m_tableView.FinishDispatchCard();
    for (WORD view = 0; view < VIEW_CHAIRS; ++view) {
        m_tableView.m_stackAmount[view] = 0;
        m_tableView.m_cardControl[view].SetCards(nullptr, 0);
        m_tableView.SetEndScore(view, 0);
    }
    m_tableView.m_potAmount = 0;
    m_tableView.FreeAllChips();
    m_tableView.SetShowHandTotal(0);
    m_tableView.SetUserAction(NO_CHAIR, 0);
    m_tableView.SetTableScore(NO_CHAIR, 0);
    ShowStartButton(false);
    Repaint();
    // Ready is reported last, once the previous game has been cleared from the table.
    if (m_pITableService != nullptr) {
        m_pITableService->SendReadyData(nullptr, 0);
    }
}

// The second half of a deal: the start and send-card records set the current chair, and the turn
// opens here once the cards lie. NO_CHAIR means that nobody is to act, so the shown actions stay
// and no clock starts.
void CClientEngine::OnSendCardFinish() {
    if (m_currentChair == NO_CHAIR) {
        return;
    }
    m_tableView.SetUserAction(NO_CHAIR, 0);
    if (IsOwnTurn()) {
        ActiveTovrel();
        UpdateControls();
    }
    SetGameClock(m_currentChair, IDI_TURN, TURN_SECONDS);
}

// --- controls and clocks ---

void CClientEngine::UpdateControls() {
    CAddScoreControl& panel = m_tableView.m_addScoreControl;
    const WORD me = MeChair();
    // The chair check comes before m_playing is indexed.
    if (m_currentChair == me && IsTableChair(me) && m_playing[me] != 0 && !IsLookonMode()) {
        // With nothing to follow, a raise must be at least the cell score; otherwise the minimum
        // is 0. The upper limit is the room above the highest total: a turn maximum of 1000 and a
        // highest total of 300 leave 700.
        const bool matched = Total(me) == m_highTotal;
        const INT64 minimum = matched ? m_cellScore : 0;
        panel.ShowControl(true);
        panel.SetScoreRange(SaturatingSub(m_turnMaximum, m_highTotal), minimum);
        for (CSkinButton* button :
             {&panel.m_btAdd, &panel.m_btFollow, &panel.m_btGiveUp, &panel.m_btShowHand}) {
            button->ShowWindow(SW_SHOW);
        }
        const BOOL canBet = m_turnMaximum >= m_highTotal ? TRUE : FALSE;
        panel.m_btFollow.EnableWindow(canBet);
        panel.SetFollowImage(matched ? IDB_NOTHING_TO_FOLLOW : IDB_FOLLOW);
        panel.m_btAdd.EnableWindow(canBet);
        // Going all the way is offered only if this turn's maximum reaches the show-hand total.
        panel.m_btShowHand.EnableWindow(m_showHandTotal == m_turnMaximum ? TRUE : FALSE);
        panel.m_btGiveUp.EnableWindow(TRUE);
    } else {
        panel.ShowControl(false);
        panel.m_btFollow.EnableWindow(FALSE);
        panel.m_btAdd.EnableWindow(FALSE);
        panel.m_btShowHand.EnableWindow(FALSE);
    }
    Repaint();
}

void CClientEngine::DisableBetControls() {
    CAddScoreControl& panel = m_tableView.m_addScoreControl;
    panel.ShowControl(false);
    panel.m_btFollow.EnableWindow(FALSE);
    panel.m_btAdd.EnableWindow(FALSE);
    panel.m_btShowHand.EnableWindow(FALSE);
    Repaint();
}

// Starts the own ready countdown if it is due and returns whether it did. It can be called after
// any change at the table: a ready clock that is already running is left to run on, not restarted.
bool CClientEngine::UpdateReadyClock() {
    const IClientUserItem* me = GetMeUserItem();
    if (IsLookonMode() || m_pITableService == nullptr || m_pITableService->GetRunningClockID() == IDI_READY ||
        me == nullptr || me->GetUserStatus() == US_READY) {
        return false;
    }
    const TableRuleRecord* rules = m_pITableService->GetTableRuleRecord();
    // With this table rule the countdown doesn't wait for the other players.
    const bool alone = rules != nullptr && (rules->dwTableRule & TABLE_RULE_READY_CLOCK_ALONE) != 0;
    if (!alone) {
        int seated = 0;
        int othersReady = 0;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            const IClientUserItem* user = GetTableUserItem(chair);
            if (user == nullptr) {
                continue;
            }
            ++seated;
            if (user != me && user->GetUserStatus() == US_READY) {
                ++othersReady;
            }
        }
        // Needs at least two seated players, with everyone but the own player ready: of three
        // seated, both others must be.
        if (seated < 2 || othersReady != seated - 1) {
            return false;
        }
    }
    SetGameClock(MeChair(), IDI_READY, READY_SECONDS);
    return true;
}

void CClientEngine::ShowStartButton(bool show) {
    // The button may have no window yet, in which case there is nothing to show or hide.
    if (m_tableView.m_btStart.GetSafeHwnd() != nullptr) {
        m_tableView.m_btStart.ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

} // namespace Jorvale
