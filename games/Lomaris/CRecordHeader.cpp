/*
 * Turns a game record into one block of bytes on disk and back. Saving builds the fixed header and
 * the moves in memory, then writes them in a single call; loading checks size, version, exact
 * length and red chair before it replaces the names, chair, time or the caller's moves. Both
 * directions set a failure text first and clear it as their last step, so an early return leaves
 * the right message behind.
 */
#include "CRecordHeader.h"

#include "classlib/CFile.h"
#include "classlib/PlatformClock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Lomaris {

namespace {

// m_failure points straight at these literals, so the text stays valid without a copy.
constexpr LPCWSTR SAVE_FAILED = u"无法创建文件，棋谱保存失败！";
constexpr LPCWSTR OPEN_FAILED = u"无法打开文件，棋谱打开失败！";
constexpr LPCWSTR FORMAT_FAILED = u"棋谱文件格式错误，棋谱打开失败！";
constexpr LPCWSTR VERSION_FAILED = u"棋谱文件版本错误，棋谱打开失败！";
constexpr LPCWSTR LENGTH_FAILED = u"棋谱文件长度错误，棋谱打开失败！";

// A name of at most 31 characters and its terminator; the rest of the field stays zero.
void CopyName(WCHAR (&target)[NAME_LENGTH], const WCHAR* source) {
    // The target is cleared before the copy, so source must not point into it. A null source
    // leaves an empty name.
    std::fill(std::begin(target), std::end(target), u'\0');
    for (int k = 0; source != nullptr && k < NAME_LENGTH - 1 && source[k] != u'\0'; ++k) {
        target[k] = source[k];
    }
}

} // namespace

void CRecordHeader::SetPlayerName(int index, LPCWSTR name) {
    if (index == 0 || index == 1) {
        CopyName(m_names[index], name);
    }
}

bool CRecordHeader::SaveRecordFile(LPCWSTR path, const CDynamicArray<ChessMove>& moves) {
    m_failure = SAVE_FAILED;
    // The count has to fit the WORD in the header, so 65535 moves is the limit. A red chair that
    // was not set is still 0xFFFF and stops the save here.
    if (m_redChair > 1 || moves.GetCount() > 0xFFFF) {
        return false;
    }
    auto header = ZeroedRecord<RecordFileHeader>();
    header.wVersion = RECORD_VERSION;
    header.wMoveCount = static_cast<WORD>(moves.GetCount());
    // The time goes into the file only; m_time keeps the value from the last load.
    GetLocalTime(&header.time);
    header.wRedChair = m_redChair;
    CopyName(header.szName[0], m_names[0]);
    CopyName(header.szName[1], m_names[1]);
    std::vector<BYTE> bytes(sizeof header + sizeof(ChessMove) * static_cast<size_t>(moves.GetCount()));
    std::memcpy(bytes.data(), &header, sizeof header);
    for (int k = 0; k < moves.GetCount(); ++k) {
        std::memcpy(bytes.data() + sizeof header + k * sizeof(ChessMove), &moves[k], sizeof(ChessMove));
    }
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        return false;
    }
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SetLength(bytes.size());
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    m_failure = u"";
    return true;
}

bool CRecordHeader::LoadRecordFile(LPCWSTR path, CDynamicArray<ChessMove>& moves) {
    m_failure = OPEN_FAILED;
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        return false;
    }
    try {
        const ULONGLONG length = file.GetLength();
        auto header = ZeroedRecord<RecordFileHeader>();
        if (length < sizeof header) {
            m_failure = FORMAT_FAILED;
            return false;
        }
        if (file.Read(&header, sizeof header) != sizeof header) {
            return false;
        }
        if (header.wVersion != RECORD_VERSION) {
            m_failure = VERSION_FAILED;
            return false;
        }
        // With no moves the file must be exactly 150 bytes long; a trailing byte is refused just
        // like a missing one.
        if (length != sizeof header + sizeof(ChessMove) * ULONGLONG{header.wMoveCount}) {
            m_failure = LENGTH_FAILED;
            return false;
        }
        if (header.wRedChair > 1) {
            m_failure = FORMAT_FAILED;
            return false;
        }
        std::vector<ChessMove> read(header.wMoveCount);
        const UINT bytes = static_cast<UINT>(read.size() * sizeof(ChessMove));
        if (bytes > 0 && file.Read(read.data(), bytes) != bytes) {
            return false;
        }
        // Members change only from here on, after both reads have succeeded.
        m_time = header.time;
        m_redChair = header.wRedChair;
        CopyName(m_names[0], header.szName[0]);
        CopyName(m_names[1], header.szName[1]);
        moves.RemoveAll();
        moves.SetSize(static_cast<int>(read.size()));
        for (int k = 0; k < moves.GetCount(); ++k) {
            moves[k] = read[static_cast<size_t>(k)];
        }
    } catch (const CFileException&) {
        return false;
    }
    m_failure = u"";
    return true;
}

} // namespace Lomaris
