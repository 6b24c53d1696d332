// The game records: calls, the game start, bets, the deal, opens, a player leaving and the game end.
#include "CClientEngine.h"

#include <algorithm>
#include <cstring>

namespace Norwyn {

// The whole field is zeroed first, so at most 31 characters are kept, always terminated, and a
// null name becomes an empty one.
void CClientEngine::CaptureName(WORD chair, LPCWSTR name) {
    WCHAR* target = m_state.szNickNames[chair];
    std::fill_n(target, NAME_LENGTH, WCHAR{0});
    for (int i = 0; name != nullptr && i < NAME_LENGTH - 1 && name[i] != 0; ++i) {
        target[i] = name[i];
    }
}

void CClientEngine::FillViewChairsAndNames() {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_state.wViewChairID[chair] = SwitchViewChairID(chair);
        // An empty chair still gets its view chair but keeps whatever name was stored for it.
        if (IClientUserItem* user = GetTableUserItem(chair)) {
            CaptureName(chair, user->GetNickName());
        }
    }
}

// Clock and redraw timer belong together: whoever ends the waiting phase must stop both.
void CClientEngine::StartWaitingClock() {
    SetGameClock(MeChair(), IDI_NULLITY, CLOCK_SECONDS);
    SetTimer(IDI_TIME_REDRAW, REDRAW_TIME);
}

// --- calls ---

bool CClientEngine::OnSubCallBanker(const CallBankerRecord& record) {
    // The first call of a game sets up the table: view chairs, playing flags and names come from
    // the users seated now.
    if (record.bFirstTimes != 0) {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            m_state.wViewChairID[chair] = SwitchViewChairID(chair);
            if (IClientUserItem* user = GetTableUserItem(chair)) {
                // After a late join the flags are not raised here, so the players of the running
                // game stay as the state already has them.
                if (m_state.cbDynamicJoin == 0) {
                    m_state.cbPlayStatus[chair] = 1;
                }
                CaptureName(chair, user->GetNickName());
            }
        }
        // A watcher has no start button to press, so the leftovers of the last game are cleared
        // for them here.
        if (IsLookonMode()) {
            OnStart(0, 0);
        }
    }
    // Visible call buttons mean that an earlier call is still open on this side; it is closed
    // before the new caller is shown.
    if (m_GameClientView.m_btNoCallBanker.IsWindowVisible()) {
        KillGameClock(IDI_CALL_BANKER);
        ShowCallButtons(false);
    }
    const WORD caller = record.wCallBanker;
    // A player who sits at the table but is not in this game gets no buttons, even when named as
    // caller.
    if (!IsLookonMode() && IsOwnChair(caller) && m_state.cbPlayStatus[caller] != 0) {
        ShowCallButtons(true);
    }
    m_GameClientView.SetCallBankerUser(static_cast<BYTE>(SwitchViewChairID(caller)));
    if (IsOwnChair(caller)) {
        // The own chair runs the call clock, whose expiry answers 0. Another chair's call uses the
        // waiting clock, whose expiry sends nothing.
        SetGameClock(caller, IDI_CALL_BANKER, CLOCK_SECONDS);
    } else {
        SetGameClock(caller, IDI_NULLITY, CLOCK_SECONDS);
        SetTimer(IDI_TIME_REDRAW, REDRAW_TIME);
    }
    return true;
}

// wParam is the answer put into the request. The clock stops before anything is sent, so it cannot
// expire and answer a second time.
LRESULT CClientEngine::OnCallBanker(WPARAM wParam, LPARAM /*lParam*/) {
    KillGameClock(IDI_CALL_BANKER);
    ShowCallButtons(false);
    if (IsLookonMode()) {
        return 0;
    }
    auto request = ZeroedRecord<CallBankerRequest>();
    request.bBanker = static_cast<BYTE>(wParam);
    SendSocketData(SUB_C_CALL_BANKER, &request, sizeof request);
    return 0;
}

// --- the game start and bets ---

INT64 CClientEngine::BetAmount(int kind) const {
    if (kind < 1 || kind > SCORE_BUTTONS) {
        return 0;
    }
    // Kinds 1 to 4 of a maximum of 1000 give 250, 333, 500 and 1000. Integer division can reach 0,
    // as with 3 / 4, and is then lifted to 1.
    return std::max<INT64>(m_state.lTurnMaxScore / (SCORE_BUTTONS + 1 - kind), 1);
}

void CClientEngine::OfferBets() {
    INT64 amounts[SCORE_BUTTONS];
    for (int divisor = 1; divisor <= SCORE_BUTTONS; ++divisor) {
        // Filled from the largest amount down, the reverse of BetAmount's kinds: 1000, 500, 333,
        // 250 for a maximum of 1000.
        amounts[divisor - 1] = std::max<INT64>(m_state.lTurnMaxScore / divisor, 1);
    }
    ShowScoreButtons(amounts, true);
    // If no button is pressed within 30 seconds, OnTimer places the smallest of these bets.
    SetTimer(IDI_TIME_USER_ADD_SCORE, AUTOMATIC_ACTION_TIME);
}

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    if (m_GameClientView.m_btNoCallBanker.IsWindowVisible()) {
        KillGameClock(IDI_CALL_BANKER);
        ShowCallButtons(false);
    }
    m_GameClientView.m_btStart.ShowWindow(SW_HIDE);
    m_state.lTurnMaxScore = record.lTurnMaxScore;
    // Kept for the deal, which starts at this chair.
    m_state.wBankerUser = record.wBankerUser;
    PlayBullVoice(record.wBankerUser, VOICE_BANKER);
    m_GameClientView.SetCallBankerUser(NO_SEAT);
    // A maximum of 0 means there is nothing to bet, and late joiners and watchers are not asked.
    if (!IsLookonMode() && m_state.lTurnMaxScore > 0 && m_state.cbDynamicJoin == 0) {
        OfferBets();
    }
    m_GameClientView.SetBankerUser(SwitchViewChairID(record.wBankerUser));
    m_GameClientView.SetWaitBet(true);
    StartWaitingClock();
    PlaySound(u"GAME_START");
    return true;
}

LRESULT CClientEngine::OnAddScore(WPARAM wParam, LPARAM /*lParam*/) {
    KillTimer(IDI_TIME_USER_ADD_SCORE);
    HideScoreButtons();
    if (!IsLookonMode()) {
        PlaceOwnBet(BetAmount(static_cast<int>(wParam)));
    }
    return 0;
}

void CClientEngine::PlaceOwnBet(INT64 amount) {
    // The own bet is stored and shown at once, without waiting for the server; OnSubAddScore later
    // overwrites the stored amount with the server's.
    m_state.lTableScore[MeChair()] = amount;
    m_GameClientView.SetUserTableScore(OwnViewChair(), amount, false);
    PlaySound(u"ADD_SCORE");
    auto request = ZeroedRecord<AddScoreRequest>();
    request.lScore = amount;
    SendSocketData(SUB_C_ADD_SCORE, &request, sizeof request);
}

bool CClientEngine::OnSubAddScore(const AddScoreRecord& record) {
    const WORD chair = record.wAddScoreUser;
    const bool own = IsOwnChair(chair) && !IsLookonMode();
    // The score buttons are shown and hidden together, so the first one stands for all: still
    // visible means that the player has not bet yet.
    if (own && m_GameClientView.m_btScore[0].IsWindowVisible()) {
        // The server placed the own bet before the player did: show it as if placed here.
        KillTimer(IDI_TIME_USER_ADD_SCORE);
        HideScoreButtons();
        m_GameClientView.SetUserTableScore(OwnViewChair(), record.lAddScoreCount, false);
    }
    m_state.lTableScore[chair] = record.lAddScoreCount;
    // The own bet is already on the table, from PlaceOwnBet or from the branch above, and is not
    // drawn or sounded twice.
    if (!own) {
        m_GameClientView.SetUserTableScore(SwitchViewChairID(chair), record.lAddScoreCount, false);
        if (m_state.cbPlayStatus[chair] != 0) {
            PlaySound(u"ADD_SCORE");
        }
    }
    return true;
}

// --- the deal ---

bool CClientEngine::OnSubSendCard(const SendCardRecord& record) {
    // The deal ends the betting wait, so its clock and redraw timer stop here; OnSendCardFinish
    // starts them again for the opening phase.
    KillGameClock(IDI_NULLITY);
    KillTimer(IDI_TIME_REDRAW);
    m_GameClientView.SetWaitBet(false);
    // All hands are stored before any card flies, since opens and the game end read them from the
    // state.
    std::memcpy(m_state.cbHandCardData, record.cbCardData, sizeof m_state.cbHandCardData);
    // A watcher sees the own hand face up only if watching is allowed.
    if (!IsLookonMode() || IsAllowLookon()) {
        m_GameClientView.OwnHand().SetShowCard(true);
    }
    const WORD first = IsChair(m_state.wBankerUser) ? m_state.wBankerUser : 0;
    // Cards go out one per chair and round, beginning with the banker and wrapping past the last
    // chair to chair 0. Without a banker, chair 0 is first.
    for (BYTE pass = 0; pass < MAX_COUNT; ++pass) {
        for (WORD k = 0; k < GAME_PLAYER; ++k) {
            const WORD chair = static_cast<WORD>((first + k) % GAME_PLAYER);
            const BYTE card = m_state.cbHandCardData[chair][pass];
            // Chairs outside this game and empty card places are skipped, so no blank card is
            // dealt.
            if (m_state.cbPlayStatus[chair] != 0 && card != 0) {
                m_GameClientView.DispatchCard(SwitchViewChairID(chair), card);
            }
        }
    }
    return true;
}

LRESULT CClientEngine::OnSendCardFinish(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CCardControl& hand = m_GameClientView.OwnHand();
    // Cards may be raised by clicking only from now until the hand is opened.
    if (!IsLookonMode()) {
        hand.SetPositively(true);
    }
    StartWaitingClock();
    m_GameClientView.SetWaitOpen(true);
    if (IsLookonMode()) {
        return 0;
    }
    const WORD me = MeChair();
    const BYTE type = m_GameLogic.GetCardType(m_state.cbHandCardData[me], MAX_COUNT);
    // A special hand needs no choice of cards, so it opens itself: the request goes out at once,
    // clicking is locked again and neither buttons nor timer appear. The five cards stay in one
    // row.
    if (type >= OX_VALUE_FIRST_SPECIAL) {
        m_GameClientView.SetAutoOpenTag(true);
        hand.SetAllRaised(0);
        auto request = ZeroedRecord<OpenCardRequest>();
        request.bOx = 1;
        SendSocketData(SUB_C_OPEN_CARD, &request, sizeof request);
        m_GameClientView.SetOpenTag(OwnViewChair(), 1);
        hand.SetPositively(false);
        m_GameClientView.SetBullValue(OwnViewChair(), type);
        m_state.bOpenCard[me] = OPEN_BULL;
        return 0;
    }
    SetBullSelected(false);
    // Buttons and timer are started together; when the 30 seconds pass, OnOpenCard runs as if
    // pressed.
    if (m_state.cbDynamicJoin == 0 && m_state.cbPlayStatus[me] != 0) {
        ShowOpenButtons(true);
        SetTimer(IDI_TIME_OPEN_CARD, AUTOMATIC_ACTION_TIME);
    }
    return 0;
}

// --- opens ---

bool CClientEngine::OnSubOpenCard(const OpenCardRecord& record) {
    const WORD chair = record.wPlayerID;
    const WORD viewChair = SwitchViewChairID(chair);
    const bool bull = record.bOpen == OPEN_BULL;
    m_state.bOpenCard[chair] = record.bOpen;
    m_GameClientView.SetOpenTag(viewChair, 0);
    m_GameClientView.SetShowAllValues(true);
    // Watchers keep seeing backs after an open; ShowEndHands turns the cards over at the end of
    // the game.
    m_GameClientView.m_handCardControl[viewChair].SetShowCard(!IsLookonMode());
    const BYTE* cards = m_state.cbHandCardData[chair];
    // A first card of 0 means that this chair has no known hand, so there is no value to show or
    // speak.
    if (cards[0] != 0) {
        if (bull) {
            BYTE arranged[MAX_COUNT];
            // Arranging works in place, so a copy keeps the stored order untouched.
            std::copy(cards, cards + MAX_COUNT, arranged);
            m_GameLogic.ArrangeBullCards(arranged, MAX_COUNT);
            const BYTE type = m_GameLogic.GetCardType(arranged, MAX_COUNT);
            // Special hands stay as one row of five; the others are shown as three bull cards and
            // two point cards.
            if (type < OX_VALUE_FIRST_SPECIAL) {
                ShowSplitHand(viewChair, arranged);
            }
            m_GameClientView.SetBullValue(viewChair, type);
            PlayBullVoice(chair, type);
        } else {
            m_GameClientView.SetBullValue(viewChair, 0);
            PlayBullVoice(chair, 0);
        }
    }
    if (!IsOwnChair(chair) || IsLookonMode()) {
        PlaySound(u"OPEN_CARD");
        return true;
    }
    // A hidden open button means that OnOpenCard or the automatic open has already dealt with the
    // own hand, and this record merely confirms it.
    if (!m_GameClientView.m_btOpenCard.IsWindowVisible()) {
        return true;
    }
    // The server opened the own hand before the player did.
    KillTimer(IDI_TIME_OPEN_CARD);
    ShowOpenButtons(false);
    CCardControl& hand = m_GameClientView.OwnHand();
    if (!bull) {
        hand.SetAllRaised(0);
        // Five cards still in the row mean that nothing has split it yet. OnHintBull has to come
        // first, because the split goes by the raised flags it sets. If ShowSplitHand already left
        // three cards, just the bull mark is missing.
        m_GameClientView.SetBullValue(viewChair, 0);
    } else if (hand.GetCardCount() == MAX_COUNT) {
        OnHintBull(0, 0);
        hand.SetOx(true);
        OnSplitBullCards();
    } else {
        hand.SetOx(true);
    }
    hand.SetPositively(false);
    return true;
}

// Expects cards already arranged by ArrangeBullCards, with the bull in the first three places.
void CClientEngine::ShowSplitHand(WORD viewChair, const BYTE cards[MAX_COUNT]) {
    m_GameClientView.m_handCardControl[viewChair].SetCards(cards, 3);
    m_GameClientView.m_secondCardControl[viewChair].SetCards(cards + 3, 2);
}

// --- a player leaving and the game end ---

bool CClientEngine::OnSubPlayerExit(const PlayerExitRecord& record) {
    // Clearing the flag takes the chair out of the deal and of the results; its end line, if it
    // has a score, carries the name # instead.
    m_state.cbPlayStatus[record.wPlayerID] = 0;
    CaptureName(record.wPlayerID, u"#");
    const auto playing = std::count_if(m_state.cbPlayStatus, m_state.cbPlayStatus + GAME_PLAYER,
                                       [](BYTE status) { return status != 0; });
    // With a single player left the banker mark is taken off the table.
    if (playing == 1) {
        m_GameClientView.SetBankerUser(INVALID_CHAIR);
    }
    return true;
}

bool CClientEngine::OnSubGameEnd(const void* data, WORD size) {
    GameEndRecord record;
    // OnEventGameData passes this record on unchecked, so the exact size is tested here before
    // anything changes.
    if (data == nullptr || size != sizeof record) {
        return false;
    }
    std::memcpy(&record, data, sizeof record);
    // Cards still flying land now; the own hand may open itself on landing.
    m_GameClientView.FinishDispatchCard();

    // These stops follow the landing on purpose: OnSendCardFinish starts the waiting clock and the
    // redraw and open timers, which must not run on after the end.
    KillGameClock(IDI_NULLITY);
    KillGameClock(IDI_CALL_BANKER);
    KillTimer(IDI_TIME_USER_ADD_SCORE);
    KillTimer(IDI_TIME_OPEN_CARD);
    KillTimer(IDI_TIME_REDRAW);
    m_GameClientView.SetOpenTag(INVALID_CHAIR, 0);
    m_GameClientView.SetWaitBet(false);
    HideScoreButtons();
    ShowOpenButtons(false);
    ShowCallButtons(false);
    m_GameClientView.SetCallBankerUser(NO_SEAT);
    m_GameClientView.SetWaitOpen(false);
    m_GameClientView.SetLateJoin(false);
    // A late joiner counts as a normal player from the next game on.
    m_state.cbDynamicJoin = 0;
    SetGameStatus(GS_TK_FREE);

    const INT64 ownScore = record.lGameScore[MeChair()];
    if (IsLookonMode()) {
        PlaySound(u"GAME_END");
    } else {
        // A score of exactly 0 sounds as a loss, in line with the avatars in WriteEndLines.
        PlaySound(ownScore > 0 ? u"GAME_WIN" : u"GAME_LOST");
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The playing flags must still be set here and in WriteEndLines, which is why they are
        // cleared last.
        if (GetTableUserItem(chair) != nullptr && m_state.cbPlayStatus[chair] != 0) {
            const WORD viewChair = SwitchViewChairID(chair);
            m_GameClientView.SetResultFlag(viewChair, 1);
            m_GameClientView.SetUserTableScore(viewChair, record.lGameScore[chair], false);
        }
    }
    ShowEndHands();
    m_GameClientView.SetShowAllValues(true);
    WriteEndLines(record);

    if (!IsLookonMode()) {
        m_GameClientView.m_btStart.ShowWindow(SW_SHOW);
        // If the player does not start again before this clock runs out, the main window is
        // closed.
        SetGameClock(MeChair(), IDI_START_GAME, CLOCK_SECONDS);
    }
    m_state.wBankerUser = INVALID_CHAIR;
    // The names are wiped only after the end lines have used them. The end pointer counts
    // characters, not bytes, hence the division.
    std::fill(&m_state.szNickNames[0][0],
              &m_state.szNickNames[0][0] + sizeof m_state.szNickNames / sizeof(WCHAR), WCHAR{0});
    std::fill_n(m_state.cbPlayStatus, GAME_PLAYER, BYTE{0});
    return true;
}

void CClientEngine::ShowEndHands() {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The own hand already stands as the player opened it; rebuilding it could regroup the
        // cards.
        if (IsOwnChair(chair) && !IsLookonMode()) {
            continue;
        }
        const WORD viewChair = SwitchViewChairID(chair);
        m_GameClientView.m_handCardControl[viewChair].SetShowCard(true);
        const BYTE* cards = m_state.cbHandCardData[chair];
        if (cards[0] == 0) {
            continue;
        }
        // A hand opened without a bull and one never opened at all both show 0, whatever the cards
        // would make.
        if (m_state.bOpenCard[chair] != OPEN_BULL) {
            m_GameClientView.SetBullValue(viewChair, 0);
            continue;
        }
        BYTE arranged[MAX_COUNT];
        std::copy(cards, cards + MAX_COUNT, arranged);
        m_GameLogic.ArrangeBullCards(arranged, MAX_COUNT);
        const BYTE type = m_GameLogic.GetCardType(arranged, MAX_COUNT);
        if (type < OX_VALUE_FIRST_SPECIAL) {
            ShowSplitHand(viewChair, arranged);
        }
        m_GameClientView.SetBullValue(viewChair, type);
    }
}

void CClientEngine::WriteEndLines(const GameEndRecord& record) {
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendNoticeText(u"\n本局结束,成绩统计");
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const INT64 score = record.lGameScore[chair];
        // A chair with score 0 gets no line. The format prints the sign, so a win of 250 reads
        // +250.
        if (score != 0 && m_pITableMessageSink != nullptr) {
            CString line;
            line.Format(u"\n%s：%+I64d", static_cast<LPCWSTR>(m_state.szNickNames[chair]), score);
            m_pITableMessageSink->AppendNoticeText(line);
        }
        // Someone who left keeps the score line above but gets no win or lose avatar.
        if (GetTableUserItem(chair) == nullptr || m_state.cbPlayStatus[chair] == 0) {
            continue;
        }
        const WORD viewChair = SwitchViewChairID(chair);
        if (score > 0) {
            m_GameClientView.SetUserDynamicAvatarWin(viewChair);
        } else {
            m_GameClientView.SetUserDynamicAvatarLose(viewChair);
        }
    }
}

} // namespace Norwyn
