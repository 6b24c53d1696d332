// The fan rights of a win: a bitset of WordCount 32-bit words, of which the low 28 bits carry rights.
//
// A right is named by a mask whose top 4 bits are its word's tag (word 0: 0, word i: 2^(i-1)) and
// whose low 28 bits are the right's bits. The complement of a mask keeps the complemented tag, so
// `rights &= ~mask` clears one right and `rights & mask` asks for one.
#pragma once

#include "classlib/WinTypes.h"

#include <algorithm>

namespace Mahjong {

template <int WordCount> class CWinRights {
    static_assert(WordCount >= 1 && WordCount <= 5, "the tag nibble names at most five words");

public:
    void Clear() { std::fill_n(m_words, WordCount, DWORD{0}); }

    bool IsEmpty() const {
        return std::all_of(m_words, m_words + WordCount, [](DWORD word) { return word == 0; });
    }

    // Refused, with no change, when count exceeds the set's words; missing words become 0.
    bool SetWords(const DWORD* words, BYTE count) {
        if (count > WordCount) {
            return false;
        }
        Clear();
        std::copy_n(words, count, m_words);
        return true;
    }

    // A right's mask keeps only that right; its complement clears it and keeps the others. A tag
    // that names no word changes nothing.
    CWinRights& operator&=(DWORD mask) {
        const DWORD tag = mask & TAG_MASK;
        int word = FindWord(tag);
        const bool negated = word < 0;
        if (negated) {
            word = FindWord(tag ^ TAG_MASK);
        }
        if (word < 0) {
            return *this;
        }
        for (int i = 0; i < WordCount; ++i) {
            if (i == word) {
                m_words[i] &= mask & RIGHT_MASK;
            } else if (!negated) {
                m_words[i] = 0;
            }
        }
        return *this;
    }

    CWinRights operator&(DWORD mask) const {
        CWinRights copy = *this;
        copy &= mask;
        return copy;
    }

    CWinRights& operator|=(DWORD mask) {
        const int word = FindWord(mask & TAG_MASK);
        if (word >= 0) {
            m_words[word] |= mask & RIGHT_MASK;
        }
        return *this;
    }

    bool operator==(const CWinRights&) const = default;

private:
    static constexpr DWORD TAG_MASK = 0xF0000000;
    static constexpr DWORD RIGHT_MASK = 0x0FFFFFFF;

    static constexpr DWORD WordTag(int word) { return word == 0 ? 0 : (DWORD{1} << (word - 1)) << 28; }

    static constexpr int FindWord(DWORD tag) {
        for (int i = 0; i < WordCount; ++i) {
            if (WordTag(i) == tag) {
                return i;
            }
        }
        return -1;
    }

    DWORD m_words[WordCount] = {};
};

} // namespace Mahjong
