// The drawn table: pictures where the layout puts them, read back from the rendered view, and the
// view's setters, input and timers.
#include "MennickTable.h"

#include "resources/ResourceRegistry.h"

#include <QImage>

namespace Mennick::testing {
namespace {

using Mahjong::IDM_OPERATE_ACTION;

constexpr int kWidth = 1024;
constexpr int kHeight = 720;
// The centre of the view, (512, 360). The layout's points are given as distances from it, so the
// expected places below are written as kC and kD plus or minus a number.
constexpr int kC = kWidth / 2;
constexpr int kD = kHeight / 2;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Reads the picture from the resource registry, to be compared with what was drawn. One that can't
// be decoded comes back as a null image of width 0; Compare() then samples nothing and All() is
// false, so a missing picture can't pass. The fixed format gives every picture an alpha channel to
// test.
QImage Picture(std::string_view type, std::string_view name) {
    const auto bytes = orvanta::resources::Find(type, name);
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image.convertToFormat(QImage::Format_ARGB32);
}
QImage Picture(std::string_view type, unsigned id) {
    const auto bytes = orvanta::resources::Find(type, id);
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// How many sampled pixels of the picture's part (source rectangle) show at `at`, and how many were
// sampled; the key colour's pixels and those not wholly opaque are not sampled.
struct Match {
    int same = 0;
    int sampled = 0;
    // Without the first condition a part made up of key colour alone, or an empty one, would count
    // as a full match.
    bool All() const { return sampled > 0 && same == sampled; }
};
// `part` is where to read in the picture and `at` is where its top left corner should be in the
// view. The outermost pixels are left out and every step-th one is taken: a part 45 wide gives x =
// 1, 4, ... 43, or 15 columns. A smaller step suits small pictures, which would otherwise yield
// few samples.
Match Compare(const ViewImage& view, const QImage& picture, QRect part, CPoint at, int step = 3) {
    Match match;
    for (int y = 1; y < part.height() - 1; y += step) {
        for (int x = 1; x < part.width() - 1; x += step) {
            const QRgb source = picture.pixel(part.x() + x, part.y() + y);
            const COLORREF colour = RGB(qRed(source), qGreen(source), qBlue(source));
            // A partly transparent pixel is mixed with the background when drawn, so its colour in
            // the view can't be foretold.
            if (colour == kMagenta || qAlpha(source) != 255) {
                continue;
            }
            ++match.sampled;
            match.same += view.Pixel(at.x + x, at.y + y) == colour ? 1 : 0;
        }
    }
    return match;
}

// The near-white pixels of text inside a band.
int WhitePixels(const ViewImage& view, QRect band) {
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        // QRect's right() and bottom() are the last pixels inside, hence <= and not <.
        for (int x = band.left(); x <= band.right(); ++x) {
            const COLORREF pixel = view.Pixel(x, y);
            count += GetRValue(pixel) > 200 && GetGValue(pixel) > 200 && GetBValue(pixel) > 200 ? 1 : 0;
        }
    }
    return count;
}

class TableViewTest : public MennickTable {};

TEST_F(TableViewTest, DrawsTheOwnHandOnItsAnchorWithTheHoveredTileFivePixelsHigher) {
    DealAsBanker();
    const QImage strip = Picture("PNG", "CARD_USER_BOTTOM");
    ASSERT_FALSE(strip.isNull());
    const int cell = strip.width() / 28;
    // Comes to (188, 574): the hand is 638 wide and centred on a point 5 left of the middle, with
    // its top 77 above kD + 291.
    const CPoint topLeft(kC - 5 - 638 / 2, kD + 291 - 77);
    ASSERT_EQ(Hand().GetTopLeft(), topLeft);
    const std::vector<BYTE> tiles = BankerHand();
    auto face = [&](BYTE tile) {
        // Cell 0 of the 28 holds no face, so the tile with index 0 is in the second cell.
        return QRect((Mahjong::CTileLogic::TileToIndex(tile) + 1) * cell, 0, cell, strip.height());
    };
    // Slot 4 (5w) hovered: it stands at the top, its neighbours 5 pixels lower.
    harness.MouseMove(topLeft.x + 45 * 4 + 20, topLeft.y + 40);
    EXPECT_EQ(Hand().GetHoverSlot(), 4);
    const ViewImage shot = harness.RenderView();
    EXPECT_TRUE(Compare(shot, strip, face(tiles[4]), CPoint(topLeft.x + 45 * 4, topLeft.y)).All());
    EXPECT_TRUE(Compare(shot, strip, face(tiles[3]), CPoint(topLeft.x + 45 * 3, topLeft.y + 5)).All());
    // The check that gives the one before it its weight: if the tile matched at the upper place
    // too, the 5 pixels would prove nothing.
    EXPECT_FALSE(Compare(shot, strip, face(tiles[3]), CPoint(topLeft.x + 45 * 3, topLeft.y)).All());
    // The drawn tile apart at the right end.
    EXPECT_TRUE(Compare(shot, strip, face(tiles[13]), CPoint(topLeft.x + 638 - 45, topLeft.y + 5)).All());
    // A click on the hovered tile discards it.
    harness.Click(topLeft.x + 45 * 4 + 20, topLeft.y + 40);
    const std::vector<Payload> expected = {{SUB_C_OUT_CARD, {tiles[4]}}};
    // The discard is tile 4 itself, so the click used the same slot as the hover and went through
    // the engine to the server.
    EXPECT_EQ(Payloads(GameSends()), expected);
}

TEST_F(TableViewTest, DrawsTheWallsAndPilesWhereTheLayoutPutsThem) {
    DealAsBanker();
    // The command only asks for the discard; the record delivered next is the server's answer, as
    // for any other chair.
    Send(IDM_OUT_CARD, Tile("9t"));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(ME, Tile("9t"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(LEFT, Tile("3s"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(LEFT, Tile("1w"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(TOP, Tile("3s"))));
    const ViewImage shot = harness.RenderView();

    // The bottom wall (chair 0, untouched): 13 double stacks from (c - 222, d + 164), 34 px apart.
    const QImage bottomWall = Picture("PNG", "CARD_HEAP_DOUBLE_BV");
    EXPECT_EQ(View().WallPoint(OWN_SEAT), CPoint(kC - 222, kD + 164));
    // The first, a middle and the last of stacks 0 to 12. A wrong step would show most at the
    // last, which starts at 290 + 34 * 12 = 698.
    for (int stack : {0, 6, 12}) {
        EXPECT_TRUE(
            Compare(shot, bottomWall, bottomWall.rect(), CPoint(kC - 222 + 34 * stack, kD + 164)).All())
            << "stack " << stack;
    }
    // The own pile's first tile at (c + 102, d + 90), the left pile's at (c - 163, d + 69).
    const QImage bottomStrip = Picture("PNG", "CARD_TABLE_BOTTOM");
    const int bottomCell = bottomStrip.width() / 28;
    const QRect nineDots((Mahjong::CTileLogic::TileToIndex(Tile("9t")) + 1) * bottomCell, 0, bottomCell,
                         bottomStrip.height());
    EXPECT_TRUE(Compare(shot, bottomStrip, nineDots, CPoint(kC + 102, kD + 90)).All());
    const QImage leftStrip = Picture("PNG", "CARD_TABLE_LEFT");
    const int leftCell = leftStrip.width() / 28;
    const QRect oneChar(1 * leftCell, 0, leftCell / 2, leftStrip.height()); // its right half under the arrow
    EXPECT_TRUE(Compare(shot, leftStrip, oneChar, CPoint(kC - 163, kD + 69)).All());
}

TEST_F(TableViewTest, DrawsTheWindsFromTheBanker) {
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
    Send(IDM_START);
    Deal(LEFT, Tiles("1w 2w 3w 4w 5w 6w 7s 7s 7s 9s 2t 2t 5t"));
    const ViewImage shot = harness.RenderView();
    const QImage winds = Picture("BITMAP", 171u);
    const int cell = winds.width() / 4;
    const WORD banker = SeatOf(LEFT);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        // Counts seats onward from the banker, who gets picture 0. Adding 4 keeps the difference
        // from going negative: with the banker on seat 3, seat 0 gives (0 - 3 + 4) % 4 = 1.
        const int wind = (seat - banker + 4) % 4;
        EXPECT_TRUE(
            Compare(shot, winds, QRect(wind * cell, 0, cell, winds.height()), View().WindPoint(seat), 2)
                .All())
            << "seat " << seat;
    }
}

TEST_F(TableViewTest, DrawsTheResultCards) {
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
    Send(IDM_START);
    Deal(ME, BankerHand());
    auto end = ZeroedRecord<GameEndRecord>();
    // Zero is a real chair, so in a zeroed record every chair would seem to have chair 0 as
    // provider. All entries are set to nobody before the one win is filled in.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        end.provider[chair] = INVALID_CHAIR;
        end.winOrder[chair] = INVALID_CHAIR;
    }
    end.runawayChair = INVALID_CHAIR;
    end.gameScore[LEFT] = 8;
    end.provider[LEFT] = ME;
    end.winRights[LEFT] = CHR_QING_YI_SE;
    // The index is the place in the order of winning and the value is the chair, so this makes
    // LEFT the first winner. The score and lostTo[loser][winner] tell the same story: 8 from ME to
    // LEFT.
    end.winOrder[0] = LEFT;
    end.gameScore[ME] = -8;
    end.lostTo[ME][LEFT] = 8;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    const ViewImage shot = harness.RenderView();
    const QImage lost = Picture("PNG", "GAME_LOST");
    const QImage win = Picture("PNG", "GAME_WIN");

    // A score of 0 shows the loss picture, untouched where no text falls.
    const CResultCard& top = View().m_resultCard[SeatOf(TOP)];
    const CPoint topAt = top.Position();
    EXPECT_EQ(topAt, CPoint(kC - 120, kD - 250));
    // Only the leftmost 40 columns are compared, because the text starts at x = 46.
    EXPECT_TRUE(Compare(shot, lost, QRect(0, 0, 40, lost.height()), topAt).All());
    EXPECT_EQ(WhitePixels(shot, QRect(topAt.x + 46, topAt.y + 14, 150, 14)), 0) << "no rights: no win line";
    // The own card: no rights, its loss line at the text origin.
    const CPoint own = View().m_resultCard[OWN_SEAT].Position();
    EXPECT_GT(WhitePixels(shot, QRect(own.x + 46, own.y + 14, 150, 14)), 20);
    // The second line would be 19 pixels below the first, at 33, and must be empty because ME lost
    // to one chair only.
    EXPECT_EQ(WhitePixels(shot, QRect(own.x + 46, own.y + 33, 150, 14)), 0) << "one loss line only";
    // The winner's card: the win picture, its win and fan lines.
    const CPoint left = View().m_resultCard[SeatOf(LEFT)].Position();
    EXPECT_TRUE(Compare(shot, win, QRect(0, 0, 40, win.height()), left).All());
    // On the win picture the text starts further right, at 84, and the fan line again stands 19
    // pixels below the win line.
    EXPECT_GT(WhitePixels(shot, QRect(left.x + 84, left.y + 17, 150, 14)), 20);
    EXPECT_GT(WhitePixels(shot, QRect(left.x + 84, left.y + 36, 150, 14)), 20);
    // ME provided the tile and is the banker, so the line names the east seat. The fan line ends
    // in a space because each entry brings its own.
    EXPECT_EQ(CResultCard::WinLine(View().m_resultCard[SeatOf(LEFT)].Info()), CString(u"赢：东家 放炮"));
    EXPECT_EQ(CResultCard::FanLine(View().m_resultCard[SeatOf(LEFT)].Info()), CString(u"清一色 3番 "));
}

TEST(ResultCardText, ShortensNamesAndListsTheFansInOrder) {
    // Eight characters stay as they are. From nine on, the first nine are shown with dots after
    // them, so the name of exactly nine gets the dots as well.
    const std::pair<std::u16string, std::u16string> names[] = {
        {u"一二三四五六七八", u"一二三四五六七八"},
        {u"一二三四五六七八九", u"一二三四五六七八九..."},
        {u"一二三四五六七八九十", u"一二三四五六七八九..."},
        {u"", u""},
    };
    for (const auto& [name, shown] : names) {
        EXPECT_EQ(std::u16string(CResultCard::ShortName(name.c_str()).GetString()), shown);
    }
    auto info = ZeroedRecord<ResultCardInfo>();
    info.viewSeat = 1;
    // The provider being the card's own seat is what marks a self-drawn win.
    info.providerSeat = 1;
    // The flags are joined in another order than the expected text lists them, so the order must
    // come from FanLine() itself, with the roots at the end.
    info.winRights = CHR_GANG_SHANG_HUA | CHR_QING_YI_SE | CHR_SU_FAN | CHR_QING_LONG_QI_DUI;
    info.rootCount = 2;
    EXPECT_EQ(CResultCard::WinLine(info), CString(u"自摸"));
    EXPECT_EQ(CResultCard::FanLine(info), CString(u"素番 1番 清一色 3番 清龙七对 6番 杠上花 1翻 根 2番"));
}

TEST_F(TableViewTest, RaisesTheKongAmountsThreePixelsATick) {
    const INT64 amounts[SEAT_COUNT] = {-2, 6, -2, -2};
    View().SetKongScore(1, 0, amounts);
    const QImage digits = Picture("PNG", "NUM_WIN");
    const int cell = digits.width() / 12;
    const CPoint point = View().KongPoint(1);
    // The amount of seat 1 is +6, two cells wide. Centred on the point, it starts one cell to the
    // left, with the plus sign from cell 0.
    const CPoint plus(point.x - cell, point.y - digits.height() / 2);
    const QRect plusCell(0, 0, cell, digits.height());
    EXPECT_TRUE(Compare(harness.RenderView(), digits, plusCell, plus, 2).All());
    // Five ticks of 70 ms at 3 pixels each raise the picture by 15.
    harness.Advance(70 * 5);
    EXPECT_EQ(View().KongTicks(), 5);
    EXPECT_TRUE(Compare(harness.RenderView(), digits, plusCell, CPoint(plus.x, plus.y - 15), 2).All());
    harness.Advance(70 * 9);
    EXPECT_EQ(View().KongSeat(), NO_SEAT) << "gone after the 14th tick";
    // Four zero amounts start nothing: the picture stays, still.
    const INT64 zeros[SEAT_COUNT] = {};
    // The seat is taken over, but the tick count is neither reset nor advanced: it still reads 14
    // from the run before, even after the time of 20 more ticks.
    View().SetKongScore(3, 1, zeros);
    harness.Advance(70 * 20);
    EXPECT_EQ(View().KongSeat(), 3);
    EXPECT_EQ(View().KongTicks(), 14);
}

TEST_F(TableViewTest, SettersKeepTheirRules) {
    View().SetWinOrder(0, 1);
    View().SetWinOrder(3, 2);
    // NO_SEAT with 0 clears the orders of all seats, not just one; the loop finds both earlier
    // entries gone.
    View().SetWinOrder(NO_SEAT, 0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        EXPECT_EQ(View().WinOrder(seat), 0);
    }
    View().SetUserAction(1, Mahjong::ACTION_PUNG);
    harness.Advance(250 * 5);
    EXPECT_EQ(View().ActionFrame(), 5);
    // Five and seven make twelve ticks of 250 ms, one more than the last frame's number, which is
    // when the animation stops.
    harness.Advance(250 * 7);
    EXPECT_FALSE(View().ActionRunning()) << "the animation stops after frame 11";
    View().SetUserAction(1, Mahjong::ACTION_KONG);
    // Clearing has to stop an animation that has only just begun, as well as wipe the action of
    // seat 1.
    View().SetUserAction(NO_SEAT, 0);
    EXPECT_FALSE(View().ActionRunning());
    EXPECT_EQ(View().UserAction(1), 0);
    // Read first and compared relatively, because the arrow has been moving during all the time
    // advanced above. It has 8 frames, so 7 is followed by 0.
    const BYTE frame = View().DiscardFrame();
    harness.Advance(250);
    EXPECT_EQ(View().DiscardFrame(), (frame + 1) % 8) << "the arrow cycles from the view's creation";
}

TEST_F(TableViewTest, TheButtonsReachTheEngine) {
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
    CRect trustee;
    View().m_btTrustee.GetWindowRect(&trustee);
    // The button's rectangle comes in screen coordinates, while the harness clicks in those of the
    // view.
    View().ScreenToClient(&trustee);
    EXPECT_EQ(trustee.right, kWidth - 5);
    EXPECT_EQ(trustee.bottom, kHeight - 5);
    harness.Click(trustee.CenterPoint().x, trustee.CenterPoint().y);
    CRect start;
    View().m_btStart.GetWindowRect(&start);
    View().ScreenToClient(&start);
    EXPECT_EQ(start.top, kD + 270);
    harness.Click(start.CenterPoint().x, start.CenterPoint().y);
    // The start button must not appear here: its message is found among the ready sends, apart
    // from the game's own. The 1 is the switch being turned on.
    const std::vector<Payload> expected = {{SUB_C_TRUSTEE, {1}}};
    EXPECT_EQ(Payloads(GameSends()), expected);
    EXPECT_EQ(ReadySends().size(), 1u);
}

} // namespace
} // namespace Mennick::testing
