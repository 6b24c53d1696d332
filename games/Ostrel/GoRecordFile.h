// Go record files (".ZGR", version 1, 6-byte GoMove items): the writer and the reader, whose items are
// replayed into a scratch model before they are handed over.
#pragma once

#include "BoardGame/RecordFile.h"
#include "CRuleLogic.h"
#include "classlib/CString.h"

namespace Ostrel {

bool SaveGoRecord(LPCWSTR path, const CRuleLogic& model);
// On any error moves is unchanged. An item off the board, of a colour outside 1..2, on an occupied
// point or a suicide is a format error.
BoardGame::RecordError LoadGoRecord(LPCWSTR path, CDynamicArray<GoMove>& moves);
// A move list line: "黑 [ 4，16 ]" for black on (3, 15).
CString MoveLine(const GoMove& move);
// The replay check alone, for moves from anywhere.
bool AreReplayable(const GoMove* moves, DWORD count);

} // namespace Ostrel
