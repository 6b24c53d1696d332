// The program's own path, starting other programs, and finding windows.
//
// Window search: FindWindow looks first through this program's own windows (by class name and title,
// either may be null). A program started with CreateProcess or ShellExecute is found by its class
// name, which is its file name without the extension ("Brisklan.rpl" -> "Brisklan"); its title cannot
// be read from outside, so it is not compared. WM_CLOSE or WM_QUIT posted to such a window ends that
// program by its process id. Nothing is shared with programs this one did not start.
#pragma once

#include "CString.h"
#include "WinTypes.h"

// The program's full path, with '/' as on the machine; the folder has no trailing separator.
CString GetProgramPath();
CString GetProgramFolder();
// Copies the program's path (module must be null or the program's own): returns its length, or size
// when the path was cut to fit (still terminated).
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size);
// Tests: the path GetModuleFileName reports from now on (any text, "C:\\Games\\Dara.exe" included);
// null goes back to the program's own.
void SetModuleFileNameOverride(LPCWSTR path);

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput, hStdOutput, hStdError;
};
using STARTUPINFO = STARTUPINFOW;
using LPSTARTUPINFOW = STARTUPINFOW*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

constexpr DWORD CREATE_DEFAULT_ERROR_MODE = 0x04000000;
constexpr DWORD CREATE_NO_WINDOW = 0x08000000;

// Starts a program, detached; a relative path ('\' or '/') is taken from the current folder, then from
// the program's folder, its name matched without regard to case. FALSE when there is no such program
// or it cannot start; never throws. The handles given back need no closing (CloseHandle accepts them).
BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation);
BOOL CreateProcess(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                   LPPROCESS_INFORMATION processInformation);
BOOL CloseHandle(HANDLE handle);

// "open" of an http or https address opens the browser; of a program, starts it as CreateProcess does.
// Returns a value above 32 on success, as the platform does.
HINSTANCE ShellExecuteW(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int showCommand);
HINSTANCE ShellExecute(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                       int showCommand);

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
HWND FindWindow(LPCWSTR className, LPCWSTR windowName);

// The programs this one started, each seen as one window (platform layer).
class StartedPrograms {
public:
    static HWND WindowOf(LPCWSTR className);
    // WM_CLOSE and WM_QUIT end the program; true when the handle is one of them.
    static bool Post(HWND window, UINT message);
    static bool IsRunning(HWND window);
    static DWORD ProcessIdOf(HWND window);
};
