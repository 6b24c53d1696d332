// The stand-in art manifest of a client: one picture, sound or text file a line.
//
//   # comment
//   KIND PLACE NAME [key=value ...]
//
// KIND    background | picture | button | cards | grid | digits | frames | icon | cursor | tone | text
// PLACE   file            NAME is a path inside the client's asset folder ("\" or "/" separators)
//         resource:TYPE   NAME is a resource name or number compiled into the program
//                         (TYPE is BITMAP, PNG, WAVE, ICON, CURSOR or another the client asks for)
// values  size=WxH  cell=WxH  states=N  cols=N  rows=N  count=N  labels=a,b,c  chars=0123456789
//         looks=normal,pressed,hover,focus,disabled (button: the look of each state, left to right)
//         widths=18,18,16 (digits: a cell width for each character, where they differ)
//         row4=small,big,back (also grey, cracked, framed, looked, blank)
//         key=magenta (or white, blue, black, #RRGGBB: the ground the client keys out; a colour= equal
//         to the key leaves the panel's middle as ground, a ring)
//         colour=#RRGGBB or #AARRGGBB  label="text" (label="" for none)
//         duration=MS  frequency=HZ
//         labelplace=corner (the label small in the top left corner, for frames and panels the client
//         draws on)  captions="底分@20,4|倍数@90,4" (small outlined captions, each with its top left
//         corner at X,Y; captionsize=PX, captioncolour=#RRGGBB)
// digits  each glyph fills its cell, in colour= (bright yellow when not given) inside a dark outline
// text    a text file (PLACE is file): lines="first|second" (lines="" for an empty file), each line
//         ended by "\r\n", in encoding=gbk or encoding=utf-8 (the default); e.g.
//         text file properties\tips.dat encoding=gbk lines="第一条|第二条"
// A value with spaces is written in double quotes.
// family  a NAME with {FIRST..LAST} stands for one item for each number, and {n} in its values is
//         that number, e.g. frames file Show\{1..10}\0.png cell=80x80 count=4 label="角色{n}"
// shape   shape=fish (and the other names of ArtShapes.h) on a picture or frames sheet draws that shape
//         in colour= instead of a labelled panel; frame=N frames=M give a picture's animation step
// cards   row4= also takes "back2" (a second back design, red) and "mark" (the see-through cell a
//         client lays over dragged-over cards).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

// No picture side may be longer (a strip of many large frames runs past 16,000 pixels); the class
// library refuses longer sides too.
inline constexpr int kLargestSide = 32768;

// The most items one numbered family line stands for.
inline constexpr int kLargestFamily = 1000;

struct ArtItem {
    std::string kind;
    std::string resourceType; // empty for a file
    std::string name;
    std::map<std::string, std::string> options;
    int line = 0;

    bool IsResource() const { return !resourceType.empty(); }
    std::optional<std::string> Option(const std::string& key) const;
    int IntOption(const std::string& key, int fallback) const;
    // "WxH"; nothing when the option is absent or malformed.
    std::optional<std::pair<int, int>> SizeOption(const std::string& key) const;
};

struct Manifest {
    std::vector<ArtItem> items;
    std::string error; // "line N: ..." for the first bad line; empty when the manifest is sound
};

Manifest ParseManifest(const std::string& text);

// Where an item's output lives: a file keeps its path inside the asset folder, with "/" separators;
// a resource is "TYPE/NAME" inside the resource folder, with the extension of its format.
std::string OutputPath(const ArtItem& item);

} // namespace artgen
