// The view's animations: chips flying between seats, table and pot, cards flying from the deck to the
// seats and the board and back, the blink of the winning cards and the wait for the end display.
#include "CTableView.h"

#include "classlib/CWinApp.h"
#include "tovrel/CTovrelEngine.h"

#include <cstdlib>

namespace Ivrenna {

namespace {

// Takes the longer axis, so the speed stays near one stride a tick. With dx 300, dy 120, stride 60
// and jitter 8, the horizontal count is 5 to 12, the vertical 2 to 9, and the larger wins. The
// floor of 1 matters: Along divides by the steps, and StepChips takes a slot with 0 steps for an
// idle one.
WORD StepsFor(int dx, int dy, int stride, int jitter) {
    const int horizontal = std::abs(dx) / stride + std::rand() % jitter;
    const int vertical = std::abs(dy) / stride + std::rand() % jitter;
    return static_cast<WORD>(std::max({horizontal, vertical, 1}));
}

// The point `index` steps of `steps` along the way.
int Along(int source, int target, int index, int steps) {
    // Multiplying before dividing keeps the fraction until the end: from 100 to 400, step 3 of 7
    // gives 100 + 900 / 7 = 228. At index == steps the result is exactly the target, so rounding
    // never leaves a flight short.
    return source + (target - source) * index / steps;
}

} // namespace

// Each chair has one flight slot, which a new call overwrites. The amount reaches the street or
// pot total only when LandChips runs.
void CTableView::MoveChips(WORD chair, int mode, INT64 amount) {
    if (chair >= GAME_PLAYER) {
        return;
    }
    const WORD seat = m_viewSeat[chair];
    ChipFlight& flight = m_chipFlights[chair];
    m_flyingChips[chair].SetAmount(amount);
    flight.amount = amount;
    flight.mode = mode;
    CPoint source(flight.sourceX, flight.sourceY);
    CPoint target(flight.targetX, flight.targetY);
    if (mode == CHIPS_SEAT_TO_TABLE) {
        source = m_ptCardAnchor[seat];
        target = m_ptTableChips[seat];
    } else if (mode == CHIPS_TABLE_TO_POT) {
        source = m_ptTableChips[seat];
        target = m_ptPot;
    } else if (mode == CHIPS_POT_TO_SEAT) {
        source = m_ptPot;
        target = m_ptTableChips[seat];
    }
    flight.sourceX = source.x;
    flight.sourceY = source.y;
    flight.targetX = target.x;
    flight.targetY = target.y;
    flight.currentX = source.x;
    flight.currentY = source.y;
    flight.steps = StepsFor(target.x - source.x, target.y - source.y, 60, 8);
    flight.stepIndex = 0;
    // With either flag set the flight timer is already running for both animations, so it is
    // started only from rest. The test must come before the flag is raised below.
    if (m_chipsFlying == 0 && m_cardsFlying == 0) {
        SetTimer(IDI_FLIGHT, FLIGHT_INTERVAL);
    }
    m_chipsFlying = 1;
    RefreshView();
}

// Queues one card. Only the head of a queue flies, so the cards of one seat follow each other
// while different seats and the board move at the same time.
void CTableView::DispatchCard(WORD chair, int mode, BYTE card) {
    CardFlight flight{};
    flight.card = card;
    flight.mode = mode;
    CPoint source = m_ptDeck;
    CPoint target = m_ptDeck;
    if (mode == CARD_BOARD) {
        // A board card 0 or a sixth card has no place on the board.
        if (chair != BOARD_CHAIR || card == 0 || m_boardDealt >= BOARD_COUNT) {
            return;
        }
        // Counts cards sent, not landed, so cards queued together get successive places. The third
        // goes to 25 plus two card widths right of the board point, a card being a thirteenth of
        // the sheet.
        ++m_boardDealt;
        target = CPoint(m_ptBoard.x + 25 + (m_boardDealt - 1) * (m_cardSheet.GetWidth() / 13), m_ptBoard.y);
        PlaySendCard();
    } else if (chair < GAME_PLAYER && (mode == CARD_DEAL || mode == CARD_FOLD)) {
        const CPoint seatPoint = m_smallCardControl[chair].GetOrigin();
        if (mode == CARD_DEAL) {
            // Cards lying at the seat and deals still queued count together, folds do not: with
            // one landed and one on its way, coming is 2 and a further deal is refused.
            int coming = m_smallCardControl[chair].GetCardCount();
            for (int i = 0; i < m_cardQueues[chair].GetCount(); ++i) {
                coming += m_cardQueues[chair][i].mode == CARD_DEAL ? 1 : 0;
            }
            if (coming >= HOLE_COUNT) {
                return; // a third card has no place at the seat
            }
            target = seatPoint;
            m_dealPending = true;
            // Stays true once the own chair got a card, until all queues are empty. StepCards uses
            // it to tell who reports the end of the deal.
            m_ownInDeal = m_ownInDeal || chair == m_ownChair;
        } else {
            source = seatPoint;
        }
    } else {
        return;
    }
    flight.sourceX = source.x;
    flight.sourceY = source.y;
    flight.targetX = target.x;
    flight.targetY = target.y;
    flight.currentX = source.x;
    flight.currentY = source.y;
    flight.steps = StepsFor(target.x - source.x, target.y - source.y, 45, 4);
    m_cardQueues[mode == CARD_BOARD ? BOARD_CHAIR : chair].Add(flight);
    if (m_chipsFlying == 0 && m_cardsFlying == 0) {
        SetTimer(IDI_FLIGHT, FLIGHT_INTERVAL);
    }
    m_chipsFlying = 1;
    m_cardsFlying = 1;
}

void CTableView::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_FLIGHT: {
        // Two separate statements, so that moving chips do not keep the cards from stepping in the
        // same tick.
        const bool chipsMoved = m_chipsFlying != 0 && StepChips();
        const bool cardsMoved = m_cardsFlying != 0 && StepCards();
        // A landing still counts as movement, so the timer stops one tick after the last one, when
        // neither kind finds anything to move.
        if (!chipsMoved && !cardsMoved) {
            m_chipsFlying = 0;
            m_cardsFlying = 0;
            KillTimer(IDI_FLIGHT);
        }
        RefreshView();
        return;
    }
    case IDI_BLINK:
        m_blinkOn = m_blinkOn != 0 ? 0 : 1;
        RefreshView();
        return;
    case IDI_END_WAIT:
        // Polls until both animations are at rest. The timer is killed before the message goes
        // out, so one wait gives one message.
        if (m_chipsFlying == 0 && m_cardsFlying == 0) {
            KillTimer(IDI_END_WAIT);
            SendEngineMessage(IDM_GAME_END_DISPLAY, 0, 0);
        }
        return;
    default:
        CTovrelViewGDI::OnTimer(id);
    }
}

bool CTableView::StepChips() {
    bool moved = false;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ChipFlight& flight = m_chipFlights[chair];
        if (flight.steps == 0 || flight.stepIndex >= flight.steps) {
            continue;
        }
        moved = true;
        ++flight.stepIndex;
        flight.currentX = Along(flight.sourceX, flight.targetX, flight.stepIndex, flight.steps);
        flight.currentY = Along(flight.sourceY, flight.targetY, flight.stepIndex, flight.steps);
        if (flight.stepIndex == flight.steps) {
            LandChips(chair, flight);
        }
    }
    return moved;
}

// Books the amount according to the mode, then clears the slot, which makes StepChips skip it and
// DrawFlights stop drawing it. The totals must therefore be taken before the reset. Chips going to
// the pot leave the street total as it is, and chips leaving the pot empty only the pot's control,
// not m_potChips.
void CTableView::LandChips(WORD chair, ChipFlight& flight) {
    if (flight.mode == CHIPS_SEAT_TO_TABLE) {
        m_streetChips[chair] = SaturatingAdd(m_streetChips[chair], flight.amount);
        m_seatChips[chair].SetAmount(m_streetChips[chair]);
    } else if (flight.mode == CHIPS_TABLE_TO_POT) {
        m_potChips = SaturatingAdd(m_potChips, flight.amount);
        m_potChipControl.SetAmount(m_potChips);
    } else if (flight.mode == CHIPS_POT_TO_SEAT) {
        m_potChipControl.SetAmount(0);
    }
    m_flyingChips[chair].SetAmount(0);
    flight = ChipFlight{};
}

bool CTableView::StepCards() {
    bool moved = false;
    for (WORD queue = 0; queue <= BOARD_CHAIR; ++queue) {
        if (m_cardQueues[queue].GetCount() == 0) {
            continue;
        }
        CardFlight& flight = m_cardQueues[queue][0];
        moved = true;
        if (flight.stepIndex < flight.steps) {
            ++flight.stepIndex;
            flight.currentX = Along(flight.sourceX, flight.targetX, flight.stepIndex, flight.steps);
            flight.currentY = Along(flight.sourceY, flight.targetY, flight.stepIndex, flight.steps);
        }
        if (flight.stepIndex >= flight.steps) {
            // A copy, because RemoveAt takes away the element the reference stands for. Removing
            // before landing also lets LandCard see only the cards still waiting.
            const CardFlight landed = flight;
            m_cardQueues[queue].RemoveAt(0);
            LandCard(queue, landed);
        }
    }
    if (!AnyCardQueued()) {
        // Without an own card in the deal, as for a spectator, no landing at the own seat reports
        // its end, so it is reported here once the last queue is empty.
        if (m_dealPending && !m_ownInDeal) {
            PostDealFinished();
        }
        m_dealPending = false;
        m_ownInDeal = false;
    }
    if (!moved) {
        m_cardsFlying = 0;
    }
    return moved;
}

bool CTableView::AnyCardQueued() const {
    for (const CDynamicArray<CardFlight>& queue : m_cardQueues) {
        if (queue.GetCount() > 0) {
            return true;
        }
    }
    return false;
}

void CTableView::LandCard(WORD queue, const CardFlight& flight) {
    if (flight.mode == CARD_DEAL && queue < GAME_PLAYER) {
        CSmallCardControl& smallCards = m_smallCardControl[queue];
        const BYTE count = static_cast<BYTE>(std::min<int>(smallCards.GetCardCount() + 1, HOLE_COUNT));
        smallCards.SetCardCount(count);
        // The flight's card only decides whether a face is shown; the faces come from m_ownCards,
        // which must be filled before the card lands. The first landing uncovers one card, the
        // second both.
        if (flight.card != 0 && flight.card != NO_CARD && queue == m_ownChair && m_ownCards != nullptr) {
            m_cardControl[queue].SetCards(m_ownCards, count);
        }
        // The own second card ends the deal for this client even if other seats still wait for
        // theirs. A visible give-up button suppresses the report.
        if (m_ownChair < GAME_PLAYER && m_smallCardControl[m_ownChair].GetCardCount() == HOLE_COUNT &&
            queue == m_ownChair && !m_btGiveUp.IsWindowVisible()) {
            PostDealFinished();
        }
    } else if (flight.mode == CARD_BOARD && queue == BOARD_CHAIR) {
        const BYTE shown = m_boardControl.GetCardCount();
        if (flight.card != 0 && shown < BOARD_COUNT && m_boardCards != nullptr) {
            m_boardControl.SetCards(m_boardCards, static_cast<BYTE>(shown + 1));
            // The first two flop cards land silently; the third, fourth and fifth each report.
            // Five board cards queued in one go therefore post three messages.
            if (shown >= 2) {
                PostDealFinished();
            }
        }
    }
    // The next card of this queue sets off on the following tick, and its sound is played now.
    if ((flight.mode == CARD_DEAL || flight.mode == CARD_BOARD) && m_cardQueues[queue].GetCount() > 0) {
        PlaySendCard();
    }
}

void CTableView::PostDealFinished() {
    // Cleared here so that the check at the end of StepCards does not report the same deal again.
    m_dealPending = false;
    PostEngineMessage(IDM_SEND_CARD_FINISH, 0, 0);
}

void CTableView::PlaySendCard() {
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PlayGameSound(AfxGetInstanceHandle(), u"SEND_CARD");
    }
}

} // namespace Ivrenna
