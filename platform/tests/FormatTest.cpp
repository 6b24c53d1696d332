/*
 * Checks printf-style formatting into CString and into fixed WCHAR buffers, along with the
 * wide-text copy, compare and UTF-8 conversion helpers. The conversion table calls Formatted while
 * the suite's values are built, so the parameterised test has nothing left to do but compare
 * stored text. Later tests cover formats wrapped in RuntimeFormat, whose mismatches surface as
 * CInvalidArgException, and writes that have to stop at the end of a buffer.
 */
#include "classlib/CString.h"
#include "classlib/Exceptions.h"
#include "classlib/WideText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct FormatCase {
    CString formatted;
    const char16_t* expected;
};

class FormatCases : public ::testing::TestWithParam<FormatCase> {};

// Taking the arguments by const reference deduces array types, so the length of a WCHAR[3] is
// still part of its type when it is handed on to Format.
template <class... Args> CString Formatted(Formatting::FormatString<Args...> format, const Args&... args) {
    CString text;
    text.Format(format, args...);
    return text;
}

TEST_P(FormatCases, PrintsAsTheCLibraryDoes) {
    EXPECT_EQ(GetParam().formatted, GetParam().expected);
}

// Rows whose result is easy to misjudge: the sign counts towards the width, so -12 under %04ld
// gives -012; %5.2f of 66.666 is already five characters and gets no padding; -0.04 rounds to zero
// but keeps its sign; %hd keeps the low 16 bits of 65535 and reads them as -1; a zero with
// precision 0 prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Conversions, FormatCases,
    ::testing::Values(
        FormatCase{Formatted(u"%d", -42), u"-42"}, FormatCase{Formatted(u"%ld", 7), u"7"},
        FormatCase{Formatted(u"%2ld", 5), u" 5"}, FormatCase{Formatted(u"%2ld", 25), u"25"},
        FormatCase{Formatted(u"0%d", 3), u"03"}, FormatCase{Formatted(u"%02d:%02d", 9, 5), u"09:05"},
        FormatCase{Formatted(u"%04ld", -12), u"-012"}, FormatCase{Formatted(u"%-4d|", 12), u"12  |"},
        FormatCase{Formatted(u"%s张", CString(u"三")), u"三张"},
        FormatCase{Formatted(u"[%s]", static_cast<LPCWSTR>(nullptr)), u"[(null)]"},
        FormatCase{Formatted(u"%5s|%-5s|%.2s", u"ab", u"cd", u"xyz"), u"   ab|cd   |xy"},
        FormatCase{Formatted(u"%0.1f", 2.46), u"2.5"}, FormatCase{Formatted(u"%5.2f%%", 66.666), u"66.67%"},
        FormatCase{Formatted(u"%0.1f", -0.04), u"-0.0"},
        FormatCase{Formatted(u"%I64d", INT64{9'000'000'000'000'000'000}), u"9000000000000000000"},
        FormatCase{Formatted(u"%I64d", INT64_MIN), u"-9223372036854775808"},
        FormatCase{Formatted(u"%+I64d", INT64{1500}), u"+1500"},
        FormatCase{Formatted(u"%+I64d", INT64{-1500}), u"-1500"},
        FormatCase{Formatted(u"%+I64d", INT64{0}), u"+0"},
        // A 64-bit value is printed in full even by %d.
        FormatCase{Formatted(u"%d", SCORE{5'000'000'000}), u"5000000000"},
        // 32-bit arguments are read as the C library reads them.
        FormatCase{Formatted(u"%d", DWORD{0xFFFFFFFF}), u"-1"},
        FormatCase{Formatted(u"%u", -1), u"4294967295"}, FormatCase{Formatted(u"%d", WORD{65535}), u"65535"},
        FormatCase{Formatted(u"%d", BYTE{200}), u"200"}, FormatCase{Formatted(u"%hd", 65535), u"-1"},
        FormatCase{Formatted(u"%x %X %08x %#x", 255, 255, 0xBEEF, 16), u"ff FF 0000beef 0x10"},
        FormatCase{Formatted(u"%c%c", u'中', 'A'), u"中A"}, FormatCase{Formatted(u"100%%"), u"100%"},
        FormatCase{Formatted(u"%.0d|%.3d", 0, 7), u"|007"}));

// The second array has no terminator, so its bound is the one thing that can end the read after
// "xyz".
TEST(Format, ReadsARecordsCharacterArrayNoFurtherThanItsEnd) {
    const WCHAR terminated[8] = u"abc";
    const WCHAR unterminated[3] = {u'x', u'y', u'z'};
    EXPECT_EQ(Formatted(u"%s|%s|", terminated, unterminated), u"abc|xyz|");
}

// The text is both target and argument here. Format must finish reading its arguments before it
// replaces the content, or the second %s would see changed text.
TEST(Format, FormatsFromItsOwnTextAndAppends) {
    CString text(u"ab");
    text.Format(u"%s%s", text, text);
    EXPECT_EQ(text, u"abab");
    text.AppendFormat(u"-%d", 1);
    EXPECT_EQ(text, u"abab-1");
}

// The refused calls are, in order: a number for %s, an argument too few, an argument too many, an
// unknown conversion, and a conversion that ends after its width.
TEST(Format, RuntimeFormatsAreCheckedAsTheyAreUsed) {
    CString text;
    text.Format(RuntimeFormat(u"%s: %d"), u"n", 4);
    EXPECT_EQ(text, u"n: 4");
    const WCHAR* const wrongKind = u"%s";
    EXPECT_THROW(text.Format(RuntimeFormat(wrongKind), 4), CInvalidArgException);
    EXPECT_THROW(text.Format(RuntimeFormat(u"%d %d"), 4), CInvalidArgException);
    EXPECT_THROW(text.Format(RuntimeFormat(u"%d"), 4, 5), CInvalidArgException);
    EXPECT_THROW(text.Format(RuntimeFormat(u"%q"), 4), CInvalidArgException);
    EXPECT_THROW(text.Format(RuntimeFormat(u"%5"), 4), CInvalidArgException);
    // A refused format leaves the target as it was, so the text of the first call survives all
    // five throws.
    EXPECT_EQ(text, u"n: 4");
}

TEST(FormatIntoBuffer, CutsTextToTheBufferAndAlwaysTerminates) {
    WCHAR buffer[6];
    // The cast drops the array bound, so the count argument alone limits the write. Five digits
    // and the terminator fill the six places exactly; a sixth digit is cut and turns the result
    // into -1.
    EXPECT_EQ(_sntprintf(static_cast<WCHAR*>(buffer), 6, u"%d", 12345), 5);
    EXPECT_EQ(CString(buffer), u"12345");
    EXPECT_EQ(_sntprintf(static_cast<WCHAR*>(buffer), 6, u"%d", 123456), -1);
    EXPECT_EQ(CString(buffer), u"12345");
    // A count of zero has no room even for the terminator, so it is reported as a cut as well.
    EXPECT_EQ(_sntprintf(static_cast<WCHAR*>(buffer), 0, u"%d", 1), -1);
}

TEST(FormatIntoBuffer, AnArrayBoundsTheWriteWhateverCountIsGiven) {
    // The guard directly follows the text, so a write past the four characters would show up as a
    // changed "ggg". The count passed is 8 bytes, twice what the array holds.
    struct Guarded {
        WCHAR text[4];
        WCHAR guard[4];
    } record{{}, {u'g', u'g', u'g', u'\0'}};
    // A byte count where a character count belongs.
    EXPECT_EQ(_sntprintf(record.text, sizeof(record.text), u"%s", u"abcdefgh"), -1);
    EXPECT_EQ(CString(record.text), u"abc");
    EXPECT_EQ(CString(record.guard), u"ggg");
    EXPECT_EQ(swprintf(record.text, u"%d", 12), 2);
    EXPECT_EQ(CString(record.text), u"12");
}

TEST(WideText, CopiesStayInsideTheirBuffers) {
    WCHAR buffer[4] = {u'q', u'q', u'q', u'q'};
    // The count includes the terminator: 4 copies three characters and a zero. A count of 0 writes
    // nothing, not even a terminator, so "abc" stays.
    lstrcpynW(buffer, u"abcdef", 4);
    EXPECT_EQ(CString(buffer), u"abc");
    lstrcpynW(buffer, u"zz", 0);
    EXPECT_EQ(CString(buffer), u"abc");
    lstrcpyW(buffer, u"0123456789");
    EXPECT_EQ(CString(buffer), u"012");
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(lstrlenW(u"中文"), 2);
}

TEST(WideText, ComparesOrdinallyAndWithoutCase) {
    EXPECT_LT(lstrcmpW(u"abc", u"abd"), 0);
    EXPECT_GT(lstrcmpW(u"abc", u"ab"), 0);
    EXPECT_EQ(lstrcmpW(u"中", u"中"), 0);
    // A null string sorts before an empty one instead of comparing equal to it.
    EXPECT_LT(lstrcmpW(nullptr, u""), 0);
    EXPECT_EQ(lstrcmpiW(u"GameOption", u"gameoption"), 0);
}

TEST(WideText, ConvertsBetweenUtf8AndUtf16) {
    EXPECT_EQ(Utf8ToUtf16("游戏 ok"), u"游戏 ok");
    EXPECT_EQ(Utf16ToUtf8(u"游戏 ok"), "游戏 ok");
    // The byte FF cannot occur in UTF-8 and becomes one U+FFFD. The literal is split because b is
    // a hex digit and would otherwise join the escape.
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
}

} // namespace
