// Text files of the class library: lines of text in the encoding that the C locale's character type names
// (GBK after setlocale(LC_CTYPE, "chs"), else UTF-8; PlatformLocale.h).
//
// In text mode (without typeBinary) a line ends at "\n" or "\r\n", and WriteString writes "\n" as "\r\n",
// as the files are written on the clients' own platform. With typeBinary only "\n" ends a line and
// nothing is translated. A byte that does not decode becomes one U+FFFD.
#pragma once

#include "CFile.h"

#include <optional>
#include <string>

class CStdioFile : public CFile {
public:
    using CFile::CFile;

    // The next line without its end of line; FALSE (and an empty line) at the end of the file.
    BOOL ReadString(CString& line);
    // A null text writes nothing.
    void WriteString(LPCWSTR text);

private:
    bool IsTextMode() const { return (OpenFlagsInForce() & typeBinary) == 0; }
    struct LineBytes {
        std::string bytes; // without the "\n"
        bool ended;        // by a "\n", not by the end of the file
    };
    // The next line's bytes, leaving the file just after it; nothing at the end of the file.
    std::optional<LineBytes> ReadLineBytes();
};
