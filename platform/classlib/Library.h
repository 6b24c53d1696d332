// Shared objects loaded at run time through the system's loader. Only an absolute path loads: a bare
// file name would let the loader search other folders and pick up a stranger's file of that name.
#pragma once

#include "WinTypes.h"

using FARPROC = void (*)();

// Null for a relative path, a missing file or one that does not load (all its symbols are bound now,
// so a module that needs what is not there fails here rather than later).
HMODULE LoadLibrary(LPCWSTR path);
HMODULE LoadLibraryW(LPCWSTR path);
// Null when the module exports no such name.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
