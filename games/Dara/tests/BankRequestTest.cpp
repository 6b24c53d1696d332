// The bank request's bytes, the typed amount's rules and the shop's quantity rules.
#include "BankRequest.h"
#include "corvane/CVanthService.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Dara {
namespace {

// Checks the bank request byte by byte and the rules for amounts, quantities and prices through
// tables of inputs and results. The request is packed without gaps: 1 byte of operation, 8 of
// amount and 66 of digest make 75, so a changed or padded field shifts the offsets used here.
TEST(BankRequestTest, HoldsTheOperationTheAmountAndThePasswordDigestInSeventyFiveBytes) {
    const BankRequest request = MakeBankRequest(u"123456789012", u"密码abc");
    unsigned char bytes[sizeof request];
    std::memcpy(bytes, &request, sizeof request);
    EXPECT_EQ(bytes[0], 1);
    std::int64_t amount = 0;
    std::memcpy(&amount, bytes + 1, 8);
    EXPECT_EQ(amount, 123456789012);
    // An MD5 digest in hex is 32 characters; with the terminating zero that is 33 of 2 bytes each,
    // or 66.
    WCHAR expected[33] = {};
    CVanthEncrypt::MD5Encrypt(u"密码abc", expected);
    EXPECT_EQ(std::memcmp(bytes + 9, expected, 66), 0);
    EXPECT_EQ(bytes[9 + 64], 0) << "the terminating zero";
    EXPECT_EQ(bytes[9 + 65], 0);
}

TEST(BankRequestTest, TypedAmountsAreClampedAndLoseOneLeadingZero) {
    struct Case {
        const char16_t* text;
        std::int64_t maximum;
        const char16_t* left;
        std::int64_t value;
    };
    // Two ceilings apply: 5000 is cut to the maximum of 3000, and 1000000000 to 100000000 although
    // its maximum is higher. A lone 0 is kept.
    const Case cases[] = {
        {u"05", 1000, u"5", 5},
        {u"0", 1000, u"0", 0},
        {u"1000000000", 200000000, u"100000000", 100000000},
        {u"100000000", 200000000, u"100000000", 100000000},
        {u"5000", 3000, u"3000", 3000},
        {u"3000", 3000, u"3000", 3000},
        {u"99999999999999999999999", 5, u"100000000", 100000000},
        {u"", 10, u"", 0},
    };
    for (const Case& c : cases) {
        const TypedAmount typed = CheckTypedAmount(CString(c.text), c.maximum);
        EXPECT_EQ(typed.text, c.left) << static_cast<int>(c.maximum);
        EXPECT_EQ(typed.value, c.value);
    }
    EXPECT_TRUE(IsAmountKey(u'7'));
    EXPECT_TRUE(IsAmountKey(8));
    EXPECT_FALSE(IsAmountKey(u'-'));
    EXPECT_FALSE(IsAmountKey(u'a'));
}

// The held limit is 999, so with 995 held a typed 9 becomes 4. Gold of 250 at a price of 100 pays
// for 2. A price of 0 sets no gold limit, which also avoids a division by zero.
TEST(BankRequestTest, QuantitiesAreCutByTheHeldLimitAndByGold) {
    struct Case {
        int typed, held;
        std::int64_t gold;
        int price, left;
    };
    const Case cases[] = {
        {9, 995, 1000000, 1, 4},
        {5, 0, 250, 100, 2},
        {5, 0, 500, 100, 5},
        {7, 0, 0, 0, 7},
        {999, 0, 10, 0, 999},
        {12, 990, 5, 100, 9},
        {3, 0, 5000000000, 2000000000, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckTypedQuantity(c.typed, c.held, c.gold, c.price), c.left) << c.typed << " " << c.held;
    }
}

TEST(BankRequestTest, TheGoldCheckTakesTheWholeProduct) {
    EXPECT_TRUE(CanAfford(6000000000, 2000000000, 3));
    // The price is 6000000000; cut to 32 bits it would be 1705032704, which this gold would cover.
    EXPECT_FALSE(CanAfford(5999999999, 2000000000, 3)) << "a 32-bit product would wrap and pass";
    EXPECT_TRUE(CanAfford(0, 100, 0));
    EXPECT_TRUE(CanAfford(0, 0, 50));
}

} // namespace
} // namespace Dara
