/*
 * Turns icon requests into shared handles, and handles into Qt icons. A request with a null
 * instance and a number is tried against the system's icons first, then against the compiled-in
 * resources. Both ways look up a text key in one common store before adding to it, which is why a
 * repeated request yields the same handle. A handle is the address of its stored record, and the
 * QIconOf functions read the picture from there.
 */
#include "Icon.h"

#include "QtText.h"
#include "resources/ResourceRegistry.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>

#include <deque>
#include <string>

// isStandard decides which field counts: `standard` when true, `image` when false. The other one
// is only a filler.
struct HICON__ {
    std::string key;
    QImage image;
    QStyle::StandardPixmap standard;
    bool isStandard;
};

namespace {

// Handles point into this container. A deque keeps its elements in place when one is appended at
// the end; a vector would move them and leave old handles dangling.
std::deque<HICON__>& Icons() {
    static std::deque<HICON__> icons;
    return icons;
}

HICON Remembered(const std::string& key) {
    for (HICON__& icon : Icons()) {
        if (icon.key == key) {
            return &icon;
        }
    }
    return nullptr;
}

struct SystemIcon {
    WORD id;
    QStyle::StandardPixmap standard;
};

constexpr SystemIcon SystemIcons[] = {
    {32512, QStyle::SP_DesktopIcon},           {32513, QStyle::SP_MessageBoxCritical},
    {32514, QStyle::SP_MessageBoxQuestion},    {32515, QStyle::SP_MessageBoxWarning},
    {32516, QStyle::SP_MessageBoxInformation},
};

HICON LoadSystemIcon(WORD id) {
    for (const SystemIcon& system : SystemIcons) {
        if (system.id == id) {
            // The prefix keeps a system icon apart from a program resource with the same number.
            const std::string key = "system:" + std::to_string(id);
            if (HICON known = Remembered(key)) {
                return known;
            }
            // Only the kind of picture is stored. It is fetched from the style in QIconOf, so it
            // follows the style in force at that time.
            return &Icons().emplace_back(HICON__{key, QImage(), system.standard, true});
        }
    }
    return nullptr;
}

HICON LoadResourceIcon(LPCWSTR name) {
    const bool byNumber = IS_INTRESOURCE(name);
    // For a numbered resource the pointer value itself is the number and must not be read as text.
    const unsigned id = byNumber ? static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)) : 0;
    const std::string text = byNumber ? std::to_string(id) : ToQString(name).toStdString();
    const std::string key = "resource:" + text;
    if (HICON known = Remembered(key)) {
        return known;
    }
    const auto bytes =
        byNumber ? orvanta::resources::Find("ICON", id) : orvanta::resources::Find("ICON", text);
    // Failures are not remembered, so a later request for the same name searches again.
    if (bytes.empty()) {
        return nullptr;
    }
    QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (image.isNull()) {
        return nullptr;
    }
    return &Icons().emplace_back(HICON__{key, std::move(image), QStyle::SP_DesktopIcon, false});
}

} // namespace

HICON LoadIcon(HINSTANCE instance, LPCWSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    // A number that is no system icon falls through to the program's resources.
    if (instance == nullptr && IS_INTRESOURCE(name)) {
        if (HICON system = LoadSystemIcon(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)))) {
            return system;
        }
    }
    return LoadResourceIcon(name);
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return LoadIcon(instance, name);
}

BOOL DestroyIcon(HICON icon) {
    return icon != nullptr ? TRUE : FALSE;
}

QIcon QIconOf(HICON icon) {
    if (icon == nullptr) {
        return QIcon();
    }
    if (icon->isStandard) {
        // Standard pictures belong to the application's style; without one the result is an empty
        // icon.
        return QApplication::style() != nullptr ? QApplication::style()->standardIcon(icon->standard)
                                                : QIcon();
    }
    return QIcon(QPixmap::fromImage(icon->image));
}

QIcon QIconOf(HICON big, HICON small) {
    constexpr int StandardSize = 32;
    QIcon combined;
    // Null handles are skipped, so two nulls give an empty QIcon.
    for (const HICON icon : {big, small}) {
        if (icon != nullptr) {
            // A standard icon has no size of its own and is requested at 32 pixels; a resource
            // image goes in at its own size.
            combined.addPixmap(icon->isStandard ? QIconOf(icon).pixmap(StandardSize)
                                                : QPixmap::fromImage(icon->image));
        }
    }
    return combined;
}
