/*
 * Checks the server's status and game records, rebuilds the table from a status record, and turns
 * button messages and expired clocks into requests. A record goes from raw bytes through a size
 * test and a check of its contents before a handler changes the engine or the view. The actions
 * leave the cards and flags alone: they hide the buttons, stop the clock and send, and the
 * server's record then moves the state on. UpdateControls works out from that state which buttons
 * to show, and its callers start the action clock when it returns true.
 */
#include "CClientEngine.h"

#include "ScoreMath.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstring>

namespace Quessa {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;
constexpr UINT START_WARN_SECONDS = 5;
constexpr UINT ACTION_WARN_SECONDS = 3;

// The size must match exactly, so a short or long packet is refused and record stays as it was.
// The bytes are copied, not cast, because the buffer need not be aligned for Record.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

// 0 (not shown) or a card of the four suits, ace to king.
bool IsCardByte(BYTE card) {
    // The high half gives the suit, so 0x3A (3) can pass and 0x4A (4) cannot. Card 0 is tested
    // apart because its value is outside 1 to 13.
    const BYTE value = card & CARD_MASK_VALUE;
    return card == 0 || (card >> 4 < 4 && value >= 1 && value <= 13);
}

} // namespace

BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_ADD_SCORE, OnAddScore)
ON_MESSAGE(IDM_GET_CARD, OnGetCard)
ON_MESSAGE(IDM_STOP_CARD, OnStopCard)
ON_MESSAGE(IDM_DOUBLE_SCORE, OnDoubleScore)
ON_MESSAGE(IDM_SPLIT_CARD, OnSplitCard)
ON_MESSAGE(IDM_INSURE, OnInsure)
ON_MESSAGE(IDM_SEND_CARD_FINISH, OnSendCardFinish)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() = default;

CClientEngine::~CClientEngine() = default;

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    if (m_pITableService != nullptr) {
        const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"21 点");
    }
    return true;
}

bool CClientEngine::OnEngineReset() {
    ResetRoundState();
    return true;
}

// Clears the engine's round state but not the view, so the table can go on showing the last
// result. Names and playing flags go too: read them before this call, as OnSubGameEnd does, and
// let ReadPlayers fill them again.
void CClientEngine::ResetRoundState() {
    m_bankerUser = INVALID_CHAIR;
    std::fill_n(&m_stopCard[0][0], GAME_PLAYER * HAND_COUNT, 0);
    std::fill_n(m_insureCard, HAND_COUNT, 0);
    std::fill_n(m_doubleCard, HAND_COUNT, 0);
    std::fill_n(m_cardCount, HAND_COUNT, 0);
    std::fill_n(&m_handCardData[0][0], HAND_COUNT * MAX_HAND_COUNT, 0);
    m_playersDone = 0;
    m_splitPending = 0;
    m_splitUser = INVALID_CHAIR;
    m_maxScore = 0;
    m_cellScore = 0;
    std::fill_n(m_playStatus, GAME_PLAYER, 0);
    std::fill_n(&m_names[0][0], GAME_PLAYER * 32, 0);
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    return true;
}

bool CClientEngine::OnEventInsureMessage(WORD /*sub*/, void* /*data*/, WORD /*size*/) {
    return true;
}

// Returns true while the clock still runs, false when it has run out or its id is not handled
// here. For a looker the expiry does nothing more.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    switch (clockId) {
    case IDI_START_GAME:
        if (secondsLeft == 0) {
            if (!IsLookonMode()) {
                if (CWnd* mainWindow = AfxGetMainWnd()) {
                    // Posted, not sent, so the window closes after this handler has returned.
                    mainWindow->PostMessage(WM_CLOSE);
                }
            }
            return false;
        }
        if (secondsLeft <= START_WARN_SECONDS) {
            PlayGameSound(AfxGetInstanceHandle(), u"START_WARN");
        }
        return true;
    case IDI_USER_ACTION: {
        const bool ownSeat = SeatOf(chair) == OWN_SEAT && !IsLookonMode();
        if (secondsLeft == 0) {
            if (ownSeat) {
                // Cards in hand 0 mean the deal is over, so running out of time stands. Without
                // cards the bet is still due, and the 1 passed as lParam bets one cell.
                if (m_cardCount[0] > 0) {
                    OnStopCard(0, 0);
                } else {
                    OnAddScore(0, 1);
                }
            }
            return false;
        }
        if (ownSeat && secondsLeft <= ACTION_WARN_SECONDS) {
            PlayGameSound(AfxGetInstanceHandle(), u"GAME_WARN");
        }
        return true;
    }
    default:
        return false;
    }
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    if (!IsTableChair(MeChair())) {
        return false;
    }
    // Each record is checked first; only a sound record lands the flying cards and is handled.
    const auto handle = [&]<class Record>(Record& record, auto check, auto handler) {
        // The check can run while cards are in flight because it reads the engine's counts, not
        // the view. The handlers do read hands back from the view, as in VisibleValue, so the
        // cards have to land before they run.
        if (!ReadRecord(data, size, record) || !(this->*check)(record)) {
            return false;
        }
        m_tableView.FinishDispatchCard();
        return (this->*handler)(record);
    };
    switch (sub) {
    case SUB_S_GAME_START: {
        GameStartRecord record;
        return handle(record, &CClientEngine::CheckGameStart, &CClientEngine::OnSubGameStart);
    }
    case SUB_S_GAME_END: {
        GameEndRecord record;
        return handle(record, &CClientEngine::CheckGameEnd, &CClientEngine::OnSubGameEnd);
    }
    case SUB_S_SEND_CARD: {
        SendCardRecord record;
        return handle(record, &CClientEngine::CheckSendCard, &CClientEngine::OnSubSendCard);
    }
    case SUB_S_SPLIT_CARD: {
        SplitCardRecord record;
        return handle(record, &CClientEngine::CheckSplitCard, &CClientEngine::OnSubSplitCard);
    }
    case SUB_S_STOP_CARD: {
        StopCardRecord record;
        return handle(record, &CClientEngine::CheckStopCard, &CClientEngine::OnSubStopCard);
    }
    case SUB_S_DOUBLE_SCORE: {
        DoubleScoreRecord record;
        return handle(record, &CClientEngine::CheckDoubleScore, &CClientEngine::OnSubDoubleScore);
    }
    case SUB_S_INSURE: {
        InsureRecord record;
        return handle(record, &CClientEngine::CheckInsure, &CClientEngine::OnSubInsure);
    }
    case SUB_S_ADD_SCORE: {
        // The bet lands no flying cards: bets come while nothing is dealt.
        AddScoreRecord record;
        return ReadRecord(data, size, record) && IsTableChair(record.wAddScoreUser) && OnSubAddScore(record);
    }
    case SUB_S_GET_CARD: {
        GetCardRecord record;
        return handle(record, &CClientEngine::CheckGetCard, &CClientEngine::OnSubGetCard);
    }
    default:
        return false;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    if (!IsTableChair(MeChair())) {
        return false;
    }
    bool accepted = false;
    switch (gameStatus) {
    case GS_FREE:
        accepted = OnStatusFree();
        break;
    case GS_ADD_SCORE: {
        StatusAddScoreRecord record;
        accepted = ReadRecord(data, size, record) && CheckStatusAddScore(record) && OnStatusAddScore(record);
        break;
    }
    case GS_GET_CARD: {
        StatusGetCardRecord record;
        accepted = ReadRecord(data, size, record) && CheckStatusGetCard(record) && OnStatusGetCard(record);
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

bool CClientEngine::IsCardList(const BYTE cards[], int count) const {
    return std::all_of(cards, cards + count, IsCardByte);
}

// Card counts are kept for the own chair alone, so other chairs pass. For the own chair, watched
// or played, this keeps the handler's m_cardCount[hand]++ from running past the end of the hand.
bool CClientEngine::OwnHandTakesCard(WORD chair, WORD hand) const {
    return !IsOwnChair(chair) || m_cardCount[hand] < MAX_HAND_COUNT;
}

// ShowBetChooser divides by the cell score, so 0 must not get through, and OnSubSendCard deals
// from the banker's chair onwards.
bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    return IsTableChair(record.wBankerUser) && record.lCellScore > 0;
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    return IsCardList(&record.cbCardData[0][0], GAME_PLAYER * HAND_COUNT);
}

bool CClientEngine::CheckSendCard(const SendCardRecord& record) const {
    return IsCardList(&record.cbHandCardData[0][0], GAME_PLAYER * 2);
}

bool CClientEngine::CheckSplitCard(const SplitCardRecord& record) const {
    return IsTableChair(record.wSplitUser) && IsCardList(record.cbCardData, HAND_COUNT);
}

bool CClientEngine::CheckStopCard(const StopCardRecord& record) const {
    return IsTableChair(record.wStopUser);
}

bool CClientEngine::CheckInsure(const InsureRecord& record) const {
    return IsTableChair(record.wInsureUser);
}

bool CClientEngine::CheckDoubleScore(const DoubleScoreRecord& record) const {
    const WORD chair = record.wDoubleUser;
    if (!IsTableChair(chair) || !IsCardByte(record.cbCardData)) {
        return false;
    }
    // Must stay the same choice as in OnSubDoubleScore, or room is tested in one hand and the card
    // stored in the other. With hand 0 doubled but not stood this gives 1, where CurrentHand gives
    // 0. For other chairs the result does not matter, as OwnHandTakesCard passes them.
    const WORD hand = m_stopCard[chair][0] != 0 || m_doubleCard[0] != 0 ? 1 : 0;
    return OwnHandTakesCard(chair, hand);
}

bool CClientEngine::CheckGetCard(const GetCardRecord& record) const {
    const WORD chair = record.wGetCardUser;
    return IsTableChair(chair) && IsCardByte(record.cbCardData) &&
           OwnHandTakesCard(chair, CurrentHand(chair));
}

bool CClientEngine::CheckStatusAddScore(const StatusAddScoreRecord& record) const {
    return IsTableChair(record.wBankerUser) && record.lCellScore > 0;
}

bool CClientEngine::CheckStatusGetCard(const StatusGetCardRecord& record) const {
    if (!IsTableChair(record.wBankerUser)) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            const BYTE count = record.cbCardCount[chair][hand];
            // The count is tested first, since IsCardList would otherwise read past the hand's
            // array.
            if (count > MAX_HAND_COUNT || !IsCardList(record.cbHandCardData[chair][hand], count)) {
                return false;
            }
        }
    }
    return true;
}

// --- the status restore ---

void CClientEngine::ReadPlayers() {
    // Emptied first, so a chair without a user counts as not playing and has no name. The copied
    // names outlast a player who leaves during the round, so the score board can still show them.
    std::fill_n(m_playStatus, GAME_PLAYER, 0);
    std::fill_n(&m_names[0][0], GAME_PLAYER * 32, 0);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const IClientUserItem* user = GetTableUserItem(chair);
        const ClientUserInfo* info = user != nullptr ? user->GetUserInfo() : nullptr;
        if (info != nullptr) {
            m_playStatus[chair] = 1;
            std::copy_n(info->szNickName, 32, m_names[chair]);
            m_names[chair][31] = 0;
        }
    }
}

// Needs m_bankerUser and m_maxScore to be set. A score of 1000 with a table maximum of 500 gives
// 333; with a maximum of 200 it stays 200. A negative score makes the maximum negative, which
// ShowBetChooser raises to one cell.
void CClientEngine::LowerOwnMaximum() {
    const IClientUserItem* me = GetMeUserItem();
    const ClientUserInfo* info = me != nullptr ? me->GetUserInfo() : nullptr;
    if (IsLookonMode() || IsOwnChair(m_bankerUser) || info == nullptr) {
        return;
    }
    m_maxScore = std::min(m_maxScore, info->lScore / 3);
}

// A player short of three cells, or in debt, can still bet the one cell the clock would bet.
void CClientEngine::ShowBetChooser() {
    // A maximum of 333 with a cell score of 50 gives 6 cells; a maximum of 40 gives 0, raised to
    // 1. Both records that lead here are refused if their cell score is below 1.
    const INT64 maximum = std::max<INT64>(m_maxScore / m_cellScore, 1);
    m_tableView.m_addScoreControl.SetScoreRange(maximum, 1, 1);
}

void CClientEngine::StartActionClock() {
    SetGameClock(MeChair(), IDI_USER_ACTION, ACTION_SECONDS);
}

void CClientEngine::EmptyHands() {
    for (CCardControl& hand : m_tableView.m_cardControl) {
        hand.SetCards(nullptr, 0);
        hand.SetShowFirst(false);
    }
}

bool CClientEngine::OnStatusFree() {
    CTableView& view = m_tableView;
    const IClientUserItem* me = GetMeUserItem();
    // A missing user item counts as not ready, so the button and its clock appear in that case
    // too.
    if (!IsLookonMode() && (me == nullptr || me->GetUserStatus() != US_READY)) {
        view.m_btStart.ShowWindow(SW_SHOW);
        view.m_btStart.SetFocus();
        SetGameClock(MeChair(), IDI_START_GAME, START_SECONDS);
    } else {
        view.m_btStart.ShowWindow(SW_HIDE);
    }
    if (!IsLookonMode()) {
        view.Hand(OWN_SEAT, 0).SetAllowPeek(true);
        view.Hand(OWN_SEAT, 1).SetAllowPeek(true);
    }
    return true;
}

bool CClientEngine::OnStatusAddScore(const StatusAddScoreRecord& record) {
    CTableView& view = m_tableView;
    SetGameStatus(GS_ADD_SCORE);
    m_cellScore = record.lCellScore;
    m_maxScore = record.lMaxScore;
    m_bankerUser = record.wBankerUser;
    view.SetGamePhase(PHASE_BET);
    view.SetCellScore(m_cellScore);
    view.SetBankerUser(SeatOf(m_bankerUser));
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        view.m_jettonControl[SeatOf(chair)].SetScore(record.lTableScore[chair]);
    }
    if (!IsLookonMode()) {
        view.Hand(OWN_SEAT, 0).SetAllowPeek(true);
        view.Hand(OWN_SEAT, 1).SetAllowPeek(true);
    }
    ReadPlayers();
    LowerOwnMaximum();
    // A stake of 0 means the own bet is still due. The banker places no bet, so its 0 must not
    // open the chooser.
    if (!IsLookonMode() && record.lTableScore[MeChair()] == 0 && !IsOwnChair(m_bankerUser)) {
        ShowBetChooser();
        StartActionClock();
    }
    return true;
}

bool CClientEngine::OnStatusGetCard(const StatusGetCardRecord& record) {
    CTableView& view = m_tableView;
    const WORD me = MeChair();
    m_cellScore = record.lCellScore;
    m_bankerUser = record.wBankerUser;
    std::copy_n(&record.cbStopCard[0][0], GAME_PLAYER * HAND_COUNT, &m_stopCard[0][0]);
    std::copy_n(record.cbInsureCard[me], HAND_COUNT, m_insureCard);
    std::copy_n(record.cbDoubleCard[me], HAND_COUNT, m_doubleCard);
    std::copy_n(record.cbCardCount[me], HAND_COUNT, m_cardCount);
    std::copy_n(&record.cbHandCardData[me][0][0], HAND_COUNT * MAX_HAND_COUNT, &m_handCardData[0][0]);
    SetGameStatus(GS_GET_CARD);
    ReadPlayers();

    // Works out what cbPlayersDone reports during play: each playing chair but the banker has
    // stood hand 0, and hand 1 too if it holds cards. Counts {2, 3} with stops {1, 0} leave
    // secondOpen true, so the banker waits. ReadPlayers must have run, as the loop goes by its
    // playing flags.
    bool done = true;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_playStatus[chair] != 0 && chair != m_bankerUser) {
            const bool secondOpen = record.cbCardCount[chair][1] > 0 && record.cbStopCard[chair][1] == 0;
            done = done && record.cbStopCard[chair][0] != 0 && !secondOpen;
        }
    }
    m_playersDone = done ? 1 : 0;
    view.SetGamePhase(done ? PHASE_BANKER : PHASE_PLAY);
    view.SetCellScore(m_cellScore);
    view.SetBankerUser(SeatOf(m_bankerUser));
    if (!IsLookonMode()) {
        view.Hand(OWN_SEAT, 0).SetAllowPeek(true);
        view.Hand(OWN_SEAT, 1).SetAllowPeek(true);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_playStatus[chair] == 0) {
            continue;
        }
        const WORD seat = SeatOf(chair);
        view.m_jettonControl[seat].SetScore(record.lTableScore[chair]);
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            const BYTE count = record.cbCardCount[chair][hand];
            const BYTE* cards = record.cbHandCardData[chair][hand];
            view.Hand(seat, hand).SetCards(cards, count);
            // In another player's hand the first card is hidden, so three cards are valued as the
            // last two, and a single card keeps CT_NO_HAND. The own player's hand is valued whole.
            BYTE value = CT_NO_HAND;
            if (IsOwnPlayer(chair)) {
                value = m_gameLogic.GetCardType(cards, count, hand == 1 || record.cbCardCount[chair][1] > 0);
            } else if (count > 1) {
                value = m_gameLogic.GetCardType(cards + 1, static_cast<BYTE>(count - 1), true);
            }
            view.SetCardType(seat, hand, value);
            if (record.cbDoubleCard[chair][hand] != 0) {
                view.SetDoubleFlag(seat, hand);
            }
            if (record.cbInsureCard[chair][hand] != 0) {
                view.SetInsureFlag(seat, hand);
            }
            if (record.cbStopCard[chair][hand] != 0) {
                view.SetStopFlag(seat, hand);
            }
        }
    }
    // A wide first test: a banker's open hand 0 passes it even before the players are done.
    // UpdateControls then refuses, and no clock starts.
    const bool ownTurn = (done && IsOwnChair(m_bankerUser)) || m_stopCard[me][0] == 0 ||
                         (m_cardCount[1] > 0 && m_stopCard[me][1] == 0);
    if (!IsLookonMode() && ownTurn && UpdateControls()) {
        StartActionClock();
    }
    return true;
}

// --- the controls ---

bool CClientEngine::UpdateControls() {
    if (IsLookonMode()) {
        return false;
    }
    const WORD me = MeChair();
    const bool banker = IsOwnChair(m_bankerUser);
    // The banker acts once the players are done, a player before that. A banker with players still
    // open and a player after all are done both fail this test.
    if (banker != (m_playersDone != 0)) {
        return false;
    }
    const WORD hand = CurrentHand(me);
    const BYTE count = m_cardCount[hand];
    // Nothing is left to choose when both hands have stood, an unsplit hand is doubled, or both
    // are doubled. Once an unsplit hand 0 has stood, CurrentHand gives the empty hand 1, and count
    // == 0 ends it here; that also keeps count - 1 below from wrapping to 255.
    if ((m_stopCard[me][0] != 0 && m_stopCard[me][1] != 0) || (m_doubleCard[0] != 0 && m_cardCount[1] == 0) ||
        (m_doubleCard[0] != 0 && m_doubleCard[1] != 0) || count == 0) {
        return false;
    }
    CTableView& view = m_tableView;
    const BYTE* cards = m_handCardData[hand];
    // Leaves out the hidden first card, so this is the value the whole table can see. If those
    // cards alone reach one of these results, no button is offered.
    const BYTE visible = m_gameLogic.GetCardType(cards + 1, static_cast<BYTE>(count - 1), true);
    if (visible == CT_BUST || visible == 21 || visible == CT_THREE_SEVENS) {
        view.m_btStopCard.ShowWindow(SW_HIDE);
        return false;
    }
    // A hit button on view means the choice is already open; returning false keeps the caller from
    // restarting the clock.
    if (view.m_btGetCard.IsWindowVisible()) {
        return false;
    }
    view.m_btStopCard.ShowWindow(SW_SHOW);
    view.m_btStopCard.EnableWindow(TRUE);
    // Now the hidden card counts as well. A hidden ten with an open 5 and 6 passed the test above
    // as 11, but is 21 here: it gets the stand button and no hit button.
    const BYTE value = m_gameLogic.GetCardType(cards, count, false);
    if ((value >= 2 && value <= 20) || value > CT_BLACK_JACK) {
        view.m_btGetCard.ShowWindow(SW_SHOW);
        view.m_btGetCard.EnableWindow(TRUE);
    }
    if (banker) {
        return true;
    }
    const auto offer = [](CSkinButton& button) {
        button.ShowWindow(SW_SHOW);
        button.EnableWindow(TRUE);
    };
    if (count == 2) {
        offer(view.m_btDoubleScore);
    }
    // Suits are masked off, so two eights pair, while a ten and a king (10 and 13) do not. Cards
    // in hand 1 mean the hand was split before, which rules out another split.
    if (m_cardCount[1] == 0 && m_cardCount[0] == 2 &&
        (m_handCardData[0][0] & CARD_MASK_VALUE) == (m_handCardData[0][1] & CARD_MASK_VALUE)) {
        offer(view.m_btSplitCard);
    }
    // Read from the view because the engine stores the own cards alone. Index 1 is the banker's
    // open card: an ace there offers insurance to a two-card hand that has none yet.
    BYTE bankerCards[MAX_HAND_COUNT]{};
    const int bankerCount = IsTableChair(m_bankerUser)
                                ? view.Hand(SeatOf(m_bankerUser), 0).GetCards(bankerCards, MAX_HAND_COUNT)
                                : 0;
    if (count == 2 && m_insureCard[hand] == 0 && bankerCount == 2 &&
        (bankerCards[1] & CARD_MASK_VALUE) == 1) {
        offer(view.m_btInsure);
    }
    return true;
}

// Callers try this before UpdateControls, so a finished banker's hand is stood without buttons
// appearing first. The stop flag itself is set in OnSubStopCard.
bool CClientEngine::BankerStandsByItself() {
    const WORD me = MeChair();
    if (IsLookonMode() || !IsOwnChair(m_bankerUser) || m_playersDone == 0 || m_stopCard[me][0] != 0) {
        return false;
    }
    const BYTE value = m_gameLogic.GetCardType(m_handCardData[0], m_cardCount[0], false);
    if (value != CT_BUST && value != 21 && value != CT_BLACK_JACK) {
        return false;
    }
    m_tableView.HideControls();
    KillGameClock(IDI_USER_ACTION);
    SendSocketData(SUB_C_STOP_CARD);
    return true;
}

// --- the player's actions ---

void CClientEngine::SendAction(WORD sub, bool stakeSound) {
    // Buttons and clock go first, so that neither a second click nor the time-out sends another
    // request for the same turn.
    m_tableView.HideControls();
    KillGameClock(IDI_USER_ACTION);
    SendSocketData(sub);
    if (stakeSound) {
        PlayGameSound(AfxGetInstanceHandle(), u"ADD_SCORE");
    }
}

LRESULT CClientEngine::OnStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    CTableView& view = m_tableView;
    KillGameClock(IDI_START_GAME);
    view.m_btStart.ShowWindow(SW_HIDE);
    // The last round stays on view until the player asks for the next, so its cards, flags and
    // banker mark are cleared here.
    view.m_scoreWindow.ShowWindow(SW_HIDE);
    view.SetGamePhase(PHASE_FREE);
    view.SetBankerUser(INVALID_CHAIR);
    view.SetStopFlag(INVALID_CHAIR);
    view.SetDoubleFlag(INVALID_CHAIR);
    view.SetInsureFlag(INVALID_CHAIR, 0);
    EmptyHands();
    SendUserReady(nullptr, 0);
    return 0;
}

LRESULT CClientEngine::OnAddScore(WPARAM /*wParam*/, LPARAM lParam) {
    if (IsLookonMode()) {
        return 0;
    }
    m_tableView.HideControls();
    KillGameClock(IDI_USER_ACTION);
    auto request = ZeroedRecord<AddScoreRequest>();
    // lParam counts cells, not points: 3 with a cell score of 50 asks for 150.
    request.lScore = SaturatingMul(m_cellScore, static_cast<INT64>(lParam));
    SendSocketData(SUB_C_ADD_SCORE, &request, sizeof request);
    PlayGameSound(AfxGetInstanceHandle(), u"ADD_SCORE");
    return 0;
}

LRESULT CClientEngine::OnGetCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (!IsLookonMode()) {
        SendAction(SUB_C_GET_CARD, false);
    }
    return 0;
}

LRESULT CClientEngine::OnStopCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (!IsLookonMode()) {
        SendAction(SUB_C_STOP_CARD, false);
    }
    return 0;
}

LRESULT CClientEngine::OnDoubleScore(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (!IsLookonMode()) {
        SendAction(SUB_C_DOUBLE_SCORE, true);
    }
    return 0;
}

LRESULT CClientEngine::OnSplitCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (!IsLookonMode()) {
        SendAction(SUB_C_SPLIT_CARD, true);
    }
    return 0;
}

// Insuring does not end the turn: when the record comes back, OnSubInsure offers the remaining
// buttons again.
LRESULT CClientEngine::OnInsure(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (!IsLookonMode()) {
        SendAction(SUB_C_INSURE, true);
    }
    return 0;
}

} // namespace Quessa
