/*
 * Runs routines on std::thread behind opaque handles. CreateThread records a shared ThreadState
 * under its own address, and the new thread keeps a second share. The routine's result and the
 * done flag pass through the state's lock and condition variable to the waiting and exit code
 * calls. Closing a handle removes it from the map, then joins or detaches the thread.
 */
#include "Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct ThreadState {
    std::thread thread;
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    // STILL_ACTIVE is 259, so a routine that returns 259 looks as if it were still running.
    DWORD exitCode = STILL_ACTIVE;
    DWORD id = 0;

    ~ThreadState() {
        // A handle never closed at the program's end: the thread is left to the system.
        if (thread.joinable()) {
            // Destroying a joinable std::thread would call std::terminate.
            thread.detach();
        }
    }
};

std::mutex g_threadsLock;
std::map<HANDLE, std::shared_ptr<ThreadState>> g_threads;
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

std::shared_ptr<ThreadState> StateOf(HANDLE handle) {
    std::lock_guard guard(g_threadsLock);
    const auto found = g_threads.find(handle);
    return found != g_threads.end() ? found->second : nullptr;
}

void Join(ThreadState& state) {
    // The lock lets one of several waiters join; the others then find the thread no longer
    // joinable.
    std::lock_guard guard(g_threadsLock);
    if (state.thread.joinable()) {
        state.thread.join();
    }
}

} // namespace

DWORD GetCurrentThreadId() {
    if (t_threadId == 0) {
        // Threads not made by CreateThread get their number on first asking, from the same
        // counter.
        t_threadId = g_nextThreadId++;
    }
    return t_threadId;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId) {
    if (start == nullptr || (creationFlags & CREATE_SUSPENDED) != 0) {
        return nullptr;
    }
    auto state = std::make_shared<ThreadState>();
    state->id = g_nextThreadId++;
    const DWORD id = state->id;
    // The routine holds the state only through its own copy, so a closed handle leaves it alone.
    state->thread = std::thread(
        [state = state.get(), keep = std::shared_ptr<ThreadState>(state), start, parameter, id]() mutable {
            // Set before the routine runs, so GetCurrentThreadId inside it gives the number the
            // creator receives.
            t_threadId = id;
            const DWORD result = start(parameter);
            {
                // Changing done under the lock keeps a waiter from missing the notification
                // between its check and its sleep.
                std::lock_guard guard(state->lock);
                state->exitCode = result;
                state->done = true;
            }
            state->ended.notify_all();
            // After CloseHandle this may be the last share, so the state must not be touched
            // below.
            keep.reset();
        });
    // Taken before the move below empties state.
    const HANDLE handle = state.get();
    {
        std::lock_guard guard(g_threadsLock);
        g_threads.emplace(handle, std::move(state));
    }
    if (threadId != nullptr) {
        *threadId = id;
    }
    return handle;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    const std::shared_ptr<ThreadState> state = StateOf(handle);
    // A thread waiting for itself would never see done set.
    if (state == nullptr || state->id == GetCurrentThreadId()) {
        return WAIT_FAILED;
    }
    {
        std::unique_lock guard(state->lock);
        const auto isDone = [&] { return state->done; };
        if (milliseconds == INFINITE) {
            state->ended.wait(guard, isDone);
        } else if (!state->ended.wait_for(guard, std::chrono::milliseconds(milliseconds), isDone)) {
            return WAIT_TIMEOUT;
        }
    }
    Join(*state);
    return WAIT_OBJECT_0;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    const std::shared_ptr<ThreadState> state = StateOf(thread);
    if (state == nullptr || exitCode == nullptr) {
        return FALSE;
    }
    std::lock_guard guard(state->lock);
    *exitCode = state->exitCode;
    return TRUE;
}

bool CloseThreadHandle(HANDLE handle) {
    std::shared_ptr<ThreadState> state;
    {
        std::lock_guard guard(g_threadsLock);
        const auto found = g_threads.find(handle);
        if (found == g_threads.end()) {
            return false;
        }
        // The local share keeps the state alive after the erase, and the map's lock is released
        // before any join.
        state = std::move(found->second);
        g_threads.erase(found);
    }
    bool done = false;
    {
        std::lock_guard guard(state->lock);
        done = state->done;
    }
    if (done && state->thread.joinable()) {
        state->thread.join();
    } else if (state->thread.joinable()) {
        state->thread.detach();
    }
    return true;
}
