/*
 * Accepts a window, ignores it and loads as CPngImage does.
 */
#include "CPngImageEx.h"

bool CPngImageEx::LoadImageW(CWnd*, HINSTANCE instance, LPCWSTR resourceName) {
    return LoadImageW(instance, resourceName);
}
