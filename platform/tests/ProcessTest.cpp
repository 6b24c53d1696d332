/*
 * Checks how the class library finds its own program, starts others and looks up windows. A
 * started program is represented by a window handle that FindWindow returns for its name, even
 * though the program here is a script without a window. Posting WM_CLOSE to that handle ends the
 * program, and the handle then stops being a window. Windows the test program makes itself are
 * found through the same call, but their close needs the message queue to be run.
 */
#include "QtTestEnvironment.h"

#include "classlib/CWnd.h"
#include "classlib/MessageQueue.h"
#include "classlib/Process.h"
#include "classlib/QtText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The program ends some time after the close is posted, so this polls for up to 200 * 10 ms, about
// two seconds, and returns early once the handle is gone.
bool WaitUntilGone(HWND window) {
    for (int i = 0; i < 200 && IsWindow(window); ++i) {
        QThread::msleep(10);
    }
    return !IsWindow(window);
}

TEST(Program, KnowsItsOwnPath) {
    const CString path = GetProgramPath();
    // 14 is the length of "platform_tests", so the test depends on the executable keeping that
    // name.
    EXPECT_TRUE(path.Right(14) == u"platform_tests");
    EXPECT_EQ(GetProgramFolder() + u"/platform_tests", path);
    WCHAR buffer[MAX_PATH];
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, MAX_PATH), static_cast<DWORD>(path.GetLength()));
    EXPECT_EQ(CString(buffer), path);
    // Five places hold four characters and the terminating zero. The returned 5 equals the buffer
    // size, which is how a cut path is reported.
    WCHAR small[5];
    EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5U);
    EXPECT_EQ(CString(small), path.Left(4));
}

TEST(Processes, AProgramThatIsNotThereDoesNotStart) {
    STARTUPINFO startup{};
    PROCESS_INFORMATION info{};
    EXPECT_FALSE(CreateProcess(u"NoSuchSplash.rpl", nullptr, nullptr, nullptr, FALSE,
                               CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr, &startup, &info));
    EXPECT_EQ(FindWindow(u"NoSuchSplash", nullptr), nullptr);
    // ShellExecute reports success by a value above 32, so a result up to 32 means failure.
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(
                  ShellExecute(nullptr, u"open", u"NoSuchSplash.rpl", nullptr, nullptr, SW_SHOW)),
              32U);
}

TEST(Processes, AStartedProgramIsFoundByItsNameAndClosedByWmClose) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir(u"Brisklan"_qs);
    QFile script(folder.filePath(u"Brisklan/Brisklan.rpl"_qs));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // With exec, sleep takes over the shell's process, so closing that one process leaves no child
    // behind. The 30 seconds limit how long it can linger if the close fails.
    script.write("#!/bin/sh\nexec sleep 30\n");
    script.close();
    // Without the execute permission the script could not be started.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    STARTUPINFO startup{};
    PROCESS_INFORMATION info{};
    const CString directory = FromQString(folder.path());
    // The client writes the path with '\' and in its own case.
    ASSERT_TRUE(CreateProcess(u"brisklan\\BRISKLAN.rpl", nullptr, nullptr, nullptr, FALSE,
                              CREATE_DEFAULT_ERROR_MODE, nullptr, directory, &startup, &info));
    EXPECT_NE(info.dwProcessId, 0U);

    const HWND splash = FindWindow(u"Brisklan", u"游戏加载中……");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(StartedPrograms::ProcessIdOf(splash), info.dwProcessId);
    EXPECT_TRUE(IsWindow(splash));
    EXPECT_TRUE(::PostMessage(splash, WM_CLOSE, 0, 0));
    EXPECT_TRUE(WaitUntilGone(splash));
    EXPECT_EQ(FindWindow(u"Brisklan", nullptr), nullptr);
}

TEST(Processes, OwnWindowsAreFoundByClassAndTitle) {
    CWnd splash;
    ASSERT_TRUE(splash.CreateEx(0, u"Brisklan", u"游戏加载中……", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The class name matches in any case. A null title accepts any window of the class, while a
    // given title has to match.
    EXPECT_EQ(FindWindow(u"brisklan", u"游戏加载中……"), splash.GetSafeHwnd());
    EXPECT_EQ(FindWindow(u"Brisklan", nullptr), splash.GetSafeHwnd());
    EXPECT_EQ(FindWindow(u"Brisklan", u"other"), nullptr);
    ::PostMessage(FindWindow(u"Brisklan", nullptr), WM_CLOSE, 0, 0);
    // The posted close takes effect only when the queue is dispatched.
    MessageQueue::DispatchAll();
    EXPECT_EQ(splash.GetSafeHwnd(), nullptr);
}

} // namespace
