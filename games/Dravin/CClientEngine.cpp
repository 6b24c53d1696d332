/*
 * Brings up the engine and turns what the server sends into table state. Incoming bytes pass three
 * gates: ReadRecord matches the size, a Check method tests chairs, counts and cards, and only then
 * does an OnSub or OnStatus handler change members or the view. The handlers index arrays by chair
 * and copy by count on the strength of those checks, so a new field used as an index or length
 * needs its test there first. State is kept by chair, the server's numbering, while the view is
 * addressed by seat through SeatOf.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"
#include "tovrel/CGlobalUnits.h"

#include <cstring>

namespace Dravin {

namespace {

// OnEngineInit reads and ShowGameOption writes under this section, so both must use the same
// section and key names for an option to survive a restart.
constexpr LPCWSTR OPTION_SECTION = u"GameOption";

// Accepts a record only when its size matches exactly, so a shorter or longer packet is refused
// and the target stays untouched. Copying the bytes also avoids reading the packet buffer through
// a pointer that may not be aligned for the record. The record type must be trivially copyable.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

} // namespace

// Two ids lead to OnOutCard. It tests the out button itself and hides it on the first play, so a
// second message for the same play does nothing.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_OUT_CARD, OnOutCard)
ON_MESSAGE(IDM_PASS_CARD, OnPassCard)
ON_MESSAGE(IDM_HINT, OnHint)
ON_MESSAGE(IDM_SORT_CARD, OnSortCard)
ON_MESSAGE(IDM_TRUSTEE, OnTrustee)
ON_MESSAGE(IDM_PICK_KIND, PickCardsOfKind)
ON_MESSAGE(IDM_LAST_ROUND, OnLastRound)
ON_MESSAGE(IDM_CARD_CLICKED, OnCardClicked)
ON_MESSAGE(IDM_OUT_CARD_AGAIN, OnOutCard)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() = default;

CClientEngine::~CClientEngine() = default;

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
    // Without a table service only the registration is skipped; the icons, options and music are
    // still set up.
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, GAME_TITLE);
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    CWinApp* app = AfxGetApp();
    // The stored spacing can be edited outside the program, so it goes through ValidCardSpacing
    // before it reaches the hand control.
    m_dwCardSpace = ValidCardSpacing(app->GetProfileInt(OPTION_SECTION, u"CardSpace", DEFAULT_CARD_SPACING));
    // Any non-zero stored value becomes 1, so the member holds just 0 or 1.
    m_cbDeasilOrder = app->GetProfileInt(OPTION_SECTION, u"DeasilOrder", 0) != 0 ? 1 : 0;
    m_tableView.SetDeasilOrder(m_cbDeasilOrder != 0);
    m_tableView.m_handCardControl[OWN_SEAT].SetCardSpacing(m_dwCardSpace, 0, 20);
    for (CCardControl& control : m_tableView.m_outCardControl) {
        control.SetCardSpacing(18, 18, 20);
    }
    const CGlobalUnits* units = CGlobalUnits::GetInstance();
    // m_cbMusicOn has to follow what is really playing, because AllowBackGroundSound decides from
    // it whether to stop or start the music.
    if (units != nullptr && units->bAllowBackGroundSound != FALSE) {
        PlayBackGroundSound(AfxGetInstanceHandle(), u"BACK_MUSIC");
        m_cbMusicOn = 1;
    }
    return true;
}

bool CClientEngine::OnEngineReset() {
    // No chair is marked by INVALID_CHAIR and not by 0, since 0 is a real chair. The options, the
    // music flag and the view's own contents are left alone here.
    m_wCurrentChair = INVALID_CHAIR;
    m_wMostChair = INVALID_CHAIR;
    m_wTimeoutCount = 0;
    KillGameClock(0);
    // Both timers work on state that is cleared here. A late most-card tick, for example, would
    // take the chair from m_wMostChair and clear the cards laid out.
    KillTimer(IDI_MOST_CARD);
    KillTimer(IDI_DISPATCH_CARD);
    m_lBaseScore = 0;
    m_cbTrustee = 0;
    m_cbSortMode = SORT_BY_VALUE;
    std::memset(m_cbHandCards, 0, sizeof m_cbHandCards);
    std::memset(m_cbHandCount, 0, sizeof m_cbHandCount);
    std::memset(m_cbOtherCards, 0, sizeof m_cbOtherCards);
    m_cbTurnCount = 0;
    std::memset(m_cbTurnCards, 0, sizeof m_cbTurnCards);
    std::memset(m_cbArrangedTurn, 0, sizeof m_cbArrangedTurn);
    m_cbTurnType = CT_INVALID;
    m_cbTurnExtra = 0;
    m_cbLastRoundFlag = 0;
    ClearRoundMemory();
    std::memset(m_cbBombTally, 0, sizeof m_cbBombTally);
    std::memset(m_lContribution, 0, sizeof m_lContribution);
    std::memset(m_lMultiplier, 0, sizeof m_lMultiplier);
    m_cbDispatchLeft = 0;
    m_cbDispatchDone = 0;
    std::memset(m_cbDispatchCards, 0, sizeof m_cbDispatchCards);
    m_wTurnUpChair = INVALID_CHAIR;
    // Positions count from 1, so the absence of a turned-up card needs its own markers for
    // position and card.
    m_cbTurnUpPosition = NO_POSITION;
    m_cbTurnUpCard = NO_CARD;
    return true;
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    // A player sees the own faces; a looker sees them only while looking is allowed. The
    // permission is read afresh on each change, and the event's data is not needed.
    m_tableView.m_handCardControl[OWN_SEAT].SetShowFace(ShowsOwnFaces() ? 1 : 0);
    m_tableView.RefreshView();
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    // An unknown id is ignored and reported as handled, while a known id with a bad record returns
    // false. The switch has no case for the trustee id and decodes it in the default branch, so an
    // id added inside this range needs a case of its own.
    const bool known = sub >= SUB_S_GAME_START && sub <= SUB_S_TRUSTEE;
    if (!known) {
        return true;
    }
    // The checks and handlers use MeChair() as an array index, so nothing is decoded before the
    // player has a chair at the table.
    if (!IsTableChair(MeChair())) {
        return false;
    }
    switch (sub) {
    case SUB_S_GAME_START: {
        GameStartRecord record;
        // The order of the && chain matters: the handler runs only for a record of the right size
        // with checked values, and a refused record leaves the table as it was.
        return ReadRecord(data, size, record) && CheckGameStart(record) && OnSubGameStart(record);
    }
    case SUB_S_OUT_CARD: {
        OutCardRecord record;
        return ReadRecord(data, size, record) && CheckOutCard(record) && OnSubOutCard(record);
    }
    case SUB_S_PASS_CARD: {
        PassCardRecord record;
        return ReadRecord(data, size, record) && CheckPassCard(record) && OnSubPassCard(record);
    }
    case SUB_S_GAME_END: {
        GameEndRecord record;
        return ReadRecord(data, size, record) && CheckGameEnd(record) && OnSubGameEnd(record);
    }
    default: {
        TrusteeRecord record;
        return ReadRecord(data, size, record) && IsTableChair(record.wChair) && OnSubTrustee(record);
    }
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    if (gameStatus != GS_FREE && gameStatus != GS_PLAYING) {
        return true;
    }
    if (!IsTableChair(MeChair())) {
        return false;
    }
    // The free status carries a score kind and two scores but no chair, count or card that
    // OnStatusFree would index with, so the size test is enough.
    if (gameStatus == GS_FREE) {
        StatusFreeRecord record;
        return ReadRecord(data, size, record) && OnStatusFree(record);
    }
    StatusPlayRecord record;
    return ReadRecord(data, size, record) && CheckStatusPlay(record) && OnStatusPlay(record);
}

// --- record checks ---

// Cards of a play: every byte a card.
bool CClientEngine::IsCardList(const BYTE* cards, int count) const {
    // The caller must have limited count to the array's length before the call. A count of 0
    // passes as an empty list.
    for (int i = 0; i < count; ++i) {
        if (!m_ruleLogic.IsValidCard(cards[i])) {
            return false;
        }
    }
    return true;
}

// Cards of a hand: a card, or 0 for one not shown.
bool CClientEngine::IsHandList(const BYTE* cards, int count) const {
    for (int i = 0; i < count; ++i) {
        if (cards[i] != 0 && !m_ruleLogic.IsValidCard(cards[i])) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    if (!IsChairOrNobody(record.wStartChair) || !IsHandList(record.cbCardData[MeChair()], HAND_COUNT) ||
        !IsHandList(record.cbOtherCards, HAND_COUNT) || !IsChairOrNobody(record.wTurnUpChair)) {
        return false;
    }
    // With no turn-up chair the position and card are not looked at, so their content cannot cause
    // a refusal.
    if (record.wTurnUpChair == INVALID_CHAIR) {
        return true;
    }
    // A position is counted from 1, so 1 to HAND_COUNT is accepted and 0 is refused; NO_POSITION
    // is the one value outside that range that passes.
    const bool positionValid = (record.cbTurnUpPosition >= 1 && record.cbTurnUpPosition <= HAND_COUNT) ||
                               record.cbTurnUpPosition == NO_POSITION;
    return positionValid && (m_ruleLogic.IsValidCard(record.cbTurnUpCard) || record.cbTurnUpCard == NO_CARD);
}

bool CClientEngine::CheckOutCard(const OutCardRecord& record) const {
    // The count is limited before IsCardList reads that many bytes, and the chair is tested before
    // it indexes m_cbHandCount below. Keep this order.
    if (!IsTableChair(record.wOutChair) || !IsChairOrNobody(record.wNextChair) || record.cbCardCount < 1 ||
        record.cbCardCount > HAND_COUNT || !IsCardList(record.cbCardData, record.cbCardCount)) {
        return false;
    }
    // The own play's echo takes nothing from the hand: the hand already gave the cards.
    const bool ownEcho = record.wOutChair == MeChair() && !IsLookonMode();
    // With 5 cards held and 3 played, OnOutCard has already lowered the count to 2, and testing 3
    // against 2 would refuse the server's echo. A looker has played nothing itself, so the limit
    // holds for it on every chair.
    return ownEcho || record.cbCardCount <= m_cbHandCount[record.wOutChair];
}

bool CClientEngine::CheckPassCard(const PassCardRecord& record) const {
    return IsTableChair(record.wPassChair) && IsChairOrNobody(record.wNextChair);
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The count is limited first, because IsHandList reads that many bytes of the chair's row.
        if (record.cbCardCount[chair] > HAND_COUNT ||
            !IsHandList(record.cbCardData[chair], record.cbCardCount[chair])) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) const {
    // One limit on cbTurnCount covers both lists, since the played and the arranged cards share
    // that count.
    if (!IsChairOrNobody(record.wCurrentChair) || !IsChairOrNobody(record.wTurnChair) ||
        record.cbTurnCount > HAND_COUNT || !IsCardList(record.cbTurnCards, record.cbTurnCount) ||
        !IsCardList(record.cbArrangedTurn, record.cbTurnCount)) {
        return false;
    }
    // Cards on the table must belong to a chair, because OnStatusPlay uses that chair to pick the
    // control that shows them.
    if (record.cbTurnCount > 0 && record.wTurnChair == INVALID_CHAIR) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The entry is NOTHING_YET, 0 for a pass, or a number of cards. The marker is told apart
        // first so that it is not held to the range of a count.
        const BYTE entry = record.cbRoundCount[chair];
        if (!IsChairOrNobody(record.wFinishOrder[chair]) || record.cbCardCount[chair] > HAND_COUNT ||
            (entry != NOTHING_YET &&
             (entry > HAND_COUNT || !IsCardList(record.cbRoundCards[chair], entry)))) {
            return false;
        }
    }
    // This has to follow the loop, which has by then limited each chair's count to HAND_COUNT.
    return IsHandList(record.cbHandCards, record.cbCardCount[MeChair()]) &&
           IsHandList(record.cbOtherCards, record.cbCardCount[OtherChair()]);
}

// --- status restores ---

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    m_tableView.m_wScoreKind = record.wScoreKind;
    if (!IsLookonMode()) {
        m_tableView.m_btStart.ShowWindow(SW_SHOW);
        m_tableView.m_btStart.SetFocus();
        m_tableView.m_btTrustee.EnableWindow(TRUE);
        m_tableView.m_handCardControl[OWN_SEAT].SetShowFace(1);
    }
    m_tableView.m_lTotalScore[OWN_SEAT] = record.lTotalScore;
    m_tableView.m_lLastScore[OWN_SEAT] = record.lLastScore;
    // When this clock runs out, OnEventClockTick closes the main window for a player but not for a
    // looker.
    SetGameClock(MeChair(), IDI_START_GAME, FREE_READY_SECONDS);
    m_tableView.m_btScorePanel.ShowWindow(SW_SHOW);
    m_tableView.RefreshView();
    return true;
}

// Rebuilds a running game from one snapshot. The members are filled before the view is touched,
// because ShowOwnHand, ShowTurnButtons and IsOwnTurn read them and not the record.
bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    const WORD me = MeChair();
    m_tableView.m_wScoreKind = record.wScoreKind;
    // This must come before the loop that fills m_currentRound, or it would wipe the restored
    // entries.
    ClearRoundMemory();
    m_wCurrentChair = record.wCurrentChair;
    m_lBaseScore = record.lBaseScore;
    m_tableView.SetBaseScore(m_lBaseScore);
    m_cbTurnCount = record.cbTurnCount;
    std::memcpy(m_cbTurnCards, record.cbTurnCards, sizeof m_cbTurnCards);
    std::memcpy(m_cbArrangedTurn, record.cbArrangedTurn, sizeof m_cbArrangedTurn);
    BYTE xiang = 0;
    // The type is worked out again from the arranged cards. An empty table gives CT_INVALID, which
    // ArrangeCards later receives as the type on the table.
    m_cbTurnType =
        m_cbTurnCount > 0 ? m_ruleLogic.GetCardType(m_cbArrangedTurn, m_cbTurnCount, xiang) : CT_INVALID;
    m_cbTurnExtra = 0;
    std::memcpy(m_cbHandCount, record.cbCardCount, sizeof m_cbHandCount);
    std::memset(m_cbHandCards, 0, sizeof m_cbHandCards);
    // Copies just the cards held, at most HAND_COUNT after the check; the places behind them keep
    // the 0 from the line above.
    std::memcpy(m_cbHandCards, record.cbHandCards, m_cbHandCount[me]);
    // The stored hand is kept in value order because PickCardsOfKind looks for the jokers at its
    // front.
    m_ruleLogic.SortCardList(m_cbHandCards, m_cbHandCount[me], SORT_BY_VALUE);
    std::memcpy(m_cbOtherCards, record.cbOtherCards, sizeof m_cbOtherCards);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        RoundEntry& entry = m_currentRound[chair];
        entry.count = record.cbRoundCount[chair];
        std::memcpy(entry.cards, record.cbRoundCards[chair], sizeof entry.cards);
    }
    if (!IsLookonMode()) {
        for (CSkinButton* button : {&m_tableView.m_btSingles, &m_tableView.m_btPairs, &m_tableView.m_btThrees,
                                    &m_tableView.m_btBombs}) {
            button->EnableWindow(TRUE);
        }
        m_cbSortMode = SORT_BY_VALUE;
        // The button shows the mode a click would switch to, so sorting by value goes with the
        // sort-by-count image.
        m_tableView.m_btSortCard.SetButtonImage(IDB_SORT_BY_COUNT, AfxGetInstanceHandle(), false, false);
        m_tableView.m_btSortCard.EnableWindow(TRUE);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        m_tableView.SetCardCount(seat, m_cbHandCount[chair]);
        m_tableView.m_lTotalScore[seat] = record.lTotalScore[chair];
        m_tableView.m_lLastScore[seat] = record.lLastScore[chair];
    }
    TakeTallies(record.cbBombTally);
    m_tableView.m_btScorePanel.ShowWindow(SW_SHOW);
    for (WORD place = 0; place < GAME_PLAYER; ++place) {
        // wFinishOrder is indexed by place and holds chairs. If entry 0 is chair 1, place 0 gives
        // chair 1 the rank 1; an INVALID_CHAIR entry is a place not yet taken.
        if (record.wFinishOrder[place] != INVALID_CHAIR) {
            m_tableView.SetFinishRank(SeatOf(record.wFinishOrder[place]), static_cast<WORD>(place + 1));
        }
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_tableView.SetTrusteeFlag(SeatOf(chair), record.cbTrustee[chair] != 0);
    }
    m_cbTrustee = record.cbTrustee[me] != 0 ? 1 : 0;
    m_wTimeoutCount = 0;

    CCardControl& otherHand = m_tableView.m_handCardControl[OTHER_SEAT];
    // Once the own hand is empty, the other hand is laid open as a sheet of cards.
    if (m_cbHandCount[me] == 0) {
        otherHand.SetShowFace(1);
        otherHand.SetCardKind(CARD_KIND_SHEET);
    }
    ShowOwnHand();
    const BYTE otherCount = m_cbHandCount[OtherChair()];
    const BYTE hidden[HAND_COUNT]{};
    // While the other hand is face down the control gets zeros, the value for a card not shown, so
    // it knows how many cards there are but not which.
    otherHand.SetCards(otherHand.GetShowFace() != 0 ? m_cbOtherCards : hidden, otherCount);

    if (IsOwnTurn()) {
        // Passing is offered only when there are cards to beat; whoever leads has to play. Out
        // stays off until a click or hint raises cards that VerifyOutCard accepts.
        ShowTurnButtons(m_cbTurnCount != 0);
        m_tableView.m_btOutCard.EnableWindow(FALSE);
    }
    if (!IsLookonMode()) {
        m_tableView.m_btTrustee.SetButtonImage(m_cbTrustee != 0 ? IDB_CANCEL_TRUSTEE : IDB_TRUSTEE,
                                               AfxGetInstanceHandle(), false, false);
        m_tableView.m_btTrustee.EnableWindow(TRUE);
    }
    if (m_cbTurnCount > 0) {
        // The chair is a real one here, as CheckStatusPlay refuses table cards without an owner.
        m_tableView.m_outCardControl[SeatOf(record.wTurnChair)].SetCards(m_cbTurnCards, m_cbTurnCount);
    }
    if (m_wCurrentChair != INVALID_CHAIR) {
        // The snapshot's handler starts a full turn of 30 seconds and does not use
        // StartTurnClock's short turn.
        SetGameClock(m_wCurrentChair, IDI_OUT_CARD, TURN_SECONDS);
    }
    if (!IsLookonMode()) {
        CCardControl& ownHand = m_tableView.m_handCardControl[OWN_SEAT];
        ownHand.SetPositively(1);
        ownHand.SetShowFace(1);
    }
    m_tableView.RefreshView();
    return true;
}

// --- options and music ---

void CClientEngine::ShowGameOption() {
    CGameOptionDialog dialog(AfxGetMainWnd());
    dialog.m_cbDeasilOrder = m_tableView.GetDeasilOrder() ? 1 : 0;
    dialog.m_dwCardSpace = m_dwCardSpace;
    // Leaving the dialog by anything but OK changes neither the table nor the stored options.
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_cbDeasilOrder = dialog.m_cbDeasilOrder != 0 ? 1 : 0;
    m_dwCardSpace = dialog.m_dwCardSpace;
    m_tableView.SetDeasilOrder(m_cbDeasilOrder != 0);
    m_tableView.m_handCardControl[OWN_SEAT].SetCardSpacing(m_dwCardSpace, 0, 20);
    CWinApp* app = AfxGetApp();
    // These are the keys OnEngineInit reads, so the choice is back at the next start.
    app->WriteProfileInt(OPTION_SECTION, u"CardSpace", static_cast<int>(m_dwCardSpace));
    app->WriteProfileInt(OPTION_SECTION, u"DeasilOrder", m_cbDeasilOrder);
    m_tableView.RefreshView();
}

// With allow set, each call flips the music: playing stops and silent starts. With allow clear,
// nothing changes, and the result is still true.
bool CClientEngine::AllowBackGroundSound(bool allow) {
    if (!allow) {
        return true;
    }
    if (m_cbMusicOn != 0) {
        StopSound();
        m_cbMusicOn = 0;
    } else {
        PlayBackGroundSound(AfxGetInstanceHandle(), u"BACK_MUSIC");
        m_cbMusicOn = 1;
    }
    return true;
}

// --- helpers ---

LPCWSTR CClientEngine::NickName(WORD chair) const {
    // An empty chair gives an empty string and not a null pointer, so a caller can use the result
    // as text without a test.
    const IClientUserItem* user = GetTableUserItem(chair);
    return user != nullptr ? user->GetNickName() : u"";
}

bool CClientEngine::IsFemale(WORD chair) const {
    const IClientUserItem* user = GetTableUserItem(chair);
    return user != nullptr && user->GetUserGender() == GENDER_FEMALE;
}

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

} // namespace Dravin
