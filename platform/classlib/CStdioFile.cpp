/*
 * Reads and writes text line by line on top of CFile's byte access. Line ends are handled here and
 * the encoding is left to PlatformLocale.
 */
#include "CStdioFile.h"

#include "PlatformLocale.h"

#include <algorithm>
#include <array>

BOOL CStdioFile::ReadString(CString& line) {
    auto read = ReadLineBytes();
    if (!read) {
        line.Empty();
        return FALSE;
    }
    std::string& bytes = read->bytes;
    // A "\r" goes only when a "\n" followed it: "ab\r\n" gives "ab", but a file ending in "ab\r"
    // keeps the "\r".
    if (read->ended && IsTextMode() && !bytes.empty() && bytes.back() == '\r') {
        bytes.pop_back();
    }
    // Decoding waits for the whole line, so a character whose bytes straddle two chunks stays
    // intact.
    line = CString(PlatformLocale::Decode(bytes));
    return TRUE;
}

void CStdioFile::WriteString(LPCWSTR text) {
    if (text == nullptr) {
        return;
    }
    std::u16string wide(text);
    if (IsTextMode()) {
        // The search resumes past the inserted pair, or it would find the same "\n" again: "a\nb"
        // becomes "a\r\nb" and goes on at 3.
        for (std::size_t at = wide.find(u'\n'); at != std::u16string::npos; at = wide.find(u'\n', at + 2)) {
            wide.insert(at, 1, u'\r');
        }
    }
    const std::string bytes = PlatformLocale::Encode(wide);
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Reads a chunk at a time and seeks back over what follows the line, so that the file's position (for
// Read, Seek and GetPosition) is always just after the last line returned.
std::optional<CStdioFile::LineBytes> CStdioFile::ReadLineBytes() {
    std::array<char, 512> chunk{};
    LineBytes line{{}, false};
    bool readAny = false;
    for (;;) {
        const UINT got = Read(chunk.data(), static_cast<UINT>(chunk.size()));
        if (got == 0) {
            // A last line without "\n" is still returned, with ended false.
            return readAny ? std::optional(std::move(line)) : std::nullopt;
        }
        readAny = true;
        const char* const first = chunk.data();
        const char* const last = first + got;
        const char* const newline = std::find(first, last, '\n');
        line.bytes.append(first, newline);
        if (newline != last) {
            // With "ab\ncd" read in one chunk, 2 bytes follow the "\n", so the file goes back from
            // 5 to 3.
            const auto following = static_cast<LONGLONG>(last - (newline + 1));
            if (following > 0) {
                Seek(-following, current);
            }
            line.ended = true;
            return line;
        }
    }
}
