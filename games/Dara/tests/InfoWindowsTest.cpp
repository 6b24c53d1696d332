// The help, tips and task windows: pages, the do-not-show-again mark with the option record, the task
// texts emptied on hiding.
#include "../tests/PictureModule.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "CHelpWindow.h"
#include "CNoticeWindow.h"
#include "CTaskWindow.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace Dara {
namespace {

// Creates the help, tips and task windows without a parent and works them by calling OnCommand
// with the ids of their buttons. An empty picture file in a temporary program folder stands in for
// the real one. The tips test also goes through the shared option record and the settings store,
// so it must put both back at its end.
class InfoWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
    }
    void TearDown() override {
        // Deleted while the program path still points to this test's folder, so the next test
        // starts with a store of its own.
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }

    TestFolder folder;
    std::u16string program;
    CGlDevice device;
    CRect none;
};

TEST_F(InfoWindowsTest, HelpButtonsChooseThePageAndCloseHides) {
    CHelpWindow help;
    ASSERT_TRUE(help.Create(&none, 0, CHelpWindow::WindowId, &device, nullptr));
    EXPECT_EQ(help.GetPage(), 0);
    // Commands 201 and 203 choose pages 1 and 3, the number above 200; 204 hides the window.
    help.OnCommand(203, 0, 0, 0);
    EXPECT_EQ(help.GetPage(), 3);
    help.OnCommand(201, 0, 0, 0);
    EXPECT_EQ(help.GetPage(), 1);
    help.Show(true);
    help.OnCommand(204, 0, 0, 0);
    EXPECT_FALSE(help.IsShown());
    EXPECT_EQ(help.GetChildren().size(), 5u);
}

TEST_F(InfoWindowsTest, TheMarkTwiceLeavesTheHintAndOkSavesIt) {
    // Comes before SetKeyName, which reads the store, so that the user's own settings are not
    // touched.
    QStandardPaths::setTestModeEnabled(true);
    CGameOptionRecord& options = GetGameOptions();
    // Ends in the last digit of the process id: process 4217 uses DaraTips7.
    const std::u16string key = u"DaraTips" + std::u16string(1, static_cast<char16_t>(u'0' + ::getpid() % 10));
    options.SetKeyName(key.c_str());
    // Set after the load, which could have brought in a 0 from an interrupted run.
    options.bNoviceHint = 1;
    CNoticeWindow tips;
    ASSERT_TRUE(tips.Create(&none, 0, CNoticeWindow::WindowId, &device, nullptr));
    EXPECT_EQ(tips.GetWidth(), 528);
    EXPECT_EQ(tips.Mark().m_checked, 0);
    // Each 102 flips the hint, and the mark shows its opposite: checked 1 means hint 0.
    tips.OnCommand(102, 0, 0, 0);
    EXPECT_EQ(options.bNoviceHint, 0);
    EXPECT_EQ(tips.Mark().m_checked, 1);
    tips.OnCommand(102, 0, 0, 0);
    EXPECT_EQ(options.bNoviceHint, 1);
    // A third flip leaves 0, which differs from the initial 1, so the loaded value proves the
    // save.
    tips.OnCommand(102, 0, 0, 0);
    tips.Show(true);
    tips.OnCommand(101, 0, 0, 0);
    EXPECT_FALSE(tips.IsShown());
    CGameOptionRecord loaded;
    loaded.SetKeyName(key.c_str());
    EXPECT_EQ(loaded.bNoviceHint, 0) << "OK saved the record";
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
              QString::fromStdU16String(key))
        .clear();
    // The record is shared by the process, so the hint goes back to its initial value for later
    // tests.
    options.bNoviceHint = 1;
}

TEST_F(InfoWindowsTest, TheTaskTextsAreCutAndEmptiedWhenTheWindowHides) {
    CTaskWindow task;
    ASSERT_TRUE(task.Create(&none, 0, CTaskWindow::WindowId, &device, nullptr));
    const std::u16string longName(400, u'鱼');
    task.SetTexts(longName.c_str(), u"100", u"");
    // Of 400 characters 259 stay, which with the ending zero makes 260.
    EXPECT_EQ(std::u16string(task.GetName()).size(), 259u);
    // Called directly, so the texts are emptied by the hiding step itself and the window need not
    // have been shown.
    task.OnHidden();
    EXPECT_EQ(std::u16string(task.GetName()), u"");
    EXPECT_EQ(std::u16string(task.GetReward()), u"");
}

} // namespace
} // namespace Dara
