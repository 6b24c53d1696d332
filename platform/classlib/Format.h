// printf-style formatting of UTF-16 text, checked against the argument types when the program is
// compiled. A format written in the code is checked at compile time; a format only known at run time is
// wrapped in RuntimeFormat and checked as it is used (a mismatch throws CInvalidArgException).
//
// Conversions: %d %i %u %x %X %o %c %s %f %%, with the flags - + space 0 #, a width, a precision and the
// length prefixes h l ll I32 I64. Integers print as C prints them after the usual promotions: an argument
// of 32 bits or less as a 32-bit value (a DWORD of 0xFFFFFFFF is -1 for %d), a 64-bit one in full; the
// prefix h cuts to 16 bits. %s takes a wide string: a CString, an LPCWSTR (null prints "(null)") or a
// WCHAR array, read no further than the array's end.
#pragma once

#include "WinTypes.h"

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Formatting {

enum class ArgKind : BYTE { Integer, Floating, String, Unsupported };

template <class T>
concept WideStringObject = requires(const T& text) {
    { text.GetString() } -> std::convertible_to<LPCWSTR>;
    { text.GetLength() } -> std::convertible_to<int>;
};

template <class T>
concept WideCharArray =
    std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, WCHAR>;

template <class T> consteval ArgKind KindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        return ArgKind::Integer;
    } else if constexpr (std::is_floating_point_v<U>) {
        return ArgKind::Floating;
    } else if constexpr (WideCharArray<U> || WideStringObject<U>) {
        return ArgKind::String;
    } else if constexpr (std::is_pointer_v<U> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, WCHAR>) {
        return ArgKind::String;
    } else if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view>) {
        return ArgKind::String;
    } else {
        return ArgKind::Unsupported;
    }
}

// One conversion of a format.
struct Spec {
    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool zeroPad = false;
    bool alternate = false;
    bool shortLength = false;
    int width = -1;
    int precision = -1;
    char16_t conversion = 0;
};

// Errors of a format. Not constexpr on purpose: reaching one while a format is checked at compile time
// stops the compilation with the function's name in the message; at run time each throws
// CInvalidArgException.
[[noreturn]] void MalformedConversion();
[[noreturn]] void TooFewArguments();
[[noreturn]] void TooManyArguments();
[[noreturn]] void ArgumentDoesNotMatchConversion();
[[noreturn]] void ArgumentTypeNotFormattable();

constexpr bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Width and precision beyond this are taken for a broken format.
constexpr int MaxFieldLength = 4096;

constexpr int ParseNumber(std::u16string_view format, std::size_t& at) {
    int value = 0;
    while (at < format.size() && IsDigit(format[at])) {
        value = value * 10 + (format[at] - u'0');
        if (value > MaxFieldLength) {
            MalformedConversion();
        }
        ++at;
    }
    return value;
}

constexpr void ParseFlags(std::u16string_view format, std::size_t& at, Spec& spec) {
    for (; at < format.size(); ++at) {
        switch (format[at]) {
        case u'-':
            spec.leftAlign = true;
            break;
        case u'+':
            spec.plusSign = true;
            break;
        case u' ':
            spec.spaceSign = true;
            break;
        case u'0':
            spec.zeroPad = true;
            break;
        case u'#':
            spec.alternate = true;
            break;
        default:
            return;
        }
    }
}

// Returns the length prefix read, if any; of them only h changes what is printed.
constexpr std::u16string_view ParseLength(std::u16string_view format, std::size_t& at, Spec& spec) {
    const std::u16string_view rest = format.substr(at);
    for (const std::u16string_view prefix : {u"I64", u"I32", u"ll", u"l", u"h"}) {
        if (rest.starts_with(prefix)) {
            at += prefix.size();
            spec.shortLength = prefix == u"h";
            return prefix;
        }
    }
    return {};
}

constexpr bool IsIntegerConversion(char16_t c) {
    return c == u'd' || c == u'i' || c == u'u' || c == u'x' || c == u'X' || c == u'o';
}

// Reads the conversion after a '%' at `at`; leaves `at` after it.
constexpr Spec ParseSpec(std::u16string_view format, std::size_t& at) {
    Spec spec;
    ParseFlags(format, at, spec);
    spec.width = at < format.size() && IsDigit(format[at]) ? ParseNumber(format, at) : -1;
    if (at < format.size() && format[at] == u'.') {
        ++at;
        spec.precision = ParseNumber(format, at);
    }
    const std::u16string_view length = ParseLength(format, at, spec);
    if (at == format.size()) {
        MalformedConversion();
    }
    spec.conversion = format[at++];
    const bool known = IsIntegerConversion(spec.conversion) || spec.conversion == u'c' ||
                       spec.conversion == u's' || spec.conversion == u'f';
    // Of the prefixes only l goes with %c, %s and %f (a wide character or string, a double).
    if (!known || (!length.empty() && !IsIntegerConversion(spec.conversion) && length != u"l")) {
        MalformedConversion();
    }
    return spec;
}

// Walks a format: literal runs go to onText ("%%" as "%"), each conversion to onSpec.
template <class OnText, class OnSpec>
constexpr void ParseFormat(std::u16string_view format, OnText&& onText, OnSpec&& onSpec) {
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find(u'%', at);
        if (percent == std::u16string_view::npos) {
            onText(format.substr(at));
            return;
        }
        onText(format.substr(at, percent - at));
        at = percent + 1;
        if (at < format.size() && format[at] == u'%') {
            onText(std::u16string_view(u"%"));
            ++at;
            continue;
        }
        onSpec(ParseSpec(format, at));
    }
}

constexpr bool Accepts(char16_t conversion, ArgKind kind) {
    switch (kind) {
    case ArgKind::Integer:
        return IsIntegerConversion(conversion) || conversion == u'c';
    case ArgKind::Floating:
        return conversion == u'f';
    case ArgKind::String:
        return conversion == u's';
    case ArgKind::Unsupported:
        break;
    }
    return false;
}

constexpr void CheckFormat(std::u16string_view format, std::span<const ArgKind> kinds) {
    std::size_t next = 0;
    ParseFormat(
        format, [](std::u16string_view) {},
        [&](const Spec& spec) {
            if (next == kinds.size()) {
                TooFewArguments();
            }
            if (kinds[next] == ArgKind::Unsupported) {
                ArgumentTypeNotFormattable();
            }
            if (!Accepts(spec.conversion, kinds[next])) {
                ArgumentDoesNotMatchConversion();
            }
            ++next;
        });
    if (next != kinds.size()) {
        TooManyArguments();
    }
}

struct RuntimeFormatString {
    std::u16string_view text;
};

// A format known only at run time (read from a file, chosen among several).
inline RuntimeFormatString RuntimeFormat(LPCWSTR text) {
    return {text == nullptr ? std::u16string_view() : std::u16string_view(text)};
}

template <class... Args> class BasicFormatString {
public:
    consteval BasicFormatString(const char16_t* text) : m_text(text) {
        constexpr std::array<ArgKind, sizeof...(Args)> kinds{KindOf<Args>()...};
        CheckFormat(m_text, kinds);
    }
    BasicFormatString(RuntimeFormatString runtime) : m_text(runtime.text) {}

    constexpr std::u16string_view Text() const { return m_text; }

private:
    std::u16string_view m_text;
};

// The format parameter of a formatting function; its argument types come from the other parameters.
template <class... Args>
using FormatString = BasicFormatString<std::type_identity_t<std::remove_cvref_t<Args>>...>;

// One argument, as the formatter reads it.
struct FormatArg {
    ArgKind kind = ArgKind::Unsupported;
    bool isSigned = false;
    BYTE bits = 0;
    std::uint64_t integer = 0;
    double floating = 0;
    std::u16string_view text;
};

template <class T> FormatArg MakeFormatArg(const T& value) {
    using U = std::remove_cvref_t<T>;
    static_assert(KindOf<U>() != ArgKind::Unsupported, "argument type not formattable");
    FormatArg arg;
    arg.kind = KindOf<U>();
    if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        using Integer = typename std::conditional_t<std::is_enum_v<U>, std::underlying_type<U>,
                                                    std::type_identity<U>>::type;
        using Unsigned =
            std::make_unsigned_t<std::conditional_t<std::is_same_v<Integer, bool>, BYTE, Integer>>;
        arg.isSigned = std::is_signed_v<Integer>;
        arg.bits = static_cast<BYTE>(sizeof(Integer) * 8);
        arg.integer = static_cast<Unsigned>(value);
    } else if constexpr (std::is_floating_point_v<U>) {
        arg.floating = static_cast<double>(value);
    } else if constexpr (WideCharArray<U>) {
        const std::u16string_view whole(value, std::extent_v<U>);
        arg.text = whole.substr(0, whole.find(u'\0'));
    } else if constexpr (WideStringObject<U>) {
        arg.text = std::u16string_view(value.GetString(), static_cast<std::size_t>(value.GetLength()));
    } else if constexpr (std::is_pointer_v<U>) {
        arg.text = value == nullptr ? std::u16string_view(u"(null)") : std::u16string_view(value);
    } else {
        arg.text = value;
    }
    return arg;
}

// Appends the formatted text to `out`.
void AppendFormatted(std::u16string& out, std::u16string_view format, std::span<const FormatArg> args);

template <class... Args> std::u16string FormatToString(FormatString<Args...> format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
    std::u16string out;
    AppendFormatted(out, format.Text(), list);
    return out;
}

// Writes at most count - 1 characters and a terminating zero. Returns the number of characters written,
// or -1 when the text did not fit (it is then cut, still terminated) or count is 0.
int FormatIntoBuffer(WCHAR* buffer, std::size_t count, std::u16string_view format,
                     std::span<const FormatArg> args);

} // namespace Formatting

using Formatting::RuntimeFormat;
