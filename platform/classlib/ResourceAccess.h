// The handle forms of the program's compiled-in resources: find one by type and name (or number), load
// it, lock it to read its bytes. Resources live as long as the program, so nothing is freed.
#pragma once

#include "WinTypes.h"

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

// A resource module's handle (Library.h) looks inside that file; any other handle, null included, looks
// at the compiled-in resources. Type and name match without regard to case; either may be
// MAKEINTRESOURCE(id). Null when missing.
HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The first byte of the resource; null for a null handle.
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
