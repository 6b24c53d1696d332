// The resources a program carries (pictures, sounds, icons, cursors), found by type and by name or
// number as the clients ask for them, and the lookup of the files a client reads beside the program.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvanta::resources {

struct EmbeddedResource {
    const char* type;
    const char* name; // a name, or a number written in decimal
    const unsigned char* begin;
    const unsigned char* end;
};

// Registers a generated table (ended by an entry with a null type) while the program starts.
class Registration {
public:
    explicit Registration(const EmbeddedResource* table);
};

// Types and names match without regard to case, as resource names do; empty when there is none.
std::span<const std::byte> Find(std::string_view type, std::string_view name);
std::span<const std::byte> Find(std::string_view type, unsigned id);

// A client's path ("Corlith\Images\Back.png", relative to base unless absolute) as a file that exists:
// "\" separates folders, and a component that does not match exactly matches without regard to case.
std::optional<std::filesystem::path> ResolvePath(const std::filesystem::path& base,
                                                 std::u16string_view clientPath);

} // namespace orvanta::resources
