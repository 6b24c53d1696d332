// The per-frame step's event and ambient items: the window shake, the scene switch, the coin stacks,
// the golden-turtle shells, the bonus wheels, the scene-2 clam, the cannon-switch flashes, the gift-shot
// beams, the prop effect counters and the bubbles.
#include "CTableView.h"

#include "CNoticeBox.h"
#include "SceneFrames.h"
#include "classlib/CWinApp.h"
#include "classlib/PlatformClock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Dara {

namespace {

// Steps the effects that surround the shooting. Most steps do nothing until a flag, a pointer or a
// counter shows that their effect is running, so an effect is started by setting that state and
// ends when its step clears it. Per-seat state sits in arrays indexed by view position. The shells
// form the longest chain: their curves end, the swaps run one at a time, and the last swap opens
// the choice.
constexpr DWORD ShakeIntervalMs = 40;
constexpr int ShakeCounts = 40;
constexpr DWORD SceneSwitchFrames = 200;
constexpr DWORD ShellFrameMs = 80;
constexpr int ShellSwaps = SWAP_PAIR_COUNT;
constexpr int ShellSwapMs = 300;
constexpr DWORD ClamOpensAt = 800;
constexpr BYTE ClamScene = 2;
constexpr DWORD ClamFrameMs = 188;
constexpr BYTE ClamFrames = 14;
constexpr BYTE ClamRisesAfter = 7;
constexpr DWORD FlashFrameMs = 50;
constexpr BYTE FlashFrames = 8;
constexpr DWORD BeamIntervalMs = 18;
constexpr int BeamFullAlpha = 256;
constexpr int GlowStep = 5;
constexpr int GlowFull = 255;
constexpr DWORD EffectFrameMs = 120;
constexpr DWORD BubbleIntervalMs = 2000;

// Gives null when there is no thread object, no main window or no window handle yet, so callers
// must test the result.
CWnd* ShakenWindow() {
    CWinThread* thread = AfxGetThread();
    CWnd* main = thread != nullptr ? thread->GetMainWnd() : nullptr;
    return main != nullptr && main->GetSafeHwnd() != nullptr ? main : nullptr;
}

void MoveShakenWindow(int x, int y) {
    if (CWnd* main = ShakenWindow()) {
        // SWP_NOSIZE makes the call ignore the two zeros, so the window keeps its size.
        main->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

} // namespace

void CTableView::StartWindowShake() {
    // A shake that runs already keeps its base, so the window still returns to where it was.
    if (m_shakeActive == 0) {
        CRect place;
        if (CWnd* main = ShakenWindow()) {
            main->GetWindowRect(&place);
        }
        m_shakeBaseX = place.left;
        m_shakeBaseY = place.top;
    }
    m_shakeActive = 1;
    // Starting again during a shake gives it the full number of counts from here.
    m_shakeCounter = 0;
    m_shakeTimer.ResetTimer();
}

void CTableView::StepWindowShake() {
    // Several elapsed intervals still count as one move, so slow frames lengthen the shake. Its 40
    // counts take at least 1.6 seconds.
    if (m_shakeActive == 0 || m_shakeTimer.CountIntervals(ShakeIntervalMs) < 1) {
        return;
    }
    ++m_shakeCounter;
    if (m_shakeCounter < ShakeCounts) {
        // Each offset lies between -5 and 4 and is added to the base, not to the last position, so
        // the window cannot wander off.
        const int y = m_shakeBaseY + std::rand() % 10 - 5;
        const int x = m_shakeBaseX + std::rand() % 10 - 5;
        MoveShakenWindow(x, y);
        return;
    }
    m_shakeActive = 0;
    // The last count places the window exactly on its base; without this it would stay at its last
    // random offset.
    MoveShakenWindow(m_shakeBaseX, m_shakeBaseY);
}

void CTableView::StepSceneSwitch() {
    if (m_sceneSwitch == 0) {
        return;
    }
    // The old value is compared, so a counter starting at 0 ends the switch on call 201. Until
    // then m_shownScene keeps the old scene, while the clam and the bubbles already go by
    // m_newScene.
    if (m_sceneSwitchCounter++ == SceneSwitchFrames) {
        m_sceneSwitch = 0;
        m_sceneSwitchCounter = 0;
        m_shownScene = m_newScene;
    }
}

void CTableView::StepCoinStacks() {
    for (int position = 0; position < SeatCount; ++position) {
        // A reference to the slot, so that clearing it below empties the seat's entry and not a
        // local copy.
        CCoinStack*& stack = m_coinStack[position];
        if (stack != nullptr && stack->StepStack(m_scoreAnchor[position].x, m_scoreAnchor[position].y)) {
            delete stack;
            stack = nullptr;
        }
    }
}

void CTableView::StepTurtleShells() {
    for (CBezierMover* shell : m_shells) {
        if (shell == nullptr) {
            continue;
        }
        // The first shell whose curve has ended closes the move for all, since m_shellMove is then
        // 0. SecondTick counts the phase down from 4 only after that.
        if (!shell->StepCurve() && m_shellMove != 0) {
            m_shellMove = 0;
            m_turtlePhase = 4;
        }
        shell->frame = CycleFrame(shell->frame, shell->timer, ShellFrameMs);
    }
    const CBezierMover* last = m_shells[SHELL_COUNT - 1];
    // Swapping waits until the last shell is fully opaque. This can set the flag again on later
    // calls, and the count below is what stops further swaps.
    if (last != nullptr && last->alpha == 255 && m_choiceOpen == 0) {
        m_swapping = 1;
    }
    if (m_swapping == 0 || m_swapCount >= ShellSwaps) {
        return;
    }
    // Requires every shell to exist and to have finished its curve. That keeps swaps from
    // overlapping and lets SwapShells use the pointers without testing them.
    const bool settled = std::all_of(m_shells.begin(), m_shells.end(), [](const CBezierMover* shell) {
        return shell != nullptr && shell->t >= 1;
    });
    if (!settled) {
        return;
    }
    SwapShells(m_swapCount);
    ++m_swapCount;
    // Reached once: from the next call on, the count check above returns before this point.
    if (m_swapCount == ShellSwaps) {
        m_choiceOpen = 1;
        ShowNotice(u"请选择金龟所在龟壳。", 0, 0xFFFFFF00, 5, false);
    }
}

void CTableView::SwapShells(int swap) {
    const ShellPair pair = m_swapPairs[swap];
    // A pair naming no shell of the five (outside input) is counted and moves nothing.
    if (pair.first >= SHELL_COUNT || pair.second >= SHELL_COUNT) {
        return;
    }
    CBezierMover& a = *m_shells[pair.first];
    CBezierMover& b = *m_shells[pair.second];
    // The places come from the ends of the current curves, not from the drawn positions, so each
    // shell lands exactly where the other stood and no error builds up over the swaps.
    const double ax = a.segment.endX;
    const double ay = a.segment.endY;
    const double bx = b.segment.endX;
    const double by = b.segment.endY;
    // Wider swaps bow further: shells 300 apart get 50 + 50 = 100. One shell bows by +h and the
    // other by -h, so they pass on opposite sides.
    const double h = 50 + std::trunc(std::fabs(ax - bx) / 6);
    const auto arc = [](double fromX, double fromY, double toX, double toY, double keyY) {
        CPathSegment segment;
        segment.beginX = fromX;
        segment.beginY = fromY;
        segment.endX = toX;
        segment.endY = toY;
        // The control points sit at one third and two thirds of the way: from 100 to 400 they are
        // at 200 and 300.
        segment.keyOneX = fromX + (toX - fromX) / 3;
        segment.keyOneY = keyY;
        segment.keyTwoX = fromX + 2 * (toX - fromX) / 3;
        segment.keyTwoY = keyY;
        segment.time = ShellSwapMs;
        return segment;
    };
    a.SetSegment(arc(ax, ay, bx, by, ay + h));
    b.SetSegment(arc(bx, by, ax, ay, by - h));
}

void CTableView::StepBonusWheels() {
    for (int position = 0; position < SeatCount; ++position) {
        CBonusWheel*& wheel = m_bonusWheel[position];
        if (wheel == nullptr) {
            continue;
        }
        const int result = wheel->StepWheel();
        if (result == CBonusWheel::PayNow && wheel->amount > 0) {
            const std::int64_t amount = wheel->amount;
            // Cleared before the award is added, so a wheel that reports PayNow again does not pay
            // twice.
            wheel->amount = 0;
            AddScoreAward(amount, 0, static_cast<WORD>(position), true, nullptr);
            PlayEffectSound(u"/Sound/SMALL_END.mp3");
        } else if (result == CBonusWheel::Finished) {
            delete wheel;
            wheel = nullptr;
        }
    }
}

void CTableView::StepClam() {
    // The counter runs on every call and the start needs exactly 800 together with scene 2. It
    // returns to 0 when the clam's run ends, which begins the next wait.
    if (m_clamCounter++ == ClamOpensAt && m_newScene == ClamScene) {
        m_clam.Start(210, 230, 210, 88, 75);
    }
    if (m_clam.moving == 0) {
        return;
    }
    m_clam.frame = std::min<int>(m_clam.frame + m_clam.timer.CountIntervals(ClamFrameMs), ClamFrames);
    // Step is not called until the frame has passed 7, so the clam opens in place and then rises.
    // The frame is held at 14 for the rest of the rise.
    if (m_clam.frame > ClamRisesAfter && m_clam.Step()) {
        m_clam.frame = 0;
        m_clamCounter = 0;
    }
}

void CTableView::StepCannonFlashes() {
    for (int position = 0; position < SeatCount; ++position) {
        // Held at the present while no flash runs, so a flash that starts counts from its own start.
        if (m_cannonFlash[position] == 0) {
            m_cannonFlashTimer[position].ResetTimer();
            continue;
        }
        m_cannonFlashFrame[position] =
            AdvanceFrame(m_cannonFlashFrame[position], m_cannonFlashTimer[position], FlashFrameMs);
        if (m_cannonFlashFrame[position] >= FlashFrames) {
            m_cannonFlash[position] = 0;
        }
    }
}

void CTableView::StepGiftShots() {
    for (int position = 0; position < SeatCount; ++position) {
        if (m_giftFiring[position] != 0) {
            // Runs once per elapsed interval, so the beam keeps its pace at any frame rate, and
            // stops early when the beam ends partway. From alpha 0, nine intervals reach the cap
            // of 256 and 86 more bring it back to 0, about 1.7 seconds in all.
            for (int n = m_beamTimer[position].CountIntervals(BeamIntervalMs);
                 n > 0 && m_giftFiring[position] != 0; --n) {
                m_beamScroll[position] += 10;
                m_beamFrame[position] += 1;
                if (m_giftRising[position] != 0) {
                    m_beamAlpha[position] += 30;
                    if (m_beamAlpha[position] > BeamFullAlpha) {
                        m_beamAlpha[position] = BeamFullAlpha;
                        m_giftRising[position] = 0;
                    }
                } else {
                    m_beamAlpha[position] -= 3;
                    if (m_beamAlpha[position] < 0) {
                        m_beamAlpha[position] = 0;
                        m_giftFiring[position] = 0;
                    }
                }
            }
        }
        // Tested after the loop, so a beam that has just ended no longer dims the glow in this
        // call. A seat neither firing nor armed keeps the glow it has.
        if (m_giftFiring[position] != 0) {
            m_giftGlow[position] = std::max(m_giftGlow[position] - GlowStep, 0);
        } else if (m_giftArmed[position] != 0) {
            m_giftGlow[position] = std::min(m_giftGlow[position] + GlowStep, GlowFull);
        }
    }
}

void CTableView::StepPropEffects() {
    for (int position = 0; position < SeatCount; ++position) {
        const bool animated = m_effectState[position] == static_cast<int>(EFFECT_ICE_NET) ||
                              m_effectState[position] == static_cast<int>(EFFECT_ICE_BREAKER) ||
                              m_frozen[position] != 0;
        if (animated) {
            // The frame only grows here; nothing in this step wraps it.
            m_effectFrame[position] += m_effectTimer[position].CountIntervals(EffectFrameMs);
        }
    }
}

void CTableView::StepBubbles() {
    // At most one bubble starts per call, even when several intervals have passed.
    if (m_bubbleTimer.CountIntervals(BubbleIntervalMs) >= 1) {
        StartBubble();
    }
    for (int i = 0; i < m_bubbleArray.GetCount();) {
        CLinearMover* bubble = m_bubbleArray[i];
        if (bubble->Step()) {
            m_bubbleArray.RemoveAt(i);
            delete bubble;
        } else {
            ++i;
        }
    }
}

void CTableView::StartBubble() {
    static const POINT sceneOneSources[8] = {{149, 150}, {235, 177}, {230, 213}, {291, 416},
                                             {171, 382}, {92, 456},  {221, 331}, {458, 234}};
    static const POINT otherSources[5] = {{35, 188}, {78, 488}, {494, 216}, {1014, 277}, {459, 280}};
    const int r = std::rand();
    int x = 0;
    int y = 0;
    int endY = 0;
    if (m_newScene == 0) {
        y = std::rand() % 768;
        x = std::rand() % 1024;
        // The end lies 100 to 867 above the start, so it may be off the screen.
        endY = y - std::rand() % 768 - 100;
    } else {
        // The mask 7 and the modulus 5 match the lengths of the two source tables and must change
        // with them.
        const POINT source =
            m_newScene == 1 ? sceneOneSources[std::rand() & 7] : otherSources[std::rand() % 5];
        x = source.x;
        y = source.y;
        endY = y - std::rand() % 200 - 100;
    }
    // A longer rise takes more steps. A rise of 300 with r % 50 at 10 gives 10 + 30 + 60 = 100;
    // the shortest rise of 100 still gives at least 50.
    const unsigned steps = static_cast<unsigned>(r % 50 + 30 + (y - endY) / 5);
    m_bubbleArray.Add(new CLinearMover(x, y, x, endY, steps));
}

} // namespace Dara
