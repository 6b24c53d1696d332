// A Galmire table for the engine and view tests: the client in a headless Tovrel3d frame, two players
// seated, the own chair 0 (view seat 1, bottom) and the other chair 1 (view seat 0, top), and the
// server's records built from the client's own structs.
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

namespace Galmire::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::MessageLine;
using orvanta::frame::SentRecord;
using orvanta::testing::TableHarness;

using Tiles = std::vector<BYTE>;

// Chair numbers as the server counts them. They index the per-chair arrays of the records
// directly, while the view's arrays take seat numbers.
inline constexpr WORD ME = 0;
inline constexpr WORD OTHER = 1;
// The stake StartRecord puts in each deal. A test that checks a restored stake should use another
// value.
inline constexpr INT64 CELL_SCORE = 20;

// Tile bytes by suit: characters, bamboo, dots, honours (1 east .. 7 white).
constexpr BYTE W(int value) {
    // Characters carry no suit bits, so W(5) is plain 0x05.
    return static_cast<BYTE>(value);
}
constexpr BYTE S(int value) {
    // The suit sits in the high four bits and the value in the low four: S(9) is 0x19, T(5) is
    // 0x25 and Z(7) is 0x37. The value must stay below 16, or it would run into the suit.
    return static_cast<BYTE>(0x10 | value);
}
constexpr BYTE T(int value) {
    return static_cast<BYTE>(0x20 | value);
}
constexpr BYTE Z(int value) {
    return static_cast<BYTE>(0x30 | value);
}

// Banker's 14 tiles: ready (waiting on bamboo 3) once the five of dots goes.
inline Tiles ReadyAfterOneDiscard() {
    // The order matters, because the client takes the last of a banker's 14 tiles as the drawn
    // one. Tests that need another drawn tile swap places.
    return {W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9), Z(1), Z(1), S(1), S(2), T(5)};
}
// A dealt 13 that is not ready.
inline Tiles PlainThirteen() {
    // No tile repeats and suited tiles lie three apart, so there is no pair and no started run.
    // One more tile cannot make this hand win.
    return {W(1), W(4), W(7), S(2), S(5), S(8), T(1), T(4), T(7), Z(2), Z(3), Z(5), Z(6)};
}

// A banker needs 14 tiles and any other seat 13. The tiles are copied without a length check, so
// the caller must not pass more than cbTiles holds. The banker is also the current chair, since
// the banker opens the play.
inline GameStartRecord StartRecord(const Tiles& own, WORD banker = ME, BYTE mask = 0) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.lCellScore = CELL_SCORE;
    record.wBankerChair = banker;
    record.wCurrentChair = banker;
    record.cbActionMask = mask;
    std::copy(own.begin(), own.end(), record.cbTiles);
    return record;
}

// Stands for both the echo of the client's own discard and the other seat's discard. The chair
// alone tells them apart.
inline OutCardRecord Discard(WORD chair, BYTE tile) {
    auto record = ZeroedRecord<OutCardRecord>();
    record.wOutChair = chair;
    record.cbOutTile = tile;
    return record;
}

// A mask of 0 is a draw without an offer, and a set bit opens one together with the tile.
inline SendCardRecord Draw(WORD chair, BYTE tile, BYTE mask = 0) {
    auto record = ZeroedRecord<SendCardRecord>();
    record.cbTile = tile;
    record.cbActionMask = mask;
    record.wCurrentChair = chair;
    return record;
}

inline ListenCardRecord Listen(WORD chair) {
    auto record = ZeroedRecord<ListenCardRecord>();
    record.wListenChair = chair;
    return record;
}

// The record names no chair: the receiving client is the one being asked.
inline OperateNotifyRecord Offer(BYTE mask, BYTE tile) {
    auto record = ZeroedRecord<OperateNotifyRecord>();
    record.cbActionMask = mask;
    record.cbActionTile = tile;
    return record;
}

// The provider is the chair whose tile was taken. It equals the claimer for a kong from the own
// hand.
inline OperateResultRecord Claim(WORD chair, WORD provider, BYTE code, BYTE tile) {
    auto record = ZeroedRecord<OperateResultRecord>();
    record.wOperateChair = chair;
    record.wProvideChair = provider;
    record.cbOperateCode = code;
    record.cbOperateTile = tile;
    return record;
}

// The winner's hand as the record carries it; both win kinds 0 make a drawn game.
inline GameEndRecord EndRecord(WORD winner, BYTE winTile, const Tiles& hand, LONG ownScore) {
    auto record = ZeroedRecord<GameEndRecord>();
    record.wProvideChair = winner == INVALID_CHAIR ? INVALID_CHAIR : winner;
    record.cbWinTile = winTile;
    // INVALID_CHAIR is 0xFFFF and must not reach the per-chair arrays. A drawn game therefore
    // keeps both win kinds and both hands empty, and a test may fill in hands afterwards.
    if (winner < GAME_PLAYER) {
        record.dwWinKind[winner] = 1;
        record.cbHandCount[winner] = static_cast<BYTE>(hand.size());
        std::copy(hand.begin(), hand.end(), record.cbHandTiles[winner]);
    }
    // Two players make a zero-sum game, so an own score of 280 gives the other chair -280.
    record.lGameScore[ME] = ownScore;
    record.lGameScore[OTHER] = -ownScore;
    return record;
}

// Taking ints lets tile bytes, action codes and plain numbers stand in one braced list without
// narrowing errors.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// The framework builds a new fixture for each test, so no log, clock or engine state carries over
// from one to the next.
class GalmireTable : public ::testing::Test {
protected:
    // Both seats and the own role are set before the client starts. A failed assertion here leaves
    // just this method, but as it runs inside SetUp the framework then skips the test body. The
    // parameters also allow a start as a watcher.
    void StartTable(bool lookon = false, bool allowLookon = true) {
        harness.Seat(ME, u"甲", 1000, US_SIT, GENDER_MALE);
        harness.Seat(OTHER, u"乙", 1000, US_SIT, GENDER_FEMALE);
        harness.SetMe(ME, lookon, allowLookon);
        ASSERT_TRUE(harness.Start()) << ::testing::PrintToString(harness.FrameLog());
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    // The message is handled before SendMessage returns. Advancing by zero then lets queued work
    // finish without using up clock time, so a test can check the outcome at once.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        harness.Advance(0);
        return result;
    }
    static bool Shown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }

    // Keeps game records alone, so counts such as "three sends so far" are not disturbed by ready
    // messages. The result is a copy and stays valid when more is sent.
    std::vector<SentRecord> GameSends() {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    int ReadySends() {
        const auto& sent = harness.Sent();
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [](const SentRecord& record) {
            return record.kind == SentRecord::Kind::Ready;
        }));
    }
    // Code and data must match in full, and an empty list stands for a message without data. A
    // second identical send would pass unnoticed, so tests that care also check the number of
    // sends.
    bool SentLast(WORD sub, const std::vector<BYTE>& data) {
        const auto sends = GameSends();
        return !sends.empty() && sends.back().sub == sub && sends.back().data == data;
    }
    // Searches the whole log, so a sound from an earlier step also counts. Tests that need the
    // latest one look at the back of the log instead.
    bool Played(FrameSound::Kind kind, const std::string& path) {
        const auto& sounds = harness.Sounds();
        return std::any_of(sounds.begin(), sounds.end(),
                           [&](const FrameSound& sound) { return sound.kind == kind && sound.name == path; });
    }
    bool PlayedEffect(const std::string& file) {
        return Played(FrameSound::Kind::Effect, "Galmire\\sound\\" + file);
    }
    bool Wrote(const std::u16string& text) {
        const auto& lines = harness.Messages();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const MessageLine& line) { return line.text == text; });
    }
    bool ClockRuns(WORD clockId, WORD chair) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair;
    }
    // The engine keeps its hand as counts by tile, so the result comes in tile order and not in
    // the order of dealing.
    Tiles OwnTiles() {
        BYTE tiles[Mahjong::MAX_HAND_COUNT];
        const BYTE count = CRuleLogic::CountsToTiles(Engine().HandCounts(), tiles);
        return Tiles(tiles, tiles + count);
    }

    // Static because it runs inside the harness member's initialiser, while the fixture is still
    // being built.
    static orvanta::testing::HarnessOptions TwoChairs() {
        orvanta::testing::HarnessOptions options;
        options.version = TOVREL3D_FRAME_VERSION;
        options.chairs = GAME_PLAYER;
        return options;
    }

    // Must stay above the harness, which takes a reference to it. Members are built in order of
    // declaration and destroyed in reverse, so the app outlives its user.
    CClientApp app;
    TableHarness harness{app, TwoChairs()};
};

} // namespace Galmire::testing
