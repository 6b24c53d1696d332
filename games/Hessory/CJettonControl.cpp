/*
 * Keeps a pile of chips as an exact 64-bit amount beside a list of chip pictures, and animates
 * payments into and out of it. Payments wait in a queue of signed amounts; a flight takes the
 * leading ones of one direction and splits them into chips with their own step counts. The caller
 * queues payments, calls StartFlight, then calls Step until it returns false, or FinishAll to skip
 * the animation. The pile amount changes when a flight arrives, not when it starts. Chip spots are
 * relative to the origin, while queued points are not.
 */
#include "CJettonControl.h"

#include "SaturatingAmount.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstdlib>

namespace Hessory {

namespace {

constexpr int PIXELS_PER_STEP = 40;
constexpr int SPREAD_X = 100;
constexpr int SPREAD_Y = 80;

int RandomSign() {
    return std::rand() % 100 > 49 ? 1 : -1;
}

// The largest chip kind whose value is not above amount; -1 below the smallest value.
int LargestKindWithin(INT64 amount) {
    for (int kind = CHIP_KINDS - 1; kind >= 0; --kind) {
        if (CHIP_VALUES[kind] <= amount) {
            return kind;
        }
    }
    return -1;
}

} // namespace

CJettonControl::CJettonControl() {
    m_chipPicture.LoadImageW(AfxGetInstanceHandle(), u"JETTON_VIEW");
    if (!m_chipPicture.IsNull()) {
        // The picture is one row of CHIP_KINDS equal frames. Without it the default 48 by 43 stays
        // in force, so the repaint arithmetic still has a chip size.
        m_chipWidth = m_chipPicture.GetWidth() / CHIP_KINDS;
        m_chipHeight = m_chipPicture.GetHeight();
    }
}

CJettonControl::~CJettonControl() = default;

void CJettonControl::Reset() {
    m_pileAmount = 0;
    m_pileKinds.RemoveAll();
    m_pileSpots.RemoveAll();
    m_queue.RemoveAll();
    ClearMoving();
    m_amountInFlight = 0;
    m_currentRect.SetRectEmpty();
    m_lastRect.SetRectEmpty();
}

void CJettonControl::ClearMoving() {
    m_moveKinds.RemoveAll();
    m_movePositions.RemoveAll();
    m_moveSteps.RemoveAll();
    m_moveStepX.RemoveAll();
    m_moveStepY.RemoveAll();
    m_flightActive = false;
}

// Settled and flying chips hold offsets from the origin and so shift with it untouched. The last
// drawn area is widened by the shift to cover both the old and the new place.
void CJettonControl::SetOrigin(int x, int y) {
    if (!m_lastRect.IsRectEmpty()) {
        m_lastRect.InflateRect(std::abs(m_origin.x - x), std::abs(m_origin.y - y));
    }
    if (!m_currentRect.IsRectEmpty()) {
        m_currentRect.OffsetRect(x - m_origin.x, y - m_origin.y);
    }
    m_origin = CPoint(x, y);
}

void CJettonControl::AddChips(INT64 amount, int x, int y) {
    // Zero is the separator and the sign is the direction, so amounts of zero or less must not
    // enter the queue here.
    if (amount > 0) {
        m_queue.Add(ChipMove{amount, x, y});
    }
}

void CJettonControl::AddChipsOut(INT64 amount, int x, int y) {
    if (amount > 0) {
        m_queue.Add(ChipMove{-amount, x, y});
    }
}

void CJettonControl::MoveAllTo(int x, int y) {
    AddChipsOut(m_pileAmount, x, y);
}

INT64 CJettonControl::GetPileValue() const {
    INT64 value = 0;
    for (int i = 0; i < m_pileKinds.GetCount(); ++i) {
        value = SaturatingAdd(value, CHIP_VALUES[m_pileKinds[i]]);
    }
    return value;
}

void CJettonControl::AppendPileChip(WORD kind, CPoint spot) {
    m_pileKinds.Add(static_cast<WORD>(std::min<int>(kind, CHIP_KINDS - 1)));
    m_pileSpots.Add(spot);
}

// --- flights ---

bool CJettonControl::StartFlight() {
    // Closing the queue keeps payments added later out of this group. The separator goes in even
    // when a flight is under way and the start below is refused.
    if (m_queue.GetCount() > 0 && m_queue[m_queue.GetCount() - 1].amount != 0) {
        m_queue.Add(ChipMove{0, 0, 0});
    }
    if (!StartNextFlight()) {
        return false;
    }
    ComputeCurrentRect();
    m_lastRect = m_currentRect;
    return true;
}

bool CJettonControl::StartNextFlight() {
    if (m_flightActive) {
        return false;
    }
    // A separator with nothing before it ends no flight.
    while (m_queue.GetCount() > 0 && m_queue[0].amount == 0) {
        m_queue.RemoveAt(0);
    }
    if (m_queue.GetCount() == 0) {
        return false;
    }
    ClearMoving();
    m_amountInFlight = 0;
    m_currentRect.SetRectEmpty();
    m_lastRect.SetRectEmpty();
    // The first amount sets the direction, and a change of sign ends the group too. From +100,
    // +50, -150, 0 come two flights, 150 in and then 150 out.
    m_outgoing = m_queue[0].amount < 0;
    while (m_queue.GetCount() > 0) {
        const ChipMove item = m_queue[0];
        if (item.amount == 0) {
            m_queue.RemoveAt(0);
            break;
        }
        if ((item.amount < 0) != m_outgoing) {
            break;
        }
        if (m_outgoing) {
            PayOutgoing(item);
        } else {
            SplitIncoming(item);
        }
        m_amountInFlight = SaturatingAdd(m_amountInFlight, item.amount);
        m_queue.RemoveAt(0);
    }
    // Set even if no chip was launched, as for a payout from a pile without chips: the next Step
    // finds nothing to move and books the amount.
    m_flightActive = true;
    return true;
}

CPoint CJettonControl::RandomSpot() {
    const int signX = RandomSign();
    const int x = signX * (std::rand() % SPREAD_X);
    const int signY = RandomSign();
    const int y = signY * (std::rand() % SPREAD_Y);
    return {x, y};
}

void CJettonControl::SplitIncoming(const ChipMove& item) {
    const CPoint from(item.x - m_origin.x, item.y - m_origin.y);
    INT64 rest = item.amount;
    // Greedy from the largest value: 1234 becomes 1000, 2 x 100, 3 x 10 and 4 x 1, ten chips. The
    // kind cannot be -1 here, as rest is at least 1 and the smallest chip is worth 1.
    for (int chips = 0; chips < MAX_SPLIT_CHIPS && rest > 0; ++chips) {
        const int kind = LargestKindWithin(rest);
        LaunchChip(static_cast<WORD>(kind), from, RandomSpot());
        rest -= CHIP_VALUES[kind];
    }
}

void CJettonControl::PayOutgoing(const ChipMove& item) {
    const CPoint to(item.x - m_origin.x, item.y - m_origin.y);
    INT64 rest = SaturatingSub(0, item.amount);
    for (int chips = 0; chips < MAX_SPLIT_CHIPS && rest > 0; ++chips) {
        int index = 0;
        if (!TakeChips(rest, index)) {
            break; // the pile shows no more chips: the rest leaves without pictures
        }
        const WORD kind = m_pileKinds[index];
        const CPoint spot = m_pileSpots[index];
        // The chip leaves the pile at launch, while m_pileAmount still includes it until Arrive.
        m_pileKinds.RemoveAt(index);
        m_pileSpots.RemoveAt(index);
        LaunchChip(kind, spot, to);
        rest -= CHIP_VALUES[kind];
    }
}

void CJettonControl::LaunchChip(WORD kind, CPoint from, CPoint to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // At least one step, so a short way does not divide by zero. Whole-pixel steps drop the
    // remainder: 250 by 90 gives 6 steps of 41 and 15, ending at 246, 90.
    const int steps = std::max(std::max(std::abs(dx), std::abs(dy)) / PIXELS_PER_STEP, 1);
    m_moveKinds.Add(kind);
    m_movePositions.Add(from);
    m_moveSteps.Add(steps);
    m_moveStepX.Add(dx / steps);
    m_moveStepY.Add(dy / steps);
}

// Picks the first chip in pile order that is not above the amount, not the largest. With a single
// 100 and 30 wanted, the 100 becomes 2 x 50, the last 50 becomes 5 x 10, and the first of those
// tens is returned. The chip stays in the pile for the caller to remove.
bool CJettonControl::TakeChips(INT64 amount, int& index) {
    const unsigned long long wanted = Magnitude(amount);
    if (m_pileKinds.GetCount() == 0) {
        return false;
    }
    for (int i = 0; i < m_pileKinds.GetCount(); ++i) {
        if (static_cast<unsigned long long>(CHIP_VALUES[m_pileKinds[i]]) <= wanted) {
            index = i;
            return true;
        }
    }
    // No chip is small enough: break the last one into change, then the smallest change, and so on.
    for (;;) {
        // Breaking the last chip keeps this index valid: the removal shifts no other chip, and the
        // first change chip lands on the same index.
        const int broken = m_pileKinds.GetCount() - 1;
        if (!BreakChip(broken)) {
            return false;
        }
        if (static_cast<unsigned long long>(CHIP_VALUES[m_pileKinds[broken]]) <= wanted) {
            index = broken;
            return true;
        }
    }
}

// The chip at index (the pile's last) becomes change of the lower kinds; the first change chip keeps
// its spot. A chip of the smallest kind cannot be broken.
bool CJettonControl::BreakChip(int index) {
    const WORD kind = m_pileKinds[index];
    if (kind == 0) {
        return false;
    }
    const CPoint spot = m_pileSpots[index];
    m_pileKinds.RemoveAt(index);
    m_pileSpots.RemoveAt(index);
    INT64 left = CHIP_VALUES[kind];
    bool first = true;
    for (int lower = kind - 1; lower >= 0; --lower) {
        // Each value is a multiple of the next lower one, so the change is all of one kind, 2 or 5
        // chips.
        while (CHIP_VALUES[lower] <= left) {
            m_pileKinds.Add(static_cast<WORD>(lower));
            m_pileSpots.Add(first ? spot : RandomSpot());
            first = false;
            left -= CHIP_VALUES[lower];
        }
    }
    return true;
}

bool CJettonControl::Step() {
    if (!m_flightActive) {
        return false;
    }
    bool moved = false;
    for (int i = 0; i < m_moveKinds.GetCount(); ++i) {
        // Chips with fewer steps wait at their goal for the slowest; the flight arrives on the
        // step after the last move.
        if (m_moveSteps[i] > 0) {
            m_movePositions[i].Offset(m_moveStepX[i], m_moveStepY[i]);
            --m_moveSteps[i];
            moved = true;
        }
    }
    if (moved) {
        ComputeCurrentRect();
        return true;
    }
    Arrive();
    if (StartFlight()) {
        return true;
    }
    if (m_pileKinds.GetCount() >= REGROUP_COUNT) {
        Regroup();
    }
    return false;
}

void CJettonControl::Arrive() {
    if (m_amountInFlight > 0) {
        for (int i = 0; i < m_moveKinds.GetCount(); ++i) {
            m_pileKinds.Add(m_moveKinds[i]);
            m_pileSpots.Add(m_movePositions[i]);
        }
    }
    m_pileAmount = SaturatingAdd(m_pileAmount, m_amountInFlight);
    if (m_pileAmount <= 0) {
        // Nothing is left to show: change the payout could not take stays behind no more.
        m_pileKinds.RemoveAll();
        m_pileSpots.RemoveAll();
    }
    m_amountInFlight = 0;
    ClearMoving();
}

bool CJettonControl::FinishAll() {
    bool moved = false;
    // Runs the flights still waiting in the queue as well. The remaining steps are applied at
    // once, so chips settle where stepping would have left them.
    while (m_flightActive || StartNextFlight()) {
        for (int i = 0; i < m_moveKinds.GetCount(); ++i) {
            m_movePositions[i].Offset(m_moveStepX[i] * m_moveSteps[i], m_moveStepY[i] * m_moveSteps[i]);
            m_moveSteps[i] = 0;
        }
        Arrive();
        moved = true;
    }
    if (m_pileKinds.GetCount() >= REGROUP_COUNT) {
        Regroup();
    }
    if (moved) {
        m_currentRect.SetRectEmpty();
    }
    return moved;
}

void CJettonControl::Regroup() {
    // Works from the chips' own values and not from the pile amount, so a part that flew without
    // pictures stays without them. Thirty chips of 100 become 3 x 1000 at new random spots.
    INT64 rest = GetPileValue();
    m_pileKinds.RemoveAll();
    m_pileSpots.RemoveAll();
    for (int chips = 0; chips < MAX_SPLIT_CHIPS && rest > 0; ++chips) {
        const int kind = LargestKindWithin(rest);
        m_pileKinds.Add(static_cast<WORD>(kind));
        m_pileSpots.Add(RandomSpot());
        rest -= CHIP_VALUES[kind];
    }
}

// --- repainting and drawing ---

void CJettonControl::ComputeCurrentRect() {
    m_currentRect.SetRectEmpty();
    for (int i = 0; i < m_movePositions.GetCount(); ++i) {
        const CPoint at = m_origin + CSize(m_movePositions[i].x, m_movePositions[i].y);
        // A bare point would be an empty rectangle, which UnionRect leaves out, hence one pixel
        // each way. That pixel also covers odd sizes: a chip 43 high reaches from -21 to +22
        // around its centre, while 43 / 2 is 21.
        m_currentRect.UnionRect(m_currentRect, CRect(at.x - 1, at.y - 1, at.x + 1, at.y + 1));
    }
}

void CJettonControl::GetDirtyRect(RECT* rect) const {
    CRect dirty;
    dirty.UnionRect(m_currentRect, m_lastRect);
    if (!dirty.IsRectEmpty()) {
        dirty.InflateRect(m_chipWidth / 2, m_chipHeight / 2);
    }
    *rect = dirty;
}

void CJettonControl::Draw(CDC* dc) {
    if (m_pileAmount <= 0 && m_moveKinds.GetCount() == 0) {
        return;
    }
    const auto drawChip = [&](WORD kind, CPoint offset) {
        m_chipPicture.DrawImage(dc, m_origin.x + offset.x - m_chipWidth / 2,
                                m_origin.y + offset.y - m_chipHeight / 2, m_chipWidth, m_chipHeight,
                                kind * m_chipWidth, 0);
    };
    for (int i = std::max(0, m_pileKinds.GetCount() - DRAWN_CHIPS); i < m_pileKinds.GetCount(); ++i) {
        drawChip(m_pileKinds[i], m_pileSpots[i]);
    }
    for (int i = std::max(0, m_moveKinds.GetCount() - DRAWN_CHIPS); i < m_moveKinds.GetCount(); ++i) {
        drawChip(m_moveKinds[i], m_movePositions[i]);
    }
    // What was just painted becomes the area to clear at the next repaint.
    m_lastRect = m_currentRect;
}

} // namespace Hessory
