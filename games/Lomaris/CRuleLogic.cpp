/*
 * Keeps a Chinese chess position, judges moves on it and records the game. The position is held
 * twice, as pieces with coordinates and as squares pointing to those pieces, and every move goes
 * through one function that keeps the two in step. Whether a piece can reach a square and whether
 * the move leaves its own general attacked are separate questions; the second is answered by
 * making the move, looking and undoing it. Playing a move changes the position and then extends
 * the move list, from which earlier positions are rebuilt by replaying from the opening.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace Lomaris {
namespace {

// One row places a piece for both sides: a cannon on red rank 7 gives a black one on the same file
// at rank 2.
struct OpeningPlace {
    BYTE type;
    BYTE x;
    BYTE redRank; // black stands on the mirrored rank, 9 - redRank
};

// By piece index within a side.
constexpr OpeningPlace OPENING[SIDE_PIECE_COUNT] = {
    {PIECE_CHARIOT, 0, 9}, {PIECE_HORSE, 1, 9},   {PIECE_ELEPHANT, 2, 9}, {PIECE_ADVISOR, 3, 9},
    {PIECE_GENERAL, 4, 9}, {PIECE_ADVISOR, 5, 9}, {PIECE_ELEPHANT, 6, 9}, {PIECE_HORSE, 7, 9},
    {PIECE_CHARIOT, 8, 9}, {PIECE_SOLDIER, 0, 6}, {PIECE_SOLDIER, 2, 6},  {PIECE_SOLDIER, 4, 6},
    {PIECE_SOLDIER, 6, 6}, {PIECE_SOLDIER, 8, 6}, {PIECE_CANNON, 1, 7},   {PIECE_CANNON, 7, 7},
};

// Indexed by piece type - 1, file x and step count - 1.
constexpr char16_t RED_PIECE_NAMES[] = u"帅仕相马車炮兵";
constexpr char16_t BLACK_PIECE_NAMES[] = u"将士象马車炮卒";
// Red numbers the files from nine at x 0 down to one at x 8, black the other way round, from one
// at x 0 up to nine.
constexpr char16_t RED_FILE_NUMBERS[] = u"九八七六五四三二一";
constexpr char16_t RED_STEP_NUMBERS[] = u"一二三四五六七八九";
constexpr char16_t BLACK_NUMBERS[] = u"１２３４５６７８９"; // files and steps alike

BYTE OtherColour(BYTE colour) {
    return colour == COLOUR_RED ? COLOUR_BLACK : COLOUR_RED;
}

// Both squares on the board, distinct, and a piece on the first.
bool CanMove(const SquareTable& squares, int x0, int y0, int x1, int y1) {
    // The board tests come first because the last one indexes the table. How the piece moves, and
    // whether its own side holds the target, is not looked at.
    return IsOnBoard(x0, y0) && IsOnBoard(x1, y1) && (x0 != x1 || y0 != y1) &&
           squares[SquareIndex(x0, y0)] != nullptr;
}

bool IsInPalace(BYTE colour, int x, int y) {
    // Red's palace covers ranks 7 to 9, black's ranks 0 to 2.
    const bool ownRanks = colour == COLOUR_RED ? y >= 7 : y <= 2;
    return x >= 3 && x <= 5 && ownRanks;
}

char16_t PieceName(const ChessPiece& piece) {
    const char16_t* names = piece.colour == COLOUR_RED ? RED_PIECE_NAMES : BLACK_PIECE_NAMES;
    return names[piece.type - 1];
}

char16_t FileNumber(BYTE colour, int x) {
    return colour == COLOUR_RED ? RED_FILE_NUMBERS[x] : BLACK_NUMBERS[x];
}

char16_t StepNumber(BYTE colour, int steps) {
    return colour == COLOUR_RED ? RED_STEP_NUMBERS[steps - 1] : BLACK_NUMBERS[steps - 1];
}

} // namespace

CRuleLogic::CRuleLogic() {
    SetInitialPosition(m_pieces, m_squares);
}

bool CRuleLogic::ResetPosition() {
    m_moves.RemoveAll();
    return SetInitialPosition(m_pieces, m_squares);
}

bool CRuleLogic::SetInitialPosition(PieceTable& pieces, SquareTable& squares) {
    // The squares will point into the piece table passed with them, so the two tables belong
    // together. Every piece is written anew, which also brings captured ones back.
    std::ranges::fill(squares, nullptr);
    for (int index = 0; index < SIDE_PIECE_COUNT; ++index) {
        const OpeningPlace& place = OPENING[index];
        ChessPiece& red = pieces[index];
        ChessPiece& black = pieces[index + SIDE_PIECE_COUNT];
        red = {place.x, place.redRank, COLOUR_RED, place.type, static_cast<BYTE>(index)};
        black = {place.x, static_cast<BYTE>(BOARD_RANKS - 1 - place.redRank), COLOUR_BLACK, place.type,
                 static_cast<BYTE>(index)};
        squares[SquareIndex(red.x, red.y)] = &red;
        squares[SquareIndex(black.x, black.y)] = &black;
    }
    return true;
}

const ChessPiece* CRuleLogic::GetPieceAt(int x, int y) const {
    return IsOnBoard(x, y) ? m_squares[SquareIndex(x, y)] : nullptr;
}

// Judges the movement of the piece alone. A target held by its own side is not refused, and
// neither is a move that exposes its general; HasNoEscape shows the extra tests. A captured piece
// fails the board test by its NO_SQUARE coordinates.
bool CRuleLogic::IsMoveValid(const ChessPiece* piece, int x, int y) const {
    if (piece == nullptr || !IsOnBoard(x, y) || !IsOnBoard(piece->x, piece->y) ||
        (x == piece->x && y == piece->y)) {
        return false;
    }
    switch (piece->type) {
    case PIECE_GENERAL:
        return IsGeneralMoveValid(*piece, x, y);
    case PIECE_ADVISOR:
        return IsAdvisorMoveValid(*piece, x, y);
    case PIECE_ELEPHANT:
        return IsElephantMoveValid(*piece, x, y);
    case PIECE_HORSE:
        return IsHorseMoveValid(*piece, x, y);
    case PIECE_CHARIOT:
        return IsChariotMoveValid(*piece, x, y);
    case PIECE_CANNON:
        return IsCannonMoveValid(*piece, x, y);
    case PIECE_SOLDIER:
        return IsSoldierMoveValid(*piece, x, y);
    default:
        return false;
    }
}

bool CRuleLogic::IsPathBlocked(int x0, int y0, int x1, int y1) const {
    if (!IsOnBoard(x0, y0) || !IsOnBoard(x1, y1)) {
        return true;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    // From (0, 0) to (2, 1), for example, the steps would visit (1, 1) and (2, 2) and run on off
    // the board.
    if (dx != 0 && dy != 0 && dx != dy) {
        return true; // stepping towards the target would never reach it
    }
    return PiecesBetween(x0, y0, x1, y1) > 0;
}

// Null for an empty square, since the piece standing there decides which side attacks. Otherwise
// the first attacker in table order is returned, not necessarily the sole one.
const ChessPiece* CRuleLogic::IsSquareAttacked(int x, int y) const {
    const ChessPiece* target = GetPieceAt(x, y);
    if (target == nullptr) {
        return nullptr;
    }
    for (const ChessPiece& piece : m_pieces) {
        if (piece.colour != target->colour && IsMoveValid(&piece, x, y)) {
            return &piece;
        }
    }
    return nullptr;
}

bool CRuleLogic::IsGeneralExposed(int x0, int y0, int x1, int y1) {
    if (!CanMove(m_squares, x0, y0, x1, y1)) {
        return false;
    }
    return LeavesGeneralAttacked(*m_squares[SquareIndex(x0, y0)], x1, y1);
}

// Tries every square for each piece of the side still on the board and stops at the first move
// that keeps the general unattacked. True means no such move exists, whether or not the side is in
// check now.
bool CRuleLogic::HasNoEscape(BYTE colour) {
    for (ChessPiece& piece : m_pieces) {
        if (piece.colour != colour || !IsOnBoard(piece.x, piece.y)) {
            continue;
        }
        for (int x = 0; x < BOARD_FILES; ++x) {
            for (int y = 0; y < BOARD_RANKS; ++y) {
                const ChessPiece* target = m_squares[SquareIndex(x, y)];
                const bool ownPiece = target != nullptr && target->colour == colour;
                if (!ownPiece && IsMoveValid(&piece, x, y) && !LeavesGeneralAttacked(piece, x, y)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool CRuleLogic::ExecuteMove(int x0, int y0, int x1, int y1, bool& givesCheck) {
    givesCheck = false;
    if (!CanMove(m_squares, x0, y0, x1, y1)) {
        return false;
    }
    ChessPiece& mover = *m_squares[SquareIndex(x0, y0)];
    MovePiece(m_squares, mover, x1, y1);
    // The whole board is searched for an attacker, not just the piece that moved.
    givesCheck = IsGeneralAttacked(OtherColour(mover.colour)); // a discovered check counts
    return true;
}

// Reads the position before the move, so it has to be called while the piece still stands on its
// start square. A red cannon from (7, 7) to (4, 7) gives 红方：炮二平五.
bool CRuleLogic::GetMoveText(int x0, int y0, int x1, int y1, std::u16string& text) const {
    text.clear();
    if (!CanMove(m_squares, x0, y0, x1, y1)) {
        return false;
    }
    const ChessPiece& piece = *m_squares[SquareIndex(x0, y0)];
    const bool red = piece.colour == COLOUR_RED;
    text = red ? u"红方：" : u"黑方：";

    // The twin is the first other piece of the same kind found on the file from rank 0 on; with
    // three soldiers on one file the rear two both read as the rear one.
    const ChessPiece* twin = nullptr;
    for (int y = 0; y < BOARD_RANKS && twin == nullptr; ++y) {
        const ChessPiece* other = m_squares[SquareIndex(x0, y)];
        if (y != y0 && other != nullptr && other->colour == piece.colour && other->type == piece.type) {
            twin = other;
        }
    }
    if (twin != nullptr) {
        // Red advances towards rank 0, black towards rank 9.
        const bool twinHasSmallerRank = twin->y < y0;
        text += (twinHasSmallerRank == red) ? u'后' : u'前';
        text += PieceName(piece);
    } else {
        text += PieceName(piece);
        text += FileNumber(piece.colour, x0);
    }

    if (y1 == y0) {
        text += u'平';
        text += FileNumber(piece.colour, x1);
        return true;
    }
    const bool towardsRedSide = y1 > y0;
    text += (towardsRedSide == red) ? u'退' : u'进';
    // A straight move ends in the number of steps, a slanted one in the file reached: a black
    // horse from (1, 0) to (2, 2) reads 马２进３.
    text += x1 == x0 ? StepNumber(piece.colour, std::abs(y1 - y0)) : FileNumber(piece.colour, x1);
    return true;
}

bool CRuleLogic::PlayMove(int x0, int y0, int x1, int y1, bool& givesCheck, std::u16string* text) {
    givesCheck = false;
    if (text != nullptr) {
        text->clear();
    }
    // The list's room is made first, so that a failure to grow it leaves the position untouched.
    if (!CanMove(m_squares, x0, y0, x1, y1) || !ReserveMoveRoom()) {
        return false;
    }
    if (text != nullptr) {
        // Must come before ExecuteMove, which empties the square the text is read from.
        GetMoveText(x0, y0, x1, y1, *text);
    }
    ExecuteMove(x0, y0, x1, y1, givesCheck);
    m_moves.Add({static_cast<BYTE>(x0), static_cast<BYTE>(y0), static_cast<BYTE>(x1), static_cast<BYTE>(y1)});
    return true;
}

const ChessMove* CRuleLogic::GetLastMove() const {
    const int count = m_moves.GetCount();
    return count == 0 ? nullptr : &m_moves[count - 1];
}

// Counts on red moving first and the sides alternating: five moves are three for red and two for
// black.
WORD CRuleLogic::MoveCount(BYTE colour) const {
    const int count = m_moves.GetCount();
    if (colour == COLOUR_RED) {
        return static_cast<WORD>((count + 1) / 2);
    }
    if (colour == COLOUR_BLACK) {
        return static_cast<WORD>(count / 2);
    }
    return 0;
}

// Works on the caller's tables and leaves the live position alone. The step is clamped, so a
// negative one shows the opening and one past the end the last position.
void CRuleLogic::ReplayToStep(PieceTable& pieces, SquareTable& squares, int n) const {
    SetInitialPosition(pieces, squares);
    const int steps = std::clamp(n, 0, m_moves.GetCount());
    for (int i = 0; i < steps; ++i) {
        const ChessMove& move = m_moves[i];
        // Moves played on a position set up by ExecuteMove may not fit the opening: skip those.
        if (CanMove(squares, move.x0, move.y0, move.x1, move.y1)) {
            MovePiece(squares, *squares[SquareIndex(move.x0, move.y0)], move.x1, move.y1);
        }
    }
}

// n is the number of moves to keep, not the number to undo: with ten moves played, 8 takes back
// two.
bool CRuleLogic::TakeBackMoves(int n) {
    if (n < 0 || n > m_moves.GetCount()) {
        return false;
    }
    // The saved squares point into m_pieces itself, so copying both tables back restores a
    // consistent position.
    Position saved;
    std::ranges::copy(m_pieces, saved.pieces);
    std::ranges::copy(m_squares, saved.squares);

    SetInitialPosition(m_pieces, m_squares);
    for (int i = 0; i < n; ++i) {
        const ChessMove& move = m_moves[i];
        bool givesCheck = false;
        if (!ExecuteMove(move.x0, move.y0, move.x1, move.y1, givesCheck)) {
            std::ranges::copy(saved.pieces, m_pieces);
            std::ranges::copy(saved.squares, m_squares);
            return false;
        }
    }
    // The list is cut only after the replay has worked; a failure leaves it whole.
    m_moves.SetSize(n);
    return true;
}

CRuleLogic::TentativeMove CRuleLogic::MakeTentativeMove(ChessPiece& mover, int x1, int y1) {
    // The captured piece must be noted before MovePiece overwrites its square and coordinates.
    const TentativeMove move{&mover, m_squares[SquareIndex(x1, y1)], mover.x, mover.y};
    MovePiece(m_squares, mover, x1, y1);
    return move;
}

void CRuleLogic::UndoTentativeMove(const TentativeMove& move) {
    ChessPiece& mover = *move.mover;
    // The mover's coordinates still name the target square here. They give the captured piece its
    // place back and may be reset only after that.
    m_squares[SquareIndex(mover.x, mover.y)] = move.captured;
    if (move.captured != nullptr) {
        move.captured->x = mover.x;
        move.captured->y = mover.y;
    }
    mover.x = move.fromX;
    mover.y = move.fromY;
    m_squares[SquareIndex(mover.x, mover.y)] = &mover;
}

bool CRuleLogic::IsGeneralAttacked(BYTE colour) const {
    const ChessPiece& general = m_pieces[colour == COLOUR_RED ? RED_GENERAL : BLACK_GENERAL];
    // A general already captured counts as not attacked.
    return IsOnBoard(general.x, general.y) && IsSquareAttacked(general.x, general.y) != nullptr;
}

bool CRuleLogic::LeavesGeneralAttacked(ChessPiece& piece, int x, int y) {
    const TentativeMove move = MakeTentativeMove(piece, x, y);
    const bool attacked = IsGeneralAttacked(piece.colour);
    UndoTentativeMove(move);
    return attacked;
}

bool CRuleLogic::ReserveMoveRoom() {
    // Turns a failure to grow the list into false, so PlayMove can refuse the move before anything
    // has changed.
    try {
        m_moves.EnsureCapacity(m_moves.GetCount() + 1);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const CInvalidArgException&) {
        return false;
    }
}

// Squares of one straight line, both on the board.
int CRuleLogic::PiecesBetween(int x0, int y0, int x1, int y1) const {
    const int stepX = (x1 > x0) - (x1 < x0);
    const int stepY = (y1 > y0) - (y1 < y0);
    int count = 0;
    // Both end squares are left out: from (0, 9) to (0, 6) it looks at ranks 8 and 7. Squares not
    // in line would never meet the end condition, so callers check that first.
    for (int x = x0 + stepX, y = y0 + stepY; x != x1 || y != y1; x += stepX, y += stepY) {
        count += m_squares[SquareIndex(x, y)] != nullptr;
    }
    return count;
}

bool CRuleLogic::IsGeneralMoveValid(const ChessPiece& piece, int x1, int y1) const {
    const ChessPiece* target = m_squares[SquareIndex(x1, y1)];
    // Generals on an open file thus attack each other, at any distance and outside the palace
    // rule. Through IsSquareAttacked this makes uncovering them count as exposing one's own
    // general.
    if (target != nullptr && target->type == PIECE_GENERAL) {
        return x1 == piece.x && !IsPathBlocked(piece.x, piece.y, x1, y1); // the generals face each other
    }
    return IsInPalace(piece.colour, x1, y1) && std::abs(x1 - piece.x) + std::abs(y1 - piece.y) == 1;
}

bool CRuleLogic::IsAdvisorMoveValid(const ChessPiece& piece, int x1, int y1) const {
    return std::abs(x1 - piece.x) == 1 && std::abs(y1 - piece.y) == 1 && IsInPalace(piece.colour, x1, y1);
}

bool CRuleLogic::IsElephantMoveValid(const ChessPiece& piece, int x1, int y1) const {
    if (std::abs(x1 - piece.x) != 2 || std::abs(y1 - piece.y) != 2) {
        return false;
    }
    // Elephants stay on their side of the river, and a piece on the square midway blocks them:
    // from (2, 9) to (4, 7) that is (3, 8).
    const bool ownHalf = piece.colour == COLOUR_RED ? y1 >= 5 : y1 <= 4;
    return ownHalf && m_squares[SquareIndex((piece.x + x1) / 2, (piece.y + y1) / 2)] == nullptr;
}

bool CRuleLogic::IsHorseMoveValid(const ChessPiece& piece, int x1, int y1) const {
    const int dx = std::abs(x1 - piece.x);
    const int dy = std::abs(y1 - piece.y);
    // The square next to the horse along the longer leg must be empty: for (1, 9) to (2, 7) it is
    // (1, 8).
    if (dx == 1 && dy == 2) {
        return m_squares[SquareIndex(piece.x, (piece.y + y1) / 2)] == nullptr;
    }
    if (dx == 2 && dy == 1) {
        return m_squares[SquareIndex((piece.x + x1) / 2, piece.y)] == nullptr;
    }
    return false;
}

bool CRuleLogic::IsChariotMoveValid(const ChessPiece& piece, int x1, int y1) const {
    return (x1 == piece.x || y1 == piece.y) && PiecesBetween(piece.x, piece.y, x1, y1) == 0;
}

bool CRuleLogic::IsCannonMoveValid(const ChessPiece& piece, int x1, int y1) const {
    if (x1 != piece.x && y1 != piece.y) {
        return false;
    }
    // A capture jumps exactly one screen; a plain move needs a clear path.
    const int screens = m_squares[SquareIndex(x1, y1)] != nullptr ? 1 : 0;
    return PiecesBetween(piece.x, piece.y, x1, y1) == screens;
}

bool CRuleLogic::IsSoldierMoveValid(const ChessPiece& piece, int x1, int y1) const {
    const int dx = std::abs(x1 - piece.x);
    const int dy = std::abs(y1 - piece.y);
    if (piece.colour == COLOUR_RED) {
        // Before crossing the river a red soldier may only step forward. From rank 4 on it may
        // also go sideways, so (2, 4) to (3, 4) is valid and (2, 5) to (3, 5) is not. It can never
        // go back.
        if (piece.y >= 5) {
            return x1 == piece.x && y1 == piece.y - 1;
        }
        return y1 <= piece.y && dx + dy == 1;
    }
    if (piece.y <= 4) {
        return x1 == piece.x && y1 == piece.y + 1;
    }
    return y1 >= piece.y && dx + dy == 1;
}

// The two squares must differ, or the mover would be marked as captured itself. Its old
// coordinates are needed to empty the old square, so they change last.
void CRuleLogic::MovePiece(SquareTable& squares, ChessPiece& mover, int x1, int y1) {
    ChessPiece*& target = squares[SquareIndex(x1, y1)];
    if (target != nullptr) {
        target->x = NO_SQUARE;
        target->y = NO_SQUARE;
    }
    squares[SquareIndex(mover.x, mover.y)] = nullptr;
    target = &mover;
    mover.x = static_cast<BYTE>(x1);
    mover.y = static_cast<BYTE>(y1);
}

} // namespace Lomaris
