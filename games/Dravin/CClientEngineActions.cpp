// The player's side: the buttons and the own hand, the clocks, the automatic play and trustee mode,
// the engine's timers and the bomb voices.
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <cstring>

namespace Dravin {

namespace {

// Kinds 1 to 3 are also the size of the group to collect, so they go straight to collect(); 4
// stands for all bombs together.
constexpr BYTE KIND_SINGLES = 1;
constexpr BYTE KIND_BOMBS = 4;
// The kind pick collects bombs of four to seven equal cards.
constexpr BYTE PICK_BOMB_SMALLEST = 4;
constexpr BYTE PICK_BOMB_LARGEST = 7;
// Three is the size of the smallest bomb the pick can gather, the one made of three jokers.
constexpr BYTE MIN_BOMB_PICK = 3;
constexpr UINT WARN_SECONDS = 3;

} // namespace

// --- own actions ---

LRESULT CClientEngine::OnStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // Everything left from the last game is cleared before SendUserReady, so no clearing can fall
    // into a game that starts in answer to it.
    m_tableView.SetBombScores(0, 0, 0);
    std::memset(m_cbHandCards, 0, sizeof m_cbHandCards);
    std::memset(m_cbHandCount, 0, sizeof m_cbHandCount);
    m_cbTurnCount = 0;
    m_cbTurnType = CT_INVALID;
    std::memset(m_cbTurnCards, 0, sizeof m_cbTurnCards);
    std::memset(m_cbArrangedTurn, 0, sizeof m_cbArrangedTurn);
    // A start clock left running would reach zero and make OnEventClockTick close the main window.
    KillGameClock(IDI_START_GAME);
    m_tableView.SetCardCount(INVALID_CHAIR, 0);
    m_tableView.SetFinishRank(INVALID_CHAIR, NO_RANK);
    m_tableView.m_btStart.ShowWindow(SW_HIDE);
    m_tableView.m_scoreWindow.ShowWindow(SW_HIDE);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_tableView.m_handCardControl[seat].SetCards(nullptr, 0);
        m_tableView.m_outCardControl[seat].SetCards(nullptr, 0);
    }
    SendUserReady(nullptr, 0);
    m_tableView.RefreshView();
    return 0;
}

// The buffer must have room for HAND_COUNT cards, as that is the limit handed to the control.
BYTE CClientEngine::RaisedCards(BYTE* out) const {
    return static_cast<BYTE>(m_tableView.m_handCardControl[OWN_SEAT].GetRaisedCards(out, HAND_COUNT));
}

bool CClientEngine::VerifyOutCard() {
    // The button has to be visible but need not be enabled, because the result of this method is
    // what decides on enabling it.
    if (!IsShown(m_tableView.m_btOutCard) || m_wCurrentChair != MeChair()) {
        return false;
    }
    BYTE raised[HAND_COUNT]{};
    const BYTE count = RaisedCards(raised);
    if (count == 0) {
        return false;
    }
    m_ruleLogic.SortCardList(raised, count, SORT_BY_VALUE);
    BYTE arranged[HAND_COUNT]{};
    // The raised cards are arranged with the type on the table in view, and both the type test and
    // the comparison work on that arranged order, not on the order in which the cards were raised.
    m_ruleLogic.ArrangeCards(raised, count, arranged, m_cbTurnType);
    BYTE xiang = 0;
    if (m_ruleLogic.GetCardType(arranged, count, xiang) == CT_INVALID) {
        return false;
    }
    // On an empty table any valid type may lead. Otherwise the play must also beat
    // m_cbArrangedTurn.
    return m_cbTurnCount == 0 ||
           m_ruleLogic.CompareCard(m_cbArrangedTurn, arranged, m_cbTurnCount, count, m_cbTurnExtra);
}

LRESULT CClientEngine::OnOutCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CTableView& view = m_tableView;
    // The cards are not verified again below, so the enabled button stands for VerifyOutCard's
    // approval. Code that calls this directly has to enable the button first, as AutoOutCard does.
    if (!IsShown(view.m_btOutCard) || !IsEnabled(view.m_btOutCard)) {
        return 0;
    }
    // The clock and buttons go first, so neither a further tick nor a second click can send
    // another play for this turn.
    KillGameClock(IDI_OUT_CARD);
    HideTurnButtons();
    auto request = ZeroedRecord<OutCardRequest>();
    // The raised cards must be read before ShowOwnHand, which loads the control with a new hand.
    const BYTE count = RaisedCards(request.cbCardData);
    request.cbCardCount = count;
    m_ruleLogic.SortCardList(request.cbCardData, count, SORT_BY_VALUE);
    BYTE arranged[HAND_COUNT]{};
    m_ruleLogic.ArrangeCards(request.cbCardData, count, arranged, m_cbTurnType);
    BYTE xiang = 0;
    // The types are ordered with the bombs at the top: anything below CT_BOMB gets the plain
    // sound, the rest a voice.
    if (m_ruleLogic.GetCardType(arranged, count, xiang) < CT_BOMB) {
        PlaySound(u"OUT_CARD");
    } else {
        PlayBombVoice(MeChair(), 4);
    }
    view.m_outCardControl[OWN_SEAT].SetCards(request.cbCardData, count);
    const WORD me = MeChair();
    // The hand shrinks at once, without waiting for the server; CheckOutCard and its echo rule
    // depend on this. With 10 cards held and 3 played, the count becomes 7 and the bytes from
    // index 7 on are zeroed. If the cards cannot be removed, the count stays as it was.
    if (m_ruleLogic.RemoveCards(request.cbCardData, count, m_cbHandCards, m_cbHandCount[me])) {
        m_cbHandCount[me] = static_cast<BYTE>(m_cbHandCount[me] - count);
        std::memset(m_cbHandCards + m_cbHandCount[me], 0, HAND_COUNT - m_cbHandCount[me]);
    }
    ShowOwnHand();
    // Only the count byte and the cards used are sent, so a play of 5 cards takes 6 bytes and not
    // the whole record.
    SendSocketData(SUB_C_OUT_CARD, &request, static_cast<WORD>(count + 1));
    view.RefreshView();
    return 0;
}

LRESULT CClientEngine::OnPassCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CTableView& view = m_tableView;
    // The button is disabled while leading, so a pass asked for by the hint or the clock is also
    // dropped here when there is nothing to beat.
    if (!IsShown(view.m_btPassCard) || !IsEnabled(view.m_btPassCard)) {
        return 0;
    }
    KillGameClock(IDI_OUT_CARD);
    HideTurnButtons();
    // The pass is only reported. m_wCurrentChair is not moved on here.
    SendSocketData(SUB_C_PASS_CARD);
    view.m_outCardControl[OWN_SEAT].SetCards(nullptr, 0);
    PlaySound(u"PASS_CARD");
    view.RefreshView();
    return 0;
}

LRESULT CClientEngine::OnHint(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CardSet play;
    if (!m_ruleLogic.SearchBeatingPlay(m_cbHandCards, m_cbHandCount[MeChair()], m_cbArrangedTurn,
                                       m_cbTurnCount, play)) {
        // With nothing in the hand that beats the table, the hint does not just say so: it passes
        // the turn.
        return OnPassCard(0, 0);
    }
    m_tableView.m_handCardControl[OWN_SEAT].RaiseCards(play.cards, play.count);
    // The suggested play gets no special treatment and must satisfy VerifyOutCard like cards
    // raised by hand.
    m_tableView.m_btOutCard.EnableWindow(VerifyOutCard() ? TRUE : FALSE);
    m_tableView.RefreshView();
    return 0;
}

LRESULT CClientEngine::OnSortCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_cbSortMode = m_cbSortMode == SORT_BY_GROUP ? SORT_BY_VALUE : SORT_BY_GROUP;
    // The image names the mode the next click leads to, not the one in force.
    m_tableView.m_btSortCard.SetButtonImage(m_cbSortMode == SORT_BY_GROUP ? IDB_SORT_BY_VALUE
                                                                          : IDB_SORT_BY_COUNT,
                                            AfxGetInstanceHandle(), false, false);
    if (m_cbHandCount[MeChair()] > 0) {
        ShowOwnHand();
    }
    m_tableView.RefreshView();
    return 0;
}

// The own hand in the sort mode; the stored hand keeps its value order.
void CClientEngine::ShowOwnHand() {
    const BYTE count = m_cbHandCount[MeChair()];
    BYTE shown[HAND_COUNT]{};
    std::memcpy(shown, m_cbHandCards, count);
    // Only the copy is reordered. Sorting m_cbHandCards by group would move the jokers away from
    // the places where PickCardsOfKind expects them.
    m_ruleLogic.SortCardList(shown, count, m_cbSortMode);
    m_tableView.m_handCardControl[OWN_SEAT].SetCards(shown, count);
}

LRESULT CClientEngine::OnTrustee(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    SetTrusteeMode(m_cbTrustee == 0);
    return 0;
}

// A looker keeps no trustee mode of its own: it clears the flag and sends nothing.
void CClientEngine::SetTrusteeMode(bool on) {
    // The count of timeouts starts again on each switch, so a player who leaves trustee mode has
    // three fresh ones before it comes back by itself.
    m_wTimeoutCount = 0;
    m_cbTrustee = on ? 1 : 0;
    if (IsLookonMode()) {
        return;
    }
    m_tableView.m_btTrustee.SetButtonImage(on ? IDB_CANCEL_TRUSTEE : IDB_TRUSTEE, AfxGetInstanceHandle(),
                                           false, false);
    // Without a message sink only the text is left out; the server is still told.
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendSystemText(on ? u"您选择了托管功能." : u"您取消了托管功能.");
    }
    auto request = ZeroedRecord<TrusteeRequest>();
    request.cbTrustee = on ? 1 : 0;
    SendSocketData(SUB_C_TRUSTEE, &request, sizeof request);
}

LRESULT CClientEngine::PickCardsOfKind(WPARAM wParam, LPARAM /*lParam*/) {
    const WORD me = MeChair();
    const BYTE handCount = m_cbHandCount[me];
    // The range is tested on the full wParam before it is narrowed to a byte, where 257 would turn
    // into 1. A kind larger than the hand is refused too: one card holds no pair. The singles
    // button stands in for the state of all the kind buttons.
    if (!IsShown(m_tableView.m_btSingles) || !IsEnabled(m_tableView.m_btSingles) || wParam < KIND_SINGLES ||
        wParam > KIND_BOMBS || wParam > handCount) {
        return 0;
    }
    const BYTE kind = static_cast<BYTE>(wParam);
    CardGroupTable groups;
    m_ruleLogic.AnalyseCardGroups(m_cbHandCards, handCount, groups);
    CCardControl& hand = m_tableView.m_handCardControl[OWN_SEAT];
    // The old selection is lowered first, so the pick replaces it and does not add to it.
    hand.SetAllRaised(0);
    BYTE picked[HAND_COUNT]{};
    int count = 0;
    const auto collect = [&](BYTE size) {
        // groups.count holds groups, not cards. Three pairs give count[1] = 3, so 3 * 2 = 6 cards
        // are appended behind those already picked.
        const int cards = groups.count[size - 1] * size;
        std::memcpy(picked + count, groups.cards[size - 1], cards);
        count += cards;
    };
    if (kind < KIND_BOMBS) {
        collect(kind);
        hand.RaiseCards(picked, count);
        m_tableView.RefreshView();
        return 0;
    }
    for (BYTE size = PICK_BOMB_SMALLEST; size <= PICK_BOMB_LARGEST && size <= handCount; ++size) {
        collect(size);
    }
    const BYTE* cards = m_cbHandCards;
    // The hand is in value order with big jokers first, so a big one at index 0 and a small one at
    // index 3 mean that the first four cards are all jokers, as in big, big, small, small.
    if (handCount >= 4 && cards[0] == BIG_JOKER && cards[3] == SMALL_JOKER) {
        std::memcpy(picked + count, cards, 4);
        // Three jokers fit the same way, as in big, small, small or big, big, small. The test of
        // the fourth card keeps this to exactly three, and the handCount test stops it from being
        // read in a hand of three.
        count += 4;
    } else if (handCount >= 3 && cards[0] == BIG_JOKER && cards[2] == SMALL_JOKER &&
               (handCount < 4 || cards[3] != SMALL_JOKER)) {
        std::memcpy(picked + count, cards, 3);
        count += 3;
    }
    // With no bomb found, nothing is raised and the hand stays lowered.
    if (count >= MIN_BOMB_PICK) {
        hand.RaiseCards(picked, count);
    }
    m_tableView.RefreshView();
    return 0;
}

LRESULT CClientEngine::OnCardClicked(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    PlaySound(u"CLICK_CARD");
    CCardControl& hand = m_tableView.m_handCardControl[OWN_SEAT];
    BYTE raised[HAND_COUNT]{};
    // Exactly two raised cards are taken as the ends to build a straight from. If the hand cannot
    // complete one, the two stay raised as they are.
    if (RaisedCards(raised) == 2) {
        CardSet straight;
        if (m_ruleLogic.CompleteStraight(m_cbHandCards, m_cbHandCount[MeChair()], raised[0], raised[1],
                                         straight)) {
            hand.SetAllRaised(0);
            hand.RaiseCards(straight.cards, straight.count);
        }
    }
    // Tested last, since the completed straight may have changed the selection.
    m_tableView.m_btOutCard.EnableWindow(VerifyOutCard() ? TRUE : FALSE);
    m_tableView.RefreshView();
    return 0;
}

LRESULT CClientEngine::OnLastRound(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // A second press ends the display early; otherwise the timer does so after 1000 milliseconds.
    if (m_cbLastRoundFlag != 0) {
        EndLastRound();
        m_tableView.RefreshView();
        return 0;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ShowEntry(chair, m_previousRound[chair]);
    }
    m_cbLastRoundFlag = 1;
    m_tableView.SetLastRoundFlag(true);
    m_tableView.RefreshView();
    SetTimer(IDI_LAST_ROUND, LAST_ROUND_DISPLAY);
    return 0;
}

// --- automatic play ---

bool CClientEngine::AutoOutCard() {
    if (!IsOwnTurn()) {
        return false;
    }
    CTableView& view = m_tableView;
    // An enabled button means valid cards are already raised, so the player's own selection is
    // played before anything is searched.
    if (IsEnabled(view.m_btOutCard) && IsShown(view.m_btOutCard)) {
        OnOutCard(0, 0);
        return true;
    }
    // The leader cannot pass, so a play is searched against a count of 0, an empty table.
    if (m_cbTurnCount == 0) {
        CardSet play;
        if (m_ruleLogic.SearchBeatingPlay(m_cbHandCards, m_cbHandCount[MeChair()], m_cbArrangedTurn, 0,
                                          play)) {
            // OnOutCard refuses to run while the button is disabled, so it is enabled by hand for
            // the play just found.
            view.m_btOutCard.EnableWindow(TRUE);
            view.m_handCardControl[OWN_SEAT].RaiseCards(play.cards, play.count);
            OnOutCard(0, 0);
        }
        // True says that it was the own turn, even if the search found nothing to play.
        return true;
    }
    // With cards to beat and none ready, the automatic play passes without searching for a
    // stronger play.
    OnPassCard(0, 0);
    return true;
}

bool CClientEngine::PlayBombVoice(WORD chair, BYTE xiang) {
    // Voices are asked for only for sizes 4 to 12 and a chair with a user in it.
    if (chair > 3 || xiang < 4 || xiang > 12 || GetTableUserItem(chair) == nullptr) {
        return false;
    }
    CString name;
    // A female player's bomb of size 5 gives the name GIRL_5.
    name.Format(u"%s%d", IsFemale(chair) ? u"GIRL_" : u"BOY_", static_cast<int>(xiang));
    PlaySound(name);
    return true;
}

// --- clocks and timers ---

bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    const bool own = chair == MeChair() && !IsLookonMode();
    switch (clockId) {
    case IDI_OUT_CARD:
        // Each client acts only on its own chair's clock. Ticks for other chairs and for lookers
        // count as handled and do nothing.
        if (own) {
            OnTurnClockTick(chair, secondsLeft);
        }
        return true;
    case IDI_START_GAME:
        if (secondsLeft == 0) {
            if (own) {
                if (CWnd* mainWindow = AfxGetMainWnd()) {
                    // The close is posted and not sent, so it is handled after this tick has
                    // returned.
                    mainWindow->PostMessage(WM_CLOSE);
                }
            }
            return false;
        }
        if (own && secondsLeft <= WARN_SECONDS) {
            PlaySound(u"GAME_WARN");
        }
        return true;
    default:
        return false;
    }
}

void CClientEngine::OnTurnClockTick(WORD chair, UINT secondsLeft) {
    // A turn starts at 30 seconds, so in trustee mode the action comes at 28, the first whole
    // second below 29. Without it, the clock has to reach zero.
    if (secondsLeft == 0 || (m_cbTrustee != 0 && secondsLeft < TRUSTEE_SECONDS)) {
        // The && counts a timeout only outside trustee mode. The third one in a row of counts, 1,
        // 2, 3, calls SetTrusteeMode, which sets m_cbTrustee, so the test below already takes the
        // automatic branch in the same tick.
        if (m_cbTrustee == 0 && ++m_wTimeoutCount >= TRUSTEE_TIMEOUTS) {
            SetTrusteeMode(true);
        }
        // A player who merely ran out of time passes when there are cards to beat. When leading,
        // where no pass is possible, AutoOutCard has to find a play.
        if (m_cbTrustee == 0 && m_cbTurnCount > 0) {
            OnPassCard(0, 0);
        } else {
            AutoOutCard();
        }
        return;
    }
    // A hand smaller than the play on the table gets no warning. StartTurnClock gives it just 3
    // seconds, and each of those ticks would sound.
    if (secondsLeft <= WARN_SECONDS && m_cbHandCount[chair] >= m_cbTurnCount) {
        PlaySound(u"GAME_WARN");
    }
}

void CClientEngine::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_MOST_CARD:
        OnMostCardTimer();
        return;
    case IDI_DISPATCH_CARD:
        OnDispatchTick();
        return;
    case IDI_LAST_ROUND:
        EndLastRound();
        m_tableView.RefreshView();
        return;
    default:
        CTovrelEngine::OnTimer(id);
    }
}

void CClientEngine::OnMostCardTimer() {
    // A window timer repeats until it is killed, and this step must happen once.
    KillTimer(IDI_MOST_CARD);
    const WORD chair = m_wMostChair;
    // The turn passes to the standing chair before the calls below, because IsOwnTurn and
    // VerifyOutCard read m_wCurrentChair.
    m_wCurrentChair = chair;
    m_wMostChair = INVALID_CHAIR;
    for (CCardControl& control : m_tableView.m_outCardControl) {
        control.SetCards(nullptr, 0);
    }
    if (IsOwnTurn()) {
        ActiveTovrel();
        // The standing chair leads anew, so there is nothing to pass on.
        ShowTurnButtons(false);
    }
    // The chair may be INVALID_CHAIR, and then no clock is started.
    if (IsTableChair(chair)) {
        SetGameClock(chair, IDI_OUT_CARD, TURN_SECONDS);
    }
    m_tableView.RefreshView();
}

// --- the own turn's buttons ---

// Out follows the raised selection; the hint is always offered.
void CClientEngine::ShowTurnButtons(bool passEnabled) {
    CTableView& view = m_tableView;
    // The out button is shown before VerifyOutCard is called at the end, which returns false while
    // it is hidden.
    view.m_btOutCard.ShowWindow(SW_SHOW);
    view.m_btPassCard.ShowWindow(SW_SHOW);
    view.m_btHint.ShowWindow(SW_SHOW);
    view.m_btHint.EnableWindow(TRUE);
    view.m_btPassCard.EnableWindow(passEnabled ? TRUE : FALSE);
    view.m_btOutCard.EnableWindow(VerifyOutCard() ? TRUE : FALSE);
}

void CClientEngine::HideTurnButtons() {
    CTableView& view = m_tableView;
    for (CSkinButton* button : {&view.m_btOutCard, &view.m_btPassCard, &view.m_btHint}) {
        // Both are changed because OnOutCard and OnPassCard test for visible and enabled, and
        // AutoOutCard takes an enabled out button as a selection ready to play.
        button->ShowWindow(SW_HIDE);
        button->EnableWindow(FALSE);
    }
}

void CClientEngine::StartTurnClock(WORD chair) {
    // A chair with 2 cards facing a play of 5 gets the short clock of 3 seconds. With 5 cards
    // against 5, or on an empty table, it gets the full 30.
    const bool shortTurn = m_cbTurnCount > 0 && m_cbHandCount[chair] < m_cbTurnCount;
    SetGameClock(chair, IDI_OUT_CARD, shortTurn ? SHORT_TURN_SECONDS : TURN_SECONDS);
}

} // namespace Dravin
