/*
 * Accepts a window, ignores it and loads as CBitImage does.
 */
#include "CBitImageEx.h"

bool CBitImageEx::LoadFromResource(CWnd*, HINSTANCE instance, UINT bitmapId) {
    return LoadFromResource(instance, bitmapId);
}
