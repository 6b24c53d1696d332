// A channel module registered as global module 1 is found by its identifier and version.
#include "tovrel/CGlobalUnits.h"
#include "tovrel/IFrameChannel.h"

#include <gtest/gtest.h>

namespace {

// Answers one identifier at exactly one version, so each null result in the test below comes from
// a single changed argument. The other methods are there just to make the class concrete.
class StubChannel : public IFrameChannel {
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override {
        return guid == IID_IFrameChannel && version == FrameChannelVersion ? this : nullptr;
    }
    bool SendChannelData(WORD, WORD, const void*, WORD) override { return true; }
    bool SendChatPhrase(DWORD, LPCWSTR, DWORD) override { return true; }
    bool SetFrameWndSink(void*) override { return true; }
    bool SetFrameControlSink(void*) override { return true; }
};

TEST(FrameChannelInterfaceTest, IsFoundAsModuleOneByItsIdentifier) {
    CGlobalUnits units;
    StubChannel channel;
    units.RegisterGlobalModule(FrameChannelModuleId, &channel);
    EXPECT_EQ(units.QueryGlobalModule(FrameChannelModuleId, IID_IFrameChannel, FrameChannelVersion),
              &channel);
    // First the version is wrong, then the module number; either one is enough to get null.
    EXPECT_EQ(units.QueryGlobalModule(FrameChannelModuleId, IID_IFrameChannel, 0x06020000), nullptr);
    EXPECT_EQ(units.QueryGlobalModule(2, IID_IFrameChannel, FrameChannelVersion), nullptr);
    // The stub is declared after the units and so is destroyed before them. Clearing the entry
    // first keeps the units from holding a dead pointer.
    units.RegisterGlobalModule(FrameChannelModuleId, nullptr);
}

} // namespace
