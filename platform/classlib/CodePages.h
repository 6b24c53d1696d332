// Wide text to the narrow code page and back. The system's narrow code page here is UTF-8 (CP_ACP and
// CP_UTF8 alike), so Chinese text keeps every character.
#pragma once

#include "WinTypes.h"

enum : UINT {
    CP_ACP = 0,
    CP_UTF8 = 65001,
};

// count -1: up to and with the terminating zero. bytes 0: the length needed. Returns the bytes written
// (the terminator included when it was converted), 0 on failure (an unknown code page, a buffer too
// small: then nothing is written past it).
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int count, LPSTR buffer, int bytes,
                        LPCSTR defaultChar, BOOL* usedDefault);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, LPWSTR buffer, int characters);
