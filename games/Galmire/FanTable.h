// The fans (scoring patterns) of a two-player win: their masks in the two-word win rights and the
// texts the score window shows. Word 0 holds the fans of 1 to 6 fan, word 1 the 13-fan hands.
#pragma once

#include "Mahjong/CWinRights.h"
#include "classlib/WinTypes.h"

#include <iterator>

namespace Galmire {

using CWinRights = Mahjong::CWinRights<2>;

// The word 0 masks are single bits, from bit 0 up to bit 26, so several fans of one win can be
// combined with OR and tested one by one.
inline constexpr DWORD FAN_FALLBACK_WIN = 0x00000001;
inline constexpr DWORD FAN_CONCEALED_HAND = 0x00000002;
inline constexpr DWORD FAN_CONCEALED_READY = 0x00000004;
inline constexpr DWORD FAN_CONCEALED_SELF_DRAWN = 0x00000008;
inline constexpr DWORD FAN_HEAVENLY_READY = 0x00000010;
inline constexpr DWORD FAN_ALL_CHOWS = 0x00000020;
inline constexpr DWORD FAN_ALL_SIMPLES = 0x00000040;
inline constexpr DWORD FAN_PURE_DOUBLE_CHOW = 0x00000080;
inline constexpr DWORD FAN_TWICE_PURE_DOUBLE_CHOW = 0x00000100;
inline constexpr DWORD FAN_SEVEN_PAIRS = 0x00000200;
inline constexpr DWORD FAN_DRAGON_SEVEN_PAIRS = 0x00000400;
inline constexpr DWORD FAN_ALL_PUNGS = 0x00000800;
inline constexpr DWORD FAN_MIXED_TRIPLE_CHOW = 0x00001000;
inline constexpr DWORD FAN_THREE_CONCEALED_PUNGS = 0x00002000;
inline constexpr DWORD FAN_THREE_SHIFTED_PUNGS = 0x00004000;
inline constexpr DWORD FAN_TRIPLE_PUNG = 0x00008000;
inline constexpr DWORD FAN_OUTSIDE_HAND = 0x00010000;
inline constexpr DWORD FAN_PURE_OUTSIDE_HAND = 0x00020000;
inline constexpr DWORD FAN_ALL_TERMINALS_AND_HONOURS = 0x00040000;
inline constexpr DWORD FAN_HALF_FLUSH = 0x00080000;
inline constexpr DWORD FAN_FULL_FLUSH = 0x00100000;
inline constexpr DWORD FAN_LITTLE_THREE_DRAGONS = 0x00200000;
inline constexpr DWORD FAN_PURE_STRAIGHT = 0x00400000;
inline constexpr DWORD FAN_KONG_REPLACEMENT_WIN = 0x00800000;
inline constexpr DWORD FAN_LAST_DISCARD_MOON = 0x01000000;
inline constexpr DWORD FAN_LAST_DISCARD_FISH = 0x02000000;
inline constexpr DWORD FAN_LAST_DRAW_MOON = 0x04000000;
// From here on every mask also carries bit 28, which sets the word 1 fans apart from those of word
// 0. Without it this mask would equal FAN_FALLBACK_WIN. Because they share that bit, a plain AND
// of two different masks isn't zero: 0x10000001 & 0x10000002 gives 0x10000000. Compare the whole
// mask, or the bits below 28.
inline constexpr DWORD FAN_HEAVENLY_HAND = 0x10000001;
inline constexpr DWORD FAN_EARTHLY_HAND = 0x10000002;
inline constexpr DWORD FAN_HUMAN_HAND = 0x10000004;
inline constexpr DWORD FAN_LITTLE_FOUR_WINDS = 0x10000008;
inline constexpr DWORD FAN_BIG_FOUR_WINDS = 0x10000010;
inline constexpr DWORD FAN_BIG_THREE_DRAGONS = 0x10000020;
inline constexpr DWORD FAN_BIG_WHEEL = 0x10000040;
inline constexpr DWORD FAN_FOUR_CONCEALED_PUNGS = 0x10000080;
inline constexpr DWORD FAN_FOUR_SHIFTED_PUNGS = 0x10000100;
inline constexpr DWORD FAN_FOUR_KONGS = 0x10000200;
inline constexpr DWORD FAN_MILLION_STONES = 0x10000400;
inline constexpr DWORD FAN_ALL_HONOURS = 0x10000800;
inline constexpr DWORD FAN_ALL_TERMINALS = 0x10001000;
inline constexpr DWORD FAN_ALL_GREEN = 0x10002000;
inline constexpr DWORD FAN_RED_PEACOCK = 0x10004000;
inline constexpr DWORD FAN_NINE_GATES = 0x10008000;
inline constexpr DWORD FAN_THIRTEEN_ORPHANS = 0x10010000;
// Bit 17, the highest fan bit in word 1. FAN_ALL_LIMIT_HANDS spans bits 0 to 28, so it already
// covers new fans added up to bit 27.
inline constexpr DWORD FAN_NORTHEAST_EXPRESS = 0x10020000;

// Every right of word 1: the copy for it is empty until a 13-fan hand is found.
inline constexpr DWORD FAN_ALL_LIMIT_HANDS = 0x1FFFFFFF;

// Pairs one right with its display text. The text points to a string literal, so it lives as long
// as the program and is never freed.
struct FanEntry {
    DWORD mask;
    LPCWSTR text;
};

// One row for each mask, in the order of the declarations above. Each text ends in a space, so
// texts joined one after another stay apart. The fan count stands in the text alone; there is no
// number to add up here, and a changed value must be edited in the string. The total of a finished
// game arrives separately, as cbTotalFan in GameEndRecord.
inline constexpr FanEntry FAN_TABLE[] = {
    {FAN_FALLBACK_WIN, u"推倒胡1番 "},
    {FAN_CONCEALED_HAND, u"门清1番 "},
    {FAN_CONCEALED_READY, u"门清报听1番 "},
    {FAN_CONCEALED_SELF_DRAWN, u"门清自摸1番 "},
    {FAN_HEAVENLY_READY, u"天听2番 "},
    {FAN_ALL_CHOWS, u"平胡1番 "},
    {FAN_ALL_SIMPLES, u"断幺九1番 "},
    {FAN_PURE_DOUBLE_CHOW, u"一杯口2番 "},
    {FAN_TWICE_PURE_DOUBLE_CHOW, u"两杯口4番 "},
    {FAN_SEVEN_PAIRS, u"七对子3番 "},
    {FAN_DRAGON_SEVEN_PAIRS, u"龙七对6番 "},
    {FAN_ALL_PUNGS, u"碰碰胡2番 "},
    {FAN_MIXED_TRIPLE_CHOW, u"三色同顺2番 "},
    {FAN_THREE_CONCEALED_PUNGS, u"三暗刻2番 "},
    {FAN_THREE_SHIFTED_PUNGS, u"三连刻3番 "},
    {FAN_TRIPLE_PUNG, u"三色同刻3番 "},
    {FAN_OUTSIDE_HAND, u"混全带幺3番 "},
    {FAN_PURE_OUTSIDE_HAND, u"纯全带幺4番 "},
    {FAN_ALL_TERMINALS_AND_HONOURS, u"混老头2番 "},
    {FAN_HALF_FLUSH, u"混一色3番 "},
    {FAN_FULL_FLUSH, u"清一色5番 "},
    {FAN_LITTLE_THREE_DRAGONS, u"小三元4番 "},
    {FAN_PURE_STRAIGHT, u"一气通贯2番 "},
    {FAN_KONG_REPLACEMENT_WIN, u"杠上开花2番 "},
    {FAN_LAST_DISCARD_MOON, u"河底捞月1番 "},
    {FAN_LAST_DISCARD_FISH, u"河底捞鱼1番 "},
    {FAN_LAST_DRAW_MOON, u"海底捞月1番 "},
    {FAN_HEAVENLY_HAND, u"天胡13番 "},
    {FAN_EARTHLY_HAND, u"地胡13番 "},
    {FAN_HUMAN_HAND, u"人胡13番 "},
    {FAN_LITTLE_FOUR_WINDS, u"小四喜13番 "},
    {FAN_BIG_FOUR_WINDS, u"大四喜13番 "},
    {FAN_BIG_THREE_DRAGONS, u"大三元13番 "},
    {FAN_BIG_WHEEL, u"大车轮13番 "},
    {FAN_FOUR_CONCEALED_PUNGS, u"四暗刻13番 "},
    {FAN_FOUR_SHIFTED_PUNGS, u"四连刻13番 "},
    {FAN_FOUR_KONGS, u"四杠子13番 "},
    {FAN_MILLION_STONES, u"百万石13番 "},
    {FAN_ALL_HONOURS, u"字一色13番 "},
    {FAN_ALL_TERMINALS, u"清老头13番 "},
    {FAN_ALL_GREEN, u"绿一色13番 "},
    {FAN_RED_PEACOCK, u"红孔雀13番 "},
    {FAN_NINE_GATES, u"九莲宝灯13番 "},
    {FAN_THIRTEEN_ORPHANS, u"十三幺13番 "},
    {FAN_NORTHEAST_EXPRESS, u"东北新干线13番 "},
};
// 27 fans of word 0 and 18 of word 1. This catches a row that was left out, but not a repeated
// mask or a wrong text, so a new fan needs its mask, its row and a new count here.
static_assert(std::size(FAN_TABLE) == 45);

} // namespace Galmire
