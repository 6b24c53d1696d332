// The texture store: folders from the program path, the load table's order and progress, and the path
// file's boxes.
#include "../tests/PictureModule.h"
#include "CGlTextureStore.h"
#include "classlib/CWinApp.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace Dara {
namespace {

// Supplies the QApplication for the whole run, then checks CGlTextureStore against a program path
// that each test controls. Constructing a store derives its data folder from that path and reads
// the path file there, so the override and the file must be in place before the store is built.
// Message boxes are not watched on screen but looked up in the ModalScript log, and posted window
// messages are run by advancing the virtual clock.
class StoreApplication : public testing::Environment {
public:
    void SetUp() override {
        // Qt allows one application object per process, so an existing one is used and
        // m_application stays null.
        if (QApplication::instance() == nullptr) {
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
        }
    }
    void TearDown() override { m_application.reset(); }

private:
    // QApplication keeps references to argc and argv, so they must outlive it. As members declared
    // before m_application they are destroyed after it.
    char m_name[12] = "dara_tests";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_application;
};

// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment and deletes it.
testing::Environment* const g_storeApplication = testing::AddGlobalTestEnvironment(new StoreApplication);

class TextureStoreTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        ModalScript::ClearLog();
        // Kept in a member so that the pointer handed over below stays valid until TearDown clears
        // the override.
        program = Utf8ToUtf16((folder.Path() / "Dara.EXE").string());
        SetModuleFileNameOverride(program.c_str());
    }
    void TearDown() override {
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }
    // Writes into the folder named after the program without its extension, where the store looks.
    // Call it before constructing the store.
    void WritePaths(const std::string& text) {
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat",
                   std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // Matches part of a line, and sees everything logged since SetUp cleared the log.
    bool BoxShown(LPCWSTR text) const {
        for (const CString& line : ModalScript::Log()) {
            if (line.Find(text) >= 0) {
                return true;
            }
        }
        return false;
    }

    TestFolder folder;
    std::u16string program;
};

TEST_F(TextureStoreTest, FoldersKeepTheProgramsCaseAndLoseItsExtension) {
    SetModuleFileNameOverride(u"C:\\Games\\Dara.exe");
    CGlTextureStore store;
    EXPECT_EQ(store.GetDataFolder(), CString(u"C:\\Games\\Dara"));
    EXPECT_EQ(CString(store.GetMainModulePath()), CString(u"C:\\Games\\Dara\\DaraResources.dat"));
    EXPECT_EQ(CString(store.GetPropModulePath()), CString(u"C:\\Games\\Dara\\DaraPropResources.dat"));
    EXPECT_TRUE(BoxShown(u"文件002读取失败！")) << "no path file there";
    EXPECT_TRUE(store.GetPaths(0).empty());
}

TEST_F(TextureStoreTest, LoadSequenceFollowsTheTable) {
    const auto& steps = CGlTextureStore::LoadSequence();
    // Pins the table's length and stops here if it differs, before the steps are indexed.
    ASSERT_EQ(steps.size(), 311U);
    EXPECT_EQ(steps[0].name, u"GAME_BACK_03");
    EXPECT_EQ(steps[2].background, 2);
    EXPECT_EQ(steps[2].format, 3);
    EXPECT_EQ(steps[3].name, u"BULLET_1");
    EXPECT_FALSE(steps[3].propModule);
    // Row 4: the prop module's bullets and flames by number.
    EXPECT_EQ(steps[5].name, u"BULLET_1");
    EXPECT_TRUE(steps[5].propModule);
    EXPECT_EQ(steps[6].name, u"BULLET_FLAME_1");
    EXPECT_EQ(steps[6].columns, 5);
    EXPECT_EQ(steps[7].name, u"BULLET_2");
    EXPECT_EQ(steps[7].columns, 0);
    // The fish families interleave by number.
    auto fish =
        std::find_if(steps.begin(), steps.end(), [](const auto& step) { return step.name == u"DARA_1_YD"; });
    // The entries after this one are read through the iterator, so a failed search has to end the
    // test.
    ASSERT_NE(fish, steps.end());
    EXPECT_EQ(fish[1].name, u"DARA_1_SW");
    EXPECT_EQ(fish[3].name, u"DARA_1_SW_SHADOW");
    EXPECT_EQ(fish[4].name, u"DARA_2_YD");
    EXPECT_EQ(steps.back().name, u"SPEECH_BOX");
    // The set drops repeats, so the 311 steps come down to 23 distinct resource types.
    std::set<std::u16string> types;
    for (const auto& step : steps) {
        types.insert(step.type);
    }
    EXPECT_EQ(types.size(), 23U);
}

TEST_F(TextureStoreTest, ProgressRunsFromItsStartToJustBelowTheTotalOnce) {
    CGlTextureStore store;
    EXPECT_EQ(store.GetLoadProgress(), 1780);
    EXPECT_EQ(store.GetLoadTotal(), 14260);
    CGlDevice device;
    CWnd view;
    LoaderParameters parameters{&device, &view};
    store.LoadAllTextures(&parameters);
    EXPECT_TRUE(store.IsLoaded());
    // The load adds 12440 to the starting 1780, which is 40 for each of the 311 steps, and ends 40
    // short of the total.
    EXPECT_EQ(store.GetLoadProgress(), 14220);
    EXPECT_EQ(store.GetViewWindow(), &view);
    // Moves progress by hand to a value the load does not reach itself, so a second load that did
    // run would show.
    store.SetLoadProgress(store.GetLoadTotal());
    store.LoadAllTextures(&parameters);
    EXPECT_EQ(store.GetLoadProgress(), 14260) << "a second load without a reset does nothing";
    store.ResetLoadProgress();
    EXPECT_FALSE(store.IsLoaded());
    EXPECT_EQ(store.GetLoadProgress(), 1780);
    // The reset clears progress and the loaded flag, but textures can still be looked up by name.
    EXPECT_NE(store.GetTexture(u"WATCH_24"), nullptr);
    EXPECT_EQ(store.GetTexture(u"WATCH_25"), nullptr);
    // Both modules have a BULLET_1, and the two are kept as separate textures.
    EXPECT_NE(store.GetPropTexture(u"BULLET_1"), store.GetTexture(u"BULLET_1"));
}

TEST_F(TextureStoreTest, ThePathFileIsReadForwardAndReversed) {
    WritePaths(
        "B PathIndex:0 PathCount:1\nS BeginPoint:1,2 EndPoint:3,4 KeyOne:5,6 KeyTwo:7,8 Time:9\nEnd\n");
    CGlTextureStore store;
    EXPECT_TRUE(ModalScript::Log().empty());
    ASSERT_EQ(store.GetPaths(0).size(), 1U);
    ASSERT_EQ(store.GetPaths(1).size(), 1U);
    // List 1 holds the reversed copy, so its segment begins at the file's EndPoint, x 3.
    EXPECT_EQ(store.GetPaths(1)[0].segments[0].beginX, 3);
}

TEST_F(TextureStoreTest, AParseErrorShowsItsBoxClosesTheMainWindowAndKeepsThePathsRead) {
    // The first block is complete; the second has no S line, which makes the parse fail after one
    // good path.
    WritePaths("B PathIndex:0 PathCount:2\nS BeginPoint:1,2 EndPoint:3,4 KeyOne:5,6 KeyTwo:7,8 Time:9\nEnd\n"
               "B PathIndex:1 PathCount:2\nend\n");
    CWinApp application(u"Dara");
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, u"Dara", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // Set before the store is built, since the constructor is what meets the error and closes this
    // window.
    application.m_pMainWnd = &main;
    CGlTextureStore store;
    EXPECT_TRUE(BoxShown(u"文件解析错误！"));
    // The path begun by the broken block is counted too, next to the complete one.
    EXPECT_EQ(store.GetPaths(0).size(), 2U);
    EXPECT_EQ(store.GetPaths(0)[0].segments.size(), 1U);
    EXPECT_TRUE(store.GetPaths(1).empty()) << "no reversed copies";
    // The window outlives the constructor because the close waits in the queue until the clock
    // advances.
    EXPECT_TRUE(IsWindow(main.GetSafeHwnd()));
    PlatformClock::Advance(1);
    EXPECT_FALSE(IsWindow(main.GetSafeHwnd())) << "WM_CLOSE was posted to the main window";
    // main is destroyed before application, so the pointer is cleared before it can dangle.
    application.m_pMainWnd = nullptr;
}

} // namespace
} // namespace Dara
