// The deal, the plays and passes, the new lead and the game end.
#include "CClientEngine.h"

#include <cstring>
#include <iterator>

namespace Savern {

namespace {

// The four threes that decide a hand before any play.
constexpr BYTE FOUR_THREES[] = {0x33, 0x23, 0x13, 0x03};
// The card count the starting chair must show at the game end, together with a positive score, for
// OnSubGameEnd to put FOUR_THREES on its seat.
constexpr BYTE THREES_WIN_CARDS_LEFT = 12;

} // namespace

// --- turns ---

UINT CClientEngine::TurnSeconds() const {
    // The pass button's enabled state picks the length, so the buttons have to be set for the new
    // turn before its clock starts. A lookon client gets PLAY_SECONDS whatever the button says.
    return !IsLookonMode() && m_tableView.m_btPassCard.IsWindowEnabled() ? PASS_SECONDS : PLAY_SECONDS;
}

// Only the own chair of a playing client gets buttons; for another chair, or none, the call
// changes nothing. Callers bring the turn cards, count and type up to date first.
void CClientEngine::ShowTurnButtons(WORD chair) {
    if (IsLookonMode() || chair != MeChair()) {
        return;
    }
    ActiveTovrel();
    CTableView& view = m_tableView;
    view.m_btOutCard.ShowWindow(SW_SHOW);
    view.m_btPassCard.ShowWindow(SW_SHOW);
    view.m_btHint.ShowWindow(SW_SHOW);
    view.m_btOutCard.EnableWindow(VerifyOutCard());
    view.m_btPassCard.EnableWindow(CanPassTurn());
}

void CClientEngine::StartTurnClock(WORD chair) {
    SetGameClock(chair, IDI_OUT_CARD, TurnSeconds());
}

// The order matters: StartTurnClock reads the pass button through TurnSeconds, and ShowTurnButtons
// is what sets that button.
void CClientEngine::StartTurn(WORD chair) {
    ShowTurnButtons(chair);
    StartTurnClock(chair);
}

// --- the deal ---

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    // A count of 0 with CT_ERROR stands for "no play to beat", the same state OnSubOutCard and
    // OnSubPassCard return to when a round is over.
    m_turnCount = 0;
    m_turnType = CT_ERROR;
    std::memset(m_turnCards, 0, sizeof m_turnCards);
    std::memset(m_bombCount, 0, sizeof m_bombCount);
    m_startChair = record.startChair;
    ClearAllSeats();
    CTableView& view = m_tableView;
    if (IsLookonMode()) {
        view.SetBombCount(ALL_SEATS, 0);
        view.ShowScoreWindow(false);
        for (CCardControl& other : view.m_otherHandControl) {
            other.SetCards(nullptr, 0);
        }
    }
    m_handCount = HAND_COUNT;
    std::memcpy(m_handCards, record.handCards, HAND_COUNT);
    ShowHand();
    // memset writes single bytes, so this relies on each count being one byte wide.
    std::memset(m_cardsLeft, HAND_COUNT, sizeof m_cardsLeft);
    view.SetCardCount(ALL_SEATS, HAND_COUNT);
    view.m_handCardControl.SetSelectable(!IsLookonMode());
    view.m_handCardControl.SetFaceUp(!IsLookonMode());
    // The first turn disables both buttons outright instead of asking VerifyOutCard and
    // CanPassTurn. It comes before StartTurnClock, which therefore gives this client PLAY_SECONDS.
    if (!IsLookonMode() && record.currentChair == MeChair()) {
        ActiveTovrel();
        view.m_btOutCard.ShowWindow(SW_SHOW);
        view.m_btOutCard.EnableWindow(FALSE);
        view.m_btPassCard.ShowWindow(SW_SHOW);
        view.m_btPassCard.EnableWindow(FALSE);
        view.m_btHint.ShowWindow(SW_SHOW);
    }
    if (record.currentChair != INVALID_CHAIR) {
        StartTurnClock(record.currentChair);
    }
    PlaySound(u"GAME_START");
    Repaint();
    return true;
}

// --- plays and passes ---

bool CClientEngine::OnSubOutCard(const OutCardRecord& record) {
    const WORD chair = record.outChair;
    const WORD next = record.nextChair;
    const BYTE count = record.cardCount;
    // A play that arrives during the new-lead pause stops the timer, so that OnNewLeadTimer does
    // not clear the seats over it.
    KillTimer(IDI_NEW_LEAD);
    KillGameClock(IDI_OUT_CARD);

    m_cardsLeft[chair] = static_cast<BYTE>(m_cardsLeft[chair] - count);
    m_tableView.SetCardCount(SeatOf(chair), m_cardsLeft[chair]);
    if (!IsOwnPlayer(chair)) {
        ShowPlayed(chair, record.cards, count);
    }
    // m_turnCount still describes the play before this one, so 0 means that this play is a lead
    // and the last round's cards and pass marks must go. The test has to stay ahead of the
    // assignment below.
    if (m_turnCount == 0) {
        for (WORD other = 0; other < GAME_PLAYER; ++other) {
            if (other != chair) {
                ShowPlayed(other, nullptr, 0);
            }
        }
        m_tableView.SetPassMark(ALL_SEATS, 0);
    }

    // The rules compare sorted plays; the played area keeps the server's order.
    std::memset(m_turnCards, 0, sizeof m_turnCards);
    std::memcpy(m_turnCards, record.cards, count);
    m_gameLogic.SortCardList(m_turnCards, count);
    m_turnCount = count;
    // GetCardType needs equal values side by side, so it reads the sorted copy and not the record.
    m_turnType = m_gameLogic.GetCardType(m_turnCards, count);

    // A lookon client follows the watched hand from the records. If a card is not found,
    // RemoveCards leaves the hand as it was, and the count stays with it.
    if (IsLookonMode() && chair == MeChair() &&
        m_gameLogic.RemoveCards(record.cards, count, m_handCards, m_handCount)) {
        m_handCount = static_cast<BYTE>(m_handCount - count);
        ShowHand();
    }

    if (next == chair) {
        // Nobody beats it: the others pass, and after a pause the player leads again.
        m_turnCount = 0;
        m_turnType = CT_ERROR;
        std::memset(m_turnCards, 0, sizeof m_turnCards);
        // The timer carries no chair, so it is kept here for OnNewLeadTimer. Returning early
        // leaves the table without a turn clock or new buttons until the pause ends.
        m_leadChair = next;
        for (WORD other = 0; other < GAME_PLAYER; ++other) {
            if (other != chair) {
                m_tableView.SetPassMark(SeatOf(other), 1);
                ShowPlayed(other, nullptr, 0);
            }
        }
        SetTimer(IDI_NEW_LEAD, NEW_LEAD_DELAY);
        PlaySound(u"MOST_CARD");
        Repaint();
        return true;
    }

    if (!IsOwnPlayer(chair)) {
        PlaySound(u"OUT_CARD");
    }
    if (next != INVALID_CHAIR) {
        ClearSeat(next);
    }
    StartTurn(next);
    Repaint();
    return true;
}

// Handles a pass in three steps: mark the chair that passed, close the round if the record says
// so, then open the next turn. The own player's pass is neither marked nor given a sound here.
bool CClientEngine::OnSubPassCard(const PassCardRecord& record) {
    const WORD chair = record.passChair;
    const WORD next = record.nextChair;
    KillGameClock(IDI_OUT_CARD);
    if (!IsOwnPlayer(chair)) {
        m_tableView.SetPassMark(SeatOf(chair), 1);
        ShowPlayed(chair, nullptr, 0);
    }
    if (record.newRound == 1) {
        // The round went round to the chair whose play stood: a standing bomb counts for it.
        if (m_turnType == CT_BOMB && IsTableChair(next)) {
            ++m_bombCount[next];
            m_tableView.SetBombCount(SeatOf(next), m_bombCount[next]);
        }
        m_turnCount = 0;
        m_turnType = CT_ERROR;
        std::memset(m_turnCards, 0, sizeof m_turnCards);
    }
    // Nobody next: no seat to clear (the view would take 0xFFFF for all of them).
    if (next != INVALID_CHAIR) {
        ClearSeat(next);
    }
    // Runs after the reset, so the buttons are judged against the new round, and before
    // StartTurnClock, which depends on the pass button.
    ShowTurnButtons(next);
    if (!IsOwnPlayer(chair)) {
        PlaySound(u"OUT_CARD");
    }
    StartTurnClock(next);
    Repaint();
    return true;
}

void CClientEngine::OnTimer(UINT_PTR id) {
    if (id == IDI_NEW_LEAD) {
        OnNewLeadTimer();
        return;
    }
    CTovrelEngine::OnTimer(id);
}

void CClientEngine::OnNewLeadTimer() {
    if (m_leadChair == INVALID_CHAIR) {
        return;
    }
    const WORD chair = m_leadChair;
    // Forgetting the chair and killing the timer make the pause end once; a further tick finds
    // INVALID_CHAIR and returns.
    m_leadChair = INVALID_CHAIR;
    KillTimer(IDI_NEW_LEAD);
    ClearAllSeats();
    StartTurn(chair);
    Repaint();
}

// --- the game end ---

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    SetGameStatus(GS_FREE);
    // Without this, a pause still running would open a new turn on a finished game.
    KillTimer(IDI_NEW_LEAD);
    KillGameClock(IDI_OUT_CARD);
    HideActionButtons();

    CGameScoreWindow& scores = m_tableView.m_scoreWindow;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const IClientUserItem* user = GetTableUserItem(chair);
        const ClientUserInfo* info = user != nullptr ? user->GetUserInfo() : nullptr;
        if (info != nullptr) {
            scores.SetScore(chair, info->szNickName, record.gameScore[chair]);
        }
    }
    scores.SetKeptValue(record.keptValue);
    m_tableView.ShowScoreWindow(true);

    ShowOtherHandsAtEnd(record);
    // Must follow ShowOtherHandsAtEnd, which clears the seat of a chair with cards left. With 12
    // cards left the starting chair is such a seat, and its threes would vanish.
    if (IsTableChair(m_startChair) && record.cardCount[m_startChair] == THREES_WIN_CARDS_LEFT &&
        record.gameScore[m_startChair] > 0) {
        ShowPlayed(m_startChair, FOUR_THREES, static_cast<BYTE>(std::size(FOUR_THREES)));
    }
    if (IsLookonMode()) {
        m_tableView.m_handCardControl.SetFaceUp(true);
    }

    const INT64 ownScore = record.gameScore[MeChair()];
    // A score of exactly 0 is neither won nor lost and gets GAME_END.
    PlaySound(ownScore > 0 ? u"GAME_WIN" : ownScore < 0 ? u"GAME_LOST" : u"GAME_END");
    if (!IsLookonMode()) {
        m_tableView.m_btStart.ShowWindow(SW_SHOW);
        SetGameClock(MeChair(), IDI_START_GAME, START_SECONDS);
    }
    Repaint();
    return true;
}

// The cards left, chair after chair: the side seats show theirs, and a seat with cards left drops
// its pass mark and its play.
void CClientEngine::ShowOtherHandsAtEnd(const GameEndRecord& record) {
    int offset = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const BYTE count = record.cardCount[chair];
        const WORD seat = SeatOf(chair);
        // Seats 0 and 2 map to controls 0 and 1 by the division; seat 1 has no control in this
        // array.
        if (seat == 0 || seat == 2) {
            m_tableView.m_otherHandControl[seat / 2].SetCards(record.cardData + offset, count);
        }
        if (count > 0) {
            ClearSeat(chair);
        }
        // The hands lie packed without gaps, so the offset moves on for seats that are not shown
        // too. Counts of 5, 0 and 7 put the hands at 0, 5 and 5.
        offset += count;
    }
}

} // namespace Savern
