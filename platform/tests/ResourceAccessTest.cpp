// The handle forms of the compiled-in resources.
#include "classlib/ResourceAccess.h"
#include "resources/ResourceRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const unsigned char kChime[] = {'R', 'I', 'F', 'F', 1, 2, 3};
const unsigned char kNumbered[] = {9, 8};
// Each row holds type, name, first byte and one past the last byte, so the size is the difference
// of the pointers. An all-null row closes the table.
const orvanta::resources::EmbeddedResource kTable[] = {
    {"WAVE", "ACCESS_CHIME", kChime, kChime + sizeof kChime},
    {"Wave", "4711", kNumbered, kNumbered + sizeof kNumbered},
    {nullptr, nullptr, nullptr, nullptr},
};
// Built during static initialisation, so the table is registered before the first test runs.
const orvanta::resources::Registration kRegistration(kTable);

TEST(ResourceAccess, FindsByTypeAndNameWithoutRegardToCaseAndReadsTheBytes) {
    for (const auto& [name, type] : {std::pair{u"ACCESS_CHIME", u"WAVE"}, {u"access_chime", u"wave"}}) {
        HRSRC found = FindResource(nullptr, name, type);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(SizeofResource(nullptr, found), sizeof kChime);
        const void* bytes = LockResource(LoadResource(nullptr, found));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::memcmp(bytes, kChime, sizeof kChime), 0);
    }
}

TEST(ResourceAccess, FindsANumberedResource) {
    // The number must match the row whose name is the text "4711", and `WAVE` the type written as
    // "Wave".
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(4711), u"WAVE");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, found), 2u);
    EXPECT_EQ(static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)))[0], 9);
}

// Each call takes the null that the one before it returns, so a caller may chain find, load and
// lock and test just the last result. A null name also counts as not found.
TEST(ResourceAccess, AMissingResourceGivesNullAllTheWay) {
    EXPECT_EQ(FindResource(nullptr, u"ACCESS_CHIME", u"PNG"), nullptr);
    EXPECT_EQ(FindResource(nullptr, u"NO_SUCH", u"WAVE"), nullptr);
    EXPECT_EQ(FindResource(nullptr, nullptr, u"WAVE"), nullptr);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

} // namespace
