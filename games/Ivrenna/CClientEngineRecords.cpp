// The game records: the start of a hand, the bets, the give-ups, the board cards, the end and the cards
// a chair shows.
#include "CClientEngine.h"

#include <algorithm>
#include <cstring>

namespace Ivrenna {

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    m_tableView.ClearDealtCounter();
    SetGameStatus(GS_PLAYING);
    // A looker never passes through OnStart, so the old hand is removed here. This has to come
    // before the fields are filled, because ClearTable zeroes m_playing and m_cellScore.
    if (IsLookonMode()) {
        ClearTable();
    }
    m_currentChair = record.currentChair;
    m_bankerChair = record.bankerChair;
    m_minAddScore = record.minAddScore;
    m_followScore = record.followScore;
    m_maxScore = record.maxScore;
    m_cellScore = record.cellScore;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_playing[chair] = GetTableUserItem(chair) != nullptr ? 1 : 0;
    }
    PlaySound(u"GAME_START");

    const WORD banker = record.bankerChair;
    const WORD bigBlind = record.bigBlindChair;
    // The banker puts in one m_cellScore and the big blind two: with 50 that makes 50 and 100.
    const INT64 bigBlindScore = SaturatingAdd(m_cellScore, m_cellScore);
    m_streetScore[banker] = SaturatingAdd(m_streetScore[banker], m_cellScore);
    m_streetScore[bigBlind] = bigBlindScore;
    m_handScore[banker] = m_cellScore;
    m_handScore[bigBlind] = bigBlindScore;
    m_tableView.SetBankerChair(banker);
    m_tableView.MoveChips(banker, CHIPS_SEAT_TO_TABLE, m_cellScore);
    m_tableView.MoveChips(bigBlind, CHIPS_SEAT_TO_TABLE, bigBlindScore);
    m_tableView.SetHandTotal(banker, m_handScore[banker]);
    m_tableView.SetHandTotal(bigBlind, m_handScore[bigBlind]);

    m_tableView.m_btStart.ShowWindow(SW_HIDE);
    std::memcpy(m_handCards, record.handCards, sizeof m_handCards);
    // A looker sees the watched chair's cards only while looking on is allowed.
    const bool ownFaceUp = !IsLookonMode() || IsAllowLookon();
    // Deals in rounds, one card to every playing chair before anyone gets the next.
    for (BYTE pass = 0; pass < HOLE_COUNT; ++pass) {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (m_playing[chair] == 0) {
                continue;
            }
            // A card that must stay hidden is dispatched as 0, so its value doesn't reach the
            // view.
            const BYTE card = IsOwnChair(chair) && ownFaceUp ? m_handCards[chair][pass] : BYTE{0};
            m_tableView.DispatchCard(chair, CARD_DEAL, card);
        }
    }
    return true;
}

bool CClientEngine::OnSubAddScore(const AddScoreRecord& record) {
    const WORD actor = record.addChair;
    // The player's own bet was booked and sounded when the button was pressed, so its record only
    // updates the turn and the limits. A looker pressed nothing and needs the full handling for
    // the watched chair too.
    if (IsLookonMode() || !IsOwnChair(actor)) {
        if (record.addScore > 0) {
            m_tableView.MoveChips(actor, CHIPS_SEAT_TO_TABLE, record.addScore);
            m_handScore[actor] = SaturatingAdd(m_handScore[actor], record.addScore);
            m_tableView.SetHandTotal(actor, m_handScore[actor]);
            m_streetScore[actor] = SaturatingAdd(m_streetScore[actor], record.addScore);
        }
        if (m_playing[actor] != 0) {
            // Against the amounts held before this record.
            if (record.addScore == 0) {
                PlaySound(u"NO_ADD");
            } else if (record.addScore == m_maxScore) {
                // Tested before the follow amount, so a bet that equals both, such as 1000 against
                // a follow and a maximum of 1000, sounds as an all-in.
                PlaySound(u"SHOW_HAND");
            } else if (record.addScore == m_followScore) {
                PlaySound(u"FOLLOW");
            } else {
                PlaySound(u"ADD_SCORE");
            }
        }
    }
    m_currentChair = record.currentChair;
    m_followScore = record.followScore;
    m_maxScore = record.maxScore;
    m_minAddScore = record.minAddScore;
    if (IsOwnTurn()) {
        ActiveTovrel();
        UpdateControls();
    }
    // No next chair means the betting round is over: the street bets are gathered instead of a
    // clock being started.
    if (m_currentChair == INVALID_CHAIR) {
        EndBettingRound();
    } else {
        StartClock(m_currentChair, IDI_USER_ACTION);
    }
    return true;
}

void CClientEngine::EndBettingRound() {
    KillGameClock(IDI_USER_ACTION);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Each street bet goes into the pot amount, so bets of 100, 300 and 300 raise it by 700.
        // Chips fly only from chairs that are still playing and have a bet.
        m_potScore = SaturatingAdd(m_potScore, m_streetScore[chair]);
        if (m_playing[chair] != 0 && m_streetScore[chair] != 0) {
            m_tableView.MoveChips(chair, CHIPS_TABLE_TO_POT, m_streetScore[chair]);
            m_tableView.SetStreetChips(chair, 0);
        }
    }
    // Cleared only after the loop has read them, so that the next round counts from 0.
    std::fill(std::begin(m_streetScore), std::end(m_streetScore), 0);
    Repaint();
    m_tableView.UpdateWindow();
}

bool CClientEngine::OnSubGiveUp(const GiveUpRecord& record) {
    const WORD chair = record.giveUpChair;
    // A looker watching this chair isn't its player, so that case gets the sound but neither the
    // status change nor the result window.
    const bool own = IsOwnChair(chair) && !IsLookonMode();
    // From here on the chair is left out of chip moves, card displays and payouts for the rest of
    // the hand.
    m_playing[chair] = 0;
    m_tableView.m_smallCardControl[chair].SetCardCount(0);
    m_tableView.m_cardControl[chair].SetCards(nullptr, 0);
    Repaint();
    for (BYTE card = 0; card < HOLE_COUNT; ++card) {
        m_tableView.DispatchCard(chair, CARD_FOLD, 0);
    }
    if (own) {
        SetGameStatus(GS_FREE);
    }
    // Someone else's turn clock keeps running when a chair gives up out of turn.
    if (GetClockChairID() == chair) {
        KillGameClock(IDI_USER_ACTION);
    }
    if (!own) {
        PlaySound(u"GIVE_UP");
    }
    if (m_streetScore[chair] != 0) {
        m_tableView.MoveChips(chair, CHIPS_TABLE_TO_POT, m_streetScore[chair]);
        m_tableView.SetStreetChips(chair, 0);
        m_streetScore[chair] = 0;
    }
    if (own) {
        // Shows the loss right away, while the others may still be playing. OnGameEndDisplay later
        // finds this window open or starts the next step without it.
        ShowResultWindow(record.lostScore);
    }
    return true;
}

void CClientEngine::ShowResultWindow(INT64 score) {
    CGameScoreWindow& window = m_tableView.m_gameScoreWindow;
    CRect view;
    m_tableView.GetWindowRect(&view);
    CRect own;
    window.GetWindowRect(&own);
    // Leaves 15 pixels plus half the window's height free below it: with a view bottom of 700 and
    // a height of 100 the top is 535 and the lower edge 635. Both rectangles are in screen
    // coordinates.
    const int top = view.bottom - 15 - own.Height() * 3 / 2;
    window.SetWindowPos(nullptr, view.left + 5, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.SetGameScore(m_meChair, score);
    window.ShowWindow(SW_SHOW);
    window.StartCountdown();
}

bool CClientEngine::OnSubSendCard(const SendCardRecord& record) {
    m_currentChair = record.currentChair;
    // The record holds the board from its first card, including those already lying there; the
    // code below picks which ones still have to be dealt.
    std::copy_n(record.boardCards, record.cardCount, m_boardCards);
    const BYTE count = record.cardCount;
    // Starting at count deals nothing, which is the result when neither case below applies.
    int first = count;
    if (record.runOutMode == 0 && count >= 3) {
        // In normal play three cards are dealt together from index 0; with a count of 4 or 5 only
        // the last one, index 3 or 4, is new.
        first = count == 3 ? 0 : count - 1;
    } else if (record.runOutMode >= 1 && count == BOARD_COUNT) {
        // With a run-out the full board arrives at once and the mode tells where dealing begins:
        // mode 1 deals everything, mode 2 starts at index 3, mode 3 at index 4. A higher mode is
        // itself the start index.
        static constexpr int RUN_OUT_START[] = {0, 0, 3, 4};
        first = record.runOutMode <= 3 ? RUN_OUT_START[record.runOutMode] : record.runOutMode;
    }
    for (int i = first; i < count; ++i) {
        m_tableView.DispatchCard(BOARD_CHAIR, CARD_BOARD, m_boardCards[i]);
    }
    Repaint();
    return true;
}

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    HideControls();
    m_showCardsAllowed = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_playing[chair] != 0 && m_streetScore[chair] > 0) {
            m_tableView.MoveChips(chair, CHIPS_TABLE_TO_POT, m_streetScore[chair]);
            m_tableView.SetStreetChips(chair, 0);
        }
    }
    // Kept in members because OnGameEndDisplay may run later and has no access to the record.
    std::copy_n(record.endScore, GAME_PLAYER, m_endScore);
    std::memcpy(m_handCards, record.handCards, sizeof m_handCards);
    std::memcpy(m_bestCards, record.bestCards, sizeof m_bestCards);
    if (record.endKind == END_SHOW_DOWN) {
        m_showDown = 1;
    } else {
        m_showDown = 0;
        // Showing the cards is offered only to a player who won without a showdown, as a showdown
        // reveals them anyway.
        m_showCardsAllowed = IsTableChair(m_meChair) && m_endScore[m_meChair] > 0 ? 1 : 0;
    }
    // The result waits for chips and cards still in the air, including those sent off above. With
    // nothing moving it is displayed before this method returns.
    if (m_tableView.ChipsFlying() || m_tableView.CardsFlying()) {
        m_tableView.StartEndWait();
    } else {
        OnGameEndDisplay(0, 0);
    }
    return true;
}

bool CClientEngine::OnSubShowCard(const ShowCardRecord& record) {
    IClientUserItem* me = GetMeUserItem();
    // A player who is ready has already cleared the table for the next hand, so the old cards must
    // not be laid out again. They come from m_handCards, as filled by the end record.
    if (me != nullptr && me->GetUserStatus() != US_READY) {
        m_tableView.m_cardControl[record.showChair].SetFaceUp(true);
        m_tableView.m_cardControl[record.showChair].SetCards(m_handCards[record.showChair], HOLE_COUNT);
        Repaint();
    }
    return true;
}

} // namespace Ivrenna
