// A Chinese chess piece and the board coordinates it stands on.
#pragma once

#include "classlib/WinTypes.h"

namespace Lomaris {

// A square is (file x, rank y) seen from red: x = 0..8 left to right, y = 0 black's back rank to
// y = 9 red's back rank. Every record on the wire and in a file uses these coordinates.
inline constexpr int BOARD_FILES = 9;
inline constexpr int BOARD_RANKS = 10;
inline constexpr int SQUARE_COUNT = BOARD_FILES * BOARD_RANKS;
inline constexpr BYTE NO_SQUARE = 255; // a captured piece has it for both coordinates

inline constexpr BYTE COLOUR_RED = 1;
inline constexpr BYTE COLOUR_BLACK = 2;

// Piece types; the piece pictures are ordered the same way.
inline constexpr BYTE PIECE_GENERAL = 1;
inline constexpr BYTE PIECE_ADVISOR = 2;
inline constexpr BYTE PIECE_ELEPHANT = 3;
inline constexpr BYTE PIECE_HORSE = 4;
inline constexpr BYTE PIECE_CHARIOT = 5;
inline constexpr BYTE PIECE_CANNON = 6;
inline constexpr BYTE PIECE_SOLDIER = 7;

// Pieces 0..15 are red, 16..31 black; a black piece is its red counterpart's index + 16.
inline constexpr int PIECE_COUNT = 32;
inline constexpr int SIDE_PIECE_COUNT = 16;
inline constexpr int RED_GENERAL = 4;
inline constexpr int BLACK_GENERAL = RED_GENERAL + SIDE_PIECE_COUNT;

struct ChessPiece {
    BYTE x;
    BYTE y;
    BYTE colour;
    BYTE type;
    BYTE index; // within its side, 0..15
};
static_assert(sizeof(ChessPiece) == 5);

// A position: the pieces, and for each square (index x * 10 + y) the piece standing on it or null.
using PieceTable = ChessPiece[PIECE_COUNT];
using SquareTable = ChessPiece* [SQUARE_COUNT];

constexpr bool IsOnBoard(int x, int y) {
    return x >= 0 && x < BOARD_FILES && y >= 0 && y < BOARD_RANKS;
}

constexpr int SquareIndex(int x, int y) {
    return x * BOARD_RANKS + y;
}

} // namespace Lomaris
