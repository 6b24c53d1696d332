// A Corlith table for the engine tests: the client in a headless Tovrel3d frame, three players seated,
// the own chair 0 (view seat 1; chair 1 sits right, at seat 2, and chair 2 left, at seat 0), and the
// server's records built from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "CardNotation.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Corlith::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::TableHarness;

// Builders fill zeroed server records from a few arguments. The fixture seats the table in SetUp,
// lets a test deliver those records or send window messages, and then reads the outcome from the
// engine, the view, the clock, the sounds and the sent records. Players are named by chair here,
// while the view counts by seat. The builders copy card lists unchecked, so a list must fit the
// array it goes into.
inline constexpr WORD ME = 0;
inline constexpr WORD RIGHT = 1; // seat 2
inline constexpr WORD LEFT = 2;  // seat 0
inline constexpr LONG BASE_SCORE = 10;

// Takes ints so that tests can list plain literals; the cast keeps the low eight bits of each.
inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// The 21 bytes of an out-card request.
inline std::vector<BYTE> OutCardBytes(const std::vector<BYTE>& cards) {
    // The vector has the full size of the request, so the unused tail is zero: cards 03 and 13
    // give 02 03 13 and then eighteen zeros. At most 20 cards fit behind the count.
    std::vector<BYTE> bytes(sizeof(OutCardRequest), 0);
    bytes[0] = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), bytes.begin() + 1);
    return bytes;
}

inline StatusFreeRecord FreeStatus(LONG baseScore = 0) {
    auto record = ZeroedRecord<StatusFreeRecord>();
    record.lBaseScore = baseScore;
    return record;
}

inline GameStartRecord StartRecord(const std::vector<BYTE>& hand, WORD firstCaller = ME) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.wFirstCaller = firstCaller;
    std::copy(hand.begin(), hand.end(), record.cbCardData);
    record.wFaceUpChair = RIGHT;
    record.cbFaceUpStep = 3;
    // Calling front() on an empty vector is undefined, so an empty hand shows 0x01 instead.
    record.cbFaceUpCard = hand.empty() ? 0x01 : hand.front();
    // 10 * 48 gives a cap of 480.
    record.lCapScore = BASE_SCORE * 48;
    record.cbMaleVoice[0] = 1;
    record.cbMaleVoice[1] = 0;
    record.cbMaleVoice[2] = 1;
    return record;
}

// The caller keeps the running highest call, as it is not derived from score: after a 2, a lower
// call still passes 2 as highest.
inline CallScoreRecord CallRecord(WORD chair, WORD next, BYTE score, BYTE highest) {
    auto record = ZeroedRecord<CallScoreRecord>();
    record.wCallChair = chair;
    record.wNextCaller = next;
    record.cbCallScore = score;
    record.cbHighestScore = highest;
    return record;
}

// The banker also becomes the first player, and the one score fills both the banker score and the
// voice score.
inline BankerRecord BankerInfo(WORD banker, BYTE score, const std::vector<BYTE>& bottom) {
    auto record = ZeroedRecord<BankerRecord>();
    record.wBankerChair = banker;
    record.cbBankerScore = score;
    record.wFirstPlayer = banker;
    std::copy(bottom.begin(), bottom.end(), record.cbBottomCards);
    record.cbVoiceScore = score;
    return record;
}

inline OutCardRecord Play(WORD chair, WORD next, const std::vector<BYTE>& cards) {
    auto record = ZeroedRecord<OutCardRecord>();
    record.cbCardCount = static_cast<BYTE>(cards.size());
    record.wNextChair = next;
    record.wOutChair = chair;
    std::copy(cards.begin(), cards.end(), record.cbCardData);
    return record;
}

// newRound belongs to the pass that brings the turn back to the chair whose play still stands;
// next then names the chair that leads.
inline PassCardRecord Pass(WORD chair, WORD next, bool newRound = false) {
    auto record = ZeroedRecord<PassCardRecord>();
    record.cbNewRound = newRound ? 1 : 0;
    record.wPassChair = chair;
    record.wNextChair = next;
    return record;
}

// A playing table restored from status 101: the own hand, the turn play and whose turn it is.
inline StatusPlayRecord PlayStatus(const std::vector<BYTE>& hand, WORD current, WORD turnChair,
                                   const std::vector<BYTE>& turn) {
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.wBankerChair = ME;
    // The multiple is a factor, so it starts at 1 where the zeroed record would leave 0.
    record.wBombMultiple = 1;
    record.lBaseScore = BASE_SCORE;
    record.cbBankerScore = 1;
    // With no turn cards there is no play to beat, so turnChair is ignored and the record names no
    // chair.
    record.wTurnChair = turn.empty() ? INVALID_CHAIR : turnChair;
    record.wCurrentChair = current;
    std::copy(hand.begin(), hand.end(), record.cbHandCards);
    // Only the own count follows the hand passed in; the other two chairs stay at 17 whatever the
    // turn cards are.
    record.cbCardsLeft[ME] = static_cast<BYTE>(hand.size());
    record.cbCardsLeft[RIGHT] = 17;
    record.cbCardsLeft[LEFT] = 17;
    record.cbTurnCount = static_cast<BYTE>(turn.size());
    std::copy(turn.begin(), turn.end(), record.cbTurnCards);
    return record;
}

class CorlithTable : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE leaves only this function, and then nobody is seated. With lookon the
    // own chair is watched rather than played.
    void StartTable(bool lookon = false) {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME, lookon);
        harness.Seat(0, u"甲", 1000, US_SIT, GENDER_MALE);
        harness.Seat(1, u"乙", 1000, US_SIT, GENDER_FEMALE);
        harness.Seat(2, u"丙", 1000, US_SIT, GENDER_MALE);
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    // The result is kept before the harness advances by 0, a step that adds no table time.
    LRESULT Send(UINT message, WPARAM wParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, 0);
        harness.Advance(0);
        return result;
    }
    // The cards go up in the control before the message is sent, so the engine's handler finds the
    // new selection.
    void Raise(const std::vector<BYTE>& cards) {
        View().m_handCardControl.RaiseCards(cards.data(), static_cast<int>(cards.size()), MAX_COUNT);
        Send(IDM_CARD_RAISED);
    }
    // This is the hand as the engine holds it, while ShownHand reads the control; comparing the
    // two shows whether the view has followed.
    std::vector<BYTE> Hand() { return {Engine().HandCards(), Engine().HandCards() + Engine().HandCount()}; }
    std::vector<BYTE> ShownHand() {
        std::vector<BYTE> cards(View().m_handCardControl.GetCardCount());
        View().m_handCardControl.GetCards(cards.data());
        return cards;
    }
    std::vector<BYTE> Raised() {
        // The number of raised cards is known only after the call, so the buffer starts at
        // MAX_COUNT and is then cut to the count returned.
        std::vector<BYTE> cards(MAX_COUNT);
        cards.resize(View().m_handCardControl.GetRaisedCards(cards.data()));
        return cards;
    }
    static bool Shown(const CWnd& button) { return button.IsWindowVisible() != FALSE; }
    static bool Enabled(const CWnd& button) { return button.IsWindowEnabled() != FALSE; }

    std::vector<SentRecord> GameSends() {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    // Matches the whole name against the sounds the harness lists, and tells neither how often nor
    // when one was played.
    bool Played(const std::string& path) {
        const auto& sounds = harness.Sounds();
        return std::any_of(sounds.begin(), sounds.end(),
                           [&](const FrameSound& sound) { return sound.name == path; });
    }
    // Both must match: the right clock running for another chair gives false.
    bool ClockRuns(WORD clockId, WORD chair) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair;
    }

    // Deals the hand, lets the deal run out and fixes the own chair as the banker with the bottom cards.
    void DealAndBecomeBanker(const std::vector<BYTE>& hand, const std::vector<BYTE>& bottom) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(hand)));
        // Seventeen cards and one interval more make 18, so the banker record arrives after the
        // deal and not during it.
        harness.Advance(ANIMATION_INTERVAL * 18);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(ME, 3, bottom)));
    }

    // The harness is built on app, so app must be declared first: members are constructed in this
    // order and destroyed in reverse.
    CClientApp app;
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
};

} // namespace Corlith::testing
