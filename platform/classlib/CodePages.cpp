/*
 * Converts text between UTF-16 and UTF-8 in the Win32 calling style. Both directions check the
 * arguments, convert into a temporary string, then report its length, copy it out or return 0.
 */
#include "CodePages.h"

#include "WideText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool Known(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_UTF8;
}

} // namespace

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int count, LPSTR buffer, int bytes, LPCSTR,
                        BOOL* usedDefault) {
    if (usedDefault != nullptr) {
        *usedDefault = FALSE;
    }
    if (!Known(codePage) || text == nullptr || count == 0 || count < -1 || bytes < 0) {
        return 0;
    }
    // With -1 the terminating zero is part of the view and is converted like any other character,
    // so "ab" has length 3 and needs 3 bytes. An explicit count adds no terminator.
    const std::size_t length =
        count == -1 ? std::char_traits<char16_t>::length(text) + 1 : static_cast<std::size_t>(count);
    const std::string converted = Utf16ToUtf8(std::u16string_view(text, length));
    const int needed = static_cast<int>(converted.size());
    if (bytes == 0) {
        return needed;
    }
    // The copy is all or nothing: a buffer that is too small stays untouched.
    if (buffer == nullptr || needed > bytes) {
        return 0;
    }
    std::memcpy(buffer, converted.data(), converted.size());
    return needed;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int count, LPWSTR buffer, int characters) {
    if (!Known(codePage) || text == nullptr || count == 0 || count < -1 || characters < 0) {
        return 0;
    }
    // The count is in bytes but the result is in UTF-16 units: three bytes of one Chinese
    // character can become one unit.
    const std::size_t length = count == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(count);
    const std::u16string converted = Utf8ToUtf16(std::string_view(text, length));
    const int needed = static_cast<int>(converted.size());
    if (characters == 0) {
        return needed;
    }
    if (buffer == nullptr || needed > characters) {
        return 0;
    }
    std::copy(converted.begin(), converted.end(), buffer);
    return needed;
}
