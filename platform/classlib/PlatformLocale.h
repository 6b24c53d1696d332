// The C locale's character type, as far as the class library's text files need it.
//
// The clients pick the Chinese code page with a plain setlocale(LC_CTYPE, "chs") before they read a text
// file. Linux has no such locale, so the C library refuses the name. Every program that links the class
// library is linked with --wrap=setlocale: the clients' (and the platform's) setlocale calls come here
// first, are handed on to the C library, and the character type they name is remembered. A name that
// holds "chs", "936" or "GBK" (any case) succeeds even when the C library refuses it, and then text files
// are read and written in GBK; any other name that the C library accepts means UTF-8. Querying with a
// null name gives back the name in force, so a client's save-and-restore of the locale works. Qt's own
// calls, made from its shared libraries, are not wrapped and never change what is remembered.
#pragma once

#include "WinTypes.h"

#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Gbk };

class PlatformLocale {
public:
    // setlocale as the clients see it: the name in force, or null when the name is refused.
    static char* SetLocale(int category, const char* name);
    static TextEncoding CharacterEncoding();

    // Multibyte text in the character type's encoding and back. Each byte that does not begin a
    // character becomes one U+FFFD; decoding goes on at the next byte. A character the encoding lacks
    // is written as '?'.
    static std::u16string Decode(std::string_view bytes);
    static std::string Encode(std::u16string_view text);
};

// The wide form of setlocale, for clients that pass _T("chs"); the result stays valid until the next call.
LPWSTR _wsetlocale(int category, LPCWSTR name);
LPWSTR _tsetlocale(int category, LPCWSTR name);
