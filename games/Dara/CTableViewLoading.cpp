// The view's device resources, the loading-finished step, the texture reload and the layout.
#include "CTableView.h"

#include "CGameOptionRecord.h"
#include "GameWindowButtons.h"
#include "GlSceneState.h"
#include "classlib/CWinApp.h"
#include "gl/Wgl.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace Dara {

namespace {

constexpr int Png = 4;
constexpr int Jpeg = 3;

// The button is held as a pointer to member, so the table can be a constant shared by all views;
// CreateButtons binds it to its own view. Name and type identify the image resource.
struct ButtonSpec {
    CGlImageButton CTableView::*button;
    int id;
    LPCWSTR name;
    LPCWSTR type;
    // Whether the button is visible from creation. Those needed while loading start visible; the
    // scene's buttons wait for ShowSceneButtons.
    bool shown;
};

// In creation order.
constexpr ButtonSpec ButtonSpecs[] = {
    {&CTableView::m_btHelp, ButtonHelp, u"BT_HELP", u"PLAY_CONTROL", false},
    {&CTableView::m_btSet, ButtonSettings, u"BT_SET", u"PLAY_CONTROL", false},
    {&CTableView::m_btGold, ButtonBank, u"BT_GOLD", u"PLAY_CONTROL", false},
    {&CTableView::m_btYuYin, ButtonSpeech, u"BT_YU_YIN", u"PLAY_CONTROL", false},
    {&CTableView::m_btTask, ButtonTask, u"BT_TASK", u"PLAY_CONTROL", false},
    {&CTableView::m_btJieSuan, ButtonSettlement, u"BT_JIE_SUAN", u"PLAY_CONTROL", false},
    {&CTableView::m_btWinMin, ButtonMinimise, u"BT_WIN_MIN", u"TGAX", true},
    {&CTableView::m_btWinMax, ButtonFullScreen, u"BT_WIN_MAX", u"TGAX", true},
    {&CTableView::m_btWinReduction, ButtonRestore, u"BT_WIN_REDUCTION", u"TGAX", false},
    {&CTableView::m_btWinClose, ButtonClose, u"BT_WIN_COLSE", u"TGAX", true},
    {&CTableView::m_btChatShow, ButtonChat, u"CHAT_SHOW", u"TGAX", false},
};

// Places a widget keeping its size.
void PlaceAt(CGlWidget& widget, int x, int y) {
    widget.SetWindowPos(x, y, 0, 0, 1);
}

// Places the buttons side by side from x; each starts where the previous one's width ends.
void PlaceRow(std::initializer_list<CGlImageButton*> buttons, int x, int y) {
    // From x = 12 with widths 30 and 40, the buttons land at 12, 42 and 82. Widths are read at
    // this moment, so a size that changes later needs a new layout.
    for (CGlImageButton* button : buttons) {
        PlaceAt(*button, x, y);
        x += button->GetWidth();
    }
}

} // namespace

// Accepts version 1.2 and up. "1.1.0" is refused, "1.2" and "2.0" pass; the third number is read
// but not compared. Missing parts count as 0, and text that does not begin with a number gives 0
// and is refused. glGetString returns null when it fails, for example without a current context.
bool CTableView::IsGlVersionUsable(const char* version) {
    if (version == nullptr) {
        return false;
    }
    int numbers[3] = {};
    const char* at = version;
    for (int& number : numbers) {
        number = std::atoi(at);
        const char* dot = std::strchr(at, '.');
        if (dot == nullptr) {
            break;
        }
        at = dot + 1;
    }
    return numbers[0] > 0 && !(numbers[0] <= 1 && numbers[1] <= 1);
}

// The border is loaded once: OnLoadFinished releases the other three textures but not this one, so
// a reload passes false.
void CTableView::LoadLoadingTextures(CGlDevice* device, bool withBorder) {
    m_loadingBack.LoadImageResource(device, m_mainModule, u"LOADING_BACK", u"LOADING", Jpeg);
    if (withBorder) {
        m_borderHead.LoadImageResource(device, m_mainModule, u"BORDER_HEAD", u"TGAX", Png);
    }
    m_loadingProgressBack.LoadImageResource(device, m_mainModule, u"LOADING_PROGRESS_BACK", u"LOADING", Png);
    m_loadingProgress.LoadImageResource(device, m_mainModule, u"LOADING_PROGRESS", u"LOADING", Png);
}

void CTableView::CreateButtons(CGlDevice* device, int width, int height) {
    for (const ButtonSpec& spec : ButtonSpecs) {
        CGlImageButton& button = this->*spec.button;
        CRect none;
        button.Create(&none, spec.shown ? WidgetVisible : 0, spec.id, device, nullptr);
        button.SetImage(device, m_mainModule, spec.name, spec.type, Png);
    }
    // Comes after the loop because PlaceRow reads the widths of the buttons.
    LayoutButtons(width, height);
}

// Needs a current GL context for the version query. If the version is too old, the early return
// leaves the view without buttons, loader and render thread, with m_glUsable as the sign. The
// loader and the render thread start last, when the loading textures and fonts have been set up.
void CTableView::InitDeviceResources(CGlDevice* device, int width, int height) {
    if (!IsGlVersionUsable(reinterpret_cast<const char*>(glGetString(GL_VERSION)))) {
        m_glUsable = false;
        return;
    }
    LoadLoadingTextures(device, true);
    m_loadingTimer.ResetTimer();
    CreateButtons(device, width, height);
    m_font15.OpenFont(15, 400, u"宋体");
    CreateGlobalFonts();
    ResetChatBubbleTimers();
    m_propBar.CreatePropBar(&m_font);
    m_propBar.LoadPropBarTextures(device);
    // The prop bar is given the address, not the amount, so m_myGold must stay in place as long as
    // the bar uses it.
    m_propBar.SetGold(&m_myGold);
    StartTextureLoader(device);
    BeginRenderThread();
}

// The minimise, full screen, restore and close buttons are left out, so hiding the scene for a
// reload does not touch them.
void CTableView::ShowSceneButtons(bool show) {
    for (CGlImageButton* button :
         {&m_btHelp, &m_btSet, &m_btGold, &m_btYuYin, &m_btTask, &m_btJieSuan, &m_btChatShow}) {
        button->Show(show);
    }
}

void CTableView::CreateGameWindows(CGlDevice* device) {
    // The two arrays are matched by index, so a new window needs its id at the same place in the
    // second one. All are created hidden; afterwards the popup layer alone is shown.
    CGlWidget* windows[] = {&m_settingsWindow, &m_gameOverWindow, &m_helpWindow, &m_bankWindow, &m_tipsWindow,
                            &m_taskWindow,     &m_speechWindow,   &m_chatWindow, &m_popupLayer};
    const int ids[] = {CSettingsWindow::WindowId,
                       CGameOverWindow::WindowId,
                       CHelpWindow::WindowId,
                       CBankWindow::WindowId,
                       TipsWindowId,
                       TaskWindowId,
                       CSpeechWindow::WindowId,
                       CChatWindow::WindowId,
                       CPopupLayer::WindowId};
    for (std::size_t i = 0; i < std::size(windows); ++i) {
        CRect none;
        windows[i]->Create(&none, 0, ids[i], device, nullptr);
    }
    m_popupLayer.Show(true);
}

// Runs on WM_TEXTURES_LOADED, with the device in wParam and the worker's context number in lParam.
// It serves both the first load and later reloads, and m_firstLoad marks the steps done once.
LRESULT CTableView::OnLoadFinished(WPARAM wParam, LPARAM lParam) {
    auto* device = reinterpret_cast<CGlDevice*>(wParam);
    if (device == nullptr) {
        device = &m_device;
    }
    // Done before the link check, so the worker's context is also removed when the game is about
    // to close.
    device->DeleteWorkerContext(static_cast<unsigned>(lParam));
    CGlTextureStore* store = GetTextureStore();
    if (m_engineLink == nullptr) {
        store->ShowTipBox(u"连接服务器失败！");
        if (CWnd* main = AfxGetMainWnd()) {
            main->PostMessage(WM_CLOSE, 0, 0);
        }
        return 0;
    }
    ReleaseTextureLoader();
    // Must be set before LayoutControls below, which leaves out the scene buttons and windows
    // while it is false.
    m_sceneReady = true;
    m_loadingBack.ReleaseTexture();
    m_loadingProgressBack.ReleaseTexture();
    m_loadingProgress.ReleaseTexture();
    ShowSceneButtons(true);
    // The windows survive a reload, so they are created once, and before LayoutControls places
    // them.
    if (m_firstLoad) {
        CreateGameWindows(device);
    }
    m_popupLayer.Suspend(false);
    // Puts the sea cursor up at once if the mouse already rests over the sea, without waiting for
    // the next cursor message. The texture is fetched again because a reload replaces the store's
    // textures.
    const POINT cursor = GetCustomCursor().position;
    if (m_mePosition != NoPosition && SeaRect().PtInRect(cursor)) {
        if (CGlTexture* mouse = store->GetTexture(u"THE_MOUSE")) {
            GetCustomCursor().texture = mouse;
            GetCustomCursor().hotSpot = POINT{mouse->GetWidth() / 2, mouse->GetHeight() / 2};
        }
    }
    LayoutControls(device->GetWidth(), device->GetHeight());
    SetTimer(SecondTimerId, 1000);
    m_bubbleTimer.ResetTimer();
    if (m_firstLoad && GetGameOptions().bNoviceHint != 0) {
        CloseAllWindows();
        m_tipsWindow.Enable(false);
        m_tipsWindow.Show(true);
    }
    SendEngineMessage(WM_CHANGE_MUSIC, m_newScene, 0);
    if (CWnd* main = AfxGetMainWnd()) {
        main->SetFocus();
    }
    SetFocus();
    // Cleared at the end, since both first-load steps above test it.
    m_firstLoad = false;
    return 0;
}

void CTableView::HideGameWindowsAtOnce() {
    // The list is copied, so the loop holds even if hiding a widget changes the original.
    const std::vector<CGlWidget*> widgets = GetTopLevelWidgets();
    for (CGlWidget* widget : widgets) {
        if (widget->GetID() >= ChatWindowId) {
            widget->HideAtOnce();
        }
    }
}

void CTableView::ReloadTextures() {
    CloseAllWindows();
    // Nothing may draw store textures while the loader replaces them.
    HideGameWindowsAtOnce();
    m_popupLayer.Suspend(true);
    // Stops mouse and key handling in the table until OnLoadFinished sets it again.
    m_sceneReady = false;
    // The loading pictures were released when the last load finished, so they are loaded again for
    // the progress display. The progress is then reset before the new loader starts, or it would
    // go on from the old count.
    LoadLoadingTextures(&m_device, false);
    ShowSceneButtons(false);
    GetTextureStore()->ResetLoadProgress();
    StartTextureLoader(&m_device);
}

// --- layout ---

CRect CTableView::SeaRect() const {
    return CRect(0, 25, m_clientWidth, m_clientHeight - 90);
}

// Positions run upper left, upper right, lower left, lower right. At 1024 by 768 the pivots are
// (238, 68), (787, 68), (238, 682) and (787, 682). The aim points start 20 pixels from them toward
// the middle, so each layout also resets the aim.
void CTableView::LayoutSeats(int width, int height) {
    m_seatPoint = {CPoint(230, 8), CPoint(width - 230, 8), CPoint(230, height - 23),
                   CPoint(width - 230, height - 23)};
    m_cannonPivot = {CPoint(238, 68), CPoint(width - 237, 68), CPoint(238, height - 86),
                     CPoint(width - 237, height - 86)};
    m_aimPoint = {CPoint(238, 88), CPoint(width - 237, 88), CPoint(238, height - 106),
                  CPoint(width - 237, height - 106)};
    m_scoreAnchor = {CPoint(10, 25), CPoint(width - 173, 25), CPoint(10, height - 123),
                     CPoint(width - 173, height - 123)};
    m_energyMark = {CPoint(188, 34), CPoint(width - 198, 34), CPoint(188, height - 49),
                    CPoint(width - 198, height - 49)};
    // The bubbles sit beside the cannon, toward the table's middle.
    static constexpr int BubbleDx[SeatCount] = {50, -50, 50, -50};
    static constexpr int BubbleDy[SeatCount] = {40, 40, -40, -40};
    static constexpr int BubbleFlags[SeatCount] = {0, BubbleRightAligned, BubbleBottomAnchored,
                                                   BubbleRightAligned | BubbleBottomAnchored};
    for (int position = 0; position < SeatCount; ++position) {
        const CPoint pivot = m_cannonPivot[position];
        // An 80 pixel square around the pivot, which UseOnPlayer tests for clicks. The pivot (238,
        // 682) gives x 198..277 and y 642..721, as PtInRect leaves out the far edges.
        m_targetRect[position] = CRect(pivot.x - 40, pivot.y - 40, pivot.x + 40, pivot.y + 40);
        m_chatBubble[position].SetAnchor(pivot.x + BubbleDx[position], pivot.y + BubbleDy[position],
                                         BubbleFlags[position]);
    }
}

void CTableView::LayoutButtons(int width, int height) {
    // The window buttons need just a render context, so they are usable while loading. The scene's
    // buttons also wait for m_sceneReady.
    if (m_device.GetRenderContext() != nullptr) {
        PlaceRow({&m_btWinMin, &m_btWinMax, &m_btWinClose}, width - 95, 4);
        // Restore takes the place of full screen, so its position is read after PlaceRow has set
        // it.
        PlaceAt(m_btWinReduction, m_btWinMax.GetX(), m_btWinMax.GetY());
    }
    if (m_device.GetRenderContext() == nullptr || !m_sceneReady) {
        return;
    }
    PlaceRow({&m_btHelp, &m_btSet, &m_btGold}, 12, height - 37);
    PlaceAt(m_btYuYin, 816, height - 28);
    PlaceRow({&m_btTask, &m_btJieSuan}, 887, height - 37);
    PlaceAt(m_btChatShow, width / 2 - 135, height - 31);
}

// The offsets are taken from the client's middle: at 1024 by 768 the settings window lands at
// (266, 168). The speech window shares x = 816 with its button and stands above it.
void CTableView::LayoutWindows(int width, int height) {
    m_propBar.LayoutPropBar(width, height);
    PlaceAt(m_settingsWindow, width / 2 - 246, height / 2 - 216);
    PlaceAt(m_gameOverWindow, width / 2 - 341, height / 2 - 211);
    PlaceAt(m_helpWindow, width / 2 - 341, height / 2 - 211);
    PlaceAt(m_bankWindow, width / 2 - 246, height / 2 - 211);
    PlaceAt(m_tipsWindow, width / 2 - 264, height / 2 - 188);
    PlaceAt(m_taskWindow, width / 2 - 300, height / 2 - 167);
    PlaceAt(m_speechWindow, 816, height - 248);
    PlaceAt(m_chatWindow, width / 2 - 214, height - 75);
    PlaceAt(m_popupLayer, 0, 0);
}

// Stores the size that the sea test and the aim limits use, then lays out what exists so far. A
// call before the scene is ready leaves the windows out; OnLoadFinished calls again to place them.
void CTableView::LayoutControls(int width, int height) {
    m_clientRect = CRect(0, 0, width, height);
    m_clientWidth = width;
    m_clientHeight = height;
    LayoutSeats(width, height);
    LayoutButtons(width, height);
    if (m_device.GetRenderContext() != nullptr && m_sceneReady) {
        LayoutWindows(width, height);
    }
}

} // namespace Dara
