/*
 * Keeps posted messages in one mutex-guarded queue and hands them to their windows through
 * SendMessage. Post appends a message and asks Qt for a queued callback, which runs DispatchAll
 * until the queue is empty; deliveryScheduled keeps it to one outstanding request. WM_QUIT goes to
 * no window: its code is recorded and passed to the event loop.
 */
#include "MessageQueue.h"

#include "CWnd.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <deque>
#include <mutex>
#include <optional>

namespace {

struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct QueueState {
    std::mutex mutex;
    std::deque<PostedMessage> messages;
    bool deliveryScheduled = false;
    bool quitPosted = false;
    int quitCode = 0;
};

QueueState& State() {
    static QueueState state;
    return state;
}

// Copies the message out and releases the lock before it is delivered. A handler may post again,
// which would deadlock if the lock were still held.
std::optional<PostedMessage> TakeFirst() {
    QueueState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.messages.empty()) {
        return std::nullopt;
    }
    const PostedMessage first = state.messages.front();
    state.messages.pop_front();
    return first;
}

// The record is set even without an application object, so tests can read it. The exit itself is
// queued, so the handler that asked for it finishes first.
void Quit(int code) {
    {
        QueueState& state = State();
        const std::lock_guard lock(state.mutex);
        state.quitPosted = true;
        state.quitCode = code;
    }
    if (QCoreApplication::instance() != nullptr) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    }
}

// Called with the lock held: asks the event loop for one delivery round.
void ScheduleDelivery(QueueState& state) {
    QCoreApplication* application = QCoreApplication::instance();
    if (state.deliveryScheduled || application == nullptr) {
        return;
    }
    state.deliveryScheduled = true;
    QMetaObject::invokeMethod(
        application,
        [] {
            {
                // Cleared before delivery, not after: a handler may open a nested event loop, and
                // messages posted in there need a round of their own.
                const std::lock_guard lock(State().mutex);
                State().deliveryScheduled = false;
            }
            MessageQueue::DispatchAll();
        },
        Qt::QueuedConnection);
}

} // namespace

bool MessageQueue::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd::FromHandlePermanent(window) == nullptr) {
        return false;
    }
    QueueState& state = State();
    const std::lock_guard lock(state.mutex);
    state.messages.push_back({window, message, wParam, lParam});
    ScheduleDelivery(state);
    return true;
}

int MessageQueue::DispatchAll() {
    int delivered = 0;
    while (const std::optional<PostedMessage> posted = TakeFirst()) {
        // The loop goes on after WM_QUIT, so messages queued behind it are still delivered.
        if (posted->message == WM_QUIT) {
            Quit(static_cast<int>(posted->wParam));
        } else if (CWnd* window = CWnd::FromHandlePermanent(posted->window)) {
            window->SendMessage(posted->message, posted->wParam, posted->lParam);
        }
        ++delivered;
    }
    return delivered;
}

std::size_t MessageQueue::Pending() {
    const std::lock_guard lock(State().mutex);
    return State().messages.size();
}

void MessageQueue::DiscardFor(HWND window) {
    QueueState& state = State();
    const std::lock_guard lock(state.mutex);
    std::erase_if(state.messages, [window](const PostedMessage& m) { return m.window == window; });
}

bool MessageQueue::QuitPosted() {
    const std::lock_guard lock(State().mutex);
    return State().quitPosted;
}

int MessageQueue::QuitCode() {
    const std::lock_guard lock(State().mutex);
    return State().quitCode;
}

// Resets only the record; an exit already queued with Qt still takes place.
void MessageQueue::ClearQuit() {
    const std::lock_guard lock(State().mutex);
    State().quitPosted = false;
    State().quitCode = 0;
}

void PostQuitMessage(int exitCode) {
    Quit(exitCode);
}
