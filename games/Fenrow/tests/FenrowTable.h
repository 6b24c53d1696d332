// A Fenrow table for the engine tests: the client in a headless Tovrel3d frame, four players seated,
// the own chair 0 (view seat 2; chair 1 sits at seat 3, chair 2 at seat 0, chair 3 at seat 1), and the
// server's records built from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Fenrow::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::TableHarness;

inline constexpr WORD ME = 0;

// Takes ints so that tests can write plain literals without a cast for each; only the low eight
// bits of a value are kept.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// 25 cards with the level 2 of two suits and the jokers: diamonds, clubs, hearts and spades 3 .. 8,
// the diamond and club twos and the big joker.
inline std::vector<BYTE> DealtHand() {
    std::vector<BYTE> cards;
    // Four suits with six values each make 24 cards, 0x03 to 0x38; the single 0x02 added after the
    // loop brings the hand to the 25 of a deal.
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 3; value <= 8; ++value) {
            cards.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    cards.push_back(0x02);
    return cards;
}

// The defaults describe a first game, with both teams on level 2 and no banker yet. The cards are
// copied without a length check, so the list must fit the record's card array. Only chair 0 is
// marked with gender 1; a test that needs others sets them afterwards.
inline GameStartRecord StartRecord(const std::vector<BYTE>& cards, BYTE level0 = 2, BYTE level1 = 2,
                                   WORD banker = INVALID_CHAIR) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.cbLevel[0] = level0;
    record.cbLevel[1] = level1;
    std::copy(cards.begin(), cards.end(), record.cbCardData);
    record.wBankerChair = banker;
    record.dwAllowLookon = 1;
    record.cbGender[0] = 1;
    return record;
}

// The colour is passed separately and not taken from the cards, so the caller must keep the two in
// agreement.
inline CallTrumpRecord CallRecord(WORD chair, BYTE color, const std::vector<BYTE>& cards) {
    auto record = ZeroedRecord<CallTrumpRecord>();
    record.wCallChair = chair;
    record.cbColor = color;
    record.cbCount = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), record.cbCards);
    return record;
}

inline BankerRecord BankerInfo(WORD banker, const std::vector<BYTE>& bottom) {
    auto record = ZeroedRecord<BankerRecord>();
    record.cbBottomCount = static_cast<BYTE>(bottom.size());
    std::copy(bottom.begin(), bottom.end(), record.cbBottom);
    record.wBankerChair = banker;
    return record;
}

// The next chair and the end of the trick are taken as given. Nothing here checks them against the
// rules or against the cards.
inline OutCardRecord Play(WORD chair, WORD next, const std::vector<BYTE>& cards, bool trickOver = false) {
    auto record = ZeroedRecord<OutCardRecord>();
    record.wOutChair = chair;
    record.wNextChair = next;
    record.dwTrickOver = trickOver ? 1 : 0;
    record.cbCount = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), record.cbCards);
    return record;
}

inline PlayBeginRecord PlayBegin(WORD chair) {
    auto record = ZeroedRecord<PlayBeginRecord>();
    record.wLeadChair = chair;
    return record;
}

// The bytes a play request should have, put together by hand for comparison with what the client
// sent: the chair with its low byte first, the count at offset 2, the cards from offset 3, and
// zeros up to the request's full size.
inline std::vector<BYTE> OutCardBytes(const std::vector<BYTE>& cards, WORD chair = ME) {
    std::vector<BYTE> bytes(sizeof(OutCardRequest), 0);
    bytes[0] = static_cast<BYTE>(chair & 0xFF);
    bytes[1] = static_cast<BYTE>(chair >> 8);
    bytes[2] = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), bytes.begin() + 3);
    return bytes;
}

// The base for engine tests, with the table started and seated before each test body. Tests feed
// server records through the harness, act through Send, and then read the result from the engine,
// the view or what the harness recorded.
class FenrowTable : public ::testing::Test {
protected:
    void StartTable(bool lookon = false) {
        // Here the frame starts first and the players sit down afterwards, the other way round
        // from DemoGame::SeatTheTable.
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, lookon);
        harness.Seat(0, u"甲", 1000, US_SIT, GENDER_MALE);
        harness.Seat(1, u"乙", 1000, US_SIT, GENDER_FEMALE);
        harness.Seat(2, u"丙", 1000, US_SIT, GENDER_MALE);
        harness.Seat(3, u"丁", 1000, US_SIT, GENDER_FEMALE);
    }
    // Seats the own chair as a player. A derived fixture can override this and call
    // StartTable(true) to watch as a looker.
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        // Gives the harness a step without moving its clock, so that a test sees the outcome of
        // the message and no timer time is used up.
        harness.Advance(0);
        return result;
    }
    // The engine's copy of the hand; ShownHand reads the card control instead, so a test can tell
    // the two apart.
    std::vector<BYTE> Hand() { return {Engine().HandCards(), Engine().HandCards() + Engine().HandCount()}; }
    std::vector<BYTE> ShownHand() {
        // The control fills a buffer of the largest possible size, and the count it returns then
        // cuts the list to the cards really there.
        std::vector<BYTE> cards(MAX_HAND_CARDS);
        cards.resize(View().m_handCardControl.GetCards(cards.data(), nullptr));
        return cards;
    }
    std::vector<BYTE> Raised() {
        std::vector<BYTE> cards(MAX_HAND_CARDS);
        cards.resize(View().m_handCardControl.GetRaisedCards(cards.data()));
        return cards;
    }
    // Raises exactly the given cards (the first equal hand card for each).
    void RaiseOnly(const std::vector<BYTE>& cards) {
        std::vector<BYTE> shown = ShownHand();
        std::vector<BYTE> flags(shown.size(), 0);
        for (BYTE card : cards) {
            for (size_t i = 0; i < shown.size(); ++i) {
                // The flag check lets equal cards be raised one by one: asking for 0x05 twice in a
                // hand of 0x05, 0x05, 0x07 gives flags 1, 1, 0. A card that isn't in the hand is
                // passed over in silence.
                if (shown[i] == card && flags[i] == 0) {
                    flags[i] = 1;
                    break;
                }
            }
        }
        // Sets the whole hand anew with fresh flags, so cards raised earlier go down unless they
        // are asked for again.
        View().m_handCardControl.SetCards(shown.data(), flags.data(), static_cast<BYTE>(shown.size()));
    }
    static bool Shown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }
    static bool Enabled(const CWnd& window) { return window.IsWindowEnabled() != FALSE; }

    // Leaves out the other kinds of records the client sends, so tests can count game commands
    // alone.
    std::vector<SentRecord> GameSends() {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    bool Played(const std::string& path) {
        const auto& sounds = harness.Sounds();
        return std::any_of(sounds.begin(), sounds.end(),
                           [&](const FrameSound& sound) { return sound.name == path; });
    }
    bool ClockRuns(WORD clockId, WORD chair) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair;
    }
    bool Noticed(const std::u16string& text) {
        const auto& lines = harness.Messages();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.text == text; });
    }

    // The deal of the given cards run to its end.
    void Deal(const std::vector<BYTE>& cards, BYTE level0 = 2, BYTE level1 = 2) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(cards, level0, level1)));
        harness.Advance(DEAL_INTERVAL * DEAL_COUNT);
    }
    // The own chair becomes the banker with the bottom cards, buries the given 8 and play opens.
    void BuryAndPlay(const std::vector<BYTE>& bottom, WORD leader = ME) {
        // The cards given as the bottom are the same ones raised and buried, so the own hand is
        // meant to keep its dealt cards. Run Deal first, as RaiseOnly works on the hand the
        // control shows. No bury-done record is delivered here; play opens directly after the
        // command.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(ME, bottom)));
        RaiseOnly(bottom);
        Send(IDM_BURY_CARD);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAY_BEGIN, PlayBegin(leader)));
    }

    // Declared before the harness, which is given this object when it is built and is destroyed
    // before it.
    CClientApp app;
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
};

} // namespace Fenrow::testing
