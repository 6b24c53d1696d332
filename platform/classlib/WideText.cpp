/*
 * Implements the wide string calls and converts between UTF-8 and UTF-16 through QString. Both
 * comparisons share CompareOrdinal and differ in the fold function they pass.
 */
#include "WideText.h"

#include <QChar>
#include <QString>

namespace {

int CompareOrdinal(LPCWSTR first, LPCWSTR second, char32_t (*fold)(char16_t)) {
    if (first == nullptr || second == nullptr) {
        // Two nulls give 0; a null first gives 0 - 1 = -1.
        return (first != nullptr) - (second != nullptr);
    }
    for (;; ++first, ++second) {
        const char32_t a = fold(*first);
        const char32_t b = fold(*second);
        // A shorter string ends in 0, which differs from the other's character and sorts first.
        if (a != b) {
            return a < b ? -1 : 1;
        }
        if (a == 0) {
            return 0;
        }
    }
}

char32_t Same(char16_t c) {
    return c;
}
// Folds one UTF-16 unit at a time, so letters stored as surrogate pairs are compared unfolded.
char32_t Lower(char16_t c) {
    return QChar::toLower(static_cast<char32_t>(c));
}

} // namespace

int lstrlenW(LPCWSTR text) {
    // Counts UTF-16 units; a surrogate pair counts as 2.
    return text == nullptr ? 0 : static_cast<int>(std::u16string_view(text).size());
}

LPWSTR lstrcpynW(LPWSTR destination, LPCWSTR source, int maxCount) {
    if (destination == nullptr || maxCount <= 0) {
        return destination;
    }
    int at = 0;
    // With maxCount 4, "Hello" becomes "Hel" and a zero; a null source gives an empty string.
    for (; source != nullptr && at < maxCount - 1 && source[at] != u'\0'; ++at) {
        destination[at] = source[at];
    }
    destination[at] = u'\0';
    return destination;
}

int lstrcmpW(LPCWSTR first, LPCWSTR second) {
    return CompareOrdinal(first, second, Same);
}

int lstrcmpiW(LPCWSTR first, LPCWSTR second) {
    return CompareOrdinal(first, second, Lower);
}

std::u16string Utf8ToUtf16(std::string_view text) {
    const QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(converted.constData()),
                          static_cast<std::size_t>(converted.size()));
}

std::string Utf16ToUtf8(std::u16string_view text) {
    const QByteArray converted =
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
    return std::string(converted.constData(), static_cast<std::size_t>(converted.size()));
}
