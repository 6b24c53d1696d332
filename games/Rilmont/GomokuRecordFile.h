// Gomoku record files (".ZFV", version 2, 3-byte GomokuMove items): the writer and the reader, whose
// items are replayed into a scratch model before they are handed over.
#pragma once

#include "BoardGame/RecordFile.h"
#include "CRuleLogic.h"
#include "classlib/CString.h"

namespace Rilmont {

inline constexpr LPCWSTR RECORD_EXTENSION = u"ZFV";
inline constexpr LPCWSTR RECORD_FILTER = u"五子棋棋谱文件 （*.ZFV）|*.ZFV||";
inline constexpr LPCWSTR SAVE_FAILED_TEXT = u"无法创建文件，棋谱保存失败！";

// Every move of the model, in playing order; false when the file cannot be created or written.
bool SaveGomokuRecord(LPCWSTR path, const CRuleLogic& model);
// On any error moves is unchanged. More than 225 items, an item off the board, of a colour outside
// 1..2 or on an occupied point is a format error.
BoardGame::RecordError LoadGomokuRecord(LPCWSTR path, CDynamicArray<GomokuMove>& moves);
// The replay check alone, for moves from anywhere.
bool AreReplayable(const GomokuMove* moves, DWORD count);
// A move list line: "白 [ 8，8 ]" for white on (7, 7).
CString MoveLine(const GomokuMove& move);

} // namespace Rilmont
