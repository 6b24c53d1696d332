// The option record through the registry key: initial values, round trip, a missing key, the key name.
#include "CGameOptionRecord.h"
#include "corvane/CVanthService.h"

#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace Dara {
namespace {

// Saves and loads the option record through a real settings store, under a key name of the
// process's own. SetKeyName is the call that loads, so a test sets values before it to see what
// loading overwrites, and after it to see what saving writes. The fixture empties the key before
// and after each test, because a value left over would pass for an initial one.
class GameOptionRecordTest : public testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        key = u"DaraOpt";
        // The remainder has at most eight digits, so with the seven letters of the prefix the name
        // is at most 15 characters, the length SetKeyName keeps. Process 4194304 gives
        // DaraOpt4194304, 14 characters.
        const std::string pid = std::to_string(::getpid() % 100000000);
        for (char c : pid) {
            key.push_back(static_cast<char16_t>(c));
        }
        Forget();
    }
    void TearDown() override { Forget(); }
    void Forget() {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
                           QString::fromStdU16String(key));
        settings.clear();
        // Writes the emptied settings out now, so that a record opened next does not find the old
        // values.
        settings.sync();
    }

    std::u16string key;
};

TEST_F(GameOptionRecordTest, TheInitialValuesStandWhenTheKeyIsMissing) {
    CGameOptionRecord options;
    options.SetKeyName(key.c_str());
    EXPECT_EQ(options.bDaraAllowSound, 1);
    EXPECT_EQ(options.nVolumeMusic, -1000);
    EXPECT_EQ(options.nVolumeSound, 0);
    EXPECT_EQ(options.nColoerIndex, 0);
    EXPECT_EQ(options.bNoviceHint, 1);
    EXPECT_EQ(options.bTracking, 1);
    EXPECT_EQ(options.nQualityLevel, 2);
    const CustomColour zero{};
    // Compares the whole structure, including the bytes between its fields, not just the three
    // values.
    EXPECT_EQ(std::memcmp(&options.crCurrentColor, &zero, sizeof zero), 0);
}

TEST_F(GameOptionRecordTest, SavingCreatesTheKeyAndLoadingReadsEveryValueBack) {
    CGameOptionRecord saved;
    saved.SetKeyName(key.c_str());
    saved.bDaraAllowSound = 0;
    saved.nVolumeMusic = -2500;
    saved.nVolumeSound = -3000;
    saved.nColoerIndex = 6;
    saved.bNoviceHint = 0;
    saved.bTracking = 0;
    saved.nQualityLevel = 1;
    saved.crCurrentColor.hue = 300;
    // Quarters are exact in binary, so the plain equality checks after loading hold.
    saved.crCurrentColor.saturation = 0.25;
    saved.crCurrentColor.value = 0.75;
    ASSERT_TRUE(saved.SaveOptions());

    // A second record, so the values can only have come from the store.
    CGameOptionRecord loaded;
    loaded.SetKeyName(key.c_str());
    EXPECT_EQ(loaded.bDaraAllowSound, 0);
    EXPECT_EQ(loaded.nVolumeMusic, -2500);
    EXPECT_EQ(loaded.nVolumeSound, -3000);
    EXPECT_EQ(loaded.nColoerIndex, 6);
    EXPECT_EQ(loaded.bNoviceHint, 0);
    EXPECT_EQ(loaded.bTracking, 0);
    EXPECT_EQ(loaded.nQualityLevel, 1);
    EXPECT_EQ(loaded.crCurrentColor.hue, 300);
    EXPECT_EQ(loaded.crCurrentColor.saturation, 0.25);
    EXPECT_EQ(loaded.crCurrentColor.value, 0.75);
}

TEST_F(GameOptionRecordTest, TheColourIsStoredAsItsTwentyFourBytes) {
    CGameOptionRecord options;
    options.SetKeyName(key.c_str());
    // Two different bytes show the order: 0x0102 is stored low byte first, as 02 then 01.
    options.crCurrentColor.hue = 0x0102;
    options.crCurrentColor.saturation = 0.5;
    options.crCurrentColor.value = 1.0;
    ASSERT_TRUE(options.SaveOptions());
    CVanthRegKey registry;
    ASSERT_TRUE(registry.OpenRegKey(key.c_str(), u"GameOption", false));
    // Larger than the 24 bytes expected, so that a longer stored value would show in the returned
    // size.
    unsigned char bytes[32] = {};
    ASSERT_EQ(registry.GetBinary(u"crCurrentColor", bytes, sizeof bytes), 24u);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
    for (int i = 2; i < 8; ++i) {
        EXPECT_EQ(bytes[i], 0) << "byte " << i;
    }
    double saturation = 0;
    double value = 0;
    // The byte array need not be aligned for a double, hence the copy instead of a cast.
    std::memcpy(&saturation, bytes + 8, 8);
    std::memcpy(&value, bytes + 16, 8);
    EXPECT_EQ(saturation, 0.5);
    EXPECT_EQ(value, 1.0);
}

TEST_F(GameOptionRecordTest, LoadingKeepsCurrentValuesThatTheKeyLacks) {
    {
        // The block ends the registry object before the record opens the same key.
        CVanthRegKey registry;
        ASSERT_TRUE(registry.OpenRegKey(key.c_str(), u"GameOption", true));
        ASSERT_TRUE(registry.WriteValue(u"nQualityLevel", 0));
    }
    CGameOptionRecord options;
    // Must come before SetKeyName: the value has to survive the load.
    options.nVolumeMusic = -1234;
    options.SetKeyName(key.c_str());
    EXPECT_EQ(options.nQualityLevel, 0);
    EXPECT_EQ(options.nVolumeMusic, -1234);
}

TEST_F(GameOptionRecordTest, TheKeyNameKeepsFifteenCharacters) {
    CGameOptionRecord options;
    // Of the 26 letters the first 15 stay, up to O. A null name then empties it.
    options.SetKeyName(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(std::u16string(options.GetKeyName()), u"ABCDEFGHIJKLMNO");
    options.SetKeyName(nullptr);
    EXPECT_EQ(std::u16string(options.GetKeyName()), u"");
}

} // namespace
} // namespace Dara
