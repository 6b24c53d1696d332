// A Mennick table for the engine and view tests: the client in a headless Tovrel frame with four chairs,
// the own chair 0 at view seat 2 (chair 1 sits left at seat 3, chair 2 at the top, seat 0, chair 3 right,
// seat 1), tiles written as text and the server's records built from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Mennick::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

// Chair numbers as the server counts them. Records and engine calls take these, while view members
// take seats, so tests convert with SeatOf.
inline constexpr WORD ME = 0;
inline constexpr WORD LEFT = 1;  // seat 3
inline constexpr WORD TOP = 2;   // seat 0
inline constexpr WORD RIGHT = 3; // seat 1
// Both status builders put this into their records.
inline constexpr INT64 CELL_SCORE = 2;

inline HarnessOptions FourChairs() {
    HarnessOptions options;
    options.chairs = GAME_PLAYER;
    return options;
}

// Tiles as text: "1w 9w 5s 7t", suits w (characters), s (bamboo), t (dots).
inline BYTE ParseTile(const std::string& token) {
    // The place of the letter in the string is the suit number: w is 0, s is 1, t is 2. So 5s
    // becomes suit 1, value 5.
    const auto suit = std::string("wst").find(token.back());
    // A mistyped tile throws and stops the test, instead of sending a wrong tile that would fail
    // somewhere later.
    if (token.size() != 2 || token[0] < '1' || token[0] > '9' || suit == std::string::npos) {
        throw std::invalid_argument("not a tile: " + token);
    }
    return Mahjong::MakeTile(static_cast<BYTE>(suit), static_cast<BYTE>(token[0] - '0'));
}

// Order and duplicates are kept, which matters because tests treat the last tile of a hand as the
// drawn one. Empty text gives an empty list.
inline std::vector<BYTE> Tiles(std::string_view text) {
    std::istringstream words{std::string(text)};
    std::vector<BYTE> tiles;
    for (std::string token; words >> token;) {
        tiles.push_back(ParseTile(token));
    }
    return tiles;
}

inline BYTE Tile(std::string_view text) {
    return ParseTile(std::string(text));
}

// Copies the record's memory as it stands, padding included, so it suits only plain structs
// without pointers or owned data.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    return {bytes, bytes + sizeof record};
}

// Takes ints so that callers need no casts. Each value keeps only its low byte: 0x104 becomes
// 0x04.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// The wall after the deal of 53 tiles: two walls taken whole and one tile of chair 3's, at the head.
inline GameStartRecord GameStart(WORD banker, const std::vector<BYTE>& tiles, BYTE mask = 0,
                                 WORD firstThrow = 0x0304, WORD secondThrow = 0x0502, BYTE tilesLeft = 55) {
    // Fields not set below stay zero. Zero is also a valid chair, so builders have to set chair
    // fields where none is meant.
    auto record = ZeroedRecord<GameStartRecord>();
    record.firstThrow = firstThrow;
    record.secondThrow = secondThrow;
    record.bankerChair = banker;
    record.currentChair = banker;
    record.actionMask = mask;
    // A hand longer than the record's array is cut off rather than written past its end.
    std::copy_n(tiles.begin(), std::min<std::size_t>(tiles.size(), MAX_TILE_COUNT), record.tiles);
    record.wallHeadChair = 3;
    record.wallTailChair = 0;
    // The second index is 0 for the head and 1 for the tail. 26 + 26 + 1 gives the 53 dealt tiles,
    // and with the default 55 left that makes 108.
    record.wallTaken[1][0] = 26;
    record.wallTaken[2][0] = 26;
    record.wallTaken[3][0] = 1;
    record.tilesLeft = tilesLeft;
    return record;
}

inline OutCardRecord OutCard(WORD chair, BYTE tile) {
    auto record = ZeroedRecord<OutCardRecord>();
    record.outChair = chair;
    record.tile = tile;
    return record;
}

// Serves both the own draws and those of other chairs. The tail flag is for replacement tiles
// after a kong.
inline SendCardRecord SendCard(WORD chair, BYTE tile, BYTE mask = 0, bool fromTail = false) {
    auto record = ZeroedRecord<SendCardRecord>();
    record.tile = tile;
    record.actionMask = mask;
    record.currentChair = chair;
    record.fromTail = fromTail ? 1 : 0;
    return record;
}

// The record names neither the player asked nor the discarder; the client knows the discard from
// the record before it.
inline OperateNotifyRecord OperateNotify(BYTE mask, BYTE tile) {
    auto record = ZeroedRecord<OperateNotifyRecord>();
    record.actionMask = mask;
    record.actionTile = tile;
    return record;
}

// The scripts give the same chair twice for a concealed kong, and the discarder as provider for a
// claimed group.
inline OperateResultRecord OperateResult(WORD chair, WORD provider, BYTE action, BYTE tile) {
    auto record = ZeroedRecord<OperateResultRecord>();
    record.operateChair = chair;
    record.provideChair = provider;
    record.action = action;
    record.centreTile = tile;
    return record;
}

// The count is the winner's number of tiles, and the order starts at 1 for the first winner.
inline ChiHuRecord ChiHu(WORD winner, WORD provider, BYTE tile, BYTE count, BYTE order) {
    auto record = ZeroedRecord<ChiHuRecord>();
    record.winChair = winner;
    record.provideChair = provider;
    record.winTile = tile;
    record.tileCount = count;
    record.winOrder = order;
    return record;
}

// Amounts go in by chair, with losses negative.
inline GangScoreRecord GangScore(WORD chair, bool concealed, std::array<INT64, GAME_PLAYER> amounts) {
    auto record = ZeroedRecord<GangScoreRecord>();
    record.kongChair = chair;
    record.concealed = concealed ? 1 : 0;
    std::copy(amounts.begin(), amounts.end(), record.amount);
    return record;
}

inline TrusteeRecord TrusteeSwitch(WORD chair, bool on) {
    auto record = ZeroedRecord<TrusteeRecord>();
    record.trustee = on ? 1 : 0;
    record.chair = chair;
    return record;
}

// By default there is no banker yet, as before a first game.
inline StatusFreeRecord FreeStatus(WORD banker = INVALID_CHAIR) {
    auto record = ZeroedRecord<StatusFreeRecord>();
    record.cellScore = CELL_SCORE;
    record.bankerChair = banker;
    return record;
}

// A game under way at the own turn, nobody's groups, empty piles.
inline StatusPlayRecord PlayStatus(const std::vector<BYTE>& tiles, WORD current, BYTE drawn = 0) {
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.cellScore = CELL_SCORE;
    record.bankerChair = ME;
    record.currentChair = current;
    record.tilesLeft = 40;
    // The list holds chairs, so zeros would make chair 0 a winner four times over. The pending
    // chair below needs the same care.
    for (WORD& chair : record.winOrder) {
        chair = INVALID_CHAIR;
    }
    record.pendingChair = INVALID_CHAIR;
    // The count is the full size of the list, drawn tile included, and the list must fit the
    // record's array.
    record.tileCount = static_cast<BYTE>(tiles.size());
    std::copy(tiles.begin(), tiles.end(), record.tiles);
    // Zero means no drawn tile is named. Otherwise the tile should also be in the list.
    record.drawnTile = drawn;
    record.wallHeadChair = 3;
    record.wallTailChair = 0;
    record.wallTaken[1][0] = 26;
    record.wallTaken[2][0] = 26;
    // 26 + 26 + 16 = 68 tiles taken, and with the 40 left this again makes 108. Tests that change
    // the wall set these counts anew.
    record.wallTaken[3][0] = 16;
    return record;
}

// The own banker hand of the scripted game: 14 tiles.
inline std::vector<BYTE> BankerHand() {
    // Three 7s allow a pung or a kong, two 2t a pung. The 9t comes last, so it is the drawn tile
    // after the deal.
    return Tiles("1w 2w 3w 4w 5w 6w 7s 7s 7s 9s 2t 2t 5t 9t");
}

// The test framework builds a new object for each test, so sends, sounds and messages start empty
// every time.
class MennickTable : public ::testing::Test {
protected:
    void StartTable(bool lookon = false) {
        // The own chair and the looker flag are set before the players sit down and the client
        // starts. The genders matter too: they select the BOY or GIRL sounds the tests count.
        harness.SetMe(ME, lookon);
        ASSERT_TRUE(harness.Seat(ME, u"东家", 1000, US_SIT, GENDER_MALE));
        ASSERT_TRUE(harness.Seat(LEFT, u"南家", 1000, US_SIT, GENDER_FEMALE));
        ASSERT_TRUE(harness.Seat(TOP, u"西家", 1000, US_SIT, GENDER_MALE));
        ASSERT_TRUE(harness.Seat(RIGHT, u"北家", 1000, US_SIT, GENDER_FEMALE));
        ASSERT_TRUE(harness.Start());
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    Mahjong::CHandTileControl& Hand() { return View().m_handControl; }
    WORD SeatOf(WORD chair) { return harness.Frame().SwitchViewChair(chair); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        // The message is handled before the call returns. Advancing by 0 moves no time, so tests
        // can still expect a full clock afterwards.
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        harness.Advance(0);
        return result;
    }
    // The dice run (two holds of a second and 18 frames) and the deal.
    void Deal(WORD banker, const std::vector<BYTE>& tiles, BYTE mask = 0) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, GameStart(banker, tiles, mask)));
        // Longer than the whole dice run, so on return the tiles are dealt and the first player's
        // clock has just begun.
        harness.Advance(6000);
    }
    // Status 0, start, and the deal as the banker.
    void DealAsBanker() {
        // The order is that of a real table: free status, start, then the deal. It leaves one
        // ready record behind, which tests counting those must include.
        ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
        Send(IDM_START);
        Deal(ME, BankerHand());
    }

    std::vector<BYTE> HandTiles() {
        std::vector<BYTE> tiles;
        BYTE list[MAX_TILE_COUNT]{};
        // The list is rebuilt from counts per tile, so it comes out in tile order, not in the
        // order drawn, and includes the tile standing apart.
        const BYTE count = CRuleLogic::CountsToTiles(Engine().HandCounts(), list);
        tiles.assign(list, list + count);
        return tiles;
    }
    std::vector<SentRecord> GameSends() { return Filter(SentRecord::Kind::Game); }
    std::vector<SentRecord> ReadySends() { return Filter(SentRecord::Kind::Ready); }
    // Counts from the start of the test, so a check for silence compares with the earlier total
    // rather than with 0.
    int SoundCount(const std::string& name) {
        const auto& sounds = harness.Sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const FrameSound& sound) {
            return sound.kind == FrameSound::Kind::Wave && sound.name == name;
        }));
    }
    bool ClockRuns(WORD clockId, WORD chair, UINT seconds) {
        // The seconds must match exactly, so this suits a clock that has just been set. A single
        // tick makes it false.
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair &&
               harness.ClockSecondsLeft() == seconds;
    }
    std::vector<std::u16string> MessageTexts() {
        std::vector<std::u16string> texts;
        for (const auto& line : harness.Messages()) {
            texts.push_back(line.text);
        }
        return texts;
    }
    static bool Shown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }

    // The harness takes a reference to the client object, so the client must be declared first.
    // Members are built in that order and destroyed in reverse.
    CClientApp app;
    TableHarness harness{app, FourChairs()};

private:
    // Returns copies in sending order, so a list taken earlier does not grow with later sends.
    std::vector<SentRecord> Filter(SentRecord::Kind kind) {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == kind) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
};

// Only what was sent, without its time.
inline std::vector<std::pair<WORD, std::vector<BYTE>>> Payloads(const std::vector<SentRecord>& sends) {
    std::vector<std::pair<WORD, std::vector<BYTE>>> payloads;
    for (const SentRecord& sent : sends) {
        // Pairs the command number with its raw bytes, so a test can compare order, commands and
        // contents in a single check.
        payloads.emplace_back(sent.sub, sent.data);
    }
    return payloads;
}

using Payload = std::pair<WORD, std::vector<BYTE>>;

} // namespace Mennick::testing
