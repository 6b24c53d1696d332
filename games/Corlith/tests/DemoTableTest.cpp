// The demo table: one whole game as the server sends it, watched from chair 0, written as the table file
// the program opens with --table; and that file played back through the frame to its end.
//
// The committed Corlith.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "CorlithTable.h"

#include "tovrel/TableFile.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Corlith::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::ViewImage;

constexpr const char* kDemoTableFile = CORLITH_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Corlith's demo table: one game watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

// The watched chair is a farmer; the banker sits on its right and wins.
constexpr WORD kBanker = RIGHT;
constexpr WORD kFirstCaller = LEFT;
constexpr BYTE kBankerCall = 3;

// The deal from one deck: 17 cards a chair and the three bottom cards.
const std::array<std::vector<BYTE>, GAME_PLAYER> kDealtHands = {
    Cards("10d 10c 2c 2h 8d 8c 8s 3c As 3s 4s 5s 6d 7h 9s 10s sj"),
    Cards("4c 5d 6h 7s Kd Kh Jd Jc Jh 6c 9h 2d Qd Qc Qh Ad Ac"),
    Cards("5c 6s 7d 8h 9c 4d 4h Ks bj 3h 5h 7c 9d 10h Js Kc 2s"),
};
const std::vector<BYTE> kBottomCards = Cards("Qs Ah 3d");
const BYTE kFaceUpCard = ParseCard("9c"); // of the first caller's hand
constexpr BYTE kFaceUpStep = 5;

struct Call {
    WORD chair;
    BYTE score;
};
struct Player {
    WORD chair;
    const char16_t* name;
    INT64 score;
    BYTE gender;
    WORD avatar;
};
const Player kPlayers[] = {
    {ME, u"小雨", 1260, GENDER_MALE, 3},
    {RIGHT, u"阿兰", 2310, GENDER_FEMALE, 7},
    {LEFT, u"老周", 880, GENDER_MALE, 12},
};

const Call kCalls[] = {{LEFT, 1}, {ME, 2}, {RIGHT, kBankerCall}};

// A play, or a pass when it names no cards.
struct Move {
    WORD chair;
    std::string_view cards;
};
const Move kMoves[] = {
    // The banker leads a straight; the left player answers it and takes the round.
    {RIGHT, "3d 4c 5d 6h 7s"},
    {LEFT, "5c 6s 7d 8h 9c"},
    {ME, ""},
    {RIGHT, ""},
    // Pairs climb to the twos.
    {LEFT, "4d 4h"},
    {ME, "10d 10c"},
    {RIGHT, "Kd Kh"},
    {LEFT, ""},
    {ME, "2c 2h"},
    {RIGHT, ""},
    {LEFT, ""},
    // Three with one.
    {ME, "8d 8c 8s 3c"},
    {RIGHT, "Jd Jc Jh 6c"},
    {LEFT, ""},
    {ME, ""},
    // Singles up to the big joker, and the banker's bomb of queens.
    {RIGHT, "9h"},
    {LEFT, "Ks"},
    {ME, "As"},
    {RIGHT, "2d"},
    {LEFT, "bj"},
    {ME, ""},
    {RIGHT, "Qd Qc Qh Qs"},
    {LEFT, ""},
    {ME, ""},
    // The banker goes out with three aces.
    {RIGHT, "Ad Ac Ah"},
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 500;
constexpr DWORD kDealTime = ANIMATION_INTERVAL * (NORMAL_COUNT + 1);
constexpr DWORD kCallPause = 1500;
constexpr DWORD kFirstLeadPause = 2500;
constexpr DWORD kPassPause = 1000;
constexpr DWORD kNewRoundPause = 1400;
constexpr DWORD kBombAnimation = ANIMATION_INTERVAL * 18;
constexpr DWORD kEndAnimation = ANIMATION_INTERVAL * 15;

// A player thinks longer about a bigger play.
DWORD ThinkTime(const std::vector<BYTE>& cards) {
    return 1000 + 120 * static_cast<DWORD>(cards.size());
}

// Cards in the rules' order, as the rules compare them and the server sends them.
std::vector<BYTE> SortedCards(std::string_view text) {
    std::vector<BYTE> cards = Cards(text);
    CRuleLogic().SortCardList(cards.data(), CountOf(cards));
    return cards;
}

WORD NextChair(WORD chair) {
    return static_cast<WORD>((chair + 1) % GAME_PLAYER);
}

std::vector<BYTE> FullDeck() {
    std::vector<BYTE> deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    deck.push_back(SMALL_JOKER);
    deck.push_back(BIG_JOKER);
    return deck;
}

// Keeps the hands and the turn as the server does, and checks every move against the client's own rules.
class Referee {
public:
    Referee() {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            m_hands[chair] = kDealtHands[chair];
        }
    }

    void GiveBottomCards(WORD banker) {
        m_hands[banker].insert(m_hands[banker].end(), kBottomCards.begin(), kBottomCards.end());
        m_current = banker;
    }
    bool IsBomb(const std::vector<BYTE>& cards) const {
        const BYTE type = TypeOf(cards);
        return type == CT_BOMB || type == CT_ROCKET;
    }
    const std::vector<BYTE>& Hand(WORD chair) const { return m_hands[chair]; }
    WORD Bombs() const { return m_bombs; }
    WORD Multiple() const { return static_cast<WORD>(1 << m_bombs); }

    // A play (sorted) by the chair whose turn it is: from its hand, of a card type, beating the turn play.
    void Play(WORD chair, const std::vector<BYTE>& cards) {
        EXPECT_EQ(chair, m_current) << "out of turn: " << Describe(cards);
        EXPECT_NE(TypeOf(cards), CT_INVALID) << Describe(cards);
        if (!m_turn.empty()) {
            EXPECT_TRUE(m_rules.CompareCard(cards.data(), m_turn.data(), CountOf(cards), CountOf(m_turn)))
                << Describe(cards) << " does not beat " << Describe(m_turn);
        }
        std::vector<BYTE>& hand = m_hands[chair];
        EXPECT_TRUE(m_rules.RemoveCards(cards.data(), CountOf(cards), hand.data(), CountOf(hand)))
            << "chair " << chair << " does not hold " << Describe(cards);
        hand.resize(hand.size() - cards.size());
        if (IsBomb(cards) && !hand.empty()) {
            ++m_bombs;
        }
        m_turn = cards;
        m_turnChair = chair;
        m_current = NextChair(chair);
    }

    // A pass by the chair whose turn it is; true when it ends the round.
    bool Pass(WORD chair) {
        EXPECT_EQ(chair, m_current) << "a pass out of turn";
        EXPECT_FALSE(m_turn.empty()) << "chair " << chair << " passes a lead";
        m_current = NextChair(chair);
        if (m_current != m_turnChair) {
            return false;
        }
        m_turn.clear();
        return true;
    }

private:
    BYTE TypeOf(const std::vector<BYTE>& cards) const {
        return m_rules.GetCardType(cards.data(), CountOf(cards));
    }

    CRuleLogic m_rules;
    std::array<std::vector<BYTE>, GAME_PLAYER> m_hands;
    std::vector<BYTE> m_turn;
    WORD m_turnChair = INVALID_CHAIR;
    WORD m_current = INVALID_CHAIR;
    WORD m_bombs = 0;
};

GameStartRecord DealRecord() {
    GameStartRecord record = StartRecord(kDealtHands[ME], kFirstCaller);
    record.wFaceUpChair = kFirstCaller;
    record.cbFaceUpStep = kFaceUpStep;
    record.cbFaceUpCard = kFaceUpCard;
    return record;
}

// The banker's last play ends the game: the record carries it, the scores and the cards left.
GameEndRecord EndRecord(const Referee& referee, WORD lastChair, const std::vector<BYTE>& lastCards) {
    auto record = ZeroedRecord<GameEndRecord>();
    const bool bankerWins = lastChair == kBanker;
    const LONG stake = BASE_SCORE * kBankerCall * referee.Multiple();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const LONG farmerScore = bankerWins ? -stake : stake;
        record.lGameScore[chair] = chair == kBanker ? -2 * farmerScore : farmerScore;
        const std::vector<BYTE>& hand = referee.Hand(chair);
        record.cbCardCount[chair] = CountOf(hand);
        std::copy(hand.begin(), hand.end(), record.cbCardData[chair]);
    }
    record.cbEndAnimation = bankerWins ? END_BANKER_WINS : END_BANKER_LOSES;
    std::copy(lastCards.begin(), lastCards.end(), record.cbLastCards);
    record.cbLastCount = CountOf(lastCards);
    record.wLastChair = lastChair;
    // The result panel's figures: the base score, the call and the bombs.
    record.lResultValue[0] = kBankerCall;
    record.lResultValue[1] = BASE_SCORE;
    record.lResultValue[2] = referee.Bombs();
    record.wFinalMultiple = referee.Multiple();
    return record;
}

class DemoTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    CClientApp app;
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
};

// --- the recorded game ---

class DemoGame : public DemoTable {
protected:
    void SeatTheTable() {
        for (const Player& player : kPlayers) {
            ASSERT_TRUE(
                harness.Seat(player.chair, player.name, player.score, US_SIT, player.gender, player.avatar));
        }
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, true);
    }

    void WaitAndGetReady() {
        harness.Advance(kFreeAt);
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(BASE_SCORE)));
        for (WORD chair : {RIGHT, LEFT, ME}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
    }

    void DealAndCall() {
        harness.Advance(kReadyPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, DealRecord()));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        harness.Advance(kDealTime);
        BYTE highest = 0;
        for (const Call& call : kCalls) {
            harness.Advance(kCallPause);
            highest = std::max(highest, call.score);
            ASSERT_TRUE(harness.DeliverGame(
                SUB_S_CALL_SCORE, CallRecord(call.chair, NextChair(call.chair), call.score, highest)));
        }
        harness.Advance(kCallPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(kBanker, highest, kBottomCards)));
        referee.GiveBottomCards(kBanker);
        harness.Advance(kFirstLeadPause);
    }

    void PlayOut() {
        DWORD pause = 0;
        for (const Move& move : kMoves) {
            const std::vector<BYTE> cards = SortedCards(move.cards);
            if (cards.empty()) {
                harness.Advance(std::max(pause, kPassPause));
                const bool newRound = referee.Pass(move.chair);
                ASSERT_TRUE(
                    harness.DeliverGame(SUB_S_PASS_CARD, Pass(move.chair, NextChair(move.chair), newRound)));
                pause = newRound ? kNewRoundPause : 0;
                continue;
            }
            harness.Advance(std::max(pause, ThinkTime(cards)));
            referee.Play(move.chair, cards);
            if (referee.Hand(move.chair).empty()) {
                const GameEndRecord end = EndRecord(referee, move.chair, cards);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
                SettleTheTable(end);
                return;
            }
            ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(move.chair, NextChair(move.chair), cards)));
            pause = referee.IsBomb(cards) ? kBombAnimation + kPassPause : 0;
        }
        FAIL() << "nobody went out";
    }

    // The server books the scores and sits everybody down again.
    void SettleTheTable(const GameEndRecord& end) {
        for (const Player& player : kPlayers) {
            harness.SetScore(player.chair, player.score + end.lGameScore[player.chair]);
            harness.SetStatus(player.chair, US_SIT);
        }
    }

    Referee referee;
};

TEST_F(DemoGame, IsDealtFromOneDeckAndWrittenAsTheCommittedTableFile) {
    std::vector<BYTE> dealt = kBottomCards;
    for (const std::vector<BYTE>& hand : kDealtHands) {
        EXPECT_EQ(hand.size(), NORMAL_COUNT);
        dealt.insert(dealt.end(), hand.begin(), hand.end());
    }
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, FullDeck());
    EXPECT_NE(std::find(kDealtHands[kFirstCaller].begin(), kDealtHands[kFirstCaller].end(), kFaceUpCard),
              kDealtHands[kFirstCaller].end());

    SeatTheTable();
    WaitAndGetReady();
    DealAndCall();
    PlayOut();
    harness.Advance(kEndAnimation);
    ASSERT_TRUE(Engine().GameEnded());
    EXPECT_TRUE(View().m_resultShown);
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";

    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Corlith", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

constexpr int kCardWidth = 78;
constexpr int kCardHeight = 105;

// The top left corner of the card shows at `at`, pixel for pixel as the card sheet has it.
bool ShowsCardCorner(const ViewImage& view, const QImage& sheet, BYTE card, CPoint at) {
    const int left = ((card & MASK_VALUE) - 1) * kCardWidth;
    const int top = (card >> 4) * kCardHeight;
    int opaque = 0;
    for (int y = 2; y < 38; ++y) {
        for (int x = 2; x < 18; ++x) {
            const QRgb expected = sheet.pixel(left + x, top + y);
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++opaque;
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    return opaque > 0;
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
    ASSERT_EQ(table.client, "Corlith");
    ASSERT_FALSE(table.records.empty());

    // The first round: the banker's straight on the right, the left player's higher one over it.
    AdvanceTo(PlayTime(1) + 500);
    const ViewImage shot = harness.RenderView();
    const QImage sheet =
        QImage(QStringLiteral("Corlith/Images/base/card.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(sheet.isNull());
    const std::pair<WORD, std::vector<BYTE>> rows[] = {{RIGHT, SortedCards("3d 4c 5d 6h 7s")},
                                                       {LEFT, SortedCards("5c 6s 7d 8h 9c")}};
    for (const auto& [chair, cards] : rows) {
        const WORD seat = harness.Frame().SwitchViewChair(chair);
        ASSERT_EQ(View().m_playedCounts[seat], CountOf(cards)) << "seat " << seat;
        for (int i = 0; i < CountOf(cards); ++i) {
            const CPoint at = View().m_rowOrigin[seat] + CSize(20 * i, 0);
            EXPECT_TRUE(ShowsCardCorner(shot, sheet, cards[i], at))
                << CardName(cards[i]) << " at seat " << seat;
        }
    }
    EXPECT_EQ(View().m_handCardControl.GetCardCount(), NORMAL_COUNT) << "the watched hand, face down";

    AdvanceTo(table.records.back().at + kEndAnimation);
    EXPECT_TRUE(Engine().GameEnded());
    EXPECT_TRUE(View().m_resultShown);
    EXPECT_EQ(View().m_ownScore, -BASE_SCORE * kBankerCall * 2);
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Corlith::testing
