// The demo table: one whole game of four as the server sends it, watched from chair 1 (looking on),
// written as the table file the program opens with --table; and that file played back through the
// frame to its end.
//
// The committed Quessa.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
//
// The referee keeps the real hands as the server does and checks every action against the client's
// rules: the cards come from one deck, each action is one the operation buttons offer for that hand,
// each hand's value is the client's GetCardType, and the game is settled against the banker's value:
// a bust hand loses; otherwise a bust banker pays; otherwise the higher rank wins and equal ranks
// push (ranks: points 2..21, three sevens as 21, a two-card 21 above 21, five or more cards above
// all). A winning or losing hand moves its stake (doubles included); insurance pays twice its stake
// against a banker's two-card 21 and is lost otherwise. The scores balance: they add up to 0.
#include "testing/DemoTable.h"
#include "QuessaTable.h"

#include "tovrel/TableFile.h"

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>

namespace Quessa::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;

constexpr const char* kDemoTableFile = QUESSA_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Quessa's demo table: one game of four watched from chair 1. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

constexpr WORD kBanker = 3;
constexpr WORD kWatched = 1;
constexpr INT64 kCell = 10;
constexpr INT64 kMaxBet = 1000;

// The deal, two cards a chair in the order they are dealt to each.
const std::array<std::array<BYTE, 2>, GAME_PLAYER> kDealt = {
    {{Heart(9), Club(2)}, {Spade(8), Diamond(8)}, {Spade(J), Heart(7)}, {Club(6), Spade(A)}}};
const std::array<INT64, GAME_PLAYER> kBets = {40, 30, 30, 0};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 500;
constexpr DWORD kBetPause = 1200;
constexpr DWORD kDealTime = 2000;
constexpr DWORD kThinkTime = 1500;
constexpr DWORD kEchoPause = 700;
constexpr DWORD kEndPause = 1500;

// What a hand may do now, as the operation buttons offer it.
struct Offer {
    bool hit = false;
    bool stand = false;
    bool doubleDown = false;
    bool split = false;
    bool insure = false;
};

struct Hand {
    std::vector<BYTE> cards;
    bool stopped = false;
    bool doubled = false;
    bool insured = false;
    INT64 stake = 0;
    INT64 insurance = 0;
};

class Referee {
public:
    Referee() {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            m_hands[chair][0].cards = {kDealt[chair][0], kDealt[chair][1]};
            m_hands[chair][0].stake = kBets[chair];
            Use(kDealt[chair][0]);
            Use(kDealt[chair][1]);
        }
    }

    const Hand& HandOf(WORD chair, WORD hand) const { return m_hands[chair][hand]; }
    BYTE Value(WORD chair, WORD hand) const {
        const std::vector<BYTE>& cards = m_hands[chair][hand].cards;
        return m_rules.GetCardType(cards.data(), static_cast<BYTE>(cards.size()), HasSplit(chair));
    }
    // The hand that acts: hand 1 once hand 0 has stood.
    WORD Current(WORD chair) const { return m_hands[chair][0].stopped ? 1 : 0; }

    // The operation buttons' rules for the chair's current hand.
    Offer Offered(WORD chair) const {
        Offer offer;
        const bool banker = chair == kBanker;
        if (banker != m_playersDone) {
            return offer;
        }
        const WORD current = Current(chair);
        const Hand& hand = m_hands[chair][current];
        const Hand& first = m_hands[chair][0];
        const bool second = HasSplit(chair);
        if ((first.stopped && m_hands[chair][1].stopped) || (first.doubled && !second) ||
            (first.doubled && m_hands[chair][1].doubled) || hand.cards.empty()) {
            return offer;
        }
        const BYTE shown =
            m_rules.GetCardType(hand.cards.data() + 1, static_cast<BYTE>(hand.cards.size() - 1), true);
        if (shown == CT_BUST || shown == 21 || shown == CT_THREE_SEVENS) {
            return offer;
        }
        offer.stand = true;
        const BYTE value =
            m_rules.GetCardType(hand.cards.data(), static_cast<BYTE>(hand.cards.size()), false);
        offer.hit = (value >= 2 && value <= 20) || value > CT_BLACK_JACK;
        if (banker) {
            return offer;
        }
        const std::vector<BYTE>& bankerCards = m_hands[kBanker][0].cards;
        offer.doubleDown = hand.cards.size() == 2;
        offer.split =
            !second && first.cards.size() == 2 && (first.cards[0] & 0x0F) == (first.cards[1] & 0x0F);
        offer.insure = hand.cards.size() == 2 && !hand.insured && bankerCards.size() == 2 &&
                       (bankerCards[1] & 0x0F) == 1;
        return offer;
    }

    void Hit(WORD chair, BYTE card) {
        EXPECT_TRUE(Offered(chair).hit) << "chair " << chair << " may not hit";
        Use(card);
        m_hands[chair][Current(chair)].cards.push_back(card);
    }
    void Double(WORD chair, BYTE card) {
        EXPECT_TRUE(Offered(chair).doubleDown) << "chair " << chair << " may not double";
        Use(card);
        Hand& hand = m_hands[chair][Current(chair)];
        hand.cards.push_back(card);
        hand.doubled = true;
        hand.stake *= 2;
    }
    void Insure(WORD chair) {
        EXPECT_TRUE(Offered(chair).insure) << "chair " << chair << " may not insure";
        Hand& hand = m_hands[chair][Current(chair)];
        hand.insured = true;
        hand.insurance = hand.stake / 2;
    }
    // Hand 0 keeps the second card, hand 1 the first; each takes one new card under the kept one.
    void Split(WORD chair, BYTE card0, BYTE card1) {
        EXPECT_TRUE(Offered(chair).split) << "chair " << chair << " may not split";
        Use(card0);
        Use(card1);
        Hand& first = m_hands[chair][0];
        Hand& second = m_hands[chair][1];
        second.cards = {card1, first.cards[0]};
        second.stake = first.stake;
        first.cards = {card0, first.cards[1]};
    }
    // A stand the player chooses.
    void Stand(WORD chair) {
        EXPECT_TRUE(Offered(chair).stand) << "chair " << chair << " may not stand";
        m_hands[chair][Current(chair)].stopped = true;
    }
    // A stand the server makes: a doubled, bust or 21 hand is finished.
    void Finish(WORD chair) {
        const WORD current = Current(chair);
        const BYTE value = Value(chair, current);
        EXPECT_TRUE(m_hands[chair][current].doubled || value == CT_BUST || value == 21 ||
                    value == CT_BLACK_JACK)
            << "the server stands chair " << chair << " at " << int(value);
        m_hands[chair][current].stopped = true;
    }
    void PlayersDone() {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (chair != kBanker) {
                EXPECT_TRUE(m_hands[chair][0].stopped && (!HasSplit(chair) || m_hands[chair][1].stopped))
                    << chair;
            }
        }
        m_playersDone = true;
    }

    std::array<INT64, GAME_PLAYER> Settle() const {
        std::array<INT64, GAME_PLAYER> scores{};
        const BYTE banker = Value(kBanker, 0);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (chair == kBanker) {
                continue;
            }
            for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
                const Hand& played = m_hands[chair][hand];
                if (played.cards.empty()) {
                    continue;
                }
                const int result = Compare(Value(chair, hand), banker);
                INT64 score = result * played.stake;
                score += banker == CT_BLACK_JACK ? 2 * played.insurance : -played.insurance;
                scores[chair] += score;
                scores[kBanker] -= score;
            }
        }
        return scores;
    }

private:
    bool HasSplit(WORD chair) const { return !m_hands[chair][1].cards.empty(); }
    static int Rank(BYTE value) {
        if (value == CT_BUST) {
            return 0;
        }
        if (value == CT_THREE_SEVENS) {
            return 21;
        }
        return value == CT_BLACK_JACK ? 50 : value > CT_BLACK_JACK ? 60 : value;
    }
    // +1 the player wins, -1 the banker, 0 a push.
    static int Compare(BYTE player, BYTE banker) {
        if (player == CT_BUST) {
            return -1;
        }
        if (banker == CT_BUST) {
            return 1;
        }
        return Rank(player) > Rank(banker) ? 1 : Rank(player) < Rank(banker) ? -1 : 0;
    }
    void Use(BYTE card) {
        EXPECT_TRUE(std::find(m_used.begin(), m_used.end(), card) == m_used.end())
            << "card " << int(card) << " twice";
        const std::vector<BYTE> deck = StandardDeck();
        EXPECT_TRUE(std::find(deck.begin(), deck.end(), card) != deck.end()) << int(card);
        m_used.push_back(card);
    }

    CRuleLogic m_rules;
    std::array<std::array<Hand, HAND_COUNT>, GAME_PLAYER> m_hands;
    std::vector<BYTE> m_used;
    bool m_playersDone = false;
};

const std::array<INT64, GAME_PLAYER> kStartScores = {2000, 1260, 1500, 5000};

class DemoTable : public ::testing::Test {
protected:
    static HarnessOptions Options() {
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        return options;
    }
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    void ExpectNoRejectedRecord() {
        for (const std::string& line : harness.FrameLog()) {
            EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
        }
    }
    CClientApp app;
    TableHarness harness{app, Options()};
};

// --- the recorded game ---

class DemoGame : public DemoTable {
protected:
    void SeatTheTable() {
        const char16_t* names[GAME_PLAYER] = {u"小雨", u"阿兰", u"老周", u"大庄"};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            ASSERT_TRUE(harness.Seat(chair, names[chair], kStartScores[chair], US_SIT,
                                     chair % 2 == 0 ? GENDER_MALE : GENDER_FEMALE,
                                     static_cast<WORD>(3 + chair)));
        }
        ASSERT_TRUE(harness.Start());
        harness.SetMe(kWatched, true);
    }
    void Deliver(DWORD pause, WORD sub, const auto& record) {
        harness.Advance(pause);
        ASSERT_TRUE(harness.DeliverGame(sub, record)) << "sub " << sub;
    }
    void WaitBetAndDeal() {
        harness.Advance(kFreeAt);
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, std::span<const BYTE>()));
        for (WORD chair : {0, 2, 1, 3}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
        Deliver(kReadyPause, SUB_S_GAME_START, StartRecord(kBanker, kCell, kMaxBet));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        for (WORD chair : {2, 0, 1}) {
            Deliver(kBetPause, SUB_S_ADD_SCORE, BetRecord(chair, kBets[chair]));
        }
        // A looker sees every first card hidden.
        auto deal = ZeroedRecord<SendCardRecord>();
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            deal.cbHandCardData[chair][1] = kDealt[chair][1];
        }
        Deliver(kBetPause, SUB_S_SEND_CARD, deal);
        harness.Advance(kDealTime);
    }
    void PlayThePlayers() {
        // The banker shows an ace: chair 2 insures and stands on 17.
        referee.Insure(2);
        Deliver(kThinkTime, SUB_S_INSURE, InsuranceRecord(2, referee.HandOf(2, 0).insurance));
        // Chair 0 doubles its 11 and draws to 21; the server finishes the doubled hand.
        referee.Double(0, Diamond(K));
        Deliver(kThinkTime, SUB_S_DOUBLE_SCORE, DoubleRecord(0, Diamond(K), kBets[0]));
        referee.Finish(0);
        Deliver(kEchoPause, SUB_S_STOP_CARD, StopRecord(0));
        // Chair 1 splits its eights: 3 and 8 draw a ten to 21, 6 and 8 a king to a bust.
        referee.Split(1, Club(3), Diamond(6));
        Deliver(kThinkTime, SUB_S_SPLIT_CARD, SplitRecord(1, 0, 0, kBets[1]));
        referee.Hit(1, Heart(10));
        Deliver(kThinkTime, SUB_S_GET_CARD, HitRecord(1, Heart(10)));
        referee.Finish(1);
        Deliver(kEchoPause, SUB_S_STOP_CARD, StopRecord(1));
        referee.Hit(1, Club(K));
        Deliver(kThinkTime, SUB_S_GET_CARD, HitRecord(1, Club(K)));
        EXPECT_EQ(referee.Value(1, 1), CT_BUST);
        referee.Finish(1);
        Deliver(kEchoPause, SUB_S_STOP_CARD, StopRecord(1));
        referee.Stand(2);
        referee.PlayersDone();
        Deliver(kThinkTime, SUB_S_STOP_CARD, StopRecord(2, true));
    }
    void PlayTheBankerAndEnd() {
        EXPECT_EQ(referee.Value(kBanker, 0), 17);
        referee.Hit(kBanker, Spade(4));
        Deliver(kThinkTime, SUB_S_GET_CARD, HitRecord(kBanker, Spade(4)));
        EXPECT_EQ(referee.Value(kBanker, 0), 21);
        referee.Finish(kBanker);
        Deliver(kEchoPause, SUB_S_STOP_CARD, StopRecord(kBanker));
        scores = referee.Settle();
        EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), INT64{0}), 0) << "the scores balance";
        auto end = ZeroedRecord<GameEndRecord>();
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            end.lGameScore[chair] = scores[chair];
            for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
                const auto& cards = referee.HandOf(chair, hand).cards;
                end.cbCardData[chair][hand] = cards.empty() ? 0 : cards[0];
            }
        }
        Deliver(kEndPause, SUB_S_GAME_END, end);
        harness.Advance(kEndPause);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetScore(chair, kStartScores[chair] + scores[chair]);
            harness.SetStatus(chair, US_SIT);
        }
        harness.Advance(kEndPause);
    }

    Referee referee;
    std::array<INT64, GAME_PLAYER> scores{};
};

TEST_F(DemoGame, IsPlayedByTheRulesAndWrittenAsTheCommittedTableFile) {
    SeatTheTable();
    WaitBetAndDeal();
    PlayThePlayers();
    PlayTheBankerAndEnd();
    EXPECT_EQ(scores, (std::array<INT64, GAME_PLAYER>{0, -30, -45, 75}));
    EXPECT_TRUE(View().m_scoreWindow.IsWindowVisible());
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    ExpectNoRejectedRecord();
    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Quessa", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

bool IsBluish(COLORREF pixel) {
    return GetBValue(pixel) > GetRValue(pixel) + 60;
}

// How much of a card's strip shows the back's blue.
double BackShare(const ViewImage& shot, const CRect& cards) {
    int blue = 0;
    int all = 0;
    for (int y = cards.top + 8; y < cards.bottom - 8; ++y) {
        for (int x = cards.left + 2; x < cards.left + 14; ++x) {
            blue += IsBluish(shot.Pixel(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(blue) / all;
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
    DWORD TimeOf(WORD sub, int n = 0) const {
        for (const TableRecord& record : table.records) {
            if (record.kind == TableRecord::Kind::Game && record.sub == sub && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no sub " << sub;
        return 0;
    }
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }
    WORD Seat(WORD chair) { return harness.Frame().SwitchViewChair(chair); }

    TableFile table;
};

TEST_F(DemoPlayback, PlaysToItsEndWithTheCardsAndScoresShown) {
    ASSERT_EQ(table.client, "Quessa");
    // After the split: the watched chair's two hands, each a hidden card and the shared eight.
    AdvanceTo(TimeOf(SUB_S_SPLIT_CARD) + 1000);
    for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
        BYTE cards[MAX_HAND_COUNT];
        ASSERT_EQ(View().Hand(Seat(kWatched), hand).GetCards(cards, MAX_HAND_COUNT), 2);
        EXPECT_EQ(cards[1], Diamond(8));
    }
    ViewImage shot = harness.RenderView();
    shot.Save("/tmp/quessa_demo_split.png");
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_GT(BackShare(shot, View().Hand(Seat(chair), 0).GetCardRect()), 0.5) << "chair " << chair;
    }

    AdvanceTo(table.records.back().at + 3000);
    shot = harness.RenderView();
    shot.Save("/tmp/quessa_demo_end.png");
    EXPECT_EQ(Engine().GetGameStatus(), GS_FREE);
    ASSERT_TRUE(View().m_scoreWindow.IsWindowVisible());
    // Every first card shows its face now.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_LT(BackShare(shot, View().Hand(Seat(chair), 0).GetCardRect()), 0.1) << "chair " << chair;
    }
    BYTE cards[MAX_HAND_COUNT];
    ASSERT_EQ(View().Hand(Seat(kBanker), 0).GetCards(cards, MAX_HAND_COUNT), 3);
    EXPECT_EQ(std::vector<BYTE>(cards, cards + 3), (std::vector<BYTE>{Club(6), Spade(A), Spade(4)}));
    EXPECT_EQ(View().m_cardType[Seat(kWatched)][0], 21);
    EXPECT_EQ(View().m_cardType[Seat(kWatched)][1], CT_BUST);
    // Four rows, each with its mark.
    CRect window;
    View().m_scoreWindow.GetWindowRect(&window);
    View().ScreenToClient(&window);
    for (int row = 0; row < SCORE_ROWS; ++row) {
        const CPoint mark = CGameScoreWindow::MarkCentre(row);
        EXPECT_EQ(shot.Pixel(window.left + mark.x - 14, window.top + mark.y), RGB(245, 240, 225))
            << "row " << row;
    }
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    ExpectNoRejectedRecord();
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Quessa::testing
