// Modal loops (CDialog::DoModal, message boxes, file dialogs) and the script that answers them in tests.
//
// When a modal loop starts, it first runs the next step a test queued: the step sees what the loop shows
// and may do anything a person could (type, click, advance the virtual clock, which keeps timers and
// posted messages going inside the loop) before it ends the loop. With no step queued, or when the step
// leaves the loop running, a loop that nobody could answer (the offscreen platform, or virtual time)
// ends with its default answer and logs what it showed, so nothing blocks. Otherwise a nested event loop
// runs until the loop is ended, dispatching events, timers and posted messages as the main loop does.
//
//     ModalScript::QueueResult(IDYES);                          // the next box answers Yes
//     ModalScript::QueueFile(u"/tmp/game.chs");                 // the next file dialog picks this file
//     ModalScript::Queue([](ModalLoop& loop) { loop.End(IDOK); });
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <functional>
#include <vector>

class CDialog;

enum class ModalKind { Dialog, MessageBox, FileDialog };

// What a modal loop shows, and how it ends.
class ModalLoop {
public:
    ModalKind kind = ModalKind::Dialog;
    CDialog* dialog = nullptr; // a dialog's loop
    CString caption;
    CString text;          // a box's text; a file dialog's proposed file name
    UINT type = 0;         // a box's MB_* flags; a file dialog's OFN_* flags
    bool openFile = false; // a file dialog for opening (else for saving)
    CString filter;        // a file dialog's filter, "desc|*.X||"
    CString defaultExtension;
    CString folder; // a file dialog's start folder

    // Ends the loop with this result (a dialog's through EndDialog).
    void End(INT_PTR result);
    // File dialogs: this file is chosen (the result is IDOK).
    void Choose(LPCWSTR path);

    bool Ended() const { return m_ended; }
    INT_PTR Result() const { return m_result; }
    const CString& ChosenPath() const { return m_path; }

    // Platform layer: how the owner ends (a dialog's EndDialog), and marking the end.
    std::function<void(INT_PTR)> endHook;
    std::function<void()> exitNested;
    void MarkEnded(INT_PTR result);

private:
    bool m_ended = false;
    INT_PTR m_result = 0;
    CString m_path;
};

class ModalScript {
public:
    using Step = std::function<void(ModalLoop& loop)>;
    // Steps run one a loop, in the order queued.
    static void Queue(Step step);
    static void QueueResult(INT_PTR result);
    static void QueueFile(LPCWSTR path);
    static std::size_t Pending();
    static void Clear();

    // One line for each loop that ended with its default answer: what it showed and the answer.
    static const std::vector<CString>& Log();
    static void ClearLog();

    // True when nobody could answer a loop: the offscreen platform, or virtual time.
    static bool Unattended();

    // Platform layer: runs a loop that has started. answerDefault gives the default answer; interactive
    // runs the loop for a person until it ends.
    static void Run(ModalLoop& loop, const std::function<void()>& answerDefault,
                    const std::function<void()>& interactive);
};
