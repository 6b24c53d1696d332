// The bank's withdraw request as the frame's channel carries it (main command 5, sub-command 3), and the
// rules of the amount typed for it.
#pragma once

#include "classlib/CString.h"
#include "classlib/WinTypes.h"

#include <cstddef>
#include <cstdint>

namespace Dara {

constexpr WORD BankMainCommand = 5;
constexpr WORD BankSubCommand = 3;
constexpr std::int64_t BankAmountLimit = 100000000;

#pragma pack(push, 1)
struct BankRequest {
    BYTE operation; // 1: withdraw
    std::int64_t amount;
    WCHAR passwordDigest[33]; // MD5 as 32 hexadecimal digits and a zero
};
#pragma pack(pop)
static_assert(sizeof(BankRequest) == 75);
static_assert(offsetof(BankRequest, amount) == 1);
static_assert(offsetof(BankRequest, passwordDigest) == 9);

// A withdraw of the amount text (read as a 64-bit number) with the password's digest.
BankRequest MakeBankRequest(LPCWSTR amountText, LPCWSTR password);

// The amount edit after it took a key: the text and value it is left with. Above 100000000 it becomes
// 100000000, else above the maximum the maximum, else one leading zero of a longer text goes.
struct TypedAmount {
    CString text;
    std::int64_t value;
};
TypedAmount CheckTypedAmount(const CString& text, std::int64_t maximum);
// Only digits and backspace reach the amount edit.
bool IsAmountKey(WCHAR c);

// The shop's quantity edit after it took a key: held + v of 1000 or more becomes 999 - held; a quantity
// the gold cannot pay becomes gold / price (a price of 0 caps nothing).
int CheckTypedQuantity(int typed, int held, std::int64_t gold, int price);
// The shop's gold check, in 64 bits.
bool CanAfford(std::int64_t gold, int price, int quantity);

} // namespace Dara
