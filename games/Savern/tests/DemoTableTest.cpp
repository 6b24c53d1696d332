// The demo table: one whole hand as the server sends it, watched from chair 0, written as the table
// file the program opens with --table; and that file played back through the frame to its end.
//
// The committed Savern.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the hand below.
#include "testing/DemoTable.h"
#include "SavernTable.h"

#include "resources/ResourceRegistry.h"
#include "tovrel/TableFile.h"

#include <QImage>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace Savern::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;

constexpr const char* kDemoTableFile = SAVERN_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Savern's demo table: one hand watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

constexpr INT64 kCellScore = 5;
const std::array<INT64, GAME_PLAYER> kScoresBefore = {1260, 2310, 880};

// The deal from the 48-card set, as the server deals it. The left player holds the three of spades.
const std::array<std::vector<BYTE>, GAME_PLAYER> kDealtHands = {
    Cards("Jc 3h 5s 8c 10h Ah 5c 7c 5d 4c 8s 5h As 4d 6h Ks"),
    Cards("7s 8h 10d 8d Kd Ac Kh Kc 3d 6c 6d 9h 9d 6s Js 9c"),
    Cards("4s 7d Qc Qs Jh 2s 9s 3s 4h 7h Qh Qd 10c 3c 10s Jd"),
};
constexpr WORD kStartChair = LEFT;

// A play, or a pass when it names no cards.
struct Move {
    WORD chair;
    std::string_view cards;
};
const Move kMoves[] = {
    // Pairs climb from the threes to the aces; the left player's bomb of queens takes the round.
    {LEFT, "3s 3c"},
    {ME, "4c 4d"},
    {RIGHT, "6c 6d"},
    {LEFT, "7h 7d"},
    {ME, "8s 8c"},
    {RIGHT, "9c 9d"},
    {LEFT, "10s 10c"},
    {ME, "As Ah"},
    {RIGHT, ""},
    {LEFT, "Qs Qh Qc Qd"},
    {ME, ""},
    {RIGHT, ""},
    // More pairs, up to the kings nobody beats.
    {LEFT, "4s 4h"},
    {ME, "5c 5d"},
    {RIGHT, "8h 8d"},
    {LEFT, "Jh Jd"},
    {ME, ""},
    {RIGHT, "Kc Kd"},
    // Singles, and the left player goes out with the two of spades.
    {RIGHT, "3d"},
    {LEFT, "9s"},
    {ME, "10h"},
    {RIGHT, "Js"},
    {LEFT, "2s"},
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 600;
constexpr DWORD kFirstPlayPause = 2500;
constexpr DWORD kPassPause = 1000;
constexpr DWORD kNewRoundPause = 1200;
constexpr DWORD kStandingPause = NEW_LEAD_DELAY + 1200;
constexpr DWORD kEndPause = 1500;
constexpr DWORD kShowEnd = 6000;

DWORD ThinkTime(const std::vector<BYTE>& cards) {
    return 1000 + 150 * static_cast<DWORD>(cards.size());
}

WORD NextChair(WORD chair) {
    return static_cast<WORD>((chair + 1) % GAME_PLAYER);
}

// Keeps the hands and the turn as the server does, and checks every move against the client's rules.
class Referee {
public:
    Referee() : m_hands(kDealtHands) {}

    struct Next {
        WORD chair;
        bool newRound;
    };

    // A play (sorted) by the chair whose turn it is: from its hand, of a card type, beating the standing
    // play. The next chair; the player again when nobody beats a play that is not a bomb (a bomb goes
    // round, so that the round it wins counts); nobody when the hand is out.
    WORD Play(WORD chair, const std::vector<BYTE>& cards) {
        EXPECT_EQ(chair, m_current) << "out of turn";
        const BYTE type = Type(cards);
        EXPECT_NE(type, CT_ERROR);
        if (m_first) {
            EXPECT_EQ(chair, kStartChair);
            EXPECT_NE(std::find(cards.begin(), cards.end(), 0x33), cards.end())
                << "the lead holds the three of spades";
            m_first = false;
        }
        if (!m_turn.empty()) {
            EXPECT_TRUE(m_rules.CompareCard(cards.data(), m_turn.data(), Count(cards), Count(m_turn)));
        }
        std::vector<BYTE>& hand = m_hands[chair];
        EXPECT_TRUE(m_rules.RemoveCards(cards.data(), Count(cards), hand.data(), Count(hand)));
        hand.resize(hand.size() - cards.size());
        if (hand.empty()) {
            return INVALID_CHAIR;
        }
        m_turn = cards;
        m_turnType = type;
        m_owner = chair;
        if (type != CT_BOMB && !CanBeat(NextChair(chair)) && !CanBeat(NextChair(NextChair(chair)))) {
            ++m_standing;
            m_turn.clear();
            return m_current = chair;
        }
        return m_current = NextChair(chair);
    }

    // A pass by the chair whose turn it is, which holds nothing that beats the standing play.
    Next Pass(WORD chair) {
        EXPECT_EQ(chair, m_current) << "a pass out of turn";
        EXPECT_FALSE(m_turn.empty()) << "a pass of a lead";
        EXPECT_FALSE(CanBeat(chair)) << "chair " << chair << " passes what it could beat";
        m_current = NextChair(chair);
        if (m_current != m_owner) {
            return {m_current, false};
        }
        m_bombRounds += m_turnType == CT_BOMB ? 1 : 0;
        m_turn.clear();
        return {m_current, true};
    }

    const std::vector<BYTE>& Hand(WORD chair) const { return m_hands[chair]; }
    int Standing() const { return m_standing; }
    int BombRounds() const { return m_bombRounds; }

private:
    static BYTE Count(const std::vector<BYTE>& cards) { return static_cast<BYTE>(cards.size()); }
    BYTE Type(const std::vector<BYTE>& cards) const {
        return m_rules.GetCardType(cards.data(), Count(cards));
    }
    bool CanBeat(WORD chair) const {
        std::vector<BYTE> hand = Sorted(m_hands[chair]);
        SearchResult result{};
        return m_rules.SearchBeatingPlay(hand.data(), Count(hand), m_turn.data(), Count(m_turn), m_turnType,
                                         result);
    }

    CRuleLogic m_rules;
    std::array<std::vector<BYTE>, GAME_PLAYER> m_hands;
    std::vector<BYTE> m_turn;
    BYTE m_turnType = CT_ERROR;
    WORD m_owner = INVALID_CHAIR;
    WORD m_current = kStartChair;
    bool m_first = true;
    int m_standing = 0;
    int m_bombRounds = 0;
};

// The winner takes what the others pay: the cell score for every card they hold.
GameEndRecord EndRecord(const Referee& referee, WORD winner) {
    auto record = ZeroedRecord<GameEndRecord>();
    record.keptValue = kCellScore;
    int offset = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const std::vector<BYTE>& hand = referee.Hand(chair);
        record.cardCount[chair] = static_cast<BYTE>(hand.size());
        std::copy(hand.begin(), hand.end(), record.cardData + offset);
        offset += static_cast<int>(hand.size());
        if (chair != winner) {
            record.gameScore[chair] = -kCellScore * static_cast<INT64>(hand.size());
            record.gameScore[winner] -= record.gameScore[chair];
        }
    }
    return record;
}

class DemoTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    CClientApp app;
    TableHarness harness{app};
};

// --- the recorded hand ---

class DemoGame : public DemoTable {
protected:
    void SeatTheTable() {
        harness.SetMe(ME, true);
        ASSERT_TRUE(harness.Seat(ME, u"小雨", kScoresBefore[ME], US_SIT, GENDER_MALE, 3));
        ASSERT_TRUE(harness.Seat(RIGHT, u"阿兰", kScoresBefore[RIGHT], US_SIT, GENDER_FEMALE, 7));
        ASSERT_TRUE(harness.Seat(LEFT, u"老周", kScoresBefore[LEFT], US_SIT, GENDER_MALE, 12));
        ASSERT_TRUE(harness.Start());
    }

    void WaitAndDeal() {
        harness.Advance(kFreeAt);
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(kCellScore)));
        for (WORD chair : {RIGHT, LEFT, ME}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
        harness.Advance(kReadyPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(kStartChair, kStartChair, kDealtHands[ME])));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        harness.Advance(kFirstPlayPause);
    }

    // The chair that went out.
    std::optional<WORD> PlayOut() {
        DWORD pause = 0;
        for (const Move& move : kMoves) {
            const std::vector<BYTE> cards = Sorted(Cards(move.cards));
            if (cards.empty()) {
                harness.Advance(std::max(pause, kPassPause));
                const Referee::Next next = referee.Pass(move.chair);
                EXPECT_TRUE(
                    harness.DeliverGame(SUB_S_PASS_CARD, Pass(move.chair, next.chair, next.newRound)));
                pause = next.newRound ? kNewRoundPause : 0;
                continue;
            }
            harness.Advance(std::max(pause, ThinkTime(cards)));
            const WORD next = referee.Play(move.chair, cards);
            EXPECT_TRUE(DeliverPlay(move.chair, next, cards));
            if (next == INVALID_CHAIR) {
                return move.chair;
            }
            pause = next == move.chair ? kStandingPause : 0;
        }
        return std::nullopt;
    }

    bool DeliverPlay(WORD chair, WORD next, const std::vector<BYTE>& cards) {
        return harness.DeliverGame(SUB_S_OUT_CARD, Play(chair, next, cards));
    }

    void EndTheHand(WORD winner) {
        harness.Advance(kEndPause);
        const GameEndRecord end = EndRecord(referee, winner);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
        harness.Advance(kEndPause);
        INT64 total = 0;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            total += end.gameScore[chair];
            harness.SetScore(chair, kScoresBefore[chair] + end.gameScore[chair]);
            harness.SetStatus(chair, US_SIT);
        }
        EXPECT_EQ(total, 0) << "the scores sum to zero";
        harness.Advance(kShowEnd);
    }

    Referee referee;
};

TEST_F(DemoGame, IsDealtFromTheSetAndWrittenAsTheCommittedTableFile) {
    std::vector<BYTE> dealt;
    for (const std::vector<BYTE>& hand : kDealtHands) {
        EXPECT_EQ(hand.size(), HAND_COUNT);
        dealt.insert(dealt.end(), hand.begin(), hand.end());
    }
    std::sort(dealt.begin(), dealt.end());
    std::vector<BYTE> set(std::begin(CRuleLogic::CARD_DATA), std::end(CRuleLogic::CARD_DATA));
    std::sort(set.begin(), set.end());
    EXPECT_EQ(dealt, set);

    SeatTheTable();
    WaitAndDeal();
    const std::optional<WORD> winner = PlayOut();
    ASSERT_TRUE(winner.has_value()) << "nobody went out";
    EXPECT_GE(referee.Standing(), 1) << "a play nobody beats";
    EXPECT_GE(referee.BombRounds(), 1) << "a round won by a bomb";
    EndTheHand(*winner);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(chair == *winner, referee.Hand(chair).empty()) << "the others keep cards";
    }
    EXPECT_EQ(View().BombCount(harness.Frame().SwitchViewChair(LEFT)), 1);
    EXPECT_TRUE(View().m_scoreWindow.IsWindowVisible());
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";

    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Savern", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

QImage CardSheet() {
    const auto bytes = orvanta::resources::Find("BITMAP", IDB_CARDS);
    QImage sheet;
    sheet.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return sheet.convertToFormat(QImage::Format_RGB32);
}

// The card's top left corner shows at `at`, pixel for pixel as the sheet has it.
bool ShowsCardCorner(const ViewImage& view, const QImage& sheet, BYTE card, CPoint at) {
    const int width = sheet.width() / 13;
    const int height = sheet.height() / 5;
    const int left = ((card & CARD_MASK_VALUE) - 1) * width;
    const int top = (card >> 4) * height;
    for (int y = 2; y < height / 3; ++y) {
        for (int x = 2; x < 15; ++x) {
            const QRgb expected = sheet.pixel(left + x, top + y);
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    return true;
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

    // When the n-th play of the hand reached the table.
    DWORD PlayTime(int n) const {
        for (const TableRecord& record : table.records) {
            if (record.kind == TableRecord::Kind::Game && record.sub == SUB_S_OUT_CARD && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no play " << n;
        return 0;
    }
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }

    TableFile table;
};

TEST_F(DemoPlayback, ShowsThePlaysOnTheTableAndEndsWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Savern");
    const QImage sheet = CardSheet();
    ASSERT_FALSE(sheet.isNull());

    // The bomb of queens at the left seat over the own seat's aces, which the right player passed.
    AdvanceTo(PlayTime(8) + 500);
    const ViewImage shot = harness.RenderView();
    EXPECT_EQ(View().PassMark(harness.Frame().SwitchViewChair(RIGHT)), 1);
    EXPECT_EQ(View().m_playedCardControl[OWN_SEAT].GetCardCount(), 0) << "the watched chair's turn";
    const std::pair<WORD, std::vector<BYTE>> rows[] = {{LEFT, Sorted(Cards("Qs Qh Qc Qd"))}, {RIGHT, {}}};
    for (const auto& [chair, cards] : rows) {
        const WORD seat = harness.Frame().SwitchViewChair(chair);
        const CCardControl& played = View().m_playedCardControl[seat];
        ASSERT_EQ(played.GetCardCount(), static_cast<int>(cards.size())) << "seat " << seat;
        CRect place;
        played.GetWindowRect(&place);
        View().ScreenToClient(&place);
        for (int i = 0; i < played.GetCardCount(); ++i) {
            const CPoint origin = played.CardOrigin(i);
            const CPoint at(place.left + origin.x, place.top + origin.y);
            EXPECT_TRUE(ShowsCardCorner(shot, sheet, cards[i], at)) << "card " << i << " at seat " << seat;
        }
    }
    EXPECT_EQ(View().m_handCardControl.GetCardCount(), 10) << "the watched hand, face down";
    EXPECT_FALSE(View().m_handCardControl.IsFaceUp());

    AdvanceTo(table.records.back().at + 1000);
    EXPECT_TRUE(View().m_scoreWindow.IsWindowVisible());
    EXPECT_TRUE(View().m_handCardControl.IsFaceUp());
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Savern::testing
