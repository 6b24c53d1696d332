/*
 * Writes and reads the container, and scrambles and restores the pictures kept in it. BuildModule
 * lays out the directory and then the data; Parse walks that directory once and indexes the
 * entries as views into the bytes it has taken over, which Find then looks up by folded key. The
 * picture functions work apart from the container: both use ApplyKeyStream, whose XOR undoes
 * itself when applied again with the same variant and keys.
 */
#include "ResourceModuleFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace orvanta::resources {

namespace {

constexpr std::size_t EntryHeaderSize = 12;
constexpr std::array<std::uint8_t, 6> SignatureOne = {0x89, 'O', 'R', 'V', 'S', '1'};
constexpr std::array<std::uint8_t, 6> SignatureTwo = {0x89, 'O', 'R', 'V', 'S', '2'};

// Lowest byte first: 0x0102 in 4 bytes becomes 02 01 00 00.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The caller has checked that the bytes are there.
std::uint32_t GetLittle(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    }
    return value;
}

// Folds A to Z and leaves other bytes alone, so UTF-8 sequences stay intact and the result does
// not depend on the locale.
std::string Folded(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return folded;
}

// The line break keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would
// share a key.
std::string KeyOf(std::string_view type, std::string_view name) {
    return Folded(type) + '\n' + Folded(name);
}

// The key stream of a variant, applied to bytes in place.
void ApplyKeyStream(std::uint8_t* bytes, std::size_t length, ScrambleVariant variant, std::uint8_t key0,
                    std::uint8_t key1) {
    if (variant == ScrambleVariant::One) {
        // The step is odd, so the stream goes through all 256 byte values before it repeats. With
        // key0 5 and key1 1 the step is 3 and the stream begins 5, 8, 11.
        const unsigned step = 2U * key1 + 1U;
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] ^= static_cast<std::uint8_t>(key0 + i * step);
        }
        return;
    }
    // The fixed upper half keeps the seed from being zero, a state that xorshift never leaves.
    std::uint32_t state = 0x9E370000U | static_cast<std::uint32_t>(key0) << 8 | key1;
    for (std::size_t i = 0; i < length; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] ^= static_cast<std::uint8_t>(state);
    }
}

} // namespace

std::vector<std::uint8_t> BuildModule(const std::vector<ModuleEntry>& entries) {
    std::vector<std::uint8_t> out(ModuleMagic.begin(), ModuleMagic.end());
    PutLittle(out, static_cast<std::uint32_t>(entries.size()), 4);
    // Data offsets count from the start of the file, so the directory's full size is needed before
    // the first entry is written. A single entry of type "PNG" and name "7" gives 12 + 12 + 3 + 1
    // = 28, where its data begins.
    std::size_t directory = out.size();
    for (const auto& entry : entries) {
        directory += EntryHeaderSize + entry.type.size() + entry.name.size();
    }
    std::size_t offset = directory;
    for (const auto& entry : entries) {
        PutLittle(out, static_cast<std::uint32_t>(offset), 4);
        PutLittle(out, static_cast<std::uint32_t>(entry.data.size()), 4);
        PutLittle(out, static_cast<std::uint32_t>(entry.type.size()), 2);
        PutLittle(out, static_cast<std::uint32_t>(entry.name.size()), 2);
        out.insert(out.end(), entry.type.begin(), entry.type.end());
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        offset += entry.data.size();
    }
    for (const auto& entry : entries) {
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    return out;
}

std::optional<ResourceModule> ResourceModule::Parse(std::vector<std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size < ModuleMagic.size() + 4 ||
        std::memcmp(bytes.data(), ModuleMagic.data(), ModuleMagic.size()) != 0) {
        return std::nullopt;
    }
    ResourceModule module;
    // Moved in before any pointer is taken, since the stored views point into this buffer. Moving
    // the module later keeps the vector's buffer, and so the views, in place.
    module.m_bytes = std::move(bytes);
    const std::uint8_t* data = module.m_bytes.data();
    const std::uint32_t count = GetLittle(data + ModuleMagic.size(), 4);
    std::size_t at = ModuleMagic.size() + 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The position never passes size, so this subtraction cannot wrap.
        if (size - at < EntryHeaderSize) {
            return std::nullopt;
        }
        // Held in 64 bits so that the sum of two 32-bit values below cannot overflow and pass the
        // range check.
        const std::uint64_t offset = GetLittle(data + at, 4);
        const std::uint64_t length = GetLittle(data + at + 4, 4);
        const std::size_t typeLength = GetLittle(data + at + 8, 2);
        const std::size_t nameLength = GetLittle(data + at + 10, 2);
        at += EntryHeaderSize;
        if (size - at < typeLength + nameLength) {
            return std::nullopt;
        }
        const std::string_view type(reinterpret_cast<const char*>(data + at), typeLength);
        const std::string_view name(reinterpret_cast<const char*>(data + at + typeLength), nameLength);
        at += typeLength + nameLength;
        // Entries without data are left out too, so an empty span from Find means that nothing is
        // stored under that key.
        if (offset + length > size || length == 0) {
            continue;
        }
        // With duplicate keys the first entry stays; try_emplace ignores the later ones.
        module.m_entries.try_emplace(KeyOf(type, name),
                                     std::span(reinterpret_cast<const std::byte*>(data + offset), length));
    }
    return module;
}

std::optional<ResourceModule> ResourceModule::Open(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(std::move(bytes));
}

bool ResourceModule::HasMagic(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8> head{};
    // A file shorter than 8 bytes fails the read and so counts as having no magic.
    return in.read(head.data(), head.size()) && std::string_view(head.data(), head.size()) == ModuleMagic;
}

// The span points into the module's buffer and is valid while the module lives.
std::span<const std::byte> ResourceModule::Find(std::string_view type, std::string_view name) const {
    const auto found = m_entries.find(KeyOf(type, name));
    return found == m_entries.end() ? std::span<const std::byte>() : found->second;
}

std::vector<std::uint8_t> ScramblePicture(std::span<const std::uint8_t> picture, ScrambleVariant variant,
                                          std::uint8_t key0, std::uint8_t key1) {
    const auto& signature = variant == ScrambleVariant::One ? SignatureOne : SignatureTwo;
    std::vector<std::uint8_t> out(signature.begin(), signature.end());
    out.push_back(key0);
    out.push_back(key1);
    out.insert(out.end(), picture.begin(), picture.end());
    // Just the picture is scrambled; the signature and keys stay readable for UnscramblePicture.
    ApplyKeyStream(out.data() + ScrambleHeaderSize, picture.size(), variant, key0, key1);
    return out;
}

bool UnscramblePicture(std::uint8_t* bytes, std::size_t& length) {
    if (bytes == nullptr || length < ScrambleHeaderSize) {
        return false;
    }
    ScrambleVariant variant;
    if (std::memcmp(bytes, SignatureOne.data(), SignatureOne.size()) == 0) {
        variant = ScrambleVariant::One;
    } else if (std::memcmp(bytes, SignatureTwo.data(), SignatureTwo.size()) == 0) {
        variant = ScrambleVariant::Two;
    } else {
        return false;
    }
    // The keys are read before the move below overwrites them.
    const std::uint8_t key0 = bytes[6];
    const std::uint8_t key1 = bytes[7];
    length -= ScrambleHeaderSize;
    // Source and target overlap, which memmove allows and memcpy does not. The buffer's last 8
    // bytes keep their old content, beyond the new length.
    std::memmove(bytes, bytes + ScrambleHeaderSize, length);
    ApplyKeyStream(bytes, length, variant, key0, key1);
    return true;
}

} // namespace orvanta::resources
