/*
 * Turns typed text into bank requests and holds typed amounts and quantities to their limits.
 * ReadAmount serves both the check of a typed amount and the request built from it, so the two
 * read the same number from the same text. Nothing is kept between calls.
 */
#include "BankRequest.h"

#include "corvane/CVanthService.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Dara {
namespace {

// The leading digits of the text as a 64-bit number (0 without any), saturating.
std::int64_t ReadAmount(LPCWSTR text) {
    std::int64_t value = 0;
    for (int i = 0; text != nullptr && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Checked before multiplying: above this bound value * 10 + 9 would overflow.
        if (value > (INT64_MAX - 9) / 10) {
            return INT64_MAX;
        }
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

CString NumberText(std::int64_t value) {
    CString text;
    text.Format(u"%I64d", static_cast<long long>(value));
    return text;
}

} // namespace

BankRequest MakeBankRequest(LPCWSTR amountText, LPCWSTR password) {
    auto request = ZeroedRecord<BankRequest>();
    request.operation = 1;
    request.amount = ReadAmount(amountText);
    WCHAR digest[33] = {};
    CVanthEncrypt::MD5Encrypt(password, digest);
    std::memcpy(request.passwordDigest, digest, sizeof digest);
    return request;
}

bool IsAmountKey(WCHAR c) {
    return c == 8 || (c >= u'0' && c <= u'9');
}

TypedAmount CheckTypedAmount(const CString& text, std::int64_t maximum) {
    const std::int64_t value = ReadAmount(text);
    if (value > BankAmountLimit) {
        return {CString(u"100000000"), BankAmountLimit};
    }
    if (value > maximum) {
        return {NumberText(maximum), maximum};
    }
    // One zero goes per call: "05" becomes "5", "005" becomes "05".
    if (text.GetLength() > 1 && text[0] == u'0') {
        return {text.Mid(1), value};
    }
    return {text, value};
}

int CheckTypedQuantity(int typed, int held, std::int64_t gold, int price) {
    // Only the room up to 999 is left: 990 held and 20 typed give 9.
    if (static_cast<std::int64_t>(held) + typed >= 1000) {
        return std::max(999 - held, 0);
    }
    // With 250 gold at price 100, 3 typed become 2. A price of 0 skips the division.
    if (price > 0 && gold < static_cast<std::int64_t>(price) * typed) {
        return static_cast<int>(std::max<std::int64_t>(gold, 0) / price);
    }
    return typed;
}

bool CanAfford(std::int64_t gold, int price, int quantity) {
    return gold >= static_cast<std::int64_t>(price) * quantity;
}

} // namespace Dara
