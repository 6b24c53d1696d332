/*
 * Starts other programs as detached processes and gives each a made-up window handle, so that
 * clients can find, close and query them as if they were windows. CreateProcessW and ShellExecuteW
 * both resolve the path, then launch through Start, which adds a row to a table guarded by a
 * mutex. FindWindowW and the StartedPrograms methods read that table. Rows stay after a program
 * ends, so whether it still runs is asked of the system at the time of the call.
 */
#include "Process.h"

#include "CWnd.h"
#include "Library.h"
#include "QtText.h"
#include "Thread.h"
#include "WideText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <csignal>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace {

// className is the program's file name without its last suffix, not a class the program
// registered: "client.exe" is found as "client".
struct StartedProgram {
    HWND window;
    qint64 processId;
    QString className;
};

// The mutex guards both the rows and the next handle. Handles go up by two and are not reused.
struct ProgramTable {
    std::mutex mutex;
    std::vector<StartedProgram> programs;
    // Far above the handles of windows, which count up from 0x10000.
    std::uintptr_t nextHandle = 0x70000001;
};

ProgramTable& Programs() {
    static ProgramTable table;
    return table;
}

// Each part of the path is matched exactly, else without regard to case.
QString ResolveIn(const QString& base, const QString& relative) {
    // One part without a match makes the whole result empty. An empty relative path gives back the
    // base itself, a folder, which is why ResolveProgram also asks for a file.
    QString path = base;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        const QString exact = QDir(path).filePath(part);
        if (QFileInfo::exists(exact)) {
            path = exact;
            continue;
        }
        const QStringList entries =
            QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end()) {
            return QString();
        }
        path = QDir(path).filePath(*match);
    }
    return path;
}

// Backslashes become slashes first. A relative path is tried in the given directory (the process's
// own when empty), then in this program's folder.
QString ResolveProgram(const QString& given, const QString& currentDirectory) {
    const QString path = QString(given).replace(u'\\', u'/');
    if (QDir::isAbsolutePath(path)) {
        return ResolveIn(u"/"_qs, path);
    }
    const QStringList bases{currentDirectory.isEmpty() ? QDir::currentPath() : currentDirectory,
                            ToQString(GetProgramFolder())};
    for (const QString& base : bases) {
        const QString found = ResolveIn(base, path);
        if (!found.isEmpty() && QFileInfo(found).isFile()) {
            return found;
        }
    }
    return QString();
}

// An empty program, which is what an unresolved path becomes, fails without a launch. On failure
// no row is added and *processId is left as it was.
HWND Start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
           qint64* processId) {
    qint64 pid = 0;
    if (program.isEmpty() || !QProcess::startDetached(program, arguments, workingDirectory, &pid)) {
        return nullptr;
    }
    ProgramTable& table = Programs();
    const std::lock_guard lock(table.mutex);
    const HWND window = reinterpret_cast<HWND>(table.nextHandle);
    table.nextHandle += 2;
    table.programs.push_back({window, pid, QFileInfo(program).completeBaseName()});
    *processId = pid;
    return window;
}

// A program that ended may linger as a zombie until something reaps it: that counts as ended.
bool IsAlive(qint64 processId) {
    // Signal 0 delivers nothing; it only asks whether the process can be signalled.
    if (::kill(static_cast<pid_t>(processId), 0) != 0) {
        return false;
    }
    QFile stat(u"/proc/%1/stat"_qs.arg(processId));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    // The state letter follows the name in parentheses, and the name may itself hold spaces or
    // ')', so the last ')' counts: in "412 (a) b) S" it is at 9 and the state at 11. Without any
    // ')' the index is 1, which the check below rejects.
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state >= 2 && state < line.size() && line[state] != 'Z' && line[state] != 'X';
}

// Returns a copy, so callers can use it after the lock is released.
std::optional<StartedProgram> FindStarted(HWND window) {
    ProgramTable& table = Programs();
    const std::lock_guard lock(table.mutex);
    for (const StartedProgram& program : table.programs) {
        if (program.window == window) {
            return program;
        }
    }
    return std::nullopt;
}

} // namespace

// Qt knows the path only once the application object exists; before that the /proc link gives it,
// or an empty path when it cannot be read.
CString GetProgramPath() {
    if (QCoreApplication::instance() != nullptr) {
        return FromQString(QCoreApplication::applicationFilePath());
    }
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return CString(Utf8ToUtf16(error ? std::string() : path.string()));
}

CString GetProgramFolder() {
    const CString path = GetProgramPath();
    const int slash = path.ReverseFind(u'/');
    // The folder has no slash at its end: "/opt/game/client" gives "/opt/game". A program directly
    // under the root, or an empty path, gives "/".
    return slash > 0 ? path.Left(slash) : CString(u"/");
}

namespace {

// Optional, so that an override with an empty path differs from no override.
std::optional<CString>& ModuleFileNameOverride() {
    static std::optional<CString> path;
    return path;
}

} // namespace

void SetModuleFileNameOverride(LPCWSTR path) {
    ModuleFileNameOverride() = path != nullptr ? std::optional<CString>(CString(path)) : std::nullopt;
}

// Answers only for the program's own module. A path of 10 characters returns 10 with a size of 11;
// with a size of 10 only 9 characters and the terminator fit and the size itself is returned, so a
// result equal to the size means the path was cut.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    if ((module != nullptr && module != GetModuleHandleW(nullptr)) || buffer == nullptr || size == 0) {
        return 0;
    }
    const CString path = ModuleFileNameOverride().value_or(GetProgramPath());
    lstrcpynW(buffer, path, static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
    return static_cast<DWORD>(path.GetLength()) < size ? static_cast<DWORD>(path.GetLength()) : size;
}

DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size) {
    return GetModuleFileNameW(module, buffer, size);
}

BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD, LPVOID, LPCWSTR currentDirectory, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION processInformation) {
    // The command line begins with the program's own name, as on the platform.
    QStringList words = QProcess::splitCommand(ToQString(commandLine));
    // The first word names the program only when no application is given, but it is dropped from
    // the arguments in both cases: "game.exe -w 800" passes on "-w" and "800".
    const QString given =
        application != nullptr ? ToQString(application) : (words.isEmpty() ? QString() : words.front());
    if (!words.isEmpty()) {
        words.pop_front();
    }
    const QString directory = ToQString(currentDirectory).replace(u'\\', u'/');
    qint64 processId = 0;
    const HWND window = Start(ResolveProgram(given, directory), words, directory, &processId);
    if (window == nullptr) {
        return FALSE;
    }
    // The process handle is the made-up window handle from the table, so it also works with the
    // StartedPrograms methods. There is no thread handle or thread id to give.
    if (processInformation != nullptr) {
        *processInformation = PROCESS_INFORMATION{window, nullptr, static_cast<DWORD>(processId), 0};
    }
    return TRUE;
}

BOOL CreateProcess(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                   LPPROCESS_INFORMATION processInformation) {
    return CreateProcessW(application, commandLine, processAttributes, threadAttributes, inheritHandles,
                          creationFlags, environment, currentDirectory, startupInfo, processInformation);
}

// Closing leaves the program's row in the table, so it can still be found and closed by its handle
// afterwards.
BOOL CloseHandle(HANDLE handle) {
    CloseThreadHandle(handle);
    return TRUE;
}

namespace {

// The platform's ShellExecute results.
HINSTANCE ShellResult(std::uintptr_t code) {
    return reinterpret_cast<HINSTANCE>(code);
}
// Callers of ShellExecute take a value above 32 as success, so 42 passes and 2 and 31 are
// failures.
constexpr std::uintptr_t ShellSucceeded = 42;
constexpr std::uintptr_t ShellFileNotFound = 2;
constexpr std::uintptr_t ShellNoAssociation = 31;

} // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int) {
    const QString verb = ToQString(operation);
    if (!verb.isEmpty() && verb.compare(u"open"_qs, Qt::CaseInsensitive) != 0) {
        return ShellResult(ShellNoAssociation);
    }
    const QString target = ToQString(file);
    const QUrl url(target);
    // Only web addresses go to the desktop's browser; everything else is treated as a program to
    // start.
    if (url.scheme() == u"http"_qs || url.scheme() == u"https"_qs) {
        return ShellResult(QDesktopServices::openUrl(url) ? ShellSucceeded : ShellNoAssociation);
    }
    const QString folder = ToQString(directory).replace(u'\\', u'/');
    qint64 processId = 0;
    // The parameters hold arguments only, so unlike in CreateProcessW no first word is dropped. A
    // path that does not resolve and a launch that fails both end as file not found.
    const HWND window = Start(ResolveProgram(target, folder), QProcess::splitCommand(ToQString(parameters)),
                              folder, &processId);
    return ShellResult(window != nullptr ? ShellSucceeded : ShellFileNotFound);
}

HINSTANCE ShellExecute(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                       int showCommand) {
    return ShellExecuteW(window, operation, file, parameters, directory, showCommand);
}

// This program's own windows come first. For started programs the window name plays no part.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    if (CWnd* own = CWnd::FindWindow(className, windowName)) {
        return own->GetSafeHwnd();
    }
    return StartedPrograms::WindowOf(className);
}

HWND FindWindow(LPCWSTR className, LPCWSTR windowName) {
    return FindWindowW(className, windowName);
}

// Rows are in the order of starting, so of several running copies the earliest is returned; ended
// ones are passed over.
HWND StartedPrograms::WindowOf(LPCWSTR className) {
    if (className == nullptr) {
        return nullptr;
    }
    const QString name = ToQString(className);
    ProgramTable& table = Programs();
    const std::lock_guard lock(table.mutex);
    for (const StartedProgram& program : table.programs) {
        if (program.className.compare(name, Qt::CaseInsensitive) == 0 && IsAlive(program.processId)) {
            return program.window;
        }
    }
    return nullptr;
}

// True means only that the handle is in the table, even if the program has ended. Close and quit
// become SIGTERM, which the program may handle to shut down; other messages are dropped.
bool StartedPrograms::Post(HWND window, UINT message) {
    const std::optional<StartedProgram> program = FindStarted(window);
    if (!program) {
        return false;
    }
    if ((message == WM_CLOSE || message == WM_QUIT) && IsAlive(program->processId)) {
        ::kill(static_cast<pid_t>(program->processId), SIGTERM);
    }
    return true;
}

// False for an unknown handle as well as for a program that ended.
bool StartedPrograms::IsRunning(HWND window) {
    const std::optional<StartedProgram> program = FindStarted(window);
    return program && IsAlive(program->processId);
}

// The id is given even after the program ended; 0 means the handle is unknown.
DWORD StartedPrograms::ProcessIdOf(HWND window) {
    const std::optional<StartedProgram> program = FindStarted(window);
    return program ? static_cast<DWORD>(program->processId) : 0;
}
