/*
 * Packs pictures onto shared textures shelf by shelf and keeps the live pages in one list guarded
 * by one mutex. Add asks the matching pages for a place, makes a page when none has room, uploads
 * the bordered texels and returns a slot that shares ownership of its page. Remove takes that slot
 * back, and ForgetGroup drops pages from the list while slots may still hold them. Add needs a
 * current OpenGL context, since pages are matched by it and the upload goes to it.
 */
#include "CGlTextureAtlas.h"

#include "CGlDevice.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Dara {

struct CGlTextureAtlas::Page {
    // A strip across the page, filled from left to right; its height is that of the picture that
    // opened it and never changes.
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    HGLRC root = nullptr;
    // Only the context that made the page places pictures on it: a loader thread never writes into a
    // page that the window thread is drawing from.
    HGLRC creator = nullptr;
    GLuint name = 0;
    bool linear = false;
    int width = 0;
    int height = 0;
    int nextShelf = 0;
    std::vector<Shelf> shelves;
    // Places given back, taken again by a picture of the same bordered size (a reload).
    std::vector<Place> freed;
    int liveCount = 0;
    // False once the texture name is deleted or forgotten. Slots may outlive that, and Remove then
    // makes no OpenGL call.
    bool alive = true;

    // Tries a freed place of exactly this size, then the first shelf with enough height and width
    // left, then a new shelf below the last. On a 2048 page, 128 x 128 tiles take 130 x 130
    // places, so a shelf holds 15 (1950 texels) and the sixteenth, needing 2080, opens the next
    // shelf at top 130. On false nothing has changed.
    bool Take(int placeWidth, int placeHeight, Place& place) {
        const auto reusable = std::find_if(freed.begin(), freed.end(), [&](const Place& candidate) {
            return candidate.width == placeWidth && candidate.height == placeHeight;
        });
        if (reusable != freed.end()) {
            place = *reusable;
            freed.erase(reusable);
            return true;
        }
        for (Shelf& shelf : shelves) {
            if (placeHeight <= shelf.height && shelf.used + placeWidth <= width) {
                place = Place{shelf.used, shelf.top, placeWidth, placeHeight};
                shelf.used += placeWidth;
                return true;
            }
        }
        if (placeWidth > width || nextShelf + placeHeight > height) {
            return false;
        }
        shelves.push_back(Shelf{nextShelf, placeHeight, placeWidth});
        place = Place{0, nextShelf, placeWidth, placeHeight};
        nextShelf += placeHeight;
        return true;
    }
};

namespace {

std::mutex g_pagesLock;
std::vector<std::shared_ptr<CGlTextureAtlas::Page>> g_pages;

// The texels inside a border of one texel that repeats the edge texels (corners included).
std::vector<unsigned char> Bordered(const std::vector<unsigned char>& texels, int width, int height) {
    const int outerWidth = width + 2;
    std::vector<unsigned char> outer(static_cast<std::size_t>(outerWidth) * (height + 2) * 4);
    for (int y = 0; y < height + 2; ++y) {
        // The clamp repeats the first and last rows: with height 4, outer rows 0 to 5 read source
        // rows 0, 0, 1, 2, 3, 3. Width and height must be at least 1.
        const unsigned char* source =
            &texels[static_cast<std::size_t>(std::clamp(y - 1, 0, height - 1)) * width * 4];
        unsigned char* row = &outer[static_cast<std::size_t>(y) * outerWidth * 4];
        std::memcpy(row, source, 4);
        std::memcpy(row + 4, source, static_cast<std::size_t>(width) * 4);
        std::memcpy(row + static_cast<std::size_t>(width + 1) * 4,
                    source + static_cast<std::size_t>(width - 1) * 4, 4);
    }
    return outer;
}

std::shared_ptr<CGlTextureAtlas::Page> NewPage(HGLRC root, HGLRC creator, bool linear, int width,
                                               int height) {
    auto page = std::make_shared<CGlTextureAtlas::Page>();
    page->root = root;
    page->creator = creator;
    page->linear = linear;
    page->width = width;
    page->height = height;
    glGenTextures(1, &page->name);
    glBindTexture(GL_TEXTURE_2D, page->name);
    CGlDevice::NoteTexturesChanged();
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Every texel ever sampled is written by a picture (its border included), so the rest stays unset.
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    g_pages.push_back(page);
    return page;
}

} // namespace

CGlTextureAtlas::Slot CGlTextureAtlas::Add(const std::vector<unsigned char>& texels, int width, int height,
                                           bool linear) {
    const HGLRC root = CGlDevice::CurrentShareRoot();
    const HGLRC creator = wglGetCurrentContext();
    const int placeWidth = width + 2;
    const int placeHeight = height + 2;
    const std::lock_guard lock(g_pagesLock);
    std::shared_ptr<Page> page;
    Page::Place place;
    for (const auto& candidate : g_pages) {
        if (candidate->root == root && candidate->creator == creator && candidate->linear == linear &&
            candidate->Take(placeWidth, placeHeight, place)) {
            page = candidate;
            break;
        }
    }
    if (page == nullptr) {
        // A picture too large for a page gets a page of its own.
        page =
            NewPage(root, creator, linear, std::max(PageSize, placeWidth), std::max(PageSize, placeHeight));
        // The result needs no check: the page is empty and at least as large as the place in both
        // directions.
        page->Take(placeWidth, placeHeight, place);
    }
    const auto outer = Bordered(texels, width, height);
    glBindTexture(GL_TEXTURE_2D, page->name);
    CGlDevice::NoteTexturesChanged();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y, placeWidth, placeHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                    outer.data());
    Slot slot;
    slot.page = page;
    slot.name = page->name;
    // The +1 skips the border. A 128-wide tile at place x 130 on a 2048 page gets offsetU 131/2048
    // and scaleU 128/2048, so u = 1 lands on 259/2048, the tile's right edge.
    slot.offsetU = static_cast<float>(place.x + 1) / static_cast<float>(page->width);
    slot.offsetV = static_cast<float>(place.y + 1) / static_cast<float>(page->height);
    slot.scaleU = static_cast<float>(width) / static_cast<float>(page->width);
    slot.scaleV = static_cast<float>(height) / static_cast<float>(page->height);
    slot.x = place.x;
    slot.y = place.y;
    slot.width = placeWidth;
    slot.height = placeHeight;
    ++page->liveCount;
    return slot;
}

void CGlTextureAtlas::Remove(Slot& slot) {
    // Emptying the slot first makes a second Remove of it return early; the local pointer keeps
    // the page object alive through the erase below.
    const std::shared_ptr<Page> page = std::move(slot.page);
    const Page::Place place{slot.x, slot.y, slot.width, slot.height};
    slot = Slot{};
    if (page == nullptr) {
        return;
    }
    const std::lock_guard lock(g_pagesLock);
    --page->liveCount;
    if (!page->alive) {
        return;
    }
    // With another group's context current the name can't be deleted here, so the empty page stays
    // listed and its place goes to freed for a later Add.
    if (page->liveCount == 0 && CGlDevice::CurrentShareRoot() == page->root) {
        glDeleteTextures(1, &page->name);
        CGlDevice::NoteTexturesChanged();
        page->alive = false;
        g_pages.erase(std::remove(g_pages.begin(), g_pages.end(), page), g_pages.end());
        return;
    }
    page->freed.push_back(place);
}

void CGlTextureAtlas::ForgetGroup(HGLRC root) {
    const std::lock_guard lock(g_pagesLock);
    for (const auto& page : g_pages) {
        if (page->root == root) {
            // Slots still held share this page object, and the flag tells their Remove not to
            // delete a name that went with the contexts.
            page->alive = false;
        }
    }
    g_pages.erase(std::remove_if(g_pages.begin(), g_pages.end(),
                                 [](const std::shared_ptr<Page>& page) { return !page->alive; }),
                  g_pages.end());
}

} // namespace Dara
