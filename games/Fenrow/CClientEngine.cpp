/*
 * Turns table events into engine state and into what the view draws. A fixed-size payload is
 * copied into a local record and its ranges are checked before a handler runs, so a rejected
 * record leaves the hand and tricks alone. A status event rebuilds a game in progress from one
 * record: level and trump go to m_ruleLogic first, then any hand is sorted, then clocks, buttons
 * and the repaint follow. Cards are kept by chair in the engine but written by seat into
 * m_tableView. The small helpers at the end keep each card array in step with its count.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"
#include "tovrel/CGlobalUnits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Fenrow {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// Copies the payload only when its size matches the record exactly; on null or any other size the
// record keeps what it held. Copying through memcpy avoids reading the buffer through a Record
// pointer, which would need the buffer to be aligned for that type.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

} // namespace

// ON_WM_TIMER feeds OnTimer, and the IDM_ entries carry clicks from the view and hand control into
// the engine. ON_MESSAGE needs handlers of the form LRESULT(WPARAM, LPARAM). A message without an
// entry goes on to the map of CTovrelEngine.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_CARD_CLICK, OnCardClick)
ON_MESSAGE(IDM_RIGHT_CLICK, OnRightClick)
ON_MESSAGE(IDM_LEAVE_RESULT, OnLeaveResult)
ON_MESSAGE(IDM_DELAY_CLOCK, OnDelayClock)
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_TIP_CARD, OnTipCard)
ON_MESSAGE(IDM_BURY_CARD, OnBuryCard)
ON_MESSAGE(IDM_OUT_CARD, OnOutCard)
ON_MESSAGE(IDM_LAST_ROUND, OnLastRound)
ON_MESSAGE(IDM_SHOW_BOTTOM, OnShowBottom)
ON_MESSAGE(IDM_CALL_TRUMP, OnCallTrump)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() {
    ResetGameState();
}

CClientEngine::~CClientEngine() {
    OnCleanUpEffect();
    StopGameMusic();
}

// Clears what belongs to a single hand. Music, watcher permission, level change, match-over, ready
// mode and quit rule fields are left out and so survive a reset. It touches neither the view nor a
// timer, which lets the constructor call it.
void CClientEngine::ResetGameState() {
    m_showingLastTrick = 0;
    m_throwChair = INVALID_CHAIR;
    m_waitingChair = INVALID_CHAIR;
    m_timeoutCount = 0;
    m_leadCount = 0;
    std::memset(m_leadCards, 0, sizeof m_leadCards);
    m_dealCount = 0;
    std::memset(m_dealCards, 0, sizeof m_dealCards);
    m_dealIndex = 0;
    m_handCount = 0;
    std::memset(m_handCards, 0, sizeof m_handCards);
    // Empties the current trick; the previous trick has its own arrays and is cleared by the two
    // lines after it.
    ClearTrick();
    std::memset(m_prevTrickCount, 0, sizeof m_prevTrickCount);
    std::memset(m_prevTrickCards, 0, sizeof m_prevTrickCards);
    m_currentChair = INVALID_CHAIR;
    m_callCount = 0;
    std::memset(m_callCards, 0, sizeof m_callCards);
    m_trickOver = 0;
    m_continueSeconds = 30;
    std::memset(m_chairFlags, 0, sizeof m_chairFlags);
    // 0xFF stands for a gender not yet received. PlayVoice treats only 1 as male, so an unknown
    // chair speaks from the women folder.
    std::memset(m_gender, 0xFF, sizeof m_gender);
}

void CClientEngine::PlayRandomMusic() {
    static constexpr const char* MUSIC[] = {"Fenrow\\music\\00.mp3", "Fenrow\\music\\01.mp3",
                                            "Fenrow\\music\\02.mp3"};
    // The modulus has to equal the number of entries in MUSIC: rand() % 3 gives 0, 1 or 2. Adding
    // a track means changing both.
    PlayGameMusic(MUSIC[std::rand() % 3], -1);
}

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    if (m_pITableService != nullptr) {
        const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"两幅升级");
    }
    const CGlobalUnits* units = CGlobalUnits::GetInstance();
    // Music starts only if the global settings exist and permit it. m_musicOn records that it was
    // started, because AllowBackGroundSound later reads it to choose between stopping and
    // starting.
    if (units != nullptr && units->BackgroundAllowed()) {
        m_musicOn = 1;
        PlayRandomMusic();
    }
    return true;
}

bool CClientEngine::AllowBackGroundSound(bool allow) {
    if (!allow) {
        return true;
    }
    if (m_musicOn != 0) {
        StopGameMusic();
        m_musicOn = 0;
    } else {
        PlayRandomMusic();
        m_musicOn = 1;
    }
    return true;
}

// ResetGameState covers the engine's fields only, so the view and the running clocks have to be
// cleared by their own calls. Without these, output and ticks of the finished hand could reach the
// next one.
bool CClientEngine::OnEngineReset() {
    ResetGameState();
    m_tableView.ResetGameView();
    KillAllClocks();
    return true;
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return false;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    return true;
}

void CClientEngine::OnEventUserEnter(IClientUserItem* /*user*/, bool /*lookon*/) {}
void CClientEngine::OnEventUserScore(IClientUserItem* /*user*/, bool /*lookon*/) {}
void CClientEngine::OnEventUserStatus(IClientUserItem* /*user*/, bool /*lookon*/) {}

// Tells the server which chair the leaving user held. The chair is read from the user object, so a
// null user sends nothing.
void CClientEngine::OnEventUserLeave(IClientUserItem* user, bool /*lookon*/) {
    if (user == nullptr) {
        return;
    }
    auto request = ZeroedRecord<ChairRequest>();
    request.wChair = user->GetChairID();
    SendSocketData(SUB_C_USER_LEFT, &request, sizeof request);
}

// Nothing is decoded until this client has a table chair, since handlers relate chairs to their
// own. In each decoding case the && chain fixes the order: copy, check, handle. The first failure
// returns false, and the handler is not entered.
bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    if (!IsTableChair(MeChair())) {
        return false;
    }
    switch (sub) {
    case SUB_S_GAME_START: {
        auto record = ZeroedRecord<GameStartRecord>();
        return ReadRecord(data, size, record) && CheckGameStart(record) && OnSubGameStart(record);
    }
    case SUB_S_CALL_TRUMP: {
        auto record = ZeroedRecord<CallTrumpRecord>();
        return ReadRecord(data, size, record) && CheckCallTrump(record) && OnSubCallTrump(record);
    }
    case SUB_S_CALL_WINDOW:
        return OnSubCallWindow();
    case SUB_S_BANKER_INFO: {
        auto record = ZeroedRecord<BankerRecord>();
        return ReadRecord(data, size, record) && CheckBanker(record) && OnSubBankerInfo(record);
    }
    case SUB_S_PLAY_BEGIN: {
        auto record = ZeroedRecord<PlayBeginRecord>();
        return ReadRecord(data, size, record) && IsTableChair(record.wLeadChair) && OnSubPlayBegin(record);
    }
    case SUB_S_OUT_CARD: {
        auto record = ZeroedRecord<OutCardRecord>();
        // Unlike the other records, this one may arrive longer than its struct. Only the first
        // sizeof record bytes are read and the rest is ignored; a shorter payload is rejected.
        if (data == nullptr || size < sizeof record) {
            return false;
        }
        std::memcpy(&record, data, sizeof record);
        return CheckOutCard(record) && OnSubOutCard(record);
    }
    case SUB_S_BURY_DONE: {
        auto record = ZeroedRecord<BuryDoneRecord>();
        // The count is tested before IsCardList because that check reads cbCount entries from an
        // array of fixed size. The same order is kept wherever a record carries a count.
        return ReadRecord(data, size, record) && record.cbCount <= BOTTOM_COUNT &&
               IsCardList(record.cbCards, record.cbCount) && OnSubBuryDone(record);
    }
    case SUB_S_SHOW_ALL: {
        auto record = ZeroedRecord<ShowAllRecord>();
        if (!ReadRecord(data, size, record)) {
            return false;
        }
        // One bad chair rejects the whole record, so the handler never gets a mix of checked and
        // unchecked hands.
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (record.cbCount[chair] > PLAY_COUNT ||
                !IsCardList(record.cbCards[chair], record.cbCount[chair])) {
                return false;
            }
        }
        return OnSubShowAllCards(record);
    }
    case SUB_S_SCORE_CARDS: {
        auto record = ZeroedRecord<ScoreCardsRecord>();
        if (!ReadRecord(data, size, record) || record.cbCount > PLAY_COUNT ||
            !IsCardList(record.cbCards, record.cbCount)) {
            return false;
        }
        // With no points scored, the cards still counted in the view are taken as none, and the
        // new ones are measured against an empty pile. Otherwise they add up: 20 kept and 5
        // arriving need a POINT_CARD_COUNT of at least 25.
        const DWORD kept = m_tableView.m_points == 0 ? 0 : m_tableView.m_pointCardCount;
        return kept + record.cbCount <= POINT_CARD_COUNT && OnSubScoreCards(record);
    }
    case SUB_S_GAME_END: {
        auto record = ZeroedRecord<GameEndRecord>();
        return ReadRecord(data, size, record) && CheckGameEnd(record) && OnSubGameEnd(record);
    }
    case SUB_S_THROW_FAIL:
        // This payload is passed on as raw bytes with its size, without a record copy, so
        // OnSubThrowFail has to deal with null and short data itself.
        return OnSubThrowFail(static_cast<const BYTE*>(data), size);
    case SUB_S_IGNORED:
        // Reported as handled without reading the payload, which sets it apart from an unknown
        // code that returns false.
        return true;
    default:
        return false;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    // The view learns the own chair before the range check, so this field is written even when the
    // event is then refused.
    m_tableView.m_meChair = MeChair();
    if (!IsTableChair(MeChair())) {
        return false;
    }
    switch (gameStatus) {
    case GS_FREE: {
        auto record = ZeroedRecord<StatusFreeRecord>();
        return ReadRecord(data, size, record) && IsLevel(record.cbLevel[0]) && IsLevel(record.cbLevel[1]) &&
               OnStatusFree(record);
    }
    case GS_DEAL: {
        auto record = ZeroedRecord<StatusDealRecord>();
        // RefuseLookon comes after the record check because it can open a message box, which
        // should not happen for a malformed record. When it returns true the negation stops the
        // chain, and the status is not applied.
        return ReadRecord(data, size, record) && CheckStatusDeal(record) &&
               !RefuseLookon(record.dwAllowLookon) && OnStatusDeal(record);
    }
    case GS_CALLED: {
        auto record = ZeroedRecord<StatusCalledRecord>();
        return ReadRecord(data, size, record) && CheckStatusCalled(record) &&
               !RefuseLookon(record.dwAllowLookon) && OnStatusCalled(record);
    }
    case GS_BURY: {
        auto record = ZeroedRecord<StatusBuryRecord>();
        return ReadRecord(data, size, record) && CheckStatusBury(record) &&
               !RefuseLookon(record.dwAllowLookon) && OnStatusBury(record);
    }
    case GS_PLAY: {
        auto record = ZeroedRecord<StatusPlayRecord>();
        return ReadRecord(data, size, record) && CheckStatusPlay(record) &&
               !RefuseLookon(record.dwAllowLookon) && OnStatusPlay(record);
    }
    default:
        return false;
    }
}

// --- record checks ---

bool CClientEngine::IsCardList(const BYTE* cards, int count) {
    // Splits each byte into suit and value. 0x2D is value 13 of suit 0x20 and passes; 0x2E has
    // value 14 and fails. In the trump colour only the two jokers are valid. Zero fails because
    // its value is 0, so padding must not be included in the count. An empty list passes.
    return std::all_of(cards, cards + count, [](BYTE card) {
        const BYTE value = card & CARD_MASK_VALUE;
        const BYTE color = card & CARD_MASK_COLOR;
        if (color == COLOR_TRUMP) {
            return card == SMALL_JOKER || card == BIG_JOKER;
        }
        return color <= 0x30 && value >= 1 && value <= 13;
    });
}

// The bottom is a fixed list of 8; a client that is not told it gets zeros.
bool CClientEngine::IsBottomList(const BYTE bottom[BOTTOM_COUNT]) {
    // Each card is checked as a list of one, so zeros may stand at any position among real cards.
    return std::all_of(bottom, bottom + BOTTOM_COUNT,
                       [](BYTE card) { return card == 0 || IsCardList(&card, 1); });
}

namespace {

// COLOR_NONE is accepted because a status record can describe a table where no trump has been
// called yet.
bool IsSuitCode(BYTE color) {
    return color == 0x00 || color == 0x10 || color == 0x20 || color == 0x30 || color == COLOR_TRUMP ||
           color == COLOR_NONE;
}

} // namespace

// The record has no count: all DEAL_COUNT cards must be present, and a single zero rejects it. The
// banker may still be undecided.
bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    return IsLevel(record.cbLevel[0]) && IsLevel(record.cbLevel[1]) && IsChairOrNone(record.wBankerChair) &&
           IsCardList(record.cbCardData, DEAL_COUNT);
}

bool CClientEngine::CheckCallTrump(const CallTrumpRecord& record) const {
    // A call has to come from a real chair and name a trump, so COLOR_NONE is excluded here
    // although IsSuitCode lets it through.
    return IsTableChair(record.wCallChair) && IsSuitCode(record.cbColor) && record.cbColor != COLOR_NONE &&
           record.cbCount <= CALL_COUNT && IsCardList(record.cbCards, record.cbCount);
}

bool CClientEngine::CheckBanker(const BankerRecord& record) const {
    if (record.cbBottomCount > BOTTOM_COUNT || !IsCardList(record.cbBottom, record.cbBottomCount) ||
        !IsTableChair(record.wBankerChair)) {
        return false;
    }
    // A banker already known to the view takes precedence over the one in the record; the record's
    // chair counts only while none is set.
    const WORD banker =
        m_tableView.m_bankerChair == INVALID_CHAIR ? record.wBankerChair : m_tableView.m_bankerChair;
    // The bottom cards are added only to the banker's hand, so the room matters only when that is
    // this client. A hand of 25 with 8 bottom cards needs a HAND_COUNT of at least 33. The sum is
    // done in int and cannot wrap as a BYTE would.
    return !IsOwnChair(banker) || m_handCount + record.cbBottomCount <= HAND_COUNT;
}

bool CClientEngine::CheckOutCard(const OutCardRecord& record) const {
    // The next chair may be INVALID_CHAIR. StartPlayClock tolerates that value by doing nothing.
    return IsTableChair(record.wOutChair) && IsChairOrNone(record.wNextChair) &&
           record.cbCount <= PLAY_COUNT && IsCardList(record.cbCards, record.cbCount);
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    // A level past the ace wraps after the animation's frame count is taken.
    constexpr BYTE HIGHEST_WRAPPING = 25;
    // Replaces IsLevel for this record, as that check stops at LEVEL_HIGHEST. Level 0 is still
    // refused.
    const auto isLevel = [](BYTE level) { return level >= 1 && level <= HIGHEST_WRAPPING; };
    return IsTableChair(record.wDecidingChair) && isLevel(record.cbLevel[0]) && isLevel(record.cbLevel[1]) &&
           IsBottomList(record.cbBottom);
}

bool CClientEngine::CheckStatusDeal(const StatusDealRecord& record) const {
    // The tests run left to right, with each count limited before the list it governs is read.
    // These limits are what allow OnStatusDeal to copy without checking again.
    return IsChairOrNone(record.wBankerChair) && IsChairOrNone(record.wCallerChair) &&
           IsSuitCode(record.cbTrumpColor) && record.cbCallCount <= CALL_COUNT &&
           IsCardList(record.cbCallCards, record.cbCallCount) && IsLevel(record.cbLevel[0]) &&
           IsLevel(record.cbLevel[1]) && record.cbDealtCount <= DEAL_COUNT &&
           IsCardList(record.cbDealtCards, record.cbDealtCount);
}

bool CClientEngine::CheckStatusCalled(const StatusCalledRecord& record) const {
    return IsChairOrNone(record.wBankerChair) && IsChairOrNone(record.wCallerChair) &&
           IsSuitCode(record.cbTrumpColor) && record.cbCallCount <= CALL_COUNT &&
           IsCardList(record.cbCallCards, record.cbCallCount) && IsLevel(record.cbLevel[0]) &&
           IsLevel(record.cbLevel[1]) && record.cbHandCount <= HAND_COUNT &&
           IsCardList(record.cbHandCards, record.cbHandCount);
}

bool CClientEngine::CheckStatusBury(const StatusBuryRecord& record) const {
    return IsChairOrNone(record.wBankerChair) && IsChairOrNone(record.wCallerChair) &&
           IsSuitCode(record.cbTrumpColor) && IsLevel(record.cbLevel[0]) && IsLevel(record.cbLevel[1]) &&
           record.cbHandCount <= HAND_COUNT && IsCardList(record.cbHandCards, record.cbHandCount);
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) const {
    // The bottom goes through IsBottomList rather than IsCardList, because zeros are normal for a
    // client that was not told it.
    if (!IsChairOrNone(record.wBankerChair) || !IsChairOrNone(record.wCallerChair) ||
        !IsChairOrNone(record.wCurrentChair) || !IsChairOrNone(record.wThrowChair) ||
        !IsSuitCode(record.cbTrumpColor) || record.cbCallCount > CALL_COUNT || !IsLevel(record.cbLevel[0]) ||
        !IsLevel(record.cbLevel[1]) || record.cbLeadCount > PLAY_COUNT ||
        !IsCardList(record.cbLeadCards, record.cbLeadCount) || record.cbPointCount > PLAY_COUNT ||
        !IsCardList(record.cbPointCards, record.cbPointCount) || record.cbHandCount > HAND_COUNT ||
        !IsCardList(record.cbHandCards, record.cbHandCount) || !IsBottomList(record.cbBottom)) {
        return false;
    }
    // Both tricks are checked for each chair, since OnStatusPlay copies the two card tables whole.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (record.cbTrickCount[chair] > PLAY_COUNT || record.cbPrevTrickCount[chair] > PLAY_COUNT ||
            !IsCardList(record.cbTrickCards[chair], record.cbTrickCount[chair]) ||
            !IsCardList(record.cbPrevTrickCards[chair], record.cbPrevTrickCount[chair])) {
            return false;
        }
    }
    return true;
}

// --- status records ---

bool CClientEngine::RefuseLookon(DWORD allowLookon) {
    // Returns true only if this client is a watcher, watching is not allowed and the box was
    // confirmed. Callers then drop the status record. A seated player gets false at once and sees
    // no box.
    if (allowLookon != 0 || !IsLookonMode()) {
        return false;
    }
    if (AfxMessageBox(u"该玩家不允许旁观者看牌，请点确定退出", MB_OK) == IDOK) {
        PostQuit();
        return true;
    }
    return false;
}

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    m_tableView.m_teamLevels[0] = StoredLevel(record.cbLevel[0]);
    m_tableView.m_teamLevels[1] = StoredLevel(record.cbLevel[1]);
    m_quitRule = record.dwQuitRule;
    m_quitLevelLimit = record.dwQuitLevelLimit;
    // The other status handlers start this timer through FinishStatus; a free table has to stop
    // one that may still be running.
    KillTimer(IDT_ANIMATION);
    if (!IsLookonMode()) {
        m_tableView.m_startSnapshot = 1;
    }
    SetLastTrickButtons(false, false);
    SetTimer(IDT_READY_CHECK, READY_INTERVAL);
    SetTimer(IDT_MARQUEE, MARQUEE_INTERVAL);
    SetGameClock(MeChair(), IDI_FREE, FREE_SECONDS);
    Repaint();
    return true;
}

// Shared by the deal, called and bury states. Level and trump are given to m_ruleLogic here, so
// callers must run this before TakeHand, which sorts with those rules.
void CClientEngine::TakeCallState(WORD banker, WORD caller, BYTE color, const BYTE levels[2],
                                  DWORD allowLookon, const BYTE gender[GAME_PLAYER]) {
    CTableView& view = m_tableView;
    m_allowLookonCards = allowLookon;
    view.m_teamLevels[0] = StoredLevel(levels[0]);
    view.m_teamLevels[1] = StoredLevel(levels[1]);
    view.m_bankerChair = banker;
    view.m_bankerViewChair = banker == INVALID_CHAIR ? INVALID_CHAIR : SeatOf(banker);
    // Partners sit opposite, so the lowest bit of the chair is the team: chairs 0 and 2 use level
    // 0, chairs 1 and 3 level 1. The mask also keeps the index within the two entries when the
    // banker is INVALID_CHAIR. The level is read back from the view so that the ace arrives in its
    // stored form.
    SetRuleLevel(view.m_teamLevels[banker & 1]);
    view.m_trumpColor = color;
    m_ruleLogic.SetTrumpColor(color);
    view.m_callerChair = caller;
    view.m_callerViewChair = caller == INVALID_CHAIR ? INVALID_CHAIR : SeatOf(caller);
    TakeGender(gender);
}

bool CClientEngine::OnStatusDeal(const StatusDealRecord& record) {
    TakeCallState(record.wBankerChair, record.wCallerChair, record.cbTrumpColor, record.cbLevel,
                  record.dwAllowLookon, record.cbGender);
    m_callCount = record.cbCallCount;
    std::copy_n(record.cbCallCards, m_callCount, m_callCards);
    m_tableView.m_callCardCount = m_callCount;
    // Without a caller there is no seat to show the cards at.
    if (record.wCallerChair != INVALID_CHAIR) {
        ShowSeatCards(record.wCallerChair, m_callCards, m_callCount);
    }
    // Dealt cards go into the deal buffer and not into the hand; the deal timer is started instead
    // of calling TakeHand. CheckStatusDeal has limited the count to DEAL_COUNT, half of the
    // buffer.
    m_dealCount = record.cbDealtCount;
    std::copy_n(record.cbDealtCards, m_dealCount, m_dealCards);
    // Restarts the interval, so the first deal step comes a full 300 ms after this record even if
    // an earlier deal timer was running.
    KillTimer(IDT_DEAL);
    SetTimer(IDT_DEAL, DEAL_INTERVAL);
    FinishStatus();
    return true;
}

bool CClientEngine::OnStatusCalled(const StatusCalledRecord& record) {
    TakeCallState(record.wBankerChair, record.wCallerChair, record.cbTrumpColor, record.cbLevel,
                  record.dwAllowLookon, record.cbGender);
    m_callCount = record.cbCallCount;
    std::copy_n(record.cbCallCards, m_callCount, m_callCards);
    if (record.wCallerChair != INVALID_CHAIR) {
        ShowSeatCards(record.wCallerChair, m_callCards, m_callCount);
    }
    // Runs after TakeCallState so that the sort uses the level and trump of this record.
    TakeHand(record.cbHandCards, record.cbHandCount);
    SetGameClock(MeChair(), IDI_CALL, CALL_SECONDS);
    FinishStatus();
    return true;
}

bool CClientEngine::OnStatusBury(const StatusBuryRecord& record) {
    TakeCallState(record.wBankerChair, record.wCallerChair, record.cbTrumpColor, record.cbLevel,
                  record.dwAllowLookon, record.cbGender);
    TakeHand(record.cbHandCards, record.cbHandCount);
    // The record check lets INVALID_CHAIR through, and a clock needs a real chair.
    if (IsTableChair(m_tableView.m_bankerChair)) {
        SetGameClock(m_tableView.m_bankerChair, IDI_BURY, BURY_SECONDS);
    }
    // Matching the chair is not enough, because a watcher must not get the button. It appears
    // disabled.
    if (IsOwnChair(m_tableView.m_bankerChair) && !IsLookonMode()) {
        m_tableView.m_btBury.ShowWindow(SW_SHOW);
        m_tableView.m_btBury.EnableWindow(FALSE);
    }
    FinishStatus();
    return true;
}

// Restores the middle of play. It sets banker, level and trump itself instead of through
// TakeCallState, yet keeps the same rule: m_ruleLogic is complete before TakeHand sorts.
bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    CTableView& view = m_tableView;
    view.m_bankerChair = record.wBankerChair;
    view.m_trumpColor = record.cbTrumpColor;
    view.m_teamLevels[0] = StoredLevel(record.cbLevel[0]);
    view.m_teamLevels[1] = StoredLevel(record.cbLevel[1]);
    m_throwChair = record.wThrowChair;
    m_ruleLogic.SetTrumpColor(record.cbTrumpColor);
    SetRuleLevel(view.m_teamLevels[record.wBankerChair & 1]);
    view.m_bankerViewChair =
        record.wBankerChair == INVALID_CHAIR ? INVALID_CHAIR : SeatOf(record.wBankerChair);
    view.m_callerChair = record.wCallerChair;
    view.m_callerViewChair =
        record.wCallerChair == INVALID_CHAIR ? INVALID_CHAIR : SeatOf(record.wCallerChair);
    TakeGender(record.cbGender);
    m_allowLookonCards = record.dwAllowLookon;
    m_leadCount = record.cbLeadCount;
    std::copy_n(record.cbLeadCards, m_leadCount, m_leadCards);
    view.m_points = record.dwPoints;
    view.m_pointCardCount = record.cbPointCount;
    std::copy_n(record.cbPointCards, record.cbPointCount, view.m_pointCards);
    std::copy_n(record.cbTrickCount, GAME_PLAYER, m_trickCount);
    // The size comes from the destination, so the record's card table must have the same shape as
    // m_trickCards: one row of PLAY_COUNT for each chair. The same holds for the previous trick
    // below.
    std::memcpy(m_trickCards, record.cbTrickCards, sizeof m_trickCards);
    std::copy_n(record.cbPrevTrickCount, GAME_PLAYER, m_prevTrickCount);
    std::memcpy(m_prevTrickCards, record.cbPrevTrickCards, sizeof m_prevTrickCards);
    std::copy_n(record.cbBackCount, GAME_PLAYER, view.m_backCount);
    TakeHand(record.cbHandCards, record.cbHandCount);
    view.m_gameRunning = 1;
    // Every chair is written, including those with a count of zero, which clears cards left in the
    // view at that seat.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ShowSeatCards(chair, m_trickCards[chair], m_trickCount[chair]);
    }
    view.m_backsShown = 1;
    view.m_callCardCount = record.cbCallCount;
    // Only a seated banker takes the bottom cards from the record; for anyone else the view's list
    // stays as it was.
    if (IsOwnChair(record.wBankerChair) && !IsLookonMode()) {
        std::copy_n(record.cbBottom, BOTTOM_COUNT, view.m_bottomCards);
    }
    m_currentChair = record.wCurrentChair;
    if (IsOwnChair(m_currentChair) && !IsLookonMode()) {
        view.m_btOutCard.ShowWindow(SW_SHOW);
        view.m_btOutCard.EnableWindow(FALSE);
    }
    // No chair to play means no clock, and m_currentChair simply stays INVALID_CHAIR.
    if (m_currentChair != INVALID_CHAIR) {
        SetGameClock(m_currentChair, IDI_PLAY, PLAY_SECONDS);
    }
    SetLastTrickButtons(true, false);
    FinishStatus();
    return true;
}

// Common end of the deal, called, bury and play states. The frame is set to 0 before the timer
// starts so the animation begins at its first frame, and the repaint comes last so it shows
// everything the handler wrote.
void CClientEngine::FinishStatus() {
    m_tableView.m_btStart.ShowWindow(SW_HIDE);
    m_tableView.m_aniFrame = 0;
    SetTimer(IDT_ANIMATION, ANIMATION_INTERVAL);
    m_tableView.LoadTips();
    SetTimer(IDT_MARQUEE, MARQUEE_INTERVAL);
    Repaint();
}

// --- helpers ---

void CClientEngine::StartPlayClock(WORD chair) {
    // Must come before the lookup below, because INVALID_CHAIR would index far outside
    // m_chairFlags.
    if (!IsTableChair(chair)) {
        return;
    }
    // A flagged chair has its clock run on the own chair. With own chair 0 and the flag set for
    // chair 2, a call for chair 2 starts the clock on chair 0.
    SetGameClock(m_chairFlags[chair] != 0 ? MeChair() : chair, IDI_PLAY, PLAY_SECONDS);
}

void CClientEngine::StartBuryClock(WORD chair) {
    if (!IsTableChair(chair)) {
        return;
    }
    SetGameClock(m_chairFlags[chair] != 0 ? MeChair() : chair, IDI_BURY, BURY_SECONDS);
}

void CClientEngine::HideCallButtons(bool disable) {
    for (int i = 0; i < CALL_BUTTONS; ++i) {
        CGdipButton& button = m_tableView.CallButton(i);
        // A button whose window does not exist yet is skipped, as ShowWindow needs a valid handle.
        if (button.GetSafeHwnd() == nullptr) {
            continue;
        }
        button.ShowWindow(SW_HIDE);
        if (disable) {
            button.EnableButton(false);
        }
    }
}

// Visibility and enabling are independent: true with false leaves both buttons on screen but
// unable to be clicked.
void CClientEngine::SetLastTrickButtons(bool show, bool enable) {
    for (CGdipButton* button : {&m_tableView.m_btLastTrick, &m_tableView.m_btShowBottom}) {
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
        button->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CClientEngine::ShowSeatCards(WORD chair, const BYTE* cards, BYTE count) {
    const WORD seat = SeatOf(chair);
    if (seat >= SEAT_COUNT) {
        return;
    }
    // The row holds at most TABLE_ROW cards, so a longer play is cut to its first cards here. The
    // engine's own trick arrays still hold it in full.
    const BYTE shown = std::min(count, TABLE_ROW);
    m_tableView.m_tableCount[seat] = shown;
    // The row is wiped before copying so that a shorter play leaves no cards of a longer one
    // behind it.
    std::memset(m_tableView.m_tableCards[seat], 0, TABLE_ROW);
    std::copy_n(cards, shown, m_tableView.m_tableCards[seat]);
}

// Copies and leaves the current trick in place. It must run before ClearTrick, or the previous
// trick would become empty.
void CClientEngine::MoveTrickToPrevious() {
    std::memcpy(m_prevTrickCount, m_trickCount, sizeof m_trickCount);
    std::memcpy(m_prevTrickCards, m_trickCards, sizeof m_trickCards);
}

void CClientEngine::ClearTrick() {
    std::memset(m_trickCount, 0, sizeof m_trickCount);
    std::memset(m_trickCards, 0, sizeof m_trickCards);
}

void CClientEngine::TakeChairFlags(const BYTE flags[GAME_PLAYER]) {
    std::copy_n(flags, GAME_PLAYER, m_chairFlags);
}

void CClientEngine::TakeGender(const BYTE gender[GAME_PLAYER]) {
    std::copy_n(gender, GAME_PLAYER, m_gender);
}

void CClientEngine::SetRuleLevel(BYTE level) {
    m_ruleLogic.SetLevel(level);
}

void CClientEngine::TakeHand(const BYTE* cards, BYTE count) {
    m_handCount = std::min(count, HAND_COUNT);
    // Clears the hand before copying, so the cards passed in must not point into m_handCards. The
    // cleared tail keeps unused entries at zero.
    std::memset(m_handCards, 0, sizeof m_handCards);
    std::copy_n(cards, m_handCount, m_handCards);
    m_ruleLogic.SortCardList(m_handCards, nullptr, m_handCount);
    RefreshHandCards();
}

// Relies on RemoveCards to close the gaps and return how many it took out. Removing 4 from 25
// leaves a count of 21 and zeroes the entries from 21 up. The view is not refreshed, so the caller
// has to do that.
BYTE CClientEngine::RemoveFromHand(const BYTE* cards, BYTE count) {
    const BYTE removed = m_ruleLogic.RemoveCards(cards, count, m_handCards, m_handCount);
    m_handCount = static_cast<BYTE>(m_handCount - removed);
    std::fill(m_handCards + m_handCount, m_handCards + HAND_COUNT, BYTE{0});
    return removed;
}

void CClientEngine::AddNotice(LPCWSTR text) {
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendNoticeText(text);
    }
}

// The frame's close path rather than a bare quit, so the table leaves as a closed window does.
void CClientEngine::PostQuit() {
    // Posting returns at once and the window closes later from the message loop, so the calling
    // handler can finish first. With no main window nothing happens.
    if (CWnd* mainWindow = AfxGetMainWnd()) {
        mainWindow->PostMessage(WM_CLOSE);
    }
}

void CClientEngine::PlayVoice(WORD chair, const char* name) {
    // The chair is tested before it is used as an index; an invalid one falls back to the women
    // folder.
    const bool male = IsTableChair(chair) && m_gender[chair] == 1;
    std::string path = male ? "Fenrow\\sound\\speech\\man\\" : "Fenrow\\sound\\speech\\women\\";
    path += name;
    PlayUserEffect(path.c_str(), 0);
}

void CClientEngine::PlayVoiceVariant(WORD chair, const char* stem, int variants) {
    std::srand(GetTickCount());
    // Files are numbered from 1: with 3 variants the remainder 0 to 2 becomes 1 to 3, so a stem
    // "a" gives a1.ogg to a3.ogg. The number of variants must be above zero. Reseeding also
    // affects the sequence PlayRandomMusic draws from.
    const std::string name = std::string(stem) + std::to_string(std::rand() % variants + 1) + ".ogg";
    PlayVoice(chair, name.c_str());
}

void CClientEngine::PlayEffect(const char* name) {
    const std::string path = std::string("Fenrow\\sound\\") + name;
    PlayGameEffect(path.c_str(), 0);
}

} // namespace Fenrow
