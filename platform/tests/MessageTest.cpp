/*
 * Sends and posts messages to CWnd windows and checks which handlers run, in what order, with what
 * result and on which thread. A derived and a base window class write to one shared log, which
 * shows whether a message was found in the derived map, in the base map or through an override.
 * Sent messages are handled before the call returns, while posted ones wait until DispatchAll or
 * the event loop runs. The fixture clears the log after creating its window and empties the queue
 * at the end of each test.
 */
#include "QtTestEnvironment.h"

#include "classlib/CWnd.h"
#include "classlib/MessageQueue.h"

#include <QCoreApplication>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT WM_HIT = WM_USER + 100;
constexpr UINT WM_NESTED = WM_USER + 101;
constexpr UINT WM_BASE_ONLY = WM_USER + 102;
constexpr UINT IDC_START = 1001;

// Holds the map entries for WM_SIZE and WM_BASE_ONLY, which the derived map does not repeat, so
// those messages get through only if the search goes on to the base map.
class CBaseWindow : public CWnd {
public:
    std::vector<std::string> log;

protected:
    void OnSize(UINT, int cx, int cy) override {
        log.push_back("base size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    LRESULT OnBaseOnly(WPARAM wParam, LPARAM) {
        log.push_back("base only " + std::to_string(wParam));
        return 7;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWindow, CWnd)
ON_WM_SIZE()
ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
END_MESSAGE_MAP()

class CTableWindow : public CBaseWindow {
public:
    int created = 0;
    // Written by the handler and read by the threading test after the sender has been joined.
    std::thread::id hitThread;

protected:
    int OnCreate(LPCREATESTRUCT create) override {
        ++created;
        log.push_back("create " + std::to_string(create->cx));
        // The result is passed on because -1 from WM_CREATE stops the creation of a window.
        return CBaseWindow::OnCreate(create);
    }
    // Overrides the base's handler; the base's table entry reaches it.
    void OnSize(UINT type, int cx, int cy) override {
        log.push_back("derived size");
        CBaseWindow::OnSize(type, cx, cy);
    }
    LRESULT OnHit(WPARAM wParam, LPARAM lParam) {
        hitThread = std::this_thread::get_id();
        log.push_back("hit " + std::to_string(wParam) + "," + std::to_string(lParam));
        return static_cast<LRESULT>(wParam + static_cast<WPARAM>(lParam));
    }
    LRESULT OnNested(WPARAM depth, LPARAM) {
        log.push_back("nested " + std::to_string(depth));
        // Each level sends to its own window and waits for the answer, so depth 3 returns 1 + 1 +
        // 1 + 0 = 3.
        return depth == 0 ? 0 : 1 + SendMessage(WM_NESTED, depth - 1);
    }
    void OnStart() { log.push_back("start clicked"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTableWindow, CBaseWindow)
ON_WM_CREATE()
ON_MESSAGE(WM_HIT, OnHit)
ON_MESSAGE(WM_NESTED, OnNested)
ON_BN_CLICKED(IDC_START, OnStart)
END_MESSAGE_MAP()

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Create(nullptr, u"table", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        // Creating the window logs its own create and size messages; without this the exact
        // comparisons of the log would fail.
        window.log.clear();
    }
    // Runs while the window member still exists, so a message left in the queue does not reach the
    // next test.
    void TearDown() override { MessageQueue::DispatchAll(); }

    CTableWindow window;
};

TEST_F(Messages, CreationSendsCreateThenSize) {
    CTableWindow other;
    ASSERT_TRUE(other.Create(nullptr, nullptr, WS_POPUP, CRect(10, 10, 130, 70), nullptr, 0));
    EXPECT_EQ(other.created, 1);
    // Fatal, because the lines below index the log. Further entries after the first three are
    // allowed.
    ASSERT_GE(other.log.size(), 3U);
    // The rectangle runs from 10 to 130 and from 10 to 70, which makes 120 x 60.
    EXPECT_EQ(other.log[0], "create 120");
    EXPECT_EQ(other.log[1], "derived size");
    EXPECT_EQ(other.log[2], "base size 120x60");
}

TEST_F(Messages, SendRunsTheHandlerAtOnceAndReturnsItsResult) {
    EXPECT_EQ(window.SendMessage(WM_HIT, 3, 4), 7);
    EXPECT_EQ(window.log, std::vector<std::string>{"hit 3,4"});
    // The message goes to the derived class by its handle, and the handler is found in the base
    // map.
    EXPECT_EQ(::SendMessage(window.GetSafeHwnd(), WM_BASE_ONLY, 9, 0), 7);
    EXPECT_EQ(window.log.back(), "base only 9");
}

TEST_F(Messages, SendsNestInsideHandlers) {
    EXPECT_EQ(window.SendMessage(WM_NESTED, 3), 3);
    EXPECT_EQ(window.log, (std::vector<std::string>{"nested 3", "nested 2", "nested 1", "nested 0"}));
}

TEST_F(Messages, UnhandledMessagesGetTheDefaultProcessing) {
    EXPECT_EQ(window.SendMessage(WM_USER + 500, 1, 2), 0);
    window.SendMessage(WM_CLOSE);
    // No map here has an entry for WM_CLOSE; the default processing destroys the window, and its
    // handle becomes null.
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
}

TEST_F(Messages, ButtonClicksArriveAsCommands) {
    window.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED), 0);
    // The next id has no entry in the map, so this click must leave no trace in the log.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_START + 1, BN_CLICKED), 0);
    EXPECT_EQ(window.log, std::vector<std::string>{"start clicked"});
}

TEST_F(Messages, PostedMessagesWaitAndArriveInOrder) {
    ASSERT_TRUE(window.PostMessage(WM_HIT, 1, 0));
    // Posting by handle joins the same queue as the member call, between the other two.
    ASSERT_TRUE(::PostMessage(window.GetSafeHwnd(), WM_HIT, 2, 0));
    ASSERT_TRUE(window.PostMessage(WM_HIT, 3, 0));
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(MessageQueue::DispatchAll(), 3);
    EXPECT_EQ(window.log, (std::vector<std::string>{"hit 1,0", "hit 2,0", "hit 3,0"}));
}

TEST_F(Messages, MessagesPostedToAWindowThatGoesAreDropped) {
    CTableWindow other;
    ASSERT_TRUE(other.Create(nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Kept aside, as the window no longer knows its handle once it is destroyed.
    const HWND gone = other.GetSafeHwnd();
    other.PostMessage(WM_HIT, 1, 0);
    other.DestroyWindow();
    // Drops what creation and destruction logged, so a later entry could only come from the
    // message still queued.
    other.log.clear();
    // A new post to the dead handle fails at once; the one posted before the destruction was
    // accepted and must vanish in the dispatch.
    EXPECT_FALSE(::PostMessage(gone, WM_HIT, 2, 0));
    MessageQueue::DispatchAll();
    EXPECT_TRUE(other.log.empty());
    EXPECT_EQ(CWnd::FromHandle(gone), nullptr);
}

TEST_F(Messages, ASendFromAnotherThreadWaitsForTheWindowThread) {
    std::atomic<bool> done{false};
    LRESULT result = 0;
    std::thread sender([&] {
        result = window.SendMessage(WM_HIT, 20, 22);
        done = true;
    });
    // The sender blocks until this thread handles the message, so events have to be pumped here;
    // joining straight away would leave each thread waiting for the other.
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    sender.join();
    // The sum 20 + 22 made its way back to the sending thread, and the join makes it readable
    // here.
    EXPECT_EQ(result, 42);
    EXPECT_EQ(window.hitThread, std::this_thread::get_id());
}

TEST_F(Messages, AWindowThatIsNotCreatedGetsNothing) {
    CTableWindow notCreated;
    // Without a handle a send gives 0 and a post is refused.
    EXPECT_EQ(notCreated.SendMessage(WM_HIT, 1, 1), 0);
    EXPECT_FALSE(notCreated.PostMessage(WM_HIT, 1, 1));
    EXPECT_TRUE(notCreated.log.empty());
}

} // namespace
