// The demo table: one whole game as the server sends it, watched from chair 0 by a looker with
// permission, refereed by the client's own rules and written as the table file the program opens with
// --table; and that file played back through the frame to its end.
//
// The committed Dravin.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "DravinTable.h"

#include "resources/ResourceRegistry.h"
#include "tovrel/TableFile.h"

#include <QImage>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace Dravin::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::ViewImage;

// A path supplied by the build. The recording test compares its output with this file and the
// playback test reads the same file.
constexpr const char* kDemoTableFile = DRAVIN_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Dravin's demo table: one game watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

// The base score sent with the deal. The end score is eight times this, so both tests expect 400
// for the winner.
constexpr INT64 kBaseScore = 50;

// 27 cards a chair from two decks with four jokers.
const std::array<Cards, GAME_PLAYER> kDealtHands = {
    Cards{Diamond(3), Diamond(4), Diamond(5), Diamond(6), Diamond(7), Diamond(J), Club(J),
          Diamond(K), Club(K),    Heart(K),   Diamond(8), Club(8),    Heart(8),   Spade(8),
          Diamond(8), Club(5),    Heart(5),   Club(6),    Heart(6),   Club(7),    Heart(7),
          Spade(Q),   Heart(Q),   Spade(2),   BJ,         SJ,         SJ},
    Cards{Spade(4),    Spade(5), Spade(6),  Spade(7),   Spade(8), Diamond(9), Spade(9), Diamond(A), Club(A),
          Diamond(10), Club(10), Spade(10), Diamond(6), Club(6),  Heart(6),   Spade(6), Diamond(Q), Club(Q),
          Diamond(3),  Club(3),  Heart(9),  Heart(J),   Heart(K), Spade(K),   Spade(A), Spade(J),   Spade(3)},
};

// A play, or a pass when it names no cards.
struct Move {
    // Must agree with the order of play: the referee reports any move by a chair whose turn it is
    // not.
    WORD chair;
    Cards cards;
};
// Together the moves of ME use up exactly its 27 cards: 5 + 2 + 3 + 5 + 6 + 2 + 1 + 3. The last
// move has to empty a hand, since PlayOut fails when the list runs out first. OTHER plays 16 cards
// and ends with 11. A card added or removed here needs the same change in the dealt hands.
const Move kMoves[] = {
    // A straight answered by a higher one.
    {ME, {Diamond(3), Diamond(4), Diamond(5), Diamond(6), Diamond(7)}},
    {OTHER, {Spade(4), Spade(5), Spade(6), Spade(7), Spade(8)}},
    {ME, {}},
    // Pairs up to the aces.
    {OTHER, {Diamond(9), Spade(9)}},
    {ME, {Diamond(J), Club(J)}},
    {OTHER, {Diamond(A), Club(A)}},
    {ME, {}},
    // Threes, then a bomb of four sixes and a bigger bomb of five eights.
    {OTHER, {Diamond(10), Club(10), Spade(10)}},
    {ME, {Diamond(K), Club(K), Heart(K)}},
    {OTHER, {Diamond(6), Club(6), Heart(6), Spade(6)}},
    {ME, {Diamond(8), Club(8), Heart(8), Spade(8), Diamond(8)}},
    {OTHER, {}},
    // Consecutive pairs, a pair of queens and a two stand.
    {ME, {Club(5), Heart(5), Club(6), Heart(6), Club(7), Heart(7)}},
    {OTHER, {}},
    {ME, {Spade(Q), Heart(Q)}},
    {OTHER, {}},
    {ME, {Spade(2)}},
    {OTHER, {}},
    // Out with the three jokers.
    {ME, {BJ, SJ, SJ}},
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 600;
// Waits out the dealing, one interval for each card of a hand and two more. Like the other pauses
// it shows up in the times of the recorded messages, so changing it means writing the table file
// anew.
constexpr DWORD kDealTime = DISPATCH_INTERVAL * (HAND_COUNT + 2);
constexpr DWORD kFirstLeadPause = 1500;
constexpr DWORD kPassPause = 1200;
constexpr DWORD kBombPause = 1500;
constexpr DWORD kEndPause = 1500;
constexpr DWORD kResultTime = 4000;

DWORD ThinkTime(const Cards& cards) {
    // A longer play takes longer to pick: 1350 ms for a single card, 1950 for five and 2100 for
    // six.
    return 1200 + 150 * static_cast<DWORD>(cards.size());
}

WORD NextChair(WORD chair) {
    return static_cast<WORD>((chair + 1) % GAME_PLAYER);
}

// Keeps the hands, the turn and the bomb tallies as the server does, and checks every move against
// the client's own rules.
class Referee {
public:
    Referee() : m_hands(kDealtHands) {}

    const Cards& Hand(WORD chair) const { return m_hands[chair]; }
    const BombTallies& Tallies() const { return m_tallies; }
    // Relies on the numeric order of the play types: everything from CT_BOMB up is treated as a
    // bomb, here and in the tally.
    bool IsBomb(const Cards& cards) const { return Classify(cards).first >= CT_BOMB; }

    // A play (sorted by value) of the chair whose turn it is: from its hand, of a type, beating the turn.
    void Play(WORD chair, const Cards& cards) {
        EXPECT_EQ(chair, m_current) << "out of turn";
        const auto [type, xiang] = Classify(cards);
        EXPECT_NE(type, CT_INVALID) << "chair " << chair << " plays no type";
        // The arranged form, in which jokers are replaced by the cards they stand for, is what
        // gets compared and remembered as the turn. The original cards are still needed below,
        // because the hand contains the jokers themselves.
        const Cards arranged = Arranged(cards);
        // An empty turn means that this chair leads, and a lead has nothing to beat.
        if (!m_turn.empty()) {
            EXPECT_TRUE(m_rules.CompareCard(m_turn.data(), arranged.data(), Count(m_turn), Count(cards), 0))
                << "chair " << chair << "'s play does not beat the table";
        }
        Cards& hand = m_hands[chair];
        ASSERT_TRUE(m_rules.RemoveCards(cards.data(), Count(cards), hand.data(), Count(hand)))
            << "chair " << chair << " does not hold its play";
        // RemoveCards only moves the remaining cards forward and fills the end with zeros. Cutting
        // those off keeps the size equal to the cards held, and an empty hand is how PlayOut
        // notices the end of the game.
        hand.resize(hand.size() - cards.size());
        // The tally has one slot for each xiang from 4 to 12, starting at 0: the five eights have
        // xiang 5 and go to slot 1. The range check keeps the index inside the row.
        if (type >= CT_BOMB && xiang >= 4 && xiang <= 12) {
            ++m_tallies[chair][xiang - 4];
        }
        m_turn = arranged;
        m_current = NextChair(chair);
    }

    // A pass ends the round of two: the last player leads.
    void Pass(WORD chair) {
        EXPECT_EQ(chair, m_current) << "a pass out of turn";
        EXPECT_FALSE(m_turn.empty()) << "chair " << chair << " passes a lead";
        // With no turn to beat, the next play is accepted as a lead of any valid type.
        m_turn.clear();
        m_current = NextChair(chair);
    }

private:
    static BYTE Count(const Cards& cards) { return static_cast<BYTE>(cards.size()); }
    Cards Arranged(const Cards& cards) const {
        Cards arranged(cards.size());
        // The result flag can be ignored, since a set without jokers to resolve is copied as it
        // is. CT_INVALID gives no hint about the wanted type.
        m_rules.ArrangeCards(cards.data(), Count(cards), arranged.data(), CT_INVALID);
        return arranged;
    }
    std::pair<BYTE, BYTE> Classify(const Cards& cards) const {
        // Classifies the arranged cards, so a play with jokers is judged as the play they
        // complete.
        const Cards arranged = Arranged(cards);
        BYTE xiang = 0;
        const BYTE type = m_rules.GetCardType(arranged.data(), Count(arranged), xiang);
        return {type, xiang};
    }

    CRuleLogic m_rules;
    std::array<Cards, GAME_PLAYER> m_hands;
    Cards m_turn;
    WORD m_current = ME;
    BombTallies m_tallies{};
};

// Builds the final record from the referee's hands alone, without changing anything, so PlayOut
// and SettleScores get the same numbers from two calls.
GameEndRecord EndRecord(const Referee& referee, WORD winner) {
    auto record = ZeroedRecord<GameEndRecord>();
    const INT64 stake = kBaseScore * 8;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        record.lGameScore[chair] = chair == winner ? stake : -stake;
        // 1260 and 2310 are the scores the chairs were seated with and must be changed together
        // with SeatTheTable. If ME wins, the totals are 1260 + 400 = 1660 and 2310 - 400 = 1910.
        record.lTotalScore[chair] = (chair == ME ? 1260 : 2310) + record.lGameScore[chair];
        record.lLastScore[chair] = record.lGameScore[chair];
        const Cards& hand = referee.Hand(chair);
        // Cards still held are shown at the end: none for the winner and 11 for the other chair.
        record.cbCardCount[chair] = static_cast<BYTE>(hand.size());
        std::copy(hand.begin(), hand.end(), record.cbCardData[chair]);
    }
    return record;
}

class DemoTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    // Declared before the harness, which is built with a reference to it. Members are destroyed in
    // reverse, so the application also outlives the harness.
    CClientApp app;
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
};

// --- the recorded game ---

class DemoGame : public DemoTable {
protected:
    void SeatTheTable() {
        ASSERT_TRUE(harness.Seat(ME, u"小雨", 1260, US_SIT, GENDER_MALE, 3, 12, 34));
        ASSERT_TRUE(harness.Seat(OTHER, u"阿兰", 2310, US_SIT, GENDER_FEMALE, 7));
        harness.SetMe(ME, true, true);
        ASSERT_TRUE(harness.Start());
    }

    void WaitAndDeal() {
        harness.Advance(kFreeAt);
        auto free = ZeroedRecord<StatusFreeRecord>();
        free.lTotalScore = 1260;
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
        // OTHER gets ready first, then ME, each after its own pause. With the pause that follows,
        // the deal goes out at 400 + 3 * 600 = 2200 ms.
        for (WORD chair : {OTHER, ME}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
        harness.Advance(kReadyPause);
        auto start = ZeroedRecord<GameStartRecord>();
        start.wStartChair = ME;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            std::copy(kDealtHands[chair].begin(), kDealtHands[chair].end(), start.cbCardData[chair]);
        }
        std::copy(kDealtHands[OTHER].begin(), kDealtHands[OTHER].end(), start.cbOtherCards);
        start.wTurnUpChair = OTHER;
        start.cbTurnUpPosition = 9;
        // Element 8 is the ninth card of that hand, Club(A), and matches the position 9 sent with
        // it. Reordering the hand changes which card is turned up.
        start.cbTurnUpCard = kDealtHands[OTHER][8];
        start.lBaseScore = kBaseScore;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        harness.Advance(kDealTime + kFirstLeadPause);
    }

    void PlayOut() {
        // The least time until the next message, set after a bomb so that it stays in view. It is
        // combined with the usual waiting time by taking the longer: a pass after a bomb comes
        // after 1500 ms instead of 1200.
        DWORD pause = 0;
        for (const Move& move : kMoves) {
            if (move.cards.empty()) {
                harness.Advance(std::max(pause, kPassPause));
                referee.Pass(move.chair);
                ASSERT_TRUE(
                    harness.DeliverGame(SUB_S_PASS_CARD, Pass(move.chair, NextChair(move.chair), true)));
                pause = 0;
                continue;
            }
            const Cards cards = Sorted(move.cards);
            harness.Advance(std::max(pause, ThinkTime(cards)));
            // The referee goes first, because the message needs the hand and the tallies as they
            // are after this play.
            referee.Play(move.chair, cards);
            const bool out = referee.Hand(move.chair).empty();
            // The play that empties a hand names no next chair, since nobody is to move any more.
            auto play = Play(move.chair, out ? INVALID_CHAIR : NextChair(move.chair), cards);
            play.cbTallyValid = 1;
            std::memcpy(play.cbBombTally, referee.Tallies(), sizeof play.cbBombTally);
            ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, play));
            if (out) {
                harness.Advance(kEndPause);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(referee, move.chair)));
                return;
            }
            pause = referee.IsBomb(cards) ? kBombPause : 0;
        }
        FAIL() << "nobody went out";
    }

    // The server's users after the game: the new scores, everyone back to sitting.
    void SettleScores() {
        harness.Advance(kPassPause);
        // Takes ME as the winner, in line with the last entry of the move list.
        const GameEndRecord end = EndRecord(referee, ME);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetScore(chair, end.lTotalScore[chair]);
            harness.SetStatus(chair, US_SIT);
        }
        harness.Advance(kResultTime);
    }

    Referee referee;
};

TEST_F(DemoGame, IsDealtFromTwoDecksAndWrittenAsTheCommittedTableFile) {
    std::map<BYTE, int> dealt;
    for (const Cards& hand : kDealtHands) {
        EXPECT_EQ(hand.size(), HAND_COUNT);
        for (BYTE card : hand) {
            ++dealt[card];
        }
    }
    for (const auto& [card, count] : dealt) {
        EXPECT_TRUE(CRuleLogic().IsValidCard(card));
        // With two decks there are at most two of any card, the jokers included, so this also
        // limits the whole deal to four jokers.
        EXPECT_LE(count, 2) << "card " << int(card) << " comes from more than two decks";
    }

    // The steps depend on each other and on the running clock: seats before statuses, the deal
    // before the plays, and the final scores only after the end of the game. The session they
    // leave behind is what gets compared with the committed file.
    SeatTheTable();
    WaitAndDeal();
    PlayOut();
    SettleScores();
    EXPECT_TRUE(View().m_scoreWindow.IsWindowVisible());
    EXPECT_EQ(View().m_scoreWindow.GetScore(ME), kBaseScore * 8);
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    EXPECT_EQ(Engine().BombTally(ME)[1], 1) << "the five eights";

    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Dravin", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

constexpr int kCellWidth = 70;
constexpr int kCellHeight = 95;

// The card's corner shows at `at`, pixel for pixel as the card sheet has it.
bool ShowsCardCorner(const ViewImage& view, const QImage& sheet, BYTE card, CPoint at) {
    // The sheet has a row for each suit and a fifth row for the jokers. Spade(4) is 0x34, so its
    // picture is in column 3, row 3 and starts at pixel 210, 285.
    const int column = card == SJ ? 0 : card == BJ ? 1 : (card & 0x0F) - 1;
    const int row = card == SJ || card == BJ ? 4 : card >> 4;
    int compared = 0;
    // Only a strip 14 pixels wide is compared. The cards in a row lie 18 pixels apart, so this
    // part of each card is not covered by the next one.
    for (int y = 3; y < 34; ++y) {
        for (int x = 2; x < 16; ++x) {
            const QRgb expected = sheet.pixel(column * kCellWidth + x, row * kCellHeight + y);
            // Magenta pixels are skipped as the sheet's transparent colour; on screen the
            // background shows there.
            if (RGB(qRed(expected), qGreen(expected), qBlue(expected)) == RGB(255, 0, 255)) {
                continue;
            }
            ++compared;
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    // A strip with nothing but magenta would otherwise pass without a single comparison.
    return compared > 0;
}

class DemoPlayback : public DemoTable {
protected:
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }

    // When the n-th play of the game reached the table.
    DWORD PlayTime(int n) const {
        for (const TableRecord& record : table.records) {
            // Counts from zero and only among the plays, because n is lowered only when the first
            // two conditions hold. Passes have a message of their own and are not counted.
            if (record.kind == TableRecord::Kind::Game && record.sub == SUB_S_OUT_CARD && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no play " << n;
        return 0;
    }
    // The moment must not lie before the present one: the difference is unsigned and would wrap to
    // a huge wait. The test therefore moves forward through the game.
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }

    TableFile table;
};

TEST_F(DemoPlayback, ShowsThePlaysOnTheTableAndEndsWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Dravin");
    ASSERT_FALSE(table.records.empty());

    // The other chair's straight over the watched chair's, both rows face up.
    AdvanceTo(PlayTime(1) + 500);
    const ViewImage shot = harness.RenderView();
    const auto bytes = orvanta::resources::Find("BITMAP", "148");
    QImage sheet;
    sheet.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    sheet = sheet.convertToFormat(QImage::Format_ARGB32);
    // A missing bitmap or one that does not load gives a null image, and converting that stays
    // null, so one check after the conversion covers these cases.
    ASSERT_FALSE(sheet.isNull());
    // Sorted highest first, as the play was sent, so the eight is expected at the left end and the
    // four at the right.
    const Cards straight = Sorted({Spade(4), Spade(5), Spade(6), Spade(7), Spade(8)});
    const CCardControl& row = View().m_outCardControl[OTHER_SEAT];
    ASSERT_EQ(row.GetCardCount(), 5);
    const CPoint origin = row.GetOrigin();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ShowsCardCorner(shot, sheet, straight[static_cast<std::size_t>(i)],
                                    CPoint(origin.x + 18 * i, origin.y + 20)))
            << "card " << i;
    }
    if (std::getenv("DRAVIN_SCREENSHOTS") != nullptr) {
        shot.Save("/tmp/dravin_demo_play.png");
    }

    AdvanceTo(table.records.back().at + 1000);
    if (std::getenv("DRAVIN_SCREENSHOTS") != nullptr) {
        harness.RenderView().Save("/tmp/dravin_demo_end.png");
    }
    EXPECT_TRUE(View().m_scoreWindow.IsWindowVisible());
    EXPECT_EQ(View().m_scoreWindow.GetScore(ME), kBaseScore * 8);
    // Compares whole records, times included, so a message that was dropped, changed or delivered
    // at another moment is noticed.
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    // A refused message might leave the picture intact, so the log is searched for refusals as
    // well.
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Dravin::testing
