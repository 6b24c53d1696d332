/*
 * Turns a format and its list of arguments into UTF-16 text. AppendFormatted walks the format with
 * ParseFormat, copies the literal runs and hands each conversion the next argument; AppendArgument
 * picks the integer, floating or text routine, and these end in AppendField, which adds sign,
 * prefix and padding. Errors leave as exceptions, so text appended before the error stays in the
 * output string. FormatIntoBuffer formats into a string first and then copies what fits.
 */
#include "Format.h"

#include "Exceptions.h"

#include <charconv>
#include <cmath>

namespace Formatting {

void MalformedConversion() {
    AfxThrowInvalidArgException();
}
void TooFewArguments() {
    AfxThrowInvalidArgException();
}
void TooManyArguments() {
    AfxThrowInvalidArgException();
}
void ArgumentDoesNotMatchConversion() {
    AfxThrowInvalidArgException();
}
void ArgumentTypeNotFormattable() {
    AfxThrowInvalidArgException();
}

namespace {

void AppendAscii(std::u16string& out, std::string_view text) {
    out.append(text.begin(), text.end());
}

// Puts the sign or prefix, the padding and the body together as the flags ask. Zero padding goes
// between the prefix and the body.
void AppendField(std::u16string& out, const Spec& spec, std::string_view prefix, std::u16string_view body,
                 bool zeroPadAllowed) {
    // The prefix counts towards the width: %6d of -42 has length 3 and so gets 3 spaces, while
    // %06d puts 3 zeros after the sign, giving -00042.
    const std::size_t length = prefix.size() + body.size();
    const std::size_t padding = spec.width > 0 && static_cast<std::size_t>(spec.width) > length
                                    ? static_cast<std::size_t>(spec.width) - length
                                    : 0;
    if (spec.leftAlign) {
        AppendAscii(out, prefix);
        out.append(body);
        out.append(padding, u' ');
    } else if (spec.zeroPad && zeroPadAllowed) {
        AppendAscii(out, prefix);
        out.append(padding, u'0');
        out.append(body);
    } else {
        out.append(padding, u' ');
        AppendAscii(out, prefix);
        out.append(body);
    }
}

std::string_view SignOf(bool negative, const Spec& spec) {
    if (negative) {
        return "-";
    }
    if (spec.plusSign) {
        return "+";
    }
    return spec.spaceSign ? " " : "";
}

// The value as the C library sees it after the default promotions and the h prefix.
struct PromotedInteger {
    bool negative;
    std::uint64_t magnitude;
};

// Widens the argument by its own signedness, cuts it to the printed size, and only then lets the
// conversion decide about the sign. A 32-bit 0xFFFFFFFF has its top bit set, so %d gives negative
// with magnitude 1, while %u gives 4294967295. A signed 16-bit -1 is first extended, so %x prints
// ffffffff, and ffff with the h prefix.
PromotedInteger Promote(const FormatArg& arg, const Spec& spec) {
    const unsigned bits = spec.shortLength ? 16U : (arg.bits > 32 ? 64U : 32U);
    std::uint64_t value = arg.integer;
    // The test for fewer than 64 bits comes first because the shift by arg.bits below would be
    // undefined for 64.
    if (arg.isSigned && arg.bits < 64 && (value >> (arg.bits - 1)) != 0) {
        value |= ~std::uint64_t{0} << arg.bits;
    }
    if (bits < 64) {
        value &= (std::uint64_t{1} << bits) - 1;
    }
    const bool signedConversion = spec.conversion == u'd' || spec.conversion == u'i';
    const bool negative = signedConversion && (value >> (bits - 1)) != 0;
    if (!negative) {
        return {false, value};
    }
    // Negating in unsigned arithmetic also covers the lowest 64-bit value, whose magnitude 2^63
    // does not fit a signed integer.
    const std::uint64_t extended = bits < 64 ? value | (~std::uint64_t{0} << bits) : value;
    return {true, ~extended + 1};
}

void AppendInteger(std::u16string& out, const Spec& spec, const FormatArg& arg) {
    const auto [negative, magnitude] = Promote(arg, spec);
    const int base =
        spec.conversion == u'x' || spec.conversion == u'X' ? 16 : (spec.conversion == u'o' ? 8 : 10);
    // The longest result is a 64-bit value in octal, 22 digits, so the conversion cannot run out
    // of room.
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, magnitude, base);
    std::string body(digits, end);
    if (spec.conversion == u'X') {
        for (char& c : body) {
            c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
        }
    }
    // As in C, precision is the least number of digits: %.5d of 42 gives 00042, and %.0d of 0
    // gives no digits at all.
    if (spec.precision == 0 && magnitude == 0) {
        body.clear();
    } else if (spec.precision > 0 && body.size() < static_cast<std::size_t>(spec.precision)) {
        body.insert(0, static_cast<std::size_t>(spec.precision) - body.size(), '0');
    }
    std::string_view prefix;
    if (base == 10) {
        prefix = SignOf(negative, spec);
    } else if (spec.alternate && magnitude != 0) {
        prefix = base == 8 ? "0" : (spec.conversion == u'X' ? "0X" : "0x");
    }
    const std::u16string wide(body.begin(), body.end());
    // An explicit precision turns zero padding off, so %08.3d of 5 is padded with spaces before
    // 005.
    AppendField(out, spec, prefix, wide, spec.precision < 0);
}

void AppendFloating(std::u16string& out, const Spec& spec, double value) {
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    // The longest fixed text of a double: 309 integer digits, the point and the decimals.
    std::string body(312 + static_cast<std::size_t>(precision), '\0');
    // The sign is left out here and taken from signbit below, which also keeps the minus of a
    // negative zero.
    const auto [end, error] = std::to_chars(body.data(), body.data() + body.size(), std::fabs(value),
                                            std::chars_format::fixed, precision);
    body.resize(static_cast<std::size_t>(end - body.data()));
    if (spec.alternate && precision == 0 && std::isfinite(value)) {
        body.push_back('.');
    }
    const std::u16string wide(body.begin(), body.end());
    // Infinity and NaN are padded with spaces even under the 0 flag, as zeros before their letters
    // would make no sense.
    AppendField(out, spec, SignOf(std::signbit(value), spec), wide, std::isfinite(value));
}

void AppendText(std::u16string& out, const Spec& spec, std::u16string_view text) {
    if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision)) {
        text = text.substr(0, static_cast<std::size_t>(spec.precision));
    }
    AppendField(out, spec, "", text, false);
}

void AppendArgument(std::u16string& out, const Spec& spec, const FormatArg& arg) {
    // Formats wrapped in RuntimeFormat have had no compile-time check, so the kind is tested
    // before a field of the argument is read.
    if (!Accepts(spec.conversion, arg.kind)) {
        ArgumentDoesNotMatchConversion();
    }
    switch (spec.conversion) {
    case u's':
        AppendText(out, spec, arg.text);
        break;
    case u'c': {
        const char16_t c = static_cast<char16_t>(arg.integer & 0xFFFF);
        AppendField(out, spec, "", std::u16string_view(&c, 1), false);
        break;
    }
    case u'f':
        AppendFloating(out, spec, arg.floating);
        break;
    default:
        AppendInteger(out, spec, arg);
        break;
    }
}

} // namespace

void AppendFormatted(std::u16string& out, std::u16string_view format, std::span<const FormatArg> args) {
    std::size_t next = 0;
    ParseFormat(
        format, [&](std::u16string_view text) { out.append(text); },
        [&](const Spec& spec) {
            if (next == args.size()) {
                TooFewArguments();
            }
            AppendArgument(out, spec, args[next++]);
        });
    // Arguments left over are an error too, found only after the whole text has been appended.
    if (next != args.size()) {
        TooManyArguments();
    }
}

int FormatIntoBuffer(WCHAR* buffer, std::size_t count, std::u16string_view format,
                     std::span<const FormatArg> args) {
    std::u16string text;
    // Formatting comes before the buffer test, so a bad format throws even when there is no buffer
    // to write to.
    AppendFormatted(text, format, args);
    if (buffer == nullptr || count == 0) {
        return -1;
    }
    // Strictly less, to leave room for the terminator: with count 4, "abc" fits and returns 3,
    // while "abcd" is cut to "abc" and returns -1.
    const bool fits = text.size() < count;
    const std::size_t written = fits ? text.size() : count - 1;
    text.copy(buffer, written);
    buffer[written] = u'\0';
    return fits ? static_cast<int>(written) : -1;
}

} // namespace Formatting
