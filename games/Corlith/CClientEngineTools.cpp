// What serves the player beyond the protocol: the hint cycle, the quick-select buttons, the last round,
// the card counter and the sort, the special and end-of-game animations, and the voices.
#include "CClientEngine.h"

#include <algorithm>
#include <cstdlib>

namespace Corlith {

namespace {

// A fixed array with its fill count, so that groups can be built and joined without allocation.
struct CardList {
    BYTE cards[MAX_COUNT]{};
    BYTE count = 0;

    // There is no bounds check. It holds because a list takes each card of the hand at most once,
    // and a hand has at most MAX_COUNT cards.
    void Append(const BYTE from[], BYTE n) {
        std::copy_n(from, n, cards + count);
        count = static_cast<BYTE>(count + n);
    }
};

// The groups of a sorted hand that the hint searches in, highest value first.
struct HintLists {
    CardList singles; // the first card of every value
    CardList pairs;   // the first two cards of every value held twice or more
    CardList threes;
    CardList fours;
};

// Frame counts are the ticks that draw. The tick after them ends the animation, so the plane draws
// on ticks 0 to 9 and stops on tick 10.
constexpr BYTE PLANE_FRAMES = 10;
constexpr BYTE ROCKET_RISING_FRAMES = 6;
// Counts both rocket phases together: 6 rising ticks, then 11 - 6 = 5 leaving ones.
constexpr BYTE ROCKET_FRAMES = 11;
constexpr BYTE BOMB_FALLING_FRAMES = 5;
constexpr BYTE BOMB_EXPLODING_FRAMES = 11;
constexpr BYTE LONG_STRAIGHT_FRAMES = 16;
constexpr int FLASH_STEP = 90;
constexpr BYTE ARROW_FRAMES = 7;
constexpr BYTE TASK_PICTURE_FRAMES = 20;
constexpr BYTE BANKER_WINS_FRAMES = 14;
constexpr BYTE END_FRAMES = 11;
constexpr int TIPS_GAP = 60;

} // namespace

// --- the hint cycle ---

namespace {

// Walks the hand in runs of equal value, so equal cards must lie side by side; the lists inherit
// the hand's order. A run goes into every list it is big enough for: 9 9 9 5 5 4 gives singles 9 5
// 4, pairs 9 9 5 5 and threes 9 9 9. Searches can thus break up a bigger group when nothing else
// fits.
HintLists BuildHintLists(const CRuleLogic& logic, const BYTE hand[], BYTE count) {
    HintLists lists;
    for (BYTE first = 0; first < count;) {
        BYTE last = first;
        while (last < count && logic.GetCardLogicValue(hand[last]) == logic.GetCardLogicValue(hand[first])) {
            ++last;
        }
        const BYTE size = static_cast<BYTE>(last - first);
        lists.singles.Append(hand + first, 1);
        // A joker must never enter the pairs, whatever value the logic gives it.
        if (size >= 2 && hand[first] != BIG_JOKER && hand[first] != SMALL_JOKER) {
            lists.pairs.Append(hand + first, 2);
        }
        if (size >= 3) {
            lists.threes.Append(hand + first, 3);
        }
        if (size == 4) {
            lists.fours.Append(hand + first, 4);
        }
        first = last;
    }
    return lists;
}

bool HoldsValue(const CRuleLogic& logic, const CardList& list, BYTE value) {
    return std::any_of(list.cards, list.cards + list.count,
                       [&](BYTE card) { return logic.GetCardLogicValue(card) == value; });
}

bool SharesValue(const CRuleLogic& logic, const BYTE window[], BYTE width, const CardList& list) {
    return std::any_of(window, window + width,
                       [&](BYTE card) { return HoldsValue(logic, list, logic.GetCardLogicValue(card)); });
}

// The window of `width` cards of the list, lowest first, that beats; a window sharing a value with
// `avoid` is taken only when no later beating window is free of it. -1 when none beats.
template <class Beats>
int FindBeatingWindow(const CRuleLogic& logic, const CardList& list, BYTE width, const CardList* avoid,
                      Beats beats) {
    // Remembers the lowest beating window that would break up a group of `avoid`, as the fallback.
    // With singles K 9 7, a pair of nines and an 8 to beat, the 9 is stored here, but the K is
    // returned because it breaks nothing.
    int found = -1;
    // The list runs from high to low, so the last window is the lowest. The step is one card, not
    // one group, so windows across two groups are offered as well and `beats` has to refuse them.
    // A list shorter than the width skips the loop and gives -1.
    for (int start = list.count - width; start >= 0; --start) {
        const BYTE* window = list.cards + start;
        if (!beats(window)) {
            continue;
        }
        if (avoid == nullptr || !SharesValue(logic, window, width, *avoid)) {
            return start;
        }
        if (found < 0) {
            found = start;
        }
    }
    return found;
}

// Attaches `wanted` groups of `size` cards (pairs or singles) from the lowest up, of values not used
// yet, preferring groups whose value `larger` does not hold. False when the hand has too few.
bool AttachGroups(const CRuleLogic& logic, const CardList& groups, BYTE size, const CardList& larger,
                  BYTE wanted, CardList& candidate) {
    // The second pass drops the preference and carries on with what is still wanted. Groups taken
    // in the first pass are not taken twice, because their values are in the candidate by then.
    // For 7 7 7 with a hand of 7 7 7 9 9, the first pass finds no single and the second splits the
    // nines.
    for (const bool preferred : {true, false}) {
        // Steps by whole groups, which works because the list holds nothing but groups of this
        // size.
        for (int start = groups.count - size; start >= 0 && wanted > 0; start -= size) {
            const BYTE value = logic.GetCardLogicValue(groups.cards[start]);
            if (HoldsValue(logic, candidate, value) || (preferred && HoldsValue(logic, larger, value))) {
                continue;
            }
            candidate.Append(groups.cards + start, size);
            --wanted;
        }
    }
    // On false the candidate may hold part of the attachments, so the caller has to throw it away.
    return wanted == 0;
}

} // namespace

LRESULT CClientEngine::OnMessageHint(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CycleHint();
    return 0;
}

// Each call looks for the lowest play above the buffer and stores it there, so repeated calls
// climb. With a 7 to beat and K 9 in hand they give 9, then K, then 9 again.
void CClientEngine::CycleHint() {
    CTableView& view = m_tableView;
    view.m_btOutCard.EnableWindow(FALSE);
    // An empty buffer starts at the play on the table, so the first hint is the lowest answer to
    // it.
    if (m_hintCards[0] == 0) {
        m_hintCount = m_turnCount;
        std::copy_n(m_turnCards, MAX_COUNT, m_hintCards);
    }
    // With no play on the table there is nothing to beat, and the method stops before it can reach
    // the pass below.
    if (m_turnCount == 0) {
        return;
    }
    // The search needs equal values side by side and the highest first, which the order by group
    // size does not promise.
    m_gameLogic.SortCardList(m_handCards, m_handCount);
    view.m_handCardControl.SetAllRaised(false);

    BYTE candidate[MAX_COUNT]{};
    const BYTE count = SearchHintCandidate(candidate);
    // The search can return a bomb or the rocket without regard to the hint's type, so the result
    // is compared as a whole before it is accepted.
    if (count > 0 && m_gameLogic.CompareCard(candidate, m_hintCards, count, m_hintCount)) {
        std::fill_n(m_hintCards, MAX_COUNT, 0);
        std::copy_n(candidate, count, m_hintCards);
        m_hintCount = count;
        view.m_handCardControl.RaiseCards(candidate, count, m_handCount);
        view.m_btOutCard.EnableWindow(TRUE);
        view.m_btOutCard.ShowWindow(SW_SHOW);
    } else if (m_hintCards[0] == m_turnCards[0]) {
        OnMessagePassCard(0, 0);
    } else {
        // The climb has passed the strongest play. Emptying the buffer makes the call below start
        // from the turn again; it then finds a hint or passes, so the recursion goes only one
        // level deep.
        ClearHint();
        CycleHint();
    }
    Repaint();
}

// The next play above the hint buffer: of its own type first, else a bomb or the rocket.
BYTE CClientEngine::SearchHintCandidate(BYTE out[MAX_COUNT]) const {
    const CRuleLogic& logic = m_gameLogic;
    // Relies on the sort CycleHint has just done. The joker test further down needs the same
    // order.
    const HintLists lists = BuildHintLists(logic, m_handCards, m_handCount);
    const BYTE hintType = logic.GetCardType(m_hintCards, m_hintCount);
    const BYTE width = m_hintCount;
    auto beatsHint = [&](const BYTE window[]) {
        return logic.CompareCard(window, m_hintCards, width, width);
    };

    CardList candidate;
    auto takeWindow = [&](const CardList& list, BYTE size, int start) {
        if (start >= 0) {
            candidate.Append(list.cards + start, size);
        }
        return start >= 0;
    };
    switch (hintType) {
    case CT_PAIR:
    case CT_PAIR_STRAIGHT:
        // Each search avoids the next bigger group: pairs spare threes, threes spare fours and
        // singles spare pairs, as long as another window beats the hint.
        takeWindow(lists.pairs, width,
                   FindBeatingWindow(logic, lists.pairs, width, &lists.threes, beatsHint));
        break;
    case CT_THREE:
    case CT_PLANE:
        takeWindow(lists.threes, width,
                   FindBeatingWindow(logic, lists.threes, width, &lists.fours, beatsHint));
        break;
    case CT_SINGLE:
    case CT_STRAIGHT:
        takeWindow(lists.singles, width,
                   FindBeatingWindow(logic, lists.singles, width, &lists.pairs, beatsHint));
        break;
    case CT_THREE_WITH_ONE:
    case CT_THREE_WITH_PAIR:
    case CT_FOUR_WITH_PAIR:
    case CT_FOUR_WITH_TWO: {
        CardGroupResult groups{};
        // Only the core decides which play is higher, so the hint is split into its core and its
        // attachments, and the two are searched separately.
        logic.AnalyseCardGroups(m_hintCards, m_hintCount, groups);
        const bool withThree = hintType == CT_THREE_WITH_ONE || hintType == CT_THREE_WITH_PAIR;
        const CardList& cores = withThree ? lists.threes : lists.fours;
        const BYTE coreWidth =
            withThree ? static_cast<BYTE>(3 * groups.threeCount) : static_cast<BYTE>(4 * groups.fourCount);
        const BYTE* hintCore = withThree ? groups.threeCards : groups.fourCards;
        // Compares cores alone, without attachments, so both sides have the same width: 3 cards
        // for one three, 4 for one four.
        auto beatsCore = [&](const BYTE window[]) {
            return logic.CompareCard(window, hintCore, coreWidth, coreWidth);
        };
        const int start =
            FindBeatingWindow(logic, cores, coreWidth, withThree ? &lists.fours : nullptr, beatsCore);
        // The order counts: the core goes in first, so that attachments skip its values, and a
        // failed step stops the ones after it. Against 5 5 5 4, a hand of J J 8 8 8 6 gives 8 8 8,
        // then the 6, since the J belongs to a pair.
        if (!takeWindow(cores, coreWidth, start) ||
            !AttachGroups(logic, lists.pairs, 2, lists.threes, groups.pairCount, candidate) ||
            !AttachGroups(logic, lists.singles, 1, lists.pairs, groups.singleCount, candidate)) {
            // A core without its full attachments is no play; emptying the candidate lets the bomb
            // search below have its turn.
            candidate = CardList{};
        }
        break;
    }
    default:
        break;
    }
    // Reached with nothing when the type had no answer or has no case above. The fours are tried
    // from the lowest, so the cheapest bomb that beats the hint is offered first.
    if (candidate.count == 0) {
        for (int start = lists.fours.count - 4; start >= 0; start -= 4) {
            if (logic.CompareCard(lists.fours.cards + start, m_hintCards, 4, m_hintCount)) {
                candidate.Append(lists.fours.cards + start, 4);
                break;
            }
        }
    }
    // The rocket comes last, so a bomb that will do is offered before it. Looking at the first two
    // cards is enough because the hand is sorted with the jokers in front.
    if (candidate.count == 0 && m_handCount > 1 && m_handCards[0] == BIG_JOKER &&
        m_handCards[1] == SMALL_JOKER) {
        candidate.Append(m_handCards, 2);
    }
    logic.SortCardList(candidate.cards, candidate.count);
    std::copy_n(candidate.cards, candidate.count, out);
    return candidate.count;
}

// --- the quick-select buttons ---

LRESULT CClientEngine::OnMessageQuickSelect(WPARAM wParam, LPARAM /*lParam*/) {
    CTableView& view = m_tableView;
    // Switched off before the turn is checked, so the button never stays lit from an earlier
    // selection; the branches below light it again for a valid one.
    view.m_btOutCard.EnableWindow(FALSE);
    if (!IsOwnTurn()) {
        return 0;
    }
    view.m_handCardControl.SetAllRaised(false);
    if (m_freeLead) {
        BYTE hand[MAX_COUNT];
        BYTE picked[MAX_COUNT]{};
        // The search gets a copy, so m_handCards keeps its order whatever happens to the array
        // during the search.
        std::copy_n(m_handCards, MAX_COUNT, hand);
        const BYTE count =
            m_searchLogic.PickCardsOfKind(hand, m_handCount, picked, static_cast<BYTE>(wParam));
        if (count > 0) {
            view.m_handCardControl.RaiseCards(picked, count, m_handCount);
            view.m_btOutCard.EnableWindow(TRUE);
            view.m_btOutCard.ShowWindow(SW_SHOW);
        }
    } else {
        CycleHint();
        BYTE raised[MAX_COUNT];
        // Goes by the cards actually raised in the control, not by the hint buffer, because
        // CycleHint may have passed instead of raising anything.
        const BYTE count = RaisedCards(raised);
        if (count > 0 && m_gameLogic.CompareCard(raised, m_turnCards, count, m_turnCount)) {
            view.m_btOutCard.EnableWindow(TRUE);
            view.m_btOutCard.ShowWindow(SW_SHOW);
        }
    }
    Repaint();
    return 0;
}

// --- table tools ---

LRESULT CClientEngine::OnMessageLastTurn(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // The second test also keeps the index m_roundCount - 1 from becoming -1.
    if (GetGameStatus() != GS_PLAY || m_roundCount < 1) {
        return 0;
    }
    // Stays off until OnLastTurnEnd, so a second click cannot start the display anew while it
    // runs.
    m_tableView.m_btLastTurn.EnableWindow(FALSE);
    const RoundCards& last = m_roundHistory[m_roundCount - 1];
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ShowRow(SeatOf(chair), last.cards[chair], last.counts[chair]);
    }
    SetTimer(IDI_LAST_TURN_END, LAST_TURN_DISPLAY);
    Repaint();
    return 0;
}

void CClientEngine::OnLastTurnEnd() {
    m_tableView.m_btLastTurn.EnableWindow(TRUE);
    // A window timer repeats until it is killed; left running it would clear and redraw the table
    // every three seconds.
    KillTimer(IDI_LAST_TURN_END);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        ClearRow(seat);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        // The player to move keeps an empty row, and a seat with a pass mark shows that mark
        // instead of cards. The seat is tested before it is used as an index into the marks.
        if (chair != m_currentChair && seat < SEAT_COUNT && m_tableView.m_passMark[seat] == 0) {
            ShowRow(seat, m_currentRound.cards[chair], m_currentRound.counts[chair]);
        }
    }
    Repaint();
}

LRESULT CClientEngine::OnMessageCounterWindow(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (GetGameStatus() != GS_PLAY) {
        return 0;
    }
    m_counterShown = !m_counterShown;
    m_tableView.m_cardCounter.ShowWindow(m_counterShown ? SW_SHOW : SW_HIDE);
    return 0;
}

LRESULT CClientEngine::OnMessageSortToggle(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (GetGameStatus() != GS_PLAY) {
        return 0;
    }
    m_tableView.m_btOutCard.EnableWindow(FALSE);
    m_sortByValue = !m_sortByValue;
    // Both sorts work on m_handCards itself, so the engine and the control always agree on the
    // order once ShowHand has run.
    if (m_sortByValue) {
        m_gameLogic.SortCardList(m_handCards, m_handCount);
    } else {
        m_searchLogic.SortByGroupSize(m_handCards, m_handCount);
    }
    ShowHand();
    Repaint();
    return 0;
}

// --- the hand during animations ---

void CClientEngine::ShowHandAside() {
    CTableView& view = m_tableView;
    std::fill_n(view.m_asideCards, MAX_COUNT, 0);
    std::copy_n(m_handCards, m_handCount, view.m_asideCards);
    view.m_asideCount = m_handCount;
    view.m_hideButtonShown = true;
    m_leaveSeconds = 10;
    view.m_handCardControl.SetCards(nullptr, 0);
    // The start moves left by 10 for each card: with 17 cards it lies 17 * 10 + 29 = 199 left of
    // the anchor and 105 above it.
    view.m_asideOrigin = CPoint(view.m_anchor[3].x - m_handCount * 10 - 29, view.m_anchor[3].y - 105);
    HideActionButtons();
    HideToolButtons();
    view.m_cardCounter.ShowWindow(SW_HIDE);
}

void CClientEngine::RestoreAfterAnimation() {
    CTableView& view = m_tableView;
    view.m_asideOrigin = view.m_anchor[3];
    view.m_asideShown = view.m_hideButtonShown = false;
    std::fill_n(view.m_asideCards, MAX_COUNT, 0);
    view.m_asideCount = 0;
    ShowHand();
    // The last-turn button is enabled by the same condition its handler checks, at least one
    // finished round.
    ShowToolButtons(m_roundCount >= 1, true, true);
    if (m_counterShown) {
        view.m_cardCounter.ShowWindow(SW_SHOW);
    }
    if (IsOwnTurn()) {
        const bool rocket = m_turnType == CT_ROCKET;
        view.m_btOutCard.ShowWindow(SW_SHOW);
        view.m_btPassCard.ShowWindow(SW_SHOW);
        view.m_btHint.ShowWindow(SW_SHOW);
        // With a rocket as the turn's play there is nothing higher to look for, so hint and pass
        // are shown but cannot be pressed.
        if (rocket) {
            view.m_btPassCard.EnableWindow(FALSE);
            view.m_btHint.EnableWindow(FALSE);
        }
    }
}

// --- animations ---

void CClientEngine::OnTimer(UINT_PTR id) {
    // Window timers repeat, so a tick method whose work is done has to see to it that its id is
    // killed.
    switch (id) {
    case IDI_NEW_ROUND:
        OnNewRoundTimer();
        return;
    case IDI_DEAL:
        OnDealTick();
        return;
    case IDI_SEAT_ARROW:
        OnSeatArrowTick();
        return;
    case IDI_QUICK_BUTTONS:
        for (CGdipButton& button : m_tableView.m_btQuickSelect) {
            button.ShowWindow(SW_SHOW);
        }
        return;
    case IDI_PLANE:
        OnPlaneTick();
        return;
    case IDI_LAST_TURN_END:
        OnLastTurnEnd();
        return;
    case IDI_END_ANIMATION:
        OnEndAnimationTick();
        return;
    case IDI_ROCKET:
        OnRocketTick();
        return;
    case IDI_BOMB_FALLING:
        OnBombFallingTick();
        return;
    case IDI_BOMB_EXPLODING:
        OnBombExplodingTick();
        return;
    case IDI_LONG_STRAIGHT:
        OnLongStraightTick();
        return;
    case IDI_TASK_PICTURE:
        OnTaskPictureTick();
        return;
    case IDI_TIPS:
        OnTipsTick();
        return;
    default:
        CTovrelEngine::OnTimer(id);
    }
}

// All frame animations share one counter. Whoever starts one must set it to 0 first, and two must
// not run together, or they would take each other's ticks.
BYTE CClientEngine::NextAnimationTick() {
    Repaint();
    return m_animationCounter++;
}

void CClientEngine::OnPlaneTick() {
    const BYTE tick = NextAnimationTick();
    if (tick < PLANE_FRAMES) {
        m_tableView.m_animationKind = ANI_PLANE;
        m_tableView.m_animationFrame = tick;
    } else {
        EndSpecialAnimation(IDI_PLANE, false);
    }
}

void CClientEngine::OnRocketTick() {
    const BYTE tick = NextAnimationTick();
    if (tick < ROCKET_RISING_FRAMES) {
        m_tableView.m_animationKind = ANI_ROCKET_RISING;
        m_tableView.m_animationFrame = tick;
    } else if (tick < ROCKET_FRAMES) {
        m_tableView.m_animationKind = ANI_ROCKET_LEAVING;
        // The leaving phase does not start at frame 0: ticks 6 to 10 give frames 3 to 7.
        m_tableView.m_animationFrame = static_cast<BYTE>(tick - 3);
    } else {
        EndSpecialAnimation(IDI_ROCKET, true);
    }
}

void CClientEngine::OnBombFallingTick() {
    const BYTE tick = NextAnimationTick();
    if (tick < BOMB_FALLING_FRAMES) {
        m_tableView.m_animationKind = ANI_BOMB_FALLING;
        m_tableView.m_animationFrame = tick;
        return;
    }
    KillTimer(IDI_BOMB_FALLING);
    // The explosion counts from 0 again; without this reset it would begin at frame 6, as five
    // drawing ticks and this one have been counted.
    m_animationCounter = 0;
    m_tableView.m_animationFrame = 0;
    SetTimer(IDI_BOMB_EXPLODING, ANIMATION_INTERVAL);
}

void CClientEngine::OnBombExplodingTick() {
    const BYTE tick = NextAnimationTick();
    if (tick < BOMB_EXPLODING_FRAMES) {
        m_tableView.m_animationKind = ANI_BOMB_EXPLODING;
        m_tableView.m_animationFrame = tick;
    } else {
        EndSpecialAnimation(IDI_BOMB_EXPLODING, true);
    }
}

void CClientEngine::OnLongStraightTick() {
    const BYTE tick = NextAnimationTick();
    if (tick < LONG_STRAIGHT_FRAMES) {
        m_tableView.m_animationKind = ANI_LONG_STRAIGHT;
        // Two pictures alternate while the offset grows by 90 a tick, from 0 up to 15 * 90 = 1350.
        m_tableView.m_animationFrame = static_cast<BYTE>(tick % 2);
        m_tableView.m_flashOffset = tick * FLASH_STEP;
    } else {
        EndSpecialAnimation(IDI_LONG_STRAIGHT, true);
    }
}

void CClientEngine::EndSpecialAnimation(UINT_PTR timerId, bool resetKind) {
    CTableView& view = m_tableView;
    // Done before the branch, so dragging is allowed again on both ways out.
    view.m_dragEnabled = true;
    // After the last play the hand is not restored. ChooseEndAnimation kills the timer, and
    // m_animationRunning stays as it is until the first end tick clears it.
    if (m_gameEnded) {
        ChooseEndAnimation();
        return;
    }
    if (resetKind) {
        view.m_animationKind = NO_ANIMATION;
        view.m_animationFrame = 0;
        SetAllAvatarsIdle();
    }
    view.m_animationRunning = false;
    KillTimer(timerId);
    RestoreAfterAnimation();
}

void CClientEngine::SetAllAvatarsIdle() {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_tableView.SetUserDynamicAvatarBegin(seat);
    }
}

void CClientEngine::OnSeatArrowTick() {
    m_tableView.m_arrowFrame = static_cast<BYTE>((m_tableView.m_arrowFrame + 1) % ARROW_FRAMES);
    m_tableView.m_arrowShown = true;
    Repaint();
}

void CClientEngine::ChooseEndAnimation() {
    // Kills every timer that could still draw, not just the one that led here; killing a timer
    // that is not running does no harm.
    for (UINT_PTR timer :
         {IDI_PLANE, IDI_ROCKET, IDI_BOMB_FALLING, IDI_BOMB_EXPLODING, IDI_LONG_STRAIGHT, IDI_SEAT_ARROW}) {
        KillTimer(timer);
    }
    // The task picture replaces the end animation rather than preceding it, and its own last tick
    // starts the leave countdown.
    if (m_taskDone[MeChair()] == 1) {
        m_tableView.ReloadTaskCompletedPicture();
        SetTimer(IDI_TASK_PICTURE, ANIMATION_INTERVAL);
    } else {
        m_animationCounter = 0;
        m_tableView.m_animationFrame = 0;
        SetTimer(IDI_END_ANIMATION, ANIMATION_INTERVAL);
    }
}

void CClientEngine::OnEndAnimationTick() {
    CTableView& view = m_tableView;
    const BYTE tick = NextAnimationTick();
    view.m_animationRunning = false;
    view.m_endAnimationKind = m_endAnimationKind;
    view.m_endAnimationShown = true;
    // The range test assumes that the known kinds are numbered without gaps between these two.
    const bool known = m_endAnimationKind >= END_BANKER_WINS && m_endAnimationKind <= END_REVERSE_SPRING;
    const BYTE frames = m_endAnimationKind == END_BANKER_WINS ? BANKER_WINS_FRAMES : END_FRAMES;
    if (known && tick < frames) {
        view.m_animationFrame = tick;
        return;
    }
    FinishEndAnimation();
}

// An end record of an unknown kind has nothing to show: the result comes at once.
void CClientEngine::FinishEndAnimation() {
    CTableView& view = m_tableView;
    // Must come before the countdown starts: another tick would finish the animation a second time
    // and start the countdown again.
    KillTimer(IDI_END_ANIMATION);
    view.m_endAnimationShown = false;
    view.m_endAnimationKind = 0;
    StartLeaveCountdown();
    SetAllAvatarsIdle();
    view.ReleaseDealPictures();
}

void CClientEngine::OnTaskPictureTick() {
    CTableView& view = m_tableView;
    Repaint();
    // Counts in the view's own frame number, not in the shared counter. Twenty ticks of 175 ms
    // show the picture for about 3.5 seconds.
    if (view.m_taskPictureFrame < TASK_PICTURE_FRAMES) {
        view.m_taskPictureShown = true;
        ++view.m_taskPictureFrame;
        return;
    }
    KillTimer(IDI_TASK_PICTURE);
    // Cleared before the picture is released below, so the view is not told to draw a picture that
    // is gone.
    view.m_taskPictureShown = false;
    if (m_gameEnded) {
        view.m_endAnimationShown = false;
        StartLeaveCountdown();
    }
    view.ReleaseTaskCompletedPicture();
    OnCleanUpEffect();
}

void CClientEngine::OnTipsTick() {
    CString& line = m_tableView.m_tickerLine;
    // Dropping the first character at every tick makes the text run to the left. Once all of it is
    // gone, the line starts again with 60 blanks in front, so the text comes in from the side.
    line.Delete(0, 1);
    if (line.IsEmpty()) {
        line = CString(u' ', TIPS_GAP) + m_tableView.m_tipsText;
    }
    // Only the ticker's band changed: an idle table repaints nothing else.
    m_tableView.InvalidateTips();
}

// --- voices ---

bool CClientEngine::IsMaleVoice(WORD chair) const {
    // A chair out of range counts as female, which also keeps INVALID_CHAIR from being used as an
    // index.
    return chair < GAME_PLAYER && m_maleVoice[chair] != 0;
}

std::string CClientEngine::VoiceFolder(WORD chair) const {
    return IsMaleVoice(chair) ? "Corlith\\sound\\boy\\" : "Corlith\\sound\\girl\\";
}

void CClientEngine::PlayVoice(WORD chair, const std::string& name) {
    PlayUserEffect((VoiceFolder(chair) + name + ".ogg").c_str(), 0);
}

namespace {

// Names by logic value 3 .. 17; a pair of names is a choice by the parity of rand().
struct ValueVoices {
    // Index 0 stands for value 3: the jack, 11, is at 8, the ace, 14, at 11 and the big joker, 17,
    // at 14.
    const char* first[15];
    const char* second[15];
};

constexpr ValueVoices MALE_SINGLES{{"bs3", "bs4", "bs5", "bs6", "bs7", "bs8", "bs9", "bs10", "bsj", "bsq",
                                    "bsk", "bsa", "bs2", "bssmall", "bsbig"},
                                   {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, "bsa2", nullptr, nullptr, nullptr}};
constexpr ValueVoices FEMALE_SINGLES{{"gs3", "gs4", "gs5", "gs6", "gs7", "gs8", "gs9", "gs10", "gsj", "gsq",
                                      "gsk", "gsa", "gs2", "gssmall", "gsbig"},
                                     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      "gsj2", nullptr, nullptr, "gsa1", nullptr, nullptr, nullptr}};
constexpr ValueVoices MALE_PAIRS{{"bd3", "bd4", "bd5", "bd6", "bd7", "bd8", "bd9", "bd10", "bdj", "bdq",
                                  "bdk", "bda", "bd2", "bdsmall", "bdbig"},
                                 {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  "bdj2", nullptr, nullptr, "bda2", nullptr, nullptr, nullptr}};
constexpr ValueVoices FEMALE_PAIRS{{"gd3", "gd4", "gd5", "gd6", "gd7", "gd8", "gd9", "gd10", "gdj", "gdq",
                                    "gdk", "gda", "gd2", "gdsmall", "gdbig"},
                                   {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, "gda2", nullptr, nullptr, nullptr}};

const char* ValueVoice(const ValueVoices& voices, BYTE logicValue, bool odd) {
    // Values outside the tables, such as the 0 of an empty play, give no name, and the caller then
    // stays silent.
    if (logicValue < 3 || logicValue > LOGIC_BIG_JOKER) {
        return nullptr;
    }
    const int index = logicValue - 3;
    // An odd draw falls back to the first name when the value has no second one, so most values
    // sound the same every time.
    return odd && voices.second[index] != nullptr ? voices.second[index] : voices.first[index];
}

constexpr const char* FEMALE_STRAIGHTS[] = {"g1shun", "g1shun1", "gshun"};

const char* Either(bool odd, const char* even, const char* oddName) {
    return odd ? oddName : even;
}

} // namespace

void CClientEngine::PlayCardVoice(BYTE type, const BYTE cards[], BYTE count, WORD chair) {
    // Seeded from the tick count at each call, so two calls within the same tick make the same
    // choice.
    std::srand(GetTickCount());
    const int random = std::rand();
    const bool odd = random % 2 != 0;
    const bool male = IsMaleVoice(chair);
    // Only singles and pairs are named by value, so the first card is enough; a count of 0 must
    // not read the array.
    const BYTE value = count > 0 ? m_gameLogic.GetCardLogicValue(cards[0]) : 0;
    const char* name = nullptr;
    switch (type) {
    case CT_SINGLE:
        name = ValueVoice(male ? MALE_SINGLES : FEMALE_SINGLES, value, odd);
        break;
    case CT_PAIR:
        name = ValueVoice(male ? MALE_PAIRS : FEMALE_PAIRS, value, odd);
        break;
    case CT_THREE:
        name = male ? Either(odd, "bt", "bt1") : Either(odd, "gt", "gt1");
        break;
    case CT_STRAIGHT:
        // A straight of 8 or more cards has one recording for both voices, so it goes around
        // PlayVoice, which would add the chair's folder.
        if (count > 7) {
            PlayUserEffect("Corlith\\sound\\boy\\blongshun.ogg", 0);
            return;
        }
        name = male ? Either(odd, "bshun", "bshun2") : FEMALE_STRAIGHTS[random % 3];
        break;
    case CT_PAIR_STRAIGHT:
        name = male ? "b2shun" : "g2shun";
        break;
    case CT_PLANE:
        name = male ? "b3shun" : "g3shun";
        break;
    case CT_THREE_WITH_ONE:
        name = male ? "b3add1" : "g3add1";
        break;
    case CT_THREE_WITH_PAIR:
        name = male ? "b3add2" : "g3add2";
        break;
    case CT_FOUR_WITH_TWO:
        name = "b4add2";
        break;
    case CT_BOMB:
        name = male ? Either(odd, "bbomb", "bbomb2") : Either(odd, "gbomb", "gbomb1");
        break;
    case CT_ROCKET:
        name = male ? "brocket" : "grocket";
        break;
    case CT_PLANE_WITH_SINGLES:
    case CT_PLANE_WITH_PAIRS:
        name = male ? "bplane_wing" : "gplane_wing";
        break;
    default:
        break;
    }
    if (name != nullptr) {
        PlayVoice(chair, name);
    }
}

void CClientEngine::PlayCallVoice(WORD chair, BYTE score) {
    static constexpr const char* MALE[] = {"0fen", "1fen", "2fen", "3fen"};
    static constexpr const char* FEMALE[] = {"g0fen", "g1fen", "g2fen", "g3fen"};
    // Any score other than 1, 2 or 3 uses entry 0, which also keeps an odd value inside the four
    // names.
    const int index = score >= 1 && score <= 3 ? score : 0;
    PlayVoice(chair, IsMaleVoice(chair) ? MALE[index] : FEMALE[index]);
}

void CClientEngine::PlayPassVoice(WORD chair) {
    // Seeds and draws by parity as PlayCardVoice does, so a pass has two recordings for each
    // voice.
    std::srand(GetTickCount());
    const bool odd = std::rand() % 2 != 0;
    PlayVoice(chair, IsMaleVoice(chair) ? Either(odd, "bpass", "bpass2") : Either(odd, "gpass", "gpass1"));
}

} // namespace Corlith
