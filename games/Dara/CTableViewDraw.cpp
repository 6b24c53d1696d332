// The frame of the table view's drawing: the loading screen or the scene's layers in their fixed
// order, then the window border and the prop cursor.
#include "CTableView.h"
#include "SceneDrawing.h"

#include "classlib/Cursor.h"
#include "classlib/PlatformClock.h"

namespace Dara {

using namespace SceneDrawing;

namespace {

constexpr int LoadingBarX = 236;
constexpr int LoadingBarY = 540;
constexpr int LoadingMarkY = 553;
constexpr DWORD BorderSideColour = 0xFF6E777B;
constexpr DWORD BorderBottomColour = 0xFF57575C;

// The share of the textures loaded, held to 0.1..1; a loaded count outside 0..total counts as none.
double LoadingShare() {
    const CGlTextureStore* store = GetTextureStore();
    const int total = store->GetLoadTotal();
    const int loaded = store->GetLoadProgress();
    // The total is tested before the division, so an empty store gives 0.0 and not a division by
    // zero, and the clamp then lifts it to 0.1. With 30 of 120 loaded the share is 0.25.
    const double share =
        total > 0 && loaded >= 0 && loaded <= total ? static_cast<double>(loaded) / total : 0.0;
    return std::clamp(share, 0.1, 1.0);
}

} // namespace

// Nothing is drawn until GL is ready. The border and the prop cursor come after either branch, so
// they lie over the loading screen as well as the scene.
void CTableView::DrawTableView(CGlDevice* device, int width, int height) {
    if (!IsGlReady()) {
        return;
    }
    GetTextureStore()->PruneTextTips();
    if (m_sceneReady) {
        // The clock is read once here and handed down, so all timed layers of one frame animate
        // from the same moment.
        DrawSceneLayers(device, width, height, timeGetTime());
    } else {
        DrawLoadingScreen(device);
    }
    DrawBorder(device, width, height);
    DrawPropCursor(device);
}

// The result is indexed by chair and holds view positions, with NoPosition for a chair that is not
// shown. Callers must test an entry against SeatCount before using it as an index.
std::array<WORD, SeatCount> CTableView::OccupiedPositions() const {
    std::array<WORD, SeatCount> positions{};
    for (WORD chair = 0; chair < SeatCount; ++chair) {
        const WORD position = GetViewPosition(chair);
        const bool seated = m_meChair < SeatCount && position < SeatCount && GetChairUser(chair) != nullptr;
        positions[chair] = seated ? position : NoPosition;
    }
    return positions;
}

void CTableView::DrawLoadingScreen(CGlDevice* device) {
    const double share = LoadingShare();
    m_loadingBack.DrawImageAt(device, 0, 0);
    const int barWidth = m_loadingProgress.GetWidth();
    DrawLeftPart(device, &m_loadingProgress, LoadingBarX, LoadingBarY, static_cast<int>(barWidth * share));
    if (!m_loadingProgressBack.IsNull()) {
        // The mark stops at 0.98 of the bar's width: on a bar 500 wide that is fully loaded it
        // stands at 236 + 490 = 726, not at the bar's end.
        const int markX = LoadingBarX + static_cast<int>(std::min(share, 0.98) * barWidth);
        Draw(device, &m_loadingProgressBack, NaturalCentredOn(m_loadingProgressBack, markX, LoadingMarkY));
    }
}

void CTableView::DrawBorder(CGlDevice* device, int width, int height) {
    m_borderHead.DrawImageAt(device, 0, 0);
    for (const int x : {1, 0, width, width - 1}) {
        device->DrawLine(x, 0, x, height, BorderSideColour);
    }
    for (const int y : {height - 1, height}) {
        device->DrawLine(0, y, width, y, BorderBottomColour);
    }
}

// The prop pictures stand in for the pointer, so they show only when a prop is selected and
// neither a custom cursor texture nor a system cursor is set.
void CTableView::DrawPropCursor(CGlDevice* device) {
    if (GetCustomCursor().texture != nullptr || m_propBar.GetSelectedProp() == nullptr ||
        GetCursor() != nullptr) {
        return;
    }
    CGlTexture* hand = m_propBar.GetHandCursor();
    CGlTexture* cursor = m_propBar.GetPropCursor();
    if (hand == nullptr || cursor == nullptr || hand->IsNull() || cursor->IsNull()) {
        return;
    }
    Draw(device, hand, NaturalAt(*hand, m_lastMousePoint.x - 10, m_lastMousePoint.y - 4));
    Draw(device, cursor, NaturalAt(*cursor, m_lastMousePoint.x + 3, m_lastMousePoint.y + 8));
}

// Later calls paint over earlier ones, so this order decides what covers what. Call it once a
// frame: some layers also advance their own state as they draw, such as the wheel lights and the
// cannon intro, and would run faster otherwise.
void CTableView::DrawSceneLayers(CGlDevice* device, int width, int height, DWORD now) {
    DrawBackground(device, now);
    DrawDara(device);
    DrawCatches(device);
    DrawTreasure(device);
    DrawTurtlePanel(device, width, height, now);
    DrawMist(device, width, height, now);
    DrawBullets(device);
    DrawWater(device, width, height, now);
    DrawCookHint(device);
    DrawBonusWheels(device);
    DrawCannons(device, now);
    DrawNets(device);
    DrawCoins(device);
    DrawBeams(device, now);
    DrawSeatInformation(device, now);
    DrawControlBar(device, height);
    DrawIceEffects(device);
    m_propBar.DrawPropBar(device);
    DrawBombs(device, width, height);
}

} // namespace Dara
