// Game-record files of the board games: a 12-byte header and n fixed-size move items, nothing else.
// Go writes version 1 with 6-byte items, Gomoku version 2 with 3-byte items. The reader makes the
// format's four checks (open, short file, version, exact length) and then checks every item with the
// client's own rule (board bounds, colour, legal replay) before anything is handed over.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CString.h"
#include "classlib/WinTypes.h"

#include <cstddef>
#include <cstring>

namespace BoardGame {

#pragma pack(push, 1)
struct RecordHeader {
    WORD version;
    BYTE padding[2];
    DWORD savedAt; // seconds since 1970-01-01 00:00 UTC; not read back
    DWORD count;   // move items that follow
};

// The score window's record: entry 0 is black's chair.
struct ScoreSheet {
    INT64 score[2];
    WCHAR name[2][32];
};
#pragma pack(pop)

static_assert(sizeof(RecordHeader) == 12 && offsetof(RecordHeader, savedAt) == 4 &&
              offsetof(RecordHeader, count) == 8);
static_assert(sizeof(ScoreSheet) == 144 && offsetof(ScoreSheet, name) == 16);

inline constexpr WORD GoRecordVersion = 1;
inline constexpr WORD GomokuRecordVersion = 2;

enum class RecordError {
    None,
    Open,    // "无法打开文件，棋谱打开失败！"
    Format,  // too short, or an item the game refuses: "棋谱文件格式错误，棋谱打开失败！"
    Version, // "棋谱文件版本错误，棋谱打开失败！"
    Length,  // "棋谱文件长度错误，棋谱打开失败！"
};

// The message box text of a reading error (empty for None).
LPCWSTR RecordErrorText(RecordError error);

// Copies a nickname into a 32-character field, always terminated.
void CopyName(WCHAR (&field)[32], LPCWSTR name);

// Seconds since 1970 on the platform's clock, as the header's time field takes it.
DWORD RecordTimeNow();

// Writes header and items: false when the file cannot be created or a write fails.
bool WriteRecordBytes(LPCWSTR path, WORD version, const void* items, DWORD count, UINT itemSize);

// Reads header and items into bytes after the four format checks; the caller checks the items.
RecordError ReadRecordBytes(LPCWSTR path, WORD version, UINT itemSize, CDynamicArray<BYTE>& items,
                            DWORD& count);

template <typename Move> bool WriteRecordFile(LPCWSTR path, WORD version, const Move* moves, DWORD count) {
    return WriteRecordBytes(path, version, moves, count, sizeof(Move));
}

// Reads the file's moves. itemsValid(moves, count) is the game's replay check: false gives Format. On any
// error moves is unchanged.
template <typename Move, typename Check>
RecordError ReadRecordFile(LPCWSTR path, WORD version, CDynamicArray<Move>& moves, Check itemsValid) {
    CDynamicArray<BYTE> bytes;
    DWORD count = 0;
    const RecordError error = ReadRecordBytes(path, version, sizeof(Move), bytes, count);
    if (error != RecordError::None) {
        return error;
    }
    CDynamicArray<Move> read;
    read.SetSize(static_cast<int>(count));
    for (DWORD i = 0; i < count; ++i) {
        std::memcpy(&read[static_cast<int>(i)], bytes.GetData() + i * sizeof(Move), sizeof(Move));
    }
    if (!itemsValid(read.GetData(), count)) {
        return RecordError::Format;
    }
    // Copy of an empty array hands memcpy a null pointer.
    if (count == 0) {
        moves.RemoveAll();
    } else {
        moves.Copy(read);
    }
    return RecordError::None;
}

} // namespace BoardGame
