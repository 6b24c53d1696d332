/*
 * Checks how an application object stores its settings in a file named for it, inside a folder
 * chosen through a static call. Values written by one object are read back by another with the
 * same name, while an object with a different name does not see them. The fixture points the
 * folder at a temporary directory and resets it afterwards, so the tests share no stored values.
 */
#include "QtTestEnvironment.h"

#include "classlib/CWinApp.h"

#include <QTemporaryDir>

namespace {

class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        CWinApp::SetProfileFolder(reinterpret_cast<LPCWSTR>(folder.path().utf16()));
    }
    void TearDown() override { CWinApp::SetProfileFolder(nullptr); }

    QTemporaryDir folder;
    // This object is built before SetUp chooses the folder, so its file must be located when a
    // value is used and not at construction.
    CWinApp app{u"ProfileTestClient"};
};

TEST_F(Profile, TheApplicationRegistersItself) {
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(CString(AfxGetAppName()), u"ProfileTestClient");
    {
        // The newest application object becomes the current one, and its destruction must bring
        // the earlier one back.
        CWinApp inner(u"Inner");
        EXPECT_EQ(AfxGetApp(), &inner);
    }
    EXPECT_EQ(AfxGetApp(), &app);
}

TEST_F(Profile, ValuesSurviveARoundTripThroughTheFile) {
    EXPECT_TRUE(app.WriteProfileInt(u"GameOption", u"CardSpace", 18));
    EXPECT_TRUE(app.WriteProfileInt(u"GameOption", u"Offset", -3));
    EXPECT_TRUE(app.WriteProfileString(u"GameOption", u"PlayerName", u"玩家一"));

    // A second object with the same name can know these values only from the file.
    CWinApp again(u"ProfileTestClient");
    EXPECT_EQ(again.GetProfileInt(u"GameOption", u"CardSpace", 20), 18U);
    // The value comes back unsigned, so the cast recovers -3.
    EXPECT_EQ(static_cast<int>(again.GetProfileInt(u"GameOption", u"Offset", 0)), -3);
    EXPECT_EQ(again.GetProfileString(u"GameOption", u"PlayerName"), u"玩家一");
    EXPECT_TRUE(again.ProfilePath().Find(reinterpret_cast<LPCWSTR>(folder.path().utf16())) == 0);
}

TEST_F(Profile, MissingOrUnreadableValuesGiveTheDefault) {
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"DeasilOrder", 1), 1U);
    EXPECT_EQ(app.GetProfileString(u"GameOption", u"Nothing", u"none"), u"none");
    // Text that is not a number counts as missing, so the caller's 20 is returned and not 0.
    app.WriteProfileString(u"GameOption", u"CardSpace", u"wide");
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"CardSpace", 20), 20U);
}

TEST_F(Profile, EachApplicationHasItsOwnFile) {
    app.WriteProfileInt(u"GameOption", u"Volume", 5);
    CWinApp other(u"OtherClient");
    EXPECT_EQ(other.GetProfileInt(u"GameOption", u"Volume", 9), 9U);
}

} // namespace
