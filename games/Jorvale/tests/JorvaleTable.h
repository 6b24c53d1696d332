// A Jorvale table for the engine and view tests: the client in a headless Tovrel frame at a table of five,
// the own chair 1 (view chair 2; chair 2 sits right at view chair 3, chair 3 upper right at 4, chair 4
// upper left at 0, chair 0 left at 1), and the server's records built from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Jorvale::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

inline constexpr WORD ME = 1;
inline constexpr LONG CELL = 10;
inline constexpr INT64 START_SCORE = 10000;

// Fixtures that need something different take this result and change single options before they
// build their harness.
inline HarnessOptions FiveChairs() {
    HarnessOptions options;
    options.chairs = GAME_PLAYER;
    return options;
}

// A game start: every chair plays (face-up cards given), the own hole card, current chair, the totals.
inline GameStartRecord StartRecord(const std::array<BYTE, GAME_PLAYER>& faceUp, BYTE hole, WORD current,
                                   INT64 showHand = 1000, INT64 turnMax = 100, INT64 high = CELL) {
    // The fields not set below stay zero, so two records made from the same arguments hold the
    // same bytes.
    auto record = ZeroedRecord<GameStartRecord>();
    record.lCellScore = CELL;
    record.lShowHandScore = showHand;
    record.lTurnMaxScore = turnMax;
    record.lTurnLessScore = high;
    record.wCurrentUser = current;
    record.cbHoleCard = hole;
    std::copy(faceUp.begin(), faceUp.end(), record.cbCardData);
    return record;
}

// `high` runs over the whole game and `streetBet` covers one street only: after a cell of 10, a
// street bet of 30 goes with a high of 40; 20 more on the next street makes 60.
inline AddScoreRecord BetRecord(WORD chair, WORD next, INT64 high, INT64 streetBet) {
    auto record = ZeroedRecord<AddScoreRecord>();
    record.wAddScoreUser = chair;
    record.wCurrentUser = next;
    record.lTurnLessScore = high;
    record.lUserScoreCount = streetBet;
    return record;
}

inline GiveUpRecord GiveUp(WORD chair, WORD next, INT64 showHand, INT64 turnMax) {
    auto record = ZeroedRecord<GiveUpRecord>();
    record.wGiveUpUser = chair;
    record.wCurrentUser = next;
    record.lShowHandScore = showHand;
    record.lTurnMaxScore = turnMax;
    return record;
}

inline SendCardRecord Street(WORD current, WORD first, INT64 turnMax,
                             const std::vector<std::array<BYTE, GAME_PLAYER>>& rows) {
    auto record = ZeroedRecord<SendCardRecord>();
    record.wCurrentUser = current;
    record.wStartChair = first;
    record.lTurnMaxScore = turnMax;
    // The count is taken from `rows` even where the copy below stops at MAX_STREET_ROWS, which
    // keeps the write inside the record. No rows at all gives a street that deals no cards.
    record.cbSendCardCount = static_cast<BYTE>(rows.size());
    for (std::size_t row = 0; row < rows.size() && row < MAX_STREET_ROWS; ++row) {
        std::copy(rows[row].begin(), rows[row].end(), record.cbCardData[row]);
    }
    return record;
}

inline GameEndRecord EndRecord(const std::array<BYTE, GAME_PLAYER>& holes,
                               const std::array<INT64, GAME_PLAYER>& scores) {
    auto record = ZeroedRecord<GameEndRecord>();
    std::copy(holes.begin(), holes.end(), record.cbCardData);
    std::copy(scores.begin(), scores.end(), record.lGameScore);
    return record;
}

inline constexpr std::array<BYTE, GAME_PLAYER> FACE_UP = {0x01, 0x12, 0x23, 0x34, 0x05};
// The low nibble is the rank from 1 to 13 and the high nibble the suit, so 0x3D is the king of
// spades.
inline constexpr BYTE OWN_HOLE = 0x3D;
// Per-street time of a full deal: eight 10-ms steps per card.
inline constexpr DWORD CARD_TIME = DEAL_STEPS * DEAL_INTERVAL;

class JorvaleTable : public ::testing::Test {
protected:
    // StartTable is separate from SetUp so that a derived fixture can start the same table as a
    // looker. A failed assertion in it ends SetUp, and googletest then skips the test body.
    void SetUp() override { StartTable(); }
    void StartTable(bool lookon = false) {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, lookon);
        const char16_t* names[GAME_PLAYER] = {u"阿兰", u"小雨", u"老周", u"大黄", u"石头"};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.Seat(chair, names[chair], START_SCORE, US_PLAYING,
                         chair % 2 == 0 ? GENDER_MALE : GENDER_FEMALE);
        }
    }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    CAddScoreControl& Panel() { return View().m_addScoreControl; }
    static WORD ViewOf(WORD chair) {
        // GAME_PLAYER is added before ME is taken off so the sum can't go below zero. Chair 3
        // gives (3 + 5 - 1 + 2) % 5 = 4, chair 0 gives 6 % 5 = 1.
        return static_cast<WORD>((chair + GAME_PLAYER - ME + OWN_VIEW_CHAIR) % GAME_PLAYER);
    }

    // A button of the view as a click on it sends its command.
    void Press(UINT id) {
        // The command goes straight to the view, so it arrives even when the button is hidden or
        // disabled. Tests use this to show that the handler itself refuses.
        View().SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
        harness.Advance(0);
    }
    // Deals the game start and lets the deal run out.
    void StartGame(WORD current, INT64 showHand = 1000, INT64 turnMax = 100, INT64 high = CELL) {
        // A failure here returns from StartGame only; the calling test runs on and is marked as
        // failed.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START,
                                        StartRecord(FACE_UP, OWN_HOLE, current, showHand, turnMax, high)));
        // Two cards for each of five chairs at 80 ms make 800 ms, and the 50 ms on top let the
        // last card land.
        harness.Advance(CARD_TIME * 2 * GAME_PLAYER + 50);
    }

    std::vector<SentRecord> GameSends() const {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    static std::vector<BYTE> BetBytes(INT64 amount) {
        std::vector<BYTE> bytes(8);
        for (int i = 0; i < 8; ++i) {
            // Lowest byte first, as the amount lies in the sent record: 10 becomes 0A followed by
            // seven zeros. The cast to unsigned makes the shift fill with zeros for a negative
            // amount too.
            bytes[i] = static_cast<BYTE>(static_cast<std::uint64_t>(amount) >> (8 * i));
        }
        return bytes;
    }
    static SentRecord Bet(INT64 amount) {
        return SentRecord{SentRecord::Kind::Game, 0, SUB_C_ADD_SCORE, BetBytes(amount)};
    }
    // The sends without their times.
    std::vector<std::pair<WORD, std::vector<BYTE>>> SendsOf() const {
        // Pairs of sub-command and bytes compare directly with a list of expected sends, whatever
        // moment each one went out.
        std::vector<std::pair<WORD, std::vector<BYTE>>> sends;
        for (const SentRecord& sent : GameSends()) {
            sends.emplace_back(sent.sub, sent.data);
        }
        return sends;
    }
    bool Played(const std::string& name) const {
        const auto& sounds = harness.Sounds();
        return std::any_of(sounds.begin(), sounds.end(),
                           [&](const FrameSound& sound) { return sound.name == name; });
    }
    std::size_t SoundCount() const { return harness.Sounds().size(); }
    // Returns a copy, and an empty string while nothing has been played, because back() on an
    // empty list is undefined.
    std::string LastSound() const { return harness.Sounds().empty() ? "" : harness.Sounds().back().name; }
    bool ClockRuns(WORD clockId, WORD chair) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair;
    }
    static bool Shown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }
    static bool Enabled(const CWnd& window) { return window.IsWindowEnabled() != FALSE; }

    // Must stay above `harness`, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the app outlives the harness.
    CClientApp app;
    TableHarness harness{app, FiveChairs()};
};

} // namespace Jorvale::testing
