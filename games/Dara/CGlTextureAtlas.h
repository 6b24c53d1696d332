// Large shared textures (pages) that hold many small pictures side by side, so that consecutive draws of
// different pictures bind nothing new. Each picture's texels sit inside a one-texel border that repeats
// its edge texels: linear filtering at a picture's edge then reads what clamping to its own texture
// would, and never a neighbour. Pages belong to one group of contexts that share textures.
#pragma once

#include "gl/Wgl.h"

#include <memory>
#include <vector>

namespace Dara {

class CGlTextureAtlas {
public:
    static constexpr int PageSize = 2048;

    struct Page;
    // One picture's place: the page's texture and the picture's texture coordinates 0..1 mapped into its
    // rectangle (u' = offsetU + u * scaleU).
    struct Slot {
        std::shared_ptr<Page> page;
        GLuint name = 0;
        float offsetU = 0;
        float offsetV = 0;
        float scaleU = 1;
        float scaleV = 1;
        // The bordered place on the page, in texels.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Places width x height RGBA texels (row by row) on a page of the current context's group with the
    // given filtering, and uploads them. The current context's bound texture changes.
    static Slot Add(const std::vector<unsigned char>& texels, int width, int height, bool linear);
    // Gives the slot's place back; a page left empty is deleted when its group's context is current.
    static void Remove(Slot& slot);
    // The group's contexts are gone: its pages are forgotten without deleting their names.
    static void ForgetGroup(HGLRC root);
};

} // namespace Dara
