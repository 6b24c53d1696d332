// The server's game records and the phase messages of the view.
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Vizu {

namespace {

// Copies a server message into a typed record only if its length matches exactly; a null pointer
// or a message one byte too long or short returns false and leaves the record untouched. The copy
// goes through memcpy, so the buffer needs no particular alignment. The handlers below finish
// their checks before they change any state, so a rejected message leaves the running game as it
// was. Keep that order when adding a field.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

} // namespace

// Begins a game: checks both chairs and the cards, rebuilds the game state, clears the table left
// from the last game and starts the deal. The call buttons and the first clock are not set here
// but in OnCallPhase. The last argument of AreCards is true for a client that is not playing, so
// its cards are checked under a different rule from a player's.
bool CClientEngine::OnSubGameStart(const void* data, WORD size) {
    auto record = ZeroedRecord<GameStartRecord>();
    if (!ReadRecord(data, size, record) || !IsChair(record.startChair) || !IsChair(record.currentChair) ||
        !AreCards(record.cards, NORMAL_COUNT, !Playing())) {
        return false;
    }
    SetGameStatus(GS_CALL);
    // Stopped before the state is replaced, so that a round change or last-round display still
    // pending from the previous game cannot act on the new one.
    KillTimer(IDI_NEW_ROUND);
    KillTimer(IDI_LAST_ROUND);
    // Everything in the state falls back to its defaults except the fields copied back here. A new
    // field that must outlive a game needs its own line, or it is lost at each start.
    const State kept = m_state;
    m_state = State{};
    m_state.clocks = kept.clocks;
    m_state.baseScore = kept.baseScore;
    m_state.sortMode = kept.sortMode;
    m_state.trusteeOn = kept.trusteeOn;
    m_state.initialMultiple = record.initialMultiple;
    m_state.currentChair = record.currentChair;
    // Must follow the reset and the new initial multiple, so that no factor of the previous game
    // goes into the result.
    UpdateMultiplier();
    m_playHistory.ResetHistory();

    m_view.SetBankerSeat(NO_CHAIR);
    m_view.m_scoreWindow.CloseScoreWindow();
    m_view.m_multiplierPanel.ResetPanel();
    m_view.SetCallMark(ALL_SEATS, 0);
    m_view.SetPassMark(ALL_SEATS, 0);
    m_view.SetCardCountWarning(ALL_SEATS, false);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        for (CCardControl* row : {&m_view.m_handRow[seat], &m_view.m_playedRow[seat]}) {
            row->SetBackDesign(1);
            row->SetCardData(nullptr, 0);
        }
        if (seat != OWN_SEAT) {
            m_view.m_handRow[seat].m_faceUp = false;
            m_view.m_handRow[seat].SetSpacing(22, 17, 20);
        }
    }
    CCardControl& own = m_view.m_handRow[OWN_SEAT];
    own.m_selectable = false;
    // The own row is open for a player and for an onlooker who is allowed to look on; the other
    // seats are turned face down in the loop above.
    own.m_faceUp = Playing() || IsAllowLookon();
    m_view.m_backCardRow.SetBackDesign(1);
    m_view.m_backCardRow.SetCardCount(BACK_COUNT);
    m_view.m_backCardRow.m_faceUp = false;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Every chair gets a count although only one hand arrives with the record. For the other
        // chairs the count alone is tracked until their cards are shown.
        m_state.handCount[chair] = NORMAL_COUNT;
    }
    if (IsChair(Me())) {
        std::memcpy(m_state.handCards[Me()], record.cards, NORMAL_COUNT);
    }
    PlaySound(u"GAME_START");
    m_view.StartDeal(record.cards, SeatOf(record.startChair));
    Activate();
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_view.CharacterIdle(seat);
    }
    Repaint();
    return true;
}

// Opens the calling once the deal is over. A message that arrives when the status has already
// moved on from GS_CALL is ignored, so it cannot bring the call buttons back. Whatever remains of
// the deal animation is ended before the own hand is laid out by value.
LRESULT CClientEngine::OnCallPhase(WPARAM, LPARAM) {
    if (GetGameStatus() != GS_CALL) {
        return 0;
    }
    m_view.EndDealAnimation();
    SetOwnHand(ST_BY_VALUE);
    if (IsMyTurn()) {
        for (UINT id : {IDC_CALL_BANKER, IDC_NO_CALL_BANKER}) {
            m_view.EnableButton(id, true);
            m_view.ShowButton(id, true);
        }
    }
    if (Playing()) {
        m_view.EnableButton(IDC_SORT_CARD, true);
    }
    UpdateQuickSelectButtons();
    if (IsChair(m_state.currentChair)) {
        SetGameClock(m_state.currentChair, IDI_CALL_BANKER, m_state.clocks.callSeconds);
        EmptySeatForTurn(m_state.currentChair, false);
    }
    Activate();
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_view.CharacterCall(seat);
    }
    Repaint();
    return 0;
}

// Records one chair's answer to the call. An answer of 1 makes that chair the banker and moves the
// game to GS_ROB; any other value counts as a refusal, and nextChair names who is asked then.
// NO_CHAIR as nextChair means that no further seat is prepared and no clock starts.
bool CClientEngine::OnSubCallResult(const void* data, WORD size) {
    auto record = ZeroedRecord<CallResultRecord>();
    if (!ReadRecord(data, size, record) || !IsChair(record.answerChair) || !IsChairOrNone(record.nextChair)) {
        return false;
    }
    m_view.EndDealAnimation();
    m_state.callResult[record.answerChair] = record.answer;
    m_view.SetCallMark(SeatOf(record.answerChair), record.answer);
    SetOwnHand(ST_BY_VALUE);
    const bool called = record.answer == 1;
    // The buttons come back only after a refusal, because a successful call has ended the calling,
    // even if the record names the own chair as next.
    if (!called && Playing() && record.nextChair == Me()) {
        Activate();
        m_view.ShowButton(IDC_CALL_BANKER, true);
        m_view.ShowButton(IDC_NO_CALL_BANKER, true);
        SetGameClock(Me(), IDI_CALL_BANKER, m_state.clocks.callSeconds);
    }
    if (called) {
        m_state.bankerChair = record.answerChair;
        SetGameStatus(GS_ROB);
        PlayVoice(record.answerChair, "jiaodizhu", 0);
    } else {
        PlayVoice(record.answerChair, "bujiao", 0);
    }
    if (record.nextChair != NO_CHAIR) {
        // The own chair is left out because the branch above starts its clock together with the
        // buttons.
        if (record.nextChair != Me()) {
            SetGameClock(record.nextChair, IDI_CALL_BANKER, m_state.clocks.callSeconds);
        }
        EmptySeatForTurn(record.nextChair, true);
    }
    Repaint();
    return true;
}

// Takes over the banker and rob multiple, shows the answer if there is one, then prepares the next
// chair. With answerChair set to NO_CHAIR the record carries no answer, and only the first and
// last of these steps apply.
bool CClientEngine::OnSubRobResult(const void* data, WORD size) {
    auto record = ZeroedRecord<RobResultRecord>();
    if (!ReadRecord(data, size, record) || !IsChairOrNone(record.bankerChair) ||
        !IsChairOrNone(record.nextChair) || !IsChairOrNone(record.answerChair)) {
        return false;
    }
    m_state.bankerChair = record.bankerChair;
    m_state.robMultiple = record.robMultiple;
    UpdateMultiplier();
    m_view.EndDealAnimation();
    if (record.answerChair != NO_CHAIR) {
        m_state.robResult[record.answerChair] = record.answer;
        m_view.SetRobMark(SeatOf(record.answerChair), record.answer);
        if (record.answer == 1) {
            // A successful rob overrides the bankerChair of the record. This has to happen before
            // the button test below, which reads the banker from the state.
            m_state.bankerChair = record.answerChair;
            m_view.ShowDoubleAnimation(true, 2);
            PlayVoice(record.answerChair, "qiangdizhu", 0);
        } else {
            PlayVoice(record.answerChair, "buqiang", 0);
        }
    }
    const WORD me = Me();
    if (Playing() && record.nextChair == me) {
        Activate();
        const WORD banker = m_state.bankerChair;
        // The own player may rob only from somebody else. With own chair 1, the buttons appear if
        // the banker is 2, or if there is no banker and chair 0 has priority. They stay hidden if
        // chair 1 is the banker itself, if it holds the priority, or if neither a banker nor a
        // priority chair is set.
        const bool otherBanker = IsChair(banker) && banker != me;
        const bool otherPriority =
            banker == NO_CHAIR && IsChair(m_state.priorityChair) && m_state.priorityChair != me;
        if (otherBanker || otherPriority) {
            m_view.ShowButton(IDC_ROB_BANKER, true);
            m_view.ShowButton(IDC_NO_ROB, true);
            SetGameClock(me, IDI_ROB_BANKER, m_state.clocks.robSeconds);
        }
    }
    if (record.nextChair != NO_CHAIR) {
        if (record.nextChair != me) {
            SetGameClock(record.nextChair, IDI_ROB_BANKER, m_state.clocks.robSeconds);
        }
        EmptySeatForTurn(record.nextChair, true);
    }
    Repaint();
    return true;
}

// Lays a chair's hand open. The flag set here has a lasting effect: OnSubBankerInfo and
// OnSubOutCard then keep the real cards of that chair up to date, not just their number. The card
// count is tested before AreCards, so no more than MAX_CARD_COUNT cards are ever read from the
// record.
bool CClientEngine::OnSubShowCard(const void* data, WORD size) {
    auto record = ZeroedRecord<ShowCardRecord>();
    if (!ReadRecord(data, size, record) || !IsChair(record.showChair) ||
        !IsChairOrNone(record.priorityChair) || record.cardCount > MAX_CARD_COUNT ||
        !AreCards(record.cards, record.cardCount)) {
        return false;
    }
    const WORD chair = record.showChair;
    const WORD seat = SeatOf(chair);
    m_state.showCardFlag[chair] = 1;
    // Tests the priority chair still held from before this record, so the assignment below must
    // stay after it. The doubling animation therefore plays only if no chair had priority yet.
    if (m_state.priorityChair == NO_CHAIR) {
        m_view.ShowDoubleAnimation(true, record.showCardMultiple);
    }
    m_state.showCardMultiple = record.showCardMultiple;
    m_view.ShowCardAnimation(true, seat, 1);
    m_state.priorityChair = record.priorityChair;
    UpdateMultiplier();
    m_view.ShowSeatHand(seat, record.cards, record.cardCount);
    // Cleared first because the new hand may be shorter than the stored one; otherwise old cards
    // would remain behind its end.
    std::memset(m_state.handCards[chair], 0, MAX_CARD_COUNT);
    std::memcpy(m_state.handCards[chair], record.cards, record.cardCount);
    PlayGenderSound(chair, u"VALID_CARD_BOY", u"VALID_CARD_GIRL");
    Repaint();
    return true;
}

// Settles the banker, opens the back cards and adds them to the banker's hand, then sets up the
// doubling. If the banker's cards are known here, the hand itself is extended and sorted;
// otherwise only the number of cards in the row grows.
bool CClientEngine::OnSubBankerInfo(const void* data, WORD size) {
    auto record = ZeroedRecord<BankerInfoRecord>();
    if (!ReadRecord(data, size, record) || !IsChair(record.bankerChair) ||
        !IsChairOrNone(record.currentChair) || !AreCards(record.backCards, BACK_COUNT)) {
        return false;
    }
    SetGameStatus(GS_DOUBLE);
    const WORD banker = record.bankerChair;
    m_state.bankerChair = banker;
    m_state.currentChair = record.currentChair;
    m_state.backCardMultiple = record.backCardMultiple;
    m_view.StartBackCardTurn(record.backCards);
    m_view.ShowButton(IDC_SCORE_HISTORY, true);
    m_view.ShowBackCardType(true, record.backCardType, record.backCardMultiple);
    UpdateMultiplier();
    m_view.SetBankerSeat(SeatOf(banker));
    // The old count is kept because it is also the index where the back cards go, and the stored
    // count is raised before they are copied. If they would not fit into MAX_CARD_COUNT, neither
    // the count nor the cards change, which keeps the copy inside the hand.
    const BYTE before = m_state.handCount[banker];
    const bool roomForBackCards = before + BACK_COUNT <= MAX_CARD_COUNT;
    if (roomForBackCards) {
        m_state.handCount[banker] = static_cast<BYTE>(before + BACK_COUNT);
    }
    CCardControl& row = m_view.m_handRow[SeatOf(banker)];
    if (m_state.showCardFlag[banker] != 0 || (banker == Me() && Playing())) {
        if (roomForBackCards) {
            std::memcpy(m_state.handCards[banker] + before, record.backCards, BACK_COUNT);
        }
        SortHand(banker, ST_BY_VALUE);
        row.SetCardData(m_state.handCards[banker], m_state.handCount[banker]);
        if (banker == Me()) {
            // The back cards are raised by value after sorting, since their positions in the
            // sorted hand are no longer the ones at its end.
            row.RaiseCards(record.backCards, BACK_COUNT);
        }
    } else {
        row.SetCardCount(m_state.handCount[banker]);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // A double state of 0 means undecided, 1 doubled and 2 not doubled. A chair without the
        // right to double starts at 2, so nobody waits for it: rights of 1, 0, 1 become states 0,
        // 2, 0.
        m_state.doubleState[chair] = record.doubleRight[chair] == 0 ? 2 : 0;
    }
    Repaint();
    return true;
}

// Asks the own chair whether it doubles. In state 0 the old marks are cleared and the clock
// starts, for an onlooker too, but the buttons are for players only. In state 2 there is nothing
// to choose, so a player's refusal goes straight to OnDouble. Without a valid own chair the state
// table cannot be indexed, hence the check.
LRESULT CClientEngine::OnDoublePhase(WPARAM, LPARAM) {
    if (GetGameStatus() != GS_DOUBLE || !IsChair(Me())) {
        return 0;
    }
    const BYTE own = m_state.doubleState[Me()];
    if (own == 0) {
        if (Playing()) {
            m_view.ShowButton(IDC_DOUBLE, true);
            m_view.ShowButton(IDC_NO_DOUBLE, true);
        }
        m_view.SetPassMark(OWN_SEAT, 0);
        m_view.SetCallMark(OWN_SEAT, 0);
        m_view.SetRobMark(OWN_SEAT, 0);
        m_view.SetDoubleMark(OWN_SEAT, 0);
        SetGameClock(Me(), IDI_DOUBLE, m_state.clocks.doubleSeconds);
    } else if (own == 2 && Playing()) {
        OnDouble(2, 0);
    }
    Repaint();
    return 0;
}

// Stores one chair's decision on doubling. NO_CHAIR is accepted and changes no chair, but the test
// for the end of the phase still runs.
bool CClientEngine::OnSubDoubleResult(const void* data, WORD size) {
    auto record = ZeroedRecord<DoubleResultRecord>();
    if (!ReadRecord(data, size, record) || !IsChairOrNone(record.chair)) {
        return false;
    }
    const WORD chair = record.chair;
    if (chair != NO_CHAIR) {
        m_state.doubleState[chair] = record.answer;
        const WORD seat = SeatOf(chair);
        m_view.m_playedRow[seat].SetCardData(nullptr, 0);
        m_view.SetPassMark(seat, 0);
        m_view.SetCallMark(seat, 0);
        m_view.SetRobMark(seat, 0);
        m_view.SetDoubleMark(seat, record.answer);
        if (chair == Me()) {
            KillGameClock(IDI_DOUBLE);
        }
        if (record.answer == 1) {
            UpdateMultiplier();
            m_view.ShowDoubleAnimation(true, 2);
            PlayGenderSound(chair, u"ADD_DOUBLE_BOY", u"ADD_DOUBLE_GIRL");
        } else if (record.answer == 2) {
            PlayGenderSound(chair, u"NO_ADD_DOUBLE_BOY", u"NO_ADD_DOUBLE_GIRL");
        }
    }
    // Play begins when no chair is undecided any more. With states 2, 1, 0, an answer of 2 from
    // the last chair gives 2, 1, 2 and moves the status on; an answer of 0 would leave it waiting.
    if (std::none_of(std::begin(m_state.doubleState), std::end(m_state.doubleState),
                     [](BYTE state) { return state == 0; })) {
        SetGameStatus(GS_PLAY);
    }
    Repaint();
    return true;
}

// Fixes the banker's full hand and gives the first turn to currentChair. The chairs are checked
// before the cards, because the rule for the cards depends on whether the banker is the own
// player. Only in that case are the card values of the record used.
bool CClientEngine::OnSubPlayBegin(const void* data, WORD size) {
    auto record = ZeroedRecord<PlayBeginRecord>();
    if (!ReadRecord(data, size, record) || !IsChair(record.bankerChair) || !IsChair(record.currentChair)) {
        return false;
    }
    const WORD banker = record.bankerChair;
    const bool ownBanker = banker == Me() && Playing();
    if (!AreCards(record.bankerCards, MAX_CARD_COUNT, !ownBanker)) {
        return false;
    }
    SetGameStatus(GS_PLAY);
    KillGameClock(IDI_DOUBLE);
    m_state.bankerChair = banker;
    m_state.currentChair = record.currentChair;
    m_view.ShowButton(IDC_SHOW_CARD, false);
    m_view.SetBankerSeat(SeatOf(banker));
    CCardControl& row = m_view.m_handRow[SeatOf(banker)];
    row.SetBackDesign(0);
    // Set outright rather than added to, so the result is the same whether or not OnSubBankerInfo
    // has already counted the back cards.
    m_state.handCount[banker] = MAX_CARD_COUNT;
    if (ownBanker) {
        std::memcpy(m_state.handCards[banker], record.bankerCards, MAX_CARD_COUNT);
        SortHand(banker, m_state.sortMode);
        row.SetCardData(m_state.handCards[banker], MAX_CARD_COUNT);
        BYTE backCards[BACK_COUNT] = {};
        // Replacing the row's cards calls for raising the back cards again. This is done only if
        // the back card row returns the full set.
        if (m_view.m_backCardRow.GetCardData(backCards, BACK_COUNT) == BACK_COUNT) {
            row.RaiseCards(backCards, BACK_COUNT);
        }
    } else if (m_state.showCardFlag[banker] == 0) {
        row.SetCardCount(MAX_CARD_COUNT);
    }
    if (Playing()) {
        Activate();
        if (m_state.currentChair == Me()) {
            // A turn count of 0 means there is no play to beat. BeginOwnTurn is told the same with
            // false: the player leads and does not have to follow.
            m_state.turnCount = 0;
            BeginOwnTurn(false);
        }
        m_view.m_handRow[OWN_SEAT].m_selectable = true;
    }
    UpdateQuickSelectButtons();
    PlaySound(u"BANKER_INFO");
    EmptySeatForTurn(m_state.currentChair, false);
    m_view.SetRobMark(SeatOf(m_state.currentChair), 0);
    m_view.SetDoubleMark(ALL_SEATS, 0);
    SetGameClock(m_state.currentChair, IDI_OUT_CARD, m_state.clocks.firstPlaySeconds);
    if (Playing()) {
        m_view.EnableButton(IDC_SORT_CARD, true);
    }
    Repaint();
    return true;
}

// Handles a play. The message has variable length: a fixed head with the chairs and the card
// count, then exactly that many card bytes. With a count of 5 the size must be OUT_CARD_HEAD + 5.
// The head is copied first to learn the count, and the cards only once the count is known to fit.
// If the turn passes to another chair, its clock is started by OnCardsLanded, not here.
bool CClientEngine::OnSubOutCard(const void* data, WORD size) {
    if (data == nullptr || size < OUT_CARD_HEAD) {
        return false;
    }
    auto record = ZeroedRecord<OutCardRecord>();
    std::memcpy(&record, data, OUT_CARD_HEAD);
    const BYTE count = record.cardCount;
    if (count == 0 || count > MAX_CARD_COUNT || size != OUT_CARD_HEAD + count || !IsChair(record.outChair) ||
        !IsChair(record.nextChair)) {
        return false;
    }
    std::memcpy(record.cards, static_cast<const BYTE*>(data) + OUT_CARD_HEAD, count);
    if (!AreCards(record.cards, count)) {
        return false;
    }
    const WORD chair = record.outChair;
    const WORD seat = SeatOf(chair);
    KillTimer(IDI_NEW_ROUND);
    KillGameClock(IDI_OUT_CARD);
    // No play was on the table, so this one opens a round: the previous round is archived for all
    // chairs and the other seats are cleared.
    if (m_state.turnCount == 0) {
        for (WORD other = 0; other < GAME_PLAYER; ++other) {
            m_playHistory.ArchiveRound(other);
            if (other != chair) {
                m_view.m_playedRow[SeatOf(other)].SetCardData(nullptr, 0);
            }
        }
        m_view.SetPassMark(ALL_SEATS, 0);
    }
    // A playing client's own play skips this block, so its hand, history and sounds are not
    // touched by this message. The block serves the other chairs, and for an onlooker the own
    // chair as well.
    if (!Playing() || chair != Me()) {
        HideLastRound();
        m_playHistory.RecordPlay(chair, record.cards, count);
        m_view.CharacterPlay(seat);
        m_view.m_playedRow[seat].StartFlyIn(record.cards, count);
        // The last argument tells whether the play follows another one. It must be read before
        // turnCount is overwritten with this play further down.
        PlayEffectsOf(chair, record.cards, count, m_state.turnCount != 0);
        BYTE& held = m_state.handCount[chair];
        if (m_state.showCardFlag[chair] != 0 || chair == Me()) {
            if (m_logic.RemoveCards(record.cards, count, m_state.handCards[chair], held)) {
                held = static_cast<BYTE>(held - count);
            } else {
                // If the cards are not found in the stored hand, the count still falls, but never
                // below zero, since a BYTE would wrap round: 8 held and 5 played leaves 3, while 3
                // held and 5 played leaves 0.
                held = static_cast<BYTE>(held > count ? held - count : 0);
            }
            SortHand(chair, m_state.sortMode);
            m_view.m_handRow[seat].SetCardData(m_state.handCards[chair], held);
        } else {
            held = static_cast<BYTE>(held > count ? held - count : 0);
            m_view.m_handRow[seat].SetCardCount(held);
        }
    }
    m_state.currentChair = record.nextChair;
    m_state.turnCount = count;
    std::memset(m_state.turnCards, 0, MAX_CARD_COUNT);
    std::memcpy(m_state.turnCards, record.cards, count);
    const BYTE left = m_state.handCount[chair];
    if (left == 1 || left == 2) {
        m_view.SetCardCountWarning(seat, true);
        PlaySound(u"COUNT_WARN");
    }
    // The turn returning to the same chair means the others have nothing to set against the play.
    // They are marked as passing, and the chair waits as pendingLeader while its cards stay in
    // view for PAUSE_MS. With currentChair at NO_CHAIR, OnCardsLanded cannot start a turn in the
    // meantime; NewRound does so when the timer fires.
    if (record.nextChair == chair) {
        m_state.currentChair = NO_CHAIR;
        m_state.pendingLeader = chair;
        m_state.turnCount = 0;
        std::memset(m_state.turnCards, 0, MAX_CARD_COUNT);
        for (WORD other = 0; other < GAME_PLAYER; ++other) {
            if (other != chair) {
                m_playHistory.ArchiveRound(other);
                m_playHistory.RecordPass(other);
                m_view.SetPassMark(SeatOf(other), 1);
                m_view.m_playedRow[SeatOf(other)].SetCardData(nullptr, 0);
            }
        }
        SetTimer(IDI_NEW_ROUND, PAUSE_MS, nullptr);
    }
    Repaint();
    return true;
}

// Hands the turn over after a play, once the cards have arrived. While any row is still flying the
// message is dropped, and the one that finds all rows at rest does the work. The current chair's
// old cards are cleared, and its clock runs only from this moment.
LRESULT CClientEngine::OnCardsLanded(WPARAM, LPARAM) {
    if (m_view.AnyRowFlying()) {
        return 0;
    }
    if (GetGameStatus() == GS_PLAY && IsChair(m_state.currentChair)) {
        const WORD current = m_state.currentChair;
        m_view.m_playedRow[SeatOf(current)].SetCardData(nullptr, 0);
        if (IsMyTurn()) {
            BeginOwnTurn(m_state.turnCount != 0);
        }
        SetGameClock(current, IDI_OUT_CARD, m_state.clocks.playSeconds);
        m_view.SetPassMark(SeatOf(current), 0);
        m_view.SetCallMark(SeatOf(current), 0);
        m_view.SetRobMark(OWN_SEAT, 0);
        m_view.SetDoubleMark(OWN_SEAT, 0);
    }
    UpdateQuickSelectButtons();
    Repaint();
    return 0;
}

// Handles a pass and moves the turn on at once, as no cards have to land first. The own pass of a
// playing client is neither recorded nor announced here, but the turn still changes. If nextChair
// is NO_CHAIR, no seat is cleared and no clock starts.
bool CClientEngine::OnSubPassCard(const void* data, WORD size) {
    auto record = ZeroedRecord<PassCardRecord>();
    if (!ReadRecord(data, size, record) || !IsChair(record.passChair) || !IsChairOrNone(record.nextChair)) {
        return false;
    }
    m_state.currentChair = record.nextChair;
    if (!Playing() || record.passChair != Me()) {
        HideLastRound();
        KillGameClock(IDI_OUT_CARD);
        m_playHistory.RecordPass(record.passChair);
        m_view.SetPassMark(SeatOf(record.passChair), 1);
        PlayVoice(record.passChair, "buguan", 0);
    }
    if (record.nextChair != NO_CHAIR) {
        m_playHistory.ArchiveRound(record.nextChair);
        m_view.SetPassMark(SeatOf(record.nextChair), 0);
        m_view.m_playedRow[SeatOf(record.nextChair)].SetCardData(nullptr, 0);
    }
    // Has to come before BeginOwnTurn, which is told through turnCount whether there is a play to
    // beat. Without the reset the own player would be made to follow a round that is over.
    if (record.newRound == 1) {
        m_state.turnCount = 0;
        std::memset(m_state.turnCards, 0, MAX_CARD_COUNT);
    }
    if (IsMyTurn()) {
        BeginOwnTurn(m_state.turnCount != 0);
    }
    if (record.nextChair != NO_CHAIR) {
        SetGameClock(record.nextChair, IDI_OUT_CARD, m_state.clocks.playSeconds);
        EmptySeatForTurn(record.nextChair, false);
    }
    Repaint();
    return true;
}

// Gives the lead to the chair that OnSubOutCard left waiting, with an empty table. Callers must
// make sure that pendingLeader is a real chair, because it is used for the clock and the seat
// without a further check. It is cleared here, so another tick of the timer finds nothing to do.
void CClientEngine::NewRound() {
    KillTimer(IDI_NEW_ROUND);
    const WORD leader = m_state.pendingLeader;
    m_state.currentChair = leader;
    m_state.pendingLeader = NO_CHAIR;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_playHistory.ArchiveRound(chair);
        m_view.m_playedRow[SeatOf(chair)].SetCardData(nullptr, 0);
    }
    m_view.SetPassMark(ALL_SEATS, 0);
    if (IsMyTurn()) {
        BeginOwnTurn(false);
    }
    SetGameClock(leader, IDI_OUT_CARD, m_state.clocks.playSeconds);
    EmptySeatForTurn(leader, false);
    Repaint();
}

void CClientEngine::OnTimer(UINT_PTR id) {
    if (id == IDI_NEW_ROUND) {
        // If cards are still flying, the timer is left running and a later tick tries again;
        // NewRound is what stops it.
        if (m_state.pendingLeader != NO_CHAIR && !m_view.AnyRowFlying()) {
            NewRound();
        }
        return;
    }
    if (id == IDI_LAST_ROUND) {
        HideLastRound();
        return;
    }
    CTovrelEngine::OnTimer(id);
}

// Ends the game: checks all hands, stops clocks and buttons, works out the final multiplier, shows
// and books the scores, and lays every hand open. The record holds the hands packed one after
// another in chair order, so the counts are added up and limited to FULL_COUNT before any card is
// read or the sum is narrowed to a BYTE.
bool CClientEngine::OnSubGameEnd(const void* data, WORD size) {
    auto record = ZeroedRecord<GameEndRecord>();
    if (!ReadRecord(data, size, record)) {
        return false;
    }
    int total = 0;
    for (BYTE count : record.cardCount) {
        if (count > MAX_CARD_COUNT) {
            return false;
        }
        total += count;
    }
    if (total > FULL_COUNT || !AreCards(record.cards, static_cast<BYTE>(total))) {
        return false;
    }
    HideLastRound();
    SetGameStatus(GS_FREE);
    m_view.EndDealAnimation();
    KillTimer(IDI_NEW_ROUND);
    KillGameClock(IDI_OUT_CARD);
    KillGameClock(IDI_CALL_BANKER);
    HidePlayButtons();
    m_view.EnableButton(IDC_SORT_CARD, false);
    m_view.EnableButton(IDC_LAST_TURN, false);
    // The spring factor has to be set before UpdateMultiplier, because the total is copied into
    // the score record afterwards.
    if (record.springFlag != 0 || record.againstSpringFlag != 0) {
        m_state.springMultiple = 2;
    }
    UpdateMultiplier();

    auto score = ZeroedRecord<GameScoreData>();
    score.carriedByte = record.carriedByte;
    std::memcpy(score.carriedBytes, record.carriedBytes, GAME_PLAYER);
    score.initialMultiple = m_state.initialMultiple;
    score.showCardMultiple = m_state.showCardMultiple;
    score.robMultiple = m_state.robMultiple;
    score.backCardMultiple = m_state.backCardMultiple;
    score.bombMultiple = m_state.bombMultiple;
    score.springMultiple = m_state.springMultiple;
    score.extraMultiple = m_state.extraMultiple;
    score.totalMultiplier = m_state.totalMultiplier;
    score.baseScore = record.baseScore;
    score.meChair = Me();
    score.bankerChair = m_state.bankerChair;
    score.springFlag = record.springFlag;
    score.againstSpringFlag = record.againstSpringFlag;
    CString text(u"结束信息 \n");
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const INT64 gained = record.gameScore[chair];
        score.gameScore[chair] = gained;
        // The entry is read before AddScore books this game, so the gain is added by hand: an
        // entry of 100 and a gain of -30 show 70. Moving AddScore up would count the gain twice.
        score.totalScore[chair] = m_historyScore.GetScoreEntry(chair)->totalScore + gained;
        // A chair whose user is gone keeps the blank name and zero values of the fresh record, but
        // its score is still shown and booked.
        if (IClientUserItem* user = GetTableUserItem(chair)) {
            score.avatarId[chair] = user->GetUserAvatarID();
            score.extraValue[chair] = user->GetUserExtraValue();
            const std::u16string name(user->GetNickName());
            // At most NICKNAME_LENGTH - 1 characters are copied, so a long name is cut and the
            // last zero of the record still ends the string.
            std::char_traits<char16_t>::copy(score.nickName[chair], name.c_str(),
                                             std::min<std::size_t>(name.size(), NICKNAME_LENGTH - 1));
        }
        const WORD seat = SeatOf(chair);
        // A gain of 0 is shown as a loss on the character, whereas the sounds further down treat 0
        // as neither won nor lost.
        if (gained > 0) {
            m_view.CharacterWin(seat);
        } else {
            m_view.CharacterLose(seat);
        }
        m_historyScore.AddScore(chair, gained);
        text.AppendFormat(u"%s : %I64d \n", static_cast<LPCWSTR>(score.nickName[chair]), gained);
    }
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendSystemText(text);
    }
    m_view.ShowGameScore(score);
    // Walks through the packed hands: with counts 0, 5 and 2 they start at offsets 0, 0 and 5. The
    // offset must advance for an empty hand too, and the loop must keep to chair order.
    int offset = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        CCardControl& row = m_view.m_handRow[SeatOf(chair)];
        row.m_faceUp = true;
        row.m_visible = true;
        row.SetCardData(record.cards + offset, record.cardCount[chair]);
        offset += record.cardCount[chair];
    }
    m_view.SetPassMark(ALL_SEATS, 0);
    m_view.SetCallMark(ALL_SEATS, 0);
    // Without a valid own chair the result counts as 0, which leads to the neutral closing sound.
    const INT64 own = IsChair(Me()) ? record.gameScore[Me()] : 0;
    if (own > 0) {
        PlayVoice(Me(), "win", 2);
        const std::string name = "win_" + std::to_string(std::rand() % 2);
        PlayVoice(Me(), name.c_str(), 0);
    } else if (own < 0) {
        PlayVoice(Me(), "lose", 2);
    } else {
        PlaySound(u"GAME_CONCLUDE");
    }
    // OnSubGameStart carries both the trustee flag and the sort mode into the next game, so they
    // are dealt with here and not left to its reset.
    if (m_state.trusteeOn) {
        OnTrustee(0, 0);
    }
    if (m_state.sortMode == ST_KEEP_ORDER) {
        OnSortCard(1, 0);
    }
    if (Playing()) {
        m_view.ShowButton(IDC_START, true);
        m_view.ShowButton(IDC_VALID_START, true);
        for (UINT id : {IDC_SHOW_CARD, IDC_CALL_BANKER, IDC_NO_CALL_BANKER, IDC_ROB_BANKER, IDC_NO_ROB,
                        IDC_DOUBLE, IDC_NO_DOUBLE}) {
            m_view.ShowButton(id, false);
        }
        CheckReadyClock();
    }
    Repaint();
    return true;
}

// The message is a bare DWORD with no record around it. The value is kept in the state, where it
// also survives the reset at the next game start.
bool CClientEngine::OnSubBaseScore(const void* data, WORD size) {
    DWORD base = 0;
    if (!ReadRecord(data, size, base)) {
        return false;
    }
    m_state.baseScore = base;
    m_view.SetBaseScore(base);
    return true;
}

// Only a player gets the button for the last round; OnSubGameEnd disables it again.
LRESULT CClientEngine::OnLastTurnAvailable(WPARAM, LPARAM) {
    if (Playing()) {
        m_view.EnableButton(IDC_LAST_TURN, true);
    }
    return 0;
}

} // namespace Vizu
