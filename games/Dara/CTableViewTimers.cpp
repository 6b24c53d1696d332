// The table view's window timers: the one-second tick (prop effects, the turtle phase, the idle
// countdown), the end of the golden-turtle game and the end of the shell choice.
#include "CNoticeBox.h"
#include "CTableView.h"
#include "classlib/CWinApp.h"

namespace Dara {

namespace {

// Reacts to the table's three window timers. The one-second tick lowers the seats' effect
// counters, then the turtle phase, then the idle counter, and acts on the values they reach. The
// two turtle timers kill themselves when they fire, so each acts once per start.
constexpr BYTE IdleWarningAt = 10;
constexpr BYTE IdleSettlementAt = 5;

void CountDown(DWORD& seconds) {
    // The value is unsigned, so lowering 0 would wrap to a huge count.
    if (seconds > 0) {
        --seconds;
    }
}

} // namespace

void CTableView::OnTimer(UINT_PTR id) {
    switch (id) {
    case SecondTimerId:
        SecondTick();
        break;
    case TurtleEndTimerId:
        KillTimer(TurtleEndTimerId);
        ResetTurtleGame();
        // Set after the reset: a full swap count keeps StepTurtleShells from starting more swaps.
        m_swapCount = SWAP_PAIR_COUNT;
        m_shellChoice.fill(NO_SHELL);
        break;
    case ShellChoiceTimerId:
        KillTimer(ShellChoiceTimerId);
        m_choiceOpen = 0;
        break;
    default:
        CGlView::OnTimer(id);
        break;
    }
}

void CTableView::SecondTick() {
    if (m_mePosition == NoPosition) {
        return;
    }
    for (std::size_t position = 0; position < SeatCount; ++position) {
        CountDown(m_effectSeconds[position]);
        CountDown(m_frozenSeconds[position]);
        // Also true when the count was already 0, so a flag without seconds left is cleared on the
        // next tick.
        if (m_frozenSeconds[position] == 0) {
            m_frozen[position] = 0;
        }
        CountDown(m_cloudySeconds[position]);
        if (m_cloudySeconds[position] == 0) {
            m_cloudy[position] = 0;
        }
    }
    // The phase waits for the shells to stop moving; from 4, the fourth tick clears resting.
    if (m_shellMove == 0 && m_turtlePhase > 0 && --m_turtlePhase == 0) {
        for (CBezierMover* shell : m_shells) {
            if (shell != nullptr) {
                shell->resting = 0;
            }
        }
    }
    IdleCountdown();
}

void CTableView::IdleCountdown() {
    // The counter stops at 0: the close is asked for once.
    if (!m_sceneReady || m_idleCounter == 0) {
        return;
    }
    --m_idleCounter;
    // Sounds at 5, 4, 3, 2, 1 and 0, six times in all.
    if (m_idleCounter <= IdleSettlementAt) {
        PlayEffectSound(u"/Sound/COUNT_DOWN.wav");
    }
    // The counter falls by one a tick, so each equality below holds once per countdown.
    if (m_idleCounter == IdleWarningAt) {
        CloseNotices(3);
        ShowNotice(u"60秒未开炮，即将退出游戏。", 3, 0xFFFFFF00, 10, true);
    } else if (m_idleCounter == IdleSettlementAt) {
        CloseAllWindows();
        FillSettlement();
        OpenGameWindow(m_gameOverWindow);
    } else if (m_idleCounter == 0) {
        if (CWnd* main = AfxGetMainWnd()) {
            main->SendMessage(WM_CLOSE);
        }
    }
}

} // namespace Dara
