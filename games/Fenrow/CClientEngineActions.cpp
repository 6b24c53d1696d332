// The engine's clocks, timers and animations, and the player's actions.
#include "CClientEngine.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"

#include <algorithm>
#include <cstring>

namespace Fenrow {

namespace {

// Compared with the seconds still left on the play clock, not with time passed: a finished trick
// stays on the table until the countdown reaches 24.
constexpr UINT TRICK_CLEAR_SECONDS = 24;
constexpr UINT NOTICE_CLEAR_SECONDS = 23;
constexpr BYTE DEAL_BACKS_MOST = 26;

// One film strip: the number of frames, the distance in the source picture from one frame to the
// next, and the fixed place on the table where it is drawn.
struct AnimationStep {
    DWORD frames;
    int step;
    int x;
    int y;
};

// Indexed by the animation kind, so the rows must stay in the order of the ANI_ values; row 0
// stands for no animation. StepLevelDigits takes its length from m_levelFrames and uses just the
// step and position of its row.
constexpr AnimationStep ANIMATIONS[] = {
    {0, 0, 0, 0},        {9, 250, 383, 269},  {3, 280, 368, 317}, {25, 673, 172, 242}, {24, 400, 308, 249},
    {20, 500, 258, 246}, {16, 400, 308, 154}, {0, 84, 424, 312},  {20, 430, 293, 192},
};

} // namespace

// --- clocks ---

bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    switch (clockId) {
    case IDI_BURY:
        Repaint();
        return OnBuryClockTick(secondsLeft);
    case IDI_CALL:
        Repaint();
        // Running out of time counts as declining to call. A looker sees the same clock but must
        // not answer for the player.
        if (secondsLeft == 0 && !IsLookonMode()) {
            SendSocketData(SUB_C_NO_CALL);
        }
        return true;
    case IDI_PLAY:
        Repaint();
        return OnPlayClockTick(chair, secondsLeft);
    case IDI_KICK:
        return OnKickClockTick(chair, secondsLeft);
    case IDI_FREE:
        if (secondsLeft == 0) {
            PostQuit();
        }
        return true;
    case IDI_CONTINUE:
        return OnContinueClockTick(chair, secondsLeft);
    default:
        return false;
    }
}

// When the banker's time runs out, the client buries for them: it cuts the last 8 cards off the
// sorted hand and sends them. Other chairs and lookers just hear the clock sound at zero.
bool CClientEngine::OnBuryClockTick(UINT secondsLeft) {
    if (secondsLeft != 0) {
        return true;
    }
    if (!IsOwnChair(m_tableView.m_bankerChair) || IsLookonMode()) {
        PlayEffect("clock.ogg");
        return true;
    }
    // The hand is sorted: its 8 lowest cards are its end.
    if (m_handCount < BOTTOM_COUNT) {
        // m_handCount is a BYTE, so taking 8 from a smaller hand would wrap round to a large
        // count.
        return true;
    }
    // Lowering the count first makes m_handCards + m_handCount point at the cards being buried.
    // With 20 cards the count becomes 12, and slots 12 to 19 are copied into the request before
    // they are zeroed.
    m_handCount = static_cast<BYTE>(m_handCount - BOTTOM_COUNT);
    RefreshHandCards();
    auto request = ZeroedRecord<BuryRequest>();
    request.cbCount = BOTTOM_COUNT;
    std::copy_n(m_handCards + m_handCount, BOTTOM_COUNT, request.cbCards);
    std::fill_n(m_handCards + m_handCount, BOTTOM_COUNT, BYTE{0});
    SendSocketData(SUB_C_BURY, &request, sizeof request);
    m_tableView.m_btBury.ShowWindow(SW_HIDE);
    return true;
}

// Clears the last trick and the notice as the countdown passes their marks, then deals with the
// own player's timeout: a warning, and either an automatic play or, at the limit, leaving the
// table.
bool CClientEngine::OnPlayClockTick(WORD chair, UINT secondsLeft) {
    if (m_trickOver != 0 && secondsLeft <= TRICK_CLEAR_SECONDS) {
        m_tableView.ClearTable();
    }
    // The comparison is strict, so the notice goes at 22 seconds left, after the trick that goes
    // at 24.
    if (secondsLeft < NOTICE_CLEAR_SECONDS) {
        m_tableView.m_noticeKind = 0;
    }
    // A clock moved to the own chair for another chair's turn only counts down.
    if (IsLookonMode() || !IsOwnChair(chair) || !IsOwnChair(m_currentChair)) {
        return true;
    }
    // The warning sounds from 9 down to 1; zero is left to the timeout handling below.
    if (secondsLeft >= 1 && secondsLeft <= 9) {
        PlayEffect("clock.ogg");
    }
    if (secondsLeft != 0) {
        return true;
    }
    // Timeouts add up across turns. OnOutCard sets the count back to zero, while a card played by
    // AutoPlayCards leaves it standing.
    ++m_timeoutCount;
    CString notice;
    notice.Format(u"系统提示:这是您第%d次超时，如果超时%d次，系统将把您设置为托管状态!",
                  static_cast<int>(m_timeoutCount), static_cast<int>(TIMEOUTS_TO_QUIT));
    AddNotice(notice);
    // At the limit no card is played for the player: the server is told which chair gives up, and
    // the client then leaves.
    if (m_timeoutCount >= TIMEOUTS_TO_QUIT) {
        m_timeoutCount = 0;
        auto request = ZeroedRecord<ChairRequest>();
        request.wChair = MeChair();
        SendSocketData(SUB_C_TIMEOUT_QUIT, &request, sizeof request);
        PostQuit();
        return true;
    }
    AutoPlayCards();
    return false;
}

// True when all four chairs are taken and exactly one player is not ready. m_waitingChair is
// written as a side effect, even when the result is false, so it names the one late player just
// after a true result.
bool CClientEngine::ThreeReadyOfFour() {
    int present = 0;
    int ready = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const IClientUserItem* user = GetTableUserItem(chair);
        if (user == nullptr) {
            continue;
        }
        ++present;
        if (user->GetUserStatus() == US_READY) {
            ++ready;
        } else {
            m_waitingChair = chair;
        }
    }
    return present == GAME_PLAYER && ready == GAME_PLAYER - 1;
}

// Runs while one player keeps the other three waiting. The condition is tested again on each tick,
// because the late player may get ready or someone may leave before the time is up.
bool CClientEngine::OnKickClockTick(WORD chair, UINT secondsLeft) {
    if (!ThreeReadyOfFour()) {
        // ThreeReadyOfFour may have stored a chair on its way to false, so it is cleared before
        // control goes back to the polling in OnReadyCheck.
        m_waitingChair = INVALID_CHAIR;
        SetTimer(IDT_READY_CHECK, READY_INTERVAL);
        return false;
    }
    // Each client acts for itself: the late player's own client closes its main window, and the
    // others just announce who was removed.
    if (secondsLeft == 0) {
        if (IsOwnChair(chair)) {
            if (CWnd* mainWindow = AfxGetMainWnd()) {
                // Posting lets this tick finish before the window starts to close.
                mainWindow->PostMessage(WM_CLOSE);
            }
        } else if (const IClientUserItem* user = GetTableUserItem(m_waitingChair)) {
            CString notice;
            notice.Format(u" [ %s ]因为太长时间没开始，已被踢出游戏", user->GetNickName());
            AddNotice(notice);
        }
    } else if (secondsLeft <= 9 && IsOwnChair(chair)) {
        PlayEffect("clock.ogg");
    }
    Repaint();
    return true;
}

// Counts down on the result display. At zero the client leaves if m_readyMode is set; otherwise a
// player's client goes on to the next game as if OnStart had been asked for.
bool CClientEngine::OnContinueClockTick(WORD chair, UINT secondsLeft) {
    // Kept in the view because OnDelayClock adds its extra seconds to this value.
    m_tableView.m_continueLeft = secondsLeft;
    if (secondsLeft == 0) {
        if (m_readyMode != 0) {
            PostQuit();
        } else if (!IsLookonMode()) {
            OnStart(0, 0);
        }
    }
    if (secondsLeft <= 9 && IsOwnChair(chair)) {
        PlayEffect("clock.ogg");
    }
    Repaint();
    return true;
}

// --- timers ---

void CClientEngine::OnTimer(UINT_PTR id) {
    // Timers that should fire once are killed before their work is done, since a timer repeats
    // until it is killed. The animation, deal and ready-check timers keep running until their
    // handlers find the work finished.
    switch (id) {
    case IDT_ANIMATION:
        OnAnimationStep();
        return;
    case IDT_MARQUEE:
        OnMarqueeStep();
        return;
    // The delay is over and the ticking begins. The kind must already be in the view by then, as
    // OnAnimationStep ignores a kind of 0.
    case IDT_LEVEL_START:
        KillTimer(IDT_LEVEL_START);
        SetTimer(IDT_ANIMATION, ANIMATION_INTERVAL);
        return;
    case IDT_RESULT_BUTTONS:
        KillTimer(IDT_RESULT_BUTTONS);
        m_tableView.m_resultSnapshot = 1;
        m_tableView.m_resultShown = 1;
        EnableResultButtons();
        return;
    case IDT_LAST_TRICK_BACK:
        KillTimer(IDT_LAST_TRICK_BACK);
        OnLastTrickBack();
        return;
    case IDT_BOTTOM_HIDE:
        KillTimer(IDT_BOTTOM_HIDE);
        m_tableView.m_showBottom = 0;
        return;
    case IDT_READY_CHECK:
        OnReadyCheck();
        return;
    case IDT_DEAL:
        OnDealStep();
        return;
    case IDT_THROW_FAIL:
        KillTimer(IDT_THROW_FAIL);
        OnThrowFailFinished();
        return;
    default:
        CTovrelEngine::OnTimer(id);
        return;
    }
}

// Replaces whatever animation is running. The frame goes back to 0 so the new strip starts at its
// first picture, and the timer is set afresh so that picture gets a full interval.
void CClientEngine::StartAnimation(BYTE kind) {
    m_tableView.m_aniKind = kind;
    m_tableView.m_aniFrame = 0;
    KillTimer(IDT_ANIMATION);
    SetTimer(IDT_ANIMATION, ANIMATION_INTERVAL);
}

// Picks the current frame's part of the strip and moves on by one. With a step of 280, frame 2 is
// read from x 560. At the end of the strip it does nothing, so the caller must test for the end
// itself and decide what follows.
void CClientEngine::StepAnimation(DWORD frames, int step, int x, int y) {
    CTableView& view = m_tableView;
    if (view.m_aniFrame >= frames) {
        return;
    }
    view.m_aniSrcX = static_cast<int>(view.m_aniFrame) * step;
    view.m_aniSrcY = 0;
    view.m_aniX = x;
    view.m_aniY = y;
    ++view.m_aniFrame;
    Repaint();
}

void CClientEngine::OnAnimationStep() {
    CTableView& view = m_tableView;
    const BYTE kind = view.m_aniKind;
    // Also keeps the index inside ANIMATIONS. The timer is not killed here, so idle ticks simply
    // pass.
    if (kind == 0 || kind > ANI_FINAL) {
        return;
    }
    const AnimationStep& ani = ANIMATIONS[kind];
    switch (kind) {
    case ANI_WAITING:
    case ANI_GAME_START:
        if (kind == ANI_GAME_START) {
            view.m_startPictureShown = 1;
        }
        // These two kinds loop. Going back to 0 before the step means frame 0 follows the last
        // frame with no empty tick between; with 9 frames the order is 0 to 8, then 0 again. The
        // deal ends the loop through StopAnimation.
        if (view.m_aniFrame >= ani.frames) {
            view.m_aniFrame = 0;
        }
        StepAnimation(ani.frames, ani.step, ani.x, ani.y);
        return;
    case ANI_TRACTOR:
    case ANI_SANLUN:
    case ANI_THROW: {
        // The three effects differ just in the flag that shows them, so one reference serves for
        // setting it on each tick and clearing it at the end.
        BYTE& flag = kind == ANI_TRACTOR  ? view.m_tractorShown
                     : kind == ANI_SANLUN ? view.m_sanlunShown
                                          : view.m_throwShown;
        flag = 1;
        if (view.m_aniFrame >= ani.frames) {
            flag = 0;
            view.m_btLastTrick.EnableWindow(TRUE);
            StopAnimation();
            KillTimer(IDT_ANIMATION);
            return;
        }
        StepAnimation(ani.frames, ani.step, ani.x, ani.y);
        return;
    }
    case ANI_LEVEL_CHANGE:
        view.m_levelChangeShown = 1;
        if (view.m_aniFrame >= ani.frames) {
            // Passes straight on to the digits. The timer is left running, so its next tick lands
            // in StepLevelDigits, which needs the frame back at 0.
            view.m_aniKind = ANI_LEVEL_DIGITS;
            view.m_levelChangeShown = 0;
            view.m_levelShown = 1;
            view.m_aniFrame = 0;
            Repaint();
            return;
        }
        StepAnimation(ani.frames, ani.step, ani.x, ani.y);
        return;
    case ANI_LEVEL_DIGITS:
        StepLevelDigits();
        return;
    default:
        view.m_finalShown = 1;
        if (view.m_aniFrame >= ani.frames) {
            ShowResultDisplay(true);
            return;
        }
        StepAnimation(ani.frames, ani.step, ani.x, ani.y);
        return;
    }
}

// Counts the level up picture by picture until m_levelFrames is reached, then plays the final
// animation if the match is over or goes directly to the result.
void CClientEngine::StepLevelDigits() {
    CTableView& view = m_tableView;
    view.m_starShown = 1;
    if (view.m_aniFrame >= m_levelFrames) {
        if (m_matchOver != 0) {
            view.m_digitShown = 0;
            view.m_levelShown = 0;
            view.m_starShown = 0;
            StartAnimation(ANI_FINAL);
            return;
        }
        ShowResultDisplay(false);
        return;
    }
    // A new level is loaded on frames 0, 3, 6 and so on. Starting from 13 with 9 frames, the
    // levels loaded are 13, 14 and 2, because 15 wraps to 2. m_levelFrom itself moves on, so it
    // must be set again before each run.
    if (view.m_aniFrame % 3 == 0) {
        if (m_levelFrom >= 15) {
            m_levelFrom = static_cast<BYTE>(m_levelFrom - 13);
        }
        view.LoadLevelDigits(m_levelFrom);
        ++m_levelFrom;
    }
    // The strip behind the digits has its own cycle of 15 frames, apart from the change of level
    // every third frame.
    view.m_aniSrcX = static_cast<int>(view.m_aniFrame % 15) * ANIMATIONS[ANI_LEVEL_DIGITS].step;
    view.m_aniSrcY = 0;
    view.m_aniX = ANIMATIONS[ANI_LEVEL_DIGITS].x;
    view.m_aniY = ANIMATIONS[ANI_LEVEL_DIGITS].y;
    ++view.m_aniFrame;
    Repaint();
}

// Common end of the level and final animations: stops the ticking, hides their pictures, shows the
// result and starts the continue clock. finalEnded tells whether the final picture was up and has
// to be hidden too.
void CClientEngine::ShowResultDisplay(bool finalEnded) {
    CTableView& view = m_tableView;
    KillTimer(IDT_ANIMATION);
    view.m_levelChangeShown = 0;
    view.m_levelShown = 0;
    view.m_digitShown = 0;
    view.m_starShown = 0;
    if (finalEnded) {
        view.m_finalShown = 0;
    }
    view.m_resultShown = 1;
    view.m_resultSnapshot = 1;
    EnableResultButtons();
    SetGameClock(MeChair(), IDI_CONTINUE, m_continueSeconds);
    Repaint();
}

// A looker gets no result buttons: they would start or leave the player's game.
void CClientEngine::EnableResultButtons() {
    CTableView& view = m_tableView;
    if (IsLookonMode()) {
        return;
    }
    view.m_btContinue.ShowWindow(SW_SHOW);
    view.m_btContinue.EnableWindow(TRUE);
    view.m_btDelay.ShowWindow(SW_SHOW);
    view.m_btDelay.EnableWindow(TRUE);
    // Quitting is barred under rule 2 while both teams are at or below the limit. With a limit of
    // 5, levels 5 and 4 lock the button, and 6 and 4 free it.
    const bool locked = m_quitRule == 2 && m_quitLevelLimit >= view.m_teamLevels[0] &&
                        m_quitLevelLimit >= view.m_teamLevels[1];
    view.m_btQuit.ShowWindow(SW_SHOW);
    view.m_btQuit.EnableWindow(locked ? FALSE : TRUE);
}

// Resets just the view's animation state. The timer may go on ticking, but kind 0 makes
// OnAnimationStep return at once.
void CClientEngine::StopAnimation() {
    CTableView& view = m_tableView;
    view.m_aniKind = 0;
    view.m_aniFrame = 0;
    view.m_aniSrcX = 0;
    view.m_aniSrcY = 0;
    view.m_aniX = 0;
    view.m_aniY = 0;
}

// Covers the clocks and timers of a running game. The kick and free clocks and the animation and
// marquee timers are left alone; OnStart ends the free clock and restarts the marquee itself.
void CClientEngine::KillAllClocks() {
    KillGameClock(IDI_BURY);
    KillGameClock(IDI_CALL);
    KillGameClock(IDI_PLAY);
    KillGameClock(IDI_CONTINUE);
    KillTimer(IDT_DEAL);
    KillTimer(IDT_LAST_TRICK_BACK);
    KillTimer(IDT_THROW_FAIL);
}

// Scrolls by dropping the first character on each tick. The second test is separate so that the
// tick which removes the last character also refills the text; the leading blanks make the tip
// enter from the side.
void CClientEngine::OnMarqueeStep() {
    CString& text = m_tableView.m_marqueeText;
    if (text.GetLength() > 0) {
        text.Delete(0, 1);
    }
    if (text.GetLength() == 0) {
        text =
            CString(u"                                                            ") + m_tableView.m_tipsText;
    }
    Repaint();
}

// Polls until just one player is missing, then gives that chair the kick clock. OnKickClockTick
// starts this timer again if the situation changes.
void CClientEngine::OnReadyCheck() {
    if (ThreeReadyOfFour()) {
        SetGameClock(m_waitingChair, IDI_KICK, KICK_SECONDS);
        KillTimer(IDT_READY_CHECK);
    }
}

// Each tick takes one card from m_dealCards into the hand, keeps it sorted and offers the calls it
// makes possible. The last card ends the deal, and a player's client reports that to the server.
void CClientEngine::OnDealStep() {
    CTableView& view = m_tableView;
    view.m_callPanelShown = 1;
    Repaint();
    if (view.m_backCount[0] < DEAL_BACKS_MOST) {
        // The other seats get the old count before seat 0 is raised, so seat 0 stays one card
        // ahead: on the third tick from zero it has 3 and the rest have 2.
        const BYTE old = view.m_backCount[0];
        std::fill(view.m_backCount + 1, view.m_backCount + SEAT_COUNT, old);
        ++view.m_backCount[0];
        view.m_backsShown = 1;
        PlayEffect("deal.ogg");
    }
    // Neither the dealt cards nor the hand array may be passed at its end, whichever is reached
    // first.
    if (m_dealIndex >= m_dealCount || m_handCount >= HAND_COUNT) {
        KillTimer(IDT_DEAL);
        return;
    }
    m_handCards[m_handCount++] = m_dealCards[m_dealIndex++];
    m_ruleLogic.SortCardList(m_handCards, nullptr, m_handCount);
    BYTE raised[HAND_COUNT]{};
    // The selection must be read before SetCards replaces the control's cards. It is put back by
    // card value, since sorting the new card in can shift every position.
    const BYTE raisedCount = view.m_handCardControl.GetRaisedCards(raised);
    view.m_handCardControl.SetCards(m_handCards, nullptr, m_handCount);
    UpdateCallButtons();
    if (raisedCount > 0) {
        ShowHandCards(raised, raisedCount);
    } else {
        RefreshHandCards();
    }
    if (m_handCount == 1) {
        SetGameStatus(GS_DEAL);
    }
    if (m_dealIndex == m_dealCount) {
        StopAnimation();
        view.m_startPictureShown = 0;
        SetGameStatus(GS_CALLED);
        Repaint();
        if (!IsLookonMode()) {
            SendSocketData(SUB_C_DEAL_DONE);
        }
        KillTimer(IDT_DEAL);
    }
}

// Ends the look back begun in OnLastRound by drawing the current trick again from m_trickCards,
// including any cards played in the meantime.
void CClientEngine::OnLastTrickBack() {
    m_showingLastTrick = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ShowSeatCards(chair, m_trickCards[chair], m_trickCount[chair]);
    }
    m_tableView.m_btLastTrick.EnableWindow(TRUE);
    Repaint();
}

// Settles a throw that did not stand: m_leadCards holds the part that remains on the table, and
// the thrower gets the rest back. If 5 cards were thrown and 2 stand, 3 return to the hand.
void CClientEngine::OnThrowFailFinished() {
    CTableView& view = m_tableView;
    const WORD thrower = m_throwChair;
    if (thrower == INVALID_CHAIR) {
        AddNotice(u"甩牌错误");
    } else if (IsTableChair(thrower)) {
        // While the previous trick is on show it is not drawn over; OnLastTrickBack will draw the
        // corrected trick from the arrays updated below.
        if (m_showingLastTrick == 0) {
            ShowSeatCards(thrower, m_leadCards, m_leadCount);
        }
        const BYTE removed =
            m_ruleLogic.RemoveCards(m_leadCards, m_leadCount, m_trickCards[thrower], m_trickCount[thrower]);
        if (removed == 0) {
            AddNotice(u"甩牌清除错误");
        } else {
            m_trickCount[thrower] = static_cast<BYTE>(m_trickCount[thrower] - removed);
            if (IsOwnChair(thrower)) {
                // What does not stand of the throw goes back to the hand, never past its size.
                const BYTE back = std::min<BYTE>(m_trickCount[thrower], HAND_COUNT - m_handCount);
                std::copy_n(m_trickCards[thrower], back, m_handCards + m_handCount);
                m_handCount = static_cast<BYTE>(m_handCount + back);
                m_ruleLogic.SortCardList(m_handCards, nullptr, m_handCount);
                RefreshHandCards();
            }
        }
        // From here the trick holds just the cards that stand. The slots are zeroed first so that
        // none of the returned cards stay behind them.
        m_trickCount[thrower] = m_leadCount;
        std::memset(m_trickCards[thrower], 0, PLAY_COUNT);
        std::copy_n(m_leadCards, m_leadCount, m_trickCards[thrower]);
        const WORD seat = SeatOf(thrower);
        // Bounded at zero because the count is a BYTE and would wrap below it.
        view.m_backCount[seat] = static_cast<BYTE>(
            view.m_backCount[seat] > m_leadCount ? view.m_backCount[seat] - m_leadCount : 0);
        view.m_backsShown = 1;
    }
    StartPlayClock(m_currentChair);
    // The IsTableChair test comes first because m_currentChair is used as an index into
    // m_chairFlags.
    if (IsTableChair(m_currentChair) && IsOwnChair(m_currentChair) && !IsLookonMode() &&
        m_chairFlags[m_currentChair] == 0) {
        UpdateOutButton();
    }
    Repaint();
}

// --- hand and buttons ---

void CClientEngine::UpdateCallButtons() {
    if (IsLookonMode()) {
        return;
    }
    CTableView& view = m_tableView;
    BYTE level = m_ruleLogic.GetLevel();
    // The stored form of the ace level would not match a card's value bits, so it is changed to
    // the playing form, in the rule logic too.
    if (level == LEVEL_ACE_STORED) {
        m_ruleLogic.SetLevel(LEVEL_ACE);
        level = LEVEL_ACE;
    }
    int suitCount[4]{};
    int smallJokers = 0;
    int bigJokers = 0;
    for (BYTE i = 0; i < m_handCount; ++i) {
        const BYTE card = m_handCards[i];
        if (card == SMALL_JOKER) {
            ++smallJokers;
        } else if (card == BIG_JOKER) {
            ++bigJokers;
        } else if (card < COLOR_TRUMP && (card & CARD_MASK_VALUE) == level) {
            ++suitCount[card >> 4];
        }
    }
    const auto offer = [&view](int index) {
        CGdipButton& button = view.CallButton(index);
        button.ShowWindow(SW_SHOW);
        button.EnableButton(true);
    };
    constexpr int NO_TRUMP_BUTTON = 4;
    if (!IsOwnChair(view.m_callerChair)) {
        // A suit needs more level cards than the standing call has: one beats no call, two beat a
        // single. A pair of equal jokers beats either.
        if (m_callCount <= 1) {
            for (int suit = 0; suit < 4; ++suit) {
                if (suitCount[suit] > m_callCount) {
                    offer(suit);
                }
            }
            if (smallJokers >= 2 || bigJokers >= 2) {
                offer(NO_TRUMP_BUTTON);
            }
        } else if (m_callCount == 2) {
            // Over a pair just joker pairs count, and over a pair of small jokers just the two big
            // ones. Nothing is offered over a pair of big jokers.
            const bool jokerPairStands = m_callCards[0] > COLOR_TRUMP;
            if (jokerPairStands ? (bigJokers >= 2 && m_callCards[0] == SMALL_JOKER)
                                : (smallJokers >= 2 || bigJokers >= 2)) {
                offer(NO_TRUMP_BUTTON);
            }
        }
    } else if (view.m_trumpColor < COLOR_TRUMP &&
               suitCount[view.m_trumpColor >> 4] > static_cast<int>(view.m_callCardCount)) {
        offer(view.m_trumpColor >> 4);
    }
}

// Shows the hand with the given cards raised and a gap wherever the colour changes. Cards are
// found by value, and a slot already raised is skipped, so asking for the same card twice raises
// both copies.
void CClientEngine::ShowHandCards(const BYTE* cards, BYTE count) {
    BYTE raised[HAND_COUNT]{};
    for (BYTE i = 0; i < count; ++i) {
        for (BYTE j = 0; j < m_handCount; ++j) {
            if (raised[j] == 0 && m_handCards[j] == cards[i]) {
                raised[j] = 1;
                break;
            }
        }
    }
    BYTE gaps[MAX_GROUP_GAPS]{};
    BYTE gapCount = 0;
    // Each gap is the index of the first card of a new group; colours A, A, B give a gap at 2.
    // This needs a sorted hand, as a colour split in two would get extra gaps.
    for (BYTE i = 1; i < m_handCount && gapCount < MAX_GROUP_GAPS; ++i) {
        if (m_ruleLogic.GetCardColor(m_handCards[i], false) !=
            m_ruleLogic.GetCardColor(m_handCards[i - 1], false)) {
            gaps[gapCount++] = i;
        }
    }
    m_tableView.m_handCardControl.SetGroupGaps(gaps, gapCount);
    m_tableView.m_handCardControl.SetCards(m_handCards, raised, m_handCount);
}

// An empty list lowers every card, so the player's selection is lost.
void CClientEngine::RefreshHandCards() {
    ShowHandCards(nullptr, 0);
}

// Takes the cards out of the hand and sends them. The caller has to choose cards that follow the
// lead. The list must not lie inside m_handCards, because the hand is changed before the request
// is filled from it.
void CClientEngine::PlayCards(const BYTE* cards, BYTE count) {
    if (count == 0 || count > PLAY_COUNT) {
        return;
    }
    const BYTE removed = RemoveFromHand(cards, count);
    if (removed == 0) {
        return;
    }
    RefreshHandCards();
    auto request = ZeroedRecord<OutCardRequest>();
    request.wChair = MeChair();
    request.cbCount = count;
    std::copy_n(cards, count, request.cbCards);
    SendSocketData(SUB_C_OUT_CARD, &request, sizeof request);
    // The turn is over, so the clock must not run on into a timeout and an automatic play.
    KillGameClock(IDI_PLAY);
    m_tableView.m_btOutCard.ShowWindow(SW_HIDE);
}

void CClientEngine::UpdateOutButton() {
    CCardControl& hand = m_tableView.m_handCardControl;
    BYTE raised[HAND_COUNT]{};
    const BYTE count = hand.GetRaisedCards(raised);
    const bool valid = count > 0 && m_ruleLogic.IsFollowValid(raised, count, m_leadCards, m_leadCount,
                                                              m_handCards, m_handCount);
    m_tableView.m_btOutCard.ShowWindow(SW_SHOW);
    m_tableView.m_btOutCard.EnableWindow(valid ? TRUE : FALSE);
}

// Plays what the rule logic finds for the hand and the current lead. If it finds nothing, the
// player is asked to choose and the hand stays as it is.
void CClientEngine::AutoPlayCards() {
    BYTE cards[HAND_COUNT]{};
    BYTE count = 0;
    if (!m_ruleLogic.SearchAutoCards(m_handCards, m_handCount, m_leadCards, m_leadCount, cards, count) ||
        count == 0) {
        AfxMessageBox(u"托管失败，请用户自己选择出牌!", MB_ICONWARNING);
        return;
    }
    PlayCards(cards, count);
}

// --- the player's actions ---

LRESULT CClientEngine::OnCallTrump(WPARAM code, LPARAM /*lParam*/) {
    HideCallButtons(false);
    // Codes below NO_CALL_CODE name a suit by its high bits, the code itself asks for jokers, and
    // anything above it is no call.
    if (code > NO_CALL_CODE) {
        AfxMessageBox(u"错误消息，请按确定返回", MB_ICONINFORMATION);
        return 0;
    }
    BYTE level = m_ruleLogic.GetLevel();
    if (level == LEVEL_ACE_STORED) {
        level = LEVEL_ACE;
    }
    auto request = ZeroedRecord<CallTrumpRequest>();
    if (code < NO_CALL_CODE) {
        // The suit bits and the level make the card to look for: code 0x20 with level 5 gives
        // 0x25. Up to two copies are sent.
        const BYTE wanted = static_cast<BYTE>(code | level);
        for (BYTE i = 0; i < m_handCount && request.cbCount < 2; ++i) {
            if (m_handCards[i] == wanted) {
                request.cbCards[request.cbCount++] = wanted;
            }
        }
    } else {
        for (BYTE i = 0; i < m_handCount; ++i) {
            const BYTE card = m_handCards[i];
            if (card <= COLOR_TRUMP) {
                continue;
            }
            // Looks for two equal jokers, which the sorted hand keeps side by side. In big, small,
            // small the first small replaces the big one and the second completes the pair.
            if (request.cbCount == 1 && request.cbCards[0] == card) {
                request.cbCards[1] = card;
                request.cbCount = 2;
                break;
            }
            request.cbCards[0] = card;
            request.cbCount = 1;
        }
    }
    SendSocketData(SUB_C_CALL_TRUMP, &request, sizeof request);
    return 0;
}

// Buries the 8 raised cards. The view receives its own copy, and the clock and button go away once
// the cards have been found in the hand and removed.
LRESULT CClientEngine::OnBuryCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    BYTE raised[HAND_COUNT]{};
    const BYTE count = m_tableView.m_handCardControl.GetRaisedCards(raised);
    if (count != BOTTOM_COUNT) {
        AddNotice(u"留底的牌数不对，请重新选择");
        return 0;
    }
    auto request = ZeroedRecord<BuryRequest>();
    request.cbCount = BOTTOM_COUNT;
    std::copy_n(raised, BOTTOM_COUNT, request.cbCards);
    SendSocketData(SUB_C_BURY, &request, sizeof request);
    std::copy_n(raised, BOTTOM_COUNT, m_tableView.m_bottomCards);
    if (RemoveFromHand(raised, BOTTOM_COUNT) > 0) {
        RefreshHandCards();
        KillGameClock(IDI_BURY);
        m_tableView.m_btBury.ShowWindow(SW_HIDE);
    }
    return 0;
}

// A play by the player's own hand proves they are present, so the timeout count starts again. The
// selection is read before PlayCards, which redraws the hand and lowers it.
LRESULT CClientEngine::OnOutCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.m_btOutCard.ShowWindow(SW_HIDE);
    m_timeoutCount = 0;
    BYTE raised[HAND_COUNT]{};
    const BYTE count = m_tableView.m_handCardControl.GetRaisedCards(raised);
    PlayEffect("btn.ogg");
    PlayCards(raised, count);
    return 0;
}

// Uses the same search as AutoPlayCards but just raises the cards, leaving the play to the player.
// With a count of 0 the whole hand is lowered.
LRESULT CClientEngine::OnTipCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    BYTE cards[HAND_COUNT]{};
    BYTE count = 0;
    m_ruleLogic.SearchAutoCards(m_handCards, m_handCount, m_leadCards, m_leadCount, cards, count);
    ShowHandCards(cards, count);
    m_tableView.m_btOutCard.EnableWindow(TRUE);
    return 0;
}

LRESULT CClientEngine::OnCardClick(WPARAM index, LPARAM raised) {
    CCardControl& hand = m_tableView.m_handCardControl;
    BYTE cards[HAND_COUNT]{};
    BYTE flags[HAND_COUNT]{};
    const BYTE count = hand.GetCards(cards, flags);
    if (index >= count) {
        return 0;
    }
    BYTE raisedCards[HAND_COUNT + 1]{};
    BYTE raisedCount = hand.GetRaisedCards(raisedCards);
    const BYTE status = GetGameStatus();
    // Raising one card of a pair raises its twin as well, except while burying or when a single
    // card was led, where the player may well want just one. Equal cards are neighbours in the
    // sorted hand.
    if (status != GS_BURY && m_leadCount != 1 && raised == 1) {
        int partner = -1;
        if (index > 0 && cards[index - 1] == cards[index]) {
            partner = static_cast<int>(index) - 1;
        } else if (index + 1 < count && cards[index + 1] == cards[index]) {
            partner = static_cast<int>(index) + 1;
        }
        if (partner >= 0 && flags[partner] == 0 &&
            (status != GS_PLAY || m_leadCount == 0 || raisedCount + 1 <= m_leadCount) &&
            raisedCount < HAND_COUNT) {
            raisedCards[raisedCount++] = cards[index];
            ShowHandCards(raisedCards, raisedCount);
        }
    }
    if (status == GS_BURY) {
        CGdipButton& bury = m_tableView.m_btBury;
        bury.EnableWindow(bury.IsWindowVisible() && raisedCount == BOTTOM_COUNT ? TRUE : FALSE);
    } else if (status == GS_PLAY) {
        m_tableView.m_btOutCard.EnableWindow(m_ruleLogic.IsFollowValid(raisedCards, raisedCount, m_leadCards,
                                                                       m_leadCount, m_handCards, m_handCount)
                                                 ? TRUE
                                                 : FALSE);
    }
    return 0;
}

// A shortcut for players: it plays a valid selection on the own turn, otherwise shows how many
// cards of the clicked colour are held. While the banker buries, it drops the selection instead.
LRESULT CClientEngine::OnRightClick(WPARAM index, LPARAM fromHand) {
    CTableView& view = m_tableView;
    const BYTE status = GetGameStatus();
    if (IsLookonMode()) {
        return 0;
    }
    if (status == GS_PLAY) {
        if (IsOwnChair(m_currentChair) && view.m_btOutCard.IsWindowVisible()) {
            BYTE raised[HAND_COUNT]{};
            const BYTE count = view.m_handCardControl.GetRaisedCards(raised);
            if (m_ruleLogic.IsFollowValid(raised, count, m_leadCards, m_leadCount, m_handCards,
                                          m_handCount)) {
                PlayCards(raised, count);
                return 0;
            }
        }
        if (fromHand == 1 && index < m_handCount) {
            const BYTE color = m_ruleLogic.GetCardColor(m_handCards[index], false);
            const auto sameColour = std::count_if(m_handCards, m_handCards + m_handCount, [&](BYTE card) {
                return m_ruleLogic.GetCardColor(card, false) == color;
            });
            view.m_handCardControl.ShowCountTip(static_cast<BYTE>(sameColour), static_cast<BYTE>(color >> 4));
        }
    } else if (status == GS_BURY && IsOwnChair(view.m_bankerChair)) {
        if (view.m_handCardControl.GetRaisedCards(nullptr) > 0) {
            RefreshHandCards();
            view.m_btBury.EnableWindow(FALSE);
        }
    }
    return 0;
}

// Shows the previous trick for a while. The button is disabled at once and stays so if there is no
// previous trick; otherwise OnLastTrickBack enables it when the timer ends.
LRESULT CClientEngine::OnLastRound(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.m_btLastTrick.EnableWindow(FALSE);
    if (std::all_of(std::begin(m_prevTrickCount), std::end(m_prevTrickCount),
                    [](BYTE n) { return n == 0; })) {
        return 0;
    }
    m_showingLastTrick = 1;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ShowSeatCards(chair, m_prevTrickCards[chair], m_prevTrickCount[chair]);
    }
    SetTimer(IDT_LAST_TRICK_BACK, DISPLAY_DELAY);
    Repaint();
    return 0;
}

LRESULT CClientEngine::OnShowBottom(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsOwnChair(m_tableView.m_bankerChair) && !IsLookonMode()) {
        m_tableView.m_showBottom = 1;
        Repaint();
        SetTimer(IDT_BOTTOM_HIDE, DISPLAY_DELAY);
    }
    PlayEffect("btn.ogg");
    return 0;
}

// The old continue clock must be killed before a new one starts with the remaining time plus the
// extra seconds. The button is then disabled until the result buttons are enabled again.
LRESULT CClientEngine::OnDelayClock(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.m_continueLeft += DELAY_SECONDS;
    KillAllClocks();
    SetGameClock(MeChair(), IDI_CONTINUE, m_tableView.m_continueLeft);
    m_tableView.m_btDelay.EnableWindow(FALSE);
    m_tableView.ClearTable();
    return 0;
}

// Clears the finished game and tells the server that the player goes on, as ready or as continuing
// depending on m_readyMode. It is also called when the continue clock runs out, so that clock is
// ended here along with the others.
LRESULT CClientEngine::OnStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    KillGameClock(IDI_FREE);
    KillTimer(IDT_MARQUEE);
    m_tableView.ReloadAnimationPictures();
    OnCleanUpEffect();
    SetTimer(IDT_MARQUEE, MARQUEE_INTERVAL);
    OnEngineReset();
    KillAllClocks();
    if (m_readyMode != 0) {
        SendUserReady(nullptr, 0);
    } else {
        SendSocketData(SUB_C_CONTINUE);
    }
    m_tableView.ClearTable();
    m_tableView.m_continueLeft = 0;
    m_matchOver = 0;
    PlayEffect("enter.ogg");
    StartAnimation(ANI_WAITING);
    return 0;
}

// Removes the result and its buttons before telling the server, so the player cannot also choose
// to continue or delay from the same display.
LRESULT CClientEngine::OnLeaveResult(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.m_btContinue.ShowWindow(SW_HIDE);
    m_tableView.m_btDelay.ShowWindow(SW_HIDE);
    m_tableView.m_btQuit.ShowWindow(SW_HIDE);
    m_tableView.ClearTable();
    SendSocketData(SUB_C_LEAVE_RESULT);
    return 0;
}

} // namespace Fenrow
