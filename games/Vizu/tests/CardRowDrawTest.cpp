// A row's drawing on the device: cells, places, the fly-in's travel, the slanted stacks, the drag
// mark, and bytes that have no cell.
#include "ViewPixels.h"
#include "VizuTable.h"

#include "DigitStrip.h"

#include <QImage>

namespace Vizu::testing {
namespace {

using orvanta::testing::ViewImage;

class CardRowDraw : public VizuTable {
protected:
    // The row alone on a black device.
    ViewImage Draw(const CCardControl& row) {
        CD3DDevice* device = View().Device();
        device->BeginScene();
        device->Clear(0xFF000000);
        row.DrawCards(device);
        device->EndScene();
        return ViewImage(std::make_shared<QImage>(device->BackBuffer()));
    }
    // Builds a face-up row whose top left corner is anchored at (100, 100), away from the edges of
    // the device.
    CCardControl Row(int kind, std::vector<BYTE> cards) {
        CCardControl row;
        row.m_kind = kind;
        row.m_faceUp = true;
        row.SetAnchor(100, 100, ALIGN_START, ALIGN_START);
        row.SetCardData(cards.data(), static_cast<BYTE>(cards.size()));
        return row;
    }
    static bool Black(const ViewImage& view, CPoint at) { return view.Pixel(at.x, at.y) == RGB(0, 0, 0); }

    // The picture sheets straight from the resources, which serve as the reference for the drawn
    // cells.
    const QImage small = ResourcePicture("GAME_CARD_SMALL");
    const QImage left = ResourcePicture("BACK_SMALL_LEFT");
    const QImage right = ResourcePicture("BACK_SMALL_RIGHT");
};

// The cell's column is the face minus one and its row is the suit, so 0x3D is column 12, row 3.
// Row 4 holds the two jokers in columns 0 and 1 and the backs from column 2 on: design 0 in column
// 2, design 1 in column 3.
TEST_F(CardRowDraw, FacesBacksAndJokersTakeTheirCells) {
    CCardControl row = Row(CARD_SMALL, {0x01, 0x3D, 0x4E, 0x4F, 0x00});
    row.SetBackDesign(0);
    ViewImage view = Draw(row);
    EXPECT_TRUE(ShowsCell(view, small, CARD_SMALL, 0, 0, CardAt(row, 0))) << "ace of diamonds";
    EXPECT_TRUE(ShowsCell(view, small, CARD_SMALL, 12, 3, CardAt(row, 1))) << "king of spades";
    EXPECT_TRUE(ShowsCell(view, small, CARD_SMALL, 0, 4, CardAt(row, 2))) << "small joker";
    EXPECT_TRUE(ShowsCell(view, small, CARD_SMALL, 1, 4, CardAt(row, 3))) << "big joker";
    EXPECT_TRUE(ShowsCell(view, small, CARD_SMALL, 2, 4, CardAt(row, 4))) << "an unknown card shows the back";
    row.SetBackDesign(1);
    row.m_faceUp = false;
    view = Draw(row);
    for (BYTE i = 0; i < 5; ++i) {
        EXPECT_TRUE(ShowsCell(view, small, CARD_SMALL, 3, 4, CardAt(row, i))) << "face down: design 1";
    }
}

// 0x0E has face 14 outside the joker suit and 0x5F has suit 5, so neither has a cell. Unlike the
// byte 0x00, they do not fall back on the card back.
TEST_F(CardRowDraw, BytesWithoutACellAndBackDesignsPastOneDrawNothing) {
    CCardControl row = Row(CARD_SMALL, {0x0E, 0x5F});
    ViewImage view = Draw(row);
    const CSize cell = CCardTextureSet::Instance().GetCardSize(CARD_SMALL);
    for (BYTE i = 0; i < 2; ++i) {
        const CPoint at = CardAt(row, i);
        EXPECT_TRUE(Black(view, CPoint(at.x + cell.cx - 3, at.y + cell.cy / 2))) << int(i);
    }
    row = Row(CARD_SMALL, {0x05});
    row.m_faceUp = false;
    // Only designs 0 and 1 have a back, so with design 2 the place stays black.
    row.SetBackDesign(2);
    view = Draw(row);
    EXPECT_TRUE(Black(view, CPoint(CardAt(row, 0).x + 20, CardAt(row, 0).y + 30)));
}

// Each further card lies 12 px lower and 6 px to the side, left for one kind and right for the
// other. Card 3 of the left stack is thus at x = 300 - 18 = 282 and y = 100 + 36 = 136.
TEST_F(CardRowDraw, TheSideBacksDrawSlantedStacks) {
    for (const auto& [kind, sheet, step] :
         {std::tuple{CARD_BACK_LEFT, &left, -6}, std::tuple{CARD_BACK_RIGHT, &right, 6}}) {
        CCardControl row;
        row.m_kind = kind;
        row.m_horizontal = false;
        row.SetAnchor(300, 100, ALIGN_START, ALIGN_START);
        row.SetCardCount(4);
        const CSize cell = CCardTextureSet::Instance().GetCardSize(kind);
        // The slant and the number of cards do not enter the row's size, so layout code cannot
        // take the stack's full extent from it.
        EXPECT_EQ(row.GetRowSize(), cell) << "a stack measures one cell";
        const ViewImage view = Draw(row);
        // The band of each card that the next one, 12 px lower, leaves in view.
        const QRect band(3 * cell.cx + 8, 4 * cell.cy + 1, cell.cx - 16, 10);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(ShowsPicture(view, *sheet, band, CPoint(300 + step * i + 8, 100 + 12 * i + 1)))
                << kind << " " << i;
        }
    }
}

TEST_F(CardRowDraw, MarkedCardsGetTheMarkCellOverThem) {
    CCardControl row = Row(CARD_SMALL, {0x01, 0x02, 0x03, 0x04});
    // The ends are given in reverse, and cards 1 and 2 must be marked all the same, both ends
    // included.
    row.SetDragMarks(2, 1);
    const ViewImage view = Draw(row);
    const CSize cell = CCardTextureSet::Instance().GetCardSize(CARD_SMALL);
    const auto at = [&](BYTE i) {
        const CPoint corner = CardAt(row, i);
        return CPoint(corner.x + 5, corner.y + cell.cy / 2);
    };
    // One reference pixel from the first cell serves for the four cards, so the probe has to sit
    // where their faces look alike, near the left edge at half height.
    const QRgb plain = small.pixel(5, cell.cy / 2);
    EXPECT_EQ(view.Pixel(at(0).x, at(0).y), RGB(qRed(plain), qGreen(plain), qBlue(plain)));
    EXPECT_NE(view.Pixel(at(1).x, at(1).y), RGB(qRed(plain), qGreen(plain), qBlue(plain)))
        << "marked, either order";
    EXPECT_NE(view.Pixel(at(2).x, at(2).y), RGB(qRed(plain), qGreen(plain), qBlue(plain)));
    EXPECT_EQ(view.Pixel(at(3).x, at(3).y), RGB(qRed(plain), qGreen(plain), qBlue(plain)));
}

// Card i sets out at step 2 * i and needs six steps to its place. Card 2 starts at step 4, has
// gone a sixth of the way at step 5 and arrives at step 10.
TEST_F(CardRowDraw, AFlyingCardShowsFromStepTwoIAndTravelsFromTheOriginInSixSteps) {
    // This row belongs to the view, so the harness frames move its flight on; a row made by the
    // test would stand still.
    CCardControl& row = View().m_playedRow[1];
    const std::vector<BYTE> cards = {0x01, 0x02, 0x03};
    ASSERT_TRUE(row.StartFlyIn(cards.data(), 3));
    const CSize cell = CCardTextureSet::Instance().GetCardSize(CARD_SMALL);
    const CPoint origin = row.GetRowOrigin();
    // The fly-in origin is the centre of a card at (c, h - 100).
    const CPoint from(512 - cell.cx / 2, 720 - 100 - cell.cy / 2);
    WORD step = 0;
    // The limit of 40 frames ends the loop even if the flight never does, and the last check then
    // fails.
    for (int frames = 0; frames < 40 && row.IsFlying(); ++frames) {
        harness.AdvanceWithFrames(CTovrelViewD3D::FrameInterval);
        // The frame just run may have ended the flight, and not every frame has to bring a new
        // step, so each step is looked at once.
        if (!row.IsFlying() || row.FlyStep() == step) {
            continue;
        }
        step = row.FlyStep();
        const ViewImage view = Draw(row);
        for (BYTE i = 0; i < 3; ++i) {
            const CPoint place = row.CardPlace(i);
            // Steps since card i set out, held at 6 once it has landed. The value is negative
            // before that, which is why the check below also asks for step >= 2 * i.
            const int t = std::min(step - 2 * i, 6);
            const CPoint at(from.x + t * (origin.x + place.x - from.x) / 6,
                            from.y + t * (origin.y + place.y - from.y) / 6);
            // Only the last card is compared, as the others can be partly covered by the cards
            // after them.
            if (step >= 2 * i && i == 2) {
                EXPECT_TRUE(ShowsCard(view, small, CARD_SMALL, cards[i], at)) << "step " << step;
            }
        }
        if (step < 4) {
            EXPECT_TRUE(Black(view, CPoint(CardAt(row, 2).x + cell.cx - 3, CardAt(row, 2).y + 40)))
                << "the last card is not out yet at step " << step;
        }
    }
    EXPECT_FALSE(row.IsFlying());
}

} // namespace
} // namespace Vizu::testing
