/*
 * Hands out cursor handles that are addresses of entries in one shared list, and puts the current
 * one on a Qt widget. LoadCursor turns a system id, a resource id or a resource name into an
 * entry, and an equal request gets the entry made before. SetCursor changes the current handle and
 * ShowCursor the display count; both then call Show, which works out the visible result from the
 * two together. Nothing here removes entries, so a handle keeps its meaning while the program
 * runs.
 */
#include "Cursor.h"

#include "CString.h"
#include "QtText.h"
#include "WndPrivate.h"
#include "resources/ResourceRegistry.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <deque>
#include <utility>

struct HCURSOR__ {
    bool system;
    WORD id;
    CString name;
    QCursor look;
};

namespace {

// A deque, because push_back leaves its existing elements where they are and the handles point at
// them; a vector would move them as it grows.
std::deque<HCURSOR__>& Cursors() {
    static std::deque<HCURSOR__> cursors;
    return cursors;
}

HCURSOR g_current = nullptr;
int g_displayCount = 0;

struct SystemCursor {
    WORD id;
    Qt::CursorShape shape;
};

constexpr SystemCursor SystemCursors[] = {
    {32512, Qt::ArrowCursor},        {32513, Qt::IBeamCursor},   {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},        {32646, Qt::SizeAllCursor}, {32648, Qt::ForbiddenCursor},
    {32649, Qt::PointingHandCursor},
};

HCURSOR Find(bool system, WORD id, const CString& name) {
    for (HCURSOR__& cursor : Cursors()) {
        if (cursor.system == system && cursor.id == id && cursor.name == name) {
            return &cursor;
        }
    }
    return nullptr;
}

HCURSOR Make(bool system, WORD id, const CString& name, const QCursor& look) {
    if (HCURSOR existing = Find(system, id, name)) {
        return existing;
    }
    Cursors().push_back({system, id, name, look});
    return &Cursors().back();
}

// A cursor picture among the program's resources, its hot spot at the top left; the arrow when the
// program has none under that name.
QCursor ResourceCursor(WORD id, const CString& name) {
    const auto bytes = name.IsEmpty() ? orvanta::resources::Find("CURSOR", id)
                                      : orvanta::resources::Find("CURSOR", ToQString(name).toStdString());
    const QImage picture =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(QPixmap::fromImage(picture), 0, 0);
}

// The widget of the window holding the mouse capture goes before the one under the pointer. With
// neither, nothing is shown now, but the handle and count stay set for the next call.
void Show() {
    QWidget* widget = Pointer().underMouse;
    if (CWnd* capture = CWnd::GetCapture(); capture != nullptr && capture->Widget() != nullptr) {
        widget = capture->Widget();
    }
    if (widget == nullptr) {
        return;
    }
    // The null test also guards the read of g_current->look below. One ShowCursor(FALSE) takes the
    // count from 0 to -1 and blanks the cursor; a matching ShowCursor(TRUE) returns it to 0 and
    // the look comes back.
    const bool hidden = g_current == nullptr || g_displayCount < 0;
    widget->setCursor(hidden ? QCursor(Qt::BlankCursor) : g_current->look);
}

} // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    if (instance == nullptr) {
        if (!IS_INTRESOURCE(name)) {
            return nullptr;
        }
        const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        for (const SystemCursor& system : SystemCursors) {
            if (system.id == id) {
                return Make(true, id, CString(), QCursor(system.shape));
            }
        }
        return nullptr;
    }
    // A request by id leaves the name empty and one by name leaves the id 0, so the two kinds stay
    // apart when Find compares both.
    const WORD id = IS_INTRESOURCE(name) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0;
    const CString resourceName = IS_INTRESOURCE(name) ? CString() : CString(name);
    return Make(false, id, resourceName, ResourceCursor(id, resourceName));
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    return LoadCursor(instance, name);
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = std::exchange(g_current, cursor);
    Show();
    return previous;
}

HCURSOR GetCursor() {
    return g_current;
}

int ShowCursor(BOOL show) {
    g_displayCount += show ? 1 : -1;
    Show();
    return g_displayCount;
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = POINT{Pointer().globalPos.x(), Pointer().globalPos.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // GetCursorPos reads this stored position, not Qt's, so it is set here along with the real
    // pointer.
    Pointer().globalPos = QPoint(x, y);
    QCursor::setPos(x, y);
    return TRUE;
}

WORD PlatformCursor::ResourceIdOf(HCURSOR cursor) {
    return cursor != nullptr && !cursor->system ? cursor->id : 0;
}

bool PlatformCursor::IsSystemCursor(HCURSOR cursor, LPCWSTR systemName) {
    return cursor != nullptr && cursor->system && IS_INTRESOURCE(systemName) &&
           cursor->id == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(systemName));
}
