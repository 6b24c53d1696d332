// A Kelsary table for the engine and view tests: the client in a headless Tovrel frame with four
// chairs, the own chair 0 at view seat 2 (chair 1 right at seat 3, chair 2 top at seat 0, chair 3 left
// at seat 1), and the server's records built from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace Kelsary::testing {

using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

inline constexpr WORD ME = 0;
inline constexpr WORD RIGHT = 1; // seat 3
inline constexpr WORD TOP = 2;   // seat 0
inline constexpr WORD LEFT = 3;  // seat 1

// Passed to the harness member of KelsaryTable when the fixture is constructed, so the frame has
// its chair count before anyone is seated.
inline HarnessOptions FourChairs() {
    HarnessOptions options;
    options.chairs = GAME_PLAYER;
    return options;
}

// A record built in a zeroed byte buffer and handed on as its bytes, cut to `size`.
template <WireRecord Record, class Fill>
std::vector<BYTE> RecordBytes(Fill fill, std::size_t size = sizeof(Record)) {
    // The buffer has the full record size whatever size was asked for, so the fill may write any
    // field, and fields it leaves alone are zero.
    std::vector<BYTE> bytes(sizeof(Record), 0);
    fill(*reinterpret_cast<Record*>(bytes.data()));
    // The cut comes after the fill, because a buffer shortened first would let the fill write past
    // its end. A size above the record's would append zeros instead.
    bytes.resize(size);
    return bytes;
}

inline std::vector<BYTE> RoundStart(WORD capChair, INT64 capLimit, std::array<BYTE, 4> startTiles = {}) {
    return RecordBytes<RoundStartRecord>([&](RoundStartRecord& r) {
        r.capChair = capChair;
        r.capLimit = capLimit;
        std::copy(startTiles.begin(), startTiles.end(), r.startTiles);
    });
}

inline std::vector<BYTE> CapSet(INT64 cap, WORD banker) {
    return RecordBytes<CapSetRecord>([&](CapSetRecord& r) {
        r.cap = cap;
        r.banker = banker;
    });
}

inline std::vector<BYTE> CapAnswer(WORD chair, BYTE agreed) {
    return RecordBytes<CapAnswerRecord>([&](CapAnswerRecord& r) {
        r.chair = chair;
        r.agreed = agreed;
    });
}

inline std::vector<BYTE> BetTurn(WORD chair, INT64 limit, bool shuffle) {
    return RecordBytes<BetTurnRecord>([&](BetTurnRecord& r) {
        r.actingChair = chair;
        r.betLimit = limit;
        r.shuffle = shuffle ? 1 : 0;
    });
}

inline std::vector<BYTE> AddScore(WORD chair, std::array<INT64, 4> bets, WORD next, INT64 nextLimit) {
    return RecordBytes<AddScoreRecord>([&](AddScoreRecord& r) {
        r.chair = chair;
        std::copy(bets.begin(), bets.end(), r.bets);
        r.nextChair = next;
        r.nextLimit = nextLimit;
    });
}

// Each tile byte holds the suit in its high four bits and the face in the low four, as WallTiles
// builds them, so 0x1A is suit 1, face 10.
inline std::vector<BYTE> SendCard(std::array<std::array<BYTE, 2>, 4> tiles, BYTE start,
                                  std::array<BYTE, 4> shown = {}) {
    return RecordBytes<SendCardRecord>([&](SendCardRecord& r) {
        for (int c = 0; c < 4; ++c) {
            r.tiles[c][0] = tiles[c][0];
            r.tiles[c][1] = tiles[c][1];
        }
        r.startTile = start;
        std::copy(shown.begin(), shown.end(), r.shown);
    });
}

inline std::vector<BYTE> Chair(WORD chair) {
    return RecordBytes<ChairRecord>([&](ChairRecord& r) { r.chair = chair; });
}

inline std::vector<BYTE> GameEnd(BYTE kind, std::array<INT64, 4> scores) {
    return RecordBytes<GameEndRecord>([&](GameEndRecord& r) {
        r.endKind = kind;
        std::copy(scores.begin(), scores.end(), r.gameScores);
        for (int c = 0; c < 4; ++c) {
            // Gives every chair a different value, 10 for chair 0 up to 13 for chair 3, so
            // mixed-up chairs would show.
            r.keptValues[c] = 10 + c;
        }
    });
}

inline std::vector<BYTE> BankerChange(WORD banker, BYTE reason) {
    return RecordBytes<BankerChangeRecord>([&](BankerChangeRecord& r) {
        r.banker = banker;
        r.reason = reason;
    });
}

// A status record carrying the history `history`, so its wall remaining is 36 minus its length.
template <class Record, class Fill> std::vector<BYTE> Status(const std::vector<BYTE>& history, Fill fill) {
    // The history may hold at most WALL_TILES entries. A longer one would wrap this byte and
    // overrun the record's history when copied.
    const BYTE remaining = static_cast<BYTE>(WALL_TILES - history.size());
    // One byte comes off the end for each tile remaining: a free record of 128 bytes with 9 tiles
    // of history has 27 remaining and comes out at 101 bytes.
    return RecordBytes<Record>(
        [&](Record& r) {
            // The caller's fill runs first, so the wall count and history written after it always
            // agree with the length of the record, whatever the fill did to them.
            fill(r);
            r.wallRemaining = remaining;
            std::copy(history.begin(), history.end(), r.history);
        },
        sizeof(Record) - remaining);
}

// Gives the first count tiles in a fixed order without duplicates: faces 2 to 10 of suit 0, then
// the next suit, so the tenth tile is 0x12. There are 4 x 9 = 36 of them, and a count above that
// would be padded with zero bytes, which are no tiles.
inline std::vector<BYTE> WallTiles(int count) {
    std::vector<BYTE> tiles;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE face = 2; face <= 10; ++face) {
            tiles.push_back(static_cast<BYTE>(suit << 4 | face));
        }
    }
    tiles.resize(static_cast<std::size_t>(count));
    return tiles;
}

template <class Record> Record SentAs(const SentRecord& sent) {
    return TableHarness::RecordOf<Record>(sent);
}

class KelsaryTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    // The own chair is set before anyone sits down, and the frame starts once all four are seated.
    // A failed ASSERT leaves only this method, not the test that called it, so later failures in a
    // test may stem from here.
    void SeatFour(bool lookon = false, INT64 myScore = 1000000) {
        harness.SetMe(ME, lookon);
        ASSERT_TRUE(harness.Seat(ME, u"小雨", myScore));
        ASSERT_TRUE(harness.Seat(RIGHT, u"阿兰", 800000));
        ASSERT_TRUE(harness.Seat(TOP, u"老周", 1200000));
        ASSERT_TRUE(harness.Seat(LEFT, u"大海", 900000));
        ASSERT_TRUE(harness.Start());
    }

    // Copies the game records in the order they were sent and drops records of other kinds, so a
    // test can count or index them directly.
    std::vector<SentRecord> GameSent() const {
        std::vector<SentRecord> sent;
        for (const SentRecord& record : harness.Sent()) {
            if (record.kind == orvanta::frame::SentRecord::Kind::Game) {
                sent.push_back(record);
            }
        }
        return sent;
    }

    bool Played(const std::string& sound) const {
        return std::any_of(harness.Sounds().begin(), harness.Sounds().end(),
                           [&](const auto& s) { return s.name == sound; });
    }

    // Clicks the middle of a view child.
    void ClickChild(CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates while the harness clicks in those of the
        // view, so the rectangle is converted before its centre is taken.
        View().ScreenToClient(&rect);
        harness.Click(rect.CenterPoint().x, rect.CenterPoint().y);
    }

    // Must stay declared before the harness: members are built in this order and destroyed in
    // reverse, and the harness is built from the app.
    CClientApp app;
    TableHarness harness{app, FourChairs()};
};

} // namespace Kelsary::testing
