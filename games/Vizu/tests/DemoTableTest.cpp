// The demo table: one whole game as the server sends it, watched from chair 0 looking on with the
// player's permission, written as the table file the program opens; and that file played back through
// the frame, with its device frames, to its end.
//
// The committed Vizu.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "CardText.h"
#include "ViewPixels.h"
#include "VizuTable.h"

#include "testing/DemoTable.h"
#include "tovrel/TableFile.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Vizu::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::ViewImage;

// The path comes from the build. The game test compares its recording with this file, and the
// playback test reads it, so both work on the same table.
constexpr const char* kDemoTableFile = VIZU_DEMO_TABLE_SOURCE;
// Part of the comparison with the committed file, so a change to this text also requires writing
// the file anew.
constexpr const char* kFileHeader =
    "# Vizu's demo table: one game watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

// The watched chair calls, the right player robs and becomes the banker; the watched chair is a farmer.
constexpr WORD kBanker = RIGHT;
// Must be the chair that answers first in DealCallAndRob, since the start record names it as both
// start and current chair.
constexpr WORD kFirstCaller = ME;
// With the two multiples below and the one bomb, the stake is 10 * 3 * 2 * 2 = 120.
constexpr DWORD kBaseScore = 10;
constexpr WORD kInitialMultiple = 3;
constexpr WORD kRobMultiple = 2;

// One deck: 17 cards a chair and the three back cards.
const std::array<std::string_view, GAME_PLAYER> kDealt = {
    "4s 5s 6h 6s 7s 8h Ts Js Qh Qs Kh Ks Ah As 2h 2s bj",
    "3d 3c 3h 4d 4c 4h Td Jd Qd 9d 9c 9h 9s 5d 7h 8s 8d",
    "5c 5h 6c 6d 7c 7d 8c Tc Th Jc Jh Qc Kc Ac 2c sj 3s",
};
// Added to the right player's 17 cards they make 20, which the seven plays of that chair in kMoves
// use up exactly: 6 + 5 + 1 + 4 + 1 + 1 + 2.
constexpr std::string_view kBackCards = "Kd Ad 2d";
// Doubling answers (1 doubles, 2 does not), in the order the server reports them.
const std::pair<WORD, BYTE> kDoubles[] = {{ME, 1}, {LEFT, 2}, {RIGHT, 1}};

// One seat as the server would announce it before the game.
struct Player {
    WORD chair;
    const char16_t* name;
    // The score before the game. EndTheGame adds the result to it: 1260 - 480, 2310 + 720 and 880
    // - 240.
    INT64 score;
    BYTE gender;
    WORD avatar;
};
const Player kPlayers[] = {
    {ME, u"小雨", 1260, GENDER_MALE, 3},
    {RIGHT, u"阿兰", 2310, GENDER_FEMALE, 7},
    {LEFT, u"老周", 880, GENDER_MALE, 12},
};

// A play, or a pass when it names no cards.
struct Move {
    WORD chair;
    std::string_view cards;
};
// The order is bound by the Referee: chairs follow each other as NextChair gives them, a lead is
// not passed, and the last play must empty a hand. Playback also finds plays by their position
// here, so inserting one shifts the numbers given to PlayTime.
const Move kMoves[] = {
    // The banker's plane: nobody answers, the round goes to it by passes.
    {RIGHT, "3d 3c 3h 4d 4c 4h"},
    {LEFT, ""},
    {ME, ""},
    // The highest straight, unanswered too.
    {RIGHT, "Td Jd Qd Kd Ad"},
    {LEFT, ""},
    {ME, ""},
    // Singles up to the big joker, and the banker's bomb of nines over it.
    {RIGHT, "5d"},
    {LEFT, "Kc"},
    {ME, "2h"},
    {RIGHT, ""},
    {LEFT, "sj"},
    {ME, "bj"},
    {RIGHT, "9d 9c 9h 9s"},
    {LEFT, ""},
    {ME, ""},
    {RIGHT, "7h"},
    {LEFT, "Tc"},
    {ME, "Ah"},
    {RIGHT, "2d"},
    {LEFT, ""},
    {ME, ""},
    // The banker goes out with a pair.
    {RIGHT, "8s 8d"},
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 600;
// Has to outlast the dealing animation, because DealCallAndRob asserts right after it that the
// view is no longer dealing.
constexpr DWORD kDealTime = 13 * 180 + 111 * CTovrelViewD3D::FrameInterval + 400;
constexpr DWORD kAnswerPause = 1500;
// Has to outlast the turning of the back cards, which is asserted in the same way.
constexpr DWORD kTurnOver = 4 * 180 + 800;
constexpr DWORD kFirstLeadPause = 2000;
constexpr DWORD kPassPause = 1200;
constexpr DWORD kNewRoundPause = 1600;
// Used after a plane, bomb or rocket, and before the end of the game, so that the next record does
// not cut the picture short.
constexpr DWORD kAnimationPause = 1800;
constexpr DWORD kEndPause = 3000;

// A single waits 1300 ms and the six-card plane 1800 ms.
DWORD ThinkTime(const Cards& cards) {
    return 1200 + 100 * static_cast<DWORD>(cards.size());
}

// Play runs 0, 1, 2 and back to 0, which is ME, RIGHT, LEFT.
WORD NextChair(WORD chair) {
    return static_cast<WORD>((chair + 1) % GAME_PLAYER);
}

// Four suits of 13 and two jokers give 54 bytes. They are sorted as plain numbers, not by card
// rank, to match the same sort of the dealt cards in the test.
Cards FullDeck() {
    Cards deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    deck.push_back(SMALL_JOKER);
    deck.push_back(BIG_JOKER);
    std::sort(deck.begin(), deck.end());
    return deck;
}

// Keeps the hands and the turn as the server does, and checks every move by the client's own rules.
class Referee {
public:
    // Nobody has the turn yet: m_current stays NO_CHAIR until the back cards go to the banker, so
    // a play before that fails as out of turn.
    Referee() {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            m_hands[chair] = ParseCards(kDealt[chair]);
        }
    }
    // Makes the banker's hand 20 cards and gives it the first lead. It must run before the first
    // play, since kMoves uses the king, ace and two of diamonds from here.
    void GiveBackCards(WORD banker) {
        const Cards back = ParseCards(kBackCards);
        m_hands[banker].insert(m_hands[banker].end(), back.begin(), back.end());
        m_current = banker;
    }
    const Cards& Hand(WORD chair) const { return m_hands[chair]; }
    WORD Bombs() const { return m_bombs; }
    BYTE TypeOf(const Cards& cards) const { return m_rules.GetCardType(cards.data(), CountOf(cards)); }

    // From the hand of the chair whose turn it is, a card type, beating the turn play.
    void Play(WORD chair, const Cards& cards) {
        EXPECT_EQ(chair, m_current) << "out of turn: " << CardsText(cards);
        EXPECT_NE(TypeOf(cards), CT_INVALID) << CardsText(cards);
        // An empty turn is a lead, which any valid card type may open.
        if (!m_turn.empty()) {
            EXPECT_TRUE(m_rules.CompareCard(m_turn.data(), cards.data(), CountOf(m_turn), CountOf(cards)))
                << CardsText(cards) << " does not beat " << CardsText(m_turn);
        }
        Cards& hand = m_hands[chair];
        // RemoveCards works on the plain array and cannot shorten the vector, so the line after it
        // cuts off the freed places at the end.
        EXPECT_TRUE(m_rules.RemoveCards(cards.data(), CountOf(cards), hand.data(), CountOf(hand)))
            << "chair " << chair << " does not hold " << CardsText(cards);
        hand.resize(hand.size() - cards.size());
        const BYTE type = TypeOf(cards);
        // Counted for the stake, which EndTheGame doubles once for each.
        if (type == CT_BOMB || type == CT_ROCKET) {
            ++m_bombs;
        }
        m_turn = cards;
        m_turnChair = chair;
        m_current = NextChair(chair);
    }
    // True when the pass ends the round.
    bool Pass(WORD chair) {
        EXPECT_EQ(chair, m_current) << "a pass out of turn";
        EXPECT_FALSE(m_turn.empty()) << "chair " << chair << " passes a lead";
        // After the right player's play, m_turnChair is 1: the pass of chair 2 moves the turn to
        // 0, and the pass of chair 0 moves it to 1, which ends the round.
        m_current = NextChair(chair);
        if (m_current != m_turnChair) {
            return false;
        }
        // Clearing the turn is what lets the same chair lead next with any type, and what makes a
        // further pass an error.
        m_turn.clear();
        return true;
    }

    // The rules take counts as bytes; the largest hand here has 20 cards.
    static BYTE CountOf(const Cards& cards) { return static_cast<BYTE>(cards.size()); }

private:
    CRuleLogic m_rules;
    std::array<Cards, GAME_PLAYER> m_hands;
    // The play to beat, empty when the next chair leads.
    Cards m_turn;
    // Who laid m_turn. The round is over when the turn comes back to this chair.
    WORD m_turnChair = NO_CHAIR;
    WORD m_current = NO_CHAIR;
    WORD m_bombs = 0;
};

// Takes its own copy, so the caller's cards keep their order. The rules read plays in this order,
// and the hand row shows its cards in it.
Cards Sorted(Cards cards) {
    CRuleLogic().SortCardList(cards.data(), static_cast<BYTE>(cards.size()), ST_BY_VALUE);
    return cards;
}

class DemoTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    // Declared before the harness because the harness is built from it: members are built in this
    // order and destroyed in the reverse one.
    CClientApp app;
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
};

// --- the recorded game ---

class DemoGame : public DemoTable {
protected:
    // The players sit down before the client starts, so it finds a full table. The two flags at
    // the end make the user a looker who is allowed to see the cards.
    void SeatTheTable() {
        for (const Player& player : kPlayers) {
            ASSERT_TRUE(
                harness.Seat(player.chair, player.name, player.score, US_SIT, player.gender, player.avatar));
        }
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, true, true);
    }
    // Moves the harness's clock and draws the frames in between. The times in the table file come
    // from these waits.
    void Wait(DWORD milliseconds) { harness.AdvanceWithFrames(milliseconds); }

    // The watched chair gets ready last, so the others are seen to be waiting for it.
    void WaitAndGetReady() {
        Wait(kFreeAt);
        auto free = ZeroedRecord<StatusFreeRecord>();
        free.baseScore = kBaseScore;
        free.clocks = {15, 15, 15, 20, 30, 20};
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
        for (WORD chair : {RIGHT, LEFT, ME}) {
            Wait(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
    }

    void DealCallAndRob() {
        Wait(kReadyPause);
        auto start = ZeroedRecord<GameStartRecord>();
        start.startChair = kFirstCaller;
        start.currentChair = kFirstCaller;
        start.initialMultiple = kInitialMultiple;
        // The start record carries the watched chair's 17 cards and no others; the other hands
        // exist just in the referee.
        const Cards own = ParseCards(kDealt[ME]);
        std::copy(own.begin(), own.end(), start.cards);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
        // The seats turn to playing after the start record, one by one.
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        Wait(kDealTime);
        ASSERT_FALSE(View().Dealing());

        Wait(kAnswerPause);
        auto call = ZeroedRecord<CallResultRecord>();
        call.answerChair = kFirstCaller;
        call.nextChair = RIGHT;
        call.answer = 1;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_RESULT, call));
        Wait(kAnswerPause);
        // The right player's rob makes it the banker at once, but the left player is still asked.
        auto rob = ZeroedRecord<RobResultRecord>();
        rob.robMultiple = kRobMultiple;
        rob.bankerChair = kBanker;
        rob.answerChair = RIGHT;
        rob.nextChair = LEFT;
        rob.answer = 1;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ROB_RESULT, rob));
        Wait(kAnswerPause);
        auto noRob = ZeroedRecord<RobResultRecord>();
        noRob.robMultiple = kRobMultiple;
        noRob.bankerChair = kBanker;
        noRob.answerChair = LEFT;
        // No next chair means that the robbing is over. The answer 2 is a no, and the banker
        // stays.
        noRob.nextChair = NO_CHAIR;
        noRob.answer = 2;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ROB_RESULT, noRob));
    }

    void BackCardsAndDoubles() {
        Wait(kAnswerPause);
        auto banker = ZeroedRecord<BankerInfoRecord>();
        banker.bankerChair = kBanker;
        banker.currentChair = kBanker;
        banker.backCardMultiple = 1;
        const Cards back = ParseCards(kBackCards);
        std::copy(back.begin(), back.end(), banker.backCards);
        banker.doubleRight[0] = banker.doubleRight[1] = banker.doubleRight[2] = 1;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, banker));
        // The referee learns of the back cards together with the client, before any move is
        // checked.
        referee.GiveBackCards(kBanker);
        Wait(kTurnOver);
        ASSERT_FALSE(View().BackCardTurning());
        // The chairs answer in the order of kDoubles. Its answers also set the payments in
        // EndTheGame, so the record sent and the scores agree.
        for (const auto& [chair, answer] : kDoubles) {
            Wait(kAnswerPause);
            auto doubled = ZeroedRecord<DoubleResultRecord>();
            doubled.chair = chair;
            doubled.answer = answer;
            ASSERT_TRUE(harness.DeliverGame(SUB_S_DOUBLE_RESULT, doubled));
        }
        Wait(kAnswerPause);
        auto begin = ZeroedRecord<PlayBeginRecord>();
        begin.bankerChair = kBanker;
        begin.currentChair = kBanker;
        // The banker's hand is unknown to this client: zeros.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAY_BEGIN, begin));
        Wait(kFirstLeadPause);
    }

    // Walks through kMoves, lets the referee check a move, then delivers the matching record. The
    // variable pause carries the shortest wait a move imposes on the one after it: a pass after
    // the plane waits max(1800, 1200) = 1800 ms.
    void PlayOut() {
        DWORD pause = 0;
        for (const Move& move : kMoves) {
            const Cards cards = Sorted(ParseCards(move.cards));
            if (cards.empty()) {
                Wait(std::max(pause, kPassPause));
                // The referee must see the pass before the record is filled in, since it decides
                // whether the round ends.
                const bool newRound = referee.Pass(move.chair);
                auto pass = ZeroedRecord<PassCardRecord>();
                pass.passChair = move.chair;
                pass.nextChair = NextChair(move.chair);
                pass.newRound = newRound ? 1 : 0;
                ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, pass));
                pause = newRound ? kNewRoundPause : 0;
                continue;
            }
            Wait(std::max(pause, ThinkTime(cards)));
            referee.Play(move.chair, cards);
            auto play = ZeroedRecord<OutCardRecord>();
            play.cardCount = static_cast<BYTE>(cards.size());
            play.outChair = move.chair;
            play.nextChair = NextChair(move.chair);
            std::copy(cards.begin(), cards.end(), play.cards);
            // The record goes out cut to the cards played, its head and then one byte a card, so a
            // single is not sent with empty places behind it.
            const WORD size = static_cast<WORD>(OUT_CARD_HEAD + cards.size());
            const auto bytes = orvanta::BytesWithoutPadding(play);
            ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, std::span<const BYTE>(bytes.data(), size)));
            const BYTE type = referee.TypeOf(cards);
            pause = type == CT_BOMB || type == CT_ROCKET || type == CT_PLANE ? kAnimationPause : 0;
            // The first empty hand ends the game, and moves listed after it would not be sent.
            if (referee.Hand(move.chair).empty()) {
                Wait(kAnimationPause);
                EndTheGame();
                return;
            }
        }
        // Reached when kMoves runs out while every hand still holds cards.
        FAIL() << "nobody went out";
    }

    // The banker won: each farmer pays the stake times their own and the banker's doubling.
    void EndTheGame() {
        // The shift doubles the stake once for each bomb. One bomb of nines gives 60 * 2 = 120.
        const INT64 stake =
            INT64(kBaseScore) * kInitialMultiple * kRobMultiple * (INT64(1) << referee.Bombs());
        // The banker's own doubling, fixed at 2 because kDoubles has the right player answering 1.
        const INT64 bankerDouble = 2;
        auto end = ZeroedRecord<GameEndRecord>();
        end.baseScore = kBaseScore;
        INT64 bankerScore = 0;
        // The hands left are packed one behind the other in chair order: 14 cards of chair 0 from
        // place 0, none of the banker, 14 cards of chair 2 from place 14.
        BYTE offset = 0;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            const Cards& hand = referee.Hand(chair);
            end.cardCount[chair] = static_cast<BYTE>(hand.size());
            std::copy(hand.begin(), hand.end(), end.cards + offset);
            offset = static_cast<BYTE>(offset + hand.size());
            if (chair == kBanker) {
                continue;
            }
            // The result is used without a check against the end, so kDoubles must hold an entry
            // for every farmer.
            const BYTE own = std::find_if(std::begin(kDoubles), std::end(kDoubles), [chair](const auto& d) {
                                 return d.first == chair;
                             })->second;
            // The watched chair doubled and pays 120 * 2 * 2 = 480; the left player did not and
            // pays 240. The banker collects 720.
            end.gameScore[chair] = -stake * bankerDouble * (own == 1 ? 2 : 1);
            bankerScore -= end.gameScore[chair];
        }
        end.gameScore[kBanker] = bankerScore;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
        INT64 sum = 0;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            sum += end.gameScore[chair];
            scores[chair] = end.gameScore[chair];
        }
        EXPECT_EQ(sum, 0) << "the scores sum to zero";
        Wait(kEndPause);
        for (const Player& player : kPlayers) {
            // The new totals and seat states come after the end record, as separate changes with a
            // pause before them.
            harness.SetScore(player.chair, player.score + end.gameScore[player.chair]);
            harness.SetStatus(player.chair, US_SIT);
        }
        Wait(kEndPause);
    }

    Referee referee;
    // Kept from EndTheGame so that the test can compare the score window with what was sent.
    INT64 scores[GAME_PLAYER] = {};
};

TEST_F(DemoGame, IsDealtFromOneDeckRefereedAndWrittenAsTheCommittedTableFile) {
    Cards dealt = ParseCards(kBackCards);
    for (const std::string_view hand : kDealt) {
        const Cards cards = ParseCards(hand);
        EXPECT_EQ(cards.size(), NORMAL_COUNT);
        dealt.insert(dealt.end(), cards.begin(), cards.end());
    }
    std::sort(dealt.begin(), dealt.end());
    // Equal sorted lists prove that no card is dealt twice and none is left out.
    EXPECT_EQ(dealt, FullDeck());

    SeatTheTable();
    WaitAndGetReady();
    DealCallAndRob();
    BackCardsAndDoubles();
    PlayOut();
    EXPECT_EQ(referee.Bombs(), 1);
    EXPECT_EQ(Engine().GetGameStatus(), GS_FREE);
    EXPECT_EQ(View().m_scoreWindow.Data().gameScore[kBanker], scores[kBanker]);
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    // A record the client refuses leaves a line with this word in the log, so the recording may
    // not contain one.
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    // Compares the session that the harness recorded on the way, together with the file header,
    // with the committed file.
    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Vizu", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame with its device frames ---

class DemoPlayback : public DemoTable {
protected:
    // An unreadable file stops here with the parser's message. The client has to be started before
    // the table is played into it.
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
            // n counts down on plays alone, because && reaches n-- after the kind and the record
            // number have matched. PlayTime(0) is the first play.
            if (record.kind == TableRecord::Kind::Game && record.sub == SUB_S_OUT_CARD && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no play " << n;
        return 0;
    }
    // The time must not lie before the time already played: both are unsigned, and the difference
    // would wrap to a huge wait. The test therefore visits its moments in order.
    void AdvanceTo(DWORD at) { harness.AdvanceWithFrames(at - harness.Frame().Elapsed()); }

    TableFile table;
};

TEST_F(DemoPlayback, ShowsThePlaysByTheirPixelsAndEndsWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Vizu");
    ASSERT_FALSE(table.records.empty());
    const QImage small = ResourcePicture("GAME_CARD_SMALL");
    const QImage big = ResourcePicture("GAME_CARD");

    // The plane, landed in the banker's pile on the right, and the watched hand face up.
    AdvanceTo(PlayTime(0) + 800);
    ViewImage shot = harness.RenderView();
    // Rows count from the left: 0 is the left player, 1 the own seat, 2 the right player, which is
    // chair 1.
    const CCardControl& pile = View().m_playedRow[2];
    ASSERT_EQ(pile.GetCardCount(), 6);
    for (BYTE i = 0; i < pile.GetCardCount(); ++i) {
        EXPECT_TRUE(ShowsCard(shot, small, CARD_SMALL, pile.GetCardItem(i)->card, CardAt(pile, i))) << int(i);
    }
    const CCardControl& hand = View().m_handRow[OWN_SEAT];
    ASSERT_EQ(hand.GetCardCount(), NORMAL_COUNT);
    EXPECT_TRUE(hand.m_faceUp) << "watched with permission";
    // The hand row is sorted by value, so the dealt text has to be sorted too before the two are
    // compared place by place.
    const Cards watched = Sorted(ParseCards(kDealt[ME]));
    for (BYTE i = 0; i < hand.GetCardCount(); ++i) {
        EXPECT_EQ(hand.GetCardItem(i)->card, watched[i]);
        EXPECT_TRUE(ShowsCard(shot, big, CARD_BIG, watched[i], CardAt(hand, i))) << int(i);
    }

    // The left player's small joker and the watched chair's big joker over it.
    AdvanceTo(PlayTime(6) + 800);
    shot = harness.RenderView();
    EXPECT_TRUE(ShowsCard(shot, small, CARD_SMALL, SMALL_JOKER, CardAt(View().m_playedRow[0], 0)));
    EXPECT_TRUE(ShowsCard(shot, small, CARD_SMALL, BIG_JOKER, CardAt(View().m_playedRow[1], 0)));

    // Half a second past the last record, so that it has been delivered too.
    AdvanceTo(table.records.back().at + 500);
    EXPECT_EQ(Engine().GetGameStatus(), GS_FREE);
    EXPECT_EQ(harness.Frame().Session().records.size(), table.records.size()) << "every record delivered";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Vizu::testing
