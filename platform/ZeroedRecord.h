// Records that leave the program byte for byte (requests to the server, table files) must carry no
// byte of memory: `Record record{}` zeroes the members but leaves the padding between them as the
// stack had it. ZeroedRecord is the one way to make a record: every byte zero.
//
// An optimising compiler may still copy a record member by member (a record returned by value, say),
// so its padding after a copy is again whatever memory held. Where a record of a known type becomes
// bytes (the frame's typed sends, the harness's typed deliveries) its padding is therefore cleared by
// PaddingMask, in every build.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

template <class Record>
concept WireRecord = std::is_trivially_copyable_v<Record> &&
    std::is_trivially_default_constructible_v<Record> && !std::is_pointer_v<Record>;

// A record with every byte zero, padding included.
template <WireRecord Record> Record ZeroedRecord() noexcept {
    Record record;
    std::memset(&record, 0, sizeof record);
    return record;
}

namespace orvanta {

// Whether the compiler can tell a record's padding bytes from its members (GCC can; older Clang cannot).
#if defined(__has_builtin)
#if __has_builtin(__builtin_clear_padding)
inline constexpr bool PaddingKnown = true;
#else
inline constexpr bool PaddingKnown = false;
#endif
#else
inline constexpr bool PaddingKnown = false;
#endif

// True at each byte of the record that is padding; all false where the padding is not known.
template <WireRecord Record> std::array<bool, sizeof(Record)> PaddingMask() noexcept {
    std::array<bool, sizeof(Record)> mask{};
    if constexpr (PaddingKnown) {
        alignas(Record) unsigned char bytes[sizeof(Record)];
        std::memset(bytes, 0xFF, sizeof bytes);
        __builtin_clear_padding(reinterpret_cast<Record*>(bytes));
        for (std::size_t i = 0; i < sizeof bytes; ++i) {
            mask[i] = bytes[i] == 0;
        }
    }
    return mask;
}

// Whether a dirty padding byte shows how a record was built: only where copies keep every byte.
#if defined(__OPTIMIZE__)
inline constexpr bool PaddingSurvivesCopies = false;
#else
inline constexpr bool PaddingSurvivesCopies = PaddingKnown;
#endif

// The first padding byte of `bytes` (a record's image) that is not zero; -1 when there is none.
template <WireRecord Record> int FirstDirtyPadding(const void* bytes) noexcept {
    static const auto mask = PaddingMask<Record>();
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < sizeof(Record); ++i) {
        if (mask[i] && data[i] != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A record's bytes with its padding zero, whatever memory held there. The compiler may know that a
// copied record's padding is indeterminate; it is read here only to be overwritten.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <WireRecord Record>
std::array<unsigned char, sizeof(Record)> BytesWithoutPadding(const Record& record) noexcept {
    static const auto mask = PaddingMask<Record>();
    std::array<unsigned char, sizeof(Record)> bytes{};
    std::memcpy(bytes.data(), &record, sizeof record);
    for (std::size_t i = 0; i < sizeof(Record); ++i) {
        if (mask[i]) {
            bytes[i] = 0;
        }
    }
    return bytes;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace orvanta
