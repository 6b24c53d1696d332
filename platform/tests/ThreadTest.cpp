// Threads of the program's own: the routine runs with its parameter, a wait joins it and its result is
// read; a wait that runs out leaves it running; a closed handle lets it run on by itself.
#include "classlib/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

// State shared by a test and the thread it starts. The thread holds only a bare pointer to it, so
// a test must not leave its scope before the thread has finished with the object.
struct Work {
    std::promise<void> release;
    // Taken from release, so it must be declared after it: members are built in the order they are
    // declared.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> runs{0};
    std::atomic<DWORD> ranOn{0};
    std::promise<void> finished;
};

// Notes its own thread id, then blocks until the test sets release. That gate lets a test look at
// a thread that is certain to be still running. The count goes up before finished is set, so
// whoever waits on finished sees runs at 1.
DWORD Routine(LPVOID parameter) {
    auto& work = *static_cast<Work*>(parameter);
    work.ranOn = GetCurrentThreadId();
    work.released.wait();
    ++work.runs;
    work.finished.set_value();
    return 42;
}

TEST(Thread, AWaitJoinsTheThreadAndItsResultIsRead) {
    Work work;
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, Routine, &work, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0U);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    // The gate is still shut, so the routine cannot have returned and no real result can be read
    // yet.
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT) << "it waits for its release";
    work.release.set_value();
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(work.runs, 1);
    EXPECT_EQ(work.ranOn.load(), id);
    EXPECT_NE(GetCurrentThreadId(), id);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42U);
    // Joining does not use up the handle: waiting again succeeds at once, until CloseHandle.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0) << "a second wait finds it ended";
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED) << "a closed handle";
    EXPECT_FALSE(GetExitCodeThread(thread, &code));
}

TEST(Thread, AClosedHandleLetsTheThreadRunOnByItself) {
    Work work;
    std::future<void> finished = work.finished.get_future();
    const HANDLE thread = CreateThread(nullptr, 0, Routine, &work, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    work.release.set_value();
    // With the handle closed there is nothing to join, so finished is the only sign that the
    // routine has done its counting. Without this wait, work could be destroyed under the running
    // thread.
    finished.wait();
    EXPECT_EQ(work.runs, 1);
}

// The thread needs its own handle, which exists only once CreateThread has returned, so it blocks
// on the future until the test hands the handle over. The wait's answer becomes the exit code,
// where the test reads it.
DWORD WaitForItself(LPVOID parameter) {
    auto* self = static_cast<std::shared_future<HANDLE>*>(parameter);
    return WaitForSingleObject(self->get(), INFINITE);
}

TEST(Thread, WhatCannotBeStartedOrWaitedForIsRefused) {
    Work work;
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, &work, 0, nullptr), nullptr);
    EXPECT_EQ(CreateThread(nullptr, 0, Routine, &work, CREATE_SUSPENDED, nullptr), nullptr);
    int notAThread = 0;
    // The address of a plain int is not null, yet it is refused at once even with an endless
    // timeout.
    EXPECT_EQ(WaitForSingleObject(&notAThread, INFINITE), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);

    std::promise<HANDLE> handle;
    std::shared_future<HANDLE> self = handle.get_future().share();
    const HANDLE thread = CreateThread(nullptr, 0, WaitForItself, &self, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    handle.set_value(thread);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, WAIT_FAILED) << "a thread cannot join itself";
    CloseHandle(thread);
    EXPECT_EQ(work.runs, 0);
}

} // namespace
