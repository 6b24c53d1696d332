// The demo table: one whole game of five as the server sends it, watched from chair 1, written as the
// table file the program opens with --table; and that file played back through the frame to its end.
//
// The committed Jorvale.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "JorvaleTable.h"

#include "resources/ResourceRegistry.h"
#include "tovrel/TableFile.h"

#include <QImage>

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

namespace Jorvale::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::ViewImage;

// Both fixtures use this path: DemoGame hands it over as the committed file, DemoPlayback reads it
// back and plays it.
constexpr const char* kDemoTableFile = JORVALE_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Jorvale's demo table: one game of five watched from chair 1. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

// The ante and the cell score of the records. It is also the first high total, since each chair
// starts with 100 on the table.
constexpr LONG kCell = 100;
constexpr INT64 kShowHandTotal = 2000;
// The highest total of each street, the last one the show-hand total.
constexpr INT64 kTurnMaximum[4] = {400, 800, 1400, kShowHandTotal};

struct Player {
    WORD chair;
    const char16_t* name;
    // The score before the game. EndTheGame adds the result to it, so chair 1 goes from 25200 to
    // 30300.
    INT64 score;
    BYTE gender;
    WORD avatar;
};
constexpr Player kPlayers[GAME_PLAYER] = {
    {0, u"阿兰", 18600, GENDER_FEMALE, 4}, {1, u"小雨", 25200, GENDER_FEMALE, 9},
    {2, u"老周", 9800, GENDER_MALE, 2},    {3, u"大黄", 31500, GENDER_MALE, 6},
    {4, u"石头", 14300, GENDER_MALE, 11},
};

// Each chair's five cards, the hole card first; a chair that gives up keeps only what it was dealt.
constexpr BYTE kHands[GAME_PLAYER][HAND_CARD_COUNT] = {
    {0x0A, 0x1A, 0x25, 0x07, 0x32}, // 10 10 5 7 2: a pair
    {0x2D, 0x2B, 0x29, 0x26, 0x23}, // K J 9 6 3 of hearts: a flush
    {0x08, 0x13, 0x34, 0x00, 0x00}, // gives up on the second street
    {0x31, 0x11, 0x3B, 0x1B, 0x17}, // A A J J 7: two pairs
    {0x1D, 0x3D, 0x18, 0x36, 0x02}, // K K 8 6 2: a pair
};

// A chair's action: its new street bet, or a give-up.
struct Action {
    WORD chair;
    // The chair's whole bet on this street, not the step since its last action. On the first
    // street chair 3 has 100 and later 200, which puts 200 on top of the ante.
    INT64 streetBet;
    // Once this is set the chair must not bet on a later street; Referee::Bet asserts that it is
    // still playing.
    bool giveUp = false;
};
// Fills the bet column of a give-up. PlayStreet goes on to the next action before it would read
// the value.
constexpr INT64 GIVE = 0;

// Every street's actions in turn order; the first chair also gets the street's cards first.
const std::vector<std::vector<Action>> kStreets = {
    {{3, 100}, {4, 100}, {0, 100}, {1, 200}, {2, 200}, {3, 200}, {4, 200}, {0, 200}},
    {{3, 0}, {4, 100}, {0, 100}, {1, 300}, {2, GIVE, true}, {3, 300}, {4, 300}, {0, 300}},
    {{3, 400}, {4, 400}, {0, 400}, {1, 800}, {3, 800}, {4, 800}, {0, 800}},
    {{3, 0}, {4, 0}, {0, GIVE, true}, {1, 600}, {3, 600}, {4, GIVE, true}},
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 500;
// Must stay above the 1000 ms that DemoPlayback waits after the last deal, or the first bet of
// that street would come before its picture is taken.
constexpr DWORD kThinkTime = 1300;
constexpr DWORD kStreetPause = 900;
// Time for the chips to reach the winner and the end scores to settle. The playback waits just as
// long after the last record.
constexpr DWORD kEndShown = 4000;

// The server's judgement as this client's own rules give it: the sorted five with the greater type wins;
// equal types go to the greater logic values compared from the first card, then to the lower chair.
struct Referee {
    CRuleLogic rules;
    // What each chair has put in over the whole game, ante included. These totals become the
    // scores at the end.
    INT64 total[GAME_PLAYER]{};
    // The part of the total that belongs to the running street, kept so that a second bet on the
    // street can replace the first.
    INT64 street[GAME_PLAYER]{};
    bool playing[GAME_PLAYER]{true, true, true, true, true};
    // The total a bet must reach. It carries over from street to street, because totals run
    // through the whole game.
    INT64 high = kCell;
    INT64 turnMax = kTurnMaximum[0];

    // Must run before the first bet. The initial values of high and turnMax already fit the first
    // street, so NewStreet is needed from index 1 on.
    void Ante() {
        for (INT64& t : total) {
            t = kCell;
        }
    }
    // Clears the street bets but leaves the totals and the high total as they stand.
    void NewStreet(int index) {
        std::fill(std::begin(street), std::end(street), 0);
        turnMax = kTurnMaximum[index];
    }
    // A bet within the record's range: at least the high total (a follow or more), at most the turn maximum.
    void Bet(const Action& action) {
        ASSERT_TRUE(playing[action.chair]);
        // Takes the chair's earlier bet on this street out before adding the new one. On the third
        // street chair 3 stands at 1000 with a street bet of 400; a new bet of 800 gives 1000 -
        // 400 + 800 = 1400, that street's maximum.
        const INT64 next = total[action.chair] - street[action.chair] + action.streetBet;
        ASSERT_GE(next, high) << "chair " << action.chair << " must reach the high total";
        ASSERT_LE(next, turnMax) << "chair " << action.chair << " beyond the turn maximum";
        total[action.chair] = next;
        street[action.chair] = action.streetBet;
        high = std::max(high, next);
    }
    // Sorts a copy, so kHands keeps its dealing order with the hole card first.
    std::vector<BYTE> Sorted(WORD chair) const {
        std::vector<BYTE> cards(kHands[chair], kHands[chair] + HAND_CARD_COUNT);
        rules.SortCardList(cards.data(), HAND_CARD_COUNT);
        return cards;
    }
    bool Beats(WORD a, WORD b) const {
        const std::vector<BYTE> first = Sorted(a);
        const std::vector<BYTE> second = Sorted(b);
        const BYTE typeA = rules.GetCardType(first.data(), HAND_CARD_COUNT);
        const BYTE typeB = rules.GetCardType(second.data(), HAND_CARD_COUNT);
        if (typeA != typeB) {
            return typeA > typeB;
        }
        for (int i = 0; i < HAND_CARD_COUNT; ++i) {
            const BYTE valueA = rules.GetCardLogicValue(first[i]);
            const BYTE valueB = rules.GetCardLogicValue(second[i]);
            if (valueA != valueB) {
                return valueA > valueB;
            }
        }
        // Reached when type and all five values are equal.
        return a < b;
    }
    // Compares the chairs still playing, from chair 0 up. An equal hand never replaces an earlier
    // best, so the lower chair keeps a tie. At the end of this game chairs 1 and 3 are left, and
    // the flush beats the two pairs.
    WORD Winner() const {
        WORD best = NO_CHAIR;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (playing[chair] && (best == NO_CHAIR || Beats(chair, best))) {
                best = chair;
            }
        }
        return best;
    }
    // Every loser pays its whole total to the winner, including chairs that gave up. Here chair 1
    // receives 1400 + 300 + 2000 + 1400 = 5100 from chairs 0, 2, 3 and 4.
    std::array<INT64, GAME_PLAYER> Scores() const {
        std::array<INT64, GAME_PLAYER> scores{};
        const WORD winner = Winner();
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (chair != winner) {
                scores[chair] = -total[chair];
                scores[winner] += total[chair];
            }
        }
        return scores;
    }
};

class DemoGame : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    // The helpers return void because gtest's ASSERT macros need a void function.
    void SeatTheTable() {
        for (const Player& player : kPlayers) {
            ASSERT_TRUE(
                harness.Seat(player.chair, player.name, player.score, US_SIT, player.gender, player.avatar));
        }
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, true, true);
    }
    void WaitAndGetReady() {
        harness.Advance(kFreeAt);
        auto free = ZeroedRecord<StatusFreeRecord>();
        free.lCellScore = kCell;
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
        for (const Player& player : kPlayers) {
            harness.Advance(kReadyPause);
            harness.SetStatus(player.chair, US_READY);
        }
    }
    // Delivers one street's actions as server records, with the referee updated before each one so
    // that the record carries the state after the action.
    void PlayStreet(int index) {
        const std::vector<Action>& actions = kStreets[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const Action& action = actions[i];
            // The turn passes to the chair of the next action in the list; the last action of a
            // street names no chair.
            const WORD next = i + 1 < actions.size() ? actions[i + 1].chair : NO_CHAIR;
            harness.Advance(kThinkTime);
            if (action.giveUp) {
                // Takes the chair out of the later deals, the hole cards of the end record and the
                // choice of the winner. Its total stays and is paid to the winner.
                referee.playing[action.chair] = false;
                ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP,
                                                GiveUp(action.chair, next, kShowHandTotal, referee.turnMax)));
                continue;
            }
            referee.Bet(action);
            ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE,
                                            BetRecord(action.chair, next, referee.high, action.streetBet)));
        }
    }
    // Sets the referee to the new street first, since the record carries that street's maximum.
    void NextStreet(int index) {
        harness.Advance(kStreetPause);
        referee.NewStreet(index);
        const WORD first = kStreets[static_cast<std::size_t>(index)][0].chair;
        std::array<BYTE, GAME_PLAYER> row{};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // The start record already dealt cards 0 and 1, so street 1 deals card 2 and street 3
            // deals card 4. A chair that gave up gets 0.
            row[chair] = referee.playing[chair] ? kHands[chair][index + 1] : 0;
        }
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Street(first, first, referee.turnMax, {row})));
    }
    void EndTheGame() {
        harness.Advance(kThinkTime);
        std::array<BYTE, GAME_PLAYER> holes{};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // Reveals the hole cards of the chairs still playing; the others are sent as 0.
            holes[chair] = referee.playing[chair] ? kHands[chair][0] : 0;
        }
        const auto scores = referee.Scores();
        EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), INT64{0}), 0)
            << "the scores balance the bets";
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(holes, scores)));
        // The server's score changes come right after, then everyone sits again.
        for (const Player& player : kPlayers) {
            harness.SetScore(player.chair, player.score + scores[player.chair]);
        }
        for (const Player& player : kPlayers) {
            harness.SetStatus(player.chair, US_SIT);
        }
        harness.Advance(kEndShown);
    }

    // Declared before the harness, which is built with it: members are constructed in the order of
    // their declaration.
    CClientApp app;
    TableHarness harness{app, FiveChairs()};
    Referee referee;
};

// Plays the scripted game through the harness while the referee checks each bet, then compares the
// recorded session with the committed file.
TEST_F(DemoGame, IsDealtFromOneDeckAndWrittenAsTheCommittedTableFile) {
    std::set<BYTE> dealt;
    for (const auto& hand : kHands) {
        for (const BYTE card : hand) {
            if (card != 0) {
                // 0 marks a card never dealt and is skipped above, so each remaining byte must be
                // a real card and appear once across all hands.
                EXPECT_TRUE(IsCardByte(card) && card != 0xFF) << int{card};
                EXPECT_TRUE(dealt.insert(card).second) << "card " << int{card} << " dealt twice";
            }
        }
    }
    SeatTheTable();
    WaitAndGetReady();
    referee.Ante();
    harness.Advance(kReadyPause);
    for (const Player& player : kPlayers) {
        harness.SetStatus(player.chair, US_PLAYING);
    }
    std::array<BYTE, GAME_PLAYER> faceUp{};
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        faceUp[chair] = kHands[chair][1];
    }
    // Of the hole cards, only the watched chair's goes into the start record.
    auto start =
        StartRecord(faceUp, kHands[ME][0], kStreets[0][0].chair, kShowHandTotal, kTurnMaximum[0], kCell);
    start.lCellScore = kCell;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    harness.Advance(kStreetPause);
    for (int index = 0; index < 4; ++index) {
        if (index > 0) {
            NextStreet(index);
        }
        PlayStreet(index);
    }
    // Chair 1 must win with the full show-hand total; the 5100 that the playback looks for depends
    // on it.
    EXPECT_EQ(referee.Winner(), ME);
    EXPECT_EQ(referee.total[ME], kShowHandTotal) << "the watched chair showed hand";
    EndTheGame();

    EXPECT_EQ(View().m_endScoreShown[OWN_VIEW_CHAIR], referee.Scores()[ME]);
    EXPECT_TRUE(View().m_chipsToWinner.IsEmpty());
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    // The frame log would name a record the client turned down, so the whole script must pass
    // without the word.
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }

    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Jorvale", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

QImage Picture(const char* name) {
    const auto bytes = orvanta::resources::Find("PNG", name);
    QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The opaque pixels of the cell's left strip show at `at`.
bool ShowsCell(const ViewImage& view, const QImage& sheet, QPoint cell, QSize strip, CPoint at) {
    int opaque = 0;
    // Starts three pixels in, which leaves the card's edge out of the comparison.
    for (int y = 3; y < strip.height(); ++y) {
        for (int x = 3; x < strip.width(); ++x) {
            const QRgb expected = sheet.pixel(cell.x() + x, cell.y() + y);
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++opaque;
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    // A strip without one opaque pixel proves nothing, so it counts as not shown.
    return opaque > 0;
}

class DemoPlayback : public ::testing::Test {
protected:
    // Play comes after Start, and the tests then move the clock to reach the records.
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    CTableView& View() { return harness.EngineAs<CClientEngine>().TableView(); }
    // The time of the last game record with this command, or 0 if the table has none.
    DWORD LastTime(WORD sub) const {
        DWORD at = 0;
        for (const TableRecord& record : table.records) {
            if (record.kind == TableRecord::Kind::Game && record.sub == sub) {
                at = record.at;
            }
        }
        return at;
    }
    // The time must not lie before the elapsed time, because the difference is an unsigned DWORD.
    // The test therefore moves forward only.
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }

    CClientApp app;
    TableHarness harness{app, FiveChairs()};
    TableFile table;
};

TEST_F(DemoPlayback, DealsEveryStreetAndShowsTheEndScoresWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Jorvale");
    // One second after the last street is dealt, and 300 ms before its first bet at kThinkTime.
    AdvanceTo(LastTime(SUB_S_SEND_CARD) + 1000);
    const ViewImage shot = harness.RenderView();
    const QImage small = Picture("GAME_CARD_MID");
    const QImage large = Picture("GAME_CARD");
    for (WORD chair : {WORD{0}, WORD{1}, WORD{3}}) {
        const WORD seat = harness.Frame().SwitchViewChair(chair);
        const CCardControl& control = View().m_cardControl[seat];
        ASSERT_EQ(control.GetCardCount(), HAND_CARD_COUNT) << "chair " << chair;
        const QImage& sheet = seat == OWN_VIEW_CHAIR ? large : small;
        const int w = sheet.width() / 13;
        const int h = sheet.height() / 5;
        // The step from one card to the next. Each card covers the one before it down to this
        // strip.
        const int spacing = seat == OWN_VIEW_CHAIR ? 21 : 17;
        for (int i = 1; i < HAND_CARD_COUNT; ++i) {
            const BYTE card = kHands[chair][i];
            const CPoint at = control.GetOriginPoint() + CSize(i * spacing, 0);
            // The low four bits give the column, counted from the ace, and the high four bits the
            // row: 0x25 lies in column 4 of row 2. The last card is not covered, so nearly its
            // full width is compared.
            EXPECT_TRUE(ShowsCell(shot, sheet, QPoint(((card & 0x0F) - 1) * w, (card >> 4) * h),
                                  QSize(i + 1 < HAND_CARD_COUNT ? spacing : w - 3, h / 2), at))
                << "card " << i << " of chair " << chair;
        }
        // The card back lies in the fifth row, third column. The watched chair's own hole card is
        // checked the same way.
        EXPECT_TRUE(
            ShowsCell(shot, sheet, QPoint(2 * w, 4 * h), QSize(spacing, h / 2), control.GetOriginPoint()))
            << "the hole card of chair " << chair << " face down until the end";
    }

    AdvanceTo(table.records.back().at + kEndShown);
    const ViewImage end = harness.RenderView();
    const QImage digits = Picture("WIN_NUMBER");
    const QImage sign = Picture("SUM_IMSUM");
    const int cell = digits.width() / 10;
    const CPoint point = View().m_endScorePoint[OWN_VIEW_CHAIR];
    const INT64 won = View().m_endScoreShown[OWN_VIEW_CHAIR];
    // The stakes of the four losers: 1400 + 300 + 2000 + 1400.
    ASSERT_EQ(won, 5100);
    // The number is centred on the point. It is one sign, half of the sign picture, and four
    // digits wide, so its left edge lies a quarter of the sign picture and two digit cells to the
    // left.
    const CPoint origin(point.x - sign.width() / 4 - static_cast<int>(4 * 0.5 * cell),
                        point.y - digits.height() / 2);
    // The first digit follows the sign. The digit picture has ten cells from 0 up, so the 5 starts
    // at five cell widths.
    EXPECT_TRUE(ShowsCell(end, digits, QPoint(5 * cell, 0), QSize(cell - 3, digits.height() - 3),
                          origin + CSize(sign.width() / 2, 0)))
        << "the 5 of +5100";
    // The playing frame records a session of its own, which must equal the file record by record,
    // times included.
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Jorvale::testing
