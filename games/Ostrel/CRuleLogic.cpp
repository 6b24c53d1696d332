/*
 * Keeps a Go position with its move history, and decides whether a stone may be placed. Both
 * PlaceStone and ReplayStone run through Place, which sets the stone, looks for liberties, removes
 * captured groups and then either records the move or restores the board. The move list and the
 * captured-stone list grow together, so TakeBackMoves can unwind them from the end. m_snapshots
 * holds the board after each side's latest move and serves only the repetition test. CountArea
 * works on the board alone and does not change it.
 */
#include "CRuleLogic.h"

#include <cstring>

namespace Ostrel {

namespace {

constexpr int Directions[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// One step from (x, y); false when it leaves the board (a step below 0 wraps the byte and leaves it too).
bool Step(BYTE x, BYTE y, int direction, BYTE& nx, BYTE& ny) {
    nx = static_cast<BYTE>(x + Directions[direction][0]);
    ny = static_cast<BYTE>(y + Directions[direction][1]);
    return nx < BoardSize && ny < BoardSize;
}

// Index into the per-side arrays; whatever is not black counts as white.
int ColourIndex(BYTE colour) {
    return colour == ColourBlack ? 0 : 1;
}

BYTE OtherColour(BYTE colour) {
    return colour == ColourBlack ? ColourWhite : ColourBlack;
}

} // namespace

bool IsReplayable(const CRuleLogic& model, const GoMove& move) {
    // The range tests come first, so GetColour is not asked about a point off the board.
    return move.x < BoardSize && move.y < BoardSize &&
           (move.colour == ColourBlack || move.colour == ColourWhite) &&
           model.GetColour(move.x, move.y) == ColourEmpty;
}

CRuleLogic::CRuleLogic() {
    ClearGame();
}

void CRuleLogic::ClearGame() {
    std::memset(m_stones, 0, sizeof m_stones);
    std::memset(m_captures, 0, sizeof m_captures);
    std::memset(m_snapshots, 0, sizeof m_snapshots);
    std::memset(m_numbers, 0, sizeof m_numbers);
    std::memset(m_board, 0, sizeof m_board);
    m_captured.RemoveAll();
    m_moves.RemoveAll();
}

WORD CRuleLogic::GetStoneCount(BYTE colour) const {
    return m_stones[ColourIndex(colour)];
}

WORD CRuleLogic::GetCaptureCount(BYTE colour) const {
    return m_captures[ColourIndex(colour)];
}

const GoMove* CRuleLogic::GetLastMove() const {
    const int count = m_moves.GetCount();
    return count == 0 ? nullptr : &m_moves[count - 1];
}

// Walks from a group stone in a straight line each way, adding stones of its colour until it meets
// a liberty, the other colour, the edge or a marked point. Stopping at a marked stone loses
// nothing, since that stone is already in the list and gets its own turn. True means the search
// may end early.
bool CRuleLogic::ExpandGroup(BYTE x, BYTE y, GroupArea& group, bool stopAtLiberty) const {
    const BYTE colour = m_board[PointIndex(x, y)];
    for (int direction = 0; direction < 4; ++direction) {
        BYTE cx = x;
        BYTE cy = y;
        BYTE nx = 0;
        BYTE ny = 0;
        while (Step(cx, cy, direction, nx, ny)) {
            const int index = PointIndex(nx, ny);
            if (group.mark[index] != 0) {
                break;
            }
            if (m_board[index] == ColourEmpty) {
                // The mark makes a liberty shared by several stones of the group count once.
                group.mark[index] = 2;
                ++group.liberties;
                if (stopAtLiberty) {
                    return true;
                }
                break;
            }
            if (m_board[index] != colour) {
                break;
            }
            group.mark[index] = 1;
            group.points[group.count][0] = nx;
            group.points[group.count][1] = ny;
            ++group.count;
            cx = nx;
            cy = ny;
        }
    }
    return false;
}

void CRuleLogic::SearchGroup(BYTE x, BYTE y, GroupArea& group, bool stopAtLiberty) const {
    group.count = 1;
    group.liberties = 0;
    group.points[0][0] = x;
    group.points[0][1] = y;
    std::memset(group.mark, 0, sizeof group.mark);
    group.mark[PointIndex(x, y)] = 1;
    // The point list is also the queue: ExpandGroup appends to it while this loop runs, and the
    // search ends when no stone is left to expand.
    for (WORD i = 0; i < group.count; ++i) {
        if (ExpandGroup(group.points[i][0], group.points[i][1], group, stopAtLiberty)) {
            return;
        }
    }
}

// Removes the opposing groups next to (x, y) that have no liberty and writes their points to out.
// The new stone must already be on the board, because it gives the colour and fills the last
// liberty. Move numbers are left alone, since Place still needs them.
WORD CRuleLogic::CaptureStones(BYTE x, BYTE y, BYTE out[][2]) {
    const BYTE colour = m_board[PointIndex(x, y)];
    BYTE found[PointCount] = {};
    WORD count = 0;
    GroupArea group;
    for (int direction = 0; direction < 4; ++direction) {
        BYTE nx = 0;
        BYTE ny = 0;
        if (!Step(x, y, direction, nx, ny)) {
            continue;
        }
        const int index = PointIndex(nx, ny);
        // One group can touch the new stone on two sides; found keeps it from being searched, and
        // its stones from being listed, twice.
        if (m_board[index] == ColourEmpty || m_board[index] == colour || found[index] != 0) {
            continue;
        }
        SearchGroup(nx, ny, group);
        for (WORD i = 0; i < group.count; ++i) {
            found[PointIndex(group.points[i][0], group.points[i][1])] = 1;
        }
        if (group.liberties == 0) {
            std::memcpy(out[count], group.points, group.count * sizeof group.points[0]);
            count = static_cast<WORD>(count + group.count);
        }
    }
    // Stones come off only after all four sides are searched, so removing one group cannot give a
    // liberty to another.
    for (WORD i = 0; i < count; ++i) {
        m_board[PointIndex(out[i][0], out[i][1])] = ColourEmpty;
    }
    return count;
}

WORD CRuleLogic::PlaceStone(BYTE x, BYTE y, BYTE colour, BYTE captured[][2], WORD& capturedCount) {
    return Place(x, y, colour, captured, capturedCount, true);
}

WORD CRuleLogic::ReplayStone(BYTE x, BYTE y, BYTE colour, BYTE captured[][2], WORD& capturedCount) {
    return Place(x, y, colour, captured, capturedCount, false);
}

// Tries the move on the real board and undoes it when it is refused. The order matters: own
// liberties, captures, suicide test, repetition test, and only then the counters and lists, so a
// refusal has just the board and one number to restore.
WORD CRuleLogic::Place(BYTE x, BYTE y, BYTE colour, BYTE captured[][2], WORD& capturedCount,
                       bool refuseRepetition) {
    const int index = PointIndex(x, y);
    const WORD oldNumber = m_numbers[index];
    const WORD number = static_cast<WORD>(m_moves.GetCount() + 1);
    m_board[index] = colour;
    m_numbers[index] = number;

    GroupArea group;
    // One liberty is enough here. The search sees the board before captures, so finding none does
    // not yet mean suicide: a capture opens a liberty.
    SearchGroup(x, y, group, true);
    capturedCount = CaptureStones(x, y, captured);

    const int side = ColourIndex(colour);
    if (group.liberties == 0 && capturedCount == 0) {
        m_board[index] = ColourEmpty;
        m_numbers[index] = oldNumber;
        return PlaceSuicide;
    }
    // Compares with the board after this side's previous move. In a ko, White's immediate
    // recapture would restore exactly that position, so it is refused.
    if (refuseRepetition && std::memcmp(m_board, m_snapshots[side], sizeof m_board) == 0) {
        m_board[index] = ColourEmpty;
        m_numbers[index] = oldNumber;
        // The captured stones' numbers have not been cleared yet, so only their colours need
        // putting back.
        for (WORD i = 0; i < capturedCount; ++i) {
            m_board[PointIndex(captured[i][0], captured[i][1])] = OtherColour(colour);
        }
        capturedCount = 0;
        return PlaceRepetition;
    }

    std::memcpy(m_snapshots[side], m_board, sizeof m_board);
    // Counts stones placed, not stones still standing; a capture does not lower it.
    ++m_stones[side];
    m_captures[side] = static_cast<WORD>(m_captures[side] + capturedCount);
    auto move = ZeroedRecord<GoMove>();
    move.x = x;
    move.y = y;
    move.colour = colour;
    move.captured = capturedCount;
    m_moves.Add(move);
    // The old numbers are saved with the stones before they are cleared, for TakeBackMoves to
    // restore.
    for (WORD i = 0; i < capturedCount; ++i) {
        const int point = PointIndex(captured[i][0], captured[i][1]);
        auto stone = ZeroedRecord<CapturedStone>();
        stone.x = captured[i][0];
        stone.y = captured[i][1];
        stone.number = m_numbers[point];
        m_captured.Add(stone);
        m_numbers[point] = 0;
    }
    return number;
}

bool CRuleLogic::TakeBackMoves(WORD n) {
    const int count = m_moves.GetCount();
    if (n > count) {
        return false;
    }
    // Newest first, because each move must find the board as it left it: with 10 moves and n = 3
    // this undoes indexes 9, 8 and 7.
    for (int m = count - 1; m >= count - n; --m) {
        const GoMove& move = m_moves[m];
        const int side = ColourIndex(move.colour);
        --m_stones[side];
        m_captures[side] = static_cast<WORD>(m_captures[side] - move.captured);
        m_numbers[PointIndex(move.x, move.y)] = 0;
        m_board[PointIndex(move.x, move.y)] = ColourEmpty;
        const BYTE restored = OtherColour(move.colour);
        for (WORD k = 0; k < move.captured; ++k) {
            // This move's captures are the last move.captured entries of the list, since later
            // moves have already taken theirs off.
            const int last = m_captured.GetCount() - 1;
            const CapturedStone stone = m_captured[last];
            m_board[PointIndex(stone.x, stone.y)] = restored;
            m_numbers[PointIndex(stone.x, stone.y)] = stone.number;
            m_captured.RemoveAt(last);
        }
    }
    m_moves.SetSize(count - n);
    RebuildSnapshots();
    return true;
}

// Replays the remaining moves on a second model and takes only its snapshots. It uses ReplayStone
// because the list may hold moves that PlaceStone would refuse as repetition.
void CRuleLogic::RebuildSnapshots() {
    CRuleLogic replay;
    BYTE captured[PointCount][2];
    WORD capturedCount = 0;
    for (int m = 0; m < m_moves.GetCount(); ++m) {
        const GoMove& move = m_moves[m];
        replay.ReplayStone(move.x, move.y, move.colour, captured, capturedCount);
    }
    std::memcpy(m_snapshots, replay.m_snapshots, sizeof m_snapshots);
}

// Spreads from the queued stone over empty points and stops at stones of either colour. The
// colour's bit in the map marks a point as counted, so each empty point is added and queued once
// per colour, however many stones reach it.
void CRuleLogic::FloodArea(BYTE colour, CountResult& result, FloodWork& work) const {
    const BYTE bit = colour == ColourBlack ? 1 : 2;
    WORD& area = colour == ColourBlack ? result.black : result.white;
    while (work.head < work.tail) {
        const BYTE x = work.queue[work.head][0];
        const BYTE y = work.queue[work.head][1];
        ++work.head;
        for (int direction = 0; direction < 4; ++direction) {
            BYTE cx = x;
            BYTE cy = y;
            BYTE nx = 0;
            BYTE ny = 0;
            while (Step(cx, cy, direction, nx, ny)) {
                const int index = PointIndex(nx, ny);
                if (m_board[index] != ColourEmpty || (result.map[index] & bit) != 0) {
                    break;
                }
                ++area;
                result.map[index] |= bit;
                work.queue[work.tail][0] = nx;
                work.queue[work.tail][1] = ny;
                ++work.tail;
                cx = nx;
                cy = ny;
            }
        }
    }
}

bool CRuleLogic::CountArea(CountResult* out) const {
    // These count placed stones, so both are 0 only when the move list is empty.
    if (m_stones[0] == 0 && m_stones[1] == 0) {
        return false;
    }
    auto result = ZeroedRecord<CountResult>();
    FloodWork work;
    for (BYTE x = 0; x < BoardSize; ++x) {
        for (BYTE y = 0; y < BoardSize; ++y) {
            const int index = PointIndex(x, y);
            const BYTE colour = m_board[index];
            if (colour == ColourEmpty) {
                continue;
            }
            if (colour == ColourBlack) {
                ++result.black;
                result.map[index] |= 1;
            } else {
                ++result.white;
                result.map[index] |= 2;
            }
            // The queue restarts for each stone, while the map bits stay, so later stones add only
            // points their colour has not reached.
            work.head = 0;
            work.tail = 1;
            work.queue[0][0] = x;
            work.queue[0][1] = y;
            FloodArea(colour, result, work);
        }
    }
    // A point reached by both colours is in both totals, so the excess over 361 is their number.
    // With one black and one white stone each side counts 360, which gives 720 - 361 = 359 shared;
    // a lone black stone gives 361 + 0 - 361 = 0.
    result.shared = static_cast<WORD>(result.black + result.white - PointCount);
    *out = result;
    return true;
}

} // namespace Ostrel
