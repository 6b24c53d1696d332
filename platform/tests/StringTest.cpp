/*
 * Pins down how the string class behaves at its edges: trimming, cutting, searching, replacing,
 * direct buffer access and comparison. Each test builds its own strings and shares no state with
 * the others, so their order does not matter.
 */
#include "classlib/CString.h"
#include "classlib/WideText.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, TrimsUnicodeWhiteSpaceIncludingTheIdeographicSpace) {
    CString text(u" \t\u3000玩家 A\r\n");
    EXPECT_EQ(text.Trim(), u"玩家 A");
    CString left(u"  x  ");
    EXPECT_EQ(left.TrimLeft(), u"x  ");
    CString right(u"  x  ");
    EXPECT_EQ(right.TrimRight(), u"  x");
    CString zeros(u"00120");
    EXPECT_EQ(zeros.TrimLeft(u'0'), u"120");
    CString set(u"[x]");
    // The argument is a set of characters, not a prefix or suffix: either bracket is cut from
    // either end.
    EXPECT_EQ(set.Trim(u"[]"), u"x");
}

TEST(CString, PartsAreCutToTheText) {
    const CString text(u"abcdef");
    EXPECT_EQ(text.Left(2), u"ab");
    EXPECT_EQ(text.Left(99), u"abcdef");
    EXPECT_EQ(text.Left(-1), u"");
    EXPECT_EQ(text.Right(2), u"ef");
    EXPECT_EQ(text.Right(99), u"abcdef");
    EXPECT_EQ(text.Mid(4), u"ef");
    EXPECT_EQ(text.Mid(2, 2), u"cd");
    EXPECT_EQ(text.Mid(5, 9), u"f");
    EXPECT_EQ(text.Mid(9), u"");
    EXPECT_EQ(text.GetAt(9), u'\0');
}

TEST(CString, FindsAndReplaces) {
    CString text(u"a\\b\\c");
    EXPECT_EQ(text.Find(u'\\'), 1);
    // The search starts at index 2, but the result still counts from the start of the string.
    EXPECT_EQ(text.Find(u'\\', 2), 3);
    EXPECT_EQ(text.Find(u"b\\c"), 2);
    EXPECT_EQ(text.Find(u'x'), -1);
    EXPECT_EQ(text.Find(u'a', 99), -1);
    EXPECT_EQ(text.ReverseFind(u'\\'), 3);
    EXPECT_EQ(text.Replace(u'\\', u'/'), 2);
    EXPECT_EQ(text, u"a/b/c");
    EXPECT_EQ(text.Replace(u"/", u"::"), 2);
    EXPECT_EQ(text, u"a::b::c");
    // Empty search text matches nothing, so the string is left as it is.
    EXPECT_EQ(text.Replace(u"", u"x"), 0);
}

TEST(CString, WritesThroughItsBuffer) {
    CString text;
    WCHAR* buffer = text.GetBuffer(8);
    buffer[0] = u'o';
    buffer[1] = u'k';
    buffer[2] = u'\0';
    // Without a length, the new length is found from the terminator written just above.
    text.ReleaseBuffer();
    EXPECT_EQ(text.GetLength(), 2);
    EXPECT_EQ(text, u"ok");
    text.GetBuffer(4)[1] = u'x';
    // An explicit length needs no terminator. The 'o' is left from the earlier text, so only the
    // second character changes.
    text.ReleaseBuffer(2);
    EXPECT_EQ(text, u"ox");
}

TEST(CString, ComparesAndConcatenates) {
    const CString a(u"Alpha");
    EXPECT_TRUE(a == u"Alpha");
    EXPECT_TRUE(u"Alpha" == a);
    EXPECT_TRUE(a < CString(u"Beta"));
    EXPECT_EQ(a.Compare(u"Alpha"), 0);
    // The comparison goes by character code, where 'A' (0x41) comes before 'a' (0x61).
    EXPECT_LT(a.Compare(u"alpha"), 0);
    EXPECT_EQ(a.CompareNoCase(u"ALPHA"), 0);
    EXPECT_EQ(u"<" + a + u'>' + CString(u"!"), u"<Alpha>!");
    CString upper(a);
    EXPECT_EQ(upper.MakeUpper(), u"ALPHA");
    EXPECT_EQ(upper.MakeLower(), u"alpha");
    const CString empty(static_cast<LPCWSTR>(nullptr));
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(lstrlenW(empty), 0);
}

} // namespace
