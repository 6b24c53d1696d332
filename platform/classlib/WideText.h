// The C-style wide text functions the clients call: lengths, copies, comparisons and formatting into
// buffers. Every copy and every formatted write stays inside the buffer and leaves it terminated.
#pragma once

#include "Format.h"
#include "WinTypes.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

// Length up to the terminating zero; 0 for a null pointer.
int lstrlenW(LPCWSTR text);
// Copies at most maxCount - 1 characters and a terminating zero; nothing when maxCount <= 0.
LPWSTR lstrcpynW(LPWSTR destination, LPCWSTR source, int maxCount);
// Ordinal comparison; a null pointer sorts before every string.
int lstrcmpW(LPCWSTR first, LPCWSTR second);
// Ordinal comparison after folding ASCII and Unicode letters to lower case.
int lstrcmpiW(LPCWSTR first, LPCWSTR second);

// Into an array, the copy is cut to fit the array.
template <std::size_t N> LPWSTR lstrcpyW(WCHAR (&destination)[N], LPCWSTR source) {
    return lstrcpynW(destination, source, static_cast<int>(N));
}

namespace Formatting {

template <class Buffer>
concept WideBuffer = std::is_same_v<std::remove_cvref_t<Buffer>, WCHAR*> ||
                     (std::is_array_v<std::remove_reference_t<Buffer>> &&
                      std::is_same_v<std::remove_extent_t<std::remove_reference_t<Buffer>>, WCHAR>);

// An array's own size bounds the write even when the count given is larger (a byte count, say).
template <class Buffer> std::size_t BufferLimit(Buffer& buffer, std::size_t count) {
    if constexpr (std::is_array_v<Buffer>) {
        return std::min(count, std::extent_v<Buffer>);
    } else {
        static_cast<void>(buffer);
        return count;
    }
}

template <class Buffer, class... Args>
int FormatBounded(Buffer& buffer, std::size_t count, FormatString<Args...> format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
    return FormatIntoBuffer(buffer, BufferLimit(buffer, count), format.Text(), list);
}

} // namespace Formatting

// Formats into a buffer of count characters: returns the length written, or -1 when the text was cut.
template <class Buffer, class... Args>
requires Formatting::WideBuffer<Buffer>
int _sntprintf(Buffer&& buffer, std::size_t count, Formatting::FormatString<Args...> format,
               const Args&... args) {
    return Formatting::FormatBounded(buffer, count, format, args...);
}

template <class Buffer, class... Args>
requires Formatting::WideBuffer<Buffer>
int _snwprintf(Buffer&& buffer, std::size_t count, Formatting::FormatString<Args...> format,
               const Args&... args) {
    return Formatting::FormatBounded(buffer, count, format, args...);
}

template <class Buffer, class... Args>
requires Formatting::WideBuffer<Buffer>
int swprintf(Buffer&& buffer, std::size_t count, Formatting::FormatString<Args...> format,
             const Args&... args) {
    return Formatting::FormatBounded(buffer, count, format, args...);
}

// The form without a count writes into an array only, bounded by its size.
template <std::size_t N, class... Args>
int swprintf(WCHAR (&buffer)[N], Formatting::FormatString<Args...> format, const Args&... args) {
    return Formatting::FormatBounded(buffer, N, format, args...);
}

template <std::size_t N, class... Args>
int _stprintf(WCHAR (&buffer)[N], Formatting::FormatString<Args...> format, const Args&... args) {
    return Formatting::FormatBounded(buffer, N, format, args...);
}

// UTF-8 <-> UTF-16 for the platform layer (file names, the C library, Qt); a bad sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
