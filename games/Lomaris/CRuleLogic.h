// Lomaris's model of a Chinese chess game: the position, the moves played, the geometric legality
// of a move, check tests and the Chinese text of a move. The server judges the game itself
// (mate, stalemate, repetition, move limits); this model only offers, refuses and names moves.
#pragma once

#include "CDynamicArray.h"
#include "ChessMove.h"
#include "ChessPiece.h"

#include <string>

namespace Lomaris {

class CRuleLogic {
public:
    CRuleLogic();
    virtual ~CRuleLogic() = default;

    // Empties the move list (its room is kept) and sets the opening position.
    bool ResetPosition();
    // Writes the opening position into the given tables (the model's own or a caller's).
    static bool SetInitialPosition(PieceTable& pieces, SquareTable& squares);

    const PieceTable& GetPieces() const { return m_pieces; }
    const SquareTable& GetSquares() const { return m_squares; }
    const CDynamicArray<ChessMove>& GetMoves() const { return m_moves; }

    // Null for an empty square or one off the board.
    const ChessPiece* GetPieceAt(int x, int y) const;

    // Geometric legality only: whose turn it is, the colour of a piece on the target and whether the
    // own general is left attacked are not looked at.
    bool IsMoveValid(const ChessPiece* piece, int x, int y) const;
    // A piece stands strictly between two squares of one file, rank or diagonal. Squares that no
    // straight line joins, or that are off the board, have no open line between them: blocked.
    bool IsPathBlocked(int x0, int y0, int x1, int y1) const;
    // The first piece (lowest index) of the other colour than the one on (x, y) that may move there;
    // null when none attacks it, the square is empty or off the board.
    const ChessPiece* IsSquareAttacked(int x, int y) const;

    // Whether the move would leave the mover's own general attacked; the position is left unchanged.
    bool IsGeneralExposed(int x0, int y0, int x1, int y1);
    // True when every valid move of the colour leaves its general attacked, or it has no valid move.
    bool HasNoEscape(BYTE colour);

    // Moves the piece without any legality test; a piece on the target is captured. Refused (false,
    // nothing changes) for a square off the board, an empty source or a target equal to the source.
    bool ExecuteMove(int x0, int y0, int x1, int y1, bool& givesCheck);
    // Text of a move in the position before it is made, such as "红方：炮二平五"; false and an empty
    // text when the move could not be played.
    bool GetMoveText(int x0, int y0, int x1, int y1, std::u16string& text) const;
    // The way every caller plays a move: checks the squares, forms the text (when asked for),
    // executes the move and appends it to the list. On false nothing has changed.
    bool PlayMove(int x0, int y0, int x1, int y1, bool& givesCheck, std::u16string* text);

    // Null while no move has been played.
    const ChessMove* GetLastMove() const;
    // Moves made by a colour; 0 for any other value.
    WORD MoveCount(BYTE colour) const;

    // The position after the first n moves (all of them when n is larger), in the caller's tables.
    void ReplayToStep(PieceTable& pieces, SquareTable& squares, int n) const;
    // Keeps only the first n moves; refused (false, nothing changes) for a count outside the list.
    bool TakeBackMoves(int n);

private:
    struct Position {
        PieceTable pieces;
        SquareTable squares;
    };

    // A move made to test its consequences, undone completely by UndoTentativeMove.
    struct TentativeMove {
        ChessPiece* mover;
        ChessPiece* captured;
        BYTE fromX;
        BYTE fromY;
    };

    TentativeMove MakeTentativeMove(ChessPiece& mover, int x1, int y1);
    void UndoTentativeMove(const TentativeMove& move);
    bool IsGeneralAttacked(BYTE colour) const;
    bool LeavesGeneralAttacked(ChessPiece& piece, int x, int y);
    bool ReserveMoveRoom();

    int PiecesBetween(int x0, int y0, int x1, int y1) const;
    bool IsGeneralMoveValid(const ChessPiece& piece, int x1, int y1) const;
    bool IsAdvisorMoveValid(const ChessPiece& piece, int x1, int y1) const;
    bool IsElephantMoveValid(const ChessPiece& piece, int x1, int y1) const;
    bool IsHorseMoveValid(const ChessPiece& piece, int x1, int y1) const;
    bool IsChariotMoveValid(const ChessPiece& piece, int x1, int y1) const;
    bool IsCannonMoveValid(const ChessPiece& piece, int x1, int y1) const;
    bool IsSoldierMoveValid(const ChessPiece& piece, int x1, int y1) const;

    static void MovePiece(SquareTable& squares, ChessPiece& mover, int x1, int y1);

    PieceTable m_pieces{};
    SquareTable m_squares{};
    CDynamicArray<ChessMove> m_moves;
};

} // namespace Lomaris
