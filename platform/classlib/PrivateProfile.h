// Values of an INI file named by its path: "[section]" lines, then "key=value" lines. Section and key
// names match without regard to case; the path may use "\" and differ in case from the file's.
#pragma once

#include "WinTypes.h"

// The key's value read as a number (leading blanks and a sign allowed, the digits up to the first
// other character, 0 without any); the default when the file, the section or the key is missing.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
