/*
 * Exercises a set of rights kept in several words and addressed by single DWORD masks. The top
 * four bits of a mask are a tag that picks the word, the lower 28 are the rights in it: tag 0 is
 * word 0, and later words each have one tag bit of their own. The same operators take plain masks
 * and complements, so the cases cover selecting, clearing and adding through them, then tags that
 * name no word, and loading raw words.
 */
#include "Mahjong/CWinRights.h"

#include <gtest/gtest.h>

namespace Mahjong {
namespace {

using OneWordRights = CWinRights<1>;
using TwoWordRights = CWinRights<2>;

constexpr DWORD WORD0_RIGHT = 0x00000004;
constexpr DWORD WORD0_OTHER = 0x00000400;
constexpr DWORD WORD1_RIGHT = 0x10000001;
constexpr DWORD WORD1_OTHER = 0x10000002;
constexpr DWORD ALL_OF_WORD0 = 0x0FFFFFFF;
constexpr DWORD ALL_OF_WORD1 = 0x1FFFFFFF;

class TwoWordRightsTest : public ::testing::Test {
protected:
    TwoWordRightsTest() {
        rights |= WORD0_RIGHT;
        rights |= WORD1_RIGHT;
    }

    // Works only for masks whose tag names a word of the set. With any other tag, the intersection
    // returns the set unchanged and a filled set would answer true.
    bool Has(DWORD mask) const { return !(rights & mask).IsEmpty(); }

    TwoWordRights rights;
};

TEST(WinRights, StartsEmpty) {
    EXPECT_TRUE(TwoWordRights().IsEmpty());
    EXPECT_TRUE(OneWordRights().IsEmpty());
}

TEST_F(TwoWordRightsTest, AMaskAsksForOneRightOfItsWord) {
    EXPECT_TRUE(Has(WORD0_RIGHT));
    EXPECT_TRUE(Has(WORD1_RIGHT));
    EXPECT_FALSE(Has(WORD1_OTHER));
    EXPECT_FALSE(Has(WORD0_OTHER));
    EXPECT_FALSE(Has(0x00000001)) << "word 0 bit 0 is not word 1 bit 0";
}

TEST_F(TwoWordRightsTest, IntersectingLeavesOnlyTheMaskedRight) {
    const TwoWordRights before = rights;
    rights &= WORD1_RIGHT;
    EXPECT_TRUE((rights & ALL_OF_WORD0).IsEmpty());
    EXPECT_FALSE((rights & WORD1_RIGHT).IsEmpty());
    EXPECT_FALSE((before & WORD0_RIGHT).IsEmpty()) << "the copy operator leaves the object alone";
}

TEST_F(TwoWordRightsTest, TheComplementClearsOneRightAndKeepsTheOthers) {
    rights |= WORD0_OTHER;
    // The complement flips the tag as well: ~0x00000004 is 0xFFFFFFFB with tag 0xF, and
    // ~0x10000001 has tag 0xE. The set must recognise these as clearing masks and keep the other
    // words, whereas a plain mask empties them.
    rights &= ~WORD0_RIGHT;
    EXPECT_FALSE(Has(WORD0_RIGHT));
    EXPECT_TRUE(Has(WORD0_OTHER));
    EXPECT_TRUE(Has(WORD1_RIGHT));

    rights &= ~WORD0_OTHER;
    EXPECT_TRUE((rights & ALL_OF_WORD0).IsEmpty());
    EXPECT_FALSE((rights & ALL_OF_WORD1).IsEmpty());
    EXPECT_TRUE(Has(WORD1_RIGHT));

    rights &= ~WORD1_RIGHT;
    EXPECT_TRUE(rights.IsEmpty());
}

TEST_F(TwoWordRightsTest, AMaskWhoseTagNamesNoWordChangesNothing) {
    const TwoWordRights before = rights;
    // Tag 2 would be a third word, which this set does not have. The result is the whole set, not
    // an empty one.
    EXPECT_EQ(rights & 0x20000001, before);
    rights &= 0x20000001;
    rights |= 0x20000008;
    rights &= 0x30000000;
    EXPECT_EQ(rights, before);
}

TEST_F(TwoWordRightsTest, AddingGoesToTheTaggedWordOnly) {
    rights.Clear();
    rights |= 0x10000008;
    EXPECT_TRUE((rights & ALL_OF_WORD0).IsEmpty());
    EXPECT_TRUE(Has(0x10000008));
}

TEST(WinRights, SetWordsCopiesFromTheStartAndClearsTheRest) {
    TwoWordRights rights;
    rights |= WORD1_RIGHT;
    // SetWords takes raw words placed by position, so the tag is masked off and 0x10000002 becomes
    // 2.
    const DWORD words[2] = {WORD0_OTHER, WORD1_OTHER & 0x0FFFFFFF};
    ASSERT_TRUE(rights.SetWords(words, 1));
    EXPECT_FALSE((rights & WORD0_OTHER).IsEmpty());
    EXPECT_TRUE((rights & ALL_OF_WORD1).IsEmpty());
    ASSERT_TRUE(rights.SetWords(words, 2));
    EXPECT_FALSE((rights & WORD1_OTHER).IsEmpty());
}

TEST(WinRights, SetWordsBeyondTheSetIsRefusedWithoutChange) {
    OneWordRights rights;
    const DWORD old = 0x00000010;
    ASSERT_TRUE(rights.SetWords(&old, 1));
    const DWORD words[2] = {0x00000001, 0x00000002};
    // Two words do not fit a one-word set. The refusal comes before the first word is stored, so
    // the old right stays and 0x00000001 is not added.
    EXPECT_FALSE(rights.SetWords(words, 2));
    EXPECT_FALSE((rights & old).IsEmpty());
    EXPECT_TRUE((rights & 0x00000001).IsEmpty());
}

TEST(WinRights, OneWordSetIgnoresSecondWordMasks) {
    OneWordRights rights;
    rights |= 0x00000020;
    rights |= WORD1_RIGHT;
    OneWordRights expected;
    expected |= 0x00000020;
    EXPECT_EQ(rights, expected);
    EXPECT_EQ(rights & WORD1_RIGHT, expected) << "a tag naming no word leaves the set as it is";
    // The DWORD makes the complement unsigned; a plain literal would be an int and its complement
    // negative.
    rights &= ~DWORD{0x00000020};
    EXPECT_TRUE(rights.IsEmpty());
}

TEST(WinRights, FifthWordHasTagEight) {
    // Tags are single bits and not word numbers: words 1 to 4 have tags 1, 2, 4 and 8, so the last
    // word of five answers to 0x8.
    CWinRights<5> rights;
    rights |= 0x80000001;
    EXPECT_FALSE((rights & 0x80000001).IsEmpty());
    EXPECT_TRUE((rights & 0x40000001).IsEmpty());
    rights &= ~DWORD{0x80000001};
    EXPECT_TRUE(rights.IsEmpty());
}

} // namespace
} // namespace Mahjong
