// An Ostrel table for the engine and view tests: the client in a headless Tovrel frame, two players
// seated, the own chair 0 (view chair 1) against chair 1 (view chair 0), and the server's records built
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

namespace Ostrel::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::MessageLine;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

// Chair numbers as the server's records carry them. The colour is not tied to the chair: it
// follows from the black chair each game start names, so ME plays black after Start(ME, ...) and
// white after Start(OTHER, ...).
inline constexpr WORD ME = 0;
inline constexpr WORD OTHER = 1;

// Takes ints so that a braced list of literals needs no casts. Each value is cut to its low byte,
// so 256 would become 0; keep values within 0 to 255.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// Copies the record's memory as it stands, padding included, so the type must be trivially
// copyable. A record that began zeroed gives the same bytes on each run.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    std::vector<BYTE> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// The record starts zeroed, so a rule without a parameter here stays 0. Taking back is allowed
// unless a test passes regret as 0; Rules(0, 0, 0) is the plain game without time values.
inline GoRules Rules(WORD mainTime, WORD byoYomi, WORD periods, BYTE regret = 1) {
    auto rules = ZeroedRecord<GoRules>();
    rules.regretAllowed = regret;
    rules.mainTime = mainTime;
    rules.byoYomiSeconds = byoYomi;
    rules.periods = periods;
    return rules;
}

// The chair goes in unchecked, so a test can build a start with chair 2 or INVALID_CHAIR and
// expect it to be refused.
inline GameStartRecord Start(WORD black, const GoRules& rules) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.blackChair = black;
    record.rules = rules;
    return record;
}

// No colour is set, because the engine takes it from the black chair: with OTHER as black,
// Stone(4, 4, ME, OTHER) puts a white stone on the board. The last argument is the chair to move
// next.
inline PlaceStoneRecord Stone(BYTE x, BYTE y, WORD played, WORD next) {
    auto record = ZeroedRecord<PlaceStoneRecord>();
    record.x = x;
    record.y = y;
    record.playedChair = played;
    record.currentChair = next;
    return record;
}

inline PassStoneRecord Pass(WORD passed, WORD next) {
    auto record = ZeroedRecord<PassStoneRecord>();
    record.passedChair = passed;
    record.currentChair = next;
    return record;
}

// The count is the number of moves to take off. With a single stone played, a count of 2 is
// refused.
inline RegretFinishRecord TakeBack(WORD requester, WORD next, WORD count) {
    auto record = ZeroedRecord<RegretFinishRecord>();
    record.requestChair = requester;
    record.currentChair = next;
    record.moveCount = count;
    return record;
}

inline GameEndRecord End(INT64 score0, INT64 score1, SHORT result = 0) {
    auto record = ZeroedRecord<GameEndRecord>();
    record.result = result;
    record.score[0] = score0;
    record.score[1] = score1;
    return record;
}

inline StatusFreeRecord FreeStatus(WORD black, BYTE confirm, const GoRules& rules) {
    auto record = ZeroedRecord<StatusFreeRecord>();
    record.blackChair = black;
    record.confirm = confirm;
    record.rules = rules;
    return record;
}

// Base fixture for the table tests. A derived fixture that needs another kind of start overrides
// SetUp and calls StartTable itself, after any preparation the client must find already done.
class OstrelTable : public ::testing::Test {
protected:
    // Static because it supplies the harness's options while the fixture's members are still being
    // constructed.
    static HarnessOptions TwoChairs() {
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        return options;
    }
    // The frame must be running before the own chair is set and the players sit down. A failed
    // ASSERT_TRUE leaves just this function, but as it is a fatal failure within SetUp, GoogleTest
    // then skips the test body.
    void StartTable(bool lookon = false) {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, lookon);
        harness.Seat(ME, u"甲方", 1000);
        harness.Seat(OTHER, u"乙方", 1000);
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    CGoBoard& Board() { return View().m_goBoard; }
    // The message goes straight to the engine, past any button or dialog. The harness is then
    // advanced by zero time before the test looks at the outcome, while the result returned is the
    // one the message itself gave.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        harness.Advance(0);
        return result;
    }
    // A game started with the own chair as black (or white) under these rules.
    void StartGame(WORD black, const GoRules& rules) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Start(black, rules)));
    }
    // Clicks the point's centre on the board window, as a person would.
    void ClickPoint(BYTE x, BYTE y) {
        // Adds up the board window's place in the view, the cell's place on the board and 12
        // pixels from the cell's corner to its centre. The mouse is moved there before the click.
        const CPoint cell = CGoBoard::CellOrigin(x, y);
        const CPoint origin = BoardOrigin();
        const CPoint at(origin.x + cell.x + 12, origin.y + cell.y + 12);
        harness.MouseMove(at.x, at.y);
        harness.Click(at.x, at.y);
    }
    // GetWindowRect answers in screen coordinates, so the rectangle is converted to the view's
    // client coordinates, the ones the clicks on the view are given in.
    CPoint BoardOrigin() {
        CRect rect;
        Board().GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect.TopLeft();
    }
    // The handle is tested first, so a window that has not been created counts as disabled instead
    // of being asked for its state.
    static bool Enabled(const CWnd& window) {
        return window.GetSafeHwnd() != nullptr && window.IsWindowEnabled() != FALSE;
    }
    static bool Shown(const CWnd& window) {
        return window.GetSafeHwnd() != nullptr && window.IsWindowVisible() != FALSE;
    }

    std::vector<SentRecord> GameSends() { return Filter(SentRecord::Kind::Game); }
    std::vector<SentRecord> ReadySends() { return Filter(SentRecord::Kind::Ready); }
    int SoundCount(const std::string& name) {
        const auto& sounds = harness.Sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const FrameSound& sound) {
            return sound.kind == FrameSound::Kind::Wave && sound.name == name;
        }));
    }
    // Compares the whole line; a message that merely contains the text is not counted.
    int MessageCount(const std::u16string& text) {
        const auto& lines = harness.Messages();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const MessageLine& line) { return line.text == text; }));
    }

    // Must stay declared before the harness, which is built on a reference to it. Members are
    // destroyed in reverse order, so the harness also goes before the app.
    CClientApp app;
    TableHarness harness{app, TwoChairs()};

private:
    // Returns copies in the order of sending, so a test may keep the list while the harness
    // records more.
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

} // namespace Ostrel::testing
