// A Chinese chess move as the server, the client and the record file exchange it.
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>

namespace Lomaris {

#pragma pack(push, 1)
struct ChessMove {
    BYTE x0; // from
    BYTE y0;
    BYTE x1; // to
    BYTE y1;
};
#pragma pack(pop)
static_assert(sizeof(ChessMove) == 4);
static_assert(offsetof(ChessMove, x1) == 2);

} // namespace Lomaris
