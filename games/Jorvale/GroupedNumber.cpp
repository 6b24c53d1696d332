/*
 * Writes and reads amounts in groups of four digits. Formatting works on the decimal text and
 * parsing accumulates with the sign, so the lowest 64-bit value makes the round trip too.
 */
#include "GroupedNumber.h"

#include <limits>
#include <string>

namespace Jorvale {

CString FormatGroupedNumber(INT64 value) {
    const std::string plain = std::to_string(value);
    const std::size_t sign = plain[0] == '-' ? 1 : 0;
    const std::string digits = plain.substr(sign);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // digits.size() - i digits are still to come: 1234567 gets its comma at i = 3, where four
        // remain, and i > 0 keeps 1234 from starting with one.
        if (i > 0 && (digits.size() - i) % 4 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    const std::string text = sign != 0 ? "-" + grouped : grouped;
    return CString(std::u16string(text.begin(), text.end()));
}

INT64 ParseGroupedNumber(const CString& text) {
    bool negative = false;
    bool started = false;
    INT64 value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c == u',') {
            continue;
        }
        if (c == u'-' && !started) {
            negative = true;
            started = true;
            continue;
        }
        // Any other character, a '-' after the start included, ends the reading and keeps the
        // value so far: 12-3 reads 12.
        if (c < u'0' || c > u'9') {
            break;
        }
        started = true;
        const int digit = c - u'0';
        // Accumulated with the sign, so the most negative value reads too.
        if (negative ? value < (std::numeric_limits<INT64>::min() + digit) / 10
                     : value > (std::numeric_limits<INT64>::max() - digit) / 10) {
            return -1;
        }
        value = negative ? value * 10 - digit : value * 10 + digit;
    }
    return value;
}

} // namespace Jorvale
