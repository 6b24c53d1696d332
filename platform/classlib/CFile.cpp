/*
 * Gives files a Windows-style interface over POSIX descriptors and turns errno values into
 * CFileException causes. Open resolves the name and stores the descriptor, flags and path; the
 * operations that need an open file fetch the descriptor through Descriptor, which throws when
 * there is none. Open reports failure by its return value, while the reading, writing and
 * positioning calls throw. The functions at the end read and set the process's current directory,
 * against which relative names are resolved.
 */
#include "CFile.h"

#include "WideText.h"
#include "resources/ResourceRegistry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

namespace {

int CauseOf(int osError) {
    switch (osError) {
    case ENOENT:
        return CFileException::fileNotFound;
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
        return CFileException::badPath;
    case EMFILE:
    case ENFILE:
        return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // Descriptor has already ruled out a closed file, so EBADF from a read or write means the file
    // was opened without that access.
    case EBADF:
        return CFileException::accessDenied;
    case EINVAL:
        return CFileException::badSeek;
    case EIO:
        return CFileException::hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}

int AccessFlags(UINT openFlags) {
    // Read-write is tested first and wins over modeWrite; with neither flag the file is read-only.
    if ((openFlags & CFile::modeReadWrite) != 0) {
        return O_RDWR;
    }
    return (openFlags & CFile::modeWrite) != 0 ? O_WRONLY : O_RDONLY;
}

int SystemOpenFlags(UINT openFlags) {
    // O_CLOEXEC keeps the descriptor from passing to programs this process starts.
    int flags = AccessFlags(openFlags) | O_CLOEXEC;
    if ((openFlags & CFile::modeCreate) != 0) {
        flags |= O_CREAT;
        // modeNoTruncate has an effect only together with modeCreate; without modeCreate nothing
        // is ever truncated.
        if ((openFlags & CFile::modeNoTruncate) == 0) {
            flags |= O_TRUNC;
        }
    }
    return flags;
}

std::filesystem::path AsGiven(LPCWSTR path) {
    std::string text = Utf16ToUtf8(path);
    // Turns Windows separators into POSIX ones: data\a.txt becomes data/a.txt.
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// An existing file found without regard to case; else, when it may be created, the path as given.
std::optional<std::filesystem::path> PathToOpen(LPCWSTR fileName, UINT openFlags) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // Tried even when creating, so asking to create DATA.TXT where data.txt exists opens that file
    // instead of making a second one.
    if (auto existing = orvanta::resources::ResolvePath(folder, fileName)) {
        return existing;
    }
    if ((openFlags & CFile::modeCreate) == 0) {
        return std::nullopt;
    }
    // Made absolute so that the stored path still names the file after the current directory
    // changes.
    return std::filesystem::absolute(AsGiven(fileName), error);
}

CString ToCString(const std::filesystem::path& path) {
    return CString(Utf8ToUtf16(path.string()));
}

} // namespace

CFileException::CFileException(int cause, LONG osError, CString fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {
    // Composed here because what is noexcept and should only hand out a pointer, which lives as
    // long as the exception.
    m_message = "file error " + std::to_string(m_cause) + " (errno " + std::to_string(m_lOsError) +
                ") on \"" + Utf16ToUtf8(m_strFileName.Text()) + "\"";
}

const char* CFileException::what() const noexcept {
    return m_message.empty() ? "file error" : m_message.c_str();
}

CFile::CFile(LPCWSTR fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error)) {
        throw error;
    }
}

CFile::~CFile() {
    // A destructor must not throw, so it uses Abort, which ignores close errors, instead of Close.
    Abort();
}

BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error) {
    // The file held before is closed first, and stays closed even if the new open fails.
    Abort();
    const auto fail = [&](int cause, int osError) {
        if (error != nullptr) {
            *error = CFileException(cause, osError, CString(fileName));
        }
        return FALSE;
    };
    if (fileName == nullptr || *fileName == u'\0') {
        return fail(CFileException::badPath, EINVAL);
    }
    const auto path = PathToOpen(fileName, openFlags);
    if (!path) {
        return fail(CFileException::fileNotFound, ENOENT);
    }
    // The process's umask narrows these permissions for a new file.
    const int descriptor = ::open(path->c_str(), SystemOpenFlags(openFlags), 0666);
    if (descriptor < 0) {
        // errno is saved at once, before any further call can overwrite it.
        const int osError = errno;
        return fail(CauseOf(osError), osError);
    }
    m_descriptor = descriptor;
    m_openFlags = openFlags;
    m_path = *path;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    const int descriptor = Descriptor();
    if (buffer == nullptr && count > 0) {
        throw CFileException(CFileException::genericException, EFAULT, GetFilePath());
    }
    auto* bytes = static_cast<char*>(buffer);
    UINT done = 0;
    // One read may deliver less than asked, so it repeats until count is reached or the file ends.
    // Asking for 10 bytes with 7 left returns 7, not an error.
    while (done < count) {
        const ssize_t got = ::read(descriptor, bytes + done, count - done);
        // A signal interrupted the call before any data moved, so it is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ThrowLastError();
        }
        if (got == 0) {
            break;
        }
        done += static_cast<UINT>(got);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    const int descriptor = Descriptor();
    if (buffer == nullptr && count > 0) {
        throw CFileException(CFileException::genericException, EFAULT, GetFilePath());
    }
    const auto* bytes = static_cast<const char*>(buffer);
    UINT done = 0;
    // A partial write goes on after the bytes already taken. If a later step throws, the earlier
    // bytes have been written.
    while (done < count) {
        const ssize_t put = ::write(descriptor, bytes + done, count - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            ThrowLastError();
        }
        done += static_cast<UINT>(put);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    const int descriptor = Descriptor();
    // The system's origins are not negative, so -1 can mark an unknown one.
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : from == end ? SEEK_END : -1;
    if (whence < 0) {
        throw CFileException(CFileException::badSeek, EINVAL, GetFilePath());
    }
    const off_t position = ::lseek(descriptor, offset, whence);
    if (position < 0) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(position);
}

void CFile::SeekToBegin() {
    Seek(0, begin);
}

ULONGLONG CFile::SeekToEnd() {
    return Seek(0, end);
}

ULONGLONG CFile::GetLength() const {
    struct stat status {};
    if (::fstat(Descriptor(), &status) != 0) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(status.st_size);
}

void CFile::SetLength(ULONGLONG length) {
    const int descriptor = Descriptor();
    // Refused here to give a clear accessDenied; on a read-only descriptor ftruncate may fail with
    // EINVAL, which CauseOf would report as badSeek.
    if ((m_openFlags & (modeWrite | modeReadWrite)) == 0) {
        throw CFileException(CFileException::accessDenied, EBADF, GetFilePath());
    }
    // off_t is signed, so a larger length would not survive the cast.
    if (length > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max())) {
        throw CFileException(CFileException::badSeek, EINVAL, GetFilePath());
    }
    // Growing the file fills the new part with zeros; the file position does not move.
    if (::ftruncate(descriptor, static_cast<off_t>(length)) != 0) {
        ThrowLastError();
    }
}

ULONGLONG CFile::GetPosition() const {
    const off_t position = ::lseek(Descriptor(), 0, SEEK_CUR);
    if (position < 0) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(position);
}

void CFile::Flush() {
    // Waits until the system has passed the data on to the storage device, which can be slow.
    if (::fsync(Descriptor()) != 0) {
        ThrowLastError();
    }
}

void CFile::Close() {
    if (m_descriptor < 0) {
        return;
    }
    // The object is marked closed before the system call, so a failing close cannot be repeated on
    // a descriptor number that may since have been reused. The path is copied first for the
    // exception.
    const int descriptor = m_descriptor;
    const CString path = GetFilePath();
    m_descriptor = -1;
    m_path.clear();
    // After EINTR the descriptor is released all the same on Linux.
    if (::close(descriptor) != 0 && errno != EINTR) {
        const int osError = errno;
        throw CFileException(CauseOf(osError), osError, path);
    }
}

void CFile::Abort() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
    m_descriptor = -1;
    m_path.clear();
}

CString CFile::GetFilePath() const {
    return ToCString(m_path);
}

CString CFile::GetFileName() const {
    return ToCString(m_path.filename());
}

int CFile::Descriptor() const {
    if (m_descriptor < 0) {
        throw CFileException(CFileException::invalidFile, EBADF, CString());
    }
    return m_descriptor;
}

void CFile::ThrowLastError() const {
    // Must run straight after the failed call; errno is read first because building the path could
    // change it.
    const int osError = errno;
    throw CFileException(CauseOf(osError), osError, GetFilePath());
}

DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        return 0;
    }
    const std::u16string text = Utf8ToUtf16(folder.string());
    const auto length = static_cast<DWORD>(text.size());
    // Too small a buffer is left untouched and the needed size, terminator included, is returned.
    // For "/tmp" a buffer of 4 gives 5, while a buffer of 5 is filled and gives 4.
    if (buffer == nullptr || bufferLength <= length) {
        return length + 1;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[length] = u'\0';
    return length;
}

DWORD GetCurrentDirectory(DWORD bufferLength, LPWSTR buffer) {
    return GetCurrentDirectoryW(bufferLength, buffer);
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
    if (path == nullptr || *path == u'\0') {
        return FALSE;
    }
    std::error_code error;
    // Applies to the whole process. Unlike opening a file, this takes the name's case as given.
    std::filesystem::current_path(AsGiven(path), error);
    return error ? FALSE : TRUE;
}

BOOL SetCurrentDirectory(LPCWSTR path) {
    return SetCurrentDirectoryW(path);
}
