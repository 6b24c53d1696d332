// The table view's captions, toggles, chip skins and animation edges.
#include "KelsaryTable.h"

namespace Kelsary::testing {
namespace {

class TableView : public KelsaryTable {
protected:
    // Seats the table but delivers no status, so each test sets the view's state by hand and
    // starts with no banker or bets from a record.
    void SetUp() override { SeatFour(); }
    COLORREF ButtonPixel(CWnd& button) {
        CRect rect;
        button.GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        // Renders anew on each call, so the colour is that of the current state. The point lies 3
        // pixels in from the button's corner, clear of its outermost edge.
        return harness.RenderView().Pixel(rect.left + 3, rect.top + 3);
    }
};

TEST_F(TableView, TheCapShowsWanFromTenThousandWhileChipCaptionsShowItInDigits) {
    // The cap is cut to whole units of ten thousand, so 15000 reads the same as 10000, while 9999
    // is one below the step and keeps its digits.
    const std::pair<INT64, const char16_t*> caps[] = {
        {15000, u"每门最大下注:1万"}, {10000, u"每门最大下注:1万"}, {9999, u"每门最大下注:9999"}};
    for (const auto& [cap, text] : caps) {
        EXPECT_EQ(CTableView::CapCaption(cap), CString(text));
    }
    const char16_t* captions[CHIP_KINDS] = {u"+100",   u"+500", u"+1000", u"+5000",
                                            u"+10000", u"+5万", u"+50万", u"+500万"};
    for (int kind = 0; kind < CHIP_KINDS; ++kind) {
        CString caption;
        View().m_btChip[kind].GetWindowText(caption);
        EXPECT_EQ(caption, CString(captions[kind]));
    }
    View().SetBankerSeat(0);
    View().SetDoorCap(15000);
    const ViewImage shot = harness.RenderView();
    // Counts exact matches of one colour in a strip of 130 by 18 pixels. More than 20 of these
    // 2340 are enough, so the check shows that the caption is drawn without fixing the shape of
    // its glyphs.
    int capColoured = 0;
    for (int y = 8; y < 26; ++y) {
        for (int x = 10; x < 140; ++x) {
            capColoured += shot.Pixel(x, y) == 0xFFFFFA ? 1 : 0;
        }
    }
    EXPECT_GT(capColoured, 20);
}

TEST_F(TableView, TheActiveDoorReskinsTheChipButtonsByItsPlaceFromTheBanker) {
    // With the banker at seat 0 the doors 1, 2 and 3 are also the places counted from him, which
    // is what picks the image.
    View().SetBankerSeat(0);
    View().ShowBetControls(true);
    COLORREF colours[3];
    const WORD doors[3] = {1, 2, 3}; // next, opposite, previous
    for (int rank = 0; rank < 3; ++rank) {
        View().SetActiveDoor(doors[rank]);
        colours[rank] = ButtonPixel(View().m_btChip[0]);
    }
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_NE(colours[1], colours[2]);
    EXPECT_NE(colours[0], colours[2]);
    View().SetActiveDoor(NO_SEAT);
    EXPECT_EQ(ButtonPixel(View().m_btChip[0]), colours[2]) << "no door: the image stays";
}

TEST_F(TableView, TheTogglesFlipTheScorePanelAndTheHistory) {
    // No status record has been delivered here, so the two buttons are shown by hand before they
    // are clicked.
    View().m_btScore.ShowWindow(SW_SHOW);
    View().m_btHistory.ShowWindow(SW_SHOW);
    // A point inside the panel's area, compared before and after the click to prove that the panel
    // is really painted and not just flagged as shown.
    const CPoint panel(View().ScorePanelPoint().x + 5, View().ScorePanelPoint().y + 60);
    const COLORREF before = harness.RenderView().Pixel(panel.x, panel.y);
    ClickChild(View().m_btScore);
    EXPECT_TRUE(View().ScorePanelShown());
    EXPECT_NE(harness.RenderView().Pixel(panel.x, panel.y), before);
    ClickChild(View().m_btScore);
    EXPECT_FALSE(View().ScorePanelShown());
    ClickChild(View().m_btHistory);
    EXPECT_TRUE(View().HistoryShown());
    EXPECT_TRUE(harness.Sent().empty()) << "the toggles reach no engine message";
}

TEST_F(TableView, ASettlementWithoutBetsEndsAtOnceAndATenthChipMoveArrivesAtOnce) {
    View().SetBankerSeat(0);
    const BYTE marks[SEATS] = {0, 1, 1, 1};
    // With no bet on any door there is nothing to animate, so the settlement has to finish within
    // this call, without a timer step.
    View().StartSettlement(marks);
    EXPECT_EQ(View().SettlementDoor(), -1);
    EXPECT_TRUE(View().m_btStart.IsWindowVisible()) << "+148 reached the engine";
    // Occupies every mover, so that the next move finds none free.
    for (int mover = 0; mover < CHIP_MOVERS; ++mover) {
        View().MoveChips(1, 2, MOVE_BET, 100);
    }
    EXPECT_EQ(View().BusyMovers(), CHIP_MOVERS);
    View().MoveChips(3, 1, MOVE_BET, 700);
    EXPECT_EQ(View().BusyMovers(), CHIP_MOVERS);
    EXPECT_EQ(View().Bet(3, 1), 700) << "no free mover: the chips arrive at once";
    EXPECT_EQ(View().DoorTotal(1), 700);
}

TEST_F(TableView, TheSettlementPaysWinningDoorsTwiceAndTakesLosingOnes) {
    View().SetBankerSeat(0);
    View().SetDoorBet(2, 2, 1000); // the player on his own door
    View().SetDoorBet(1, 2, 500);  // the left seat on it too
    View().SetDoorBet(3, 3, 800);
    // Indexed by seat, where 1 marks a winning door: door 2 wins and door 3 loses.
    const BYTE marks[SEATS] = {0, 0, 1, 0};
    View().StartSettlement(marks);
    EXPECT_EQ(View().SettlementDoor(), 2) << "the banker's next seat has no bets";
    EXPECT_EQ(View().Mover(0).kind, MOVE_PAY_DOOR);
    // The banker's payment matches the door's whole total, 1000 + 500.
    EXPECT_EQ(View().Mover(0).amount, 1500);
    int guard = 0;
    // The settlement moves on by timer, so the clock is stepped until the door changes. The guard
    // turns an animation that never ends into a failed check instead of a hang, and it runs on
    // into the second loop, which is why the limit there is 800.
    while (View().SettlementDoor() == 2 && guard++ < 400) {
        harness.Advance(IDI_MOVE_PERIOD);
    }
    EXPECT_EQ(View().SettlementDoor(), 3);
    EXPECT_EQ(View().DoorTotal(2), 0);
    EXPECT_EQ(View().Bet(3, 3), 0) << "a losing door is cleared";
    while (View().SettlementDoor() >= 0 && guard++ < 800) {
        harness.Advance(IDI_MOVE_PERIOD);
    }
    EXPECT_EQ(View().SettlementDoor(), -1);
    EXPECT_EQ(View().DoorTotal(3), 0);
}

TEST_F(TableView, ResetClearsTheTableAndHidesItsControls) {
    // Everything the checks below look at is first moved away from its cleared value, so a reset
    // that skipped one of them would be noticed.
    View().SetBankerSeat(1);
    View().SetDoorBet(2, 3, 5000);
    View().ShowBetControls(true);
    View().StartShuffle(2);
    const BYTE tiles[2] = {0x02, 0x03};
    View().m_tileWindows[0].SetCards(tiles, 2);
    View().ResetGameView();
    EXPECT_EQ(View().BankerSeat(), NO_SEAT);
    EXPECT_EQ(View().DoorTotal(3), 0);
    EXPECT_FALSE(View().BetControlsShown());
    EXPECT_FALSE(View().m_btChip[0].IsWindowVisible());
    EXPECT_FALSE(View().IsShuffling());
    EXPECT_EQ(View().m_tileWindows[0].GetCardCount(), 0);
}

} // namespace
} // namespace Kelsary::testing
