// Mennick's rule logic: the one-word fan rights and the checks the engine makes on records' tiles.
#include "CRuleLogic.h"

#include <gtest/gtest.h>

namespace Mennick {
namespace {

TEST(MennickWinRights, AnswersEachFanOfTheWordAndRefusesASecondWord) {
    CWinRights rights;
    const DWORD word = CHR_QING_YI_SE | CHR_GANG_SHANG_HUA;
    ASSERT_TRUE(rights.SetWords(&word, 1));
    EXPECT_FALSE((rights & CHR_QING_YI_SE).IsEmpty());
    EXPECT_FALSE((rights & CHR_GANG_SHANG_HUA).IsEmpty());
    EXPECT_TRUE((rights & CHR_SU_FAN).IsEmpty());
    // The first of the two words is a valid fan, so a SetWords that stored it before checking the
    // count would lose CHR_QING_YI_SE and fail the check below.
    const DWORD two[2] = {CHR_SU_FAN, 1};
    EXPECT_FALSE(rights.SetWords(two, 2));
    EXPECT_FALSE((rights & CHR_QING_YI_SE).IsEmpty()) << "the old value stays";
    // Masking with the complement removes one fan and must leave the other in place.
    rights &= ~CHR_QING_YI_SE;
    EXPECT_TRUE((rights & CHR_QING_YI_SE).IsEmpty());
    EXPECT_FALSE((rights & CHR_GANG_SHANG_HUA).IsEmpty());
}

TEST(MennickRuleLogic, CountsAndChecksTiles) {
    BYTE counts[Mahjong::TILE_KIND_COUNT]{};
    const BYTE tiles[] = {0x01, 0x01, 0x29, 0x15};
    ASSERT_EQ(CRuleLogic::TilesToCounts(tiles, 4, counts), 4);
    EXPECT_EQ(CRuleLogic::CountTiles(counts), 4);
    EXPECT_TRUE(CRuleLogic::AreCountsSound(counts));
    // Five of one kind is impossible with four copies of each tile, so the counts are no longer
    // sound.
    counts[0] = 5;
    EXPECT_FALSE(CRuleLogic::AreCountsSound(counts));

    struct Case {
        BYTE tiles[3];
        bool allowZero;
        bool sound;
    };
    // The same three tiles with a 0 in the middle pass or fail by allowZero alone. 0x0A is refused
    // even with allowZero set, so the flag excuses nothing but 0.
    const Case cases[] = {
        {{0x01, 0x19, 0x29}, false, true},  {{0x01, 0x00, 0x29}, false, false},
        {{0x01, 0x00, 0x29}, true, true},   {{0x01, 0x0A, 0x29}, true, false},
        {{0x38, 0x01, 0x02}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRuleLogic::AreTiles(c.tiles, 3, c.allowZero), c.sound)
            << int(c.tiles[0]) << " " << int(c.tiles[1]) << " " << int(c.tiles[2]);
    }
}

} // namespace
} // namespace Mennick
