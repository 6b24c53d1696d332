// The demo table: one whole hand of six as the server sends it, watched from a playing chair, written as
// the table file the program opens with --table; and that file played back through the frame to its end.
//
// The hand is refereed by the client's own rules: one shuffled deck, every bet within the amounts the
// records gave, each best five the best of its seven cards, the winners as SelectWinners finds them and
// end scores that balance the stakes. The committed Ivrenna.table is this test's output; run the test
// with ORVANTA_WRITE_DEMO_TABLE set to write it anew after a change to the hand below.
#include "testing/DemoTable.h"
#include "IvrennaTable.h"

#include "tovrel/TableFile.h"

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

namespace Ivrenna::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;

constexpr const char* kDemoTableFile = IVRENNA_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Ivrenna's demo table: one hand of six watched from chair 2. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

constexpr WORD kSeats = 6;
constexpr WORD kBanker = 0;
constexpr WORD kBigBlind = 1;
constexpr INT64 kStack = 2000;
constexpr DWORD kFreeAt = 500;
constexpr DWORD kReadyPause = 500;
constexpr DWORD kThinkTime = 1300;
constexpr DWORD kDealTime = 3500;
constexpr DWORD kBoardTime = 2500;
constexpr DWORD kEndTime = 9000;

const char16_t* const kNames[kSeats] = {u"小林", u"阿梅", u"老陈", u"晓峰", u"丽娜", u"大伟"};
const INT64 kScores[kSeats] = {5200, 3800, 6100, 4500, 2900, 7300};

// One deck, shuffled by a fixed seed (mt19937's output is the same everywhere).
std::vector<BYTE> ShuffledDeck() {
    std::vector<BYTE> deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(Card(suit, value));
        }
    }
    std::mt19937 random(20261227);
    for (std::size_t i = deck.size() - 1; i > 0; --i) {
        std::swap(deck[i], deck[random() % (i + 1)]);
    }
    return deck;
}

// Cards as the server sends a five: by logic value, highest first.
void SortByLogicValue(const CRuleLogic& logic, BYTE* cards, int count) {
    std::sort(cards, cards + count, [&](BYTE a, BYTE b) {
        const BYTE va = logic.GetCardLogicValue(a);
        const BYTE vb = logic.GetCardLogicValue(b);
        return va != vb ? va > vb : a > b;
    });
}

// The table as the server keeps it: stakes, streets, who is in, the cards.
class Referee {
public:
    explicit Referee(const std::vector<BYTE>& deck) {
        std::size_t next = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (WORD chair = 0; chair < kSeats; ++chair) {
                hole[chair][pass] = deck[next++];
            }
        }
        std::copy_n(deck.begin() + static_cast<long>(next), BOARD_COUNT, board);
        std::fill(std::begin(in), std::begin(in) + kSeats, true);
    }

    INT64 Highest() const { return *std::max_element(std::begin(street), std::end(street)); }
    INT64 FollowOf(WORD chair) const { return Highest() - street[chair]; }
    INT64 MaxOf(WORD chair) const { return kStack - stake[chair]; }
    INT64 MinAddOf(WORD chair) const { return FollowOf(chair) + std::max<INT64>(lastRaise, 2 * CELL); }

    void Post(WORD chair, INT64 amount) {
        street[chair] += amount;
        stake[chair] += amount;
    }
    // A bet as the rules allow it: a pass only with nothing to follow, a follow of exactly the amount, a
    // raise of at least the minimum, never beyond the stack.
    void Bet(WORD chair, INT64 amount) {
        ASSERT_TRUE(in[chair]) << chair;
        ASSERT_LE(amount, MaxOf(chair)) << chair;
        const INT64 follow = FollowOf(chair);
        if (amount == 0) {
            ASSERT_EQ(follow, 0) << chair << " passes with a bet to follow";
        } else if (amount != follow) {
            ASSERT_GE(amount, MinAddOf(chair)) << chair << " raises too little";
            lastRaise = amount - follow;
        }
        Post(chair, amount);
    }
    void Fold(WORD chair) { in[chair] = false; }
    void EndRound() {
        std::fill(std::begin(street), std::end(street), 0);
        lastRaise = 0;
    }

    // The best five of a chair's seven cards by the client's own comparison.
    std::array<BYTE, 5> BestFive(WORD chair) const {
        BYTE seven[7] = {hole[chair][0], hole[chair][1], board[0], board[1], board[2], board[3], board[4]};
        std::array<BYTE, 5> best{};
        bool found = false;
        for (int skipA = 0; skipA < 7; ++skipA) {
            for (int skipB = skipA + 1; skipB < 7; ++skipB) {
                std::array<BYTE, 5> five{};
                int n = 0;
                for (int i = 0; i < 7; ++i) {
                    if (i != skipA && i != skipB) {
                        five[static_cast<std::size_t>(n++)] = seven[i];
                    }
                }
                SortByLogicValue(logic, five.data(), 5);
                if (!found || logic.CompareCard(five.data(), best.data(), 5) == COMPARE_FIRST_WINS) {
                    best = five;
                    found = true;
                }
            }
        }
        return best;
    }

    GameEndRecord End() const {
        auto record = ZeroedRecord<GameEndRecord>();
        record.endKind = END_SHOW_DOWN;
        for (WORD chair = 0; chair < kSeats; ++chair) {
            record.handCards[chair][0] = hole[chair][0];
            record.handCards[chair][1] = hole[chair][1];
            if (in[chair]) {
                const auto best = BestFive(chair);
                std::copy(best.begin(), best.end(), record.bestCards[chair]);
            }
        }
        WinnerList winners{};
        EXPECT_TRUE(logic.SelectWinners(record.bestCards, winners));
        const INT64 pot = std::accumulate(std::begin(stake), std::end(stake), INT64{0});
        for (WORD chair = 0; chair < kSeats; ++chair) {
            record.endScore[chair] = -stake[chair];
        }
        for (BYTE i = 0; i < winners.count; ++i) {
            const INT64 share = pot / winners.count + (i < pot % winners.count ? 1 : 0);
            record.endScore[winners.chair[i]] += share;
        }
        return record;
    }

    CRuleLogic logic;
    BYTE hole[GAME_PLAYER][HOLE_COUNT]{};
    BYTE board[BOARD_COUNT]{};
    bool in[GAME_PLAYER]{};
    INT64 street[GAME_PLAYER]{};
    INT64 stake[GAME_PLAYER]{};
    INT64 lastRaise = 0;
};

// A move of the hand: a bet (0 a pass) or a give-up.
struct Move {
    WORD chair;
    INT64 amount;
    bool giveUp = false;
};
struct Round {
    std::size_t boardCount; // 0: before the flop
    std::vector<Move> moves;
};
const Round kRounds[] = {
    {0, {{2, 20}, {3, 60}, {4, 0, true}, {5, 60}, {0, 50}, {1, 40}, {2, 40}}},
    {3, {{0, 0}, {1, 40}, {2, 40}, {3, 40}, {5, 0, true}, {0, 40}}},
    {4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {5, {{0, 0}, {1, 100}, {2, 100}, {3, 0, true}, {0, 100}}},
};

class DemoTable : public IvrennaTable {
protected:
    void SeatTheTable() {
        harness.SetMe(ME, true, true);
        for (WORD chair = 0; chair < kSeats; ++chair) {
            ASSERT_TRUE(harness.Seat(chair, kNames[chair], kScores[chair], US_SIT,
                                     chair % 2 == 0 ? GENDER_MALE : GENDER_FEMALE, chair));
        }
    }
};

class DemoGame : public DemoTable {
protected:
    DemoGame() : deck(ShuffledDeck()), referee(deck) {}

    // The table is seated before the recording begins.
    void SetUp() override {
        ModalScript::Clear();
        SeatTheTable();
        ASSERT_TRUE(harness.Start());
    }

    AddScoreRecord BetRecord(WORD actor, INT64 amount, WORD next) const {
        return AddRecord(actor, amount, next, referee.FollowOf(ME), referee.MaxOf(ME), referee.MinAddOf(ME));
    }

    // The next chair still in after this one; INVALID_CHAIR ends the round.
    void PlayRound(const Round& round) {
        if (round.boardCount > 0) {
            const std::vector<BYTE> board(referee.board, referee.board + round.boardCount);
            ASSERT_TRUE(DeliverGame(SUB_S_SEND_CARD, BoardRecord(0, round.moves.front().chair, board)));
            harness.Advance(kBoardTime);
        }
        for (std::size_t i = 0; i < round.moves.size(); ++i) {
            const Move& move = round.moves[i];
            const bool last = i + 1 == round.moves.size();
            const WORD next = last ? INVALID_CHAIR : round.moves[i + 1].chair;
            harness.Advance(kThinkTime);
            if (move.giveUp) {
                referee.Fold(move.chair);
                ASSERT_TRUE(DeliverGame(SUB_S_GIVE_UP, GiveUp(move.chair, -referee.stake[move.chair])));
                ASSERT_FALSE(last) << "a round ends on a bet";
                continue;
            }
            referee.Bet(move.chair, move.amount);
            if (last) {
                referee.EndRound();
            }
            ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, BetRecord(move.chair, move.amount, next)));
        }
    }

    std::vector<BYTE> deck;
    Referee referee;
};

TEST_F(DemoGame, IsRefereedByTheClientsRulesAndWrittenAsTheCommittedTableFile) {
    std::vector<BYTE> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "one deck";
    EXPECT_EQ(sorted.size(), 52u);

    harness.Advance(kFreeAt);
    ASSERT_TRUE(DeliverFree());
    for (WORD chair = 0; chair < kSeats; ++chair) {
        harness.Advance(kReadyPause);
        harness.SetStatus(chair, US_READY);
    }
    harness.Advance(kReadyPause);
    for (WORD chair = 0; chair < kSeats; ++chair) {
        harness.SetStatus(chair, US_PLAYING);
    }
    referee.Post(kBanker, CELL);
    referee.Post(kBigBlind, 2 * CELL);
    referee.lastRaise = CELL;
    auto start = StartRecord(ME, kBanker, kBigBlind, referee.MaxOf(ME), referee.FollowOf(ME),
                             referee.MinAddOf(ME), {referee.hole[ME][0], referee.hole[ME][1]});
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_START, start));
    harness.Advance(kDealTime);
    for (const Round& round : kRounds) {
        PlayRound(round);
        harness.Advance(kDealTime);
    }
    const GameEndRecord end = referee.End();
    INT64 balance = 0;
    for (WORD chair = 0; chair < kSeats; ++chair) {
        balance += end.endScore[chair];
        if (referee.in[chair]) {
            // Each best five is made of the chair's seven cards.
            const std::vector<BYTE> seven = {referee.hole[chair][0], referee.hole[chair][1], referee.board[0],
                                             referee.board[1],       referee.board[2],       referee.board[3],
                                             referee.board[4]};
            for (BYTE card : end.bestCards[chair]) {
                EXPECT_NE(std::find(seven.begin(), seven.end(), card), seven.end()) << chair;
            }
        }
    }
    EXPECT_EQ(balance, 0) << "the end scores balance the stakes";
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, end));
    harness.Advance(kEndTime);
    for (WORD chair = 0; chair < kSeats; ++chair) {
        harness.SetStatus(chair, US_SIT);
        harness.SetScore(chair, kScores[chair] + end.endScore[chair]);
    }
    EXPECT_TRUE(Engine().ShowDown());
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }

    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Ivrenna", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

class DemoPlayback : public DemoTable {
protected:
    void SetUp() override {
        ModalScript::Clear();
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    // When the n-th record of this sub-command reached the table.
    DWORD TimeOf(WORD sub, int n) const {
        for (const TableRecord& record : table.records) {
            if (record.kind == TableRecord::Kind::Game && record.sub == sub && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no record " << sub;
        return 0;
    }
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }

    TableFile table;
};

bool ShowsCard(const ViewImage& view, const QImage& sheet, BYTE card, CPoint at) {
    const int width = sheet.width() / 13;
    const int height = sheet.height() / 5;
    const int left = ((card & 0x0F) - 1) * width;
    const int top = (card >> 4) * height;
    int opaque = 0;
    for (int y = 2; y < height / 2; ++y) {
        for (int x = 2; x < 17; ++x) {
            const QRgb expected = sheet.pixel(left + x, top + y);
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++opaque;
            const COLORREF pixel = view.Pixel(at.x + x, at.y + y);
            if (GetRValue(pixel) != qRed(expected) || GetGValue(pixel) != qGreen(expected) ||
                GetBValue(pixel) != qBlue(expected)) {
                return false;
            }
        }
    }
    return opaque > 0;
}

TEST_F(DemoPlayback, PlaysToItsEndWithTheCardsOnTheTable) {
    ASSERT_EQ(table.client, "Ivrenna");
    ASSERT_GE(table.records.size(), 20u);
    const QImage sheet = ResourcePicture("PNG", "PNG_CARD");
    ASSERT_FALSE(sheet.isNull());

    // After the turn has landed: the watched hole cards at the own seat and four board cards.
    AdvanceTo(TimeOf(SUB_S_SEND_CARD, 1) + 2000);
    const ViewImage turn = harness.RenderView();
    turn.Save("/tmp/ivrenna-demo-turn.png");
    const CCardControl& own = View().m_cardControl[ME];
    ASSERT_EQ(own.GetCardCount(), 2);
    EXPECT_TRUE(ShowsCard(turn, sheet, own.GetItem(0).card, own.GetCardPoint(0)));
    const CCardControl& board = View().m_boardControl;
    ASSERT_EQ(board.GetCardCount(), 4);
    for (BYTE i = 0; i < 4; ++i) {
        EXPECT_TRUE(ShowsCard(turn, sheet, board.GetItem(i).card, board.GetCardPoint(i))) << int(i);
        EXPECT_EQ(board.GetItem(i).card, Engine().BoardCards()[i]);
    }

    AdvanceTo(table.records.back().at + 2000);
    const ViewImage end = harness.RenderView();
    end.Save("/tmp/ivrenna-demo-end.png");
    EXPECT_TRUE(Engine().ShowDown());
    EXPECT_EQ(board.GetCardCount(), 5);
    int shownHands = 0;
    for (WORD chair = 0; chair < kSeats; ++chair) {
        shownHands += View().m_cardControl[chair].GetCardCount() == 2 ? 1 : 0;
    }
    EXPECT_EQ(shownHands, 3) << "the three chairs at the show-down";
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Ivrenna::testing
