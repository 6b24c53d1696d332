/*
 * Carries the item, selection and text operations of a combo box to a QComboBox, and its signals
 * back to the parent as notifications. The item methods look the widget up through ViewOf, check
 * the index, and report CB_ERR when either fails, so calls before the widget exists do no harm.
 * Changes made by the program raise programChanges for their duration, and the index signal is
 * passed on only while that counter is 0. Window text messages are answered from the widget's
 * current text.
 */
#include "CComboBox.h"

#include "ControlSupport.h"
#include "ListItems.h"
#include "QtText.h"
#include "WideText.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The role under which an item's program data is kept, apart from its text.
constexpr int DataRole = Qt::UserRole;

class ComboView : public QComboBox {
public:
    using QComboBox::QComboBox;
    // A count rather than a flag, so that a nested change does not turn notifications back on when
    // it ends before the outer one.
    int programChanges = 0;
};

// Null when the window has no widget yet or its widget is of another kind.
ComboView* ViewOf(const CWnd& window) {
    return dynamic_cast<ComboView*>(window.Widget());
}

// Also false for a null view, so callers need no separate null check before using an index.
bool InRange(const ComboView* view, int index) {
    return view != nullptr && index >= 0 && index < view->count();
}

QString TextAt(const ComboView& view, int index) {
    return view.itemText(index);
}

// Runs a change of the program's without notifications. The platform's combo box selects the first item
// that arrives in an empty box; this one keeps what was selected, and the edit's text.
template <class Change> void Quietly(ComboView& view, Change change) {
    // Raised before the change and lowered only after the selection is put back, since both steps
    // can emit currentIndexChanged.
    ++view.programChanges;
    const int selected = view.currentIndex();
    const QString edited = view.isEditable() ? view.currentText() : QString();
    change();
    // Only an unwanted new selection is undone. The edit's text was read before the change,
    // because selecting an item overwrites it and clearing the selection does not bring it back.
    if (selected == -1 && view.currentIndex() != -1) {
        view.setCurrentIndex(-1);
        if (view.isEditable()) {
            view.setEditText(edited);
        }
    }
    --view.programChanges;
}

} // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_COMBOBOX, nullptr, style, rect, parent, id);
}

// setEditable comes before the connections because lineEdit() is null until the box is editable.
// The lambdas hold the window handle, and view as context object ends the connections with the
// widget.
QWidget* CComboBox::MakeWidget(QWidget* parent) {
    const HWND handle = GetSafeHwnd();
    auto* view = new ComboView(parent);
    view->setEditable((GetStyle() & CBS_TYPEMASK) != CBS_DROPDOWNLIST);
    // By default Qt adds typed text to the list when Enter is pressed; here the list changes only
    // through the item methods.
    view->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(view, &QComboBox::currentIndexChanged, view, [view, handle] {
        if (view->programChanges == 0) {
            NotifyParent(handle, CBN_SELCHANGE);
        }
    });
    // textEdited fires for typing but not for text set by code, so this notification needs no look
    // at programChanges.
    if (QLineEdit* edit = view->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, view,
                         [handle] { NotifyParent(handle, CBN_EDITCHANGE); });
    }
    return view;
}

// The last argument, the requested height, is ignored in favour of the widget's size hint.
void CComboBox::PlaceWidget(int x, int y, int width, int) {
    Widget()->setGeometry(x, y, width, Widget()->sizeHint().height());
}

int CComboBox::AddString(LPCWSTR text) {
    ComboView* view = ViewOf(*this);
    if (view == nullptr) {
        return CB_ERR;
    }
    // The position is worked out before the insertion: with CBS_SORT from the texts already in the
    // list, otherwise the end.
    const QString item = ToQString(text);
    const int index = (GetStyle() & CBS_SORT) != 0
                          ? ListItems::SortedPosition(
                                view->count(), [view](int i) { return TextAt(*view, i); }, item)
                          : view->count();
    Quietly(*view, [&] { view->insertItem(index, item); });
    return index;
}

int CComboBox::InsertString(int index, LPCWSTR text) {
    ComboView* view = ViewOf(*this);
    // An index equal to the count is allowed and appends. With 3 items, -1 and 3 both insert at 3,
    // while 4 gives CB_ERR.
    if (view == nullptr || index < -1 || index > view->count()) {
        return CB_ERR;
    }
    const int position = index == -1 ? view->count() : index;
    Quietly(*view, [&] { view->insertItem(position, ToQString(text)); });
    return position;
}

int CComboBox::DeleteString(UINT index) {
    ComboView* view = ViewOf(*this);
    // An index too large for int turns negative in the cast, and InRange refuses it.
    if (!InRange(view, static_cast<int>(index))) {
        return CB_ERR;
    }
    Quietly(*view, [&] { view->removeItem(static_cast<int>(index)); });
    return view->count();
}

void CComboBox::ResetContent() {
    if (ComboView* view = ViewOf(*this)) {
        Quietly(*view, [view] { view->clear(); });
    }
}

int CComboBox::GetCount() const {
    const ComboView* view = ViewOf(*this);
    return view != nullptr ? view->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    const ComboView* view = ViewOf(*this);
    return view != nullptr && view->currentIndex() >= 0 ? view->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    ComboView* view = ViewOf(*this);
    if (view == nullptr || (index != -1 && !InRange(view, index))) {
        return CB_ERR;
    }
    // Silences the index signal by hand instead of through Quietly, which would undo a new
    // selection in a box that had none.
    ++view->programChanges;
    view->setCurrentIndex(index);
    if (index == -1 && view->isEditable()) {
        view->setEditText(QString());
    }
    --view->programChanges;
    return index == -1 ? CB_ERR : index;
}

// An item never given data reads as 0. The error value is CB_ERR widened to all bits set, so data
// of that same value can't be told from a failure.
DWORD_PTR CComboBox::GetItemData(int index) const {
    const ComboView* view = ViewOf(*this);
    return InRange(view, index) ? static_cast<DWORD_PTR>(view->itemData(index, DataRole).toULongLong())
                                : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    ComboView* view = ViewOf(*this);
    if (!InRange(view, index)) {
        return CB_ERR;
    }
    view->setItemData(index, QVariant::fromValue(static_cast<qulonglong>(data)), DataRole);
    return CB_OKAY;
}

int CComboBox::GetLBText(int index, CString& text) const {
    const ComboView* view = ViewOf(*this);
    if (!InRange(view, index)) {
        return CB_ERR;
    }
    text = FromQString(TextAt(*view, index));
    return text.GetLength();
}

int CComboBox::GetLBText(int index, LPWSTR buffer) const {
    CString text;
    if (buffer == nullptr || GetLBText(index, text) == CB_ERR) {
        return CB_ERR;
    }
    // The extra character is the terminating null.
    std::copy_n(text.GetString(), text.GetLength() + 1, buffer);
    return text.GetLength();
}

int CComboBox::GetLBTextLen(int index) const {
    const ComboView* view = ViewOf(*this);
    return InRange(view, index) ? static_cast<int>(TextAt(*view, index).size()) : CB_ERR;
}

int CComboBox::FindStringExact(int start, LPCWSTR text) const {
    const ComboView* view = ViewOf(*this);
    if (view == nullptr) {
        return CB_ERR;
    }
    return ListItems::Find(
        view->count(), start, [view](int i) { return TextAt(*view, i); }, ToQString(text), true);
}

int CComboBox::SelectString(int start, LPCWSTR text) {
    const ComboView* view = ViewOf(*this);
    if (view == nullptr) {
        return CB_ERR;
    }
    // The last argument is false here, for a match on the beginning, and true in FindStringExact,
    // for the whole text.
    const int found = ListItems::Find(
        view->count(), start, [view](int i) { return TextAt(*view, i); }, ToQString(text), false);
    return found < 0 ? CB_ERR : SetCurSel(found);
}

BOOL CComboBox::LimitText(int maxChars) {
    const ComboView* view = ViewOf(*this);
    if (view == nullptr || view->lineEdit() == nullptr) {
        return FALSE;
    }
    // Zero or a negative limit means practically no limit.
    view->lineEdit()->setMaxLength(maxChars <= 0 ? 0x7FFFFFFE : maxChars);
    return TRUE;
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    ComboView* view = ViewOf(*this);
    if (view == nullptr) {
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
    switch (message) {
    // The base class handles the text first. A drop-down list has no edit to put it in and answers
    // CB_ERR; WM_GETTEXT then still gives the selected item's text.
    case WM_SETTEXT:
        CWnd::DefWindowProc(message, wParam, lParam);
        if (view->isEditable()) {
            view->setEditText(ToQString(reinterpret_cast<LPCWSTR>(lParam)));
            return TRUE;
        }
        return CB_ERR;
    case WM_GETTEXT: {
        const CString text = FromQString(view->currentText());
        lstrcpynW(reinterpret_cast<LPWSTR>(lParam), text, static_cast<int>(wParam));
        // Measures what was copied, not the whole text: "abcdef" with wParam 4 copies "abc" and
        // returns 3. With room for 0 characters the buffer is not measured.
        return lParam != 0 && wParam != 0 ? lstrlenW(reinterpret_cast<LPCWSTR>(lParam)) : 0;
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(view->currentText().size());
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
