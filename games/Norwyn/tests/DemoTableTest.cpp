// The demo table of the build: one whole game as the server sends it, seen from a playing chair, written
// as the table file the program opens with --table; and that file played back through the frame.
//
// The committed Norwyn.table (Pavrin.table in the two-player build) is this test's output. Run the test
// with ORVANTA_WRITE_DEMO_TABLE set to write it anew after a change to the game below.
//
// The game is refereed by the client's own rules: one deck without the jokers, bets from the amounts
// the buttons offer, each open's bull by ArrangeBullCards and IsSumOfTen, and each player's result by
// GetCardType against the banker's: the higher value wins the bet, a tie goes to the banker.
#include "testing/DemoTable.h"
#include "NorwynTable.h"

#include "tovrel/TableFile.h"

#include <QImage>

#include <fstream>
#include <set>
#include <sstream>

namespace Norwyn::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::ViewImage;

constexpr const char* kDemoTableFile = NORWYN_DEMO_TABLE_SOURCE;
const std::string kClient = GAME_PLAYER == 4 ? "Norwyn" : "Pavrin";

constexpr WORD kBanker = 0;
constexpr INT64 kTurnMaximum = 60;

struct Player {
    const char16_t* name;
    INT64 score;
    BYTE gender;
    WORD avatar;
    DWORD valueA;
    DWORD valueB;
};
const Player kPlayers[] = {
    {u"庄家老王", 3200, GENDER_MALE, 2, 140, 12},
    {u"小梅", 1850, GENDER_FEMALE, 5, 96, 31},
    {u"阿强", 2400, GENDER_MALE, 9, 210, 7},
    {u"丽丽", 990, GENDER_FEMALE, 11, 45, 18},
};

// One deck: five cards a chair. The banker holds a bull of 6, the watched chair a bull of 8 (found by
// the hint), the third chair no bull and the fourth a bull of 3.
const std::vector<Hand> kHands = {
    {Spade(K), Heart(4), Club(J), Diamond(2), Heart(10)},
    {Heart(7), Spade(Q), Club(3), Diamond(5), Spade(3)},
    {Club(A), Spade(2), Heart(3), Spade(4), Club(10)},
    {Diamond(9), Heart(J), Club(4), Spade(7), Diamond(3)},
};
// The bet of every chair but the banker: the kind of button (1 a quarter .. 4 all of the turn maximum).
const int kBetKinds[] = {0, 3, 1, 4};

// --- times, in milliseconds ---
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 700;
constexpr DWORD kCallPause = 1800;
constexpr DWORD kBetPause = 1500;
constexpr DWORD kDealTime = 6000;
constexpr DWORD kOpenPause = 1800;
constexpr DWORD kEndPause = 1500;

INT64 BetOf(int kind) {
    return std::max<INT64>(kTurnMaximum / (SCORE_BUTTONS + 1 - kind), 1);
}

// The server's side of the game, checked by the client's own rules.
class Referee {
public:
    bool DeckIsSound() const {
        std::set<BYTE> seen;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            for (BYTE card : kHands[chair]) {
                if (!IsRecordCard(card) || card == 0 || card == 0x4E || card == 0x4F ||
                    !seen.insert(card).second) {
                    return false;
                }
            }
        }
        return seen.size() == size_t{5} * GAME_PLAYER;
    }
    // Whether the chair's hand holds a bull, as the open record says.
    bool HasBull(WORD chair) const {
        Hand arranged = kHands[chair];
        const bool found = m_logic.ArrangeBullCards(arranged.data(), MAX_COUNT);
        return found && m_logic.IsSumOfTen(arranged.data(), 3);
    }
    BYTE Value(WORD chair) const { return m_logic.GetCardType(kHands[chair].data(), MAX_COUNT); }
    // Each player against the banker for the bet; a tie goes to the banker.
    std::vector<INT64> Scores() const {
        std::vector<INT64> scores(GAME_PLAYER, 0);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (chair == kBanker) {
                continue;
            }
            const INT64 bet = BetOf(kBetKinds[chair]);
            const INT64 result = Value(chair) > Value(kBanker) ? bet : -bet;
            scores[chair] = result;
            scores[kBanker] -= result;
        }
        return scores;
    }

private:
    CRuleLogic m_logic;
};

class DemoGame : public NorwynTable {
protected:
    void SetUp() override {}

    void SeatTheTable() {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            const Player& player = kPlayers[chair];
            ASSERT_TRUE(harness.Seat(chair, player.name, player.score, US_SIT, player.gender, player.avatar,
                                     player.valueA, player.valueB));
        }
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, false, true);
    }

    void GetReady() {
        harness.Advance(kFreeAt);
        ASSERT_TRUE(harness.DeliverStatus(GS_TK_FREE, ZeroedRecord<StatusFreeRecord>()));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.Advance(kReadyPause);
            if (chair == ME) {
                ClickButton(View().m_btStart);
            }
            harness.SetStatus(chair, US_READY);
        }
    }

    // The watched chair is asked first and declines; the banker's chair calls.
    void Call() {
        harness.Advance(kReadyPause);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_BANKER, CallRecord(ME, true)));
        harness.Advance(kCallPause);
        ClickButton(View().m_btNoCallBanker);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_BANKER, CallRecord(kBanker, false)));
        harness.Advance(kCallPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(kTurnMaximum, kBanker)));
    }

    void Bet() {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (chair == kBanker) {
                continue;
            }
            harness.Advance(kBetPause);
            if (chair == ME) {
                ClickButton(View().m_btScore[kBetKinds[chair] - 1]);
            }
            ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(chair, BetOf(kBetKinds[chair]))));
        }
    }

    void DealAndOpen() {
        harness.Advance(kBetPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(kHands)));
        harness.Advance(kDealTime);
        ASSERT_FALSE(View().IsDispatching());
        // The opens: the others first, the watched chair with a hint, the banker last.
        std::vector<WORD> order;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (chair != kBanker && chair != ME) {
                order.push_back(chair);
            }
        }
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2), ME);
        order.push_back(kBanker);
        for (const WORD chair : order) {
            harness.Advance(kOpenPause);
            if (chair == ME) {
                ClickButton(View().m_btHintOx);
                harness.Advance(kOpenPause);
                ClickButton(View().m_btOpenCard);
            }
            ASSERT_TRUE(harness.DeliverGame(SUB_S_OPEN_CARD, OpenRecord(chair, referee.HasBull(chair))));
        }
    }

    void End() {
        harness.Advance(kEndPause);
        const std::vector<INT64> scores = referee.Scores();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(scores)));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetScore(chair, kPlayers[chair].score + scores[chair]);
            harness.SetStatus(chair, US_SIT);
        }
        harness.Advance(kEndPause);
    }

    Referee referee;
};

TEST_F(DemoGame, IsRefereedAndWrittenAsTheCommittedTableFile) {
    ASSERT_TRUE(referee.DeckIsSound());
    INT64 balance = 0;
    for (const INT64 score : referee.Scores()) {
        balance += score;
    }
    EXPECT_EQ(balance, 0);
    EXPECT_TRUE(referee.HasBull(ME));

    SeatTheTable();
    GetReady();
    Call();
    Bet();
    DealAndOpen();
    End();

    // What the watched player sent: ready, no call, the bet, the open with its bull.
    std::vector<std::pair<WORD, std::vector<BYTE>>> sent;
    for (const SentRecord& record : GameSends()) {
        sent.emplace_back(record.sub, record.data);
    }
    auto bet = ZeroedRecord<AddScoreRequest>();
    bet.lScore = BetOf(kBetKinds[ME]);
    const std::vector<std::pair<WORD, std::vector<BYTE>>> expected = {
        {SUB_C_CALL_BANKER, {0}}, {SUB_C_ADD_SCORE, BytesOf(bet)}, {SUB_C_OPEN_CARD, {1}}};
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(ReadySent());
    EXPECT_EQ(View().GetBullValue(ViewOf(ME)), referee.Value(ME));
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }

    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(
        harness.Frame().Session(), kClient,
        "# " + kClient +
            "'s demo table: one game seen from chair 1. Written by DemoTableTest;\n"
            "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n",
        kDemoTableFile));
}

// --- the committed file, played by the frame ---

class DemoPlayback : public NorwynTable {
protected:
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    DWORD TimeOf(WORD sub, int n = 0) const {
        for (const TableRecord& record : table.records) {
            if (record.kind == TableRecord::Kind::Game && record.sub == sub && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no record " << sub;
        return 0;
    }
    void AdvanceTo(DWORD at) { harness.Advance(at - std::min(at, harness.Frame().Elapsed())); }

    TableFile table;
};

// The hand drawn at its place shows the cards, pixel for pixel as a row of those faces draws them.
bool ShowsFaces(const ViewImage& view, CCardControl& shown, const Hand& cards) {
    CCardControl reference;
    reference.SetCardSpacing(18, 18);
    const CPoint topLeft = shown.TopLeft();
    reference.SetAnchor(topLeft.x, topLeft.y, ALIGN_LEFT, ALIGN_TOP);
    reference.SetCards(cards.data(), static_cast<BYTE>(cards.size()));
    reference.SetShowCard(true);
    QImage image(view.Width(), view.Height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    CDC dc;
    dc.AttachImage(&image);
    reference.Draw(&dc);
    int compared = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        for (int dy = 24; dy < 70; dy += 7) {
            for (int dx = 3; dx < 16; dx += 4) {
                const int x = topLeft.x + static_cast<int>(i) * 18 + dx;
                const int y = topLeft.y + 18 + dy;
                const QRgb expected = image.pixel(x, y);
                if (view.Pixel(x, y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                    return false;
                }
                ++compared;
            }
        }
    }
    return compared > 0;
}

TEST_F(DemoPlayback, PlaysToItsEndShowingTheHandsWithoutARejectedRecord) {
    ASSERT_EQ(table.client, kClient);
    ASSERT_EQ(table.chairs, GAME_PLAYER);
    AdvanceTo(TimeOf(SUB_S_SEND_CARD) + kDealTime);
    const ViewImage dealt = harness.RenderView();
    dealt.Save("/tmp/norwyn26_demo_" + kClient + "_dealt.png");
    EXPECT_TRUE(ShowsFaces(dealt, View().OwnHand(), kHands[ME]));
    EXPECT_TRUE(Shown(View().m_btOpenCard));

    AdvanceTo(TimeOf(SUB_S_GAME_END) + kEndPause);
    const ViewImage ended = harness.RenderView();
    ended.Save("/tmp/norwyn26_demo_" + kClient + "_end.png");
    CRuleLogic logic;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        Hand arranged = kHands[chair];
        const bool bull = logic.ArrangeBullCards(arranged.data(), MAX_COUNT);
        const Hand expected = bull ? Hand(arranged.begin(), arranged.begin() + 3) : kHands[chair];
        EXPECT_TRUE(ShowsFaces(ended, HandOf(chair), expected)) << "chair " << chair;
        EXPECT_EQ(View().GetBullValue(ViewOf(chair)), logic.GetCardType(kHands[chair].data(), MAX_COUNT));
    }
    EXPECT_EQ(Notices().front(), u"\n本局结束,成绩统计");
    EXPECT_EQ(Notices().size(), size_t{1} + GAME_PLAYER);
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
}

} // namespace
} // namespace Norwyn::testing
