/*
 * Shows a message box and returns the id of the button that answered it. MessageBox packs the
 * request into a ModalLoop and hands it to ModalScript::Run with two ways to answer: the default
 * button, or a Qt box for a person. Both record their answer in the loop, from which the result is
 * read at the end. The button table determines the buttons shown, the default and which scripted
 * answers are accepted.
 */
#include "MessageBox.h"

#include "CWinApp.h"
#include "CWnd.h"
#include "ModalScript.h"
#include "QtText.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <span>

namespace {

// `count` tells how many of the three slots are in use; the rest are zero.
struct ButtonSet {
    UINT type;
    int buttons[3];
    int count;
};

constexpr ButtonSet ButtonSets[] = {
    {MB_OK, {IDOK}, 1},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, 2},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 3},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, 3},
    {MB_YESNO, {IDYES, IDNO}, 2},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, 2},
};

std::span<const int> ButtonsOf(UINT type) {
    for (const ButtonSet& set : ButtonSets) {
        // The type also carries icon and default-button bits, which must be masked off before
        // comparing.
        if (set.type == (type & MB_TYPEMASK)) {
            return {set.buttons, static_cast<std::size_t>(set.count)};
        }
    }
    // An unknown button set falls back to a lone OK, so the span is never empty and buttons[0] or
    // back() is valid for the callers.
    return {ButtonSets[0].buttons, 1};
}

// A default past the last button is the first, as on the platform.
int DefaultButton(UINT type) {
    const std::span<const int> buttons = ButtonsOf(type);
    // The shift turns the default-button bits into an index from zero. For MB_YESNO, index 1 gives
    // IDNO, while index 2 is out of range and gives IDYES.
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

QMessageBox::StandardButton QtButtonOf(int id) {
    switch (id) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    // Covers IDOK as well as any id without a case.
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon QtIconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The platform's box for a person.
int AskPerson(HWND owner, const ModalLoop& loop) {
    // An owner without a window object leaves the box without a parent.
    const CWnd* window = CWnd::FromHandle(owner);
    QMessageBox box(QtIconOf(loop.type), ToQString(loop.caption), ToQString(loop.text), QMessageBox::NoButton,
                    window != nullptr ? window->Widget() : nullptr);
    const std::span<const int> buttons = ButtonsOf(loop.type);
    for (const int id : buttons) {
        box.addButton(QtButtonOf(id));
    }
    box.setDefaultButton(QtButtonOf(DefaultButton(loop.type)));
    // Closing the box needs an answer too. Where there is a Cancel button it stands for that;
    // otherwise the last button does, which is No for MB_YESNO and OK for MB_OK.
    const bool canCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();
    box.setEscapeButton(box.button(canCancel ? QMessageBox::Cancel : QtButtonOf(buttons.back())));
    box.exec();
    // Qt reports the button object, so it is matched back to the platform's id through the same
    // mapping that added it.
    for (const int id : buttons) {
        if (box.clickedButton() == box.button(QtButtonOf(id))) {
            return id;
        }
    }
    // Reached when the clicked button matches none of the set.
    return canCancel ? IDCANCEL : DefaultButton(loop.type);
}

} // namespace

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    ModalLoop loop;
    loop.kind = ModalKind::MessageBox;
    // Only a null caption is replaced; an empty one stays empty.
    loop.caption = caption != nullptr ? caption : u"Error";
    loop.text = text;
    loop.type = type;
    // The span refers to the constant table, so the hook can safely hold a copy of it.
    const std::span<const int> buttons = ButtonsOf(type);
    // A box can only answer with one of its buttons; a script's other answer counts as the default.
    loop.endHook = [&loop, buttons, type](INT_PTR result) {
        const bool isButton = std::find(buttons.begin(), buttons.end(), result) != buttons.end();
        loop.MarkEnded(isButton ? result : DefaultButton(type));
    };
    // The first callback answers with the default button and shows nothing; the second opens the
    // box and waits. Both refer to the local `loop`, so they must not be kept beyond this call.
    ModalScript::Run(
        loop, [&loop, type] { loop.MarkEnded(DefaultButton(type)); },
        [&loop, owner] { loop.MarkEnded(AskPerson(owner, loop)); });
    return static_cast<int>(loop.Result());
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBox(owner, text, caption, type);
}

// The box belongs to the main window if there is one and carries the program's name as caption.
// The unnamed last parameter is ignored.
int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
    const CWnd* main = AfxGetMainWnd();
    return MessageBox(main != nullptr ? main->GetSafeHwnd() : nullptr, text, AfxGetAppName(), type);
}
