// A Quessa table for the engine tests: the client in a headless Tovrel frame with four chairs, all
// seated, the own chair 1 (view chair 2). Chair c sits at view chair (c + 1) mod 4: chair 3, the
// usual banker, at the top (0), chair 0 on the right (1), chair 2 on the left (3). The server's
// records are built from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "CardTesting/CardBytes.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace Quessa::testing {

using namespace CardTesting;
using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

inline constexpr WORD ME = 1;
inline constexpr WORD BANKER = 3;
inline constexpr INT64 CELL = 10;
inline constexpr INT64 MAX_BET = 1000;
// With these amounts the bet chooser tops out at 20 cells: 600 / 3 / 10 = 20 is below 1000 / 10 =
// 100. A change to any of them moves that limit.
inline constexpr INT64 OWN_SCORE = 600;

// The offset of 1 holds only while the own chair is 1. The modulo wraps the last chair: chair 3
// gives (3 + 1) % 4 = 0.
inline WORD SeatOfChair(WORD chair) {
    return static_cast<WORD>((chair + 1) % GAME_PLAYER);
}

// Takes ints so that literals need no casts. A value outside 0 to 255 is narrowed, so 256 would
// become 0.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// The 8 bytes of a bet request.
inline std::vector<BYTE> BetBytes(INT64 amount) {
    // The amount is copied in the host's byte order with nothing around it, so the result compares
    // directly with the data of a sent record.
    std::vector<BYTE> bytes(sizeof(INT64));
    std::memcpy(bytes.data(), &amount, sizeof amount);
    return bytes;
}

// The arguments are stored unchecked, which lets a test build a start with banker 4 or a cell
// score of 0.
inline GameStartRecord StartRecord(WORD banker = BANKER, INT64 cell = CELL, INT64 maximum = MAX_BET) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.lCellScore = cell;
    record.lMaxScore = maximum;
    record.wBankerUser = banker;
    return record;
}

inline AddScoreRecord BetRecord(WORD chair, INT64 amount) {
    auto record = ZeroedRecord<AddScoreRecord>();
    record.wAddScoreUser = chair;
    record.lAddScore = amount;
    return record;
}

// Two cards a chair as the own client gets them: the other chairs' first cards hidden.
inline SendCardRecord DealRecord(const std::array<std::array<BYTE, 2>, GAME_PLAYER>& hands, WORD me = ME) {
    auto record = ZeroedRecord<SendCardRecord>();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // A 0 byte stands for a hidden card. For a hand of Heart(5), Club(9) at chair 0 the record
        // holds 0, Club(9), while chair `me` keeps both cards.
        record.cbHandCardData[chair][0] = chair == me ? hands[chair][0] : 0;
        record.cbHandCardData[chair][1] = hands[chair][1];
    }
    return record;
}

inline GetCardRecord HitRecord(WORD chair, BYTE card) {
    auto record = ZeroedRecord<GetCardRecord>();
    record.wGetCardUser = chair;
    record.cbCardData = card;
    return record;
}

inline StopCardRecord StopRecord(WORD chair, bool playersDone = false) {
    auto record = ZeroedRecord<StopCardRecord>();
    record.wStopUser = chair;
    record.cbPlayersDone = playersDone ? 1 : 0;
    return record;
}

inline DoubleScoreRecord DoubleRecord(WORD chair, BYTE card, INT64 added) {
    auto record = ZeroedRecord<DoubleScoreRecord>();
    record.wDoubleUser = chair;
    record.cbCardData = card;
    record.lAddScore = added;
    return record;
}

inline InsureRecord InsuranceRecord(WORD chair, INT64 added) {
    auto record = ZeroedRecord<InsureRecord>();
    record.wInsureUser = chair;
    record.lAddScore = added;
    return record;
}

// The cards are stored as given, so 0, 0 describes a split whose new cards stay hidden, in the
// same way as in DealRecord.
inline SplitCardRecord SplitRecord(WORD chair, BYTE card0, BYTE card1, INT64 added, bool insured = false) {
    auto record = ZeroedRecord<SplitCardRecord>();
    record.wSplitUser = chair;
    record.cbInsureFlag = insured ? 1 : 0;
    record.lAddScore = added;
    record.cbCardData[0] = card0;
    record.cbCardData[1] = card1;
    return record;
}

// Both arrays are indexed by chair, not by view seat. Passing {} for the cards fills them with
// zeros.
inline GameEndRecord EndRecord(const std::array<INT64, GAME_PLAYER>& scores,
                               const std::array<std::array<BYTE, 2>, GAME_PLAYER>& firstCards) {
    auto record = ZeroedRecord<GameEndRecord>();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        record.lGameScore[chair] = scores[chair];
        record.cbCardData[chair][0] = firstCards[chair][0];
        record.cbCardData[chair][1] = firstCards[chair][1];
    }
    return record;
}

// Tests drive the client from two sides: the harness delivers server records to the engine, and
// Send passes the messages a player's action would cause. The results are then read from the
// engine, the view and the harness's lists of sends and sounds.
class QuessaTable : public ::testing::Test {
protected:
    // Static because it is called from the initializer of `harness`, while the fixture is still
    // being constructed.
    static HarnessOptions Options() {
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        return options;
    }
    // The harness has to be started before the own chair is set and the players sit down. If the
    // start fails, the assertion leaves this function, and googletest then skips the test body
    // because the failure happened during SetUp.
    void StartTable(bool lookon = false) {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, lookon);
        harness.Seat(0, u"甲", 2000);
        harness.Seat(1, u"乙", OWN_SCORE);
        harness.Seat(2, u"丙", 1500);
        harness.Seat(3, u"丁", 5000);
    }
    // Kept apart from StartTable so that a derived fixture can start the same table as a looker.
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    // The message's value travels in lParam and wParam is always 0. Advance(0) then gives the
    // harness a turn without letting any time pass.
    LRESULT Send(UINT message, LPARAM lParam = 0) {
        const LRESULT result = Engine().SendMessage(message, 0, lParam);
        harness.Advance(0);
        return result;
    }
    // Every flying card lands.
    void LandCards() { harness.Advance(DISPATCH_INTERVAL * DISPATCH_STEPS * 20); }

    // Returns a copy holding only the game records, so a test can count bets and card requests
    // without other kinds of traffic disturbing the number.
    std::vector<SentRecord> GameSends() {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    int SoundCount(const std::string& name) {
        const auto& sounds = harness.Sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [&](const FrameSound& sound) { return sound.name == name; }));
    }
    bool ClockRuns(WORD clockId, WORD chair) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair;
    }
    static bool Shown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }
    // Which of hit, stand, double, split and insure show.
    std::string Buttons() {
        // Names are added in the order of the table below, each with a trailing space: hit and
        // stand together give "hit stand ", and no button gives "". Expected strings must keep
        // both the order and the spaces.
        std::string shown;
        const std::pair<const CWnd*, const char*> buttons[] = {{&View().m_btGetCard, "hit "},
                                                               {&View().m_btStopCard, "stand "},
                                                               {&View().m_btDoubleScore, "double "},
                                                               {&View().m_btSplitCard, "split "},
                                                               {&View().m_btInsure, "insure "}};
        for (const auto& [button, name] : buttons) {
            if (Shown(*button)) {
                shown += name;
            }
        }
        return shown;
    }
    // Takes a view seat, so a chair has to go through SeatOfChair first. The buffer starts at the
    // largest hand size and is then cut to the count GetCards returns.
    std::vector<BYTE> HandCards(WORD seat, WORD hand) {
        std::vector<BYTE> cards(MAX_HAND_COUNT);
        cards.resize(View().Hand(seat, hand).GetCards(cards.data(), MAX_HAND_COUNT));
        return cards;
    }
    // Copies the engine's own hand, which is held apart from the cards the view shows. The two
    // pointers select the vector's range constructor.
    std::vector<BYTE> OwnCards(WORD hand) {
        return {Engine().OwnCards(hand), Engine().OwnCards(hand) + Engine().OwnCardCount(hand)};
    }
    // A window's rectangle in view co-ordinates.
    CRect ViewRect(const CWnd& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect;
    }

    // The game started with the banker at chair BANKER, the own chair a player.
    void StartGame(WORD banker = BANKER) {
        // A failed ASSERT leaves only this helper. The caller carries on unless it checks for the
        // failure itself.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(banker)));
    }
    // The game started, every non-banker chair bet three cells, and the hands were dealt.
    void DealHands(const std::array<std::array<BYTE, 2>, GAME_PLAYER>& hands, WORD banker = BANKER) {
        // The records go out in the order of a real round: start, bets, deal. Each player's stake
        // is 3 * 10 = 30, and the banker places none.
        StartGame(banker);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (chair != banker) {
                ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(chair, 3 * CELL)));
            }
        }
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(hands)));
        // Without this the dealt cards would still be in flight when the test looks at the hands.
        LandCards();
    }

    // Must stay declared before `harness`, which is constructed with a reference to it and is
    // destroyed first.
    CClientApp app;
    TableHarness harness{app, Options()};
};

} // namespace Quessa::testing
