/*
 * Places and finds list items by their text without regard to case, reading each item through a
 * callback so that the caller's storage doesn't matter.
 */
#include "ListItems.h"

namespace ListItems {

int SortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text) {
    int position = 0;
    // With <=, equal texts keep their order of arrival: "bee" goes to position 2 in "ant", "Bee",
    // "cat".
    while (position < count && QString::compare(textAt(position), text, Qt::CaseInsensitive) <= 0) {
        ++position;
    }
    return position;
}

int Find(int count, int start, const std::function<QString(int)>& textAt, const QString& text, bool exact) {
    if (count <= 0 || start >= count) {
        return -1;
    }
    // With start 1 and count 4 the order is 2, 3, 0, 1, so the start item itself is tried last.
    const int first = start < 0 ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        const QString item = textAt(index);
        const bool matches = exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0
                                   : item.startsWith(text, Qt::CaseInsensitive);
        if (matches) {
            return index;
        }
    }
    return -1;
}

} // namespace ListItems
