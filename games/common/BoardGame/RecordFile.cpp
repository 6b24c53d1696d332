/*
 * Stores and loads records as raw bytes, while the header's templates supply the item type and
 * size. WriteRecordBytes puts a zeroed header before the items; ReadRecordBytes holds the header's
 * version and count against the caller's version and the real file length before it sizes the
 * buffer. File exceptions are caught here and come back as false or as a RecordError, for which
 * RecordErrorText gives the text.
 */
#include "BoardGame/RecordFile.h"

#include "classlib/CFile.h"
#include "classlib/PlatformClock.h"

#include <limits>

namespace BoardGame {

LPCWSTR RecordErrorText(RecordError error) {
    switch (error) {
    case RecordError::None:
        return u"";
    case RecordError::Open:
        return u"无法打开文件，棋谱打开失败！";
    case RecordError::Format:
        return u"棋谱文件格式错误，棋谱打开失败！";
    case RecordError::Version:
        return u"棋谱文件版本错误，棋谱打开失败！";
    case RecordError::Length:
        return u"棋谱文件长度错误，棋谱打开失败！";
    }
    return u"";
}

void CopyName(WCHAR (&field)[32], LPCWSTR name) {
    std::size_t i = 0;
    // Stops after 31 characters at most, so the zero fill below writes at least the terminator; a
    // null name gives an all-zero field.
    for (; name != nullptr && i + 1 < std::size(field) && name[i] != 0; ++i) {
        field[i] = name[i];
    }
    for (; i < std::size(field); ++i) {
        field[i] = 0;
    }
}

DWORD RecordTimeNow() {
    const LONGLONG seconds = PlatformClock::Time();
    // A time before 1970 becomes 0 instead of wrapping to a large unsigned value.
    return seconds < 0 ? 0 : static_cast<DWORD>(seconds);
}

bool WriteRecordBytes(LPCWSTR path, WORD version, const void* items, DWORD count, UINT itemSize) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        return false;
    }
    try {
        auto header = ZeroedRecord<RecordHeader>();
        header.version = version;
        header.savedAt = RecordTimeNow();
        header.count = count;
        file.SeekToBegin();
        file.Write(&header, sizeof header);
        const ULONGLONG bytes = static_cast<ULONGLONG>(count) * itemSize;
        if (bytes > 0) {
            file.Write(items, static_cast<UINT>(bytes));
        }
        // The file must end right after the last item, because the reader refuses any other
        // length.
        file.SetLength(sizeof header + bytes);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

RecordError ReadRecordBytes(LPCWSTR path, WORD version, UINT itemSize, CDynamicArray<BYTE>& items,
                            DWORD& count) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        return RecordError::Open;
    }
    try {
        const ULONGLONG length = file.GetLength();
        if (length < sizeof(RecordHeader)) {
            return RecordError::Format;
        }
        auto header = ZeroedRecord<RecordHeader>();
        if (file.Read(&header, sizeof header) != sizeof header) {
            return RecordError::Format;
        }
        if (header.version != version) {
            return RecordError::Version;
        }
        // Computed in 64 bits: count 0xFFFFFFFF with 6-byte items gives 25769803782 and is
        // refused, where 32 bits would wrap to 6. The int limit keeps the SetSize cast below in
        // range.
        const ULONGLONG expected = sizeof(RecordHeader) + static_cast<ULONGLONG>(header.count) * itemSize;
        if (length != expected || expected > static_cast<ULONGLONG>(std::numeric_limits<int>::max())) {
            return RecordError::Length;
        }
        const UINT bytes = static_cast<UINT>(expected - sizeof(RecordHeader));
        items.SetSize(static_cast<int>(bytes));
        if (bytes > 0 && file.Read(&items[0], bytes) != bytes) {
            return RecordError::Format;
        }
        count = header.count;
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return RecordError::Open;
    }
    return RecordError::None;
}

} // namespace BoardGame
