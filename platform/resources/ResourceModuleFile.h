// Resource modules as files of our own container format, and the scrambling of the pictures in them.
//
// Container (all numbers little-endian):
//   offset 0   8 bytes   magic "ORVRMOD1"
//   offset 8   uint32    entry count
//   offset 12  entries, one after another:
//              uint32 data offset (from the start of the file), uint32 data size,
//              uint16 type length, uint16 name length, then the type and the name in UTF-8
//   the data of the entries, anywhere after the directory
// Types and names are text; a numbered resource is named by its number in decimal. A directory that
// runs past the end of the file makes the file malformed; an entry whose data lies outside the file is
// left out.
//
// Picture scrambling: an 8-byte header, then the picture file with every byte XORed with a key stream.
//   bytes 0-5  signature: "\x89ORVS1" (variant 1) or "\x89ORVS2" (variant 2)
//   bytes 6-7  key bytes k0, k1
//   variant 1: byte i ^= (k0 + i * (2 * k1 + 1)) mod 256
//   variant 2: byte i ^= the low byte of the (i + 1)-th step of xorshift32 seeded with
//              0x9E370000 | k0 << 8 | k1
// Unscrambling moves the picture to the front of the buffer, so the length becomes 8 less.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::resources {

inline constexpr std::string_view ModuleMagic = "ORVRMOD1";

struct ModuleEntry {
    std::string type;
    std::string name;
    std::vector<std::uint8_t> data;
};

// The file's bytes for these entries.
std::vector<std::uint8_t> BuildModule(const std::vector<ModuleEntry>& entries);

// A container read into memory; entries are found by type and name without regard to case.
class ResourceModule {
public:
    // Nothing for a file that does not start with the magic or whose directory runs past its end.
    static std::optional<ResourceModule> Parse(std::vector<std::uint8_t> bytes);
    static std::optional<ResourceModule> Open(const std::filesystem::path& path);
    static bool HasMagic(const std::filesystem::path& path);

    // Empty (null data) when there is no such entry.
    std::span<const std::byte> Find(std::string_view type, std::string_view name) const;
    std::size_t Count() const { return m_entries.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::map<std::string, std::span<const std::byte>> m_entries;
};

enum class ScrambleVariant { One = 1, Two = 2 };
inline constexpr std::size_t ScrambleHeaderSize = 8;

std::vector<std::uint8_t> ScramblePicture(std::span<const std::uint8_t> picture, ScrambleVariant variant,
                                          std::uint8_t key0, std::uint8_t key1);
// Restores a scrambled picture in place and shortens the length by the header; false (bytes unchanged)
// for 7 bytes or fewer or without either signature.
bool UnscramblePicture(std::uint8_t* bytes, std::size_t& length);

} // namespace orvanta::resources
