// The player's actions: starting, card selection, hints, opening and splitting the hand, and the
// buttons that offer them.
#include "CClientEngine.h"

#include <algorithm>

namespace Norwyn {

// --- buttons ---

void CClientEngine::ShowScoreButtons(const INT64 amounts[SCORE_BUTTONS], bool show) {
    // Buttons 117, 114, 115, 116 carry the turn maximum divided by 1, 2, 3 and 4.
    for (int divisor = 1; divisor <= SCORE_BUTTONS; ++divisor) {
        // Divisor 1, the full maximum, lands on the last array element and the largest divisor on
        // element 0. Element i therefore shows the amount of BetAmount(i + 1), and the two must be
        // kept in step.
        CSkinButton& button = m_GameClientView.m_btScore[SCORE_BUTTONS - divisor];
        if (show && amounts != nullptr) {
            CString caption;
            caption.Format(u"%I64d", amounts[divisor - 1]);
            button.SetWindowText(caption);
        }
        // Hiding passes no amounts and leaves the old captions in place; they are rewritten before
        // the next show.
        button.ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void CClientEngine::ShowCallButtons(bool show) {
    m_GameClientView.m_btCallBanker.ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_GameClientView.m_btNoCallBanker.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CClientEngine::ShowOpenButtons(bool show) {
    m_GameClientView.m_btOpenCard.ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_GameClientView.m_btHintOx.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The enabled state of m_btOx is the only storage of the bull-selected flag, so enabling that
// button elsewhere would change what OnOpenCard does.
void CClientEngine::SetBullSelected(bool selected) {
    m_GameClientView.m_btOx.EnableWindow(selected ? TRUE : FALSE);
}

bool CClientEngine::IsBullSelected() const {
    // Before the button window exists there is nothing to ask, and the answer is false.
    return m_GameClientView.m_btOx.GetSafeHwnd() != nullptr &&
           m_GameClientView.m_btOx.IsWindowEnabled() != FALSE;
}

BYTE CClientEngine::PointValue(const BYTE cards[], BYTE count) const {
    int value = 0;
    for (BYTE i = 0; i < count; ++i) {
        value += m_GameLogic.GetCardLogicValue(cards[i]);
    }
    // Ten is taken off once, which suffices for two cards worth at most 10 each: 7 and 6 give 3,
    // while 4 and 6 stay 10 and two tens also give 10, never 0.
    return static_cast<BYTE>(value > 10 ? value - 10 : value);
}

// --- start ---

LRESULT CClientEngine::OnStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (!IsLookonMode()) {
        KillGameClock(IDI_START_GAME);
    }
    CTableView& view = m_GameClientView;
    view.SetShowAllValues(false);
    view.SetBankerUser(INVALID_CHAIR);
    view.m_btStart.ShowWindow(SW_HIDE);
    view.SetUserTableScore(GAME_PLAYER, 0, false);
    view.SetLateJoin(false);
    const WORD ownView = OwnViewChair();
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        view.SetResultFlag(seat, 0);
        view.m_handCardControl[seat].SetOx(false);
        view.SetBullValue(seat, NO_VALUE);
        view.m_handCardControl[seat].SetCards(nullptr, 0);
        // The own seat keeps its show flag; the other hands go face down for the new game.
        if (seat != ownView) {
            view.m_handCardControl[seat].SetShowCard(false);
        }
        view.m_secondCardControl[seat].SetCards(nullptr, 0);
        view.SetUserDynamicAvatarBegin(seat);
    }
    // Playing flags and names are deliberately not among the fields cleared: OnSubCallBanker fills
    // them just before it calls this for a watcher.
    m_state.lTurnMaxScore = 0;
    m_state.cbDynamicJoin = 0;
    std::fill_n(m_state.lTableScore, GAME_PLAYER, INT64{0});
    std::fill(&m_state.cbHandCardData[0][0], &m_state.cbHandCardData[0][0] + sizeof m_state.cbHandCardData,
              BYTE{0});
    std::fill_n(m_state.bOpenCard, GAME_PLAYER, BYTE{0});
    // A watcher only has the table cleared and must not report ready.
    if (!IsLookonMode()) {
        SendUserReady(nullptr, 0);
    }
    return 0;
}

// --- card selection and the hint ---

LRESULT CClientEngine::OnCardSelected(WPARAM wParam, LPARAM lParam) {
    const bool valid = wParam != 0;
    SetBullSelected(valid);
    CCardControl& hand = m_GameClientView.OwnHand();
    const WORD ownView = OwnViewChair();
    if (valid) {
        BYTE points[MAX_COUNT];
        // The two point cards are wanted either way: with lParam 0 they are the raised ones, with
        // lParam 1 the three raised are the bull and the lowered two count.
        const BYTE count = hand.GetRaisedCards(points, lParam == 0 ? 1 : 0);
        m_GameClientView.SetBullValue(ownView, PointValue(points, count));
    } else {
        const BYTE shown = m_GameClientView.GetBullValue(ownView);
        // A shown 0 stays, so the hint's answer that there is no bull survives further clicks; a
        // positive value no longer fits the selection and is removed.
        if (shown != NO_VALUE && shown != 0) {
            m_GameClientView.SetBullValue(ownView, NO_VALUE);
        }
    }
    return 0;
}

LRESULT CClientEngine::OnHintBull(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CCardControl& hand = m_GameClientView.OwnHand();
    hand.SetAllRaised(0);
    // This points into the engine state, so the arranging below reorders the stored own hand as
    // well: bull in places 0 to 2, point cards in 3 and 4.
    BYTE* cards = m_state.cbHandCardData[MeChair()];
    if (m_GameLogic.ArrangeBullCards(cards, MAX_COUNT)) {
        hand.RaiseCards(cards, 3);
        SetBullSelected(true);
        m_GameClientView.SetBullValue(OwnViewChair(), PointValue(cards + 3, 2));
    } else {
        m_GameClientView.SetBullValue(OwnViewChair(), 0);
    }
    return 0;
}

// --- open ---

LRESULT CClientEngine::OnOpenCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    CCardControl& hand = m_GameClientView.OwnHand();
    // With nothing raised, as when the timer expires on an idle player, the hint picks the bull
    // first. A player's own selection is left alone.
    if (hand.GetRaisedCount() == 0) {
        OnHintBull(0, 0);
    }
    if (IsBullSelected()) {
        hand.SetOx(true);
        hand.SetPositively(false);
        // The split reads the raised flags, so it has to run before anything lowers the cards.
        OnSplitBullCards();
        SetBullSelected(false);
    }
    KillTimer(IDI_TIME_OPEN_CARD);
    ShowOpenButtons(false);
    // Read after the block above, which is where the hand is marked as a bull. A selection that
    // forms none is sent as 0.
    const BYTE bull = hand.IsOx() ? 1 : 0;
    auto request = ZeroedRecord<OpenCardRequest>();
    request.bOx = bull;
    SendSocketData(SUB_C_OPEN_CARD, &request, sizeof request);
    const WORD ownView = OwnViewChair();
    if (bull == 0) {
        hand.SetAllRaised(0);
        m_GameClientView.SetBullValue(ownView, 0);
    }
    m_GameClientView.SetOpenTag(ownView, 1);
    hand.SetPositively(false);
    m_state.bOpenCard[MeChair()] = bull;
    PlaySound(u"OPEN_CARD");
    return 0;
}

void CClientEngine::OnSplitBullCards() {
    m_GameClientView.m_btHintOx.ShowWindow(SW_HIDE);
    CCardControl& hand = m_GameClientView.OwnHand();
    BYTE raised[MAX_COUNT];
    BYTE lowered[MAX_COUNT];
    // Both groups are copied out first, because SetCards replaces the row they come from.
    const BYTE raisedCount = hand.GetRaisedCards(raised, 1);
    const BYTE loweredCount = hand.GetRaisedCards(lowered, 0);
    const WORD ownView = OwnViewChair();
    // Only a 2 and 3 division is split, with the three staying in the hand row. Any other count
    // leaves both rows as they are.
    if (raisedCount == 2 && loweredCount == 3) {
        hand.SetCards(lowered, 3);
        m_GameClientView.m_secondCardControl[ownView].SetCards(raised, 2);
    } else if (raisedCount == 3 && loweredCount == 2) {
        hand.SetCards(raised, 3);
        m_GameClientView.m_secondCardControl[ownView].SetCards(lowered, 2);
    }
}

} // namespace Norwyn
