// A Hessory table for the engine tests: the client in a headless Tovrel frame, five players seated, the
// own chair 0 at view seat 2 (chair 1 at seat 3, 2 at 4, 3 at 0, 4 at 1), and the server's records built
// from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Hessory::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

// Sets up a running client table for each test and gives short helpers to drive and inspect it.
// Builder functions return zeroed server records with the few fields a test cares about filled in;
// a test hands them to the harness, which delivers them to the engine, and the engine updates the
// view. Traffic the other way is read back from the harness's list of sent records, filtered to
// game records. Tests name players by chair, and the fixture turns a chair into a view seat where
// the view's arrays need it. The table has to be started before the engine or view is used, which
// the fixture's set-up does.
inline constexpr WORD ME = 0;
inline constexpr INT64 CAP = 100;
inline constexpr INT64 CELL = 10;
inline constexpr INT64 LIMIT = 10000;

inline HarnessOptions FiveChairs() {
    HarnessOptions options;
    options.chairs = GAME_PLAYER;
    return options;
}

// Each int is cut to its low byte, so callers can pass expressions such as chair >> 8 without a
// cast.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// The 16 bytes of an add-score request.
inline std::vector<BYTE> AddBytes(INT64 amount, WORD kind) {
    // Starting from zero keeps the bytes not assigned below at zero, so the result can be compared
    // byte for byte with what the client sent.
    auto request = ZeroedRecord<AddScoreRequest>();
    request.lScore = amount;
    request.wState = kind;
    const auto* bytes = reinterpret_cast<const BYTE*>(&request);
    return {bytes, bytes + sizeof request};
}

// Low byte first, as a WORD lies in memory on Windows: chair 3 gives 03 00.
inline std::vector<BYTE> ChairBytes(WORD chair) {
    return Bytes({chair & 0xFF, chair >> 8});
}

// The limit is the one amount a test can vary; cap, cell and a multiplier of 1 are fixed.
inline GameStartRecord StartRecord(WORD banker, WORD current, INT64 limit = LIMIT) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.lMaxScore = CAP;
    record.lCellScore = CELL;
    record.lCurrentTimes = 1;
    record.lUserMaxScore = limit;
    record.wBankerUser = banker;
    record.wCurrentUser = current;
    return record;
}

// The parameters put the payer first, while next fills wCurrentUser, the chair whose turn follows.
inline AddScoreRecord AddRecord(WORD payer, WORD next, INT64 amount, INT64 times = 1, WORD compare = 0) {
    auto record = ZeroedRecord<AddScoreRecord>();
    record.wCurrentUser = next;
    record.wAddScoreUser = payer;
    record.wCompareState = compare;
    record.lAddScoreCount = amount;
    record.lCurrentTimes = times;
    return record;
}

inline GiveUpRecord GiveUp(WORD chair) {
    auto record = ZeroedRecord<GiveUpRecord>();
    record.wGiveUpUser = chair;
    return record;
}

// Pass INVALID_CHAIR as next when no turn follows the compare.
inline CompareCardRecord Compare(WORD a, WORD b, WORD loser, WORD next) {
    auto record = ZeroedRecord<CompareCardRecord>();
    record.wCurrentUser = next;
    record.wCompareUser[0] = a;
    record.wCompareUser[1] = b;
    record.wLostUser = loser;
    return record;
}

inline LookCardRecord Look(WORD chair, std::initializer_list<BYTE> cards) {
    auto record = ZeroedRecord<LookCardRecord>();
    record.wLookCardUser = chair;
    // The copy has no bound of its own, so the list must fit cbCardData. A shorter list leaves
    // zeros, and an empty one leaves every card byte zero, meaning cards not shown.
    std::copy(cards.begin(), cards.end(), record.cbCardData);
    return record;
}

inline OpenCardRecord Open(WORD winner) {
    auto record = ZeroedRecord<OpenCardRecord>();
    record.wWinner = winner;
    return record;
}

inline WaitCompareRecord Waiting(WORD chair) {
    auto record = ZeroedRecord<WaitCompareRecord>();
    record.wCompareUser = chair;
    return record;
}

inline PlayerExitRecord Exit(WORD chair) {
    auto record = ZeroedRecord<PlayerExitRecord>();
    record.wPlayerID = chair;
    return record;
}

// A game end with no compare entries.
inline GameEndRecord EndRecord() {
    auto record = ZeroedRecord<GameEndRecord>();
    // A zeroed entry would read as chair 0, so every slot has to be overwritten with INVALID_CHAIR
    // to mean no entry.
    for (auto& entries : record.wCompareUser) {
        std::fill(std::begin(entries), std::end(entries), INVALID_CHAIR);
    }
    return record;
}

class HessoryTable : public ::testing::Test {
protected:
    // Chairs from players upwards stay empty. Even chairs are seated as male, odd ones as female.
    void StartTable(bool lookon = false, WORD players = GAME_PLAYER) {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, lookon);
        static const char16_t* const NAMES[GAME_PLAYER] = {u"甲", u"乙", u"丙", u"丁", u"戊"};
        for (WORD chair = 0; chair < players; ++chair) {
            harness.Seat(chair, NAMES[chair], 5000, US_PLAYING, chair % 2 == 0 ? GENDER_MALE : GENDER_FEMALE);
        }
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    WORD SeatOf(WORD chair) { return harness.Frame().SwitchViewChair(chair); }
    // The view's controls are indexed by seat, not chair: chair 3 is found at index 0.
    CCardControl& Control(WORD chair) { return View().m_cardControl[SeatOf(chair)]; }
    // The one argument goes out as both wParam and lParam. Advancing by zero gives the harness a
    // turn without moving the clock.
    LRESULT Send(UINT message, WPARAM wParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, wParam);
        harness.Advance(0);
        return result;
    }
    static bool Shown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }
    static bool Enabled(const CWnd& window) { return window.IsWindowEnabled() != FALSE; }

    std::vector<SentRecord> GameSends() {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    // (sub, bytes) of the game records sent since the n-th.
    std::vector<std::pair<WORD, std::vector<BYTE>>> SendsFrom(size_t first) {
        // Take SendCount() before an action and pass it here afterwards to get just what the
        // action sent; an index at or past the end gives an empty list.
        std::vector<std::pair<WORD, std::vector<BYTE>>> sends;
        const auto all = GameSends();
        for (size_t i = first; i < all.size(); ++i) {
            sends.emplace_back(all[i].sub, all[i].data);
        }
        return sends;
    }
    size_t SendCount() { return GameSends().size(); }
    bool Played(const std::string& name) {
        const auto& sounds = harness.Sounds();
        return std::any_of(sounds.begin(), sounds.end(),
                           [&](const FrameSound& sound) { return sound.name == name; });
    }
    bool ClockRuns(WORD clockId, WORD chair) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair;
    }
    // The start record delivered and the deal run out.
    void DealGame(WORD banker, WORD current, INT64 limit = LIMIT) {
        // A failed ASSERT leaves just this helper, so the calling test still runs on after it.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(banker, current, limit)));
        harness.Advance(5000);
        // Guards the 5000 ms above: should the deal take longer, this fails here and not somewhere
        // later in the test.
        ASSERT_FALSE(View().IsDealing());
    }
    // The centre of a seat's card control, in view co-ordinates.
    CPoint ControlCentre(WORD chair) {
        CRect rect;
        // The window rectangle comes in screen co-ordinates and has to be converted before its
        // centre is taken.
        Control(chair).GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect.CenterPoint();
    }

    // Must stay above the harness, which takes a reference to it: members are built in order of
    // declaration and destroyed in reverse.
    CClientApp app;
    TableHarness harness{app, FiveChairs()};
};

} // namespace Hessory::testing
