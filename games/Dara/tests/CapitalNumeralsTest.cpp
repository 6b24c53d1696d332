// Capital numerals: the known readings, the mended gaps, and a reading back over many amounts.
#include "CapitalNumerals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace Dara {
namespace {

// Turns amounts into capital numerals and checks the text in two ways: against fixed readings, and
// by reading random amounts back into numbers. Capital starts from an empty string because the
// converter puts its reading in front of whatever text is there. ReadBack is an independent
// parser, so an error in the converter shows up as a different number. It is lenient about zeros,
// so their placement is asserted separately.
std::u16string Capital(std::uint64_t amount) {
    CString out;
    ToCapitalNumerals(amount, out);
    return std::u16string(static_cast<LPCWSTR>(out));
}

// Reads a capital-numeral amount back the way a person reads it; -1 when a character is not one.
long long ReadBack(const std::u16string& text) {
    static const std::map<char16_t, int> digits = {{u'零', 0}, {u'壹', 1}, {u'贰', 2}, {u'叁', 3},
                                                   {u'肆', 4}, {u'伍', 5}, {u'陆', 6}, {u'柒', 7},
                                                   {u'捌', 8}, {u'玖', 9}};
    static const std::map<char16_t, int> units = {{u'拾', 10}, {u'佰', 100}, {u'仟', 1000}};
    long long total = 0;
    long long section = 0;
    long long digit = 0;
    for (const char16_t c : text) {
        if (const auto d = digits.find(c); d != digits.end()) {
            // A digit waits here until its unit arrives. A 零 just sets it to 0, so the parser
            // accepts a zero anywhere.
            digit = d->second;
        } else if (const auto u = units.find(c); u != units.end()) {
            section += digit * u->second;
            digit = 0;
        } else if (c == u'万') {
            // Closes a group of four digits. For 壹拾万零壹拾 the section is 10, the total becomes
            // 100000, and the second 壹拾 adds 10 to give 100010.
            total += (section + digit) * 10000;
            section = digit = 0;
        } else if (c == u'亿') {
            // Scales the earlier total too, because a 万 may stand before 亿: 玖万玖仟玖佰玖拾玖亿 is (90000 +
            // 9999) * 100000000.
            total = (total + section + digit) * 100000000;
            section = digit = 0;
        } else {
            return -1;
        }
    }
    // The ones digit has no unit after it, so it is still waiting: 123 ends as 120 + 3.
    return total + section + digit;
}

TEST(CapitalNumeralsTest, KnownAmountsReadAsWritten) {
    const std::pair<std::uint64_t, std::u16string> cases[] = {
        {123, u"壹佰贰拾叁"},
        {10001, u"壹万零壹"},
        {20000, u"贰万"},
        {100010, u"壹拾万零壹拾"},
        {100000000, u"壹亿"},
        {0, u""},
        // A gap after a non-zero digit of the same group needs no second group unit.
        {50376253, u"伍仟零叁拾柒万陆仟贰佰伍拾叁"},
        {1011000, u"壹佰零壹万壹仟"},
        {5, u"伍"},
        {100000001, u"壹亿零壹"},
    };
    for (const auto& [amount, reading] : cases) {
        EXPECT_EQ(Capital(amount), reading) << amount;
    }
}

TEST(CapitalNumeralsTest, TheReadingIsPrependedToTheText) {
    CString out(u"元");
    ToCapitalNumerals(12, out);
    EXPECT_EQ(out, u"壹拾贰元");
}

TEST(CapitalNumeralsTest, AmountsBeyondThirteenDigitsAddNothing) {
    // The largest amount with a reading has 13 digits; one more leaves the text untouched, which
    // is empty here.
    EXPECT_EQ(Capital(9999999999999ULL), u"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖");
    EXPECT_EQ(Capital(10000000000000ULL), u"");
    EXPECT_EQ(Capital(UINT64_MAX), u"");
}

TEST(CapitalNumeralsTest, EveryAmountUpToTheBankLimitReadsBackToItself) {
    // The fixed seed repeats the same amounts on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937 random(36);
    std::uniform_int_distribution<std::uint64_t> amounts(1, 100000000);
    std::uniform_int_distribution<int> lengths(1, 9);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t amount = amounts(random);
        // Amounts with many zeros find the gaps: keep a few random digits only.
        if (i % 2 == 0) {
            std::string digits = std::to_string(amount);
            for (char& c : digits) {
                // About two digits in three become zero. 52740318 may turn into 50700008, then
                // 30700008 with a new first digit, and 3070 when cut to four.
                if (random() % 3 != 0) {
                    c = '0';
                }
            }
            // A non-zero first digit keeps the amount above 0, whose reading is empty.
            digits[0] = static_cast<char>('1' + random() % 9);
            amount = std::stoull(digits.substr(0, static_cast<std::size_t>(lengths(random))));
        }
        const std::u16string reading = Capital(amount);
        // Must come before the check of the last character: an empty reading reads back as 0 and
        // stops the test here, before back() is called on an empty string.
        ASSERT_EQ(ReadBack(reading), static_cast<long long>(amount)) << amount;
        ASSERT_EQ(reading.find(u"零零"), std::u16string::npos) << amount;
        ASSERT_NE(reading.back(), u'零') << amount;
    }
}

} // namespace
} // namespace Dara
