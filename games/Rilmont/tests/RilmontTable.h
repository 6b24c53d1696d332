// A Rilmont table for the engine and view tests: the client in a headless Tovrel frame, two players
// seated, the own chair 0 (view chair 1) against chair 1 (view chair 0), and the server's records built
// from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "classlib/CFileDialog.h"
#include "classlib/MessageBox.h"
#include "classlib/ModalScript.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Rilmont::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::MessageLine;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

// Server chair numbers, which also index the per-chair arrays in the records. Positions on the
// view need SwitchViewChairID first.
inline constexpr WORD ME = 0;
inline constexpr WORD OTHER = 1;

// Takes ints so that expected bytes can be written as plain numbers; each is cut to its low eight
// bits.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// Pixels of a rectangle of the image, row by row.
inline std::vector<COLORREF> Region(const ViewImage& image, int x, int y, int width, int height) {
    // Two regions compare equal only when size and pixel order agree, so callers compare areas of
    // the same width and height.
    std::vector<COLORREF> pixels;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            pixels.push_back(image.Pixel(column, row));
        }
    }
    return pixels;
}

// Returns a vector of its own, which stays valid after the record is gone.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto bytes = orvanta::BytesWithoutPadding(record);
    return {bytes.begin(), bytes.end()};
}

// Like the builders below, it starts from a zeroed record, so fields it does not set have a known
// value.
inline GameStartRecord Start(WORD black, WORD seconds = 600) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.secondsPerPlayer = seconds;
    record.blackChair = black;
    return record;
}

// The record names the chair that played and sets no colour. left0 and left1 belong to server
// chairs 0 and 1, whichever of them played.
inline PlaceStoneRecord Stone(BYTE x, BYTE y, WORD played, WORD next, WORD left0 = 600, WORD left1 = 600) {
    auto record = ZeroedRecord<PlaceStoneRecord>();
    record.x = x;
    record.y = y;
    record.playedChair = played;
    record.currentChair = next;
    record.leftSeconds[0] = left0;
    record.leftSeconds[1] = left1;
    return record;
}

inline RegretFinishRecord TakeBack(WORD requester, WORD next, WORD count) {
    auto record = ZeroedRecord<RegretFinishRecord>();
    record.requestChair = requester;
    record.currentChair = next;
    record.moveCount = count;
    // 500 differs from the 600 that Start and Stone use by default, so clocks set by a take-back
    // can be told from those before it.
    record.leftSeconds[0] = 500;
    record.leftSeconds[1] = 500;
    return record;
}

inline GameEndRecord End(WORD winner, INT64 score0, INT64 score1) {
    auto record = ZeroedRecord<GameEndRecord>();
    record.winnerChair = winner;
    record.score[0] = score0;
    record.score[1] = score1;
    return record;
}

inline StatusFreeRecord FreeStatus(WORD black) {
    auto record = ZeroedRecord<StatusFreeRecord>();
    record.blackChair = black;
    return record;
}

inline StatusPlayRecord PlayStatus(WORD black, WORD current, WORD ownFlags = 0, WORD otherFlags = 0) {
    auto record = ZeroedRecord<StatusPlayRecord>();
    // The three times differ from each other, so a mix-up of the rule time and the two chairs'
    // clocks shows.
    record.secondsPerPlayer = 900;
    record.blackChair = black;
    record.currentChair = current;
    record.leftSeconds[ME] = 700;
    record.leftSeconds[OTHER] = 650;
    record.requestFlags[ME] = ownFlags;
    record.requestFlags[OTHER] = otherFlags;
    return record;
}

// Three bytes a move in the order x, y, colour, like the items of a record file but with no header
// or count.
inline std::vector<BYTE> MoveList(std::initializer_list<GomokuMove> moves) {
    std::vector<BYTE> bytes;
    bytes.reserve(moves.size() * sizeof(GomokuMove));
    for (const GomokuMove& m : moves) {
        bytes.push_back(m.x);
        bytes.push_back(m.y);
        bytes.push_back(m.colour);
    }
    return bytes;
}

// The fixture starts a fresh table for each test. Tests feed it server records through the harness
// and reach the engine, the view and the board through the accessors, which look them up anew on
// every call.
class RilmontTable : public ::testing::Test {
protected:
    // Static because the harness member is initialised with it, before SetUp has run.
    static HarnessOptions TwoChairs() {
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        return options;
    }
    void StartTable(bool lookon = false) {
        // The modal script and its log are shared by all tests in the process, so what an earlier
        // test left is dropped before the table starts.
        ModalScript::Clear();
        ModalScript::ClearLog();
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, lookon);
        harness.Seat(ME, u"甲方", 1000);
        harness.Seat(OTHER, u"乙方", 1000);
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    CGomokuBoard& Board() { return View().m_gomokuBoard; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        // SendMessage returns after the handler has run, so the result is taken before the harness
        // steps on.
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        harness.Advance(0);
        return result;
    }
    // The button's command, as a click on it gives it to the view.
    void Press(CWnd& button) {
        // Goes straight to the view, past the mouse and the button's enabled state; a test that
        // cares about those has to check them itself.
        View().SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), 0);
        harness.Advance(0);
    }
    void StartGame(WORD black, WORD seconds = 600) {
        // A failed assert leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Start(black, seconds)));
    }
    // The board's top left corner in the view's client co-ordinates, which are also those of the
    // rendered view image.
    CPoint BoardOrigin() {
        CRect rect;
        Board().GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect.TopLeft();
    }
    // The centre of a point's cell in view co-ordinates.
    CPoint PointCentre(BYTE x, BYTE y) {
        const CPoint cell = CGomokuBoard::CellOrigin(x, y);
        const CPoint origin = BoardOrigin();
        // 15 is half of a 30 pixel cell: point (14, 14) has its cell at 444, so its centre is at
        // 459 from the board's origin.
        return {origin.x + cell.x + 15, origin.y + cell.y + 15};
    }
    // Clicks the point's centre on the board window, as a person would.
    void ClickPoint(BYTE x, BYTE y) {
        const CPoint at = PointCentre(x, y);
        // The move comes first so that the board sees the pointer arrive, and can set its hover
        // point, before the press.
        harness.MouseMove(at.x, at.y);
        harness.Click(at.x, at.y);
    }
    // A button without a window counts as disabled, so false does not tell the two apart.
    static bool Enabled(const CWnd& window) {
        return window.GetSafeHwnd() != nullptr && window.IsWindowEnabled() != FALSE;
    }
    static bool Shown(const CWnd& window) {
        return window.GetSafeHwnd() != nullptr && window.IsWindowVisible() != FALSE;
    }

    std::vector<SentRecord> GameSends() { return Filter(SentRecord::Kind::Game); }
    std::vector<SentRecord> ReadySends() { return Filter(SentRecord::Kind::Ready); }
    // Counts wave sounds whose name matches exactly; a sound of another kind with the same name is
    // left out.
    int SoundCount(const std::string& name) {
        const auto& sounds = harness.Sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const FrameSound& sound) {
            return sound.kind == FrameSound::Kind::Wave && sound.name == name;
        }));
    }
    std::vector<std::u16string> MessageTexts() {
        std::vector<std::u16string> texts;
        for (const MessageLine& line : harness.Messages()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    // Must stay declared before the harness, which is built with a reference to it and is
    // destroyed first.
    CClientApp app;
    TableHarness harness{app, TwoChairs()};

private:
    // Copies the matching records in the order they were sent, so tests can check the sequence as
    // well as the number.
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

} // namespace Rilmont::testing
