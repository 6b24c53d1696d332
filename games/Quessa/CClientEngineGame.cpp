// The game's records: the start, bets, the deal, hits, doubles, insurance, stands, splits and the end.
#include "CClientEngine.h"

#include "ScoreMath.h"
#include "classlib/CWinApp.h"

#include <algorithm>

namespace Quessa {

namespace {

// Shown on the score board for a chair that has a result but no stored name.
constexpr LPCWSTR LEFT_NAME = u"已离开";

} // namespace

// The own player heard the sound when the request was sent, so it is left out here. A looker sent
// nothing and hears it for the watched chair too.
void CClientEngine::PlayStakeSound(WORD chair) {
    if (!IsOwnPlayer(chair)) {
        PlayGameSound(AfxGetInstanceHandle(), u"ADD_SCORE");
    }
}

BYTE CClientEngine::VisibleValue(WORD seat, WORD hand, BYTE extraCard) {
    // One place longer than a hand, because the new card goes behind up to MAX_HAND_COUNT others.
    // With {0, 7} on view and a 9 added, count is 2 and the two cards from index 1 are valued: 7
    // and 9. In an empty hand the new card would be the hidden one, so there is no value to show.
    BYTE cards[MAX_HAND_COUNT + 1]{};
    const int count = m_tableView.Hand(seat, hand).GetCards(cards, MAX_HAND_COUNT);
    cards[count] = extraCard;
    if (count == 0) {
        return CT_NO_HAND;
    }
    return m_gameLogic.GetCardType(cards + 1, static_cast<BYTE>(std::min<int>(count, MAX_HAND_COUNT)), true);
}

// The value shown for a hand that has just been given a card: the own hand whole, another hand
// without its hidden first card.
void CClientEngine::ShowHitValue(WORD chair, WORD hand, BYTE card, bool ownSplit) {
    const WORD seat = SeatOf(chair);
    // Call this before DispatchCard, or VisibleValue could count the new card twice. The own card
    // must already be in m_handCardData, or the value lacks it.
    const BYTE value = IsOwnPlayer(chair)
                           ? m_gameLogic.GetCardType(m_handCardData[hand], m_cardCount[hand], ownSplit)
                           : VisibleValue(seat, hand, card);
    m_tableView.SetCardType(seat, hand, value);
}

// --- the start and the bets ---

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    CTableView& view = m_tableView;
    SetGameStatus(GS_ADD_SCORE);
    m_maxScore = record.lMaxScore;
    m_cellScore = record.lCellScore;
    m_bankerUser = record.wBankerUser;
    ReadPlayers();
    LowerOwnMaximum();
    view.SetGamePhase(PHASE_BET);
    view.SetBankerUser(SeatOf(m_bankerUser));
    view.SetCellScore(m_cellScore);
    // A looker does not get past the first test in OnStart, so the last round's cards and flags
    // are cleared here instead.
    if (IsLookonMode()) {
        view.m_scoreWindow.ShowWindow(SW_HIDE);
        view.SetStopFlag(INVALID_CHAIR);
        view.SetDoubleFlag(INVALID_CHAIR);
        view.SetInsureFlag(INVALID_CHAIR, 0);
        EmptyHands();
    }
    PlayGameSound(AfxGetInstanceHandle(), u"GAME_START");
    if (!IsLookonMode() && !IsOwnChair(m_bankerUser)) {
        ActiveTovrel();
        ShowBetChooser();
        StartActionClock();
    }
    Repaint();
    return true;
}

bool CClientEngine::OnSubAddScore(const AddScoreRecord& record) {
    m_tableView.m_jettonControl[SeatOf(record.wAddScoreUser)].SetScore(record.lAddScore);
    PlayStakeSound(record.wAddScoreUser);
    Repaint();
    return true;
}

// --- the deal ---

bool CClientEngine::OnSubSendCard(const SendCardRecord& record) {
    CTableView& view = m_tableView;
    const WORD me = MeChair();
    SetGameStatus(GS_GET_CARD);
    m_cardCount[0] = 2;
    std::copy_n(record.cbHandCardData[me], 2, m_handCardData[0]);
    view.SetGamePhase(PHASE_PLAY);
    // Each pass gives one card to every playing chair, starting after the banker; at step
    // GAME_PLAYER the sum wraps round to the banker, who is dealt last. A target is seat *
    // HAND_COUNT + hand, so the bare product means hand 0.
    for (int pass = 0; pass < 2; ++pass) {
        for (WORD step = 1; step <= GAME_PLAYER; ++step) {
            const WORD chair = static_cast<WORD>((m_bankerUser + step) % GAME_PLAYER);
            if (m_playStatus[chair] != 0) {
                view.DispatchCard(SeatOf(chair) * HAND_COUNT, record.cbHandCardData[chair][pass]);
            }
        }
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_playStatus[chair] == 0) {
            continue;
        }
        const BYTE* cards = record.cbHandCardData[chair];
        const BYTE value = IsOwnPlayer(chair) ? m_gameLogic.GetCardType(cards, 2, false)
                                              : m_gameLogic.GetCardType(cards + 1, 1, false);
        view.SetCardType(SeatOf(chair), 0, value);
    }
    Repaint();
    return true;
}

LRESULT CClientEngine::OnSendCardFinish(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CTableView& view = m_tableView;
    // Completes the split begun in OnSubSplitCard by replacing the face-up cards with the final
    // hands. The own chair takes the engine's cards. For another chair the view's first card is
    // the open card of the pair, so 0x18 gives both hands {0, 0x18}, where 0 is the new card
    // nobody else sees.
    if (m_splitPending != 0 && IsTableChair(m_splitUser)) {
        const WORD seat = SeatOf(m_splitUser);
        BYTE shown[MAX_HAND_COUNT]{};
        view.Hand(seat, 0).GetCards(shown, MAX_HAND_COUNT);
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            CCardControl& control = view.Hand(seat, hand);
            control.SetShowFirst(false);
            if (IsOwnChair(m_splitUser)) {
                control.SetCards(m_handCardData[hand], m_cardCount[hand]);
                control.SetAllowPeek(!IsLookonMode());
            } else {
                const BYTE cards[2] = {0, shown[0]};
                control.SetCards(cards, 2);
            }
        }
    }
    m_splitPending = 0;
    m_splitUser = INVALID_CHAIR;
    if (IsLookonMode()) {
        Repaint();
        return 0;
    }
    ActiveTovrel();
    // The turn opens here, after the cards have landed. The banker's own stand is tried first, or
    // buttons would appear for a hand that is already finished.
    if (!BankerStandsByItself() && UpdateControls()) {
        StartActionClock();
    }
    Repaint();
    return 0;
}

// --- the players' actions ---

bool CClientEngine::OnSubGetCard(const GetCardRecord& record) {
    const WORD chair = record.wGetCardUser;
    const WORD hand = CurrentHand(chair);
    if (IsOwnChair(chair)) {
        // CheckGetCard has made sure of a free place. For a looker this stores the card of the
        // watched chair.
        m_handCardData[hand][m_cardCount[hand]++] = record.cbCardData;
    }
    ShowHitValue(chair, hand, record.cbCardData, m_cardCount[1] > 0);
    m_tableView.DispatchCard(SeatOf(chair) * HAND_COUNT + hand, record.cbCardData);
    Repaint();
    return true;
}

bool CClientEngine::OnSubDoubleScore(const DoubleScoreRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wDoubleUser;
    const WORD seat = SeatOf(chair);
    view.m_jettonControl[seat].AddScore(record.lAddScore);
    PlayStakeSound(chair);
    WORD hand = CurrentHand(chair);
    if (IsOwnChair(chair)) {
        // The same choice as in CheckDoubleScore, which tested the room in this hand. It has to be
        // made before m_doubleCard is set: with the flag already up, a first double would go to
        // hand 1 instead of hand 0.
        hand = m_stopCard[chair][0] != 0 || m_doubleCard[0] != 0 ? 1 : 0;
        m_handCardData[hand][m_cardCount[hand]++] = record.cbCardData;
        m_doubleCard[hand] = 1;
    }
    view.SetDoubleFlag(seat);
    ShowHitValue(chair, hand, record.cbCardData, hand == 1);
    view.DispatchCard(seat * HAND_COUNT + hand, record.cbCardData);
    Repaint();
    return true;
}

bool CClientEngine::OnSubInsure(const InsureRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wInsureUser;
    const WORD hand = CurrentHand(chair);
    // Set before UpdateControls runs, so insurance is not offered again for this hand.
    if (IsOwnChair(chair)) {
        m_insureCard[hand] = 1;
    }
    view.m_jettonControl[SeatOf(chair)].AddScore(record.lAddScore);
    PlayStakeSound(chair);
    view.SetInsureFlag(SeatOf(chair), hand);
    if (IsOwnPlayer(chair) && UpdateControls()) {
        StartActionClock();
    }
    Repaint();
    return true;
}

bool CClientEngine::OnSubStopCard(const StopCardRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wStopUser;
    if (IsOwnChair(chair)) {
        view.HideControls();
    }
    // Read before the flag is set: once m_stopCard[chair][0] is 1, CurrentHand gives 1 and the
    // stop flag in the view would land on the wrong hand.
    const WORD hand = CurrentHand(chair);
    m_stopCard[chair][hand] = 1;
    view.SetStopFlag(SeatOf(chair), hand);
    if (IsOwnPlayer(chair) && hand == 0 && m_cardCount[1] > 0 && UpdateControls()) {
        StartActionClock();
    }
    if (record.cbPlayersDone != 0) {
        // Must be set before the two calls below, as both refuse the banker while it is 0.
        m_playersDone = 1;
        view.SetGamePhase(PHASE_BANKER);
        if (IsOwnPlayer(m_bankerUser)) {
            ActiveTovrel();
            if (!BankerStandsByItself() && UpdateControls()) {
                StartActionClock();
            }
        }
    }
    Repaint();
    return true;
}

bool CClientEngine::OnSubSplitCard(const SplitCardRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wSplitUser;
    const WORD seat = SeatOf(chair);
    view.m_jettonControl[seat].AddScore(record.lAddScore);
    PlayStakeSound(chair);
    BYTE shown[MAX_HAND_COUNT]{};
    // The pair is taken from the view before SetCards replaces it. formerFirst can be 0, a card
    // not shown.
    view.Hand(seat, 0).GetCards(shown, MAX_HAND_COUNT);
    const BYTE formerFirst = shown[0];
    const BYTE formerSecond = shown[1];
    if (IsOwnChair(chair)) {
        // Hand 1 keeps the former first card, so both cards of the pair stay in play; a looker,
        // who never saw that card, gets the shared card twice as everybody else does.
        const BYTE ownSecond = m_handCardData[0][1];
        // Own cards {0x08, 0x18} with new cards 0x05 and 0x2B become {0x05, 0x18} and {0x2B,
        // 0x08}; the new card goes first, in the hidden place. A looker's {0, 0x18} has no first
        // card to keep, so 0x18 goes into both hands.
        const BYTE ownFirst = m_handCardData[0][0] != 0 ? m_handCardData[0][0] : ownSecond;
        std::fill_n(&m_handCardData[0][0], HAND_COUNT * MAX_HAND_COUNT, 0);
        m_handCardData[0][0] = record.cbCardData[0];
        m_handCardData[0][1] = ownSecond;
        m_handCardData[1][0] = record.cbCardData[1];
        m_handCardData[1][1] = ownFirst;
        m_cardCount[0] = m_cardCount[1] = 2;
    }
    m_splitPending = 1;
    m_splitUser = chair;
    for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
        CCardControl& control = view.Hand(seat, hand);
        control.SetCards(&formerSecond, 1);
        control.SetShowFirst(true);
        if (seat == OWN_SEAT) {
            // No peeking while the hands hold the temporary face-up card; OnSendCardFinish allows
            // it again for the player.
            control.SetAllowPeek(false);
        }
    }
    view.DispatchCard(seat * HAND_COUNT, formerFirst);
    view.DispatchCard(seat * HAND_COUNT + 1, formerFirst);
    if (seat == OWN_SEAT && !IsLookonMode()) {
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            view.SetCardType(seat, hand,
                             m_gameLogic.GetCardType(m_handCardData[hand], m_cardCount[hand], true));
        }
    } else {
        // Hand 0 needs no new value, since the one from the deal already counts this open card
        // alone.
        view.SetCardType(seat, 1, m_gameLogic.GetCardType(&formerSecond, 1, true));
    }
    if (record.cbInsureFlag != 0) {
        view.SetInsureFlag(seat, 1);
    }
    Repaint();
    return true;
}

// --- the end ---

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    CTableView& view = m_tableView;
    view.HideControls();
    SetGameStatus(GS_FREE);
    KillGameClock(IDI_USER_ACTION);
    const WORD me = MeChair();
    if (IsLookonMode()) {
        PlayGameSound(AfxGetInstanceHandle(), u"GAME_END");
    } else {
        PlayGameSound(AfxGetInstanceHandle(), record.lGameScore[me] > 0 ? u"GAME_WIN" : u"GAME_LOST");
    }
    CGameScoreWindow& scores = view.m_scoreWindow;
    scores.ResetScore();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        view.m_jettonControl[seat].SetScore(0);
        // A chair with neither a result nor a name gets no line on the score board.
        if (record.lGameScore[chair] != 0 || m_names[chair][0] != 0) {
            scores.SetUserScore(chair, m_names[chair][0] != 0 ? m_names[chair] : LEFT_NAME,
                                record.lGameScore[chair]);
            scores.SetTax(chair, record.lGameTax[chair]);
        }
        const bool secondHand = view.Hand(seat, 1).GetCardCount() > 0;
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            const BYTE first = record.cbCardData[chair][hand];
            CCardControl& control = view.Hand(seat, hand);
            if (first == 0 || (hand == 1 && !secondHand)) {
                continue;
            }
            BYTE cards[MAX_HAND_COUNT]{};
            // The record brings just the first card of a hand; the others come from the view. With
            // {0, 0x0A, 0x05} on view and 0x17 sent, the hand becomes {0x17, 0x0A, 0x05}. If hand
            // 0 is empty on view, the count is raised to 1 so that the sent card still shows.
            const int count = std::max(control.GetCards(cards, MAX_HAND_COUNT), 1);
            cards[0] = first;
            control.SetShowFirst(true);
            control.SetCards(cards, count);
            view.SetCardType(
                seat, hand,
                m_gameLogic.GetCardType(cards, static_cast<BYTE>(count), hand == 1 || secondHand));
        }
    }
    scores.ShowWindow(SW_SHOW);
    // Has to follow the score lines, since it erases the names they use. The cards stay in the
    // view until OnStart clears them.
    ResetRoundState();
    if (!IsLookonMode()) {
        view.m_btStart.ShowWindow(SW_SHOW);
        view.m_btStart.SetFocus();
        SetGameClock(me, IDI_START_GAME, START_SECONDS);
    }
    Repaint();
    return true;
}

} // namespace Quessa
