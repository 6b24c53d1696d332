#include "PlatformLocale.h"

#include "WideText.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <mutex>

// The linker sends every setlocale call of our own code to __wrap_setlocale and gives the C library's
// function the name __real_setlocale.
extern "C" char* __real_setlocale(int category, const char* name);
extern "C" char* __wrap_setlocale(int category, const char* name);

namespace {

struct LocaleState {
    std::mutex mutex;
    TextEncoding encoding = TextEncoding::Utf8;
    // The name in force when the C library refused it; empty when the C library's own name holds.
    std::string acceptedName;
    std::u16string wideResult;
};

LocaleState& State() {
    static LocaleState state;
    return state;
}

bool NamesChineseCodePage(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("chs") != std::string::npos || lower.find("936") != std::string::npos ||
           lower.find("gbk") != std::string::npos;
}

bool TouchesCharacterType(int category) {
    return category == LC_CTYPE || category == LC_ALL;
}

// GBK: one byte below 0x80, or a lead byte 0x81..0xFE and a trail byte 0x40..0xFE other than 0x7F.
// 0x80 alone is the euro sign of the Chinese code page. Returns 0 for a byte that begins no character.
std::size_t GbkCharacterLength(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead <= 0x80) {
        return 1;
    }
    if (lead == 0xFF || at + 1 >= bytes.size()) {
        return 0;
    }
    const auto trail = static_cast<unsigned char>(bytes[at + 1]);
    return trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 0;
}

// The decoder sees only whole characters, so it never holds back a byte or swallows a neighbour.
std::u16string DecodeGbk(std::string_view bytes) {
    QStringDecoder decoder("GBK");
    QString text;
    QByteArray run;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = GbkCharacterLength(bytes, at);
        if (length == 0) {
            text += decoder.decode(run);
            text += QChar::ReplacementCharacter;
            run.clear();
            ++at;
            continue;
        }
        run.append(bytes.data() + at, static_cast<qsizetype>(length));
        at += length;
    }
    text += decoder.decode(run);
    return text.toStdU16String();
}

std::string EncodeGbk(std::u16string_view text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(QStringView(text.data(), static_cast<qsizetype>(text.size())));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

char* PlatformLocale::SetLocale(int category, const char* name) {
    LocaleState& state = State();
    const std::lock_guard lock(state.mutex);
    if (name == nullptr) {
        return TouchesCharacterType(category) && !state.acceptedName.empty()
                   ? state.acceptedName.data()
                   : __real_setlocale(category, name);
    }
    char* result = __real_setlocale(category, name);
    if (!TouchesCharacterType(category)) {
        return result;
    }
    if (result != nullptr) {
        state.acceptedName.clear();
        state.encoding = NamesChineseCodePage(result) ? TextEncoding::Gbk : TextEncoding::Utf8;
        return result;
    }
    if (!NamesChineseCodePage(name)) {
        return nullptr;
    }
    state.acceptedName = name;
    state.encoding = TextEncoding::Gbk;
    return state.acceptedName.data();
}

TextEncoding PlatformLocale::CharacterEncoding() {
    LocaleState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.encoding;
}

std::u16string PlatformLocale::Decode(std::string_view bytes) {
    return CharacterEncoding() == TextEncoding::Gbk ? DecodeGbk(bytes) : Utf8ToUtf16(bytes);
}

std::string PlatformLocale::Encode(std::u16string_view text) {
    return CharacterEncoding() == TextEncoding::Gbk ? EncodeGbk(text) : Utf16ToUtf8(text);
}

extern "C" char* __wrap_setlocale(int category, const char* name) {
    return PlatformLocale::SetLocale(category, name);
}

LPWSTR _wsetlocale(int category, LPCWSTR name) {
    const std::string narrow = name == nullptr ? std::string() : Utf16ToUtf8(name);
    const char* result = PlatformLocale::SetLocale(category, name == nullptr ? nullptr : narrow.c_str());
    if (result == nullptr) {
        return nullptr;
    }
    LocaleState& state = State();
    const std::lock_guard lock(state.mutex);
    state.wideResult = Utf8ToUtf16(result);
    return state.wideResult.data();
}

LPWSTR _tsetlocale(int category, LPCWSTR name) {
    return _wsetlocale(category, name);
}
