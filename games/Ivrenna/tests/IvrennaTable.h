// An Ivrenna table for the engine and view tests: the client in a headless frame of eight chairs, five
// players seated at chairs 0 to 4, the own chair 2 (view seat 4), and the server's records built from
// the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "classlib/ModalScript.h"
#include "resources/ResourceRegistry.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"
#include "tovrel/FrameSounds.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace Ivrenna::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

inline constexpr WORD ME = 2;
// SeatPlayers fills chairs 0 to 4 only, so chairs 5 to 7 stay empty; tests use that to watch or
// write to a chair with nobody in it.
inline constexpr WORD PLAYERS = 5;
inline constexpr INT64 CELL = 10;
inline constexpr DWORD DEAL_TIME = 4000; // every deal and chip flight has landed by then
inline constexpr DWORD FLOP_TIME = 4000;

// Cards: suit (0 diamonds, 1 clubs, 2 hearts, 3 spades) in the high half, value 1 (ace) to 13.
inline constexpr BYTE Card(BYTE suit, BYTE value) {
    // The shift binds tighter than the or: Card(3, 13) is 0x30 | 0x0D = 0x3D. Nothing checks the
    // range, and a value above 15 would spill into the suit bits.
    return static_cast<BYTE>(suit << 4 | value);
}

inline HarnessOptions EightChairs() {
    HarnessOptions options;
    options.chairs = GAME_PLAYER;
    return options;
}

// The eight bytes keep the machine's own order, so the result matches a score that was copied as
// raw memory.
inline std::vector<BYTE> ScoreBytes(INT64 score) {
    std::vector<BYTE> bytes(sizeof score);
    std::memcpy(bytes.data(), &score, sizeof score);
    return bytes;
}

// Only the row of the own chair gets cards; the other hands stay zero. Chairs go in unchecked, so
// a test can build a record with a chair outside the table. The amounts are ordered max, follow,
// minAdd.
inline GameStartRecord StartRecord(WORD current, WORD banker, WORD bigBlind, INT64 max, INT64 follow,
                                   INT64 minAdd, std::array<BYTE, 2> ownCards, WORD own = ME) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.currentChair = current;
    record.bankerChair = banker;
    record.bigBlindChair = bigBlind;
    record.cellScore = CELL;
    record.maxScore = max;
    record.followScore = follow;
    record.minAddScore = minAdd;
    // An own chair outside the table leaves every hand empty instead of writing past handCards.
    if (own < GAME_PLAYER) {
        record.handCards[own][0] = ownCards[0];
        record.handCards[own][1] = ownCards[1];
    }
    return record;
}

// The amounts come as follow, max, minAdd here, while StartRecord takes max before follow. All are
// INT64, so a swapped pair compiles without a word.
inline AddScoreRecord AddRecord(WORD actor, INT64 amount, WORD next, INT64 follow, INT64 max, INT64 minAdd) {
    auto record = ZeroedRecord<AddScoreRecord>();
    record.currentChair = next;
    record.addChair = actor;
    record.addScore = amount;
    record.followScore = follow;
    record.maxScore = max;
    record.minAddScore = minAdd;
    return record;
}

// A record's bytes with its padding zero: a record of 16 bytes or less travels in registers when it is
// returned or copied, which do not keep padding.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto bytes = orvanta::BytesWithoutPadding(record);
    // The caller gets a vector of its own, which it can resize to build a record of the wrong
    // size.
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// This returns bytes because the record is 16 bytes long and could lose its zero padding if it
// were returned as a struct.
inline std::vector<BYTE> GiveUp(WORD chair, INT64 lost) {
    auto record = ZeroedRecord<GiveUpRecord>();
    record.giveUpChair = chair;
    record.lostScore = lost;
    return BytesOf(record);
}

inline std::vector<BYTE> BoardRecord(BYTE mode, WORD next, const std::vector<BYTE>& cards) {
    auto record = ZeroedRecord<SendCardRecord>();
    record.runOutMode = mode;
    record.currentChair = next;
    // The count is the full length of the list even when the copy below stops at BOARD_COUNT, so a
    // list that is too long gives a record whose count exceeds the cards it carries.
    record.cardCount = static_cast<BYTE>(cards.size());
    std::copy_n(cards.begin(), std::min<std::size_t>(cards.size(), BOARD_COUNT), record.boardCards);
    return BytesOf(record);
}

inline StatusFreeRecord FreeRecord() {
    auto record = ZeroedRecord<StatusFreeRecord>();
    record.keptFirst = CELL;
    record.keptSecond = 1000;
    return record;
}

inline ShowCardRecord ShowCard(WORD chair) {
    auto record = ZeroedRecord<ShowCardRecord>();
    record.showChair = chair;
    return record;
}

// A picture of the program's resources.
inline QImage ResourcePicture(const char* type, const char* name) {
    const auto bytes = orvanta::resources::Find(type, name);
    QImage image;
    // Data that cannot be decoded leaves the image null, and converting a null image gives a null
    // one again, so a caller can test isNull(). The conversion gives all pictures one pixel layout
    // for comparing.
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The engine and its view, the own chair watched from a player's seat (or looking on).
class IvrennaTable : public ::testing::Test {
protected:
    // ModalScript is static and outlives the fixture, so it is cleared on both sides of a test. If
    // the harness fails to start, the fatal assertion makes gtest skip the test body, but TearDown
    // still runs.
    void SetUp() override {
        ModalScript::Clear();
        ASSERT_TRUE(harness.Start());
    }
    void TearDown() override { ModalScript::Clear(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    // The own chair is set before anyone sits down. Scores rise with the chair, from 5000 at chair
    // 0 to 9000 at chair 4, so no two players share one. A failed assertion leaves only this
    // function, not the test that called it.
    void SeatPlayers(bool lookon = false, bool allowLookon = true, BYTE status = US_SIT) {
        harness.SetMe(ME, lookon, allowLookon);
        static const char16_t* const NAMES[PLAYERS] = {u"小林", u"阿梅", u"老陈", u"晓峰", u"丽娜"};
        for (WORD chair = 0; chair < PLAYERS; ++chair) {
            ASSERT_TRUE(harness.Seat(chair, NAMES[chair], 5000 + 1000 * chair, status,
                                     chair % 2 == 0 ? GENDER_MALE : GENDER_FEMALE, chair));
        }
    }
    void SetAllStatus(BYTE status) {
        for (WORD chair = 0; chair < PLAYERS; ++chair) {
            harness.SetStatus(chair, status);
        }
    }
    // Records go to the harness as their bytes, padding zero.
    template <class Record> bool DeliverGame(WORD sub, const Record& record) {
        // The span only borrows these bytes, so the vector has to last until the harness returns.
        const std::vector<BYTE> bytes = BytesOf(record);
        return harness.DeliverGame(sub, std::span<const BYTE>(bytes));
    }
    // For a vector this overload wins over the template, so ready bytes go out unchanged, at
    // whatever size the test gave them.
    bool DeliverGame(WORD sub, const std::vector<BYTE>& bytes) {
        return harness.DeliverGame(sub, std::span<const BYTE>(bytes));
    }
    template <class Record> bool DeliverStatus(BYTE status, const Record& record) {
        const std::vector<BYTE> bytes = BytesOf(record);
        return harness.DeliverStatus(status, std::span<const BYTE>(bytes));
    }
    bool DeliverStatus(BYTE status, const std::vector<BYTE>& bytes) {
        return harness.DeliverStatus(status, std::span<const BYTE>(bytes));
    }
    bool DeliverFree() { return DeliverStatus(GS_FREE, FreeRecord()); }

    // Seated, free, ready, and the hand dealt: banker 0, big blind 1, the first to act 3.
    void DealHand(std::array<BYTE, 2> ownCards = {Card(3, 1), Card(0, 13)}, WORD current = 3) {
        // The order is that of a real round: the free status first, then the players marked as
        // playing, then the start record.
        ASSERT_TRUE(DeliverFree());
        SetAllStatus(US_PLAYING);
        ASSERT_TRUE(
            harness.DeliverGame(SUB_S_GAME_START, StartRecord(current, 0, 1, 1000, 20, 40, ownCards)));
        // The turn clock is set when the deal ends, so the tests begin with the cards landed and
        // the turn running.
        harness.Advance(DEAL_TIME);
    }

    std::vector<std::string> Waves() const {
        std::vector<std::string> names;
        for (const FrameSound& sound : harness.Sounds()) {
            if (sound.kind == FrameSound::Kind::Wave) {
                names.push_back(sound.name);
            }
        }
        return names;
    }
    void ClearSounds() { orvanta::frame::FrameSounds::Instance().ClearLog(); }
    std::string LastWave() const {
        const auto names = Waves();
        // back() on an empty vector is undefined, so no wave at all gives an empty string.
        return names.empty() ? std::string() : names.back();
    }
    std::vector<std::vector<BYTE>> SentGame(WORD sub) const {
        std::vector<std::vector<BYTE>> data;
        for (const SentRecord& sent : harness.SentWith(sub)) {
            data.push_back(sent.data);
        }
        return data;
    }
    std::size_t GameSends() const {
        // Begin and end come from two calls, so this relies on Sent() handing out the same
        // container both times.
        return std::count_if(harness.Sent().begin(), harness.Sent().end(),
                             [](const SentRecord& sent) { return sent.kind == SentRecord::Kind::Game; });
    }
    void ClickWindow(CWnd& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, while the click is placed in those of the view,
        // so the rectangle is converted before its centre is taken.
        View().ScreenToClient(&rect);
        const CPoint centre = rect.CenterPoint();
        harness.Click(centre.x, centre.y);
    }
    static bool Shown(CWnd& window) { return window.IsWindowVisible() != FALSE; }
    // The whole event is compared: a clock for the right chair and id but with a length other than
    // CLOCK_SECONDS does not match. The empty check must come first, because back() needs an
    // element.
    bool ClockSetLast(WORD chair, WORD clockId) const {
        return !harness.ClocksSet().empty() &&
               harness.ClocksSet().back() == orvanta::frame::ClockEvent{chair, clockId, CLOCK_SECONDS};
    }

    // Members are built in the order they are declared, and the harness takes the app, so the app
    // must stay above it. It is also destroyed after the harness.
    CClientApp app;
    TableHarness harness{app, EightChairs()};
};

} // namespace Ivrenna::testing
