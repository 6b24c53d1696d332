#include "ResourceRegistry.h"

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

std::map<Key, std::span<const std::byte>>& Table() {
    static std::map<Key, std::span<const std::byte>> table;
    return table;
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The entry of folder whose name matches without regard to case (ASCII letters).
std::optional<std::filesystem::path> FindFolded(const std::filesystem::path& folder,
                                                const std::string& name) {
    std::error_code error;
    const std::string wanted = Folded(name);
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
    std::string path = Utf8(clientPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::filesystem::path wanted(path);
    std::filesystem::path current = wanted.is_absolute() ? wanted.root_path() : base;
    std::error_code error;
    for (const auto& component : wanted.relative_path()) {
        const std::string name = component.string();
        if (name.empty() || name == ".") {
            continue;
        }
        std::filesystem::path next = current / component;
        if (!std::filesystem::exists(next, error)) {
            const auto folded = name == ".." ? std::nullopt : FindFolded(current, name);
            if (!folded) {
                return std::nullopt;
            }
            next = *folded;
        }
        current = std::move(next);
    }
    return std::filesystem::is_regular_file(current, error) ? std::optional(current) : std::nullopt;
}

} // namespace orvanta::resources
