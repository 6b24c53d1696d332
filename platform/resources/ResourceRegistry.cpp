/*
 * Keeps one table of embedded resources, filled by Registration objects and read by Find, with
 * type and name folded to lower case on both sides. The spans it hands out refer to the registered
 * bytes themselves, without copying. ResolvePath is separate: it walks a client's path one
 * component at a time through the real folders.
 */
#include "ResourceRegistry.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

namespace orvanta::resources {

namespace {

std::string Folded(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

using Key = std::pair<std::string, std::string>;

// A static inside the function is made on first use, so registrations that run during static
// initialisation find it ready whatever their order.
std::map<Key, std::span<const std::byte>>& Table() {
    static std::map<Key, std::span<const std::byte>> table;
    return table;
}

// The entry of folder whose name matches without regard to case (ASCII letters).
std::optional<std::filesystem::path> FindFolded(const std::filesystem::path& folder,
                                                const std::string& name) {
    std::error_code error;
    const std::string wanted = Folded(name);
    // A folder that cannot be opened sets error and gives an empty loop, hence no match. If
    // several names match, the first one listed wins.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (Folded(entry.path().filename().string()) == wanted) {
            return entry.path();
        }
    }
    return std::nullopt;
}

} // namespace

Registration::Registration(const EmbeddedResource* table) {
    for (; table->type != nullptr; ++table) {
        const auto* begin = reinterpret_cast<const std::byte*>(table->begin);
        const auto* end = reinterpret_cast<const std::byte*>(table->end);
        // Registering the same type and name again replaces the earlier entry.
        Table()[{Folded(table->type), Folded(table->name)}] = std::span(begin, end);
    }
}

std::span<const std::byte> Find(std::string_view type, std::string_view name) {
    const auto found = Table().find({Folded(type), Folded(name)});
    return found == Table().end() ? std::span<const std::byte>() : found->second;
}

std::span<const std::byte> Find(std::string_view type, unsigned id) {
    return Find(type, std::to_string(id));
}

std::optional<std::filesystem::path> ResolvePath(const std::filesystem::path& base,
                                                 std::u16string_view clientPath) {
    std::string path = QString::fromStdU16String(std::u16string(clientPath)).toStdString();
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::filesystem::path wanted(path);
    // An absolute path starts from its own root and ignores base.
    std::filesystem::path current = wanted.is_absolute() ? wanted.root_path() : base;
    std::error_code error;
    for (const auto& component : wanted.relative_path()) {
        const std::string name = component.string();
        if (name.empty() || name == ".") {
            continue;
        }
        std::filesystem::path next = current / component;
        // An exact match wins; the folder is searched just when there is none. "images/back.png"
        // thus finds "Images/Back.png".
        if (!std::filesystem::exists(next, error)) {
            // Directory listings leave out "..", so a search for it could not succeed.
            const auto folded = name == ".." ? std::nullopt : FindFolded(current, name);
            if (!folded) {
                return std::nullopt;
            }
            next = *folded;
        }
        current = std::move(next);
    }
    // A path that ends at a folder gives nothing.
    return std::filesystem::is_regular_file(current, error) ? std::optional(current) : std::nullopt;
}

} // namespace orvanta::resources
