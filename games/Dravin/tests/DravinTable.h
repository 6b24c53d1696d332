// A Dravin table for the engine and view tests: the client in a headless Tovrel3d frame, two players
// seated, the own chair 0 (view chair 1, bottom) and the other chair 1 (view chair 0, top), and the
// server's records built from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "CardBuilders.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Dravin::testing {

using orvanta::frame::FrameSound;
using orvanta::frame::MessageLine;
using orvanta::frame::SentRecord;
using orvanta::testing::TableHarness;

inline constexpr WORD ME = 0;
inline constexpr WORD OTHER = 1;
inline constexpr INT64 BASE_SCORE = 50;

inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// The bytes of a play request: the count, then the cards.
inline std::vector<BYTE> OutCardBytes(const Cards& cards) {
    std::vector<BYTE> bytes(1 + cards.size());
    bytes[0] = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), bytes.begin() + 1);
    return bytes;
}

// Fields not set here stay zero. Neither hand is measured against the record's arrays, so both
// must fit them, and the other hand must be either empty or at least five cards long, because its
// fifth card is read.
inline GameStartRecord StartRecord(const Cards& own, const Cards& other, WORD start = ME) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.wStartChair = start;
    std::copy(own.begin(), own.end(), record.cbCardData[ME]);
    std::copy(other.begin(), other.end(), record.cbCardData[OTHER]);
    std::copy(other.begin(), other.end(), record.cbOtherCards);
    // Index 4 is the fifth card, which goes with the position 5 set below. An empty hand has no
    // such card and gets a fixed five of diamonds.
    record.cbTurnUpCard = other.empty() ? Diamond(5) : other[4];
    record.wTurnUpChair = OTHER;
    record.cbTurnUpPosition = 5;
    record.lBaseScore = BASE_SCORE;
    return record;
}

inline OutCardRecord Play(WORD chair, WORD next, const Cards& cards) {
    auto record = ZeroedRecord<OutCardRecord>();
    record.cbCardCount = static_cast<BYTE>(cards.size());
    record.wNextChair = next;
    record.wOutChair = chair;
    std::copy(cards.begin(), cards.end(), record.cbCardData);
    return record;
}

// With two players a pass by one gives the lead back to the other, so the time-out tests deliver
// Pass(ME, OTHER, true).
inline PassCardRecord Pass(WORD chair, WORD next, bool newRound) {
    auto record = ZeroedRecord<PassCardRecord>();
    record.cbNewRound = newRound ? 1 : 0;
    record.wNextChair = next;
    record.wPassChair = chair;
    return record;
}

// The scores are zero-sum. An ownScore of 200 gives 200 and -200, and totals of 1200 and 800,
// because the totals start from the 1000 with which StartTable seats both players. The two card
// lists may be empty.
inline GameEndRecord EndRecord(INT64 ownScore, const Cards& ownLeft, const Cards& otherLeft) {
    auto record = ZeroedRecord<GameEndRecord>();
    record.lGameScore[ME] = ownScore;
    record.lGameScore[OTHER] = -ownScore;
    record.lTotalScore[ME] = 1000 + ownScore;
    record.lTotalScore[OTHER] = 1000 - ownScore;
    record.lLastScore[ME] = ownScore;
    record.lLastScore[OTHER] = -ownScore;
    record.cbCardCount[ME] = static_cast<BYTE>(ownLeft.size());
    record.cbCardCount[OTHER] = static_cast<BYTE>(otherLeft.size());
    std::copy(ownLeft.begin(), ownLeft.end(), record.cbCardData[ME]);
    std::copy(otherLeft.begin(), otherLeft.end(), record.cbCardData[OTHER]);
    return record;
}

inline TrusteeRecord TrusteeChange(WORD chair, bool on) {
    auto record = ZeroedRecord<TrusteeRecord>();
    record.cbTrustee = on ? 1 : 0;
    record.wChair = chair;
    return record;
}

// The own chair's 27 cards: a bomb of fives, a run of singles 6..9 around pairs and threes, a big joker.
inline Cards OwnHand() {
    // The groups add up to 4 + 6 + 2 + 2 + 3 + 2 + 2 + 1 + 2 + 2 + 1 = 27, the hand that Deal
    // allows time for. The time-out tests rely on cards in it: the spade three completes the pair
    // led on a time-out, and the diamond four is raised as a selection.
    return Join({Of(5, 4), Faces({3, 4, 6, 7, 8, 9}), Of(10, 2), Of(J, 2), Of(Q, 3), Of(K, 2), Of(A, 2),
                 Faces({2}), Cards{Spade(2), Spade(3)}, Cards{Club(9), Heart(9)}, Cards{BJ}});
}
inline Cards OtherHand() {
    return Join({Of(3, 3), Of(4, 2), Of(6, 3), Of(7, 3), Of(8, 2), Of(10, 2), Of(J, 2), Of(Q, 1), Of(K, 3),
                 Of(2, 3), Cards{SJ, SJ, BJ}});
}

// GoogleTest builds a new fixture for each test, so no table state carries over. The leading :: is
// needed because a plain testing would be looked up as Dravin::testing inside this namespace.
class DravinTable : public ::testing::Test {
protected:
    // An ASSERT leaves only the function it stands in, which has to return void. When this runs
    // from SetUp, a failed start also keeps the test body from running.
    void StartTable(bool lookon = false, bool allowLookon = true) {
        ASSERT_TRUE(harness.Start()) << ::testing::PrintToString(harness.FrameLog());
        harness.SetMe(ME, lookon, allowLookon);
        harness.Seat(ME, u"甲", 1000, US_SIT, GENDER_MALE);
        harness.Seat(OTHER, u"乙", 1000, US_SIT, GENDER_FEMALE);
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    CCardControl& OwnHandControl() { return View().m_handCardControl[OWN_SEAT]; }
    CCardControl& OtherHandControl() { return View().m_handCardControl[OTHER_SEAT]; }
    CCardControl& OwnOut() { return View().m_outCardControl[OWN_SEAT]; }
    CCardControl& OtherOut() { return View().m_outCardControl[OTHER_SEAT]; }

    LRESULT Send(UINT message, WPARAM wParam = 0) {
        // The same value goes into both message parameters, so a handler finds it in whichever one
        // it reads. The result is kept before the harness runs on with the clock standing still.
        const LRESULT result = Engine().SendMessage(message, wParam, static_cast<LPARAM>(wParam));
        harness.Advance(0);
        return result;
    }
    void Raise(const Cards& cards) {
        // Raising cards in the control is only half of a selection; the message that follows tells
        // the engine, as a click would.
        OwnHandControl().RaiseCards(cards.data(), static_cast<int>(cards.size()));
        Send(IDM_CARD_CLICKED);
    }
    static Cards CardsOf(const CCardControl& control) {
        Cards cards;
        for (int i = 0; i < control.GetCardCount(); ++i) {
            cards.push_back(control.GetCard(i));
        }
        return cards;
    }
    Cards Raised() {
        Cards cards(HAND_COUNT);
        cards.resize(static_cast<std::size_t>(OwnHandControl().GetRaisedCards(cards.data(), HAND_COUNT)));
        return cards;
    }
    Cards StoredHand() { return Cards(Engine().HandCards(), Engine().HandCards() + Engine().HandCount(ME)); }
    static bool Shown(const CWnd& button) { return button.IsWindowVisible() != FALSE; }
    static bool Enabled(const CWnd& button) { return button.IsWindowEnabled() != FALSE; }

    // Returns a copy in sending order. A list taken earlier doesn't grow, so call this again after
    // moving the clock.
    std::vector<SentRecord> GameSends() {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    // Searches the whole recorded list, not just the newest sound. To show that something sounded
    // again, compare CountPlayed before and after.
    bool Played(const std::string& wave) {
        const auto& sounds = harness.Sounds();
        return std::any_of(sounds.begin(), sounds.end(), [&](const FrameSound& sound) {
            return sound.kind == FrameSound::Kind::Wave && sound.name == wave;
        });
    }
    int CountPlayed(const std::string& wave) {
        const auto& sounds = harness.Sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const FrameSound& sound) {
            return sound.kind == FrameSound::Kind::Wave && sound.name == wave;
        }));
    }
    bool Wrote(const std::u16string& text) {
        const auto& lines = harness.Messages();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const MessageLine& line) { return line.text == text; });
    }
    bool ClockRuns(WORD clockId, WORD chair) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair;
    }

    // Deals the two hands and lets the deal run out (27 cards, then the closing tick).
    void Deal(const Cards& own = OwnHand(), const Cards& other = OtherHand(), WORD start = ME) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(own, other, start)));
        // The time-out tests count the own turn from the end of this wait, one of them to the
        // millisecond, so a longer wait here would use up part of that turn.
        harness.Advance(DISPATCH_INTERVAL * (HAND_COUNT + 1));
    }

    CClientApp app;
    // Declared after app because it is built from it: members are constructed in order of
    // declaration and destroyed in reverse.
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
};

} // namespace Dravin::testing
