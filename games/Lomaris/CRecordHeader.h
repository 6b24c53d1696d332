// A Chinese chess record file (".ZKH"): a 150-byte header (version, move count, the local time of
// saving, the red chair and both nicknames) followed by the moves, nothing else.
#pragma once

#include "CDynamicArray.h"
#include "ChessMove.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Lomaris {

inline constexpr WORD RECORD_VERSION = 1;
inline constexpr int NAME_LENGTH = 32;

#pragma pack(push, 1)
struct RecordFileHeader {
    WORD wVersion;
    WORD wMoveCount;
    SYSTEMTIME time;
    WORD wRedChair;
    WCHAR szName[2][NAME_LENGTH];
};
#pragma pack(pop)
static_assert(sizeof(SYSTEMTIME) == 16);
static_assert(sizeof(RecordFileHeader) == 150);
static_assert(offsetof(RecordFileHeader, wRedChair) == 20);
static_assert(offsetof(RecordFileHeader, szName) == 22);

class CRecordHeader {
public:
    CRecordHeader() = default;
    virtual ~CRecordHeader() = default;

    // Copies at most 31 characters and a terminator into name 0 or 1; other indices change nothing.
    void SetPlayerName(int index, LPCWSTR name);
    void SetRedChair(WORD chair) { m_redChair = chair; }

    // False, with nothing written, when the red chair is not 0 or 1 or the file cannot be written.
    bool SaveRecordFile(LPCWSTR path, const CDynamicArray<ChessMove>& moves);
    // False, with the header and the moves unchanged, for a file that cannot be read or is not a
    // record file of this version and length. FailureText names what went wrong.
    bool LoadRecordFile(LPCWSTR path, CDynamicArray<ChessMove>& moves);
    LPCWSTR FailureText() const { return m_failure; }

    const SYSTEMTIME& Time() const { return m_time; }
    WORD RedChair() const { return m_redChair; }
    LPCWSTR Name(int index) const { return m_names[index]; }

private:
    SYSTEMTIME m_time{};
    WORD m_redChair = 0xFFFF;
    WCHAR m_names[2][NAME_LENGTH]{};
    LPCWSTR m_failure = u"";
};

} // namespace Lomaris
