// A Savern table for the engine and view tests: the client in a headless Tovrel frame, three players
// seated, the own chair 0 (view seat 1; chair 1 sits right, at seat 2, and chair 2 left, at seat 0), and
// the server's records built from the client's own structs.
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

namespace Savern::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

inline constexpr WORD ME = 0;
inline constexpr WORD RIGHT = 1; // seat 2
inline constexpr WORD LEFT = 2;  // seat 0
inline constexpr INT64 CELL_SCORE = 5;

// Cards written as text: "3s 10h Kd Ac 2s", suits d c h s.
inline BYTE ParseCard(const std::string& token) {
    static const std::string ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const std::string rank = token.substr(0, token.size() - 1);
    const auto suit = std::string("dchs").find(token.back());
    for (int value = 1; value <= 13; ++value) {
        if (rank == ranks[value - 1] && suit != std::string::npos) {
            return static_cast<BYTE>(suit << 4 | value);
        }
    }
    throw std::invalid_argument("not a card: " + token);
}

inline std::vector<BYTE> Cards(std::string_view text) {
    std::istringstream words{std::string(text)};
    std::vector<BYTE> cards;
    for (std::string token; words >> token;) {
        cards.push_back(ParseCard(token));
    }
    return cards;
}

inline std::vector<BYTE> Sorted(std::vector<BYTE> cards) {
    CRuleLogic().SortCardList(cards.data(), static_cast<BYTE>(cards.size()));
    return cards;
}

inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

inline std::vector<BYTE> WithCount(const std::vector<BYTE>& cards) {
    std::vector<BYTE> bytes{static_cast<BYTE>(cards.size())};
    bytes.insert(bytes.end(), cards.begin(), cards.end());
    return bytes;
}

inline GameStartRecord Deal(WORD startChair, WORD currentChair, const std::vector<BYTE>& hand) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.startChair = startChair;
    record.currentChair = currentChair;
    std::copy_n(hand.begin(), std::min<std::size_t>(hand.size(), HAND_COUNT), record.handCards);
    return record;
}

// A record built in a zeroed byte buffer and handed on as its bytes. A small record made with
// ZeroedRecord and then copied (returned, assigned) may lose its zero padding in an optimised build:
// the copy moves the members only. Bytes keep it.
template <WireRecord Record, class Fill>
std::vector<BYTE> RecordBytes(Fill fill, std::size_t size = sizeof(Record)) {
    std::vector<BYTE> bytes(sizeof(Record), 0);
    fill(*reinterpret_cast<Record*>(bytes.data()));
    bytes.resize(size);
    return bytes;
}

// The play as the server sends it: its 6-byte head and the cards.
inline std::vector<BYTE> Play(WORD chair, WORD next, const std::vector<BYTE>& cards) {
    const std::size_t count = std::min<std::size_t>(cards.size(), MAX_CARD_COUNT);
    return RecordBytes<OutCardRecord>(
        [&](OutCardRecord& record) {
            record.cardCount = static_cast<BYTE>(cards.size());
            record.nextChair = next;
            record.outChair = chair;
            std::copy_n(cards.begin(), count, record.cards);
        },
        OUT_CARD_HEADER + count);
}

inline std::vector<BYTE> Pass(WORD chair, WORD next, bool newRound = false) {
    return RecordBytes<PassCardRecord>([&](PassCardRecord& record) {
        record.newRound = newRound ? 1 : 0;
        record.passChair = chair;
        record.nextChair = next;
    });
}

// The cards left of each chair and the scores.
inline GameEndRecord End(const std::array<std::vector<BYTE>, GAME_PLAYER>& left,
                         const std::array<INT64, GAME_PLAYER>& scores) {
    auto record = ZeroedRecord<GameEndRecord>();
    record.keptValue = 77;
    int offset = 0;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        record.gameScore[chair] = scores[chair];
        record.cardCount[chair] = static_cast<BYTE>(left[chair].size());
        for (BYTE card : left[chair]) {
            record.cardData[offset++] = card;
        }
    }
    return record;
}

inline StatusFreeRecord FreeStatus(INT64 cellScore = CELL_SCORE) {
    auto record = ZeroedRecord<StatusFreeRecord>();
    record.cellScore = cellScore;
    return record;
}

// A hand under way: the own cards, whose turn it is and the play standing (by turnChair).
inline StatusPlayRecord PlayStatus(const std::vector<BYTE>& hand, WORD current, WORD turnChair,
                                   const std::vector<BYTE>& turn) {
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.cellScore = CELL_SCORE;
    record.startChair = LEFT;
    record.turnChair = turn.empty() ? INVALID_CHAIR : turnChair;
    record.currentChair = current;
    std::copy(hand.begin(), hand.end(), record.handCards);
    record.cardsLeft[ME] = static_cast<BYTE>(hand.size());
    record.cardsLeft[RIGHT] = 9;
    record.cardsLeft[LEFT] = 7;
    record.bombCount[RIGHT] = 2;
    record.turnCount = static_cast<BYTE>(turn.size());
    std::copy(turn.begin(), turn.end(), record.turnCards);
    return record;
}

class SavernTable : public ::testing::Test {
protected:
    void StartTable(bool lookon = false) {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, lookon);
        harness.Seat(ME, u"甲", 1000, US_SIT, GENDER_MALE);
        harness.Seat(RIGHT, u"乙", 1000, US_SIT, GENDER_FEMALE);
        harness.Seat(LEFT, u"丙", 1000, US_SIT, GENDER_MALE);
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    CCardControl& Hand() { return View().m_handCardControl; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        harness.Advance(0);
        return result;
    }
    bool DeliverPlay(WORD chair, WORD next, const std::vector<BYTE>& cards) {
        return harness.DeliverGame(SUB_S_OUT_CARD, Play(chair, next, cards));
    }
    // Raises the cards in the hand as clicks would, and tells the engine.
    void Raise(const std::vector<BYTE>& cards) {
        Hand().RaiseCards(cards.data(), static_cast<int>(cards.size()));
        Send(IDM_CARD_CLICKED);
    }
    static std::vector<BYTE> CardsOf(const CCardControl& control) {
        std::vector<BYTE> cards;
        for (int i = 0; i < control.GetCardCount(); ++i) {
            cards.push_back(control.GetCard(i));
        }
        return cards;
    }
    std::vector<BYTE> EngineHand() {
        return {Engine().HandCards(), Engine().HandCards() + Engine().HandCount()};
    }
    std::vector<BYTE> Raised() {
        std::vector<BYTE> cards(HAND_COUNT);
        cards.resize(Hand().GetRaisedCards(cards.data()));
        return cards;
    }
    // A control's place in the view's client area.
    CRect PlaceInView(const CWnd& control) {
        CRect rect;
        control.GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect;
    }
    static bool Shown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }
    static bool Enabled(const CWnd& window) { return window.IsWindowEnabled() != FALSE; }

    std::vector<SentRecord> GameSends() { return Filter(SentRecord::Kind::Game); }
    std::vector<SentRecord> ReadySends() { return Filter(SentRecord::Kind::Ready); }
    int SoundCount(const std::string& name) {
        const auto& sounds = harness.Sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const FrameSound& sound) {
            return sound.kind == FrameSound::Kind::Wave && sound.name == name;
        }));
    }
    std::vector<std::string> WaveSounds() {
        std::vector<std::string> names;
        for (const FrameSound& sound : harness.Sounds()) {
            if (sound.kind == FrameSound::Kind::Wave) {
                names.push_back(sound.name);
            }
        }
        return names;
    }
    bool ClockRuns(WORD clockId, WORD chair, UINT seconds) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair &&
               harness.ClockSecondsLeft() == seconds;
    }

    CClientApp app;
    TableHarness harness{app};

private:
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

} // namespace Savern::testing
