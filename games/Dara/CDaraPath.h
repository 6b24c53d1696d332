// Fish paths: cubic Bezier segments read from the path file, forward and reversed.
//
// The file is lines of text:
//   B PathIndex:%d PathCount:%d                       a path begins
//   S BeginPoint:%d,%d EndPoint:%d,%d KeyOne:%d,%d KeyTwo:%d,%d Time:%d   a segment of the open path
//   End                                              the path ends
// Its scrambled variant starts with the nine-character marker line "#ORVPATH#" and has every later line
// scrambled with ROT47: each character from '!' to '~' is moved 47 places on in that range (the same step
// scrambles and unscrambles); other characters stay.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Dara {

struct CPathSegment {
    double beginX = 0;
    double beginY = 0;
    double endX = 0;
    double endY = 0;
    double keyOneX = 0;
    double keyOneY = 0;
    double keyTwoX = 0;
    double keyTwoY = 0;
    int time = 0;
};

struct CDaraPath {
    std::vector<CPathSegment> segments;
};

inline constexpr std::string_view PathFileMarker = "#ORVPATH#";

enum class PathFileResult { Read, ParseError };

// Appends the file's paths to forward; on a parse error the paths read so far stay.
PathFileResult ParsePathFile(std::string_view text, std::vector<CDaraPath>& forward);
// For every path: the segments in reverse order, each with begin and end and the two keys exchanged.
std::vector<CDaraPath> ReversePaths(const std::vector<CDaraPath>& forward);
// ROT47 of one line (its own inverse).
void ScramblePathLine(char* line, std::size_t length);

} // namespace Dara
