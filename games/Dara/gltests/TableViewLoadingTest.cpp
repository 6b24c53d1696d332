// The table view on a real context: its device resources, the loader, the loading-finished step 1000 ms
// after the loader ends, the windows made once, and a texture reload that draws nothing from the store
// meanwhile.
#include "../tests/PictureModule.h"
#include "../tests/RecordingEngine.h"
#include "CDialogMessage.h"
#include "CGameOptionRecord.h"
#include "CNoticeBox.h"
#include "CTableView.h"
#include "GlScene.h"
#include "classlib/MessageQueue.h"
#include "classlib/ModalScript.h"
#include "classlib/Process.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace Dara {
namespace {

// Runs the table view's loading from window creation to a ready scene, with real resource modules
// in a temporary program folder and time moved by hand. Creating the view starts the loader
// thread; a test then joins that thread, dispatches what it posted and advances the clock by
// LoadedDelayMs to reach the loaded step. An engine link has to be set before that step, or the
// view reports a failed connection and makes no scene. ReloadTextures starts the same sequence
// again, so FinishLoading is also how a test ends a reload.
constexpr int ViewWidth = 1024;
constexpr int ViewHeight = 768;
constexpr const char* PathFile = "B PathIndex:0 PathCount:1\n"
                                 "S BeginPoint:0,100 EndPoint:1000,100 KeyOne:300,100 KeyTwo:600,100 "
                                 "Time:20000\n"
                                 "End\n";

class TableViewLoadingTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before the view is created, so that its timers run on the clock the tests advance.
        PlatformClock::UseVirtualTime();
        SetQualityLevel(1);
        SetGlobalDrawAlpha(255);
        GetGameOptions().bNoviceHint = 1;
        // Held in a member because the override is given a bare pointer; the text stays alive
        // until TearDown clears the override.
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        // The packed modules are taken from the Dara folder beside the running test program.
        // copy_file throws if one is not there, which fails the test before a view exists.
        const auto built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Dara";
        std::filesystem::create_directories(folder.Path() / "Dara");
        for (const char* name : {"DaraResources.dat", "DaraPropResources.dat"}) {
            std::filesystem::copy_file(built / name, folder.Path() / "Dara" / name);
        }
        // strlen leaves the terminating zero out of the written file.
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat",
                   std::vector<std::uint8_t>(PathFile, PathFile + std::strlen(PathFile)));
        ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, ViewWidth, ViewHeight),
                                 nullptr, 0));
        view = std::make_unique<CTableView>();
        // The loader is already running when this returns, so a test body starts in the middle of
        // loading.
        ASSERT_TRUE(view->Create(nullptr, u"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, ViewWidth, ViewHeight),
                                 &frame, 100));
        ASSERT_TRUE(view->IsGlReady());
    }
    // The view goes first: its end waits for the loader and lets go of the store's cursor picture,
    // and both need the store. Its parent frame and the store follow. A test that has already
    // reset the view can still come through here, as a second reset does nothing.
    void TearDown() override {
        view.reset();
        frame.DestroyWindow();
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }

    // The loader has ended and the window thread has seen it; the loaded message is 1000 ms away.
    void WaitForLoader() {
        // Joining comes before dispatching, so that the loader's last message is in the queue by
        // then. The other way round the dispatch could miss it, and the 1000 ms would not have
        // begun when the clock is advanced.
        view->JoinTextureLoader();
        MessageQueue::DispatchAll();
    }
    // Ends exactly on the loaded step. Without an engine link that step opens a modal dialog, so
    // this call then returns only after the dialog has ended.
    void FinishLoading() {
        WaitForLoader();
        PlatformClock::Advance(LoadedDelayMs);
    }
    // The ids stay in the order of the top-level list, which lets a test check the order as well
    // as the set. The range keeps out widgets with ids outside 998 to 1999.
    static std::vector<int> WindowIds() {
        std::vector<int> ids;
        for (CGlWidget* widget : GetTopLevelWidgets()) {
            if (widget->GetID() >= 998 && widget->GetID() < 2000) {
                ids.push_back(widget->GetID());
            }
        }
        return ids;
    }
    // The buttons that stay hidden while textures load and appear with the scene. The minimise,
    // maximise and close buttons are left out, since they show during loading too.
    std::vector<CGlImageButton*> SceneButtons() const {
        return {&view->m_btHelp, &view->m_btSet,     &view->m_btGold,    &view->m_btYuYin,
                &view->m_btTask, &view->m_btJieSuan, &view->m_btChatShow};
    }
    // Keeps the message numbers in order of arrival and drops their parameters.
    std::vector<UINT> EngineMessages() const {
        std::vector<UINT> messages;
        for (const auto& [message, wParam, lParam] : engine.messages) {
            messages.push_back(message);
        }
        return messages;
    }

    TestFolder folder;
    std::u16string program;
    CWnd frame;
    // Declared before the view and so destroyed after it, because the view is handed this object's
    // address.
    RecordingEngine engine;
    std::unique_ptr<CTableView> view;
};

TEST_F(TableViewLoadingTest, TheDeviceResourcesLoadTheLoadingScreenButtonsAndTheLoader) {
    EXPECT_TRUE(view->m_glUsable);
    EXPECT_FALSE(view->m_loadingBack.IsNull());
    EXPECT_FALSE(view->m_borderHead.IsNull());
    EXPECT_FALSE(view->m_loadingProgress.IsNull());
    // No message has been dispatched since the view was created, so the thread object is still
    // held even if its work is done.
    EXPECT_NE(view->GetLoaderThread(), nullptr);
    EXPECT_TRUE(view->IsRenderThreadStarted());
    for (CGlImageButton* button : SceneButtons()) {
        EXPECT_TRUE(button->IsCreated());
        EXPECT_FALSE(button->IsShown()) << button->GetID();
    }
    EXPECT_TRUE(view->m_btWinMin.IsShown());
    EXPECT_TRUE(view->m_btWinMax.IsShown());
    EXPECT_TRUE(view->m_btWinClose.IsShown());
    EXPECT_FALSE(view->m_btWinReduction.IsShown());
    // The top row from x W - 95, side by side; the restore button in the full-screen button's place.
    EXPECT_EQ(view->m_btWinMin.GetX(), ViewWidth - 95);
    EXPECT_EQ(view->m_btWinMax.GetX(), ViewWidth - 95 + view->m_btWinMin.GetWidth());
    EXPECT_EQ(view->m_btWinClose.GetX(), view->m_btWinMax.GetX() + view->m_btWinMax.GetWidth());
    EXPECT_EQ(view->m_btWinReduction.GetX(), view->m_btWinMax.GetX());
    EXPECT_EQ(view->m_btWinMin.GetY(), 4);
    EXPECT_TRUE(WindowIds().empty()) << "the windows wait for the loaded textures";
    FinishLoading();
}

TEST_F(TableViewLoadingTest, TheSceneComesASecondAfterTheLoaderWithItsWindowsAndButtons) {
    view->SetEngineLink(&engine);
    WaitForLoader();
    // Stops at 999 ms and then adds one, which pins the delay from both sides.
    PlatformClock::Advance(LoadedDelayMs - 1);
    EXPECT_FALSE(view->m_sceneReady);
    PlatformClock::Advance(1);
    EXPECT_TRUE(view->m_sceneReady);
    EXPECT_EQ(view->GetLoaderThread(), nullptr);
    EXPECT_TRUE(view->m_loadingBack.IsNull()) << "the loading pictures are released";
    // Of the pictures made for the loading screen, the border stays in use once the scene is up.
    EXPECT_FALSE(view->m_borderHead.IsNull());
    for (CGlImageButton* button : SceneButtons()) {
        EXPECT_TRUE(button->IsShown()) << button->GetID();
    }
    // The order counts here, not just the set: 999 and 998 come last, and there is no 1005.
    EXPECT_EQ(WindowIds(), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1006, 1007, 999, 998}));
    // They are owned by the device but have no parent, which makes them top-level widgets that
    // WindowIds can find.
    for (CGlWidget* window : std::initializer_list<CGlWidget*>{&view->m_settingsWindow, &view->m_bankWindow,
                                                               &view->m_chatWindow, &view->m_speechWindow}) {
        EXPECT_FALSE(window->IsShown()) << window->GetID();
        EXPECT_EQ(window->GetOwner(), &view->GetDevice());
        EXPECT_EQ(window->GetParent(), nullptr);
    }
    EXPECT_TRUE(view->m_popupLayer.IsShown());
    EXPECT_TRUE(view->m_tipsWindow.IsShown());
    EXPECT_TRUE(PlatformClock::HasTimer(view->GetSafeHwnd(), SecondTimerId));
    // The whole list is compared, so a second message during the load would fail as well.
    EXPECT_EQ(EngineMessages(), std::vector<UINT>{WM_CHANGE_MUSIC});
    // The bottom rows and the windows are placed once the scene is ready.
    EXPECT_EQ(view->m_btHelp.GetX(), 12);
    EXPECT_EQ(view->m_btHelp.GetY(), ViewHeight - 37);
    EXPECT_EQ(view->m_btSet.GetX(), 12 + view->m_btHelp.GetWidth());
    EXPECT_EQ(view->m_btTask.GetX(), 887);
    EXPECT_EQ(view->m_btJieSuan.GetX(), 887 + view->m_btTask.GetWidth());
    EXPECT_EQ(view->m_btYuYin.GetX(), 816);
    // On the 1024 by 768 view this is 512 - 135 = 377; below, the settings window starts at x 266,
    // the chat window at y 693 and the speech window at y 520.
    EXPECT_EQ(view->m_btChatShow.GetX(), ViewWidth / 2 - 135);
    EXPECT_EQ(view->m_settingsWindow.GetX(), ViewWidth / 2 - 246);
    EXPECT_EQ(view->m_chatWindow.GetY(), ViewHeight - 75);
    EXPECT_EQ(view->m_speechWindow.GetY(), ViewHeight - 248);
}

TEST_F(TableViewLoadingTest, WithoutAStatusRecordTheClientCannotConnect) {
    std::u16string tip;
    // Queued before loading finishes because the dialog runs its own loop inside FinishLoading.
    // The script runs in that loop, notes the text and ends it; with nothing to end the loop,
    // FinishLoading would not come back. A dialog of another class leaves the tip empty and fails
    // the comparison.
    ModalScript::Queue([&tip](ModalLoop& loop) {
        if (loop.dialog != nullptr && loop.dialog->IsKindOf(RUNTIME_CLASS(CDialogMessage))) {
            tip = static_cast<CDialogMessage*>(loop.dialog)->GetText();
        }
        loop.End(IDOK);
    });
    FinishLoading();
    EXPECT_EQ(tip, u"连接服务器失败！");
    EXPECT_FALSE(view->m_sceneReady);
    EXPECT_TRUE(WindowIds().empty());
}

TEST_F(TableViewLoadingTest, AReloadDrawsNothingFromTheStoreAndMakesNoWindowsAgain) {
    view->SetEngineLink(&engine);
    FinishLoading();
    ASSERT_TRUE(view->m_sceneReady);
    view->m_chatWindow.Enable(false);
    view->m_chatWindow.Show(true);
    // The windows fade in frame by frame, so time has to pass in frame steps. Starting from a
    // fully opaque chat window is what gives the alpha of 0 after the reload its meaning.
    for (int frame = 0; frame < 20; ++frame) {
        PlatformClock::Advance(FrameGapMs);
    }
    ASSERT_EQ(view->m_chatWindow.GetAlpha(), 255);
    ASSERT_GT(view->m_tipsWindow.GetAlpha(), 0);

    // No time passes between this call and the checks below, so they see what the reload does at
    // once and not what a later frame would do.
    view->ReloadTextures();
    EXPECT_FALSE(view->m_sceneReady);
    EXPECT_EQ(view->m_chatWindow.GetAlpha(), 0) << "hidden at once, no fade over the textures being replaced";
    EXPECT_EQ(view->m_tipsWindow.GetAlpha(), 0);
    EXPECT_TRUE(view->m_popupLayer.IsSuspended());
    for (CGlImageButton* button : SceneButtons()) {
        EXPECT_FALSE(button->IsShown()) << button->GetID();
    }
    EXPECT_FALSE(view->m_loadingBack.IsNull()) << "the loading screen again";
    EXPECT_NE(view->GetLoaderThread(), nullptr);

    FinishLoading();
    EXPECT_TRUE(view->m_sceneReady);
    EXPECT_FALSE(view->m_popupLayer.IsSuspended());
    EXPECT_EQ(WindowIds().size(), 9u) << "made once";
    EXPECT_FALSE(view->m_tipsWindow.IsShown()) << "the hint only on the first load";
    for (CGlImageButton* button : SceneButtons()) {
        EXPECT_TRUE(button->IsShown()) << button->GetID();
    }
    const std::vector<UINT> messages = EngineMessages();
    // One for the first load and one for the reload.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), WM_CHANGE_MUSIC), 2);
}

TEST_F(TableViewLoadingTest, SeatedWithTheCursorOnTheSeaTheCursorBecomesTheMouse) {
    view->SetEngineLink(&engine);
    // The cursor is shared by the whole program, so it is emptied in case an earlier test left a
    // picture in it.
    GetCustomCursor().texture = nullptr;
    GetCustomCursor().position = POINT{500, 300};
    FinishLoading();
    EXPECT_EQ(GetCustomCursor().texture, nullptr) << "not seated";

    view->SetMeChair(2);
    // Seat and cursor position are both set before FinishLoading, because the loaded step is where
    // they are looked at. This round differs from the last one only in y, 20 against 300.
    view->ReloadTextures();
    GetCustomCursor().position = POINT{500, 20};
    FinishLoading();
    EXPECT_EQ(GetCustomCursor().texture, nullptr) << "above the sea";

    view->ReloadTextures();
    GetCustomCursor().position = POINT{500, 300};
    FinishLoading();
    // Looked up after the last reload, since a reload replaces the store's textures.
    CGlTexture* mouse = GetTextureStore()->GetTexture(u"THE_MOUSE");
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(GetCustomCursor().texture, mouse);
    EXPECT_EQ(GetCustomCursor().hotSpot.x, mouse->GetWidth() / 2);
    EXPECT_EQ(GetCustomCursor().hotSpot.y, mouse->GetHeight() / 2);
    // The store is still there at this point, so the cleared cursor is the view's doing and not
    // the store's.
    view.reset();
    EXPECT_EQ(GetCustomCursor().texture, nullptr) << "the store's picture is not kept past the view";
}

TEST_F(TableViewLoadingTest, WhileTexturesReloadThePopUpLayerDrawsNothing) {
    GetGameOptions().bNoviceHint = 0;
    view->SetEngineLink(&engine);
    // Seated, so the frames animate the pop-ups.
    view->SetMeChair(2);
    FinishLoading();
    ShowNotice(u"田田田田田田田田", 0, 0xFFFFFF00, 60, false);
    // 30 frames are more than the 16 steps an opening box takes to grow.
    for (int frame = 0; frame < 30; ++frame) {
        PlatformClock::Advance(FrameGapMs);
    }
    // Only the widgets over a cleared frame: the notice is the layer's.
    auto litInNotice = [this] {
        view->GetDevice().ClearFrame();
        view->GetDevice().PresentFrame();
        int lit = 0;
        // The sample is 184 by 65, or 11960 pixels, inside the notice. More than 1000 lit ones
        // show a drawn box without depending on its exact look.
        for (int y = 110; y < 175; ++y) {
            for (int x = 420; x < 604; ++x) {
                // The mask drops alpha, so opaque black counts as dark.
                lit += (view->BackingImage()->pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
        return lit;
    };
    EXPECT_GT(litInNotice(), 1000);
    view->ReloadTextures();
    // The notice still exists, it is just not drawn. It comes back below without a second
    // ShowNotice.
    EXPECT_EQ(litInNotice(), 0);
    FinishLoading();
    EXPECT_GT(litInNotice(), 1000);
    // Notices are not part of the fixture, so this one is removed before the next test.
    ClearNotices();
}

TEST_F(TableViewLoadingTest, TheTableClosingMidLoadJoinsTheLoader) {
    ASSERT_NE(view->GetLoaderThread(), nullptr);
    view.reset();
    // Full progress shows that the view's end waited for the loader to work through its list.
    EXPECT_EQ(GetTextureStore()->GetLoadProgress(), GetTextureStore()->GetLoadTotal());
    // The loader's message may still be queued for a window that is gone. Dispatching it and
    // passing twice the delay has to be harmless; the test checks this by getting to its end.
    MessageQueue::DispatchAll();
    PlatformClock::Advance(LoadedDelayMs * 2);
}

} // namespace
} // namespace Dara
