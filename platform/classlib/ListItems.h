// The item rules list boxes and combo boxes share. Platform layer only.
#pragma once

#include "WinTypes.h"

#include <QString>

#include <functional>

namespace ListItems {

// Where a sorted list takes `text`: after every item that does not sort after it.
int SortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text);
// From after `start` (-1: from the top), wrapping round; -1 when none matches.
int Find(int count, int start, const std::function<QString(int)>& textAt, const QString& text, bool exact);

} // namespace ListItems
