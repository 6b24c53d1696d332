// The prop bar: slot places, clicks that choose or deselect, the select/buy box, Esc, SelectProp, the
// cursors by use kind and the tooltips.
#include "../tests/PictureModule.h"
#include "../tests/RecordingEngine.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "CPropBar.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

namespace Dara {
namespace {

using Message = std::tuple<UINT, WPARAM, LPARAM>;

// Sends made-up mouse and key messages to a prop bar and checks what it passes on. Choosing or
// dropping a prop shows up as WM_USER + 1012 in the recording engine, with the prop id or -1. A
// request for the shop ends in this list through RecordShop, so no shop window is needed. The list
// is global and is therefore emptied in SetUp.
std::vector<std::tuple<int, int, int>> g_shops;

// A free function has no fixture to write to, so it stores its arguments in g_shops.
void RecordShop(int propId, int held, int price) {
    g_shops.emplace_back(propId, held, price);
}

class PropBarTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
        GetGameOptions().bDaraAllowSound = 0;
        g_shops.clear();
        bar.CreatePropBar(nullptr);
        bar.LayoutPropBar(1024, 768);
        const int prices[8] = {10, 20, 30, 40, 50, 60, 70, 80};
        // The index is the prop id, so prop 1 costs 20 and prop 5 costs 60.
        bar.SetPropPrices(prices);
        bar.m_openShop = RecordShop;
    }
    void TearDown() override {
        GetGameOptions().bDaraAllowSound = 1;
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }
    bool Mouse(UINT message, int x, int y, WPARAM wParam = 0) {
        MSG msg{};
        msg.message = message;
        msg.wParam = wParam;
        // Packs x into the low and y into the high 16 bits. The cast to WORD comes first so that
        // the sign of a negative x does not spill into y.
        msg.lParam =
            static_cast<LPARAM>(static_cast<WORD>(x) | (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
        return bar.OnPropBarMouse(msg);
    }
    // A click at the middle of slot i.
    void Click(int slot, UINT down = 0x0201) {
        // Slots are 29 wide and start 41 apart from 412, so adding 14 hits the middle; 750 lies
        // between their top 735 and bottom 764.
        const int x = 412 + 41 * slot + 14;
        // The move must come first, because a press on a slot that is not hovered is ignored.
        Mouse(0x0200, x, 750);
        Mouse(down, x, 750);
        // The button-up message is one above its button-down: 0x0202 after 0x0201, 0x0205 after
        // 0x0204.
        Mouse(down + 1, x, 750);
    }

    TestFolder folder;
    std::u16string program;
    RecordingEngine engine;
    CPropBar bar;
};

TEST_F(PropBarTest, SlotsStandInARowAboveTheBottom) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(CRect(PropSlotList()[static_cast<std::size_t>(i)]->m_rect),
                  CRect(412 + 41 * i, 735, 441 + 41 * i, 764));
        EXPECT_EQ(bar.GetSlotPropId(i), i);
    }
    EXPECT_EQ(bar.GetPropKind(0), 1);
    EXPECT_EQ(bar.GetPropKind(1), 2);
    EXPECT_EQ(bar.GetPropKind(7), 3);
    EXPECT_EQ(bar.GetPropPrice(3), 40);
}

TEST_F(PropBarTest, ClickingASlotSendsItsPropAndClickingTheSelectedOneDeselects) {
    Click(2);
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1012, 2, 0}})) << "count 0 still sends";
    // The count is the first argument and the prop id the second: three of prop 4. Without them
    // SelectProp would ask for the shop and select nothing.
    bar.SetPropCount(3, 4);
    bar.SelectProp(4);
    EXPECT_EQ(bar.GetSelectedPropId(), 4);
    // Leaves only what the click itself sends for the comparison.
    engine.messages.clear();
    Click(4);
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1012, static_cast<WPARAM>(-1), 0}}));
}

TEST_F(PropBarTest, APressWithoutHoverIsNotHandled) {
    EXPECT_FALSE(Mouse(0x0201, 412 + 5, 750));
    EXPECT_TRUE(engine.messages.empty());
    EXPECT_TRUE(Mouse(0x0200, 412 + 5, 750)) << "a move onto a slot is handled";
    EXPECT_TRUE(PropSlotList()[0]->m_tooltip.IsShown());
    EXPECT_EQ(PropSlotList()[0]->m_tooltip.m_lines.GetCount(), 5) << "five tooltip lines";
    EXPECT_FALSE(Mouse(0x0200, 10, 10));
    EXPECT_FALSE(PropSlotList()[0]->m_tooltip.IsShown());
}

TEST_F(PropBarTest, TheBoxOpensTheShopOrUsesThePropAndAnyClickClosesIt) {
    // The right button opens the box with the select and buy parts at slot 1.
    Click(1, 0x0204);
    ASSERT_EQ(BoxPropSlot(), PropSlotList()[1]);
    // Part 0 is the upper one. Its place depends on the slot, so the rectangle is used again when
    // the box reopens at slot 1.
    const CRect upper = bar.BoxRect(0);
    EXPECT_EQ(upper.left, 412 + 41 + 15);
    Mouse(0x0201, upper.left + 5, upper.top + 5);
    EXPECT_EQ(g_shops, (std::vector<std::tuple<int, int, int>>{{1, 0, 20}})) << "count 0 opens the shop";
    EXPECT_EQ(BoxPropSlot(), nullptr);

    // With one of prop 1 held, the same click on the upper part uses the prop and leaves the shop
    // list as it was.
    bar.SetPropCount(3, 1);
    Click(1, 0x0204);
    Mouse(0x0201, upper.left + 5, upper.top + 5);
    EXPECT_EQ(engine.messages.back(), (Message{WM_USER + 1012, 1, 0}));
    EXPECT_EQ(g_shops.size(), 1u);

    Click(1, 0x0204);
    const CRect lower = bar.BoxRect(1);
    Mouse(0x0201, lower.left + 5, lower.top + 5);
    EXPECT_EQ(g_shops.size(), 2u) << "the lower part always opens the shop";

    Click(1, 0x0204);
    engine.messages.clear();
    // A click outside both parts closes the box and is not passed on as a choice.
    Mouse(0x0201, 5, 5);
    EXPECT_EQ(BoxPropSlot(), nullptr);
    EXPECT_TRUE(engine.messages.empty());
}

TEST_F(PropBarTest, EscapeDeselectsOnlyWhenAPropIsSelected) {
    // With nothing selected the key, 27 for Escape, is reported as not handled.
    EXPECT_FALSE(Mouse(0x0100, 0, 0, 27));
    EXPECT_TRUE(engine.messages.empty());
    bar.SetPropCount(1, 0);
    bar.SelectProp(0);
    EXPECT_TRUE(Mouse(0x0100, 0, 0, 27));
    EXPECT_EQ(bar.GetSelectedPropId(), -1);
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1012, static_cast<WPARAM>(-1), 0}}));
}

TEST_F(PropBarTest, SelectingAPropWithoutCountOpensTheShopInstead) {
    // Nothing of prop 5 is held, so the shop gets id 5, count 0 and price 60, and the selection
    // stays at -1.
    bar.SelectProp(5);
    EXPECT_EQ(bar.GetSelectedPropId(), -1);
    EXPECT_EQ(g_shops, (std::vector<std::tuple<int, int, int>>{{5, 0, 60}}));
    // -1 means no prop and must not be taken for one with a count of 0.
    bar.SelectProp(-1);
    EXPECT_EQ(g_shops.size(), 1u);
}

TEST_F(PropBarTest, CursorsFollowTheSelectedPropsKind) {
    EXPECT_EQ(bar.GetHandCursor(), nullptr);
    bar.SetPropCount(1, 3);
    bar.SelectProp(3);
    EXPECT_EQ(bar.GetHandCursor(), nullptr) << "a cannon mode has no hand";
    EXPECT_EQ(bar.GetPropCursor(), nullptr);
    bar.SetPropCount(1, 1);
    bar.SelectProp(1);
    CGlTexture* normal = bar.GetHandCursor();
    ASSERT_NE(normal, nullptr);
    // The point is off the slots: the pressed hand follows the button anywhere, not only over the
    // bar.
    Mouse(0x0201, 5, 5);
    EXPECT_NE(bar.GetHandCursor(), normal) << "pressed";
    Mouse(0x0202, 5, 5);
    EXPECT_EQ(bar.GetHandCursor(), normal);
    EXPECT_NE(bar.GetPropCursor(), nullptr);
}

} // namespace
} // namespace Dara
