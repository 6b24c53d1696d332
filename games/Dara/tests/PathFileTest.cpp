// The fish path file: paths and segments, reversed copies, the scrambled variant and parse errors.
#include "CDaraPath.h"

#include <gtest/gtest.h>

#include <string>

namespace Dara {
namespace {

// Feeds path texts to ParsePathFile and checks the paths, segments and result code that come back.
// A path opens with a B line, takes one S line for each segment and closes with End. The same text
// serves the plain and the scrambled test, so both must yield the same numbers.
const char* const TwoPaths = "B PathIndex:0 PathCount:2\r\n"
                             "S BeginPoint:1,2 EndPoint:3,4 KeyOne:5,6 KeyTwo:7,8 Time:900\r\n"
                             "S BeginPoint:3,4 EndPoint:-10,20 KeyOne:11,12 KeyTwo:13,14 Time:1000\r\n"
                             "End\r\n"
                             "B PathIndex:1 PathCount:2\r\n"
                             "S BeginPoint:100,200 EndPoint:300,400 KeyOne:0,0 KeyTwo:1,1 Time:50\r\n"
                             "End\r\n";

// Builds the scrambled form of a plain text: the marker on a line of its own, then each line
// scrambled by itself. Line feeds stay readable so that lines can still be found, while a carriage
// return before one is scrambled with its line.
std::string Scrambled(const std::string& plain) {
    std::string out = std::string(PathFileMarker) + "\n";
    std::size_t start = 0;
    while (start < plain.size()) {
        std::size_t end = plain.find('\n', start);
        std::string line = plain.substr(start, end - start);
        ScramblePathLine(line.data(), line.size());
        out += line + "\n";
        // Without a final line feed, find returns npos; substr then takes the rest of the text,
        // and moving start to the size ends the loop.
        start = end == std::string::npos ? plain.size() : end + 1;
    }
    return out;
}

TEST(PathFileTest, ReadsPathsAndBuildsTheirReversedCopies) {
    std::vector<CDaraPath> paths;
    ASSERT_EQ(ParsePathFile(TwoPaths, paths), PathFileResult::Read);
    ASSERT_EQ(paths.size(), 2U);
    ASSERT_EQ(paths[0].segments.size(), 2U);
    ASSERT_EQ(paths[1].segments.size(), 1U);
    const CPathSegment& second = paths[0].segments[1];
    EXPECT_EQ(second.endX, -10);
    EXPECT_EQ(second.keyTwoY, 14);
    EXPECT_EQ(second.time, 1000);

    // Reversing flips the order of segments within a path, not the order of the paths. Segment 3,4
    // to -10,20 with keys 11,12 and 13,14 becomes -10,20 to 3,4 with keys 13,14 and 11,12, and
    // keeps its time.
    const auto reversed = ReversePaths(paths);
    ASSERT_EQ(reversed.size(), 2U);
    ASSERT_EQ(reversed[0].segments.size(), 2U);
    const CPathSegment& first = reversed[0].segments[0];
    EXPECT_EQ(first.beginX, -10) << "reversed path 0 starts with segment 2, begin and end exchanged";
    EXPECT_EQ(first.beginY, 20);
    EXPECT_EQ(first.endX, 3);
    EXPECT_EQ(first.keyOneX, 13) << "and the keys exchanged";
    EXPECT_EQ(first.keyTwoX, 11);
    EXPECT_EQ(first.time, 1000);
    EXPECT_EQ(reversed[1].segments[0].beginX, 300);
}

TEST(PathFileTest, ScrambledVariantIsRecognisedOnTheFirstLineOnly) {
    std::vector<CDaraPath> paths;
    ASSERT_EQ(ParsePathFile(Scrambled(TwoPaths), paths), PathFileResult::Read);
    ASSERT_EQ(paths.size(), 2U);
    EXPECT_EQ(paths[0].segments[1].endX, -10);

    std::vector<CDaraPath> late;
    // After the first line the marker has no special meaning: it is neither a B, an S nor an End
    // line, so parsing fails.
    const std::string markerLater =
        std::string("B PathIndex:0 PathCount:1\n") + std::string(PathFileMarker) + "\nEnd\n";
    EXPECT_EQ(ParsePathFile(markerLater, late), PathFileResult::ParseError);
}

struct BadFile {
    const char* text;
    // A path counts from its B line on, so one that breaks off before its End is still kept.
    std::size_t pathsKept;
};

class PathFileErrorTest : public testing::TestWithParam<BadFile> {};

TEST_P(PathFileErrorTest, IsAParseErrorThatKeepsThePathsReadSoFar) {
    std::vector<CDaraPath> paths;
    EXPECT_EQ(ParsePathFile(GetParam().text, paths), PathFileResult::ParseError);
    EXPECT_EQ(paths.size(), GetParam().pathsKept);
}

// Keywords must match exactly: a lower-case end, an empty line inside a path and a blank after End
// are all errors. Only the S line that comes before any B line leaves no path at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, PathFileErrorTest,
    testing::Values(
        BadFile{"B PathIndex:0 PathCount:1\nS BeginPoint:1,1 EndPoint:2,2 KeyOne:0,0 KeyTwo:0,0 Time:5\n"
                "end\n",
                1},
        BadFile{"B PathIndex:0 PathCount:1\n\nEnd\n", 1},
        // 'S' after the last path's End and no later path.
        BadFile{"B PathIndex:0 PathCount:1\nEnd\nS BeginPoint:1,1 EndPoint:2,2 KeyOne:0,0 KeyTwo:0,0 "
                "Time:5\n",
                1},
        BadFile{"S BeginPoint:1,1 EndPoint:2,2 KeyOne:0,0 KeyTwo:0,0 Time:5\n", 0},
        BadFile{"B PathIndex:0 PathCount:1\nEnd \n", 1}));

TEST(PathFileTest, NumbersThatDoNotParseAreZero) {
    std::vector<CDaraPath> paths;
    // A bad number does not make the file fail. The fields are read from left to right and reading
    // stops at x, so the valid 3,4 and the time 9 behind it are lost as well.
    ASSERT_EQ(ParsePathFile(
                  "B PathIndex:0 PathCount:1\nS BeginPoint:7,x EndPoint:3,4 KeyOne:5,6 KeyTwo:7,8 Time:9\n"
                  "End\n",
                  paths),
              PathFileResult::Read);
    const CPathSegment& segment = paths[0].segments.at(0);
    EXPECT_EQ(segment.beginX, 7);
    EXPECT_EQ(segment.beginY, 0) << "the first field that does not parse";
    EXPECT_EQ(segment.endX, 0) << "and every field after it";
    EXPECT_EQ(segment.time, 0);
}

} // namespace
} // namespace Dara
