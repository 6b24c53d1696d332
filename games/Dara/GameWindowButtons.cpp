/*
 * Gives a window's image button its picture out of the main module's resources and reports a store
 * texture's size, both through the shared texture store.
 */
#include "GameWindowButtons.h"

#include "CGlTextureStore.h"
#include "classlib/Library.h"

namespace Dara {

void CreateWindowButton(CGlImageButton& button, CGlWidget* parent, CGlDevice* device, int id, LPCWSTR name,
                        LPCWSTR type, bool visible) {
    CRect none;
    // Style 0 leaves the button created but hidden.
    button.Create(&none, visible ? WidgetVisible : 0, id, device, parent);
    button.SetImage(device, GetModuleHandle(GetTextureStore()->GetMainModulePath()), name, type, 4);
}

SIZE TextureSize(LPCWSTR name) {
    const CGlTexture* texture = GetTextureStore()->GetTexture(name);
    return texture != nullptr ? SIZE{texture->GetWidth(), texture->GetHeight()} : SIZE{0, 0};
}

} // namespace Dara
