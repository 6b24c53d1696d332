// The demo table: one whole game of five players as the server sends it, watched from chair 0 (a playing
// chair, looking on allowed), refereed here by the client's own hand types, written as the table file
// the program opens with --table; and that file played back through the frame to its end.
//
// The committed Hessory.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "HessoryTable.h"
#include "SaturatingAmount.h"

#include "tovrel/TableFile.h"

#include <QImage>

#include <array>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

namespace Hessory::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::ViewImage;

constexpr const char* kDemoTableFile = HESSORY_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Hessory's demo table: one game of five watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

constexpr WORD kWatched = 0;
constexpr WORD kBanker = 1;
constexpr WORD kFirst = 2;
constexpr DWORD kGap = 1500;
constexpr DWORD kDeal = 5000;
constexpr DWORD kCompareAnimation = 5000;

const char16_t* const kNames[GAME_PLAYER] = {u"小雨", u"阿兰", u"老周", u"金哥", u"晓梅"};
const INT64 kScores[GAME_PLAYER] = {3200, 4150, 2780, 5600, 3900};

// Fifteen cards of one deck: 8-9-10 of hearts, Q-J-9, a pair of 5s, a pair of kings, A-2-4.
const BYTE kHands[GAME_PLAYER][HAND_CARD_COUNT] = {
    {0x28, 0x29, 0x2A}, {0x0C, 0x1B, 0x39}, {0x05, 0x35, 0x19}, {0x0D, 0x1D, 0x27}, {0x31, 0x12, 0x04}};

// The referee: the table's money by the cost rules, and compares by the three-card types. Hands of the
// same rank compare by their values from the highest; a hand equal in every way loses for the chair
// that asked for the compare.
class Referee {
public:
    Referee() {
        std::fill(std::begin(inHand), std::end(inHand), 1);
        std::fill(std::begin(totals), std::end(totals), CELL);
    }

    INT64 Pot() const {
        INT64 pot = 0;
        for (INT64 total : totals) {
            pot += total;
        }
        return pot;
    }
    // The next chair in the hand after chair, in rising order.
    WORD NextAfter(WORD chair) const {
        for (WORD step = 1; step <= GAME_PLAYER; ++step) {
            const WORD next = static_cast<WORD>((chair + step) % GAME_PLAYER);
            if (inHand[next] != 0) {
                return next;
            }
        }
        return INVALID_CHAIR;
    }
    INT64 Multiplier(WORD chair) const { return looked[chair] != 0 ? 2 : 1; }
    INT64 Follow(WORD chair) { return Pay(chair, times * CELL * Multiplier(chair)); }
    // An add of a new unit (the panel amount): the multiple becomes unit / cell.
    INT64 Add(WORD chair, INT64 unit) {
        times = unit / CELL;
        return Pay(chair, unit * Multiplier(chair));
    }
    INT64 ComparePayment(WORD chair) { return Pay(chair, times * CELL * 2 * Multiplier(chair)); }
    // The loser of a compare that challenger asked for.
    WORD CompareLoser(WORD challenger, WORD other) {
        const WORD loser = Beats(kHands[other], kHands[challenger]) ? challenger : other;
        inHand[loser] = 0;
        compared[challenger].push_back(other);
        compared[other].push_back(challenger);
        return loser;
    }

    BYTE inHand[GAME_PLAYER]{};
    BYTE looked[GAME_PLAYER]{};
    INT64 totals[GAME_PLAYER]{};
    INT64 times = 1;
    std::vector<WORD> compared[GAME_PLAYER];

private:
    INT64 Pay(WORD chair, INT64 amount) {
        totals[chair] += amount;
        return amount;
    }
    // (rank, values from the highest); the 2-3-5 of mixed suits beats three of a kind only.
    static std::tuple<int, std::vector<int>> Strength(const BYTE hand[]) {
        CRuleLogic logic;
        BYTE sorted[HAND_CARD_COUNT];
        std::copy(hand, hand + HAND_CARD_COUNT, sorted);
        logic.SortCardList(sorted, HAND_CARD_COUNT);
        const BYTE type = logic.GetCardType(sorted, HAND_CARD_COUNT);
        std::vector<int> values;
        for (BYTE card : sorted) {
            values.push_back(logic.GetCardLogicValue(card));
        }
        if (type == CT_PAIR && values[1] == values[2]) {
            std::swap(values[0], values[2]); // the pair first, then the odd card
        }
        if ((type == CT_STRAIGHT || type == CT_STRAIGHT_FLUSH) && values[0] == 14 && values[1] == 3) {
            values = {3, 2, 1}; // A-2-3 is the lowest run
        }
        return {type == CT_TWO_THREE_FIVE ? CT_HIGH_CARD : type, values};
    }
    static bool Beats(const BYTE a[], const BYTE b[]) {
        CRuleLogic logic;
        BYTE sa[HAND_CARD_COUNT];
        BYTE sb[HAND_CARD_COUNT];
        std::copy(a, a + 3, sa);
        std::copy(b, b + 3, sb);
        logic.SortCardList(sa, 3);
        logic.SortCardList(sb, 3);
        const BYTE ta = logic.GetCardType(sa, 3);
        const BYTE tb = logic.GetCardType(sb, 3);
        if (ta == CT_TWO_THREE_FIVE && tb == CT_THREE_OF_A_KIND) {
            return true;
        }
        if (tb == CT_TWO_THREE_FIVE && ta == CT_THREE_OF_A_KIND) {
            return false;
        }
        return Strength(a) > Strength(b);
    }
};

class DemoTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    void Deliver(WORD sub, const auto& record, DWORD after = kGap) {
        ASSERT_TRUE(harness.DeliverGame(sub, record)) << "sub " << sub;
        harness.Advance(after);
    }
    void Bet(WORD payer, INT64 amount, WORD next, WORD compare = 0) {
        Deliver(SUB_S_ADD_SCORE, AddRecord(payer, next, amount, referee.times, compare),
                compare != 0 ? 600 : kGap);
    }
    void LookBy(WORD chair) {
        referee.looked[chair] = 1;
        auto record = ZeroedRecord<LookCardRecord>();
        record.wLookCardUser = chair;
        // The server gives the looker's cards to the looker's table only.
        if (chair == kWatched) {
            std::copy(std::begin(kHands[chair]), std::end(kHands[chair]), record.cbCardData);
        }
        Deliver(SUB_S_LOOK_CARD, record);
    }
    void GiveUpBy(WORD chair) {
        referee.inHand[chair] = 0;
        Deliver(SUB_S_GIVE_UP, GiveUp(chair));
    }
    void CompareBy(WORD challenger, WORD other, bool choosing) {
        Bet(challenger, referee.ComparePayment(challenger), challenger, 1);
        if (choosing) {
            Deliver(SUB_S_WAIT_COMPARE, Waiting(challenger));
        }
        const WORD loser = referee.CompareLoser(challenger, other);
        const bool over = std::count(std::begin(referee.inHand), std::end(referee.inHand), 1) <= 1;
        const WORD next = over ? INVALID_CHAIR : referee.NextAfter(challenger);
        Deliver(SUB_S_COMPARE_CARD, Compare(challenger, other, loser, next), kCompareAnimation);
    }
    void EndGame() {
        auto end = EndRecord();
        const WORD winner = referee.NextAfter(GAME_PLAYER - 1);
        const INT64 pot = referee.Pot();
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            end.lGameScore[chair] = chair == winner ? pot - referee.totals[chair] : -referee.totals[chair];
            std::copy(std::begin(kHands[chair]), std::end(kHands[chair]), end.cbCardData[chair]);
            std::copy(referee.compared[chair].begin(), referee.compared[chair].end(),
                      end.wCompareUser[chair]);
            scores[chair] = end.lGameScore[chair];
        }
        Deliver(SUB_S_GAME_END, end, 4000);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetScore(chair, kScores[chair] + scores[chair]);
            harness.SetStatus(chair, US_SIT);
        }
        harness.Advance(2000);
    }

    // The whole game, as the demo table records it.
    void PlayTheGame() {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.Seat(chair, kNames[chair], kScores[chair], US_PLAYING,
                         chair % 2 == 0 ? GENDER_FEMALE : GENDER_MALE, static_cast<WORD>(3 + chair * 4));
        }
        harness.SetMe(kWatched, true, true);
        ASSERT_TRUE(harness.Start());
        harness.Advance(400);
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusFreeRecord>()));
        harness.Advance(2000);
        Deliver(SUB_S_GAME_START, StartRecord(kBanker, kFirst), kDeal);
        Bet(2, referee.Follow(2), 3);
        LookBy(3);
        Bet(3, referee.Add(3, 2 * CELL), 4);
        GiveUpBy(4);
        LookBy(kWatched);
        Bet(0, referee.Follow(0), 1);
        Bet(1, referee.Add(1, 3 * CELL), 2);
        Bet(2, referee.Follow(2), 3);
        CompareBy(3, 2, true);
        Bet(0, referee.Follow(0), 1);
        GiveUpBy(1);
        CompareBy(3, 0, false);
        EndGame();
    }

    CClientApp app;
    TableHarness harness{app, FiveChairs()};
    Referee referee;
    INT64 scores[GAME_PLAYER]{};
};

TEST_F(DemoTable, OneRefereedGameIsTheCommittedTable) {
    PlayTheGame();
    // The referee's game: one deck, the pot paid out whole, the watched chair winning the last compare.
    std::set<BYTE> cards;
    for (const auto& hand : kHands) {
        for (BYTE card : hand) {
            EXPECT_TRUE(IsCardByte(card) && card != 0);
            cards.insert(card);
        }
    }
    EXPECT_EQ(cards.size(), 15u) << "fifteen different cards";
    INT64 balance = 0;
    for (INT64 score : scores) {
        balance += score;
    }
    EXPECT_EQ(balance, 0) << "the scores balance the pot";
    EXPECT_EQ(referee.Pot(), 500);
    EXPECT_EQ(scores[kWatched], 390);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(Engine().TableTotal(chair), referee.totals[chair])
            << "the client paid as the referee, chair " << chair;
    }
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";

    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Hessory", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

// The card sheet as the controls draw it.
QImage SheetImage() {
    CBitImage& sheet = CCardControl::Sheet();
    QImage image(sheet.GetWidth(), sheet.GetHeight(), QImage::Format_RGB32);
    image.fill(Qt::black);
    CDC dc;
    dc.AttachImage(&image);
    sheet.BitBlt(dc.GetSafeHdc(), 0, 0);
    return image;
}

// The top left corner of the card shows at `at`, pixel for pixel as the sheet has it (above the type
// picture, which starts 30 px down).
bool ShowsCardCorner(const ViewImage& view, const QImage& sheet, BYTE card, CPoint at) {
    const int width = CCardControl::CellWidth();
    const int height = CCardControl::CellHeight();
    const int left = ((card & CARD_MASK_VALUE) - 1) * width;
    const int top = (card >> 4) * height;
    for (int y = 4; y < 28; ++y) {
        for (int x = 4; x < 18; ++x) {
            const QRgb expected = sheet.pixel(left + x, top + y);
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    return true;
}

class DemoPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }
    DWORD TimeOf(WORD sub) const {
        for (const TableRecord& record : table.records) {
            if (record.kind == TableRecord::Kind::Game && record.sub == sub) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no sub " << sub;
        return 0;
    }

    CClientApp app;
    TableHarness harness{app, FiveChairs()};
    TableFile table;
};

TEST_F(DemoPlayback, PlaysToTheEndWithoutARejectedRecordAndShowsTheCards) {
    ASSERT_EQ(table.client, "Hessory");
    EXPECT_TRUE(table.lookon);
    EXPECT_TRUE(table.allowLookon);
    AdvanceTo(TimeOf(SUB_S_GAME_START) + 1000);
    EXPECT_EQ(harness.RenderView().Width(), 1024);
    AdvanceTo(TimeOf(SUB_S_GAME_END) + 2000);
    const ViewImage shot = harness.RenderView();
    shot.Save("/tmp/hessory_demo_end.png");
    const QImage sheet = SheetImage();
    CTableView& view = Engine().TableView();
    // The watched chair looked and compared with chair 3: both hands face up.
    for (WORD chair : {kWatched, WORD{3}}) {
        const CCardControl& control = view.m_cardControl[harness.Frame().SwitchViewChair(chair)];
        ASSERT_EQ(control.GetCardCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const CPoint at = control.GetOrigin() + CSize(i * control.GetCardSpace(), 0);
            EXPECT_TRUE(ShowsCardCorner(shot, sheet, kHands[chair][i], at))
                << "chair " << chair << " card " << i;
        }
    }
    EXPECT_TRUE(view.m_scoreWindow.IsWindowVisible());
    AdvanceTo(table.records.back().at + 3000);
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Hessory::testing
