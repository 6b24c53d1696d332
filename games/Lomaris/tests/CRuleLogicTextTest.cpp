/*
 * Compares the Chinese notation from GetMoveText with expected strings. A text names the side,
 * then the piece with its file or a front or rear mark, then the direction, and last a file or a
 * number of ranks. It is asked for before the move is made, since it depends on where the pieces
 * stand at that moment, and the board must be unchanged afterwards. The tables go from the opening
 * through retreats to files that hold two or three equal pieces.
 */
#include "BoardSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace Lomaris {
namespace {

struct TextCase {
    const char* name;
    std::vector<Placement> position; // empty: the opening
    int x0;
    int y0;
    int x1;
    int y1;
    std::u16string text;
};

// Failure messages show the row's name; GoogleTest looks this up in the namespace of TextCase.
void PrintTo(const TextCase& move, std::ostream* out) {
    *out << move.name;
}

class LomarisMoveText : public testing::TestWithParam<TextCase> {};

TEST_P(LomarisMoveText, NamesTheMoveBeforeItIsMade) {
    const TextCase& move = GetParam();
    CRuleLogic logic;
    // An empty list can't be passed on, because ArrangePosition leaves only the placed pieces and
    // would clear the board.
    if (!move.position.empty()) {
        ASSERT_TRUE(ArrangePosition(logic, move.position));
    }
    const PositionImage before = ImageOf(logic);
    std::u16string text;
    EXPECT_TRUE(logic.GetMoveText(move.x0, move.y0, move.x1, move.y1, text));
    EXPECT_EQ(text, move.text);
    EXPECT_EQ(ImageOf(logic), before);
}

const int B_GENERAL = Black(R_GENERAL);

// Red's files are 9 - x in Chinese numerals and black's x + 1 in full-width digits. Pieces moving
// straight end with the ranks covered: the chariot from (0, 9) to (0, 7) is nine, forward, two.
// Horses, elephants and advisors end with the target file: the horse from (7, 9) to (6, 7) is two,
// forward, three. A sideways move also ends with the target file.
const TextCase OPENING_TEXTS[] = {
    {"red cannon along its rank", {}, 7, 7, 4, 7, u"红方：炮二平五"},
    {"black horse forwards", {}, 1, 0, 2, 2, u"黑方：马２进３"},
    {"red horse forwards", {}, 7, 9, 6, 7, u"红方：马二进三"},
    {"red chariot up its file", {}, 0, 9, 0, 7, u"红方：車九进二"},
    {"black chariot down its file", {}, 0, 0, 0, 1, u"黑方：車１进１"},
    {"red soldier", {}, 4, 6, 4, 5, u"红方：兵五进一"},
    {"black soldier", {}, 0, 3, 0, 4, u"黑方：卒１进１"},
    {"black cannon along its rank", {}, 7, 2, 4, 2, u"黑方：炮８平５"},
    {"black cannon back", {}, 1, 2, 1, 1, u"黑方：炮２退１"},
    {"red cannon back", {}, 1, 7, 1, 8, u"红方：炮八退一"},
    {"red elephant", {}, 2, 9, 4, 7, u"红方：相七进五"},
    {"black elephant", {}, 2, 0, 4, 2, u"黑方：象３进５"},
    {"red advisor", {}, 5, 9, 4, 8, u"红方：仕四进五"},
    {"black advisor", {}, 3, 0, 4, 1, u"黑方：士４进５"},
    {"red general", {}, 4, 9, 4, 8, u"红方：帅五进一"},
    {"black general", {}, 4, 0, 4, 1, u"黑方：将５进１"},
};
INSTANTIATE_TEST_SUITE_P(Opening, LomarisMoveText, testing::ValuesIn(OPENING_TEXTS));

// Backwards depends on the side: towards rank 9 for red, towards rank 0 for black. The last number
// follows the same split as for forward moves, so the horse ends with file 9 - 7 = 2 and the
// chariots with nine ranks.
const TextCase RETREAT_TEXTS[] = {
    {"red horse back to another file", {{R_GENERAL, 4, 9}, {R_HORSE_2, 6, 7}}, 6, 7, 7, 9, u"红方：马三退二"},
    {"red chariot back down its file", {{R_GENERAL, 4, 9}, {R_CHARIOT, 0, 0}}, 0, 0, 0, 9, u"红方：車九退九"},
    {"black chariot back up its file",
     {{B_GENERAL, 4, 0}, {Black(R_CHARIOT), 8, 9}},
     8,
     9,
     8,
     0,
     u"黑方：車９退９"},
};
INSTANTIATE_TEST_SUITE_P(Retreat, LomarisMoveText, testing::ValuesIn(RETREAT_TEXTS));

// Red's front piece is the one with the lower rank, here the chariot on (0, 5).
const std::vector<Placement> RED_CHARIOTS = {{R_GENERAL, 4, 9}, {R_CHARIOT, 0, 9}, {R_CHARIOT_2, 0, 5}};
// Black's front piece is the one with the higher rank, here the horse on (2, 4).
const std::vector<Placement> BLACK_HORSES = {
    {B_GENERAL, 4, 0}, {Black(R_HORSE), 2, 2}, {Black(R_HORSE_2), 2, 4}};
const std::vector<Placement> RED_ADVISORS = {{R_GENERAL, 4, 9}, {R_ADVISOR, 3, 7}, {R_ADVISOR_2, 3, 9}};

// The front or rear mark comes before the piece and replaces its file, which would be the same for
// both twins. The target is written as usual: the front chariot going to x = 3 ends with 9 - 3 =
// 6.
const TextCase TWIN_TEXTS[] = {
    {"red front chariot", RED_CHARIOTS, 0, 5, 3, 5, u"红方：前車平六"},
    {"red rear chariot", RED_CHARIOTS, 0, 9, 0, 8, u"红方：后車进一"},
    {"black front horse", BLACK_HORSES, 2, 4, 3, 6, u"黑方：前马进４"},
    {"black rear horse", BLACK_HORSES, 2, 2, 1, 0, u"黑方：后马退２"},
    {"red front advisor", RED_ADVISORS, 3, 7, 4, 8, u"红方：前仕退五"},
    {"red rear advisor", RED_ADVISORS, 3, 9, 4, 8, u"红方：后仕进五"},
};
INSTANTIATE_TEST_SUITE_P(Twins, LomarisMoveText, testing::ValuesIn(TWIN_TEXTS));

// Each soldier is qualified against the first other soldier of its file from rank 0 on: the two
// rear ones of three both read as the rear one.
const std::vector<Placement> RED_SOLDIERS = {
    {R_GENERAL, 4, 9}, {R_SOLDIER, 4, 2}, {R_SOLDIER_2, 4, 3}, {R_SOLDIER_3, 4, 4}};
// Seen from rank 0, black's own rearmost soldier comes first. The soldiers on (4, 6) and (4, 7)
// are both compared with the one on (4, 5) and read as front, while that one is compared with (4,
// 6) and reads as rear.
const std::vector<Placement> BLACK_SOLDIERS = {
    {B_GENERAL, 4, 0}, {Black(R_SOLDIER), 4, 5}, {Black(R_SOLDIER_2), 4, 6}, {Black(R_SOLDIER_3), 4, 7}};

// The red soldier on (4, 3) is compared with the one on (4, 2), which is ahead of it, and so reads
// as rear.
const TextCase THREE_SOLDIER_TEXTS[] = {
    {"red foremost", RED_SOLDIERS, 4, 2, 4, 1, u"红方：前兵进一"},
    {"red middle", RED_SOLDIERS, 4, 3, 3, 3, u"红方：后兵平六"},
    {"red rearmost", RED_SOLDIERS, 4, 4, 5, 4, u"红方：后兵平四"},
    {"black rearmost", BLACK_SOLDIERS, 4, 5, 3, 5, u"黑方：后卒平４"},
    {"black middle", BLACK_SOLDIERS, 4, 6, 5, 6, u"黑方：前卒平６"},
    {"black foremost", BLACK_SOLDIERS, 4, 7, 4, 8, u"黑方：前卒进１"},
};
INSTANTIATE_TEST_SUITE_P(ThreeSoldiers, LomarisMoveText, testing::ValuesIn(THREE_SOLDIER_TEXTS));

// The text starts non-empty, so the test shows that a refusal clears it and doesn't just leave it
// alone.
TEST(LomarisMoveTextInput, MoveThatCannotBePlayedHasNoText) {
    const CRuleLogic logic;
    std::u16string text = u"x";
    EXPECT_FALSE(logic.GetMoveText(4, 4, 4, 5, text));
    EXPECT_TRUE(text.empty());
    // The origin holds a chariot, so the target is what gets refused: three squares off the board
    // and the chariot's own.
    for (auto [x1, y1] : {std::pair{9, 7}, {0, 10}, {-1, 7}, {0, 9}}) {
        text.assign(1, u'x');
        EXPECT_FALSE(logic.GetMoveText(0, 9, x1, y1, text)) << x1 << "," << y1;
        EXPECT_TRUE(text.empty());
    }
    EXPECT_FALSE(logic.GetMoveText(255, 255, 0, 0, text));
}

} // namespace
} // namespace Lomaris
