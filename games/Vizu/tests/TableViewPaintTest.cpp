// The drawn table: pixels of the rendered view at the moments that show each part.
#include "ViewPixels.h"
#include "VizuTable.h"

#include "CRuleLogic.h"
#include "DigitStrip.h"
#include "classlib/CWinApp.h"

#include <cstring>

#include <QImage>

namespace Vizu::testing {
namespace {

using Bytes = std::vector<BYTE>;
using orvanta::testing::ViewImage;

// Seventeen cards, one full hand. For ShowsCard the low four bits less one are the sheet's column
// and the high bits its row, so 0x24 is column 3 of row 2; 0x4E and 0x4F stand apart as columns 0
// and 1 of row 4.
const Bytes kHand = {0x4F, 0x4E, 0x21, 0x31, 0x02, 0x12, 0x03, 0x13, 0x24,
                     0x05, 0x15, 0x06, 0x16, 0x07, 0x27, 0x08, 0x18};
// The expected places below are worked out from these, so they hold only for a view of 1024 by
// 720, whose middle C is 512.
constexpr int W = 1024;
constexpr int H = 720;
constexpr int C = W / 2;

class TablePaint : public VizuTable {
protected:
    // Puts the table into the playing state by a status message, with no deal before it. A failed
    // ASSERT leaves only this function, so the calling test would go on without a game.
    void Play(WORD current, WORD turnChair, const Bytes& turn) {
        ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(kHand, current, turnChair, turn)));
        harness.AdvanceWithFrames(32);
    }
    const CCardControl& OwnHand() { return View().m_handRow[OWN_SEAT]; }
    BYTE OwnCard(BYTE index) { return OwnHand().GetCardItem(index)->card; }
    // Index of the cell of a character in a digit strip of that alphabet.
    static bool ShowsGlyph(const ViewImage& view, const QImage& strip, const std::string& alphabet,
                           char glyph, CPoint at) {
        const int cells = static_cast<int>(alphabet.size());
        // The glyph must be in the alphabet: find would otherwise return npos, which becomes frame
        // -1. For '7' in "0123456789" it is frame 7 of 10.
        return ShowsFrame(view, strip, cells, static_cast<int>(alphabet.find(glyph)), at);
    }

    const QImage big = ResourcePicture("GAME_CARD");
    const QImage small = ResourcePicture("GAME_CARD_SMALL");
};

TEST_F(TablePaint, TheOwnHandLiesAtTheBottomCentreAndARaisedCardStandsTwentyPixelsHigher) {
    Play(ME, LEFT, {0x33});
    const CCardControl& hand = OwnHand();
    ASSERT_EQ(hand.GetCardCount(), 17);
    const CPoint origin = hand.GetRowOrigin();
    const CSize size = hand.GetRowSize();
    EXPECT_EQ(origin.x + size.cx / 2, C) << "centred on c";
    EXPECT_EQ(origin.y + size.cy, H - 93) << "its bottom on h - 93";
    ViewImage view = harness.RenderView();
    for (BYTE i = 0; i < hand.GetCardCount(); ++i) {
        EXPECT_TRUE(ShowsCard(view, big, CARD_BIG, OwnCard(i), CardAt(hand, i))) << "card " << int(i);
    }
    // RaiseCards takes card values, not indices, so the card at index 5 is looked up first.
    const BYTE raise[] = {OwnCard(5)};
    View().m_handRow[OWN_SEAT].RaiseCards(raise, 1);
    view = harness.RenderView();
    const CPoint raised = CardAt(hand, 5);
    EXPECT_EQ(raised.y, CardAt(hand, 4).y - 20);
    EXPECT_TRUE(ShowsCard(view, big, CARD_BIG, OwnCard(5), raised));
    // The old place must no longer match. This rules out a row whose places change while the card
    // is still drawn where it lay.
    EXPECT_FALSE(ShowsCard(view, big, CARD_BIG, OwnCard(5), CPoint(raised.x, raised.y + 20)));
}

TEST_F(TablePaint, PlayedAndBackCardsShowTheirFacesInSmallCards) {
    Play(ME, LEFT, {0x33});
    const ViewImage view = harness.RenderView();
    const CCardControl& played = View().m_playedRow[0];
    ASSERT_EQ(played.GetCardCount(), 1);
    const CPoint at = CardAt(played, 0);
    // Integer division drops the fraction: 1024 * 17 / 80 = 217.
    EXPECT_EQ(at.x, W * 17 / 80) << "the left seat's pile starts at its anchor";
    EXPECT_TRUE(ShowsCard(view, small, CARD_SMALL, 0x33, at));
    const CCardControl& back = View().m_backCardRow;
    EXPECT_EQ(back.GetRowOrigin().y, 50);
    for (BYTE i = 0; i < BACK_COUNT; ++i) {
        EXPECT_TRUE(ShowsCard(view, small, CARD_SMALL, back.GetCardItem(i)->card, CardAt(back, i)));
    }
}

TEST_F(TablePaint, TheBankerFlagTheMultiplierAndTheCardCountsShow) {
    Play(ME, LEFT, {0x33});
    const ViewImage view = harness.RenderView();
    const QImage flag = ResourcePicture("BANKER_FLAG");
    EXPECT_TRUE(ShowsPicture(view, flag, flag.rect(), View().BankerFlagPoint(OWN_SEAT)));
    EXPECT_EQ(View().BankerFlagPoint(OWN_SEAT), CPoint(C + 360, H - 120));
    const QImage cells = ResourcePicture("CELL_NUMBER");
    EXPECT_EQ(View().TotalMultiplier(), 3);
    EXPECT_TRUE(ShowsGlyph(view, cells, "0123456789", '3', CPoint(C + 90, 190))) << "the multiplier";
    const QImage counts = ResourcePicture("CARD_NUM");
    // The other two hands hold 17 cards each, drawn as two glyphs 15 pixels apart.
    for (WORD seat : {WORD(0), WORD(2)}) {
        const CPoint box = View().CardCountPoint(seat);
        EXPECT_TRUE(ShowsGlyph(view, counts, "0123456789", '1', CPoint(box.x + 10, box.y + 8))) << seat;
        EXPECT_TRUE(ShowsGlyph(view, counts, "0123456789", '7', CPoint(box.x + 25, box.y + 8))) << seat;
    }
}

TEST_F(TablePaint, AnswerMarksShowTheirFrameCentredOnTheSeat) {
    Play(ME, LEFT, {0x33});
    View().SetCallMark(0, 2);
    View().SetPassMark(2, 1);
    const ViewImage view = harness.RenderView();
    const QImage call = ResourcePicture("CALL_BANKER");
    const QImage pass = ResourcePicture("USER_PASS");
    const CPoint left = View().MarkPoint(0);
    const CPoint right = View().MarkPoint(2);
    // The strip holds two frames, so a quarter of its width is half a frame, which centres it on
    // the seat's point. USER_PASS is a single picture and takes half its width.
    EXPECT_TRUE(ShowsFrame(view, call, 2, 1, CPoint(left.x - call.width() / 4, left.y - call.height() / 2)))
        << "answer 2: the second frame";
    EXPECT_TRUE(ShowsPicture(view, pass, pass.rect(),
                             CPoint(right.x - pass.width() / 2, right.y - pass.height() / 2)));
    // ALL_SEATS with 0 clears the call marks alone. The pass mark of seat 2 still stands, so its
    // picture must stay loaded.
    View().SetCallMark(ALL_SEATS, 0);
    EXPECT_FALSE(View().IsPictureLoaded(u"CALL_BANKER")) << "released with the last mark";
    EXPECT_TRUE(View().IsPictureLoaded(u"USER_PASS"));
}

TEST_F(TablePaint, TheScoreHistoryShowsOnlyAfterItsButton) {
    Play(ME, LEFT, {0x33});
    const QImage history = ResourcePicture("HISTORY_SCORE");
    const CPoint at(W - history.width() - 40, 5);
    EXPECT_FALSE(ShowsPicture(harness.RenderView(), history, history.rect(), at));
    CRect button;
    View().Button(IDC_SCORE_HISTORY).GetWindowRect(button);
    ASSERT_TRUE(View().IsButtonShown(IDC_SCORE_HISTORY));
    harness.Click(button.CenterPoint().x, button.CenterPoint().y);
    ASSERT_TRUE(View().ScoreHistoryShown());
    EXPECT_EQ(View().ButtonPicture(IDC_SCORE_HISTORY), u"BT_CLOSE_SCORE");
    const ViewImage view = harness.RenderView();
    // ShowsPicture starts at 1 and steps by 3, so this corner gives at most 3 by 10 points, and
    // whatever is drawn over the rest of the picture does not matter.
    EXPECT_TRUE(ShowsPicture(view, history, QRect(0, 0, 10, 30), at));
    harness.Click(button.CenterPoint().x, button.CenterPoint().y);
    EXPECT_FALSE(View().IsPictureLoaded(u"HISTORY_SCORE"));
    EXPECT_EQ(View().ButtonPicture(IDC_SCORE_HISTORY), u"BT_SHOW_SCORE");
}

TEST_F(TablePaint, ALookerSeesNoActionButtons) {
    // The role is set before the status arrives. Play still names ME as the current player, so
    // being a looker is what keeps the buttons away: the same call shows IDC_PASS_CARD in
    // ThePlayersButtonsShowAtTheirPlaces.
    harness.SetMe(ME, true, true);
    Play(ME, LEFT, {0x33});
    for (UINT id : {IDC_OUT_CARD, IDC_PASS_CARD, IDC_OUT_PROMPT}) {
        EXPECT_FALSE(View().IsButtonShown(id)) << id;
    }
    for (int kind = 0; kind < QUICK_KINDS; ++kind) {
        EXPECT_FALSE(View().IsButtonEnabled(IDC_QUICK_SELECT + kind));
    }
    const QImage pass = ResourcePicture("BT_PASS_CARD");
    CRect place;
    View().Button(IDC_PASS_CARD).GetWindowRect(place);
    EXPECT_FALSE(ShowsPicture(harness.RenderView(), pass, QRect(0, 0, pass.width() / 5, pass.height()),
                              place.TopLeft()));
}

TEST_F(TablePaint, ThePlayersButtonsShowAtTheirPlaces) {
    Play(ME, LEFT, {0x33});
    ASSERT_TRUE(View().IsButtonShown(IDC_PASS_CARD));
    const QImage pass = ResourcePicture("BT_PASS_CARD");
    CRect place;
    View().Button(IDC_PASS_CARD).GetWindowRect(place);
    const int bw = pass.width() / 5;
    // From C it goes half a button left, a gap of 20 and one full button, which leaves room for a
    // button centred on C. The bottom edge is 230 above the view's bottom.
    EXPECT_EQ(place.TopLeft(), CPoint(C - 3 * bw / 2 - 20, H - pass.height() - 230));
    EXPECT_TRUE(ShowsPicture(harness.RenderView(), pass, QRect(0, 0, bw, pass.height()), place.TopLeft()));
}

TEST_F(TablePaint, DigitsSkipUnknownCharactersAndAlign) {
    Play(ME, LEFT, {0x33});
    CD3DDevice* device = View().Device();
    CD3DTexture strip;
    ASSERT_TRUE(strip.LoadImageW(device, AfxGetInstanceHandle(), u"CELL_NUMBER", u"PNG"));
    const QImage cells = ResourcePicture("CELL_NUMBER");
    const int cw = cells.width() / 10;
    struct Case {
        const char* text;
        int align;
        int firstX; // where the first known glyph lands for x = 500
        char first;
    };
    // "42" spans two cells, so centring moves it back by one and aligning to the end by two. In
    // "x7" aligned to the end the x still counts for the width, so the 7 starts at 500 - 2 * cw
    // and one cell stays empty before 500.
    const Case cases[] = {
        {"42", ALIGN_START, 500, '4'},        {"42", ALIGN_CENTRE, 500 - cw, '4'},
        {"42", ALIGN_END, 500 - 2 * cw, '4'}, {"x7", ALIGN_START, 500, '7'}, // skipped without advancing
        {"x7", ALIGN_END, 500 - 2 * cw, '7'}, // the width counts every character
    };
    for (const Case& c : cases) {
        device->BeginScene();
        // Opaque black wipes the digits of the case before, which could otherwise satisfy the
        // check.
        device->Clear(0xFF000000);
        EXPECT_EQ(CTableView::DrawDigits(device, strip, "0123456789", c.text, 500, 300, c.align),
                  static_cast<int>(std::strlen(c.text)));
        device->EndScene();
        const ViewImage view(std::make_shared<QImage>(device->BackBuffer()));
        EXPECT_TRUE(ShowsFrame(view, cells, 10, c.first - '0', CPoint(c.firstX, 300)))
            << c.text << " " << c.align;
    }
}

TEST_F(TablePaint, BackCardTypeIgnoresTypesAndMultiplesWithoutAFrame) {
    struct Case {
        BYTE type;
        WORD multiple;
        bool shown;
    };
    // Types 0 and 7 and multiples 1 and 7 are refused, while type 6 and multiples 2 and 6 are
    // taken.
    const Case cases[] = {{3, 7, false}, {0, 2, false}, {7, 2, false},
                          {3, 1, false}, {3, 2, true},  {6, 6, true}};
    for (const Case& c : cases) {
        // Puts the view back to no type between cases. It has to pass a type other than 0, because
        // hiding with 0 is ignored, as the last check shows.
        View().ShowBackCardType(false, 1, 0);
        View().ShowBackCardType(true, c.type, c.multiple);
        EXPECT_EQ(View().BackCardType(), c.shown ? c.type : 0) << int(c.type) << " x" << c.multiple;
        EXPECT_EQ(View().IsPictureLoaded(u"BACK_CARD_TYPE"), c.shown);
    }
    View().ShowBackCardType(true, 2, 3);
    View().ShowBackCardType(false, 0, 0);
    EXPECT_EQ(View().BackCardType(), 2) << "hiding with type 0 does nothing either";
}

} // namespace
} // namespace Vizu::testing
