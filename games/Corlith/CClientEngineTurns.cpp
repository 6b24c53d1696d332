// The playing phase: plays and passes from the server, the own plays and passes, the automatic actions
// on the play clock, the game end and the way out after it.
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstdlib>

namespace Corlith {

namespace {

// Clock length for the leader when OnNewRoundTimer opens a round; the turns started with
// StartPlayClock take theirs from PlaySecondsFor.
constexpr UINT PLAY_SECONDS = 20;
// The counter is raised before the comparison, so ticks 1 to 5 only count and the pass goes out on
// tick 6. AUTO_FINISH_TICKS works the same way and fires on tick 3.
constexpr BYTE AUTO_PASS_TICKS = 5;
constexpr BYTE AUTO_FINISH_TICKS = 2;
// The count is raised before TimeoutPlay compares it, so the first two expired clocks still pass
// or play a card and the third leaves the table.
constexpr BYTE TIMEOUTS_BEFORE_LEAVE = 3;
// Counts cards, not steps: a pair straight reaches it with four pairs.
constexpr BYTE LONG_STRAIGHT = 8;

} // namespace

// --- plays and passes from the server ---

bool CClientEngine::OnSubOutCard(const OutCardRecord& record) {
    CTableView& view = m_tableView;
    const WORD player = record.wOutChair;
    const WORD next = record.wNextChair;
    const BYTE count = record.cbCardCount;
    const BYTE* cards = record.cbCardData;

    // The automatic pass and the automatic finish share this counter, so every play or pass has to
    // restart it for the next turn.
    m_tickCount = 0;
    m_autoFinish = false;
    // A play can arrive while the pause before a new round is still running. Left alive, the timer
    // would wipe the rows and put the clock back on the old leader.
    KillTimer(IDI_NEW_ROUND);
    KillGameClock(IDI_OUT_CARD);
    KillTimer(IDI_LAST_TURN_END);
    view.m_bottomBacksShown = view.m_bottomCardsShown = false;

    // The subtraction is done in int, so 3 cards minus 5 gives -2 and is clamped to 0 instead of
    // wrapping around in a BYTE.
    m_cardCount[player] = static_cast<BYTE>(std::max(0, m_cardCount[player] - count));
    RefreshSideCounts();
    if (record.cbTaskDone[MeChair()] == 1) {
        SetTimer(IDI_TASK_PICTURE, ANIMATION_INTERVAL);
    }

    // The player's former play has to move to m_previousRound before the new one overwrites it.
    // All MAX_COUNT slots are copied and cleared so that no cards of a longer play stay behind a
    // shorter one.
    std::copy_n(m_currentRound.cards[player], MAX_COUNT, m_previousRound.cards[player]);
    m_previousRound.counts[player] = m_currentRound.counts[player];
    std::fill_n(m_currentRound.cards[player], MAX_COUNT, 0);
    std::copy_n(cards, count, m_currentRound.cards[player]);
    m_currentRound.counts[player] = count;

    if (m_roundCount >= 1) {
        view.m_btLastTurn.EnableWindow(TRUE);
    }
    // The history moves on before the play is recorded, so the play that hands the turn to the own
    // chair is already the first one in the new entry.
    if (next == MeChair()) {
        AdvanceRound();
    }
    RecordPlayInRound(player, cards, count);
    CountPlayedCards(cards, count);
    m_freeLead = false;
    m_currentChair = next;

    // The own play was drawn by ShowOwnPlay when it was sent. A looker-on sends nothing, so there
    // the row of the own chair has to be drawn from the record.
    if (player != MeChair() || IsLookonMode()) {
        ShowRow(SeatOf(player), cards, count);
    }
    // Read before m_turnCount takes the new count below; afterwards a lead could no longer be told
    // from an answer.
    const bool led = m_turnCount == 0;
    if (led) {
        for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
            if (seat != SeatOf(player)) {
                ClearRow(seat);
            }
        }
        view.SetPassMark(INVALID_CHAIR, 0);
    }
    // The turn play is kept as a sorted copy, while m_currentRound and the round history keep the
    // order of the record.
    m_turnCount = count;
    std::fill_n(m_turnCards, MAX_COUNT, 0);
    std::copy_n(cards, count, m_turnCards);
    m_gameLogic.SortCardList(m_turnCards, m_turnCount);
    m_turnType = m_gameLogic.GetCardType(m_turnCards, m_turnCount);

    // DecideOwnFollow depends on the turn fields set just above. The buttons come first because
    // CheckOutCard answers false as long as the play button is hidden.
    if (!IsLookonMode() && next == MeChair()) {
        if (record.cbOwnClock == 0) {
            ActiveTovrel();
            ShowActionButtons(false, true, true);
            view.m_btOutCard.EnableWindow(CheckOutCard() ? TRUE : FALSE);
        }
        // When the own play comes straight back to the own chair, the next play is a free lead,
        // but m_turnCount still holds the old play until StartNewRoundAfter runs. The argument
        // carries that fact.
        DecideOwnFollow(player == next);
    }
    AnnouncePlay(player, cards, count, m_turnType, !led);
    StartSpecialAnimation(player, m_turnType, count, false);

    // A player's hand shrinks when the play is sent; a looker-on's view of it shrinks here. The
    // count is lowered only if RemoveCards succeeds, so it stays in step with the array.
    if (IsLookonMode() && player == MeChair() &&
        m_gameLogic.RemoveCards(cards, count, m_handCards, m_handCount)) {
        m_handCount = static_cast<BYTE>(m_handCount - count);
        ShowHand();
    }

    // The same chair twice means that nobody answers and the round is over. INVALID_CHAIR means
    // that no turn follows, so no clock is started.
    if (next == player) {
        StartNewRoundAfter(player, record.cbOwnClock);
    } else if (next != INVALID_CHAIR) {
        view.SetPassMark(SeatOf(next), 0);
        ClearRow(SeatOf(next));
        StartPlayClock(next, record.cbOwnClock, PlaySecondsFor(next));
    }
    return true;
}

// m_roundCount is the index of the current entry, not a number of entries. It stops at
// ROUND_HISTORY - 1, which lets RecordPlayInRound use it without a range check.
void CClientEngine::AdvanceRound() {
    if (m_roundCount < ROUND_HISTORY - 1) {
        ++m_roundCount;
        return;
    }
    // A long game keeps the latest rounds: the oldest entry makes room for the new one.
    std::copy(m_roundHistory + 1, m_roundHistory + ROUND_HISTORY, m_roundHistory);
    m_roundHistory[ROUND_HISTORY - 1] = RoundCards{};
}

// A pass is recorded with nullptr and 0: nothing is read from cards, and the empty row with count
// 0 stands for the pass.
void CClientEngine::RecordPlayInRound(WORD chair, const BYTE cards[], BYTE count) {
    RoundCards& round = m_roundHistory[m_roundCount];
    std::fill_n(round.cards[chair], MAX_COUNT, 0);
    std::copy_n(cards, count, round.cards[chair]);
    round.counts[chair] = count;
}

void CClientEngine::CountPlayedCards(const BYTE cards[], BYTE count) {
    for (int i = 0; i < count; ++i) {
        // Slots start at logic value 3, so a card of value 3 goes to slot 0 and one of value 10 to
        // slot 7.
        const int index = m_gameLogic.GetCardLogicValue(cards[i]) - 3;
        // Each joker exists once, so its slot is set rather than counted; seeing the same joker
        // again changes nothing.
        if (cards[i] == BIG_JOKER || cards[i] == SMALL_JOKER) {
            m_playedPerValue[index] = 1;
            m_remainingPerValue[index] = 0;
        } else {
            ++m_playedPerValue[index];
            if (m_remainingPerValue[index] > 0) {
                --m_remainingPerValue[index];
            }
        }
    }
    // The counter window takes both tables in one array: the first COUNTER_VALUES entries are the
    // played cards, the rest are the remaining ones.
    BYTE tables[2 * COUNTER_VALUES];
    std::copy_n(m_playedPerValue, COUNTER_VALUES, tables);
    std::copy_n(m_remainingPerValue, COUNTER_VALUES, tables + COUNTER_VALUES);
    m_tableView.m_cardCounter.SetCounts(tables);
}

// Whether the own hand can answer the turn play, and whether the rest of it goes in one play.
void CClientEngine::DecideOwnFollow(bool playerIsNext) {
    // A reference into the view: what is stored here is what OnOutCardClockTick reads to decide on
    // the automatic pass.
    bool& cannotBeat = m_tableView.m_cannotBeat;
    const BYTE handType = m_gameLogic.GetCardType(m_handCards, m_handCount);
    const bool pair = m_handCount == 2 && handType == CT_PAIR;
    const bool rocket = m_handCount == 2 && handType == CT_ROCKET;
    // On a free lead only a single card, a pair or a rocket counts as a hand that goes out in one
    // play. Other one-play hands, such as a triple, are left to the player.
    if (m_turnCount == 0) {
        m_autoFinish = m_handCount == 1 || pair || rocket;
        return;
    }
    BYTE turn[MAX_COUNT];
    BYTE hand[MAX_COUNT];
    BYTE play[MAX_COUNT];
    // The search gets copies, so m_turnCards and m_handCards stay as they are whatever it does
    // with its arrays.
    std::copy_n(m_turnCards, MAX_COUNT, turn);
    std::copy_n(m_handCards, MAX_COUNT, hand);
    cannotBeat = m_searchLogic.SearchBeatingPlay(turn, m_turnCount, hand, m_handCount, play) == 0;
    // Against a rocket the flag is cleared although the search finds nothing, so no early pass is
    // sent; the player passes by hand or when the clock runs out.
    if (m_turnType == CT_ROCKET) {
        cannotBeat = false;
    }
    // True only when the play would empty the hand. A pair facing a single does not qualify: even
    // if one of its cards wins, the other stays. A pair facing a lower pair does, and so does a
    // pair or single on the player's own free lead. A rocket qualifies against anything.
    m_autoFinish = (playerIsNext && m_handCount == 1) || (m_handCount == 1 && !cannotBeat) ||
                   (pair && m_turnType == CT_PAIR && !cannotBeat) || (playerIsNext && pair) || rocket;
}

// Closes a round that nobody answered. The leader's play is copied into a fresh history entry and
// its row stays visible, while the other chairs get a pass mark, until OnNewRoundTimer clears the
// table.
void CClientEngine::StartNewRoundAfter(WORD leader, BYTE ownClock) {
    AdvanceRound();
    // AdvanceRound blanks an entry only when it shifts a full history, so the entry is blanked
    // here for the other case.
    m_roundHistory[m_roundCount] = RoundCards{};
    RecordPlayInRound(leader, m_currentRound.cards[leader], m_currentRound.counts[leader]);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair != leader) {
            std::fill_n(m_currentRound.cards[chair], MAX_COUNT, 0);
            m_currentRound.counts[chair] = 0;
            m_tableView.SetPassMark(SeatOf(chair), 1);
            ClearRow(SeatOf(chair));
        }
    }
    ClearTurn();
    // Has to be set whenever the timer may fire, because OnNewRoundTimer does nothing without a
    // leader.
    m_roundLeader = leader;
    if (ownClock == 0) {
        SetTimer(IDI_NEW_ROUND, NEW_ROUND_DELAY);
    }
}

void CClientEngine::OnNewRoundTimer() {
    if (m_roundLeader == INVALID_CHAIR) {
        return;
    }
    const WORD leader = m_roundLeader;
    // Taking the leader out makes the handler run once per round; a further tick finds
    // INVALID_CHAIR and returns.
    m_roundLeader = INVALID_CHAIR;
    KillTimer(IDI_NEW_ROUND);
    m_tableView.SetPassMark(INVALID_CHAIR, 0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        ClearRow(seat);
    }
    if (!IsLookonMode() && leader == MeChair()) {
        ActiveTovrel();
        ShowActionButtons(false, false, false);
        m_tableView.m_btOutCard.EnableWindow(CheckOutCard() ? TRUE : FALSE);
    }
    SetGameClock(leader, IDI_OUT_CARD, PLAY_SECONDS);
    Repaint();
}

void CClientEngine::AnnouncePlay(WORD chair, const BYTE cards[], BYTE count, BYTE type, bool answered) {
    static constexpr const char* MALE_BIG[] = {"bbig", "bbig2", "bbig3"};
    static constexpr const char* FEMALE_BIG[] = {"gbig", "gbig2", "gbig3"};
    // Bombs and rockets keep their own voice. For other answers the six outcomes split evenly: 1
    // to 3 pick a "big" call, so 2 gives "bbig2" or "gbig2", while 0, 4 and 5 fall through to the
    // voice of the cards.
    if (answered && type != CT_BOMB && type != CT_ROCKET) {
        std::srand(GetTickCount());
        const int choice = std::rand() % 6;
        if (choice >= 1 && choice <= 3) {
            PlayVoice(chair, IsMaleVoice(chair) ? MALE_BIG[choice - 1] : FEMALE_BIG[choice - 1]);
            return;
        }
    }
    PlayCardVoice(type, cards, count, chair);
}

// Planes with wings, long straights, bombs and rockets hide the hand and run their animation.
bool CClientEngine::StartSpecialAnimation(WORD chair, BYTE type, BYTE count, bool gameEnd) {
    const char* sound = nullptr;
    UINT_PTR timer = 0;
    if (type == CT_PLANE_WITH_SINGLES || type == CT_PLANE_WITH_PAIRS) {
        sound = "Corlith\\sound\\airplane.ogg";
        timer = IDI_PLANE;
    } else if ((type == CT_STRAIGHT || type == CT_PAIR_STRAIGHT) && count >= LONG_STRAIGHT) {
        sound = "Corlith\\sound\\flash.ogg";
        timer = IDI_LONG_STRAIGHT;
    } else if (type == CT_BOMB) {
        sound = "Corlith\\sound\\bomb.ogg";
        timer = IDI_BOMB_FALLING;
    } else if (type == CT_ROCKET) {
        sound = "Corlith\\sound\\rocket.ogg";
        timer = IDI_ROCKET;
    } else {
        // Returns before anything is changed. OnSubGameEnd relies on the result to go straight to
        // the end animation.
        return false;
    }
    CTableView& view = m_tableView;
    // At the game end the avatars already show the winners and losers by score and must not be
    // replaced by reactions to the last play. This is also the only use of chair, which may be
    // INVALID_CHAIR then.
    if (!gameEnd) {
        for (WORD other = 0; other < GAME_PLAYER; ++other) {
            if (other == chair) {
                view.SetUserDynamicAvatarWin(SeatOf(other));
            } else {
                view.SetUserDynamicAvatarSurprise(SeatOf(other));
            }
        }
    }
    m_animationCounter = 0;
    view.m_animationFrame = 0;
    ShowHandAside();
    view.m_asideShown = true;
    view.m_dragEnabled = false;
    view.m_animationRunning = true;
    // A bomb or rocket takes over from a plane or straight that is still running, so that two
    // animation timers do not run side by side.
    if (type == CT_BOMB || type == CT_ROCKET) {
        KillTimer(IDI_PLANE);
        KillTimer(IDI_LONG_STRAIGHT);
        // The cap is tested before doubling, so it decides whether another doubling happens and
        // does not trim the result.
        if (view.m_multiple < MULTIPLE_CAP) {
            view.SetMultiple(static_cast<WORD>(view.m_multiple * 2));
        }
        if (!gameEnd && m_bombMultiple < MULTIPLE_CAP) {
            m_bombMultiple = static_cast<WORD>(m_bombMultiple * 2);
        }
    }
    PlayGameEffect(sound, 0);
    SetTimer(timer, ANIMATION_INTERVAL);
    return true;
}

bool CClientEngine::OnSubPassCard(const PassCardRecord& record) {
    const WORD passer = record.wPassChair;
    const WORD next = record.wNextChair;
    CTableView& view = m_tableView;
    m_tickCount = 0;
    m_autoFinish = false;
    KillGameClock(IDI_OUT_CARD);
    KillTimer(IDI_LAST_TURN_END);
    // The mark for the own pass was set by OnMessagePassCard when the request was sent.
    if (IsLookonMode() || passer != MeChair()) {
        view.SetPassMark(SeatOf(passer), 1);
    }
    ClearRow(SeatOf(passer));
    if (m_roundCount >= 1) {
        view.m_btLastTurn.EnableWindow(TRUE);
    }
    if (next == MeChair()) {
        AdvanceRound();
    }
    RecordPlayInRound(passer, nullptr, 0);
    // The turn is cleared before the own options are worked out below, since both DecideOwnFollow
    // and the button arguments read m_turnCount.
    if (record.cbNewRound == 1) {
        ClearTurn();
        m_freeLead = true;
        m_currentRound = RoundCards{};
        for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
            ClearRow(seat);
        }
    }
    m_currentChair = next;
    view.SetPassMark(SeatOf(next), 0);
    ClearRow(SeatOf(next));
    if (!IsLookonMode() && next == MeChair() && record.cbOwnClock == 0) {
        // No flag is needed here, unlike after a play: a new round already shows in the turn
        // fields.
        DecideOwnFollow(false);
        ActiveTovrel();
        ShowActionButtons(false, m_turnCount > 0, m_turnCount > 0);
        view.m_btOutCard.EnableWindow(CheckOutCard() ? TRUE : FALSE);
    }
    PlayPassVoice(passer);
    StartPlayClock(next, record.cbOwnClock, PlaySecondsFor(next));
    return true;
}

// --- own actions ---

bool CClientEngine::CheckOutCard() {
    CTableView& view = m_tableView;
    if (!view.m_btOutCard.IsWindowVisible()) {
        return false;
    }
    BYTE raised[MAX_COUNT];
    const BYTE count = RaisedCards(raised);
    // GetCardType is asked only when something is raised. On a free lead any valid combination
    // will do; otherwise it also has to beat the turn play.
    if (count == 0 || m_gameLogic.GetCardType(raised, count) == CT_INVALID) {
        return false;
    }
    return m_turnCount == 0 || m_gameLogic.CompareCard(raised, m_turnCards, count, m_turnCount);
}

// The raised cards of the own hand in rule order.
BYTE CClientEngine::RaisedCards(BYTE out[MAX_COUNT]) const {
    const CCardControl& hand = m_tableView.m_handCardControl;
    // The output array has room for MAX_COUNT cards, so a larger hand is reported as nothing
    // raised, which CheckOutCard treats as not playable.
    if (hand.GetCardCount() > MAX_COUNT) {
        return 0;
    }
    const auto count = static_cast<BYTE>(hand.GetRaisedCards(out));
    m_gameLogic.SortCardList(out, count);
    return count;
}

void CClientEngine::SendOutCard(const BYTE cards[], BYTE count) {
    // The full record is sent whatever the count, and zeroing it first keeps the unused card slots
    // at 0.
    auto request = ZeroedRecord<OutCardRequest>();
    request.cbCardCount = count;
    std::copy_n(cards, count, request.cbCardData);
    SendSocketData(SUB_C_OUT_CARD, &request, sizeof(request));
}

void CClientEngine::ShowOwnPlay(const BYTE cards[], BYTE count) {
    ShowRow(OWN_SEAT, cards, count);
}

LRESULT CClientEngine::OnMessageOutCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CTableView& view = m_tableView;
    // The enabled state of the button carries the result of the last CheckOutCard. Since the
    // buttons are disabled below, a second click or a queued message ends here and the play is
    // sent once.
    if (IsLookonMode() || !view.m_btOutCard.IsWindowEnabled() || !view.m_btOutCard.IsWindowVisible() ||
        view.m_handCardControl.GetCardCount() > MAX_COUNT) {
        return 0;
    }
    ClearHint();
    KillGameClock(IDI_OUT_CARD);
    DisableActionButtons();
    HideActionButtons();
    // Without this the clock tick could still send an automatic pass for a turn that has been
    // played.
    view.m_cannotBeat = false;
    BYTE played[MAX_COUNT]{};
    const auto count = static_cast<BYTE>(view.m_handCardControl.GetRaisedCards(played));
    // The cards go out in the order of the hand control; sorting comes afterwards and serves the
    // local row and hand.
    SendOutCard(played, count);
    m_gameLogic.SortCardList(played, count);
    ShowOwnPlay(played, count);
    if (m_gameLogic.RemoveCards(played, count, m_handCards, m_handCount)) {
        m_handCount = static_cast<BYTE>(m_handCount - count);
    }
    m_gameLogic.SortCardList(m_handCards, m_handCount);
    ShowHand();
    Repaint();
    return 0;
}

LRESULT CClientEngine::OnMessagePassCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CTableView& view = m_tableView;
    // The automatic passes from the clock tick and TimeoutPlay come through here as well, so they
    // obey the same button state and a turn is not passed twice.
    if (IsLookonMode() || !view.m_btPassCard.IsWindowEnabled()) {
        return 0;
    }
    ClearHint();
    KillGameClock(IDI_OUT_CARD);
    DisableActionButtons();
    HideActionButtons();
    view.m_cannotBeat = false;
    SendSocketData(SUB_C_PASS_CARD);
    view.SetPassMark(OWN_SEAT, 1);
    ShowHand();
    Repaint();
    return 0;
}

LRESULT CClientEngine::OnMessageCardRaised(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    ClearDragState();
    return 0;
}

LRESULT CClientEngine::OnMessageCardRightClick(WPARAM wParam, LPARAM lParam) {
    // Ending the drag also refreshes the play button for the cards now raised, and
    // OnMessageOutCard tests that button, so this has to come first.
    ClearDragState();
    return OnMessageOutCard(wParam, lParam);
}

void CClientEngine::ClearDragState() {
    CTableView& view = m_tableView;
    view.m_dragging = false;
    view.m_dragDirection = 0;
    view.m_handCardControl.m_edgeDrag = false;
    view.m_handCardControl.SetDragActive(false);
    view.m_btOutCard.EnableWindow(CheckOutCard() ? TRUE : FALSE);
}

void CClientEngine::OnOutCardClockTick(WORD chair, UINT secondsLeft) {
    // The counter only moves when it is the own turn and the flag is set, because the conditions
    // before it cut the expression short.
    if (IsOwnTurn() && m_tableView.m_cannotBeat && ++m_tickCount > AUTO_PASS_TICKS) {
        OnMessagePassCard(0, 0);
    }
    if (IsOwnTurn() && m_autoFinish && ++m_tickCount > AUTO_FINISH_TICKS) {
        AutoPlay();
        return;
    }
    const bool own = chair == MeChair() && !IsLookonMode();
    if (secondsLeft > 0) {
        if (secondsLeft < 10) {
            m_tableView.m_bottomBacksShown = m_tableView.m_bottomCardsShown = false;
        }
        // The warning covers the last five seconds and stays silent when the hand has fewer cards
        // than the turn play, for example 3 cards against a straight of 5.
        if (secondsLeft <= 5 && own && m_handCount >= m_turnCount) {
            PlayGameEffect("Corlith\\sound\\clock.ogg", 0);
        }
    } else if (own) {
        // Counted before TimeoutPlay, which decides by the new value.
        ++m_timeoutCount;
        TimeoutPlay();
        ClearDragState();
    }
}

// Meant for hands that DecideOwnFollow found to go out in one play. That is why the whole hand is
// sent on a free lead, and why the hand is simply emptied afterwards instead of removing card by
// card.
void CClientEngine::AutoPlay() {
    BYTE play[MAX_COUNT]{};
    BYTE count = 0;
    if (m_turnCount == 0) {
        count = m_handCount;
        std::copy_n(m_handCards, m_handCount, play);
    } else if (m_handCount == 2 && m_gameLogic.GetCardType(m_handCards, m_handCount) == CT_ROCKET) {
        play[0] = BIG_JOKER;
        play[1] = SMALL_JOKER;
        count = 2;
    } else {
        BYTE turn[MAX_COUNT];
        BYTE hand[MAX_COUNT];
        std::copy_n(m_turnCards, MAX_COUNT, turn);
        std::copy_n(m_handCards, MAX_COUNT, hand);
        count = m_searchLogic.SearchBeatingPlay(turn, m_turnCount, hand, m_handCount, play);
    }
    // With no answer found nothing is sent and the clock keeps running, so the normal timeout
    // still applies.
    if (count == 0) {
        return;
    }
    KillGameClock(IDI_OUT_CARD);
    SendOutCard(play, count);
    ShowOwnPlay(play, count);
    m_handCount = 0;
    std::fill_n(m_handCards, MAX_COUNT, 0);
    ShowHand();
    m_tableView.m_asideShown = false;
    HideActionButtons();
    Repaint();
}

void CClientEngine::TimeoutPlay() {
    if (m_timeoutCount >= TIMEOUTS_BEFORE_LEAVE) {
        auto request = ZeroedRecord<TimeoutLeaveRequest>();
        request.wChair = MeChair();
        SendSocketData(SUB_C_TIMEOUT_LEAVE, &request, sizeof(request));
        PostCloseToMainWindow();
    } else if (m_turnCount > 0) {
        // An expired clock passes when there is a play to answer. A lead cannot be passed, so the
        // branch below plays a single card instead.
        OnMessagePassCard(0, 0);
    } else if (m_handCount > 0) {
        KillGameClock(IDI_OUT_CARD);
        HideActionButtons();
        // A copy rather than a pointer into the hand, because RemoveCards changes m_handCards
        // while it reads the card to remove. With 5 cards this is index 4, and 4 cards remain.
        const BYTE last = m_handCards[m_handCount - 1];
        SendOutCard(&last, 1);
        ShowOwnPlay(&last, 1);
        m_gameLogic.RemoveCards(&last, 1, m_handCards, m_handCount);
        --m_handCount;
        ShowHand();
        Repaint();
    }
}

void CClientEngine::PostCloseToMainWindow() {
    if (CWnd* mainWindow = AfxGetMainWnd()) {
        // Posted, not sent, so the calling handler finishes before the window starts to close.
        mainWindow->PostMessage(WM_CLOSE);
    }
}

// --- the game end and the way out ---

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    CTableView& view = m_tableView;
    m_animationCounter = 0;
    view.m_animationFrame = 0;
    view.m_dragEnabled = false;
    KillTimer(IDI_NEW_ROUND);
    KillGameClock(IDI_OUT_CARD);
    KillGameClock(IDI_CALL_SCORE);
    HideActionButtons();
    HideCallButtons();
    view.m_btOutCard.EnableWindow(FALSE);
    view.m_btPassCard.EnableWindow(FALSE);
    HideToolButtons();
    view.m_cannotBeat = false;

    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Chairs that still hold cards lose their pass mark, as their remaining cards are shown at
        // the end.
        if (record.cbCardCount[chair] > 0) {
            view.SetPassMark(SeatOf(chair), 0);
        }
    }
    const WORD lastChair = record.wLastChair;
    const BYTE lastCount = record.cbLastCount;
    // The game can end without a last play; then the row, the round record and the voice are all
    // skipped.
    if (lastChair != INVALID_CHAIR) {
        ShowRowAsIs(SeatOf(lastChair), record.cbLastCards, lastCount);
    }

    view.m_leftCount = record.cbCardCount[LeftChair()];
    view.m_rightCount = record.cbCardCount[RightChair()];
    view.m_resultValue[0] = record.lResultValue[1];
    view.m_resultValue[1] = record.lResultValue[0];
    view.m_resultValue[2] = record.lResultValue[2];
    view.m_ownScore = view.m_lastScore = record.lGameScore[MeChair()];
    view.m_leftScore = record.lGameScore[LeftChair()];
    view.m_rightScore = record.lGameScore[RightChair()];
    view.SetMultiple(record.wFinalMultiple);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // A score of exactly 0 leaves the avatar as it is.
        if (record.lGameScore[chair] > 0) {
            view.SetUserDynamicAvatarWin(SeatOf(chair));
        } else if (record.lGameScore[chair] < 0) {
            view.SetUserDynamicAvatarLose(SeatOf(chair));
        }
    }

    // The type is taken from a sorted copy, while the row and m_currentRound keep the order of the
    // record.
    BYTE lastCards[MAX_COUNT]{};
    std::copy_n(record.cbLastCards, lastCount, lastCards);
    m_gameLogic.SortCardList(lastCards, lastCount);
    const BYTE lastType = m_gameLogic.GetCardType(lastCards, lastCount);
    if (lastChair != INVALID_CHAIR) {
        std::fill_n(m_currentRound.cards[lastChair], MAX_COUNT, 0);
        std::copy_n(record.cbLastCards, lastCount, m_currentRound.cards[lastChair]);
        m_currentRound.counts[lastChair] = lastCount;
        PlayCardVoice(lastType, lastCards, lastCount, lastChair);
    }

    std::fill_n(view.m_leftCardsLeft, MAX_COUNT, 0);
    std::fill_n(view.m_rightCardsLeft, MAX_COUNT, 0);
    std::copy_n(record.cbCardData[LeftChair()], record.cbCardCount[LeftChair()], view.m_leftCardsLeft);
    std::copy_n(record.cbCardData[RightChair()], record.cbCardCount[RightChair()], view.m_rightCardsLeft);
    view.m_leftCardsLeftCount = record.cbCardCount[LeftChair()];
    view.m_rightCardsLeftCount = record.cbCardCount[RightChair()];
    m_endAnimationKind = record.cbEndAnimation;
    ShowHandAside();
    view.m_asideShown = true;
    m_gameEnded = true;
    std::copy_n(record.cbTaskDone, GAME_PLAYER, m_taskDone);

    // A special last play runs its own animation first; only without one is the end animation
    // chosen right away. The end state above is set beforehand so that either path finds it.
    if (!StartSpecialAnimation(lastChair, lastType, lastCount, true)) {
        ChooseEndAnimation();
    }
    if (IsLookonMode()) {
        view.m_handCardControl.SetFaceUp(true);
    }
    PlayEndSounds(view.m_ownScore);
    view.m_cardCounter.ShowWindow(SW_HIDE);
    return true;
}

void CClientEngine::ShowRowAsIs(WORD seat, const BYTE cards[], BYTE count) {
    if (seat >= SEAT_COUNT) {
        return;
    }
    std::fill_n(m_tableView.m_playedRows[seat], MAX_COUNT, 0);
    std::copy_n(cards, count, m_tableView.m_playedRows[seat]);
    m_tableView.m_playedCounts[seat] = count;
}

void CClientEngine::PlayEndSounds(LONG ownScore) {
    const IClientUserItem* me = GetMeUserItem();
    // 0xFF stands for a missing user and matches neither gender, so no end sound is played.
    const BYTE gender = me != nullptr ? me->GetUserGender() : 0xFF;
    if (gender != GENDER_MALE && gender != GENDER_FEMALE) {
        return;
    }
    // Only a positive score counts as a win; 0 gets the losing sound.
    if (ownScore > 0) {
        PlayGameEffect("Corlith\\sound\\gameover_win.ogg", 0);
        PlayUserEffect(
            gender == GENDER_MALE ? "Corlith\\sound\\boy\\bwin.ogg" : "Corlith\\sound\\girl\\gwin.ogg", 0);
    } else {
        PlayGameEffect("Corlith\\sound\\gameover_lose.ogg", 0);
    }
}

void CClientEngine::StartLeaveCountdown() {
    m_tableView.m_resultShown = true;
    m_tableView.m_arrowShown = false;
    SetGameClock(MeChair(), IDI_LEAVE, m_leaveSeconds);
    // A looker-on gets the countdown but not the buttons.
    m_tableView.m_endButtonsPending = !IsLookonMode();
}

LRESULT CClientEngine::OnMessageStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CTableView& view = m_tableView;
    KillGameClock(IDI_FREE_LEAVE);
    view.m_btStart.ShowWindow(SW_HIDE);
    OnCleanUpEffect();
    ResetRoundState();
    ClearGameEndState();
    StopGameMusic();
    PlayRandomMusic();
    KillTimer(IDI_LAST_TURN_END);
    KillGameClock(IDI_LEAVE);
    for (CGdipButton* button : {&view.m_btNext, &view.m_btQuit, &view.m_btOvertime}) {
        button->ShowWindow(SW_HIDE);
    }
    ShowToolButtons(false, false, false);
    m_gameEnded = false;
    // Timeouts add up over one game and are forgiven at the next start.
    m_timeoutCount = 0;
    std::fill_n(m_maleVoice, GAME_PLAYER, 0xFF);
    // Sent after the old game's state is cleared, so that what the server sends next meets an
    // empty table.
    SendUserReady(nullptr, 0);
    const IClientUserItem* me = GetMeUserItem();
    const BYTE gender = me != nullptr ? me->GetUserGender() : 0xFF;
    if (gender == GENDER_MALE) {
        PlayUserEffect("Corlith\\sound\\man_ready.ogg", 0);
    } else if (gender == GENDER_FEMALE) {
        PlayUserEffect("Corlith\\sound\\girl\\gready.ogg", 0);
    }
    view.ReloadAnimationPictures();
    view.m_taskPictureFrame = 0;
    SetTimer(IDI_TIPS, ANIMATION_INTERVAL);
    SetTimer(IDI_QUICK_BUTTONS, ANIMATION_INTERVAL);
    Repaint();
    return 0;
}

// Takes back what OnSubGameEnd put on the view. INVALID_CHAIR addresses all seats at once, and the
// multiple returns to 1 because bombs double it and a 0 would never grow.
void CClientEngine::ClearGameEndState() {
    CTableView& view = m_tableView;
    view.m_stakeScore = 0;
    view.SetPassMark(INVALID_CHAIR, 0);
    view.SetCallMark(INVALID_CHAIR, 0);
    view.SetBankerSeat(INVALID_CHAIR, 0);
    view.m_leftCount = view.m_rightCount = 0;
    view.m_leftCardsLeftCount = view.m_rightCardsLeftCount = 0;
    std::fill_n(view.m_leftCardsLeft, MAX_COUNT, 0);
    std::fill_n(view.m_rightCardsLeft, MAX_COUNT, 0);
    view.m_asideCount = 0;
    view.m_resultShown = view.m_endAnimationShown = false;
    view.m_endButtonsPending = false;
    view.SetMultiple(1);
}

LRESULT CClientEngine::OnMessageSeat(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CTableView& view = m_tableView;
    for (CGdipButton* button : {&view.m_btNext, &view.m_btOvertime, &view.m_btQuit}) {
        button->ShowWindow(SW_HIDE);
    }
    // For a looker-on the buttons are hidden but no seat request goes out.
    if (!IsLookonMode()) {
        auto request = ZeroedRecord<SeatRequest>();
        request.wChair = MeChair();
        SendSocketData(SUB_C_SEAT, &request, sizeof(request));
    }
    return 0;
}

LRESULT CClientEngine::OnMessageQuit(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    PostCloseToMainWindow();
    return 0;
}

LRESULT CClientEngine::OnMessageOvertime(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // The clock restarts with the whole new length, not with 5 seconds on top of what is left: a
    // length of 15 starts again at 20. Disabling the button keeps this from being repeated at
    // once.
    m_leaveSeconds += 5;
    SetGameClock(MeChair(), IDI_LEAVE, m_leaveSeconds);
    m_tableView.m_btOvertime.EnableWindow(FALSE);
    return 0;
}

} // namespace Corlith
