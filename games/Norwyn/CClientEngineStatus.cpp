// The status records that restore the table when the player enters it.
#include "CClientEngine.h"

#include <algorithm>
#include <cstring>

namespace Norwyn {

bool CClientEngine::OnStatusFree() {
    IClientUserItem* me = GetMeUserItem();
    // A seated player who is not ready gets the start clock and button. A missing user item counts
    // as not ready, and the null test has to come first because the status is read through that
    // pointer. Spectators skip the block.
    if (!IsLookonMode() && (me == nullptr || me->GetUserStatus() != US_READY)) {
        SetGameClock(MeChair(), IDI_START_GAME, CLOCK_SECONDS);
        m_GameClientView.m_btStart.ShowWindow(SW_SHOW);
        m_GameClientView.m_btStart.SetFocus();
    }
    // Either pointer on the way to the rights may be null, and then the tool button is left as it
    // was. With the right present, ShowToolButton still keeps the button hidden if the first
    // module is not loaded.
    const MeRightsRecord* rights =
        m_pITableService != nullptr ? m_pITableService->GetMeRightsRecord() : nullptr;
    if (rights != nullptr && (rights->dwUserRight & USER_RIGHT_CONTROL_TOOL) != 0) {
        m_GameClientView.ShowToolButton(true);
    }
    Repaint();
    return true;
}

// OnStatusScore and OnStatusPlay test the play status or the join flag in m_state later on, so
// this has to run before the rest of their work. The view takes any non-zero dynamicJoin as a late
// join.
void CClientEngine::RestoreTable(const BYTE playStatus[GAME_PLAYER], BYTE dynamicJoin) {
    std::copy(playStatus, playStatus + GAME_PLAYER, m_state.cbPlayStatus);
    m_state.cbDynamicJoin = dynamicJoin;
    m_GameClientView.SetLateJoin(dynamicJoin != 0);
    FillViewChairsAndNames();
}

bool CClientEngine::OnStatusCall(const StatusCallRecord& record) {
    RestoreTable(record.cbPlayStatus, record.cbDynamicJoin);
    const WORD caller = record.wCallBanker;
    if (!IsLookonMode() && IsOwnChair(caller)) {
        ShowCallButtons(true);
    }
    m_GameClientView.SetCallBankerUser(static_cast<BYTE>(SwitchViewChairID(caller)));
    // The own turn to call runs under IDI_CALL_BANKER; while another chair decides, the clock runs
    // under IDI_NULLITY and an extra timer is started for redrawing.
    if (IsOwnChair(caller)) {
        SetGameClock(caller, IDI_CALL_BANKER, CLOCK_SECONDS);
    } else {
        SetGameClock(caller, IDI_NULLITY, CLOCK_SECONDS);
        SetTimer(IDI_TIME_REDRAW, REDRAW_TIME);
    }
    Repaint();
    return true;
}

void CClientEngine::RestoreBetting(INT64 turnMaximum, WORD banker, const INT64 tableScores[GAME_PLAYER]) {
    m_state.lTurnMaxScore = turnMaximum;
    m_state.wBankerUser = banker;
    std::copy(tableScores, tableScores + GAME_PLAYER, m_state.lTableScore);
    // Only positive stakes are passed on; a chair with none keeps whatever amount the view already
    // holds for it.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (tableScores[chair] > 0) {
            m_GameClientView.SetUserTableScore(SwitchViewChairID(chair), tableScores[chair], false);
        }
    }
    m_GameClientView.SetBankerUser(IsChair(banker) ? SwitchViewChairID(banker) : INVALID_CHAIR);
}

bool CClientEngine::OnStatusScore(const StatusScoreRecord& record) {
    RestoreTable(record.cbPlayStatus, record.cbDynamicJoin);
    INT64 tableScores[GAME_PLAYER];
    // The bytes are copied into a local array, so RestoreBetting gets properly aligned INT64
    // values wherever the record places its own.
    std::memcpy(tableScores, record.lTableScore, sizeof tableScores);
    RestoreBetting(record.lTurnMaxScore, record.wBankerUser, tableScores);
    // Bets are offered to a seated player who has a maximum above zero, has staked nothing yet and
    // did not join late. The test reads m_state, so both restore calls must come first.
    if (!IsLookonMode() && m_state.lTurnMaxScore > 0 && m_state.lTableScore[MeChair()] == 0 &&
        m_state.cbDynamicJoin == 0) {
        OfferBets();
    }
    m_GameClientView.SetWaitBet(true);
    StartWaitingClock();
    Repaint();
    return true;
}

bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    RestoreTable(record.cbPlayStatus, record.cbDynamicJoin);
    INT64 tableScores[GAME_PLAYER];
    std::memcpy(tableScores, record.lTableScore, sizeof tableScores);
    RestoreBetting(record.lTurnMaxScore, record.wBankerUser, tableScores);
    std::copy(record.bOpenCard, record.bOpenCard + GAME_PLAYER, m_state.bOpenCard);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // A chair without a user keeps its former cards in m_state; the record's cards for it are
        // not taken over.
        if (GetTableUserItem(chair) != nullptr) {
            std::copy(record.cbHandCardData[chair], record.cbHandCardData[chair] + MAX_COUNT,
                      m_state.cbHandCardData[chair]);
        }
    }
    CTableView& view = m_GameClientView;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD viewChair = SwitchViewChairID(chair);
        if (m_state.cbPlayStatus[chair] != 0) {
            view.m_handCardControl[viewChair].SetCards(m_state.cbHandCardData[chair], MAX_COUNT);
        }
        if (m_state.bOpenCard[chair] != OPEN_NOT_YET) {
            view.SetOpenTag(viewChair, 1);
        }
    }
    // Switched on for a player here, then off again in RestoreOwnOpened if the hand was already
    // opened.
    if (!IsLookonMode()) {
        view.OwnHand().SetPositively(true);
    }
    if (!IsLookonMode() || IsAllowLookon()) {
        view.OwnHand().SetShowCard(true);
    }
    StartWaitingClock();
    view.SetWaitOpen(true);
    Repaint();
    if (IsLookonMode()) {
        return true;
    }
    // No cards fly on this path, since the hands were set directly above, so the engine's finish
    // step is called here instead of waiting for the end of a deal.
    if (m_state.bOpenCard[MeChair()] == OPEN_NOT_YET) {
        OnSendCardFinish(0, 0);
    } else {
        RestoreOwnOpened();
    }
    return true;
}

void CClientEngine::RestoreOwnOpened() {
    const WORD me = MeChair();
    const WORD ownView = OwnViewChair();
    m_GameClientView.OwnHand().SetPositively(false);
    // An own hand opened without a bull shows value 0 and is not split.
    if (m_state.bOpenCard[me] != OPEN_BULL) {
        m_GameClientView.SetBullValue(ownView, 0);
        return;
    }
    BYTE arranged[MAX_COUNT];
    // The split works on a copy, so the order of the cards in m_state stays as the record gave it.
    // Special hands, from OX_VALUE_FIRST_SPECIAL up, are not split.
    std::copy(m_state.cbHandCardData[me], m_state.cbHandCardData[me] + MAX_COUNT, arranged);
    m_GameLogic.ArrangeBullCards(arranged, MAX_COUNT);
    const BYTE type = m_GameLogic.GetCardType(arranged, MAX_COUNT);
    if (type < OX_VALUE_FIRST_SPECIAL) {
        ShowSplitHand(ownView, arranged);
    }
    m_GameClientView.m_handCardControl[ownView].SetOx(true);
    m_GameClientView.SetBullValue(ownView, type);
}

} // namespace Norwyn
