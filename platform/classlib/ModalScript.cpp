/*
 * Decides who answers a modal loop. Run tries the next queued step, then the default answer if
 * nobody is there, and otherwise hands over to the interactive loop. Steps and log lines are
 * static and shared by all loops, so they last from one test to the next until cleared.
 */
#include "ModalScript.h"

#include "PlatformClock.h"
#include "QtText.h"

#include <QDebug>
#include <QGuiApplication>

#include <deque>
#include <utility>

namespace {

std::deque<ModalScript::Step>& Steps() {
    static std::deque<ModalScript::Step> steps;
    return steps;
}

std::vector<CString>& Lines() {
    static std::vector<CString> lines;
    return lines;
}

LPCWSTR KindName(ModalKind kind) {
    switch (kind) {
    case ModalKind::MessageBox:
        return u"MessageBox";
    case ModalKind::FileDialog:
        return u"FileDialog";
    case ModalKind::Dialog:
        break;
    }
    return u"Dialog";
}

void LogDefault(const ModalLoop& loop) {
    CString line;
    line.Format(u"%s \"%s\": %s => %d", KindName(loop.kind), loop.caption.GetString(), loop.text.GetString(),
                static_cast<int>(loop.Result()));
    qInfo().noquote() << ToQString(line);
    Lines().push_back(line);
}

} // namespace

void ModalLoop::End(INT_PTR result) {
    // With a hook set, nothing is marked here: the hook's owner must call MarkEnded, or Ended()
    // stays false.
    if (endHook) {
        endHook(result);
    } else {
        MarkEnded(result);
    }
}

void ModalLoop::Choose(LPCWSTR path) {
    // Stored before End, which may already wake the code that reads ChosenPath.
    m_path = path;
    End(1);
}

void ModalLoop::MarkEnded(INT_PTR result) {
    m_ended = true;
    m_result = result;
    if (exitNested) {
        exitNested();
    }
}

void ModalScript::Queue(Step step) {
    Steps().push_back(std::move(step));
}

void ModalScript::QueueResult(INT_PTR result) {
    Queue([result](ModalLoop& loop) { loop.End(result); });
}

void ModalScript::QueueFile(LPCWSTR path) {
    // Copied, because the step runs later, when the caller's buffer may be gone.
    const CString chosen(path);
    Queue([chosen](ModalLoop& loop) { loop.Choose(chosen); });
}

std::size_t ModalScript::Pending() {
    return Steps().size();
}

void ModalScript::Clear() {
    Steps().clear();
}

const std::vector<CString>& ModalScript::Log() {
    return Lines();
}

void ModalScript::ClearLog() {
    Lines().clear();
}

bool ModalScript::Unattended() {
    return PlatformClock::IsVirtual() || QGuiApplication::platformName() == u"offscreen"_qs;
}

void ModalScript::Run(ModalLoop& loop, const std::function<void()>& answerDefault,
                      const std::function<void()>& interactive) {
    // A loop that ended before it got here uses up no step.
    if (loop.Ended()) {
        return;
    }
    if (!Steps().empty()) {
        // Taken off the queue before it runs, so a modal loop opened by this step gets the next
        // step and not the same one again.
        const Step step = std::move(Steps().front());
        Steps().pop_front();
        step(loop);
        if (loop.Ended()) {
            return;
        }
    }
    if (Unattended()) {
        answerDefault();
        LogDefault(loop);
        return;
    }
    interactive();
}
