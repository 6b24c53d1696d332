// The prop shop: the quantity cut as it is typed, buying through WM_USER+1011, the gold check in 64 bits,
// and the prop bar opening it.
#include "../tests/GameWindowTesting.h"
#include "CGameOptionRecord.h"
#include "CPropBar.h"
#include "CPropShopWindow.h"
#include "classlib/PlatformInput.h"

namespace Dara {
namespace {

using Message = std::tuple<UINT, WPARAM, LPARAM>;

// Opens the prop shop, types a quantity into its edit and checks what is sent, shown and hidden.
// Command 101 buys and command 100 only closes. The window keeps the address of the gold, not its
// value, so a test can change the gold between typing and buying. Typing limits the quantity, and
// buying checks the cost again against the gold of that moment.
class PropShopTest : public GameWindowTest {
protected:
    void Open(int propId, int held, int price) {
        CRect none;
        // A failed assertion here returns from Open only; the calling test goes on.
        ASSERT_TRUE(shop.Create(&none, 0, CPropShopWindow::WindowId, &device, nullptr));
        shop.SetProp(&gold, propId, held, price);
        shop.SetWindowPos(100, 50, 0, 0, 1);
        shop.Show(true);
        shop.OnShown();
    }

    // Stands before the shop so that it is destroyed after the window that points to it.
    std::int64_t gold = 1000;
    CPropShopWindow shop;
};

TEST_F(PropShopTest, TheQuantityIsCutToTheGoldAndTo999HeldAsItIsTyped) {
    struct Case {
        int held;
        std::int64_t gold;
        int price;
        const char16_t* typed;
        const char16_t* shown;
        int quantity;
    };
    // The limit is the smaller of 999 less the count held and the gold divided by the price: 999 -
    // 995 = 4, and 250 / 100 = 2. A price of 0 sets no gold limit. Letters are dropped, a fourth
    // digit is not taken, and a leading zero stays in the text.
    const Case cases[] = {
        {995, 100000, 1, u"9", u"4", 4},   {0, 250, 100, u"5", u"2", 2},
        {990, 100000, 1, u"12", u"9", 9},  {0, 0, 0, u"123", u"123", 123},
        {0, 100000, 1, u"1a2", u"12", 12}, {0, 100000, 1, u"1234", u"123", 123},
        {0, 1000, 7, u"05", u"05", 5},
    };
    for (const Case& c : cases) {
        gold = c.gold;
        CPropShopWindow window;
        CRect none;
        ASSERT_TRUE(window.Create(&none, 0, CPropShopWindow::WindowId, &device, nullptr));
        window.SetProp(&gold, 1, c.held, c.price);
        window.SetWindowPos(10, 10, 0, 0, 1);
        window.Show(true);
        window.OnShown();
        // Typed text goes to the window with the focus, so the shop has to be shown first.
        PlatformInput::Type(c.typed);
        EXPECT_EQ(TextOf(window.Edit()), CString(c.shown)) << Utf16ToUtf8(c.typed) << " held " << c.held;
        EXPECT_EQ(window.GetQuantity(), c.quantity) << Utf16ToUtf8(c.typed);
    }
}

TEST_F(PropShopTest, BuyingSendsThePropAndQuantityAndHides) {
    Open(3, 5, 100);
    PlatformInput::Type(u"4");
    shop.OnCommand(101, 0, 0, 0);
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1011, 3, 4}}));
    EXPECT_FALSE(shop.IsShown());
    EXPECT_FALSE(shop.Edit().IsWindowVisible());
    // The edit is emptied as the shop hides, so the old quantity does not stay in it.
    EXPECT_EQ(TextOf(shop.Edit()), CString(u""));
}

TEST_F(PropShopTest, TooLittleGoldShowsTheTipBoxAndSendsNothing) {
    Open(0, 0, 100);
    PlatformInput::Type(u"2");
    // Two at 100 could be typed with 1000 gold. Only the drop to 150 afterwards makes the cost of
    // 200 too high.
    gold = 150;
    // Queued before the command, because the tip box runs its modal loop inside OnCommand.
    ExpectTipBox();
    shop.OnCommand(101, 0, 0, 0);
    EXPECT_EQ(tips, (std::vector<std::u16string>{u"金币不足，购买失败！"}));
    EXPECT_TRUE(engine.messages.empty());
    EXPECT_FALSE(shop.IsShown());
}

TEST_F(PropShopTest, TheGoldCheckTakesTheCostIn64Bits) {
    // Enough gold to let the full 999 be typed.
    gold = 3000000000000;
    Open(6, 0, 3000000);
    PlatformInput::Type(u"999");
    ASSERT_EQ(shop.GetQuantity(), 999);
    // The cost is 2997000000, which as a signed 32-bit number would be -1297967296 and pass as
    // less than 1000.
    gold = 1000; // 999 x 3000000 wraps to a negative 32-bit cost
    ExpectTipBox();
    shop.Close();
    EXPECT_EQ(tips.size(), 1U);
    EXPECT_TRUE(engine.messages.empty());
    EXPECT_FALSE(shop.IsShown()) << "Close buys and hides";
}

TEST_F(PropShopTest, AQuantityOfZeroShowsNoTipBox) {
    ModalScript::ClearLog();
    Open(2, 0, 100);
    // Nothing was typed, so the quantity is 0, the cost is 0 and the message still goes out.
    shop.OnCommand(101, 0, 0, 0);
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1011, 2, 0}}))
        << "the engine ignores a count of 0";
    // With negative gold even a cost of 0 is too much, so nothing more is sent, yet a quantity of
    // 0 brings up no tip box.
    gold = -5;
    shop.Show(true);
    shop.OnShown();
    shop.OnCommand(101, 0, 0, 0);
    EXPECT_EQ(engine.messages.size(), 1U);
    EXPECT_TRUE(ModalScript::Log().empty()) << "no modal box was run";
}

TEST_F(PropShopTest, TheEditFollowsTheWindowAndIsSetUpForThreeDigits) {
    Open(0, 0, 10);
    // The window is at 100, 50, so the edit lies 178 right and 208 down inside it and is 100 x 20.
    EXPECT_EQ(PlaceOf(shop.Edit()), CRect(278, 258, 378, 278));
    EXPECT_EQ(shop.Edit().GetLimitText(), 3U);
    EXPECT_EQ(shop.Edit().GetMargins(), static_cast<DWORD>(MAKELONG(35, 35)));
    EXPECT_EQ(shop.Edit().GetDlgCtrlID(), static_cast<int>(IDC_SHOP_QUANTITY));
    EXPECT_EQ(CWnd::GetFocus(), &shop.Edit());
    shop.OnCommand(100, 0, 0, 0);
    EXPECT_FALSE(shop.IsShown());
    EXPECT_TRUE(engine.messages.empty()) << "close buys nothing";
}

TEST_F(PropShopTest, ThePropBarOpensItsShopForAPropOfCountZero) {
    GetGameOptions().bDaraAllowSound = 0;
    CPropBar bar;
    bar.CreatePropBar(nullptr);
    bar.LoadPropBarTextures(&device);
    bar.LayoutPropBar(1024, 768);
    const int prices[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    bar.SetPropPrices(prices);
    bar.SetGold(&gold);
    // Four of prop 5 are held, and none of prop 2.
    bar.SetPropCount(4, 5);
    ASSERT_TRUE(bar.Shop().IsCreated());
    EXPECT_EQ(bar.Shop().GetID(), 3003);
    // Half of the shop's size, 215 x 168, is taken from the middle of the scene, which puts its
    // corner at 297, 216.
    EXPECT_EQ(bar.Shop().GetX(), 1024 / 2 - 215);
    EXPECT_EQ(bar.Shop().GetY(), 768 / 2 - 168);
    bar.SelectProp(5);
    EXPECT_FALSE(bar.Shop().IsShown()) << "a prop held is selected";
    bar.SelectProp(2);
    EXPECT_TRUE(bar.Shop().IsShown());
    EXPECT_EQ(bar.Shop().GetPropId(), 2);
    EXPECT_TRUE(CloseAllWindows());
    EXPECT_FALSE(bar.Shop().IsShown());
    GetGameOptions().bDaraAllowSound = 1;
}

} // namespace
} // namespace Dara
