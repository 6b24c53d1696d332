// The table's animations: the shuffle (timer 99), the chip moves and the deal (both on timer 98, chips
// first), and the settlement chain that the chip moves drive door by door.
#include "CTableView.h"

#include "SaturatingMath.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <cstdlib>

namespace Kelsary {

namespace {

constexpr int CHIP_PIXELS_PER_FRAME = 30;
constexpr int DEAL_PIXELS_PER_STEP = 70;

// Without an engine instance the animation runs on silently.
void PlaySound(LPCWSTR name) {
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PlayGameSound(nullptr, name);
    }
}

// Multiplies before dividing so that short distances keep their steps, and reaches the target
// exactly at the last frame. From 10 to 110 in 4 frames it gives 35, 60, 85, 110. The frame count
// must not be 0.
CPoint Between(CPoint start, CPoint target, int frame, int frames) {
    return {start.x + (target.x - start.x) * frame / frames, start.y + (target.y - start.y) * frame / frames};
}

} // namespace

// --- the shuffle ---

void CTableView::StartShuffle(int repetitions) {
    // A call during a running shuffle is dropped, and its repetitions are not added to the current
    // ones.
    if (m_shuffleFrames != 0 || repetitions <= 0) {
        return;
    }
    m_shuffleFrames = SHUFFLE_FRAMES;
    m_shuffleRepetitions = repetitions;
    m_shuffleFrame = 0;
    SetTimer(IDI_SHUFFLE, IDI_SHUFFLE_PERIOD, nullptr);
    Repaint();
}

void CTableView::StepShuffle() {
    if (m_shuffleFrames == 0) {
        KillTimer(IDI_SHUFFLE);
        return;
    }
    if (++m_shuffleFrame >= m_shuffleFrames) {
        m_shuffleFrame = 0;
        if (--m_shuffleRepetitions <= 0) {
            // Idle state comes before the message, so whoever handles it sees IsShuffling() false
            // and can start another shuffle.
            m_shuffleFrames = 0;
            KillTimer(IDI_SHUFFLE);
            Repaint();
            SendEngineMessage(IDM_SHUFFLE_DONE, 0, 0);
            return;
        }
    }
    Repaint();
}

// --- chip moves ---

void CTableView::StartMoveTimer() {
    if (!m_moveTimer) {
        m_moveTimer = true;
        SetTimer(IDI_MOVE, IDI_MOVE_PERIOD, nullptr);
    }
}

int CTableView::BusyMovers() const {
    return static_cast<int>(std::count_if(std::begin(m_movers), std::end(m_movers),
                                          [](const ChipMover& m) { return m.frames != 0; }));
}

// ArriveMover uses this to wait for the last of several payouts from one door. The chips that have
// just landed are not counted, as their slot is already free.
int CTableView::KindThreeUnderWay() const {
    return static_cast<int>(std::count_if(std::begin(m_movers), std::end(m_movers), [](const ChipMover& m) {
        return m.frames != 0 && m.kind == MOVE_LEAVE_DOOR;
    }));
}

void CTableView::MoveChips(WORD fromSeat, WORD door, BYTE kind, INT64 amount) {
    if (fromSeat >= SEATS || door >= SEATS ||
        (kind != MOVE_BET && kind != MOVE_PAY_DOOR && kind != MOVE_LEAVE_DOOR)) {
        return;
    }
    ChipMover mover{fromSeat, door, 0, 0, {}, {}, {}, amount, kind};
    if (kind == MOVE_LEAVE_DOOR) {
        mover.start = m_doorChipPoints[door];
        mover.target = m_seatChipPoints[fromSeat];
        m_bets[fromSeat][door] = 0;
        // The clamp matters for winnings: bets of 100 and 300 make a stack of 400, while 200 and
        // 600 leave it. The stack goes from 400 to 200, then stops at 0.
        m_doorStacks[door].SetAmount(
            std::max<INT64>(0, orvanta::SaturatingSub(m_doorStacks[door].GetAmount(), amount)));
    } else {
        mover.start = m_seatChipPoints[fromSeat];
        mover.target = m_doorChipPoints[door];
    }
    PlaySound(u"MOVE_GOLD");
    const int dx = std::abs(mover.target.x - mover.start.x);
    const int dy = std::abs(mover.target.y - mover.start.y);
    // Each axis gets its distance divided by 30 plus a random 0 to 7, and the larger result wins.
    // With dx 300, dy 90 and rolls of 2 and 5 that is 12 against 8, so 12 frames. The 1 keeps a
    // busy slot from looking free.
    mover.frames = std::max(
        {std::rand() % 8 + dx / CHIP_PIXELS_PER_FRAME, std::rand() % 8 + dy / CHIP_PIXELS_PER_FRAME, 1});
    mover.current = mover.start;
    auto* slot = std::find_if(std::begin(m_movers), std::end(m_movers),
                              [](const ChipMover& m) { return m.frames == 0; });
    if (slot == std::end(m_movers)) {
        // No free mover: the chips arrive at once, so the chain they belong to goes on.
        mover.frames = 0;
        ArriveMover(mover);
        Repaint();
        return;
    }
    *slot = mover;
    m_moverStacks[slot - std::begin(m_movers)].SetAmount(amount);
    m_chipMoving = true;
    StartMoveTimer();
    Repaint();
}

void CTableView::StepMovers() {
    // An arrival may start new moves inside this loop. One placed in a later slot takes its first
    // step in this same tick; one in this or an earlier slot waits for the next.
    for (int slot = 0; slot < CHIP_MOVERS; ++slot) {
        ChipMover& mover = m_movers[slot];
        if (mover.frames == 0) {
            continue;
        }
        ++mover.frame;
        mover.current = Between(mover.start, mover.target, std::min(mover.frame, mover.frames), mover.frames);
        if (mover.frame >= mover.frames) {
            // The copy lets the slot be freed first. ArriveMover can then reuse it for a payout,
            // and KindThreeUnderWay does not count the chips that just landed.
            ChipMover arrived = mover;
            mover = ChipMover{};
            m_moverStacks[slot].SetAmount(0);
            ArriveMover(arrived);
        }
    }
    // Counted afresh after the loop, since arrivals may have filled slots again.
    m_chipMoving = BusyMovers() > 0;
    Repaint();
}

void CTableView::ArriveMover(ChipMover& mover) {
    switch (mover.kind) {
    case MOVE_BET:
        m_bets[mover.fromSeat][mover.toDoor] = mover.amount;
        m_doorStacks[mover.toDoor].SetAmount(
            orvanta::SaturatingAdd(m_doorStacks[mover.toDoor].GetAmount(), mover.amount));
        break;
    case MOVE_PAY_DOOR:
        for (WORD seat = 0; seat < SEATS; ++seat) {
            const INT64 bet = m_bets[seat][mover.toDoor];
            if (bet > 0) {
                // The stake and an equal win leave together: a bet of 300 sends 600. MoveChips
                // also zeroes the bet, so the settlement finds this door empty afterwards and
                // moves on.
                MoveChips(seat, mover.toDoor, MOVE_LEAVE_DOOR, orvanta::SaturatingMul(bet, 2));
            }
        }
        break;
    default:
        // Chips that leave a door outside a settlement end here without starting one.
        if (m_settlementDoor >= 0 && KindThreeUnderWay() == 0) {
            SettleNextDoor();
        }
        break;
    }
}

// --- the settlement ---

INT64 CTableView::DoorSum(WORD door) const {
    INT64 sum = 0;
    for (WORD seat = 0; seat < SEATS; ++seat) {
        sum = orvanta::SaturatingAdd(sum, std::max<INT64>(0, m_bets[seat][door]));
    }
    return sum;
}

void CTableView::StartSettlement(const BYTE winMarks[SEATS]) {
    // Copied because the chain runs on over many timer ticks after this call has returned.
    std::copy_n(winMarks, SEATS, m_winMarks);
    m_settlementDoor = m_bankerSeat < SEATS ? m_bankerSeat : 0;
    SettleNextDoor();
}

// Starts one door and returns; the last chips to leave that door call it again. With banker 1 and
// money on the other three doors the order is 2, 3, 0. The next search finds no money and ends the
// chain.
void CTableView::SettleNextDoor() {
    const WORD from = static_cast<WORD>(std::max(m_settlementDoor, 0));
    for (int step = 1; step < SEATS; ++step) {
        const WORD door = NextSeat(from, step);
        if (door == m_bankerSeat) {
            continue;
        }
        const INT64 sum = DoorSum(door);
        if (sum <= 0) {
            continue;
        }
        // Must be set before MoveChips: with no free mover the chips arrive inside that call, and
        // the nested search starts from this door.
        m_settlementDoor = door;
        const WORD banker = m_bankerSeat < SEATS ? m_bankerSeat : door;
        if (m_winMarks[door] == 1) {
            MoveChips(banker, door, MOVE_PAY_DOOR, sum);
        } else {
            // MoveChips clears just the banker's own entry, so the lost bets are cleared here.
            // Otherwise the next search would find this door again.
            for (WORD seat = 0; seat < SEATS; ++seat) {
                m_bets[seat][door] = 0;
            }
            MoveChips(banker, door, MOVE_LEAVE_DOOR, sum);
        }
        return;
    }
    // Closed before the message goes out, so that later chips leaving a door do not continue a
    // finished chain.
    m_settlementDoor = -1;
    std::fill(std::begin(m_winMarks), std::end(m_winMarks), 0);
    Repaint();
    SendEngineMessage(IDM_SETTLEMENT_DONE, 0, 0);
}

// --- the deal ---

void CTableView::QueueDealTile(WORD seat, BYTE tile) {
    if (seat >= SEATS) {
        return;
    }
    m_dealQueue.Add(DealItem{seat, tile});
    // The first tile starts its own flight. Later ones wait, and StepDeal starts them as the tile
    // before them lands.
    if (m_dealQueue.GetCount() == 1) {
        StartDealItem();
        if (!m_chipMoving) {
            StartMoveTimer();
        }
    }
}

void CTableView::StartDealItem() {
    const WORD seat = m_dealQueue[0].seat;
    m_dealTarget = TileWindowOrigin(seat);
    m_dealStart = m_dealOrigin;
    // Tiles fly along one axis: down or up to the top and bottom seats, sideways to the others.
    if (seat == 0 || seat == 2) {
        m_dealStart.x = m_dealTarget.x;
    } else {
        m_dealStart.y = m_dealTarget.y;
    }
    const int dx = std::abs(m_dealTarget.x - m_dealStart.x);
    const int dy = std::abs(m_dealTarget.y - m_dealStart.y);
    // One axis has no distance, so the other sets the count: 350 pixels take 5 steps.
    m_dealSteps = std::max({dx / DEAL_PIXELS_PER_STEP, dy / DEAL_PIXELS_PER_STEP, 1});
    m_dealStep = 0;
    m_dealCurrent = m_dealStart;
    PlaySound(u"SEND_CARD");
    Repaint();
}

void CTableView::StepDeal() {
    if (m_dealQueue.GetCount() == 0) {
        return;
    }
    ++m_dealStep;
    m_dealCurrent = Between(m_dealStart, m_dealTarget, std::min(m_dealStep, m_dealSteps), m_dealSteps);
    if (m_dealStep < m_dealSteps) {
        Repaint();
        return;
    }
    // Taken by value, because the entry is removed before its seat and tile are used.
    const DealItem item = m_dealQueue[0];
    m_dealQueue.RemoveAt(0);
    m_tileWindows[item.seat].AddCard(item.tile);
    if (m_dealQueue.GetCount() > 0) {
        StartDealItem();
        return;
    }
    Repaint();
    SendEngineMessage(IDM_DEAL_DONE, 0, 0);
}

// Puts the waiting tiles, the one in flight included, straight into their windows and turns the
// windows face up.
void CTableView::FlushDeal() {
    if (m_dealQueue.GetCount() == 0) {
        return;
    }
    for (CCardControl& window : m_tileWindows) {
        window.SetShowFace(true);
    }
    for (int i = 0; i < m_dealQueue.GetCount(); ++i) {
        const DealItem& item = m_dealQueue[i];
        // A window that already holds two tiles takes no more; the surplus is dropped with the
        // queue.
        if (m_tileWindows[item.seat].GetCardCount() < 2) {
            m_tileWindows[item.seat].AddCard(item.tile);
        }
    }
    m_dealQueue.RemoveAll();
    Repaint();
}

} // namespace Kelsary
