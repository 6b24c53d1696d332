// Shared objects loaded at run time through the system's loader. Only an absolute path loads: a bare
// file name would let the loader search other folders and pick up a stranger's file of that name.
#pragma once

#include "WinTypes.h"

using FARPROC = void (*)();

// Null for a relative path, a missing file or one that does not load (all its symbols are bound now,
// so a module that needs what is not there fails here rather than later).
HMODULE LoadLibrary(LPCWSTR path);
HMODULE LoadLibraryW(LPCWSTR path);
// A file of the resource-module container (resources/ResourceModuleFile.h) opens as a resource module:
// the path may use "\" and is matched without regard to case, relative paths from the program's folder;
// null for a missing or malformed file. Loading the same file again gives the same handle, counted.
// Its resources are found with FindResource and this handle (ResourceAccess.h).
// Null when the module exports no such name.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);

// The loaded resource module of that path (compared as LoadLibrary resolves it); null when none is
// loaded. A null path gives the program's own handle, whose resources are the compiled-in ones.
// "Tovrel.dll" (any case, no folder) gives the game frame's module handle, a handle of its own whose
// resources are the program's compiled-in ones (the frame's are compiled into the program).
HMODULE GetModuleHandle(LPCWSTR path);
HMODULE GetModuleHandleW(LPCWSTR path);

namespace orvanta::resources {
class ResourceModule;
}
// Platform layer: the resource module behind a handle; null for any other handle.
const orvanta::resources::ResourceModule* ResourceModuleOf(HMODULE module);
