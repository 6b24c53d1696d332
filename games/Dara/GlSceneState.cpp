#include "GlSceneState.h"

#include <atomic>

namespace Dara {

namespace {

// Set on the window thread; the loader thread reads the quality level while it loads.
std::atomic<int> g_qualityLevel{2};
BYTE g_globalDrawAlpha = 255;
CustomCursor g_cursor;

} // namespace

int GetQualityLevel() {
    return g_qualityLevel.load(std::memory_order_relaxed);
}

void SetQualityLevel(int level) {
    g_qualityLevel.store(level, std::memory_order_relaxed);
}

BYTE GetGlobalDrawAlpha() {
    return g_globalDrawAlpha;
}

void SetGlobalDrawAlpha(BYTE alpha) {
    g_globalDrawAlpha = alpha;
}

CustomCursor& GetCustomCursor() {
    return g_cursor;
}

} // namespace Dara
