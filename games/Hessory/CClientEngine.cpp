/*
 * Turns server records, clock ticks and stored options into table state and view changes. The two
 * data events copy a record into a local struct, check its size and the chairs and cards it names,
 * and only then call a handler; for many game records running animations are ended in between.
 * State arrays are indexed by chair while the view works with seats, so SeatOf or m_wViewChairID
 * stands between the two. OnStatusPlay rebuilds a running hand from a single record and needs the
 * seat table filled beforehand.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstring>

namespace Hessory {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;
constexpr LPCWSTR OPTION_SECTION = u"GameOption";
constexpr LPCWSTR CARD_SPACE_ENTRY = u"CardSpace";

// The size must match exactly, so both shorter and longer data are refused and record stays
// unwritten. The copy frees the handlers from the alignment and lifetime of the incoming buffer;
// Record must be trivially copyable for it.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

} // namespace

// Message and handler names do not pair up: IDM_ADD_SCORE runs OnShowAddScore, while IDM_CONFIRM
// runs OnAddScore. Check this table before following a button.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_ADD_SCORE, OnShowAddScore)
ON_MESSAGE(IDM_MIN_SCORE, OnClearScore)
ON_MESSAGE(IDM_MAX_SCORE, OnMaxScore)
ON_MESSAGE(IDM_LOOK_CARD, OnLookCard)
ON_MESSAGE(IDM_COMPARE_CARD, OnCompareCard)
ON_MESSAGE(IDM_OPEN_CARD, OnOpenCard)
ON_MESSAGE(IDM_GIVE_UP, OnGiveUp)
ON_MESSAGE(IDM_SEND_CARD_FINISH, OnSendCardFinish)
ON_MESSAGE(IDM_CONFIRM, OnAddScore)
ON_MESSAGE(IDM_COMPARE_USER, OnCompareTarget)
ON_MESSAGE(IDM_FALSH_CARD_FINISH, OnAnimationFinish)
ON_MESSAGE(IDM_CANCEL_ADD, OnCancelAddScore)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() = default;

CClientEngine::~CClientEngine() = default;

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    // Without a table service only the registration is skipped; the options are still loaded.
    if (m_pITableService != nullptr) {
        const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"Trevanne");
    }
    // A missing entry yields the default. The stored number can be anything, so it goes through
    // ValidCardSpace before a control gets it.
    const UINT stored = AfxGetApp()->GetProfileInt(OPTION_SECTION, CARD_SPACE_ENTRY, DEFAULT_CARD_SPACE);
    m_dwCardHSpace = ValidCardSpace(stored);
    for (CCardControl& control : m_GameClientView.m_cardControl) {
        control.SetCardSpace(static_cast<int>(m_dwCardHSpace));
    }
    m_pGlobalUnits = CGlobalUnits::GetInstance();
    return true;
}

// Clears the state of a hand to the same values the members start with. Card spacing and the
// global units pointer stay, because they are settings that outlive a hand. The view is not
// touched here.
bool CClientEngine::OnEngineReset() {
    m_wCurrentUser = INVALID_CHAIR;
    m_wBankerUser = INVALID_CHAIR;
    m_wWinnerUser = INVALID_CHAIR;
    std::memset(m_szNickName, 0, sizeof m_szNickName);
    std::fill(std::begin(m_cbPlayStatus), std::end(m_cbPlayStatus), 0);
    std::fill(std::begin(m_lTableScore), std::end(m_lTableScore), 0);
    std::memset(m_cbHandCardData, 0, sizeof m_cbHandCardData);
    std::fill(std::begin(m_bMingZhu), std::end(m_bMingZhu), 0);
    std::fill(std::begin(m_wViewChairID), std::end(m_wViewChairID), INVALID_CHAIR);
    m_lMaxScore = 0;
    m_lCellScore = 0;
    m_lUserMaxScore = 0;
    m_lCurrentTimes = 1;
    return true;
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    return true;
}

// Works on copies in the dialog, so anything but IDOK leaves engine, controls and profile as they
// were. Without global units the dialog keeps its own defaults for sound and looking on, and only
// the spacing is taken over.
void CClientEngine::ShowGameOption() {
    CGameOptionDialog dialog;
    dialog.m_dwCardHSpace = m_dwCardHSpace;
    if (m_pGlobalUnits != nullptr) {
        dialog.m_bEnableSound = m_pGlobalUnits->bAllowSoundEffect != FALSE ? 1 : 0;
        dialog.m_bAllowLookon = m_pGlobalUnits->bAllowLookon != FALSE ? 1 : 0;
    }
    if (dialog.DoModal() != IDOK) {
        return;
    }
    if (m_pGlobalUnits != nullptr) {
        m_pGlobalUnits->bAllowSoundEffect = dialog.m_bEnableSound;
        m_pGlobalUnits->bAllowLookon = dialog.m_bAllowLookon;
    }
    // The dialog's value passes the same check as the stored one, so controls and profile receive
    // the checked number.
    m_dwCardHSpace = ValidCardSpace(dialog.m_dwCardHSpace);
    for (CCardControl& control : m_GameClientView.m_cardControl) {
        control.SetCardSpace(static_cast<int>(m_dwCardHSpace));
    }
    AfxGetApp()->WriteProfileInt(OPTION_SECTION, CARD_SPACE_ENTRY, static_cast<int>(m_dwCardHSpace));
}

// --- clocks ---

void CClientEngine::PlayClockWarning(WORD chair, UINT secondsLeft, bool ownTurnOnly) {
    // Sounds at 5, 4, 3, 2 and 1 seconds left. Zero is left out because the callers treat it as
    // expiry, and a looker-on hears no warning.
    if (IsLookonMode() || secondsLeft < 1 || secondsLeft > WARN_SECONDS) {
        return;
    }
    // With ownTurnOnly false the warning sounds whichever chair the clock belongs to.
    if (!ownTurnOnly || chair == MeChair()) {
        PlaySound(u"GAME_WARN");
    }
}

// Handles expiry first and warns otherwise. At zero the start, betting and compare clocks return
// false, while IDI_DISABLE is stopped here and returns true. Unknown clock ids return false.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    switch (clockId) {
    case IDI_START_GAME:
        if (secondsLeft == 0) {
            PostCloseToMainWindow();
            return false;
        }
        PlayClockWarning(chair, secondsLeft, false);
        return true;
    case IDI_USER_ADD_SCORE:
        if (secondsLeft == 0) {
            // IsOwnTurn rules out lookers-on and turns of others; the chair test also requires
            // that the expired clock is the own one. Only then is the hand given up, through the
            // same handler as the button.
            if (IsOwnTurn() && chair == MeChair()) {
                OnGiveUp(0, 0);
            }
            return false;
        }
        PlayClockWarning(chair, secondsLeft, true);
        return true;
    case IDI_USER_COMPARE_CARD:
        if (secondsLeft == 0) {
            OnCompareClockExpired();
            return false;
        }
        PlayClockWarning(chair, secondsLeft, true);
        return true;
    case IDI_DISABLE:
        // This clock runs while another chair chooses a compare target, so it ends without a
        // warning sound or an action.
        if (secondsLeft == 0) {
            KillGameClock(IDI_DISABLE);
        }
        return true;
    default:
        return false;
    }
}

// The close is posted, not sent, so the clock callback that asked for it returns before the window
// starts to close.
void CClientEngine::PostCloseToMainWindow() {
    if (CWnd* mainWindow = AfxGetMainWnd()) {
        mainWindow->PostMessage(WM_CLOSE);
    }
}

// --- record checks ---

bool CClientEngine::AreCardBytes(const BYTE cards[], int count) {
    // Every byte has to pass IsCardByte; one bad byte fails the whole hand.
    return std::all_of(cards, cards + count, IsCardByte);
}

bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    // The banker must be a real chair, but the current user may be INVALID_CHAIR, meaning that
    // nobody is to act.
    return IsTableChair(record.wBankerUser) && IsChairOrNobody(record.wCurrentUser);
}

bool CClientEngine::CheckAddScore(const AddScoreRecord& record) const {
    return IsChairOrNobody(record.wCurrentUser) && IsTableChair(record.wAddScoreUser);
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    // Covers all chairs, including those not in the hand, so their card bytes and compare entries
    // must be well-formed too. A compare entry may name nobody.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (!AreCardBytes(record.cbCardData[chair], HAND_CARD_COUNT)) {
            return false;
        }
        if (!std::all_of(std::begin(record.wCompareUser[chair]), std::end(record.wCompareUser[chair]),
                         IsChairOrNobody)) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::CheckCompareCard(const CompareCardRecord& record) const {
    // Both compared chairs and the loser must be real chairs; only the next user to act may be
    // nobody.
    return IsChairOrNobody(record.wCurrentUser) && IsTableChair(record.wCompareUser[0]) &&
           IsTableChair(record.wCompareUser[1]) && IsTableChair(record.wLostUser);
}

bool CClientEngine::CheckLookCard(const LookCardRecord& record) const {
    return IsTableChair(record.wLookCardUser) && AreCardBytes(record.cbCardData, HAND_CARD_COUNT);
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) const {
    // OnStatusPlay uses the banker as an array index without a further test, so this check has to
    // come first. The current user may be nobody and is tested again there.
    return IsTableChair(record.wBankerUser) && IsChairOrNobody(record.wCurrentUser) &&
           AreCardBytes(record.cbHandCardData, HAND_CARD_COUNT);
}

// --- the dispatcher: check the record, settle the view's animations, then handle it ---

void CClientEngine::SettleDeal() {
    m_GameClientView.FinishDispatchCard();
}

// Ends the compare and open animations together. Some records call it without SettleDeal, and a
// player exit calls SettleDeal without it.
void CClientEngine::SettleCompareAndOpen() {
    m_GameClientView.StopCompareAnimation();
    m_GameClientView.StopOpenAnimation();
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    // Own hand and seats are worked out from the own chair, so no record is handled until that
    // chair is valid.
    if (!IsTableChair(MeChair())) {
        return false;
    }
    switch (sub) {
    case SUB_S_GAME_START: {
        GameStartRecord record;
        // The chain stops at the first failure, so the handler sees only a record of the right
        // size that passed its check. No animation is settled in this case.
        return ReadRecord(data, size, record) && CheckGameStart(record) && OnSubGameStart(record);
    }
    case SUB_S_ADD_SCORE: {
        AddScoreRecord record;
        if (!ReadRecord(data, size, record) || !CheckAddScore(record)) {
            return false;
        }
        // Settling comes after the checks, so a rejected record does not cut short a running
        // animation, and before the handler, which may start a new one.
        SettleDeal();
        SettleCompareAndOpen();
        return OnSubAddScore(record);
    }
    case SUB_S_GIVE_UP: {
        GiveUpRecord record;
        if (!ReadRecord(data, size, record) || !IsTableChair(record.wGiveUpUser)) {
            return false;
        }
        SettleDeal();
        SettleCompareAndOpen();
        return OnSubGiveUp(record);
    }
    // Accepted without reading the data; no state changes.
    case SUB_S_SEND_CARD:
        return true;
    case SUB_S_GAME_END: {
        GameEndRecord record;
        if (!ReadRecord(data, size, record) || !CheckGameEnd(record)) {
            return false;
        }
        // Among the records handled here, only the game end also finishes the chip moves.
        m_GameClientView.FinishChipMove();
        SettleDeal();
        SettleCompareAndOpen();
        return OnSubGameEnd(record);
    }
    case SUB_S_COMPARE_CARD: {
        CompareCardRecord record;
        if (!ReadRecord(data, size, record) || !CheckCompareCard(record)) {
            return false;
        }
        // The deal is not settled here, unlike for a bet, a give-up or a look.
        SettleCompareAndOpen();
        return OnSubCompareCard(record);
    }
    case SUB_S_LOOK_CARD: {
        LookCardRecord record;
        if (!ReadRecord(data, size, record) || !CheckLookCard(record)) {
            return false;
        }
        SettleDeal();
        SettleCompareAndOpen();
        return OnSubLookCard(record);
    }
    case SUB_S_PLAYER_EXIT: {
        PlayerExitRecord record;
        if (!ReadRecord(data, size, record) || !IsTableChair(record.wPlayerID)) {
            return false;
        }
        // Only the deal is settled; a compare or open animation is left alone.
        SettleDeal();
        return OnSubPlayerExit(record);
    }
    case SUB_S_OPEN_CARD: {
        OpenCardRecord record;
        if (!ReadRecord(data, size, record) || !IsTableChair(record.wWinner)) {
            return false;
        }
        SettleCompareAndOpen();
        return OnSubOpenCard(record);
    }
    case SUB_S_WAIT_COMPARE: {
        WaitCompareRecord record;
        // The record is read only to check its size; the handler gets none of its contents.
        return ReadRecord(data, size, record) && OnSubWaitCompare();
    }
    default:
        return false;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    if (!IsTableChair(MeChair())) {
        return false;
    }
    switch (gameStatus) {
    case GS_FREE: {
        StatusFreeRecord record;
        return ReadRecord(data, size, record) && OnStatusFree();
    }
    case GS_PLAYING: {
        // OnStatusPlay indexes m_wViewChairID, so the table is filled before it runs. It stays
        // filled even if the record is then refused.
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            m_wViewChairID[chair] = SeatOf(chair);
        }
        StatusPlayRecord record;
        return ReadRecord(data, size, record) && CheckStatusPlay(record) && OnStatusPlay(record);
    }
    default:
        return false;
    }
}

bool CClientEngine::OnStatusFree() {
    if (IsLookonMode()) {
        return true;
    }
    IClientUserItem* me = GetMeUserItem();
    // A missing user item counts as not ready, so the start button and its clock still appear. A
    // player who is already ready gets neither.
    if (me == nullptr || me->GetUserStatus() != US_READY) {
        m_GameClientView.m_btStart.ShowWindow(SW_SHOW);
        m_GameClientView.m_btStart.SetFocus();
        SetGameClock(MeChair(), IDI_START_GAME, CLOCK_SECONDS);
    }
    return true;
}

// Takes over the whole record first, then brings the view in line, and last starts the clock or
// the compare choice, which depend on both.
bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    CTableView& view = m_GameClientView;
    m_lMaxScore = record.lMaxScore;
    m_lCellScore = record.lCellScore;
    m_lCurrentTimes = record.lCurrentTimes;
    m_lUserMaxScore = record.lUserMaxScore;
    m_wBankerUser = record.wBankerUser;
    m_wCurrentUser = record.wCurrentUser;
    std::copy(std::begin(record.cbPlayStatus), std::end(record.cbPlayStatus), m_cbPlayStatus);
    std::copy(std::begin(record.bMingZhu), std::end(record.bMingZhu), m_bMingZhu);
    std::copy(std::begin(record.lTableScore), std::end(record.lTableScore), m_lTableScore);
    const WORD me = MeChair();
    // The record carries a single hand, the own one; the rows of other chairs are not written.
    std::copy(std::begin(record.cbHandCardData), std::end(record.cbHandCardData), m_cbHandCardData[me]);
    view.m_addScoreControl.SetCellScore(m_lCellScore);
    for (CCardControl& control : view.m_cardControl) {
        // All faces go down first, so a hand is shown only if the test further below allows it.
        control.SetShowFace(false);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = m_wViewChairID[chair];
        view.SetInPlay(seat, m_cbPlayStatus[chair] != 0);
        // Chairs without a stake are skipped.
        if (m_lTableScore[chair] > 0) {
            view.SetUserTableScore(seat, m_lTableScore[chair], m_lTableScore[chair]);
        }
        if (GetTableUserItem(chair) != nullptr) {
            CopyName(chair);
        }
    }
    // Runs after all stakes are set, so it covers the chips of every chair at once.
    view.FinishChipMove();
    view.SetBankerUser(m_wViewChairID[m_wBankerUser]);
    view.SetBetLimits(m_lMaxScore, m_lCellScore);
    const bool lookon = IsLookonMode();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_cbPlayStatus[chair] == 0) {
            continue;
        }
        CCardControl& control = ControlOf(chair);
        // Zero stands for an unknown card: CCardControl draws it as a back even when faces are
        // shown.
        const BYTE backs[HAND_CARD_COUNT] = {0, 0, 0};
        control.SetCards(chair == me ? m_cbHandCardData[me] : backs, HAND_CARD_COUNT);
        // A player's own looked hand gets no mark, since its faces are turned up below. For a
        // looker-on the mark is set on that chair as well.
        if ((chair != me || lookon) && m_bMingZhu[chair] != 0) {
            control.SetLookMark(true);
        }
    }
    // A looker-on sees the faces only when allowed. CellOf tests the face before the look mark, so
    // a hand with both shows its faces.
    if (m_bMingZhu[me] != 0 && (!lookon || IsAllowLookon())) {
        ControlOf(me).SetShowFace(true);
    }
    view.m_btStart.ShowWindow(SW_HIDE);
    if (!IsTableChair(m_wCurrentUser)) {
        return true;
    }
    // An ordinary betting turn: the clock runs for whoever is to act, but the buttons are updated
    // only for the own turn.
    if (record.bCompareState == 0) {
        if (IsOwnTurn()) {
            UpdateControls();
        }
        SetTurnClock(m_wCurrentUser, IDI_USER_ADD_SCORE);
        return true;
    }
    // A looker-on takes this branch even when the watched chair is choosing, so no choice is
    // offered there.
    if (lookon || m_wCurrentUser != me) {
        ControlOf(m_wCurrentUser).SetChooseMark(true);
        SetTurnClock(m_wCurrentUser, IDI_DISABLE);
        view.SetCompareHint(HINT_WAITING);
    } else {
        StartCompareChoice();
    }
    return true;
}

// --- helpers ---

int CClientEngine::ChairsInHand() const {
    // Counts non-zero flags rather than adding them up, so a flag above 1 still counts as one
    // chair.
    return static_cast<int>(std::count_if(std::begin(m_cbPlayStatus), std::end(m_cbPlayStatus),
                                          [](BYTE flag) { return flag != 0; }));
}

WORD CClientEngine::PreviousPlayingChair() const {
    const WORD me = MeChair();
    for (WORD back = 1; back < GAME_PLAYER; ++back) {
        // Walks backwards from the own chair: with five chairs and own chair 1 the order is 0, 4,
        // 3, 2. Adding GAME_PLAYER first keeps the left side of % from going negative.
        const WORD chair = static_cast<WORD>((me + GAME_PLAYER - back) % GAME_PLAYER);
        if (m_cbPlayStatus[chair] != 0) {
            return chair;
        }
    }
    return INVALID_CHAIR;
}

// Changes flag and view together so that they cannot disagree about who is in the hand.
void CClientEngine::LeaveHand(WORD chair) {
    m_cbPlayStatus[chair] = 0;
    m_GameClientView.SetInPlay(SeatOf(chair), false);
}

void CClientEngine::CopyName(WORD chair) {
    // Clearing first leaves an empty name when the user or nickname is missing. The loop copies at
    // most NAME_LENGTH - 1 characters, so the last one stays zero and ends the string.
    std::fill(std::begin(m_szNickName[chair]), std::end(m_szNickName[chair]), u'\0');
    IClientUserItem* user = GetTableUserItem(chair);
    if (user == nullptr || user->GetNickName() == nullptr) {
        return;
    }
    const LPCWSTR name = user->GetNickName();
    for (int i = 0; i < NAME_LENGTH - 1 && name[i] != u'\0'; ++i) {
        m_szNickName[chair][i] = name[i];
    }
}

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

void CClientEngine::SetTurnClock(WORD chair, WORD clockId) {
    // INVALID_CHAIR starts no clock, so callers may pass on a next user that is nobody.
    if (IsTableChair(chair)) {
        SetGameClock(chair, clockId, CLOCK_SECONDS);
    }
}

} // namespace Hessory
