// The demo table: one whole game as the server sends it, watched from chair 0 (the banker) by a looker
// the player lets see the hand, written as the table file the program opens with --table; and that file
// played back through the frame to its end.
//
// The committed Fenrow.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
//
// The referee keeps the hands as the server does and checks every record against the client's rules.
// Its own small rules, where the client's rules decide nothing:
// - The deal is one set of two decks from a fixed shuffle: 25 cards a chair in turn, the last 8 the bottom.
// - Chair 2 calls with one level card, then chair 0 calls over it with a pair; chair 0 is the banker.
// - The banker buries its 8 lowest cards. A leader leads its highest card outside the trumps, else its
//   lowest trump: 25 tricks of one card a chair. Every other play is the rule logic's automatic follow.
// - A play can win the trick only with the lead's card type and length, in the lead's colour class or in
//   trumps; trumps beat the lead's suit, and otherwise the higher first card wins (the first of equals).
// - The attackers (chairs 1 and 3) take the 5s, 10s and kings of the tricks they win, and the bottom's
//   points twice when they win the last trick. Under 40 points the banker's team climbs two levels, under
//   80 one; the scores are the levels climbed, plus for the banker's team and minus for the attackers.
#include "testing/DemoTable.h"
#include "FenrowTable.h"
#include "ViewPixels.h"

#include "tovrel/TableFile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Fenrow::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::ViewImage;

// The path comes from a macro the build must define as a string literal. The recording test
// compares its session with this file, and the playback test reads the same file, so both halves
// depend on one copy.
constexpr const char* kDemoTableFile = FENROW_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Fenrow's demo table: one game watched from chair 0, the banker. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

// The chair's parity also names the team: IsAttacker and the level arrays use `kBanker & 1`. It is
// the chair the client watches from as well, so its hand is the one that goes into the start
// record.
constexpr WORD kBanker = 0;
constexpr WORD kFirstCaller = 2;
constexpr BYTE kLevel = 2;
// A new seed changes the whole deal, and not every deal suits the script: chair 2 must hold a
// level card, chair 0 a pair of them, and the attackers must stay under 80 points, or the test's
// checks fail.
constexpr std::uint32_t kShuffleSeed = 20261242;

struct Player {
    WORD chair;
    const char16_t* name;
    INT64 score;
    BYTE gender;
    WORD avatar;
};
// DealAndCall indexes this array by chair number, so the entries must stay in chair order.
const Player kPlayers[] = {
    {0, u"小雨", 1260, GENDER_MALE, 3},
    {1, u"阿兰", 2310, GENDER_FEMALE, 7},
    {2, u"老周", 880, GENDER_MALE, 12},
    {3, u"晓梅", 1540, GENDER_FEMALE, 5},
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 600;
// One interval more than there are cards. DealAndCall spends it in two halves, so the first call
// lands in the middle of the deal and the second comes after its end.
constexpr DWORD kDealTime = DEAL_INTERVAL * (DEAL_COUNT + 1);
constexpr DWORD kCallPause = 1500;
constexpr DWORD kBuryPause = 4000;
constexpr DWORD kFirstLeadPause = 1500;
constexpr DWORD kTrickPause = 1800;
// Long enough for the result delay and the result's animations, with three seconds over. Both
// tests wait this long after the game's last record before they look for the result.
constexpr DWORD kEndTime = RESULT_DELAY + 16 * ANIMATION_INTERVAL + 12 * ANIMATION_INTERVAL + 3000;

// Grows with the size of the play: one card takes 900 + 100 = 1000 ms.
DWORD ThinkTime(size_t cards) {
    return 900 + 100 * static_cast<DWORD>(cards);
}

std::string Hex(const std::vector<BYTE>& cards) {
    std::string text;
    for (BYTE card : cards) {
        // Two hex digits, a space and the terminating zero fill the four bytes exactly.
        char cell[4];
        std::snprintf(cell, sizeof cell, "%02X ", card);
        text += cell;
    }
    return text;
}

BYTE CountOf(const std::vector<BYTE>& cards) {
    return static_cast<BYTE>(cards.size());
}

// A card byte holds the suit in its high four bits and the value in its low four, so suit 1 with
// value 13 is 0x1D. Each copy gives 52 suit cards and two jokers, 108 cards in all, which is 4
// hands of 25 and a bottom of 8.
std::vector<BYTE> TwoDecks() {
    std::vector<BYTE> deck;
    for (int copy = 0; copy < 2; ++copy) {
        for (BYTE suit = 0; suit < 4; ++suit) {
            for (BYTE value = 1; value <= 13; ++value) {
                deck.push_back(static_cast<BYTE>(suit << 4 | value));
            }
        }
        deck.push_back(SMALL_JOKER);
        deck.push_back(BIG_JOKER);
    }
    return deck;
}

// Fisher-Yates over a linear congruential generator: the same deal in every build.
std::vector<BYTE> ShuffledDecks() {
    std::vector<BYTE> deck = TwoDecks();
    // The state is an unsigned 32-bit number, so the multiplication below wraps the same way on
    // each platform. A standard library distribution may give different numbers from one library
    // to another.
    std::uint32_t state = kShuffleSeed;
    for (size_t i = deck.size() - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped. The remainder lies in 0 to i, so a card may also stay where it is.
        std::swap(deck[i], deck[(state >> 8) % (i + 1)]);
    }
    return deck;
}

// Looks at the value bits alone, so suit does not matter: 0x05 gives 5, 0x1A gives 10 and 0x2D
// gives 10. A suit holds 25 points per deck, so the suits of both decks hold 200.
int PointsOf(const std::vector<BYTE>& cards) {
    int points = 0;
    for (BYTE card : cards) {
        const BYTE value = card & CARD_MASK_VALUE;
        points += value == 5 ? 5 : (value == 10 || value == 13) ? 10 : 0;
    }
    return points;
}

// Asks PointsOf about one card at a time, so the listed cards and the counted points cannot
// disagree. Order and duplicates are kept.
std::vector<BYTE> PointCardsOf(const std::vector<BYTE>& cards) {
    std::vector<BYTE> points;
    for (BYTE card : cards) {
        if (PointsOf({card}) > 0) {
            points.push_back(card);
        }
    }
    return points;
}

// Partners sit opposite each other, so they share parity. With the banker on chair 0, chairs 1 and
// 3 are the attackers.
bool IsAttacker(WORD chair) {
    return (chair & 1) != (kBanker & 1);
}

// Holds the true state of the game while DemoGame tells the client about it. The steps must come
// in order: the constructor deals, Call fixes the trumps and sorts the hands, GiveBottom and Bury
// exchange the banker's cards, then Lead or Follow picks each play, Play takes it from the hand
// and Winner judges the trick. From Call on, each hand stays sorted highest first with its lowest
// cards at the end, and Bury and Lead rely on that.
class Referee {
public:
    Referee() {
        const std::vector<BYTE> deck = ShuffledDecks();
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // Each hand is a slice of the shuffled deck: chair 1 gets positions 25 to 49. The
            // hands stay in deal order until Call, so the start record carries the banker's cards
            // unsorted.
            m_hands[chair].assign(deck.begin() + chair * DEAL_COUNT, deck.begin() + (chair + 1) * DEAL_COUNT);
        }
        m_bottom.assign(deck.end() - BOTTOM_COUNT, deck.end());
        m_rules.SetLevel(kLevel);
    }

    const std::vector<BYTE>& Hand(WORD chair) const { return m_hands[chair]; }
    const std::vector<BYTE>& Bottom() const { return m_bottom; }
    const CRuleLogic& Rules() const { return m_rules; }

    // The level cards of a suit the chair holds.
    std::vector<BYTE> LevelCards(WORD chair, BYTE count) const {
        // Tries the suits from 0 up and takes the first with enough copies; level 2 in suit 1 is
        // 0x12. A count of 2 needs both decks' copies of the same card, not two level cards of
        // different suits. The result is empty when no suit has enough, and the caller has to
        // check for that.
        for (BYTE suit = 0; suit < 4; ++suit) {
            const BYTE card = static_cast<BYTE>(suit << 4 | kLevel);
            if (std::count(m_hands[chair].begin(), m_hands[chair].end(), card) >= count) {
                // The round brackets matter: they make `count` copies of the card, where braces
                // would make a list of the two numbers.
                return std::vector<BYTE>(count, card);
            }
        }
        return {};
    }
    // Needs at least one card, as the trump suit is read from the first. DealAndCall checks the
    // pair's size before it comes here. The trumps are set before the sort because the order of
    // the cards depends on them.
    void Call(const std::vector<BYTE>& cards) {
        EXPECT_FALSE(cards.empty());
        m_rules.SetTrumpColor(cards[0] & CARD_MASK_COLOR);
        for (auto& hand : m_hands) {
            Sort(hand);
        }
    }
    void GiveBottom() {
        std::vector<BYTE>& hand = m_hands[kBanker];
        hand.insert(hand.end(), m_bottom.begin(), m_bottom.end());
        // Without this sort the last eight cards would be the bottom just added, and Bury would
        // put the same cards back instead of the lowest of all 33.
        Sort(hand);
        EXPECT_EQ(hand.size(), HAND_COUNT);
    }
    // The banker's 8 lowest cards go back as the bottom.
    std::vector<BYTE> Bury() {
        std::vector<BYTE>& hand = m_hands[kBanker];
        // The tail is copied before Take changes the hand, as the iterators point into the same
        // vector.
        std::vector<BYTE> buried(hand.end() - BOTTOM_COUNT, hand.end());
        Take(kBanker, buried);
        // From here on Bottom() gives the buried cards, not the dealt ones. Those are the cards
        // that count when the attackers win the last trick and that the end record shows.
        m_bottom = buried;
        return buried;
    }

    // Needs a hand that isn't empty, because the fallback reads the last card; the loop in
    // PlayTricks sees to that. Whether a card is a trump is asked of the rule logic, not read from
    // its suit bits, as the logic may count cards of other suits as trumps.
    std::vector<BYTE> Lead(WORD chair) const {
        const std::vector<BYTE>& hand = m_hands[chair];
        const auto plain = std::find_if(hand.begin(), hand.end(), [&](BYTE card) {
            return m_rules.GetCardColor(card, false) != COLOR_TRUMP;
        });
        return {plain != hand.end() ? *plain : hand.back()};
    }
    std::vector<BYTE> Follow(WORD chair, const std::vector<BYTE>& lead) const {
        const std::vector<BYTE>& hand = m_hands[chair];
        BYTE out[MAX_CARD_COUNT]{};
        BYTE count = 0;
        EXPECT_TRUE(
            m_rules.SearchAutoCards(hand.data(), CountOf(hand), lead.data(), CountOf(lead), out, count));
        std::vector<BYTE> play(out, out + count);
        // Winner compares plays by their first card, so the highest must stand in front whatever
        // order the search returned.
        Sort(play);
        return play;
    }

    // A play from the chair's hand that follows the lead (a lead when lead is empty).
    void Play(WORD chair, const std::vector<BYTE>& cards, const std::vector<BYTE>& lead) {
        // A reference to the live hand: the rule check needs the hand with the played cards still
        // in it, so Take comes only after the check. For the same reason the failure text shows
        // the full hand.
        const std::vector<BYTE>& hand = m_hands[chair];
        EXPECT_TRUE(m_rules.IsFollowValid(cards.data(), CountOf(cards), lead.data(), CountOf(lead),
                                          hand.data(), CountOf(hand)))
            << "chair " << chair << " may not play " << Hex(cards) << " on " << Hex(lead) << " from "
            << Hex(hand);
        Take(chair, cards);
    }

    // The winner of a trick of plays by chair, the lead first.
    WORD Winner(const std::vector<std::pair<WORD, std::vector<BYTE>>>& plays) const {
        const std::vector<BYTE>& lead = plays[0].second;
        const BYTE leadType = m_rules.GetCardType(lead.data(), CountOf(lead));
        const BYTE leadColour = m_rules.GetCardColor(lead[0], false);
        // The lead holds the trick until an eligible play beats it, so it also wins when nobody
        // follows in its colour or trumps.
        size_t best = 0;
        for (size_t i = 1; i < plays.size(); ++i) {
            const std::vector<BYTE>& play = plays[i].second;
            const BYTE colour = m_rules.GetGroupColor(play.data(), CountOf(play));
            const bool eligible = m_rules.GetCardType(play.data(), CountOf(play)) == leadType &&
                                  play.size() == lead.size() &&
                                  (colour == leadColour || colour == COLOR_TRUMP);
            // The comparison is with the best play so far, not with the lead. Once a trump is
            // ahead, a later card of the lead's suit cannot win the trick back.
            if (eligible && Beats(play[0], plays[best].second[0])) {
                best = i;
            }
        }
        return plays[best].first;
    }

private:
    void Sort(std::vector<BYTE>& cards) const { m_rules.SortCardList(cards.data(), nullptr, CountOf(cards)); }
    void Take(WORD chair, const std::vector<BYTE>& cards) {
        std::vector<BYTE>& hand = m_hands[chair];
        const BYTE taken = m_rules.RemoveCards(cards.data(), CountOf(cards), hand.data(), CountOf(hand));
        // A failed assertion returns from Take alone and leaves the hand at its old length; the
        // caller runs on with the failure recorded.
        ASSERT_EQ(taken, cards.size()) << "chair " << chair << " does not hold the cards";
        // The hand is shortened at its tail by the number removed, which relies on RemoveCards
        // moving the remaining cards to the front in their order.
        hand.erase(hand.end() - taken, hand.end());
    }
    bool Beats(BYTE card, BYTE best) const {
        const bool trump = m_rules.GetCardColor(card, false) == COLOR_TRUMP;
        const bool bestTrump = m_rules.GetCardColor(best, false) == COLOR_TRUMP;
        if (trump != bestTrump) {
            return trump;
        }
        // An equal card from the other deck does not beat the first one. The sort below could not
        // tell the two apart, since it is judged by comparing card bytes.
        if (card == best) {
            return false;
        }
        // The order of strength is left to the rule logic's sort: the card wins if it comes out in
        // front. For 0x09 on 0x05 in one plain suit the sorted pair is 0x09, 0x05, so the answer
        // is true.
        BYTE both[2] = {best, card};
        m_rules.SortCardList(both, nullptr, 2);
        return both[0] == card;
    }

    CRuleLogic m_rules;
    std::array<std::vector<BYTE>, GAME_PLAYER> m_hands;
    std::vector<BYTE> m_bottom;
};

// Play runs down the chair numbers: 0, 3, 2, 1 and back to 0. Adding 3 is one step back modulo 4
// without passing through a negative number.
WORD NextChair(WORD chair) {
    return static_cast<WORD>((chair + 3) % GAME_PLAYER);
}

// Shared by the recording and the playback, so both run the client in a frame with the same
// version and number of chairs.
class DemoTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    static orvanta::testing::HarnessOptions FourChairs() {
        orvanta::testing::HarnessOptions options;
        options.version = TOVREL3D_FRAME_VERSION;
        options.chairs = GAME_PLAYER;
        return options;
    }

    // Must stay above the harness: members are built in the order they are declared and destroyed
    // in reverse, and the harness is given this object.
    CClientApp app;
    TableHarness harness{app, FourChairs()};
};

// --- the recorded game ---

class DemoGame : public DemoTable {
protected:
    // The chairs are filled before the frame starts and before it learns which chair is its own.
    // The first `true` given to SetMe makes this client a looker, and that is why the test expects
    // it to send nothing.
    void SeatTheTable() {
        for (const Player& player : kPlayers) {
            ASSERT_TRUE(
                harness.Seat(player.chair, player.name, player.score, US_SIT, player.gender, player.avatar));
        }
        ASSERT_TRUE(harness.Start());
        harness.SetMe(kBanker, true, true);
    }

    void WaitAndGetReady() {
        harness.Advance(kFreeAt);
        // Zeroing the record first gives the fields left unset a fixed content, which matters here
        // because the recorded session is compared with a committed file.
        auto free = ZeroedRecord<StatusFreeRecord>();
        free.cbLevel[0] = kLevel;
        free.cbLevel[1] = kLevel;
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
        for (WORD chair : {WORD{1}, WORD{2}, WORD{3}, WORD{0}}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
    }

    void DealAndCall() {
        harness.Advance(kReadyPause);
        // No banker is passed, so the record says INVALID_CHAIR: the banker is settled later by
        // the calls.
        GameStartRecord start = StartRecord(referee.Hand(kBanker), kLevel, kLevel);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // Replaces the genders StartRecord filled in: 1 for a male player, 0 otherwise, so
            // chairs 0 to 3 get 1, 0, 1, 0.
            start.cbGender[chair] = kPlayers[chair].gender == GENDER_MALE ? 1 : 0;
        }
        const std::u16string task = u"坐庄升级";
        // Copies the four characters, 8 bytes, without a terminator; the zeroed record already
        // supplies the zeros after them.
        std::memcpy(reinterpret_cast<BYTE*>(&start.task) + offsetof(TaskBlock, szText), task.c_str(),
                    task.size() * sizeof(char16_t));
        start.task.dwKind = 1;
        start.task.dwWinReward = 20;
        start.task.dwLossReward = 5;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        harness.Advance(kDealTime / 2);
        const std::vector<BYTE> first = referee.LevelCards(kFirstCaller, 1);
        ASSERT_EQ(first.size(), 1u) << "the first caller holds a level card";
        // Masking with 0xF0 leaves the suit: a call with 0x12 has colour 0x10.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_TRUMP, CallRecord(kFirstCaller, first[0] & 0xF0, first)));
        harness.Advance(kDealTime / 2);
        const std::vector<BYTE> pair = referee.LevelCards(kBanker, 2);
        ASSERT_EQ(pair.size(), 2u) << "the banker holds a pair of level cards";
        harness.Advance(kCallPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_TRUMP, CallRecord(kBanker, pair[0] & 0xF0, pair)));
        // The referee hears only of the call that stands. Chair 2's call goes to the client alone,
        // so it does not affect the referee's trumps or the order of its hands.
        referee.Call(pair);
        trumpColor = pair[0] & 0xF0;
        harness.Advance(kCallPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_WINDOW));
        // Lets the whole calling time pass, turned from seconds to milliseconds, before the banker
        // record arrives.
        harness.Advance(CALL_SECONDS * 1000);
    }

    void BuryTheBottom() {
        // Must come before Bury, which replaces the referee's bottom; the client has to get the
        // eight cards as they were dealt.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(kBanker, referee.Bottom())));
        referee.GiveBottom();
        // Checks the client's own count, 25 dealt cards and 8 from the bottom, while the referee
        // checks its copy in GiveBottom.
        ASSERT_EQ(Engine().HandCount(), HAND_COUNT) << "the banker's 33 show";
        harness.Advance(kBuryPause);
        const std::vector<BYTE> buried = referee.Bury();
        auto bury = ZeroedRecord<BuryDoneRecord>();
        bury.cbCount = BOTTOM_COUNT;
        std::copy(buried.begin(), buried.end(), bury.cbCards);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_BURY_DONE, bury));
        harness.Advance(kFirstLeadPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAY_BEGIN, PlayBegin(kBanker)));
    }

    void PlayTricks() {
        WORD leader = kBanker;
        // Each trick takes one card from each hand, so 25 tricks empty them. The second condition
        // keeps Lead from being asked for a card from an empty hand.
        for (int trick = 0; trick < DEAL_COUNT && !referee.Hand(leader).empty(); ++trick) {
            std::vector<std::pair<WORD, std::vector<BYTE>>> plays;
            const std::vector<BYTE> lead = referee.Lead(leader);
            WORD chair = leader;
            for (int turn = 0; turn < GAME_PLAYER; ++turn) {
                const std::vector<BYTE> cards = turn == 0 ? lead : referee.Follow(chair, lead);
                ASSERT_FALSE(cards.empty());
                // The referee judges and removes the cards before the client hears of them. An
                // empty lead tells the rule check that this play opens the trick.
                referee.Play(chair, cards, turn == 0 ? std::vector<BYTE>{} : lead);
                plays.emplace_back(chair, cards);
                harness.Advance(ThinkTime(cards.size()));
                const bool over = turn == GAME_PLAYER - 1;
                // Play here is the record builder from FenrowTable.h, not the referee's method.
                // After the fourth play the next chair is again the trick's leader, even if
                // another chair won; the winner shows only in who leads next.
                ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(chair, NextChair(chair), cards, over)))
                    << "trick " << trick << " chair " << chair;
                chair = NextChair(chair);
            }
            const WORD winner = referee.Winner(plays);
            // Read after all four plays have left the hands, so an empty hand means this was the
            // last trick.
            const bool last = referee.Hand(winner).empty();
            std::vector<BYTE> taken;
            for (const auto& play : plays) {
                taken.insert(taken.end(), play.second.begin(), play.second.end());
            }
            int points = PointsOf(taken);
            std::vector<BYTE> pointCards = PointCardsOf(taken);
            if (last && IsAttacker(winner)) {
                // The bottom's points count twice, but its cards are listed once: a king and a 5
                // in the bottom add 30 points and two cards.
                points += 2 * PointsOf(referee.Bottom());
                const std::vector<BYTE> bottomPoints = PointCardsOf(referee.Bottom());
                pointCards.insert(pointCards.end(), bottomPoints.begin(), bottomPoints.end());
            }
            // Tricks the banker's team wins, and tricks without points, send no score record and
            // leave the attackers' total alone.
            if (IsAttacker(winner) && points > 0) {
                harness.Advance(300);
                auto score = ZeroedRecord<ScoreCardsRecord>();
                // A byte is enough: four cards bring at most 40 points and eight bottom cards at
                // most 80, doubled to 160, so 200 is the limit.
                score.cbPoints = static_cast<BYTE>(points);
                score.cbCount = CountOf(pointCards);
                std::copy(pointCards.begin(), pointCards.end(), score.cbCards);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_SCORE_CARDS, score));
                attackerPoints += points;
            }
            if (trick == 1) {
                secondTrick = plays;
            }
            ++tricks;
            leader = winner;
            harness.Advance(kTrickPause);
        }
    }

    void EndTheGame() {
        // With 35 points the banker's team climbs 2 levels, with 40 or 75 it climbs 1, and from 80
        // on it climbs none.
        const int climb = attackerPoints < 40 ? 2 : attackerPoints < 80 ? 1 : 0;
        auto end = ZeroedRecord<GameEndRecord>();
        end.wDecidingChair = kBanker;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // The four scores add up to zero: a climb of 2 gives +2 to chairs 0 and 2 and -2 to
            // chairs 1 and 3.
            end.sScore[chair] = static_cast<SHORT>(IsAttacker(chair) ? -climb : climb);
        }
        end.wPoints = static_cast<WORD>(attackerPoints);
        // Levels are kept per team and indexed by chair parity. A climb of 2 takes the banker's
        // team from 2 to 4, and the other team stays at 2.
        end.cbLevel[kBanker & 1] = static_cast<BYTE>(kLevel + climb);
        end.cbLevel[1 - (kBanker & 1)] = kLevel;
        std::copy(referee.Bottom().begin(), referee.Bottom().end(), end.cbBottom);
        end.dwResult[0] = 1;                                  // the base
        end.dwResult[1] = static_cast<DWORD>(climb);          // the levels climbed
        end.dwResult[2] = static_cast<DWORD>(attackerPoints); // the attackers' points
        // The bottom's plain points, not doubled, even when the attackers' total above contains
        // them twice.
        end.dwResult[3] = static_cast<DWORD>(PointsOf(referee.Bottom()));
        end.dwResult[4] = static_cast<DWORD>(tricks);
        end.dwResult[5] = kLevel;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
        for (const Player& player : kPlayers) {
            // The new total, not the change: after a climb of 2, chair 0 goes from 1260 to 1262
            // and chair 1 from 2310 to 2308.
            harness.SetScore(player.chair, player.score + end.sScore[player.chair]);
            harness.SetStatus(player.chair, US_SIT);
        }
        levelsClimbed = climb;
    }

    Referee referee;
    BYTE trumpColor = COLOR_NONE;
    int attackerPoints = 0;
    int tricks = 0;
    int levelsClimbed = 0;
    std::vector<std::pair<WORD, std::vector<BYTE>>> secondTrick;
};

TEST_F(DemoGame, IsDealtFromTwoDecksAndWrittenAsTheCommittedTableFile) {
    // Gathers the cards before any step of the game runs, as the later steps move them. Sorting
    // both lists makes the comparison independent of the shuffle, yet it still catches a lost or
    // doubled card.
    std::vector<BYTE> dealt = referee.Bottom();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(referee.Hand(chair).size(), DEAL_COUNT);
        dealt.insert(dealt.end(), referee.Hand(chair).begin(), referee.Hand(chair).end());
    }
    std::vector<BYTE> decks = TwoDecks();
    std::sort(dealt.begin(), dealt.end());
    std::sort(decks.begin(), decks.end());
    EXPECT_EQ(dealt, decks) << "every card byte twice";

    // These steps share the referee and the harness clock and only work in this order. A failed
    // assertion inside one ends that step alone, so the first failure reported is the one to look
    // at.
    SeatTheTable();
    WaitAndGetReady();
    DealAndCall();
    BuryTheBottom();
    PlayTricks();
    EXPECT_EQ(tricks, DEAL_COUNT);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_TRUE(referee.Hand(chair).empty()) << chair;
    }
    EndTheGame();
    EXPECT_GT(levelsClimbed, 0) << "the game ends with a level change";
    harness.Advance(kEndTime);
    EXPECT_TRUE(View().m_resultShown);
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";

    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Fenrow", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

class DemoPlayback : public DemoTable {
protected:
    // Seats nobody and deals nothing: what happens at the table comes from the parsed file. The
    // table is kept as a member because the test later looks up its records and compares them with
    // the session.
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }

    // The n-th play record of the game.
    const TableRecord* PlayRecord(int n) const {
        for (const TableRecord& record : table.records) {
            // The order of the conditions matters: `n` is counted down only for records that are
            // plays. Counting starts at 0, so 7 finds the eighth play, the last card of the second
            // trick. With too few plays the result is null.
            if (record.kind == TableRecord::Kind::Game && record.sub == SUB_S_OUT_CARD && n-- == 0) {
                return &record;
            }
        }
        return nullptr;
    }
    // Takes a time since the start, not a span. It must not lie before the time already reached,
    // as the unsigned subtraction would wrap to a huge wait.
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }

    TableFile table;
};

TEST_F(DemoPlayback, ShowsATricksCardsAndEndsWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Fenrow");
    ASSERT_FALSE(table.records.empty());

    // The second trick, whole on the table: plays 4 to 7.
    const TableRecord* last = PlayRecord(7);
    ASSERT_NE(last, nullptr);
    // 400 ms after the trick's last card is well before the next lead, which waits at least
    // kTrickPause and a think time, 2800 ms, so all four cards are still on the table.
    AdvanceTo(last->at + 400);
    const ViewImage shot = harness.RenderView();
    const QImage sheet = Picture("Fenrow/image/base/smallcard.png");
    ASSERT_FALSE(sheet.isNull());
    for (int n = 4; n <= 7; ++n) {
        const TableRecord* record = PlayRecord(n);
        ASSERT_NE(record, nullptr);
        auto play = ZeroedRecord<OutCardRecord>();
        // The size is checked first because the copy below always reads a whole record from the
        // data.
        ASSERT_EQ(record->data.size(), sizeof play);
        std::memcpy(&play, record->data.data(), sizeof play);
        // The view keeps its arrays by seat on the screen, while the record names the chair at the
        // table, so the chair is translated before any lookup.
        const WORD seat = harness.Frame().SwitchViewChair(play.wOutChair);
        ASSERT_EQ(View().m_tableCount[seat], play.cbCount) << "seat " << seat;
        for (int i = 0; i < play.cbCount; ++i) {
            // Cards of one play lie in a row, each SMALL_CARD_STEP to the right of the one before.
            const CPoint at = View().m_tablePoint[seat] + CSize(SMALL_CARD_STEP * i, 0);
            EXPECT_TRUE(ShowsSmallCard(shot, sheet, play.cbCards[i], at)) << "seat " << seat << " card " << i;
        }
    }

    AdvanceTo(table.records.back().at + kEndTime);
    EXPECT_TRUE(View().m_resultShown);
    EXPECT_GT(View().m_teamLevels[kBanker & 1], kLevel) << "the banker's team climbed";
    // The frame records its session during playback as well, so equality with the file shows that
    // no record was lost, changed or delivered at another time.
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Fenrow::testing
