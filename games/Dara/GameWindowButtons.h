// The game windows' child buttons: created with their picture from the main resource module.
#pragma once

#include "CGlImageButton.h"

namespace Dara {

constexpr DWORD WidgetVisible = 0x10000000;
constexpr UINT WidgetMouseMove = 0x0200;
constexpr UINT WidgetLeftDown = 0x0201;
constexpr UINT WidgetLeftUp = 0x0202;

void CreateWindowButton(CGlImageButton& button, CGlWidget* parent, CGlDevice* device, int id, LPCWSTR name,
                        LPCWSTR type, bool visible = true);
// The size of a store texture of the main module, 0 x 0 when there is none.
SIZE TextureSize(LPCWSTR name);

} // namespace Dara
