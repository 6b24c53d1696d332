// The per-frame step of the view's animations, each on its own interval.
#include "CTableView.h"

#include "CRuleLogic.h"

#include <algorithm>
#include <cstring>

namespace Vizu {

namespace {
constexpr DWORD PLANE_MS = 10;
constexpr DWORD ROCKET_MS = 180;
constexpr DWORD BOMB_MS = 200;
constexpr DWORD SHOW_HAND_MS = 90;
constexpr DWORD MULTIPLE_MS = 180;
constexpr DWORD TURN_MS = 180;
constexpr DWORD DEAL_FIRST_MS = 180;
constexpr DWORD DEAL_SECOND_MS = 10;
constexpr DWORD WARN_MS = 180;
// Compared after the increment, so steps 0 to 12 are shown and the thirteenth tick hands over to
// the cards.
constexpr WORD DEAL_FIRST_STEPS = 13;
constexpr WORD FIRST_DEAL_STEP = 11;
constexpr WORD LAST_DEAL_STEP = 110;
} // namespace

void CTableView::StepAnimations() {
    // A landing row may make the engine empty rows while the step goes on.
    for (CCardControl& row : m_handRow) {
        row.StepFlyIn();
    }
    for (CCardControl& row : m_playedRow) {
        row.StepFlyIn();
    }
    StepPlane();
    StepRocket();
    StepBomb();
    StepShowHands();
    StepMultiple();
    StepBackCardTurn();
    StepDealFirstPhase();
    StepDealSecondPhase();
    StepWarnings();
    StepCharacters();
}

// A tick moves the picture by one step however many intervals have lapsed, so a late frame slows
// the flight and skips no picture; the other steps here work the same way.
void CTableView::StepPlane() {
    if (!m_planeShown || m_planeCounter.GetLapseCount(PLANE_MS) == 0) {
        return;
    }
    m_planeX -= 30;
    // Grows without a bound of its own; DrawAnimations takes it modulo 3.
    ++m_planeFrame;
    if (m_planeX < -200) {
        m_planeShown = false;
        Release(PIC_PLANE);
    }
}

void CTableView::StepRocket() {
    if (!m_rocketShown || m_rocketCounter.GetLapseCount(ROCKET_MS) == 0) {
        return;
    }
    // The strip has six cells, 0 to 5, so the sixth tick ends the show before a cell 6 could be
    // asked for.
    if (++m_rocketFrame > 5) {
        m_rocketShown = false;
        m_rocketSeat = NO_CHAIR;
        Release(PIC_ROCKET);
        m_characterRocket.Destory();
    }
}

void CTableView::StepBomb() {
    if (!m_bombShown || m_bombCounter.GetLapseCount(BOMB_MS) == 0) {
        return;
    }
    if (++m_bombFrame > 8) {
        m_bombShown = false;
        Release(PIC_BOMB);
    }
}

void CTableView::StepShowHands() {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        if (!m_showCardAnimation[seat] || m_showHandCounter[seat].GetLapseCount(SHOW_HAND_MS) == 0) {
            continue;
        }
        if (++m_showHandFrame[seat] > 9) {
            m_showCardAnimation[seat] = false;
            m_showHandFrame[seat] = 0;
        }
    }
    // All seats share one strip, so it goes only when the last seat has finished. With no seat
    // animating this runs on every step.
    if (std::none_of(std::begin(m_showCardAnimation), std::end(m_showCardAnimation),
                     [](bool on) { return on; })) {
        Release(PIC_SHOW_HAND);
    }
}

void CTableView::StepMultiple() {
    if (!m_doubleShown || m_doubleCounter.GetLapseCount(MULTIPLE_MS) == 0) {
        return;
    }
    if (++m_doubleFrame > 9) {
        m_doubleShown = false;
        m_doubleValue = 0;
        Release(PIC_DOUBLE_TIME);
    }
}

void CTableView::StepBackCardTurn() {
    if (!m_backCardTurning || m_turnCounter.GetLapseCount(TURN_MS) == 0) {
        return;
    }
    if (++m_turnFrame <= 3) {
        return;
    }
    // The flag falls and the row is completed before the message goes out, so whatever handles the
    // message finds the turn finished.
    m_backCardTurning = false;
    m_backCardRow.SetVisibleCount(MAX_CARD_COUNT);
    Release(PIC_REVERSAL);
    SendEngineMessage(IDM_DOUBLE_PHASE, 0, 0);
}

// Frames 0..12 of the dealer's shuffle, then the cards.
void CTableView::StepDealFirstPhase() {
    if (!m_dealFirstPhase || m_dealCounter.GetLapseCount(DEAL_FIRST_MS) == 0) {
        return;
    }
    if (++m_dealStep < DEAL_FIRST_STEPS) {
        return;
    }
    m_dealFirstPhase = false;
    m_dealSecondPhase = true;
    // Both deal phases count in m_dealStep. Without the restart the second would go on from 13 and
    // miss the cards due at steps 11 and 13.
    m_dealStep = 0;
    m_dealCounter.Initialization();
    PlayViewSound(u"DISPATCH_CARD");
}

// One card at every odd step from 11 on; the card of step 111 is the 51st and ends the deal.
void CTableView::StepDealSecondPhase() {
    if (!m_dealSecondPhase || m_dealCounter.GetLapseCount(DEAL_SECOND_MS) == 0) {
        return;
    }
    ++m_dealStep;
    // Step 11 gives card 0, step 12 none, step 13 card 1, and step 111 card 50.
    if (m_dealStep >= FIRST_DEAL_STEP && (m_dealStep - FIRST_DEAL_STEP) % 2 == 0) {
        DealOneCard((m_dealStep - FIRST_DEAL_STEP) / 2);
    }
    if (m_dealStep <= LAST_DEAL_STEP) {
        return;
    }
    m_dealSecondPhase = false;
    m_dealStep = 0;
    m_dealerCounter = 0;
    for (PictureId id : {PIC_DISPATCH, PIC_DEAL, PIC_DEAL_0, PIC_DEAL_1}) {
        Release(id);
    }
    SendEngineMessage(IDM_CALL_PHASE, 0, 0);
}

void CTableView::DealOneCard(int card) {
    if (card >= DEAL_CARDS) {
        return;
    }
    // Cards go round the table: with start seat 2, cards 0, 1, 2, 3 go to seats 2, 0, 1, 2.
    const WORD seat = static_cast<WORD>((m_dealStartSeat + card) % GAME_PLAYER);
    CCardControl& row = m_handRow[seat];
    const BYTE count = row.GetCardCount();
    // A full row takes no more; this also keeps count + 1 within the 17 bytes of the array sorted
    // below.
    if (count >= NORMAL_COUNT) {
        return;
    }
    if (seat == OWN_SEAT || m_marks[seat].show != 0) {
        // The first count + 1 cards are copied and sorted for the row, so the new card appears at
        // its sorted place while m_shownCards keeps its own order.
        BYTE sorted[NORMAL_COUNT];
        std::memcpy(sorted, m_shownCards[seat], count + 1);
        CRuleLogic().SortCardList(sorted, static_cast<BYTE>(count + 1), ST_BY_VALUE);
        row.SetCardData(sorted, static_cast<BYTE>(count + 1));
    } else {
        row.SetCardCount(static_cast<BYTE>(count + 1));
    }
}

void CTableView::StepWarnings() {
    if (m_warnCounter.GetLapseCount(WARN_MS) == 0) {
        return;
    }
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        // One counter drives all seats, so their warnings advance on the same ticks. The mask
        // wraps frame 7 to 0 for the eight cells of the strip.
        if (m_marks[seat].warn) {
            m_warnFrame[seat] = (m_warnFrame[seat] + 1) & 7;
        }
    }
}

// A playing or startled figure goes back when its strip has run once: the own seat to idle, the
// others to holding their cards (idle once their hand is empty).
void CTableView::StepCharacters() {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        CSeatCharacter& character = m_characters[seat];
        // Taken before StepFrame, so the test below judges the action whose strip was just
        // stepped.
        const BYTE action = character.Action();
        // StepFrame stands first in the test so that strips of other actions, such as idle,
        // advance too.
        if (!character.StepFrame() || (action != ACTION_PLAY && action != ACTION_SCARED)) {
            continue;
        }
        if (seat == OWN_SEAT || m_handRow[seat].GetCardCount() == 0) {
            character.SetAction(ACTION_IDLE);
        } else {
            character.SetAction(ACTION_CALL);
        }
    }
}

} // namespace Vizu
