// A Lomaris table for the engine tests: the client in a headless Tovrel frame, two players seated,
// the own chair 0 unless a test says otherwise, and the server's records built from the client's structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "classlib/PlatformInput.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Lomaris::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

// Chairs are numbered 0 and 1 and also index the per-chair arrays in the records, so time0 and
// score0 belong to ME and time1 and score1 to OTHER.
inline constexpr WORD ME = 0;
inline constexpr WORD OTHER = 1;

// Takes plain ints so that payloads can be written as number lists; each value is cut to its low
// eight bits, so keep them between 0 and 255.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// The defaults allow taking moves back and forbid coaching. A test that cares about one of the
// times should pass it explicitly rather than lean on 60, 600 and 10.
inline GameRules Rules(WORD step = 60, WORD game = 600, WORD byoYomi = 10, BYTE mode = MODE_FAST) {
    auto rules = ZeroedRecord<GameRules>();
    rules.cbAllowCoach = 0;
    rules.cbAllowRegret = 1;
    rules.cbTimeMode = mode;
    rules.wStepTime = step;
    rules.wGameTime = game;
    rules.wByoYomi = byoYomi;
    return rules;
}

inline StatusFreeRecord FreeStatus(WORD redChair, BYTE rulesSet, const GameRules& rules = Rules()) {
    auto record = ZeroedRecord<StatusFreeRecord>();
    record.cbRulesSet = rulesSet;
    record.wRedChair = redChair;
    record.rules = rules;
    return record;
}

// Describes a game already under way. The red chair and the chair to move are independent
// arguments and neither is checked here, so a test can build a record with a chair such as 2 or
// INVALID_CHAIR on purpose.
inline StatusPlayRecord PlayStatus(WORD redChair, WORD current, WORD time0, WORD time1, BYTE flags0 = 0,
                                   BYTE flags1 = 0, const GameRules& rules = Rules()) {
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.wRedChair = redChair;
    record.wCurrentChair = current;
    record.wGameTimeLeft[0] = time0;
    record.wGameTimeLeft[1] = time1;
    record.cbRequestFlags[0] = flags0;
    record.cbRequestFlags[1] = flags1;
    record.rules = rules;
    return record;
}

inline GameStartRecord StartRecord(WORD redChair, const GameRules& rules = Rules()) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.wRedChair = redChair;
    record.rules = rules;
    return record;
}

inline RulesRecord RulesFor(const GameRules& rules = Rules()) {
    auto record = ZeroedRecord<RulesRecord>();
    record.rules = rules;
    return record;
}

// The coordinates are ints cut to BYTE without any range check, which lets tests send squares off
// the board: x = 9 or x = 200 reaches the client unchanged. The mover and the next chair are not
// checked against each other either.
inline MoveChessRecord Move(WORD mover, WORD next, WORD timeLeft, int x0, int y0, int x1, int y1) {
    auto record = ZeroedRecord<MoveChessRecord>();
    record.wMoveChair = mover;
    record.wNextChair = next;
    record.wGameTimeLeft = timeLeft;
    record.x0 = static_cast<BYTE>(x0);
    record.y0 = static_cast<BYTE>(y0);
    record.x1 = static_cast<BYTE>(x1);
    record.y1 = static_cast<BYTE>(y1);
    return record;
}

// The client takes count only up to the number of moves already played: with one move on the list,
// 2 is refused.
inline RegretFinishRecord RegretFinish(WORD count, WORD asker, WORD current, WORD time0, WORD time1) {
    auto record = ZeroedRecord<RegretFinishRecord>();
    record.wMoveCount = count;
    record.wRequestChair = asker;
    record.wCurrentChair = current;
    record.wGameTimeLeft[0] = time0;
    record.wGameTimeLeft[1] = time1;
    return record;
}

// Scores are signed, chair 0 first: EndRecord(4, 5, -5) gives chair 0 five points and takes five
// from chair 1.
inline GameEndRecord EndRecord(BYTE reason, INT64 score0, INT64 score1) {
    auto record = ZeroedRecord<GameEndRecord>();
    record.cbReason = reason;
    record.lScore[0] = score0;
    record.lScore[1] = score1;
    return record;
}

// Alternating opening moves, red first, none of them a capture or a check: ten of each side.
struct Step {
    int x0, y0, x1, y1;
};
// The moves must be played from the opening position, in order and without gaps, because later
// ones need squares that earlier ones left. The fifth, {0, 9, 1, 9}, can only be played since the
// third moved the piece on (1, 9) away. The list is built once and shared, hence the const
// reference.
inline const std::vector<Step>& QuietMoves() {
    static const std::vector<Step> moves = {
        {1, 7, 4, 7}, {1, 2, 1, 5}, {1, 9, 2, 7}, {1, 0, 2, 2}, {0, 9, 1, 9}, {0, 0, 0, 1}, {0, 6, 0, 5},
        {0, 3, 0, 4}, {8, 6, 8, 5}, {8, 3, 8, 4}, {7, 9, 6, 7}, {7, 0, 6, 2}, {8, 9, 7, 9}, {8, 0, 8, 1},
        {2, 6, 2, 5}, {2, 3, 2, 4}, {6, 6, 6, 5}, {6, 3, 6, 4}, {7, 7, 7, 3}, {0, 1, 0, 2},
    };
    return moves;
}

// Base of the engine fixtures. SetUp starts the table; tests then feed it records through the
// harness or act as the person with Send and the click helpers, and read the result from Engine,
// View and the lists the harness keeps.
class LomarisTable : public ::testing::Test {
protected:
    // Fixtures that need another chair or an onlooker override SetUp and call this with their own
    // arguments. Both chairs are seated whatever me is. The harness has to be started first; if
    // that fails, the assertion leaves this function before anybody is seated.
    void StartTable(WORD me = ME, bool lookon = false) {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(me, lookon);
        harness.Seat(0, u"红方甲", 100, US_SIT, GENDER_MALE);
        harness.Seat(1, u"黑方乙", 200, US_SIT, GENDER_FEMALE);
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        // Gives the harness a turn without moving its clock, so a test can check the outcome
        // straight away and no second is lost from a running timer.
        harness.Advance(0);
        return result;
    }
    // Sends the square itself to the engine, x in wParam and y in lParam, so no pixel positions
    // are involved.
    void ClickSquare(int x, int y) { Send(IDM_BOARD_CLICK, static_cast<WPARAM>(x), y); }
    // Two clicks make a move: the first picks the piece, the second its target. Nothing is
    // returned, so the caller has to check whether the move was taken.
    void PlayOwn(const Step& step) {
        ClickSquare(step.x0, step.y0);
        ClickSquare(step.x1, step.y1);
    }
    // A person's click on a dialog's control, near its left end (where a check box's box is).
    void ClickItem(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(static_cast<int>(id));
        // A missing control fails the test and ends this helper before the pointer is used, but
        // the calling test goes on to its next line.
        ASSERT_NE(item, nullptr) << "control " << id;
        CRect rect;
        item->GetClientRect(&rect);
        // The minimum keeps the click inside narrow controls: a width of 100 gives x = 6, a width
        // of 8 gives x = 4.
        PlatformInput::Click(*item, CPoint(std::min(6, rect.Width() / 2), rect.Height() / 2));
        harness.Advance(0);
    }
    static bool Shown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }
    static bool Enabled(const CWnd& window) { return window.IsWindowEnabled() != FALSE; }

    // Copies the matching records in the order they were sent. The result is a snapshot, so call
    // it again after further actions.
    std::vector<SentRecord> GameSends() const {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    std::vector<SentRecord> ReadySends() const {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Ready) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    std::vector<std::string> SoundNames() const {
        std::vector<std::string> names;
        for (const FrameSound& sound : harness.Sounds()) {
            names.push_back(sound.name);
        }
        return names;
    }
    int CountSound(const std::string& name) const {
        const auto names = SoundNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // The whole line must match; a text that is only part of a longer line does not count.
    bool HasSystemText(const std::u16string& text) const {
        const auto& lines = harness.Messages();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.text == text; });
    }

    // Static because it is called while the harness member is being initialized, before the
    // fixture is complete.
    static HarnessOptions TwoChairs() {
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        return options;
    }

    // Must stay above the harness: members are built in the order of declaration and the harness
    // is built from app. On the way out the harness goes first.
    CClientApp app;
    TableHarness harness{app, TwoChairs()};
};

} // namespace Lomaris::testing
