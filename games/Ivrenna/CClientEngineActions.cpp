// The player's actions, the buttons that offer them, and the end of a hand on the table.
#include "CClientEngine.h"

#include "ShowHand.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstring>

namespace Ivrenna {

// --- the buttons ---

void CClientEngine::UpdateControls() {
    // The follow amount chooses between the two calm moves: with nothing to follow the pass button
    // shows, otherwise the follow button does. When following would take exactly m_maxScore, the
    // follow button stays away too and the all-in button covers that move.
    CTableView& view = m_tableView;
    if (m_followScore > 0) {
        view.m_btPass.ShowWindow(SW_HIDE);
        view.m_btFollow.ShowWindow(m_followScore == m_maxScore ? SW_HIDE : SW_SHOW);
    } else {
        view.m_btPass.ShowWindow(SW_SHOW);
        view.m_btFollow.ShowWindow(SW_HIDE);
    }
    // A raise is offered only while the smallest one still fits: with a least raise of 400 and a
    // maximum of 300 the button is hidden.
    view.m_btAddScore.ShowWindow(m_minAddScore <= m_maxScore ? SW_SHOW : SW_HIDE);
    view.m_btGiveUp.ShowWindow(SW_SHOW);
    view.m_btShowHand.ShowWindow(SW_SHOW);
}

// Counterpart of UpdateControls that also closes the amount control, which UpdateControls never
// opens again; only OnShowAddScore does.
void CClientEngine::HideControls() {
    CTableView& view = m_tableView;
    for (CWnd* window :
         std::initializer_list<CWnd*>{&view.m_addScoreControl, &view.m_btAddScore, &view.m_btFollow,
                                      &view.m_btGiveUp, &view.m_btShowHand, &view.m_btPass}) {
        window->ShowWindow(SW_HIDE);
    }
}

// Books the player's own bet at once, without waiting for the record that reports it.
// OnSubAddScore leaves out the own chair for that reason, so an amount booked in both places would
// count twice. Callers pass false for flyChips when they place the chips themselves.
void CClientEngine::AddOwnScore(INT64 amount, bool flyChips) {
    m_streetScore[m_meChair] = SaturatingAdd(m_streetScore[m_meChair], amount);
    m_handScore[m_meChair] = SaturatingAdd(m_handScore[m_meChair], amount);
    m_tableView.SetHandTotal(m_meChair, m_handScore[m_meChair]);
    if (flyChips) {
        m_tableView.MoveChips(m_meChair, CHIPS_SEAT_TO_TABLE, amount);
    }
}

// --- the player's actions: each acts on the own turn only, where its button shows ---

LRESULT CClientEngine::OnFollow(WPARAM, LPARAM) {
    if (!IsOwnTurn()) {
        return 0;
    }
    KillGameClock(IDI_USER_ACTION);
    const INT64 follow = m_followScore;
    AddOwnScore(follow, false);
    if (m_streetScore[m_meChair] != 0) {
        m_tableView.MoveChips(m_meChair, CHIPS_SEAT_TO_TABLE, follow);
    }
    PlaySound(u"ADD_SCORE");
    HideControls();
    auto request = ZeroedRecord<AddScoreRequest>();
    request.score = follow;
    SendSocketData(SUB_C_ADD_SCORE, &request, sizeof request);
    return 0;
}

LRESULT CClientEngine::OnAddScore(WPARAM, LPARAM) {
    if (!IsOwnTurn()) {
        return 0;
    }
    KillGameClock(IDI_USER_ACTION);
    HideControls();
    // Read after HideControls has hidden the control, so hiding it must leave the entered amount
    // in place.
    const INT64 value = m_tableView.m_addScoreControl.GetScore();
    AddOwnScore(value, value > 0);
    PlaySound(u"ADD_SCORE");
    auto request = ZeroedRecord<AddScoreRequest>();
    request.score = value;
    SendSocketData(SUB_C_ADD_SCORE, &request, sizeof request);
    return 0;
}

LRESULT CClientEngine::OnShowAddScore(WPARAM, LPARAM) {
    CAddScoreControl& control = m_tableView.m_addScoreControl;
    // A second press while the control is open must not throw away the amount already chosen.
    if (control.IsWindowVisible()) {
        return 0;
    }
    // The lower limit can't exceed the upper one: a least raise of 400 with a maximum of 300 gives
    // the range 300 to 300. The amount starts at that lower limit.
    const INT64 least = std::min(m_minAddScore, m_maxScore);
    control.SetMaxScore(m_maxScore);
    control.SetMinScore(least);
    control.SetScore(least);
    control.ShowWindow(SW_SHOW);
    return 0;
}

LRESULT CClientEngine::OnPassScore(WPARAM, LPARAM) {
    if (!IsOwnTurn()) {
        return 0;
    }
    KillGameClock(IDI_USER_ACTION);
    HideControls();
    auto request = ZeroedRecord<AddScoreRequest>();
    // Passing is a bet of 0. Nothing is booked locally, and OnSubAddScore recognises the 0 for the
    // other chairs and plays the same sound there.
    request.score = 0;
    SendSocketData(SUB_C_ADD_SCORE, &request, sizeof request);
    PlaySound(u"NO_ADD");
    return 0;
}

LRESULT CClientEngine::OnGiveUp(WPARAM, LPARAM) {
    if (IsLookonMode()) {
        return 0;
    }
    KillGameClock(IDI_USER_ACTION);
    PlaySound(u"GIVE_UP");
    // Only the request goes out here. The cards, the street chips and m_playing stay as they are
    // until OnSubGiveUp handles the record, which skips the sound for the own chair because it was
    // played here.
    SendSocketData(SUB_C_GIVE_UP);
    HideControls();
    return 0;
}

// Asks again whether an all-in is possible, because records handled during the confirmation may
// have ended the hand, passed the turn on or taken the chair out. The visible button counts as
// well, since HideControls removes it as soon as another action has been taken.
bool CClientEngine::AllInStillOffered() const {
    return GetGameStatus() == GS_PLAYING && IsOwnTurn() && m_playing[m_meChair] != 0 &&
           m_tableView.m_btShowHand.IsWindowVisible();
}

LRESULT CClientEngine::OnShowHand(WPARAM, LPARAM) {
    if (!IsOwnTurn()) {
        return 0;
    }
    // The turn clock and the records go on while the confirmation is open.
    ShowHand confirmation(&m_tableView);
    // The order matters: the state is checked after DoModal returns, not before. m_maxScore is
    // also read only afterwards, so the bet uses the limit in force when the player confirms.
    if (confirmation.DoModal() != IDOK || !AllInStillOffered()) {
        return 0;
    }
    // At least one user at the table must have the status US_PLAYING, otherwise nothing is booked
    // or sent. Empty chairs are passed over.
    bool anyonePlaying = false;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        IClientUserItem* user = GetTableUserItem(chair);
        anyonePlaying = anyonePlaying || (user != nullptr && user->GetUserStatus() == US_PLAYING);
    }
    if (!anyonePlaying) {
        return 0;
    }
    KillGameClock(IDI_USER_ACTION);
    const INT64 allIn = m_maxScore;
    AddOwnScore(allIn, false);
    // Sets the street stack directly to its new total, which is why AddOwnScore was told not to
    // fly the chips.
    m_tableView.SetStreetChips(m_meChair, m_streetScore[m_meChair]);
    Repaint();
    HideControls();
    auto request = ZeroedRecord<AddScoreRequest>();
    request.score = allIn;
    SendSocketData(SUB_C_ADD_SCORE, &request, sizeof request);
    PlaySound(u"SHOW_HAND");
    return 0;
}

LRESULT CClientEngine::OnMaxScore(WPARAM, LPARAM) {
    m_tableView.m_addScoreControl.SetScore(m_maxScore);
    return 0;
}

LRESULT CClientEngine::OnMinScore(WPARAM, LPARAM) {
    // The same lower limit as in OnShowAddScore, so the button can't ask for more than the
    // maximum.
    m_tableView.m_addScoreControl.SetScore(std::min(m_minAddScore, m_maxScore));
    return 0;
}

LRESULT CClientEngine::OnHideAddScore(WPARAM, LPARAM) {
    m_tableView.m_addScoreControl.ShowWindow(SW_HIDE);
    return 0;
}

LRESULT CClientEngine::OnShowCards(WPARAM, LPARAM) {
    m_tableView.m_btShowCards.ShowWindow(SW_HIDE);
    // The button goes away for a looker as well, but only a seated player's request is sent.
    if (!IsLookonMode()) {
        SendSocketData(SUB_C_SHOW_CARD);
    }
    return 0;
}

LRESULT CClientEngine::OnLeave(WPARAM, LPARAM) {
    PostCloseToMainWindow();
    return 0;
}

LRESULT CClientEngine::OnSeatButton(WPARAM, LPARAM) {
    for (CSkinButton& button : m_tableView.m_btSeat) {
        button.ShowWindow(SW_HIDE);
    }
    m_tableView.SetLookonSeat(INVALID_CHAIR);
    return 0;
}

LRESULT CClientEngine::OnSendCardFinish(WPARAM, LPARAM) {
    // The records for the start of a hand and for board cards set m_currentChair and dispatch the
    // cards, but neither show buttons nor start the turn clock. Both happen here, so the time to
    // act isn't spent on the dealing.
    if (IsOwnTurn()) {
        ActiveTovrel();
        UpdateControls();
    }
    StartClock(m_currentChair, IDI_USER_ACTION);
    return 0;
}

// --- getting ready ---

void CClientEngine::ClearTable() {
    // Empties the table between hands. m_handScore is not reset here, only its display;
    // OnGameEndDisplay zeroes the amounts once the end lines have been written.
    CTableView& view = m_tableView;
    view.StopBlink();
    view.m_gameScoreWindow.ShowWindow(SW_HIDE);
    // Also stops a running countdown. Otherwise a player who starts early would get
    // IDM_RESULT_CLOSED later, in the middle of getting ready or playing.
    view.m_gameScoreWindow.SetCloseNotify(false);
    view.m_btLeave.ShowWindow(SW_HIDE);
    std::memset(m_handCards, 0, sizeof m_handCards);
    std::memset(m_boardCards, 0, sizeof m_boardCards);
    std::memset(m_playing, 0, sizeof m_playing);
    std::fill(std::begin(m_streetScore), std::end(m_streetScore), 0);
    m_potScore = 0;
    m_cellScore = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        view.SetStreetChips(chair, 0);
        view.SetHandTotal(chair, 0);
        view.m_smallCardControl[chair].SetCardCount(0);
        view.m_cardControl[chair].SetCards(nullptr, 0);
    }
    view.m_boardControl.SetCards(nullptr, 0);
    view.SetBankerChair(INVALID_CHAIR);
    view.SetPotChips(0);
}

LRESULT CClientEngine::OnStart(WPARAM, LPARAM) {
    KillGameClock(IDI_START_GAME);
    // OnSubGameStart clears the table only for a looker, so a player's table has to be emptied
    // here, before the ready message can bring the next hand. The banker's blind is added to
    // m_streetScore and relies on finding 0 there.
    ClearTable();
    m_tableView.m_btShowCards.ShowWindow(SW_HIDE);
    m_tableView.m_btStart.ShowWindow(SW_HIDE);
    SendUserReady(nullptr, 0);
    return 0;
}

LRESULT CClientEngine::OnResultClosed(WPARAM, LPARAM) {
    m_tableView.m_btShowCards.ShowWindow(SW_HIDE);
    // With auto start the player gets ready without a click; otherwise the start clock begins only
    // now, after the result has been seen.
    if (m_autoStart != FALSE) {
        OnStart(0, 0);
    } else {
        StartClock(m_meChair, IDI_START_GAME);
    }
    return 0;
}

LRESULT CClientEngine::OnAutoStart(WPARAM, LPARAM) {
    CTableView& view = m_tableView;
    m_autoStart = m_autoStart != FALSE ? FALSE : TRUE;
    if (m_autoStart != FALSE) {
        // A visible start button means the player is already being waited for, so switching auto
        // start on presses it at once.
        if (view.m_btStart.IsWindowVisible()) {
            OnStart(0, 0);
        }
        view.m_btAutoStart.SetButtonImage(IDB_AUTO_START_ON, AfxGetInstanceHandle(), false, false);
    } else {
        IClientUserItem* me = GetMeUserItem();
        const BYTE status = me != nullptr ? me->GetUserStatus() : US_NULL;
        // Switching auto start off brings the start button back, unless the player is ready, is in
        // a hand or already has it.
        if (status != US_READY && status != US_PLAYING && !view.m_btStart.IsWindowVisible()) {
            ShowStartButtons();
        }
        view.m_btAutoStart.SetButtonImage(IDB_AUTO_START_OFF, AfxGetInstanceHandle(), false, false);
    }
    view.m_btAutoStart.Invalidate();
    return 0;
}

// --- the end of the hand ---

LRESULT CClientEngine::OnGameEndDisplay(WPARAM, LPARAM) {
    CTableView& view = m_tableView;
    SetGameStatus(GS_FREE);
    // The chair is checked before it is used as an index. After a give-up m_playing is 0, so such
    // a player counts as not playing here.
    const bool ownPlaying = IsTableChair(m_meChair) && m_playing[m_meChair] != 0;
    // Without a showdown no other chair's cards are touched; only the own hole cards are set
    // again.
    if (m_showDown == 0) {
        if (ownPlaying) {
            view.m_cardControl[m_meChair].SetCards(m_handCards[m_meChair], HOLE_COUNT);
        }
    } else {
        WinnerList winners{};
        m_gameLogic.SelectWinners(m_bestCards, winners);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            view.m_cardControl[chair].SetFaceUp(true);
            // A chair that gave up gets a count of 0, so its cards stay off the table even though
            // m_handCards holds an entry for it.
            view.m_cardControl[chair].SetCards(m_handCards[chair], m_playing[chair] != 0 ? HOLE_COUNT : 0);
        }
        bool ownWon = false;
        for (BYTE i = 0; i < winners.count && i < GAME_PLAYER; ++i) {
            const WORD winner = winners.chair[i];
            if (!IsTableChair(winner)) {
                continue;
            }
            ownWon = ownWon || IsOwnChair(winner);
            BYTE found[HAND_CARD_COUNT];
            // The best hand is matched against the hole cards and the board separately, because
            // two controls draw them. If it uses one hole card, that one is marked at the seat and
            // the rest on the board. With a tie this runs for each winner.
            BYTE count = m_gameLogic.FindMatchingCards(m_handCards[winner], m_bestCards[winner], HOLE_COUNT,
                                                       HAND_CARD_COUNT, found);
            view.m_cardControl[winner].MarkWinningCards(found, count);
            count = m_gameLogic.FindMatchingCards(m_boardCards, m_bestCards[winner], BOARD_COUNT,
                                                  HAND_CARD_COUNT, found);
            view.m_boardControl.MarkWinningCards(found, count);
        }
        // A player who lost at the showdown sees the own best hand in the other marking. A winner
        // is left out, as the winning marks already show it.
        if (!ownWon && ownPlaying) {
            BYTE found[HAND_CARD_COUNT];
            BYTE count = m_gameLogic.FindMatchingCards(m_handCards[m_meChair], m_bestCards[m_meChair],
                                                       HOLE_COUNT, HAND_CARD_COUNT, found);
            view.m_cardControl[m_meChair].MarkBestCards(found, count);
            count = m_gameLogic.FindMatchingCards(m_boardCards, m_bestCards[m_meChair], BOARD_COUNT,
                                                  HAND_CARD_COUNT, found);
            view.m_boardControl.MarkBestCards(found, count);
        }
        view.StartBlink();
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_playing[chair] == 0) {
            continue;
        }
        const INT64 score = m_endScore[chair];
        const INT64 stake = m_handScore[chair];
        if (score >= 0) {
            // The end score is net, so the stake comes on top: a score of 300 with a stake of 200
            // moves 500 back, a score of 0 returns the 200, and a negative score returns nothing.
            const INT64 back = score > 0 ? SaturatingAdd(score, stake) : stake;
            m_potScore = SaturatingSub(m_potScore, back);
            view.MoveChips(chair, CHIPS_POT_TO_SEAT, back);
        }
        view.SetPotChips(m_potScore);
        view.SetHandTotal(chair, 0);
        view.UpdateWindow();
    }
    const INT64 ownScore = IsTableChair(m_meChair) ? m_endScore[m_meChair] : 0;
    if (IsLookonMode()) {
        PlaySound(u"GAME_END");
    } else {
        PlaySound(ownScore >= 0 ? u"GAME_WIN" : u"GAME_LOST");
    }
    // A player who gave up has already seen the result window from OnSubGiveUp and doesn't get it
    // a second time.
    if (ownPlaying && !IsLookonMode()) {
        ShowResultWindow(ownScore);
    }
    if (!IsLookonMode()) {
        if (m_showCardsAllowed != 0) {
            view.m_btShowCards.ShowWindow(SW_SHOW);
        }
        CGameScoreWindow& result = view.m_gameScoreWindow;
        // Three ways lead to the next hand. A visible window, perhaps still open from a give-up,
        // reports when its countdown ends. Without one, manual start begins the start clock
        // directly, while auto start lets the hidden window count down as a pause before
        // OnResultClosed gets the player ready.
        if (result.IsWindowVisible()) {
            result.SetCloseNotify(true);
        } else if (m_autoStart == FALSE) {
            StartClock(m_meChair, IDI_START_GAME);
        } else {
            result.SetCloseNotify(true);
            result.StartCountdown();
        }
    }
    KillGameClock(IDI_USER_ACTION);
    if (!IsLookonMode() && m_autoStart == FALSE) {
        ShowStartButtons();
    }
    // Must run before m_handScore is zeroed below, since it tells from the stakes who took part.
    WriteEndLines();
    std::fill(std::begin(m_handScore), std::end(m_handScore), 0);
    std::fill(std::begin(m_streetScore), std::end(m_streetScore), 0);
    m_potScore = 0;
    return 0;
}

void CClientEngine::WriteEndLines() {
    if (m_pITableMessageSink == nullptr) {
        return;
    }
    m_pITableMessageSink->AppendSystemText(u"本局结束,成绩统计:");
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // A stake of 0 means the chair had no part in the hand. Chairs that gave up still have
        // their stake and are listed.
        if (m_handScore[chair] == 0) {
            continue;
        }
        CString line;
        if (IClientUserItem* user = GetTableUserItem(chair)) {
            line.Format(u"\n%s：%I64d", user->GetNickName(), m_endScore[chair]);
        } else {
            // For a user who has left, the line shows the stake as the loss: a stake of 200 is
            // written as -200.
            line.Format(u"\n用户已离开：%I64d", SaturatingSub(0, m_handScore[chair]));
        }
        m_pITableMessageSink->AppendNoticeText(line);
    }
}

} // namespace Ivrenna
