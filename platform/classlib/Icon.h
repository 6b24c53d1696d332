// Icons: the program's icon resources (compiled in, type "ICON", by number or name) and the system's
// icons. The same request gives the same handle; icons live as long as the program.
#pragma once

#include "WinTypes.h"

class QIcon;

// The system's icons (instance null).
inline const LPCWSTR IDI_APPLICATION = MAKEINTRESOURCEW(32512);
inline const LPCWSTR IDI_HAND = MAKEINTRESOURCEW(32513);
inline const LPCWSTR IDI_QUESTION = MAKEINTRESOURCEW(32514);
inline const LPCWSTR IDI_EXCLAMATION = MAKEINTRESOURCEW(32515);
inline const LPCWSTR IDI_ASTERISK = MAKEINTRESOURCEW(32516);
inline const LPCWSTR IDI_WARNING = IDI_EXCLAMATION;
inline const LPCWSTR IDI_ERROR = IDI_HAND;
inline const LPCWSTR IDI_INFORMATION = IDI_ASTERISK;

// Null when the program has no such icon.
HICON LoadIcon(HINSTANCE instance, LPCWSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// Icons are shared: nothing is freed.
BOOL DestroyIcon(HICON icon);

// Platform layer: the pictures of an icon (empty for null), and a window icon made of a big and a small one.
QIcon QIconOf(HICON icon);
QIcon QIconOf(HICON big, HICON small);
