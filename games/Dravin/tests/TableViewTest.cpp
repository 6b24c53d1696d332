// The view's pixels (a few places that show each behaviour), the card control's hit test and mouse,
// and the result window.
#include "DravinTable.h"

#include "resources/ResourceRegistry.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

#include <QImage>

#include <cstdlib>

namespace Dravin::testing {
namespace {

using orvanta::testing::ViewImage;

// The expected positions below are worked out from this view size, whose centre is (512, 360); a
// view of another size would move each anchor they check.
constexpr int kWidth = 1024;
constexpr int kHeight = 720;
constexpr int kCx = kWidth / 2;
constexpr int kCy = kHeight / 2;

// The stand-in sheet's cell and small back, as the manifest draws them.
constexpr int kCellWidth = 70;
constexpr int kCellHeight = 95;

// Compares channel by channel, so a large error in one channel fails even when the other two
// match. The BYTE operands are promoted to int before subtraction, so a negative difference
// reaches std::abs intact.
bool Near(COLORREF a, COLORREF b, int tolerance = 8) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The picture of a BITMAP or PNG resource, to compare the view's pixels with.
QImage Resource(const char* type, const char* name) {
    // The conversion to ARGB32 gives every picture one pixel format with an alpha channel, which
    // the digit check needs to tell opaque pixels from translucent ones.
    const auto bytes = orvanta::resources::Find(type, name);
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Drops the alpha and reorders the channels, since QRgb keeps red in the high byte and COLORREF
// keeps it in the low one.
COLORREF ColourOf(QRgb pixel) {
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// A card's cell from the sheet shows at `at` (its top left), checked over the card's corner.
bool ShowsCard(const ViewImage& view, BYTE card, CPoint at) {
    static const QImage sheet = Resource("BITMAP", "148");
    // The low half of the card byte picks the column and the high half the row; the jokers take
    // the first two cells of row 4. Heart(7) is in column 6, row 2, so its cell starts at (420,
    // 190).
    const int column = card == SJ ? 0 : card == BJ ? 1 : (card & 0x0F) - 1;
    const int row = card == SJ || card == BJ ? 4 : card >> 4;
    int compared = 0;
    for (int y = 4; y < 30; y += 3) {
        // Samples stop before x = 16 because the next card in a row covers everything from 18
        // pixels on. Nine rows of seven points fit in the strip that stays visible.
        for (int x = 3; x < 16; x += 2) {
            const QRgb expected = sheet.pixel(column * kCellWidth + x, row * kCellHeight + y);
            // Magenta marks the transparent part of a cell, where the view shows its background,
            // so such points have nothing to be compared with.
            if (ColourOf(expected) == RGB(255, 0, 255)) {
                continue;
            }
            ++compared;
            if (!Near(view.Pixel(at.x + x, at.y + y), ColourOf(expected), 2)) {
                return false;
            }
        }
    }
    // A cell whose sampled points were all transparent has proved nothing, so it counts as not
    // shown.
    return compared > 0;
}

class TableView : public DravinTable {
protected:
    ViewImage Shot(const char* name) {
        ViewImage view = harness.RenderView();
        // The variable only has to exist; its value is not read. Without it the tests write no
        // files.
        if (std::getenv("DRAVIN_SCREENSHOTS") != nullptr) {
            view.Save(std::string("/tmp/dravin_") + name + ".png");
        }
        return view;
    }
};

TEST_F(TableView, TheOwnHandSitsOnItsAnchorAndARaisedCardStandsTwentyPixelsHigher) {
    Deal();
    const ViewImage before = Shot("hand");
    CCardControl& hand = OwnHandControl();
    const CPoint origin = hand.GetOrigin();
    // 27 cards leave 26 gaps of 18, so the row is 70 + 468 = 538 wide and starts at 512 - 269 =
    // 243. The height includes 20 pixels of room for raised cards, so the row starts at 720 - 85 -
    // 115 = 520 and a lowered card at 540.
    EXPECT_EQ(origin.x, kCx - (kCellWidth + 26 * 18) / 2);
    EXPECT_EQ(origin.y, kHeight - 85 - (kCellHeight + 20));
    const Cards shown = CardsOf(hand);
    EXPECT_TRUE(ShowsCard(before, shown[0], CPoint(origin.x, origin.y + 20)));
    EXPECT_TRUE(ShowsCard(before, shown[13], CPoint(origin.x + 13 * 18, origin.y + 20)));

    // Five pixels into card 13's own 18-pixel strip, so card 14 does not cover the point. At 60
    // below the origin it lies on the card whether that is lowered (20 to 115) or raised (0 to
    // 95).
    harness.Click(origin.x + 13 * 18 + 5, origin.y + 60);
    ASSERT_TRUE(hand.IsRaised(13));
    const ViewImage after = Shot("raised");
    EXPECT_TRUE(ShowsCard(after, shown[13], CPoint(origin.x + 13 * 18, origin.y)));
    // The same picture must be gone from the lowered place, which shows that the card moved and
    // was not drawn twice.
    EXPECT_FALSE(ShowsCard(after, shown[13], CPoint(origin.x + 13 * 18, origin.y + 20)));
}

TEST_F(TableView, BothPlayedRowsAndTheOtherHandAsSmallBacksWithItsCount) {
    Deal(OwnHand(), OtherHand(), OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Club(3), Diamond(3)})));
    // The displayed count is set apart from the hand control: the digits must read 07 while the
    // control still holds 25 cards.
    View().SetCardCount(OTHER_SEAT, 7);
    const Cards mine = {Club(K), Diamond(K)};
    Raise(mine);
    Send(IDM_OUT_CARD);
    const ViewImage view = Shot("rows");
    const CPoint otherOut = OtherOut().GetOrigin();
    EXPECT_EQ(otherOut.y, kCy - 110);
    EXPECT_TRUE(ShowsCard(view, Club(3), CPoint(otherOut.x, otherOut.y + 20)));
    EXPECT_TRUE(ShowsCard(view, Diamond(3), CPoint(otherOut.x + 18, otherOut.y + 20)));
    const CPoint ownOut = OwnOut().GetOrigin();
    // The own row is placed by its bottom edge: 720 - 200 = 520, so its origin is at 405 and its
    // lowered cards start at 425.
    EXPECT_EQ(ownOut.y + kCellHeight + 20, kHeight - 200);
    EXPECT_TRUE(ShowsCard(view, Club(K), CPoint(ownOut.x, ownOut.y + 20)));

    // The other hand: 25 small backs from the small back picture.
    static const QImage back = Resource("BITMAP", "219");
    const CPoint hand = OtherHandControl().GetOrigin();
    EXPECT_EQ(OtherHandControl().GetCardCount(), 25);
    // Back 24 is the last one, so no later back covers its middle. The backs are 12 apart and
    // stand 20 below the control's origin, as lowered cards do.
    EXPECT_TRUE(Near(view.Pixel(hand.x + 24 * 12 + back.width() / 2, hand.y + 20 + back.height() / 2),
                     ColourOf(back.pixel(back.width() / 2, back.height() / 2))));

    // "07": the digits 0 and 7 of the ten-cell strip.
    static const QImage digits = Resource("PNG", "CARD_NUM");
    const int cell = digits.width() / 10;
    const auto showsDigit = [&](int digit, int x) {
        int differing = 0;
        for (int y = 0; y < digits.height(); ++y) {
            for (int dx = 0; dx < cell; ++dx) {
                const QRgb pixel = digits.pixel(digit * cell + dx, y);
                // Translucent pixels are blended with the background and match no fixed colour, so
                // only fully opaque ones are compared.
                if (qAlpha(pixel) == 255 && !Near(view.Pixel(x + dx, kCy - 162 + y), ColourOf(pixel), 4)) {
                    ++differing;
                }
            }
        }
        return differing == 0;
    };
    EXPECT_TRUE(showsDigit(0, kCx - 150));
    EXPECT_TRUE(showsDigit(7, kCx - 135));
    // The counter-check: a 7 must not match where the 0 stands, otherwise the comparison could not
    // tell digits apart.
    EXPECT_FALSE(showsDigit(7, kCx - 150));
}

TEST_F(TableView, AFaceUpControlDrawsCardZeroAsABackAndAFaceDownOneOnlyBacks) {
    CCardControl control;
    control.SetAnchor(100, 100, ALIGN_START, ALIGN_START);
    // Spacing equal to the card width puts the cards side by side, the second at x = 170, and a
    // raise of 0 keeps their tops at y = 100. Both card centres are therefore uncovered.
    control.SetCardSpacing(70, 0, 0);
    const BYTE cards[] = {0, Heart(7)};
    control.SetCards(cards, 2);
    const auto draw = [&] {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::black);
        CDC dc;
        dc.AttachImage(&image);
        control.DrawCards(&dc);
        return image;
    };
    static const QImage sheet = Resource("BITMAP", "148");
    // The back is cell (2, 4) of the face sheet, right after the two jokers, so its middle is at
    // (175, 427).
    const QRgb backPixel = sheet.pixel(2 * kCellWidth + kCellWidth / 2, 4 * kCellHeight + kCellHeight / 2);
    const QRgb sevenPixel = sheet.pixel(6 * kCellWidth + 8, 2 * kCellHeight + 8);
    control.SetShowFace(1);
    QImage faceUp = draw();
    // These comparisons are exact and include alpha: an RGB32 image reports 255, so the sheet's
    // pixel has to be opaque.
    EXPECT_EQ(faceUp.pixel(100 + kCellWidth / 2, 100 + kCellHeight / 2), backPixel);
    EXPECT_EQ(faceUp.pixel(170 + 8, 100 + 8), sevenPixel);
    control.SetShowFace(0);
    QImage faceDown = draw();
    EXPECT_EQ(faceDown.pixel(170 + kCellWidth / 2, 100 + kCellHeight / 2), backPixel);
}

TEST_F(TableView, TheScorePanelShowsOnlyWhileToggled) {
    // The panel's top left is at (764, 27), so this view point (774, 37) shows the panel's own
    // pixel (10, 10).
    const CPoint inside(kWidth - 40 - 220 + 10, 27 + 10);
    // Taken before the first toggle, so the last check can demand that the background returns
    // exactly as it was.
    const COLORREF without = harness.RenderView().Pixel(inside.x, inside.y);
    View().m_btScorePanel.ShowWindow(SW_SHOW);
    View().SendMessage(WM_COMMAND, IDC_SCORE_PANEL, 0);
    EXPECT_TRUE(View().IsScorePanelShown());
    static const QImage panel = Resource("BITMAP", "209");
    const ViewImage shown = Shot("panel");
    EXPECT_TRUE(Near(shown.Pixel(inside.x, inside.y), ColourOf(panel.pixel(10, 10)), 2));
    View().SendMessage(WM_COMMAND, IDC_SCORE_PANEL, 0);
    EXPECT_EQ(harness.RenderView().Pixel(inside.x, inside.y), without);
}

TEST_F(TableView, BombAndDealFramesStepAcrossTheirStrips) {
    static const QImage bomb = Resource("BITMAP", "216");
    const int frameWidth = bomb.width() / BOMB_FRAMES;
    // The frame is centred across the view and starts at its top edge, so the probe reads column
    // 10, row 60 of whichever frame is showing.
    const CPoint probe((kWidth - frameWidth) / 2 + 10, 60);
    View().SetBombAnimation(true);
    for (int frame = 0; frame < BOMB_FRAMES; ++frame) {
        EXPECT_EQ(View().GetBombFrame(), frame);
        EXPECT_TRUE(Near(harness.RenderView().Pixel(probe.x, probe.y),
                         ColourOf(bomb.pixel(frame * frameWidth + 10, 60)), 2))
            << "frame " << frame;
        // One step of 100 per frame. The frame is checked before the step, so frame 0 is seen at
        // once and the sixth step carries the animation past its end.
        harness.Advance(100);
    }
    EXPECT_FALSE(View().IsBombAnimating()) << "it stops by itself after six frames";

    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OwnHand(), OtherHand())));
    // Three steps of 150 lead to frame 3. The probe is 50 across and 20 down from the frame's
    // corner at (462, 310), which is why the strip is read at 3 * dealWidth + 50.
    harness.Advance(150 * 3);
    EXPECT_EQ(View().GetDealFrame(), 3);
    static const QImage centre = Resource("PNG", "DEAL_CENTER");
    const int dealWidth = centre.width() / DEAL_FRAMES;
    EXPECT_TRUE(Near(Shot("deal").Pixel(kCx - 50 + 50, kCy - 50 + 20),
                     ColourOf(centre.pixel(3 * dealWidth + 50, 20)), 2));
    harness.Advance(150 * 24);
    EXPECT_FALSE(View().IsDealAnimating());
}

TEST_F(TableView, TheLastRoundLabelAndTheStakeLabelByScoreKind) {
    static const QImage label = Resource("BITMAP", "217");
    const CPoint centre(kCx, kCy);
    View().SetLastRoundFlag(true);
    // The label is centred on the view, so half its height below the centre, less 4, is the row 4
    // above its bottom edge.
    EXPECT_TRUE(Near(harness.RenderView().Pixel(centre.x, centre.y + label.height() / 2 - 4),
                     ColourOf(label.pixel(label.width() / 2, label.height() - 4)), 2));

    // The stake's label by the score kind: the money label for kind 1, the points label otherwise.
    static const QImage money = Resource("PNG", "BASEMONENY");
    static const QImage points = Resource("PNG", "BASEPOINT");
    // Counts every pixel that differs, with no allowance for alpha, so both label pictures have to
    // be opaque. The place depends on the label's own height: it starts at x = 10 and 5 pixels
    // below one label height.
    const auto differences = [&](const ViewImage& view, const QImage& label) {
        int differing = 0;
        for (int y = 0; y < label.height(); ++y) {
            for (int x = 0; x < label.width(); ++x) {
                const QRgb pixel = label.pixel(x, y);
                differing += Near(view.Pixel(10 + x, label.height() + 5 + y), ColourOf(pixel), 4) ? 0 : 1;
            }
        }
        return differing;
    };
    View().m_wScoreKind = SCORE_KIND_MONEY;
    const ViewImage withMoney = harness.RenderView();
    View().m_wScoreKind = 0;
    const ViewImage withPoints = harness.RenderView();
    EXPECT_EQ(differences(withMoney, money), 0);
    // Proves that the two pictures differ; with identical ones the zero counts would say nothing
    // about which label was chosen.
    EXPECT_GT(differences(withMoney, points), 0);
    EXPECT_EQ(differences(withPoints, points), 0);
}

TEST_F(TableView, ALookerSeesNoActionButton) {
    // The looker state is set before the deal, so the whole deal runs with it. The first four
    // buttons have to be hidden; for the other three only the disabled state is checked.
    harness.SetMe(ME, true);
    Deal();
    for (const CSkinButton* button :
         {&View().m_btStart, &View().m_btOutCard, &View().m_btPassCard, &View().m_btHint}) {
        EXPECT_FALSE(Shown(*button));
    }
    for (const CSkinButton* button : {&View().m_btSingles, &View().m_btSortCard, &View().m_btTrustee}) {
        EXPECT_FALSE(Enabled(*button));
    }
}

// --- the card control ---

struct HitCase {
    const char* name;
    CPoint point; // relative to the origin
    int raised;   // the index raised first, -1 none
    int expected;
};

// These cases need no table: the control is built alone, anchored at (0, 0), so points relative to
// the origin are its own coordinates.
class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, FindsTheUpperCardUnderThePoint) {
    CCardControl control;
    control.SetAnchor(0, 0, ALIGN_START, ALIGN_START);
    control.SetCardSpacing(18, 0, 20);
    const BYTE cards[] = {Diamond(3), Diamond(4), Diamond(5), Diamond(6)};
    control.SetCards(cards, 4);
    if (GetParam().raised >= 0) {
        // RaiseCards takes card values and not indexes, which works here because the four cards
        // are all different.
        const BYTE raise = cards[GetParam().raised];
        control.RaiseCards(&raise, 1);
    }
    EXPECT_EQ(control.HitTestCard(GetParam().point), GetParam().expected);
}

// Card 3 starts at 54 and is 70 wide, so 114 hits it and 125 misses. Lowered cards span y 20 to
// 115, raised ones 0 to 95: at (20, 100) a raised card 1 has ended and the lowered card 0 shows
// beneath it. The last argument names each case after its name field, which must be letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Points, HitTest,
                         ::testing::Values(HitCase{"FirstCardAlone", {5, 50}, -1, 0},
                                           HitCase{"OverlapTakesTheLater", {20, 50}, -1, 1},
                                           HitCase{"LastCardsWholeWidth", {54 + 60, 50}, -1, 3},
                                           HitCase{"PastTheLast", {54 + 71, 50}, -1, -1},
                                           HitCase{"AboveALoweredCard", {20, 10}, -1, -1},
                                           HitCase{"RaisedCardTop", {20, 5}, 1, 1},
                                           HitCase{"BelowARaisedCard", {20, 100}, 1, 0},
                                           HitCase{"Left", {-1, 50}, -1, -1},
                                           HitCase{"Below", {5, 116}, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableView, PressAndReleaseOnOneCardToggleItAndAnotherCardChangesNothing) {
    Deal();
    CCardControl& hand = OwnHandControl();
    const CPoint origin = hand.GetOrigin();
    const CPoint first(origin.x + 5, origin.y + 60);
    const CPoint second(origin.x + 18 * 3 + 5, origin.y + 60);
    // Pressed on card 0 and released on card 3: neither may be raised and no click sound may play.
    harness.Drag(first, second);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(Played("CLICK_CARD"));
    harness.Click(first.x, first.y);
    EXPECT_TRUE(hand.IsRaised(0));
    EXPECT_TRUE(Played("CLICK_CARD"));
    // The card now stands 20 higher, so the click moves up with it to meet the same spot on its
    // face.
    harness.Click(first.x, first.y - 20);
    EXPECT_FALSE(hand.IsRaised(0));
    harness.Click(first.x, first.y);
    // A right click away from the hand lowers everything, and with nothing raised the play button
    // has to be disabled.
    harness.RightClick(kCx, kCy);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(Enabled(View().m_btOutCard));
}

TEST_F(TableView, RaiseCardsMatchesEqualCardsOneToOne) {
    CCardControl control;
    const BYTE cards[] = {Spade(9), Heart(9), Heart(9), Diamond(9)};
    control.SetCards(cards, 4);
    // Each entry raises at most one card that is still lowered, so two Heart(9) entries raise both
    // copies. Spade(2) is not in the hand and is passed over without an error.
    const BYTE raise[] = {Heart(9), Heart(9), Spade(2)};
    control.RaiseCards(raise, 3);
    EXPECT_FALSE(control.IsRaised(0));
    EXPECT_TRUE(control.IsRaised(1));
    EXPECT_TRUE(control.IsRaised(2));
    EXPECT_FALSE(control.IsRaised(3));
    EXPECT_THROW(control.SetCards(cards, -1), CInvalidArgException);
}

// --- the result window ---

TEST_F(TableView, TheResultWindowIgnoresAThirdRowAndIsDraggedInsideTheView) {
    CGameScoreWindow& window = View().m_scoreWindow;
    // The name has 34 characters, of which 31 are kept.
    window.SetRow(0, u"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四", 5);
    window.SetRow(2, u"nobody", 9);
    EXPECT_EQ(std::u16string(window.GetName(0)).size(), 31u);
    // Row 2 does not exist; an unchanged score in row 1 shows that the write did not land in the
    // neighbouring row.
    EXPECT_EQ(window.GetScore(1), 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(40, {}, {})));
    CRect before;
    window.GetWindowRect(&before);
    // GetWindowRect gives screen coordinates, while the harness drags in view coordinates, so each
    // rectangle is converted before use.
    View().ScreenToClient(&before);
    harness.Drag(CPoint(before.left + 20, before.top + 20), CPoint(before.left + 120, before.top + 70));
    CRect after;
    window.GetWindowRect(&after);
    View().ScreenToClient(&after);
    EXPECT_EQ(after.left, before.left + 100);
    EXPECT_EQ(after.top, before.top + 50);
    // A drag far past the top left corner has to stop with the window's corner at (0, 0).
    harness.Drag(CPoint(after.left + 20, after.top + 20), CPoint(-500, -500));
    window.GetWindowRect(&after);
    View().ScreenToClient(&after);
    EXPECT_EQ(after.left, 0);
    EXPECT_EQ(after.top, 0);
}

} // namespace
} // namespace Dravin::testing
