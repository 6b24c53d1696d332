/*
 * Builds the reading from the lowest digit up, putting each non-zero digit with its unit in front;
 * a run of zeros is only counted, and settled at the next non-zero digit.
 */
#include "CapitalNumerals.h"

#include <string>

namespace Dara {
namespace {

constexpr char16_t Digits[] = u"零壹贰叁肆伍陆柒捌玖";
constexpr const char16_t* PositionUnits[13] = {u"",   u"拾", u"佰", u"仟", u"万", u"拾", u"佰",
                                               u"仟", u"亿", u"拾", u"佰", u"仟", u"万"};
constexpr const char16_t* GroupUnits[4] = {u"", u"万", u"亿", u"万"};
constexpr int MaxDigits = 13;

} // namespace

void ToCapitalNumerals(std::uint64_t amount, CString& out) {
    const std::string digits = std::to_string(amount);
    if (digits.size() > MaxDigits) {
        return;
    }
    std::u16string reading;
    int zeros = 0;
    int last = -1; // position of the last non-zero digit
    for (int p = 0; p < static_cast<int>(digits.size()); ++p) {
        const int d = digits[digits.size() - 1 - static_cast<std::size_t>(p)] - '0';
        if (d == 0) {
            ++zeros;
            continue;
        }
        std::u16string part(1, Digits[d]);
        if (zeros == 0) {
            part += PositionUnits[p];
        } else {
            // After zeros the group unit is added if this group has no digit written yet, and 零
            // unless the zeros began at a group's lowest digit. For 10050, the 5 gives 伍拾, then
            // the 1 at position 4 after two zeros gives 壹万零, together 壹万零伍拾.
            part += PositionUnits[p % 4];
            if (last < 0 || last / 4 != p / 4) {
                part += GroupUnits[p / 4];
            }
            if ((p - zeros) % 4 != 0) {
                part += u'零';
            }
        }
        reading.insert(0, part);
        zeros = 0;
        last = p;
    }
    CString result(reading.c_str());
    result += out;
    out = result;
}

} // namespace Dara
