// Binary files of the class library, and the process's current folder.
//
// A client's path is written with "\" and may differ in case from the file on disk: opening an existing
// file finds it relative to the current folder, each part matched exactly or else without regard to case.
// A file that does not exist yet is created at the path as given, "\" turned to "/". Sharing modes are
// accepted and have no effect: Linux does not lock files against other openers.
//
// Open reports failure by its result (and the optional exception record); every other operation throws a
// CFileException when the system refuses it or the file is not open, as the class library does.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <exception>
#include <filesystem>
#include <string>

class CFileException : public std::exception {
public:
    enum Cause : int {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        badSeek,
        hardIO,
        diskFull,
    };

    CFileException() = default;
    CFileException(int cause, LONG osError, CString fileName);

    const char* what() const noexcept override;

    int m_cause = none;
    LONG m_lOsError = 0; // errno of the failed call
    CString m_strFileName;

private:
    std::string m_message;
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Throws a CFileException when the file cannot be opened.
    CFile(LPCWSTR fileName, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // A file already open is closed first. FALSE, with the cause in error when one is given, on failure.
    BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // Returns the bytes read: fewer than count only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Returns the new position; a position before the start throws badSeek.
    ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin();
    ULONGLONG SeekToEnd();
    ULONGLONG GetLength() const;
    // Cuts or extends (with zeros) the file; the position stays where it was.
    void SetLength(ULONGLONG length);
    ULONGLONG GetPosition() const;
    void Flush();
    void Close();
    // Closes without reporting a failure.
    void Abort();

    // The full path of the file opened ("/" separators), and its last part; empty when none is open.
    CString GetFilePath() const;
    CString GetFileName() const;

protected:
    UINT OpenFlagsInForce() const { return m_openFlags; }

private:
    int Descriptor() const;
    [[noreturn]] void ThrowLastError() const;

    int m_descriptor = -1;
    UINT m_openFlags = 0;
    std::filesystem::path m_path;
};

// The current folder with "/" separators: returns its length, or, when the buffer is null or too small
// (nothing is written then), the size it needs with the terminating zero; 0 when it cannot be read.
DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
DWORD GetCurrentDirectory(DWORD bufferLength, LPWSTR buffer);
// "\" or "/" separators; FALSE when there is no such folder.
BOOL SetCurrentDirectoryW(LPCWSTR path);
BOOL SetCurrentDirectory(LPCWSTR path);
