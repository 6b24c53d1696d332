// The outside control modules through the real loader: the build's stand-ins beside the program.
#include "NorwynTable.h"

#include "corvane/CVanthService.h"

namespace Norwyn::testing {
namespace {

using ControlModules = NorwynTable;

std::u16string Title(LPCWSTR module) {
    std::u16string name(module);
    return name.substr(0, name.size() - 4); // less ".dll"
}

std::u16string ProgramFolder() {
    WCHAR folder[260]{};
    CVanthService::GetWorkDirectory(folder, 260);
    return folder;
}

std::vector<BYTE> Numbered(size_t size) {
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        // Counts from 1 and wraps past 255; the tests look at the first eight bytes of a long
        // record, which stay 1 to 8.
        bytes[i] = static_cast<BYTE>(i + 1);
    }
    return bytes;
}

// The tool button stays hidden after a free status without the right, and shows once the right is
// set and another free status arrives.
TEST_F(ControlModules, BothLoadHiddenAndTheToggleWaitsForTheRight) {
    ASSERT_TRUE(View().IsFirstModuleLoaded());
    ASSERT_TRUE(View().IsSecondModuleLoaded());
    EXPECT_FALSE(View().FirstModule().IsWindowShown());
    EXPECT_FALSE(View().SecondModule().IsWindowShown());
    EXPECT_FALSE(Shown(View().m_btTool));
    ASSERT_TRUE(harness.DeliverStatus(GS_TK_FREE, ZeroedRecord<StatusFreeRecord>()));
    EXPECT_FALSE(Shown(View().m_btTool));
    harness.SetRights(USER_RIGHT_CONTROL_TOOL);
    ASSERT_TRUE(harness.DeliverStatus(GS_TK_FREE, ZeroedRecord<StatusFreeRecord>()));
    EXPECT_TRUE(Shown(View().m_btTool));
}

TEST_F(ControlModules, TheToolButtonTogglesTheFirstModulesWindow) {
    harness.SetRights(USER_RIGHT_CONTROL_TOOL);
    ASSERT_TRUE(harness.DeliverStatus(GS_TK_FREE, ZeroedRecord<StatusFreeRecord>()));
    // The point lies on the tool button, so the same click shows the window and then hides it.
    harness.Click(7, 7);
    EXPECT_TRUE(View().FirstModule().IsWindowShown());
    EXPECT_FALSE(View().SecondModule().IsWindowShown());
    harness.Click(7, 7);
    EXPECT_FALSE(View().FirstModule().IsWindowShown());
}

TEST_F(ControlModules, ToolRecordsReachTheirModuleWithTheirSize) {
    // The window's text is the title, the size in decimal and up to eight bytes in hex, so it
    // proves both the data and its length arrived.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TOOL_DATA, Numbered(22)));
    EXPECT_EQ(std::u16string(TextOf(*View().FirstModule().Window()).GetString()),
              Title(FIRST_CONTROL_MODULE) + u" 22 01 02 03 04 05 06 07 08");
    // The second module's record needs the right; without it the record is taken and dropped.
    const std::u16string second = Title(SECOND_CONTROL_MODULE);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CONTROL_DATA, Numbered(3)));
    EXPECT_EQ(std::u16string(TextOf(*View().SecondModule().Window()).GetString()), second);
    harness.SetRights(USER_RIGHT_CONTROL_TOOL);
    // Size 3 is below the eight bytes shown, so the text must stop early; 300 does not fit a byte
    // and would read 44 if the size were narrowed.
    for (const size_t size : {size_t{3}, size_t{300}}) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CONTROL_DATA, Numbered(size)));
        CString expected;
        expected.Format(u"%s %d", second.c_str(), static_cast<int>(size));
        for (size_t i = 0; i < std::min<size_t>(size, 8); ++i) {
            expected.AppendFormat(u" %02X", static_cast<unsigned>(i + 1));
        }
        EXPECT_EQ(TextOf(*View().SecondModule().Window()), expected) << size;
    }
}

TEST_F(ControlModules, TheModulesButtonSendsTwentyOneBytesAndANoticeLine) {
    harness.SetRights(USER_RIGHT_CONTROL_TOOL);
    ASSERT_TRUE(harness.DeliverStatus(GS_TK_FREE, ZeroedRecord<StatusFreeRecord>()));
    // The record comes before the click because the request repeats the first eight bytes of the
    // last record.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TOOL_DATA, Numbered(22)));
    harness.Click(7, 7);
    ASSERT_TRUE(View().FirstModule().IsWindowShown());
    MarkSends();
    // The module's window sits at (20, 60) in the view and (70, 75) is the middle of its button.
    harness.Click(20 + 70, 60 + 75);
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_CONTROL);
    std::vector<BYTE> expected(CONTROL_REQUEST_SIZE, 0);
    // Byte 0 is the running number, 1 for the first request; bytes 1 to 8 repeat the record and
    // the rest stay zero.
    expected[0] = 1;
    for (BYTE i = 1; i <= 8; ++i) {
        expected[i] = i;
    }
    EXPECT_EQ(GameSends()[0].data, expected);
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back(), Title(FIRST_CONTROL_MODULE) + u": 已发送第1次请求");
}

// After both resets the button must still reach the first module's window, and tool records must
// still arrive there.
TEST_F(ControlModules, AResetKeepsBothModulesAtWork) {
    harness.SetRights(USER_RIGHT_CONTROL_TOOL);
    Engine().OnEngineReset();
    View().ResetGameView();
    ASSERT_TRUE(View().IsFirstModuleLoaded());
    ASSERT_TRUE(harness.DeliverStatus(GS_TK_FREE, ZeroedRecord<StatusFreeRecord>()));
    harness.Click(7, 7);
    EXPECT_TRUE(View().FirstModule().IsWindowShown());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TOOL_DATA, Numbered(22)));
    EXPECT_EQ(std::u16string(TextOf(*View().FirstModule().Window()).GetString()),
              Title(FIRST_CONTROL_MODULE) + u" 22 01 02 03 04 05 06 07 08");
}

// LoadPath must refuse a file that does not exist, a library without CreateClientControl, a bare
// name and a relative path. The first module's own name is among the refused, though Load accepts
// it elsewhere.
TEST_F(ControlModules, MissingEntryLessAndRelativeModulesStayAbsent) {
    const std::u16string folder = ProgramFolder();
    const std::u16string cases[] = {folder + u"/NoSuchControl.dll", folder + u"/NorwynNoEntryControl.dll",
                                    std::u16string(FIRST_CONTROL_MODULE),
                                    u"./" + std::u16string(FIRST_CONTROL_MODULE)};
    for (const std::u16string& path : cases) {
        CControlModule module;
        EXPECT_FALSE(module.LoadPath(path.c_str(), &View()));
        EXPECT_FALSE(module.IsLoaded());
        EXPECT_EQ(module.Window(), nullptr);
        // Calls on a module that never loaded must do nothing, so the view need not check first.
        module.ToggleWindow();
        module.HandData("x", 1);
    }
    CControlModule byName;
    EXPECT_FALSE(byName.Load(u"NorwynNoEntryControl.dll", &View()));
    EXPECT_FALSE(byName.IsLoaded());
}

// Each window is destroyed and each library freed once; the leak check at exit sees what was not.
TEST_F(ControlModules, AModuleIsReleasedOnceWhateverAsksForIt) {
    CControlModule module;
    ASSERT_TRUE(module.Load(FIRST_CONTROL_MODULE, &View()));
    // Loading again over a loaded module must give up the first window and library before the
    // second takes their place.
    ASSERT_TRUE(module.Load(SECOND_CONTROL_MODULE, &View()));
    EXPECT_FALSE(module.IsWindowShown());
    module.Release();
    EXPECT_FALSE(module.IsLoaded());
    // A repeated release and data handed over afterwards must both have no effect.
    module.Release();
    module.HandData("x", 1);
}

} // namespace
} // namespace Norwyn::testing
