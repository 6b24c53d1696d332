/*
 * Presents a Qt list widget as a single-selection list box and turns Qt's signals into
 * notifications for the parent. MakeWidget builds the view from the window's styles; the item
 * methods find it again through ViewOf and report LB_ERR or do nothing while there is none. Items
 * live in the view alone: the text as the item's text, the caller's value under DataRole. Changes
 * the program makes run through Quietly, whose counter the selection handler checks before it
 * tells the parent.
 */
#include "CListBox.h"

#include "ControlSupport.h"
#include "ListItems.h"
#include "QtText.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int DataRole = Qt::UserRole;

class ListView : public QListWidget {
public:
    ListView(HWND window, QWidget* parent) : QListWidget(parent), m_window(window) {}
    // Selection changes made by the program notify nobody.
    int programChanges = 0;

protected:
    // Asks the parent for its colours at each paint, so a changed answer shows at the next
    // repaint. The fill comes first because the base class then draws the items over it.
    void paintEvent(QPaintEvent* event) override {
        const ControlColours colours = AskParentColours(m_window, WM_CTLCOLORLISTBOX);
        if (colours.answered && !colours.hollow) {
            // The painter is a temporary that ends with this statement. The base class opens its
            // own on the same viewport, and Qt allows one active painter per device.
            QPainter(viewport()).fillRect(viewport()->rect(), colours.background);
        }
        ApplyColours(*this, colours, QPalette::Base, QPalette::Text);
        QListWidget::paintEvent(event);
    }

private:
    HWND m_window;
};

// Gives null when the window has no widget or one of another kind, so callers test the result.
ListView* ViewOf(const CWnd& window) {
    return dynamic_cast<ListView*>(window.Widget());
}

// Includes the null test, so a method that gets past this check can use the view directly.
bool InRange(const ListView* view, int index) {
    return view != nullptr && index >= 0 && index < view->count();
}

// Runs a change of the program's without notifications.
template <class Change> void Quietly(ListView& view, Change change) {
    // A count rather than a flag: a quiet change nested in another leaves the outer one still
    // quiet when it ends.
    ++view.programChanges;
    change();
    --view.programChanges;
}

// The index must be in range already, since item() gives null for a row that does not exist.
QString TextAt(const ListView& view, int index) {
    return view.item(index)->text();
}

} // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTBOX, nullptr, style, rect, parent, id);
}

// Scroll bars, frame and the notify flag are fixed from the styles here; a later change of style
// does not reach them.
QWidget* CListBox::MakeWidget(QWidget* parent) {
    const HWND handle = GetSafeHwnd();
    auto* view = new ListView(handle, parent);
    const DWORD style = GetStyle();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setFrameShape((style & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0
                            ? QFrame::StyledPanel
                            : QFrame::NoFrame);
    // LBS_DISABLENOSCROLL is tested first, so it wins over WS_VSCROLL when both are set.
    view->setVerticalScrollBarPolicy((style & LBS_DISABLENOSCROLL) != 0 ? Qt::ScrollBarAlwaysOn
                                     : (style & WS_VSCROLL) != 0        ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy((style & WS_HSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    const bool notify = (style & LBS_NOTIFY) != 0;
    // The lambda holds the handle and the flag instead of this, and the view as context object
    // ends the connection when the view is destroyed.
    QObject::connect(view, &QListWidget::itemSelectionChanged, view, [view, handle, notify] {
        if (notify && view->programChanges == 0) {
            NotifyParent(handle, LBN_SELCHANGE);
        }
    });
    QObject::connect(view, &QListWidget::itemDoubleClicked, view, [handle, notify] {
        if (notify) {
            NotifyParent(handle, LBN_DBLCLK);
        }
    });
    return view;
}

int CListBox::AddString(LPCWSTR text) {
    ListView* view = ViewOf(*this);
    if (view == nullptr) {
        return LB_ERR;
    }
    const QString item = ToQString(text);
    // LBS_SORT is read at each call. Without it the index is the old count, which is the row an
    // appended item gets.
    const int index = (GetStyle() & LBS_SORT) != 0
                          ? ListItems::SortedPosition(
                                view->count(), [view](int i) { return TextAt(*view, i); }, item)
                          : view->count();
    Quietly(*view, [&] { view->insertItem(index, item); });
    return index;
}

// Ignores LBS_SORT and puts the item where it is told. With 3 items, both 3 and -1 append at row
// 3, while 4 and -2 are refused.
int CListBox::InsertString(int index, LPCWSTR text) {
    ListView* view = ViewOf(*this);
    if (view == nullptr || index < -1 || index > view->count()) {
        return LB_ERR;
    }
    const int position = index == -1 ? view->count() : index;
    Quietly(*view, [&] { view->insertItem(position, ToQString(text)); });
    return position;
}

int CListBox::DeleteString(UINT index) {
    ListView* view = ViewOf(*this);
    // The cast makes huge values negative, so an index of -1 passed as UINT is refused as well.
    if (!InRange(view, static_cast<int>(index))) {
        return LB_ERR;
    }
    // takeItem hands the item over to the caller, so it must be deleted here. Removing the
    // selected item can also change the selection, hence the quiet call.
    Quietly(*view, [&] { delete view->takeItem(static_cast<int>(index)); });
    return view->count();
}

void CListBox::ResetContent() {
    if (ListView* view = ViewOf(*this)) {
        Quietly(*view, [view] { view->clear(); });
    }
}

int CListBox::GetCount() const {
    const ListView* view = ViewOf(*this);
    return view != nullptr ? view->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    const ListView* view = ViewOf(*this);
    if (view == nullptr) {
        return LB_ERR;
    }
    // Asks for the selection and not the current row, because Qt can have a current item that is
    // not selected.
    const QList<QListWidgetItem*> selected = view->selectedItems();
    return selected.isEmpty() ? LB_ERR : view->row(selected.first());
}

int CListBox::SetCurSel(int index) {
    ListView* view = ViewOf(*this);
    if (view == nullptr || (index != -1 && !InRange(view, index))) {
        return LB_ERR;
    }
    // For -1 both the selection and the current row are cleared. Otherwise setCurrentRow also
    // selects, as the view is in single-selection mode, and the item is scrolled into sight.
    Quietly(*view, [&] {
        if (index == -1) {
            view->clearSelection();
            view->setCurrentRow(-1);
        } else {
            view->setCurrentRow(index);
            view->scrollToItem(view->item(index));
        }
    });
    return index == -1 ? LB_ERR : index;
}

int CListBox::GetText(int index, CString& text) const {
    const ListView* view = ViewOf(*this);
    if (!InRange(view, index)) {
        return LB_ERR;
    }
    text = FromQString(TextAt(*view, index));
    return text.GetLength();
}

int CListBox::GetText(int index, LPWSTR buffer) const {
    CString text;
    if (buffer == nullptr || GetText(index, text) == LB_ERR) {
        return LB_ERR;
    }
    // The extra character is the terminating null: "abc" copies 4 characters and returns 3.
    std::copy_n(text.GetString(), text.GetLength() + 1, buffer);
    return text.GetLength();
}

int CListBox::GetTextLen(int index) const {
    const ListView* view = ViewOf(*this);
    return InRange(view, index) ? static_cast<int>(TextAt(*view, index).size()) : LB_ERR;
}

DWORD_PTR CListBox::GetItemData(int index) const {
    const ListView* view = ViewOf(*this);
    // An item whose value was not set holds an invalid QVariant, which reads as 0.
    return InRange(view, index) ? static_cast<DWORD_PTR>(view->item(index)->data(DataRole).toULongLong())
                                : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    ListView* view = ViewOf(*this);
    if (!InRange(view, index)) {
        return LB_ERR;
    }
    view->item(index)->setData(DataRole, QVariant::fromValue(static_cast<qulonglong>(data)));
    return LB_OKAY;
}

void* CListBox::GetItemDataPtr(int index) const {
    return reinterpret_cast<void*>(GetItemData(index));
}

int CListBox::SetItemDataPtr(int index, void* data) {
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}

int CListBox::FindString(int start, LPCWSTR text) const {
    const ListView* view = ViewOf(*this);
    if (view == nullptr) {
        return LB_ERR;
    }
    // The last argument chooses between a match on the start of the text (false) and on the whole
    // text (true).
    return ListItems::Find(
        view->count(), start, [view](int i) { return TextAt(*view, i); }, ToQString(text), false);
}

int CListBox::FindStringExact(int start, LPCWSTR text) const {
    const ListView* view = ViewOf(*this);
    if (view == nullptr) {
        return LB_ERR;
    }
    return ListItems::Find(
        view->count(), start, [view](int i) { return TextAt(*view, i); }, ToQString(text), true);
}

int CListBox::GetTopIndex() const {
    const ListView* view = ViewOf(*this);
    if (view == nullptr || view->count() == 0) {
        return view != nullptr ? 0 : LB_ERR;
    }
    // The point is in viewport coordinates, so this is the item at the top left corner as scrolled
    // now.
    const QListWidgetItem* top = view->itemAt(0, 0);
    return top != nullptr ? view->row(top) : 0;
}

int CListBox::SetTopIndex(int index) {
    ListView* view = ViewOf(*this);
    if (!InRange(view, index)) {
        return LB_ERR;
    }
    view->scrollToItem(view->item(index), QAbstractItemView::PositionAtTop);
    return LB_OKAY;
}
