/*
 * Turns the text of a manifest into a list of art items and names the output file of each. Every
 * line is split into words, checked and filled into one item, and then added as it is or expanded
 * into a numbered family. The helpers report trouble as a message, where an empty string means
 * success, and ParseManifest puts the line number before it and stops at the first one. Options
 * stay plain text until a caller reads them through the typed getters.
 */
#include "ArtManifest.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

namespace artgen {

namespace {

const std::set<std::string> kKinds = {"background", "picture", "button", "cards", "grid", "digits",
                                      "frames",     "icon",    "cursor", "tone",  "text"};

// Splits a line into words; a word may hold a quoted part with spaces (label="two words").
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    std::string word;
    bool quoted = false;
    // Kept apart from the word's own length, so that a quoted empty word ("") still counts as a
    // word.
    bool inWord = false;
    for (char c : line) {
        if (c == '"') {
            // The quotes themselves are dropped: label="two words" becomes the single word
            // label=two words.
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it.
    if (inWord) {
        words.push_back(word);
    }
    return !quoted;
}

std::string CheckText(const ArtItem& item) {
    if (item.IsResource()) {
        return "a text is a file";
    }
    if (!item.Option("lines")) {
        return "a text needs lines=\"first|second\"";
    }
    const std::string encoding = item.Option("encoding").value_or("utf-8");
    if (encoding != "gbk" && encoding != "utf-8") {
        return "encoding must be gbk or utf-8";
    }
    return {};
}

std::string ParseItem(const std::vector<std::string>& words, ArtItem& item) {
    if (words.size() < 3) {
        return "expected KIND PLACE NAME";
    }
    item.kind = words[0];
    if (!kKinds.contains(item.kind)) {
        return "unknown kind \"" + item.kind + "\"";
    }
    const std::string& place = words[1];
    // The prefix is nine characters long. With nothing after it the test fails, and the word ends
    // in the error below because it is not "file" either.
    if (place.starts_with("resource:") && place.size() > 9) {
        item.resourceType = place.substr(9);
    } else if (place != "file") {
        return "place must be file or resource:TYPE";
    }
    item.name = words[2];
    for (std::size_t i = 3; i < words.size(); ++i) {
        // The split is at the first '=', so a value may hold more of them. An empty key is
        // refused, an empty value is not, and a key given twice keeps its last value.
        const auto equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            return "expected key=value, got \"" + words[i] + "\"";
        }
        item.options[words[i].substr(0, equals)] = words[i].substr(equals + 1);
    }
    if (item.kind == "text") {
        return CheckText(item);
    }
    // SizeOption gives nothing for a malformed size too, so size=80 is reported here just like a
    // missing one.
    if (item.kind != "tone" && !item.SizeOption("size") && !item.SizeOption("cell")) {
        return "a picture needs size=WxH or cell=WxH";
    }
    return {};
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement is not itself searched again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A name with "{A..B}" stands for one item a number from A to B; "{n}" in its values is that number.
std::string AddFamily(ArtItem item, std::vector<ArtItem>& items) {
    const auto open = item.name.find('{');
    if (open == std::string::npos) {
        items.push_back(std::move(item));
        return {};
    }
    const auto dots = item.name.find("..", open);
    const auto close = item.name.find('}', open);
    int first = 0;
    int last = -1;
    // The order matters: the positions are known to be good before from_chars uses them, and first
    // is known not to be negative before the subtraction. An empty side, as in {1..}, fails to
    // parse. {1..1000} gives a difference of 999 and passes; {0..1000} gives 1000 and is refused.
    if (dots == std::string::npos || close == std::string::npos || dots > close ||
        std::from_chars(item.name.data() + open + 1, item.name.data() + dots, first).ec != std::errc() ||
        std::from_chars(item.name.data() + dots + 2, item.name.data() + close, last).ec != std::errc() ||
        first < 0 || last < first || last - first >= kLargestFamily) {
        return "a numbered family is written {FIRST..LAST}, at most " + std::to_string(kLargestFamily) +
               " numbers";
    }
    for (int n = first; n <= last; ++n) {
        ArtItem member = item;
        const std::string number = std::to_string(n);
        // Each member starts from a fresh copy, so the positions found in the original name hold
        // every time: Show\{1..10}\0.png becomes Show\3\0.png for 3.
        member.name.replace(open, close - open + 1, number);
        for (auto& [key, value] : member.options) {
            ReplaceAll(value, "{n}", number);
        }
        items.push_back(std::move(member));
    }
    return {};
}

std::string Extension(const ArtItem& item) {
    // The kind is asked before the type, so a tone is a .wav whatever its resource type.
    if (item.kind == "tone") {
        return ".wav";
    }
    if (item.resourceType == "BITMAP") {
        return ".bmp";
    }
    return ".png";
}

} // namespace

std::optional<std::string> ArtItem::Option(const std::string& key) const {
    const auto found = options.find(key);
    if (found == options.end()) {
        return std::nullopt;
    }
    return found->second;
}

int ArtItem::IntOption(const std::string& key, int fallback) const {
    const auto text = Option(key);
    int value = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc()) {
        return fallback;
    }
    return value;
}

std::optional<std::pair<int, int>> ArtItem::SizeOption(const std::string& key) const {
    const auto text = Option(key);
    if (!text) {
        return std::nullopt;
    }
    const auto x = text->find('x');
    int width = 0;
    int height = 0;
    // The text is cut at the first 'x': "80x60" gives 80 and 60, while "x60" fails on its empty
    // width. Both sides must lie between 1 and kLargestSide.
    if (x == std::string::npos || std::from_chars(text->data(), text->data() + x, width).ec != std::errc() ||
        std::from_chars(text->data() + x + 1, text->data() + text->size(), height).ec != std::errc() ||
        width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

Manifest ParseManifest(const std::string& text) {
    Manifest manifest;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and comments are skipped, so that messages give the line as
        // an editor shows it.
        ++number;
        // Splitting at '\n' leaves the '\r' of a Windows line end, which would otherwise stick to
        // the last word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> words;
        if (!SplitWords(line, words)) {
            // Items from earlier lines stay in the manifest on an error, so a caller has to look
            // at error before using them.
            manifest.error = "line " + std::to_string(number) + ": unclosed quote";
            return manifest;
        }
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        ArtItem item;
        item.line = number;
        if (const std::string problem = ParseItem(words, item); !problem.empty()) {
            manifest.error = "line " + std::to_string(number) + ": " + problem;
            return manifest;
        }
        // The item is moved away here and must not be read afterwards. A bad family adds no items,
        // because its range is checked before the first one is appended.
        if (const std::string problem = AddFamily(std::move(item), manifest.items); !problem.empty()) {
            manifest.error = "line " + std::to_string(number) + ": " + problem;
            return manifest;
        }
    }
    return manifest;
}

std::string OutputPath(const ArtItem& item) {
    if (item.IsResource()) {
        return item.resourceType + "/" + item.name + Extension(item);
    }
    std::string path = item.name;
    std::replace(path.begin(), path.end(), '\\', '/');
    // Leading slashes go, so that the result is a relative path; a name of slashes alone becomes
    // empty.
    path.erase(0, path.find_first_not_of('/'));
    return path;
}

} // namespace artgen
