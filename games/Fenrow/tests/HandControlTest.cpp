// The own hand control through the person's input: its size and outline, the hit test, clicks,
// sweeps, right clicks and the colour-count tip.
#include "FenrowTable.h"
#include "ViewPixels.h"

#include <utility>

namespace Fenrow::testing {
namespace {

constexpr int kCardWidth = 78;
constexpr int kCardHeight = 105;
// Neighbouring cards overlap: each card but the last shows a strip of 17 px, and the last shows
// its full 78 px. A row of n cards is therefore (n - 1) * 17 + 78 px wide, which is 231 px for ten
// cards.
constexpr int kSpacing = 17;
constexpr int kRaise = 17;
// x is the middle of the hand's window and y its top edge, so a wider hand grows to both sides and
// its left edge moves.
constexpr CPoint kAnchor{500, 496};

struct EngineMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Comparing whole messages lets a test match the complete list, which also catches an extra
    // message or a wrong order.
    bool operator==(const EngineMessage&) const = default;
};

// The engine as the client builds it, keeping the hand's messages as they arrive.
class RecordingEngine : public CClientEngine {
public:
    std::vector<EngineMessage> messages;

protected:
    // The message is noted first and then passed on, so the engine still reacts to the click as it
    // does in the client.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == IDM_CARD_CLICK || message == IDM_RIGHT_CLICK) {
            messages.push_back({message, wParam, lParam});
        }
        return CClientEngine::WindowProc(message, wParam, lParam);
    }
};

class RecordingApp : public CClientApp {
public:
    // The harness must be created with the same frame version, or no engine is built.
    // EngineAs<RecordingEngine>() in the fixture relies on this override returning the recording
    // type.
    CTovrelEngine* CreateClientEngine(DWORD frameVersion) override {
        return frameVersion == TOVREL3D_FRAME_VERSION ? new RecordingEngine() : nullptr;
    }
};

// Distinct cards, so that the engine completes no pair when one is raised.
std::vector<BYTE> DistinctCards(int count) {
    std::vector<BYTE> cards;
    for (int i = 0; i < count; ++i) {
        // Counts through the 13 values of a colour and then moves to the next: 0 gives 0x01, 12
        // gives 0x0D, 13 gives 0x11. The largest hand of 33 ends at 0x27, so no card repeats.
        cards.push_back(static_cast<BYTE>((i / 13) << 4 | (i % 13 + 1)));
    }
    return cards;
}

// Drives the hand control inside a running table. Mouse input goes through the harness in view
// coordinates or straight to the control in its own coordinates; the results are read back as
// raise flags and as the messages the engine received.
class CardControlInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.Seat(chair, u"甲", 1000);
        }
        // The spacing is fixed here because the positions and sizes in these tests are computed
        // from the same constants.
        Hand().SetCardSpacing(kSpacing, 0, kRaise);
    }

    CCardControl& Hand() { return harness.EngineAs<RecordingEngine>().TableView().m_handCardControl; }
    std::vector<EngineMessage>& Messages() { return harness.EngineAs<RecordingEngine>().messages; }

    // The hand with these raise flags ('1' raised), its cards distinct.
    void SetHand(const std::string& flags) {
        const std::vector<BYTE> cards = DistinctCards(static_cast<int>(flags.size()));
        std::vector<BYTE> raised;
        for (char flag : flags) {
            raised.push_back(flag == '1' ? 1 : 0);
        }
        Hand().SetCards(cards.data(), raised.data(), static_cast<BYTE>(cards.size()));
    }
    std::string Flags() {
        std::vector<BYTE> raised(MAX_HAND_CARDS);
        // The buffer has room for the largest hand, and the null pointer leaves out the cards, as
        // only the flags are wanted.
        const BYTE count = Hand().GetCards(nullptr, raised.data());
        std::string flags;
        for (BYTE i = 0; i < count; ++i) {
            flags += raised[i] != 0 ? '1' : '0';
        }
        return flags;
    }
    CRect WindowInView() {
        CRect rect;
        Hand().GetWindowRect(&rect);
        harness.View()->ScreenToClient(&rect);
        return rect;
    }
    // A view point inside card i: dy from the window's top edge.
    CPoint OnCard(int index, int dy) {
        const CRect window = WindowInView();
        // 5 px into the card lies within the 17 px strip that the next card leaves free. Card 3,
        // for example, is hit 3 * 17 + 5 = 56 px from the window's left edge.
        return {window.left + index * kSpacing + 5, window.top + dy};
    }
    // The default height of 60 hits a card in either state: a raised card reaches from 0 to about
    // 105 and a lowered one from 17 to about 122.
    void ClickCard(int index, int dy = 60) {
        const CPoint at = OnCard(index, dy);
        harness.Click(at.x, at.y);
    }
    static EngineMessage Click(WPARAM index, LPARAM wasLowered) {
        return {IDM_CARD_CLICK, index, wasLowered};
    }

    // The harness is built from the app, and members are constructed in the order of their
    // declaration, so the app has to stand first.
    RecordingApp app;
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
};

// --- size and outline ---

TEST_F(CardControlInput, SpansTheRowAndTheRaiseCentredOnItsAnchor) {
    SetHand("0100000000");
    const CRect window = WindowInView();
    const int width = 9 * kSpacing + kCardWidth;
    EXPECT_EQ(window.Width(), width);
    EXPECT_EQ(window.Height(), kCardHeight + kRaise);
    // For ten cards this is 500 - 231 / 2 = 385, with the half pixel dropped by the integer
    // division.
    EXPECT_EQ(window.left, kAnchor.x - width / 2);
    EXPECT_EQ(window.top, kAnchor.y);

    // The outline follows the single cards, not the bounding rectangle: the 17 px above a lowered
    // card belong to the window only where a raised card fills them.
    const CRgn& outline = Hand().WindowRegion();
    EXPECT_FALSE(outline.PtInRegion(3, 5)) << "above the lowered first card";
    EXPECT_TRUE(outline.PtInRegion(3, kRaise + 5));
    EXPECT_TRUE(outline.PtInRegion(kSpacing + 3, 5)) << "the raised second card";
    EXPECT_FALSE(outline.PtInRegion(width - 2, 5));
    EXPECT_TRUE(outline.PtInRegion(width - 2, kRaise + kCardHeight));

    // A click above a lowered card falls outside the window: the hand takes it not.
    const CPoint above = OnCard(0, 5);
    harness.Click(above.x - 3, above.y);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Flags(), "0100000000");
}

TEST_F(CardControlInput, GroupGapsWidenTheWindowRightOfTheCardsWithoutMovingThem) {
    SetHand("0000000000");
    const CRect plain = WindowInView();
    const BYTE gaps[] = {3, 5, 8};
    EXPECT_EQ(Hand().SetGroupGaps(gaps, 3), 3);
    // The layout is updated before the window is measured again. It grows from 231 to 279 px, and
    // since it stays centred on the anchor, its left edge goes from 385 to 361.
    Hand().UpdateLayout();
    const CRect gapped = WindowInView();
    EXPECT_EQ(gapped.Width(), plain.Width() + 48) << "three gaps of 16 px";
    EXPECT_EQ(gapped.left, plain.left - 24);
    EXPECT_FALSE(Hand().WindowRegion().PtInRegion(gapped.Width() - 10, 60)) << "the gaps hold no card";
}

TEST_F(CardControlInput, AnEmptyHandHasNoSizeAndNoOutline) {
    SetHand("");
    // No cards needs its own case: the row formula would give (0 - 1) * 17 + 78 = 61 px.
    EXPECT_EQ(WindowInView().Width(), 0);
    EXPECT_EQ(WindowInView().Height(), 0);
    EXPECT_FALSE(Hand().WindowRegion().PtInRegion(0, 0));
    EXPECT_EQ(Hand().HitTestCard(CPoint(5, 50)), NO_CARD_INDEX);
}

TEST_F(CardControlInput, KeepsAtMost33CardsAnd5GroupGaps) {
    const std::vector<BYTE> cards(40, 0x05);
    // A hand that is too large is cut to 33 cards and the call still succeeds. Without flags a
    // null pointer may be passed.
    ASSERT_TRUE(Hand().SetCards(cards.data(), nullptr, 40));
    EXPECT_EQ(Hand().CardCount(), MAX_HAND_CARDS);
    const BYTE gaps[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Hand().SetGroupGaps(gaps, 8), MAX_GROUP_GAPS);
    // The first five gaps are the ones kept, in the order given.
    EXPECT_EQ(Hand().GapIndices()[4], 5);
}

// --- hit test ---

struct HitCase {
    // One character per card, '1' for raised. The point is in the control's own coordinates, and
    // NO_CARD_INDEX stands for a miss.
    const char* flags;
    CPoint point;
    BYTE expected;
};

// The column comes from x / 17, limited to the last card. If that card does not cover the point's
// height, up to four cards to its left are tried, because a card of 78 px still reaches 4 * 17 =
// 68 px further but not 85. With "0011110000" at (88, 110), column 5 is raised and ends above the
// point, 4, 3 and 2 do too, and the lowered card 1 is hit. With "0111110000" the four tries are
// used up before card 0.
TEST_F(CardControlInput, HitTestLooksLeftThroughTheFreeStrips) {
    const HitCase cases[] = {
        {"0000000000", {2 * kSpacing + 3, 60}, 2},
        {"0000000000", {30 * kSpacing, 60}, 9},                // past the last card: the last one
        {"0000000000", {2 * kSpacing + 3, 10}, NO_CARD_INDEX}, // above a lowered row
        {"0100000000", {2 * kSpacing + 3, 10}, 1},             // above card 2: the raised card 1 shows
        {"0000010000", {5 * kSpacing + 3, 106}, 4},            // below a raised card
        {"0000010000", {5 * kSpacing + 3, 121}, 4},
        {"0000010000", {5 * kSpacing + 3, 105}, 5},             // the raised card's own bottom row
        {"0111110000", {5 * kSpacing + 3, 110}, NO_CARD_INDEX}, // four raised cards to the left
        {"0011110000", {5 * kSpacing + 3, 110}, 1},             // the fourth to the left
        {"1000000001", {9 * kSpacing + 3, 110}, 8},
        {"1111111111", {9 * kSpacing + 3, 110}, NO_CARD_INDEX},
    };
    for (const HitCase& c : cases) {
        SetHand(c.flags);
        EXPECT_EQ(Hand().HitTestCard(c.point), c.expected)
            << c.flags << " at " << c.point.x << "," << c.point.y;
    }
}

// --- clicks and sweeps ---

TEST_F(CardControlInput, APressAndReleaseOnOneCardRaisesItThenLowersIt) {
    SetHand("00000000");
    ClickCard(3);
    EXPECT_EQ(Flags(), "00010000");
    ClickCard(3, 40);
    EXPECT_EQ(Flags(), "00000000");
    // The last value is the card's state before the click: 1 when it was lowered and goes up, 0
    // when it was raised and goes down.
    const std::vector<EngineMessage> expected = {Click(3, 1), Click(3, 0)};
    EXPECT_EQ(Messages(), expected);
}

struct SweepCase {
    const char* before;
    int from;
    int to;
    const char* after;
    // Its index is the card under the release, not the one under the press.
    EngineMessage message;
};

// The card under the release decides for the whole range, both ends included. In "0001011010"
// swept from 2 to 6, card 6 is raised, so cards 2 to 6 all go down, while card 8 outside the range
// stays up. A sweep does not toggle its cards one by one, and it sends a single message.
TEST_F(CardControlInput, ASweepTakesTheOppositeOfTheReleasedCardsState) {
    const SweepCase cases[] = {
        // From a lowered card across raised and lowered ones: all raised.
        {"0000100100", 2, 8, "0011111110", {IDM_CARD_CLICK, 8, 1}},
        // Ending on a raised card: all lowered.
        {"0001011010", 2, 6, "0000000010", {IDM_CARD_CLICK, 6, 0}},
        // Right to left.
        {"0000000000", 8, 3, "0001111110", {IDM_CARD_CLICK, 3, 1}},
        {"1111111111", 6, 1, "1000000111", {IDM_CARD_CLICK, 1, 0}},
    };
    for (const SweepCase& c : cases) {
        SetHand(c.before);
        // The cases share one engine, so the messages of the case before have to go.
        Messages().clear();
        harness.Drag(OnCard(c.from, 60), OnCard(c.to, 60));
        EXPECT_EQ(Flags(), c.after) << c.before << " " << c.from << ".." << c.to;
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], c.message);
        for (BYTE i = 0; i < Hand().CardCount(); ++i) {
            EXPECT_EQ(Hand().SweepMark(i), 0) << "the release clears every mark";
        }
    }
}

TEST_F(CardControlInput, TheSweepMarksFollowThePointerAndComeOffWhereItTurnsBack) {
    SetHand("0000000000");
    // The messages go straight to the control, because harness.Drag() also releases the button and
    // the marks have to be read while it is held.
    const auto send = [&](UINT message, int index) {
        Hand().SendMessage(message, 0, MAKELPARAM(index * kSpacing + 5, 60));
    };
    const CRect window = WindowInView();
    // This rectangle covers part of card 2's free strip: it ends where card 3 begins, and it
    // starts 40 px below the top of a lowered card, so any changed pixel belongs to card 2.
    const RECT swept{window.left + 2 * kSpacing + 2, window.top + kRaise + 40, window.left + 3 * kSpacing,
                     window.top + kRaise + 80};
    const orvanta::testing::ViewImage plain = harness.RenderView();
    send(WM_LBUTTONDOWN, 2);
    EXPECT_EQ(Hand().DragStart(), 2);
    EXPECT_EQ(Hand().SweepMark(2), 1);
    send(WM_MOUSEMOVE, 6);
    // The pointer jumps from 2 to 6 in one move, so the marks have to cover the whole range and
    // not just the cards the pointer was seen on.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Hand().SweepMark(static_cast<BYTE>(i)), i >= 2 && i <= 6 ? 1 : 0) << i;
    }
    const orvanta::testing::ViewImage marked = harness.RenderView();
    int shaded = 0;
    for (int y = swept.top; y < swept.bottom; ++y) {
        for (int x = swept.left; x < swept.right; ++x) {
            shaded += marked.Pixel(x, y) != plain.Pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(shaded, 0) << "the swept card lies under the shadow";
    send(WM_MOUSEMOVE, 4);
    EXPECT_EQ(Hand().SweepMark(5), 0);
    EXPECT_EQ(Hand().SweepMark(6), 0);
    EXPECT_EQ(Hand().SweepMark(4), 1);
    send(WM_LBUTTONUP, 4);
    // The range ends at the card under the release, so cards 5 and 6, swept for a moment, keep
    // their state.
    EXPECT_EQ(Flags(), "0011100000");
}

TEST_F(CardControlInput, APressOnNoCardOnlyEndsTheSweep) {
    SetHand("0000000000");
    Hand().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3 * kSpacing + 5, 5));
    EXPECT_EQ(Hand().DragStart(), NO_CARD_INDEX);
    // A drag begins even without a start card. The release then comes over card 3, and the missing
    // start must not be taken as one end of a range.
    EXPECT_TRUE(Hand().Dragging());
    Hand().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3 * kSpacing + 5, 60));
    EXPECT_FALSE(Hand().Dragging());
    EXPECT_EQ(Flags(), "0000000000");
    EXPECT_TRUE(Messages().empty());
}

// Chosen: a release whose point hits no card changes nothing and sends nothing.
TEST_F(CardControlInput, AReleaseOnNoCardChangesNothing) {
    SetHand("0000000000");
    Hand().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3 * kSpacing + 5, 60));
    Hand().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3 * kSpacing + 5, 5));
    EXPECT_EQ(Flags(), "0000000000");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CardControlInput, AControlThatIsNotSelectableTakesNoClick) {
    SetHand("00000");
    Hand().SetSelectable(0);
    ClickCard(2);
    EXPECT_EQ(Flags(), "00000");
    EXPECT_TRUE(Messages().empty());
}

// --- right clicks and the tip ---

TEST_F(CardControlInput, ARightClickReportsTheCardAndKeepsTheFirstPointForTheTip) {
    SetHand("0000000000");
    const CPoint first = OnCard(3, 60);
    harness.RightClick(first.x, first.y);
    const CPoint second = OnCard(7, 70);
    harness.RightClick(second.x, second.y);
    // Both clicks are reported, although the second leaves the point of the first in place.
    const std::vector<EngineMessage> expected = {{IDM_RIGHT_CLICK, 3, 1}, {IDM_RIGHT_CLICK, 7, 1}};
    EXPECT_EQ(Messages(), expected);
    const CRect window = WindowInView();
    // The point is kept relative to the hand's window, while the clicks were given in view
    // coordinates.
    EXPECT_EQ(Hand().TipPoint(), CPoint(first.x - window.left, first.y - window.top));

    Hand().ShowCountTip(7, 4);
    EXPECT_EQ(Hand().TipPoint(), CPoint(TIP_UNSET, TIP_UNSET)) << "each shown tip unsets it";
    harness.RightClick(second.x, second.y);
    // With the point unset by the shown tip, the next right click may store its own again.
    EXPECT_EQ(Hand().TipPoint(), CPoint(second.x - window.left, second.y - window.top));
}

TEST_F(CardControlInput, TheTipShowsTheCountInItsColourOnYellowForTwoSeconds) {
    SetHand("0000000000");
    Hand().SetTipPoint(CPoint(40, 20));
    Hand().ShowCountTip(7, 4);
    CAInfo& tip = Hand().Tip();
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.Text(), CString(u"7张主"));
    CRect rect;
    tip.GetWindowRect(&rect);
    Hand().ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(40, 20, 64, 45));

    const orvanta::testing::ViewImage shot = harness.RenderWindow(tip);
    const RECT all{0, 0, shot.Width(), shot.Height()};
    EXPECT_GT(CountColour(shot, all, RGB(242, 242, 0)), 0);
    EXPECT_GT(CountColour(shot, all, RGB(246, 70, 57)), 0);

    Hand().ShowCountTip(3, 0);
    // The second call comes while the first tip is still up and is ignored, so the text keeps the
    // count 7.
    EXPECT_EQ(tip.Text(), CString(u"7张主")) << "a shown tip is not replaced";
    // One millisecond before the end the tip is still there; the next one hides it.
    harness.Advance(TIP_SHOWN_MS - 1);
    EXPECT_TRUE(tip.IsWindowVisible());
    harness.Advance(1);
    EXPECT_FALSE(tip.IsWindowVisible());
}

// --- the picture ---

TEST_F(CardControlInput, DrawsTheFacesWithARaisedCard17PxHigher) {
    const BYTE cards[] = {0x01, 0x1D, 0x2C, 0x42, 0x35};
    const BYTE raised[] = {0, 1, 0, 0, 0};
    Hand().SetCards(cards, raised, 5);
    const CRect window = WindowInView();
    const orvanta::testing::ViewImage shot = harness.RenderView();
    const QImage sheet = Picture("Fenrow/image/base/card.png");
    ASSERT_FALSE(sheet.isNull());
    // The sheet holds a row of 105 px per colour and a column of 78 px per value, counted from 1.
    // 0x1D is therefore found at x = 12 * 78, y = 105, and 0x42 at x = 78, y = 420.
    const CPoint cells[] = {{0, 0}, {12 * 78, 105}, {11 * 78, 210}, {78, 420}};
    for (int i = 0; i < 4; ++i) {
        const CPoint at(window.left + i * kSpacing, window.top + (raised[i] != 0 ? 0 : kRaise));
        EXPECT_TRUE(ShowsPatch(shot, sheet, cells[i].x, cells[i].y, at, 14)) << "card " << i;
    }
    // The counter-check: the raised card's picture must not be found at the lowered place as well.
    EXPECT_FALSE(
        ShowsPatch(shot, sheet, 12 * 78, 105, CPoint(window.left + kSpacing, window.top + kRaise), 14));
}

} // namespace
} // namespace Fenrow::testing
