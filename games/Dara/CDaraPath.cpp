/*
 * Turns path file text into lists of Bezier segments and builds the mirrored lists for swimming
 * the other way. ParsePathFile cuts the text into lines, unscrambles them if the first line is the
 * marker, and hands segment lines to ParseSegment, which draws the numbers out through a
 * LineScanner. ReversePaths works on the finished list and leaves its input alone. Nothing is kept
 * between calls; the caller owns the vectors.
 */
#include "CDaraPath.h"

#include <charconv>
#include <string>

namespace Dara {

namespace {

// Reads "literal%d" pieces in order as sscanf would; stops at the first that does not match. Fields
// not reached keep 0.
class LineScanner {
public:
    explicit LineScanner(std::string_view line) : m_rest(line) {}

    bool Literal(std::string_view text) {
        if (!m_ok || !m_rest.starts_with(text)) {
            m_ok = false;
            return false;
        }
        m_rest.remove_prefix(text.size());
        return true;
    }
    int Number() {
        int value = 0;
        if (!m_ok) {
            return 0;
        }
        while (!m_rest.empty() && (m_rest.front() == ' ' || m_rest.front() == '\t')) {
            m_rest.remove_prefix(1);
        }
        // from_chars takes a minus sign but no plus, so a leading plus is stepped over by hand.
        const char* begin = m_rest.data();
        if (!m_rest.empty() && m_rest.front() == '+') {
            ++begin;
        }
        const auto [end, error] = std::from_chars(begin, m_rest.data() + m_rest.size(), value);
        if (error != std::errc()) {
            m_ok = false;
            return 0;
        }
        // Measured from the start of m_rest, not from begin, so that a skipped plus goes too: of
        // "+12,7" three characters are removed and ",7" stays.
        m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
        return value;
    }

private:
    std::string_view m_rest;
    bool m_ok = true;
};

// The results of Literal can be ignored because the first mismatch latches m_ok and turns every
// later call into a no-op. "S BeginPoint:10,20 EndPoint:x" gives begin 10, 20 and zeros for the
// rest.
CPathSegment ParseSegment(std::string_view line) {
    LineScanner scan(line);
    CPathSegment segment;
    scan.Literal("S BeginPoint:");
    segment.beginX = scan.Number();
    scan.Literal(",");
    segment.beginY = scan.Number();
    scan.Literal(" EndPoint:");
    segment.endX = scan.Number();
    scan.Literal(",");
    segment.endY = scan.Number();
    scan.Literal(" KeyOne:");
    segment.keyOneX = scan.Number();
    scan.Literal(",");
    segment.keyOneY = scan.Number();
    scan.Literal(" KeyTwo:");
    segment.keyTwoX = scan.Number();
    scan.Literal(",");
    segment.keyTwoY = scan.Number();
    scan.Literal(" Time:");
    segment.time = scan.Number();
    return segment;
}

// The narrow line as the parser sees it: at most 1024 bytes.
constexpr std::size_t LongestLine = 1023;

} // namespace

// The range holds 94 characters and 47 is half of it, so two passes come back to the start: 'B' is
// at place 33, moves to 80 and becomes 'q'; 'q' moves to 127 % 94 = 33, 'B' again.
void ScramblePathLine(char* line, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= '!' && c <= '~') {
            line[i] = static_cast<char>('!' + (c - '!' + 47) % 94);
        }
    }
}

PathFileResult ParsePathFile(std::string_view text, std::vector<CDaraPath>& forward) {
    // The vector may already hold paths from an earlier call; indexes into this text's paths count
    // from here.
    const std::size_t firstPath = forward.size();
    std::size_t ended = 0;
    bool scrambled = false;
    bool firstLine = true;
    std::string unscrambled;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (firstLine) {
            firstLine = false;
            if (line == PathFileMarker) {
                scrambled = true;
                continue;
            }
        }
        if (scrambled) {
            unscrambled.assign(line);
            ScramblePathLine(unscrambled.data(), unscrambled.size());
            line = unscrambled;
        }
        line = line.substr(0, LongestLine);
        if (!line.empty() && line.front() == 'B') {
            forward.emplace_back();
        } else if (!line.empty() && line.front() == 'S' && ended < forward.size() - firstPath) {
            // Segments go to the first path not yet ended, not to the last one begun: after two B
            // lines in a row the first path collects them until an End.
            forward[firstPath + ended].segments.push_back(ParseSegment(line));
        } else if (line == "End") {
            ++ended;
        } else {
            // An empty line ends up here as well. A newline at the very end does not, since no
            // text is left for another pass.
            return PathFileResult::ParseError;
        }
    }
    return PathFileResult::Read;
}

std::vector<CDaraPath> ReversePaths(const std::vector<CDaraPath>& forward) {
    std::vector<CDaraPath> reversed(forward.size());
    for (std::size_t i = 0; i < forward.size(); ++i) {
        const auto& segments = forward[i].segments;
        reversed[i].segments.reserve(segments.size());
        for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
            // The control points of a cubic taken last to first trace the same curve backwards.
            // Exchanging only the ends and not the keys would bend it differently.
            reversed[i].segments.push_back(CPathSegment{segment->endX, segment->endY, segment->beginX,
                                                        segment->beginY, segment->keyTwoX, segment->keyTwoY,
                                                        segment->keyOneX, segment->keyOneY, segment->time});
        }
    }
    return reversed;
}

} // namespace Dara
