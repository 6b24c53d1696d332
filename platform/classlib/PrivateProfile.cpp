/*
 * Reads the file from its start on each call and stops at the first matching key, so nothing is
 * cached and a changed file is seen at the next call.
 */
#include "PrivateProfile.h"

#include "CStdioFile.h"

#include <cwctype>

namespace {

std::u16string Trimmed(std::u16string_view text) {
    std::u16string value(text);
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!value.empty() && blank(value.back())) {
        value.pop_back();
    }
    std::size_t first = 0;
    while (first < value.size() && blank(value[first])) {
        ++first;
    }
    return value.substr(first);
}

// Compares unit by unit, and towlower follows the C locale in force. The second name must not be
// null; the caller checks that.
bool SameName(const std::u16string& a, LPCWSTR b) {
    std::u16string other(b);
    if (a.size() != other.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(other[i])) {
            return false;
        }
    }
    return true;
}

// As the system reads a number: an optional sign, then decimal digits.
INT NumberOf(const std::u16string& text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Capping inside the loop keeps a long row of digits from overflowing: "99999999999" ends
        // as 0xFFFFFFFF, while "-5" comes back to the caller as 0xFFFFFFFB.
        if (value > 0xFFFFFFFFLL) {
            value = 0xFFFFFFFFLL;
        }
    }
    return static_cast<INT>(negative ? -value : value);
}

} // namespace

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
    if (section == nullptr || key == nullptr || fileName == nullptr) {
        return static_cast<UINT>(defaultValue);
    }
    CStdioFile file;
    if (!file.Open(fileName, CFile::modeRead | CFile::typeText)) {
        return static_cast<UINT>(defaultValue);
    }
    bool inSection = false;
    CString line;
    while (file.ReadString(line)) {
        const std::u16string text = Trimmed(static_cast<LPCWSTR>(line));
        // Each header sets the flag afresh, so a section that appears twice is searched in both
        // places.
        if (text.size() >= 2 && text.front() == u'[' && text.back() == u']') {
            inSection = SameName(Trimmed(std::u16string_view(text).substr(1, text.size() - 2)), section);
            continue;
        }
        // Splits at the first '=', so the value may hold more of them. A key with no digits after
        // it gives 0, not the default.
        const std::size_t equals = text.find(u'=');
        if (inSection && equals != std::u16string::npos &&
            SameName(Trimmed(std::u16string_view(text).substr(0, equals)), key)) {
            return static_cast<UINT>(NumberOf(Trimmed(std::u16string_view(text).substr(equals + 1))));
        }
    }
    return static_cast<UINT>(defaultValue);
}
