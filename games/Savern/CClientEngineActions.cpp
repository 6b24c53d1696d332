// The own player's actions: ready, play, pass, hint and the automatic play at the clock's end.
#include "CClientEngine.h"

#include <algorithm>
#include <cstring>

namespace Savern {

namespace {

constexpr BYTE THREE_OF_SPADES = 0x33;

} // namespace

// --- the rules on the own hand ---

// The hand keeps the server's order; the rules take it sorted.
void CClientEngine::SortedHand(BYTE out[HAND_COUNT]) const {
    // All HAND_COUNT bytes are copied but only the first m_handCount are sorted, so callers must
    // pass m_handCount along with the result.
    std::memcpy(out, m_handCards, HAND_COUNT);
    m_gameLogic.SortCardList(out, m_handCount);
}

// Works on a sorted copy, so the hand on screen keeps its order. The turn fields go in as they
// stand, with a count of 0 when a lead is due.
bool CClientEngine::SearchOwnHand(SearchResult& result) const {
    BYTE hand[HAND_COUNT];
    SortedHand(hand);
    return m_gameLogic.SearchBeatingPlay(hand, m_handCount, m_turnCards, m_turnCount, m_turnType, result);
}

// Passing is open only when the search finds no answer; a player who can beat the standing play
// has to play. The found cards are dropped, as only success counts.
bool CClientEngine::CanPassTurn() const {
    if (m_turnCount == 0) {
        return false;
    }
    SearchResult result{};
    return !SearchOwnHand(result);
}

bool CClientEngine::VerifyOutCard() const {
    const CCardControl& hand = m_tableView.m_handCardControl;
    // A visible play button stands for the own turn. The card count is checked because
    // GetRaisedCards may write one byte for each card of the control into the fixed buffer below.
    if (!m_tableView.m_btOutCard.IsWindowVisible() || hand.GetCardCount() > MAX_CARD_COUNT) {
        return false;
    }
    BYTE cards[MAX_CARD_COUNT]{};
    const int raised = hand.GetRaisedCards(cards);
    if (raised == 0 || raised > HAND_COUNT) {
        return false;
    }
    const BYTE count = static_cast<BYTE>(raised);
    // The cards come in the order of the hand, so they are sorted before their type is read and
    // compared.
    m_gameLogic.SortCardList(cards, count);
    if (m_gameLogic.GetCardType(cards, count) == CT_ERROR) {
        return false;
    }
    // The hand's first play must hold the three of spades.
    if (MeChair() == m_startChair && m_handCount == HAND_COUNT &&
        std::find(cards, cards + count, THREE_OF_SPADES) == cards + count) {
        return false;
    }
    // A lead needs no more than a valid type; otherwise the cards must also beat the standing
    // play.
    return m_turnCount == 0 || m_gameLogic.CompareCard(cards, m_turnCards, count, m_turnCount);
}

// --- engine messages ---

LRESULT CClientEngine::OnMessageStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OnStart();
    return 0;
}

LRESULT CClientEngine::OnMessageOutCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OnOutCard();
    return 0;
}

LRESULT CClientEngine::OnMessagePassCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OnPassCard();
    return 0;
}

LRESULT CClientEngine::OnMessageHint(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OnHint();
    return 0;
}

LRESULT CClientEngine::OnMessageCardClicked(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // The button is judged anew after a click, and its state is what OnOutCard later relies on.
    m_tableView.m_btOutCard.EnableWindow(VerifyOutCard());
    return 0;
}

// --- actions ---

void CClientEngine::OnStart() {
    // A looker has nobody to get ready.
    if (IsLookonMode()) {
        return;
    }
    // Reached from the start button or from its clock at zero. The hand and turn fields go back to
    // a due lead before the view is emptied.
    m_handCount = 0;
    m_turnCount = 0;
    m_turnType = CT_ERROR;
    m_leadChair = INVALID_CHAIR;
    std::memset(m_handCards, 0, sizeof m_handCards);
    std::memset(m_turnCards, 0, sizeof m_turnCards);
    // Stopped here so that a start by button is not followed by a second one at the time-out.
    KillGameClock(IDI_START_GAME);
    CTableView& view = m_tableView;
    view.SetBombCount(ALL_SEATS, 0);
    view.SetCardCount(ALL_SEATS, 0);
    view.SetPassMark(ALL_SEATS, 0);
    view.m_btStart.ShowWindow(SW_HIDE);
    view.ShowScoreWindow(false);
    view.m_handCardControl.SetCards(nullptr, 0);
    view.m_handCardControl.SetSelectable(false);
    for (CCardControl& other : view.m_otherHandControl) {
        other.SetCards(nullptr, 0);
    }
    for (CCardControl& played : view.m_playedCardControl) {
        played.SetCards(nullptr, 0);
    }
    SendUserReady(nullptr, 0);
    Repaint();
}

// The buttons are disabled as well as hidden because OnPassCard tests only the enabled state; a
// message arriving late then sends nothing.
void CClientEngine::HideActionButtons() {
    CTableView& view = m_tableView;
    view.m_btOutCard.ShowWindow(SW_HIDE);
    view.m_btOutCard.EnableWindow(FALSE);
    view.m_btPassCard.ShowWindow(SW_HIDE);
    view.m_btPassCard.EnableWindow(FALSE);
    view.m_btHint.ShowWindow(SW_HIDE);
}

// The rules are not tested again here: an enabled button means that VerifyOutCard or the hint has
// accepted the cards.
void CClientEngine::OnOutCard() {
    const CSkinButton& play = m_tableView.m_btOutCard;
    if (!play.IsWindowEnabled() || !play.IsWindowVisible()) {
        return;
    }
    const CCardControl& hand = m_tableView.m_handCardControl;
    if (hand.GetCardCount() > MAX_CARD_COUNT) {
        return;
    }
    BYTE cards[MAX_CARD_COUNT]{};
    const int raised = hand.GetRaisedCards(cards);
    if (raised == 0 || raised > HAND_COUNT) {
        return;
    }
    const BYTE count = static_cast<BYTE>(raised);
    m_gameLogic.SortCardList(cards, count);
    SendPlay(cards, count);
}

// Sends the play, shows it at the own seat and takes it out of the hand.
void CClientEngine::SendPlay(const BYTE cards[], BYTE count) {
    // The clock stops first, so the time-out cannot play a second time for the same turn.
    KillGameClock(IDI_OUT_CARD);
    HideActionButtons();
    auto request = ZeroedRecord<OutCardRequest>();
    request.cardCount = count;
    std::memcpy(request.cards, cards, count);
    // Only the count byte and the cards in use are sent: five cards make 6 bytes.
    SendSocketData(SUB_C_OUT_CARD, &request, static_cast<WORD>(1 + count));
    PlaySound(u"OUT_CARD");
    ShowPlayed(MeChair(), cards, count);
    // The count drops only if the removal succeeds, so it keeps matching m_handCards.
    if (m_gameLogic.RemoveCards(cards, count, m_handCards, m_handCount)) {
        m_handCount = static_cast<BYTE>(m_handCount - count);
    }
    ShowHand();
    Repaint();
}

void CClientEngine::OnPassCard() {
    if (!m_tableView.m_btPassCard.IsWindowEnabled()) {
        return;
    }
    KillGameClock(IDI_OUT_CARD);
    HideActionButtons();
    SendSocketData(SUB_C_PASS_CARD);
    // Clears the seat's earlier play, so that the pass mark does not stand beside old cards.
    ShowPlayed(MeChair(), nullptr, 0);
    m_tableView.SetPassMark(OWN_SEAT, 1);
    PlaySound(u"OUT_CARD");
    // Setting the hand again lowers any cards the player had raised.
    ShowHand();
    Repaint();
}

void CClientEngine::OnHint() {
    SearchResult result{};
    if (SearchOwnHand(result)) {
        m_tableView.m_btOutCard.EnableWindow(TRUE);
        // RaiseCards lowers the other cards first, so a following play sends just the hint.
        m_tableView.m_handCardControl.RaiseCards(result.cards, result.count);
    } else if (m_turnCount > 0) {
        OnPassCard();
    }
}

// Plays what the search finds, whatever the player has raised. Without a find it tries to pass,
// which does nothing while the pass button is disabled.
void CClientEngine::AutoOutCard() {
    SearchResult result{};
    if (SearchOwnHand(result)) {
        SendPlay(result.cards, result.count);
    } else {
        OnPassCard();
    }
}

} // namespace Savern
