// A Vizu table for the engine tests: the client in a headless Tovrel3d frame, three players seated,
// the own chair 0 (seat 1; chair 1 at seat 2, chair 2 at seat 0).
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "audio/AudioBackend.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vizu::testing {

using orvanta::frame::SentRecord;
using orvanta::testing::TableHarness;

// These are chair numbers, not seats of the view. OwnRow and Raised read m_handRow[1] because
// chair 0 sits at seat 1, so a chair must not be used as a row index.
inline constexpr WORD ME = 0;
inline constexpr WORD RIGHT = 1;
inline constexpr WORD LEFT = 2;

class VizuTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed start ends SetUp here, before a seat is touched. The lambda after << runs only
        // on that failure and joins the frame log into the message.
        ASSERT_TRUE(harness.Start()) << [&] {
            std::string all;
            for (const auto& line : harness.FrameLog())
                all += line + "\n";
            return all;
        }();
        harness.SetMe(ME);
        harness.Seat(0, u"A", 1000, US_SIT, GENDER_MALE);
        harness.Seat(1, u"B", 1000, US_SIT, GENDER_FEMALE);
        harness.Seat(2, u"C", 1000, US_SIT, GENDER_MALE);
        // The audio backend is one instance for the whole process, so its log would carry over
        // from the test before. Clearing it last also drops what seating the players may have
        // logged.
        orvanta::audio::AudioBackend::Instance().ClearLog();
    }
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    const CClientEngine::State& State() { return Engine().GetState(); }
    void Send(UINT message, WPARAM wParam = 0) {
        Engine().SendMessage(message, wParam, 0);
        harness.Advance(0);
    }
    // Keeps the sending order and returns copies, so what is sent after the call is not in the
    // result.
    std::vector<SentRecord> GameSends() {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness.Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    std::vector<BYTE> OwnRow() {
        // The array is not initialised; only the first count bytes hold cards, and only those are
        // returned.
        BYTE cards[MAX_CARD_COUNT];
        const BYTE count = View().m_handRow[1].GetCardData(cards, MAX_CARD_COUNT);
        return {cards, cards + count};
    }
    std::vector<BYTE> Raised() {
        BYTE cards[MAX_CARD_COUNT];
        const BYTE count = View().m_handRow[1].GetRaisedCards(cards, MAX_CARD_COUNT);
        return {cards, cards + count};
    }
    const std::vector<std::string>& Voices() { return orvanta::audio::AudioBackend::Instance().VoiceOpens(); }

    // A game in play: the own hand, whose turn it is, and the play to beat.
    StatusPlayRecord PlayStatus(const std::vector<BYTE>& hand, WORD current, WORD turnChair,
                                const std::vector<BYTE>& turn) {
        // Fields not set below stay 0. That includes the other two hands, which get a count of 17
        // but no card values.
        auto record = ZeroedRecord<StatusPlayRecord>();
        record.clocks = {15, 15, 15, 20, 30, 20};
        record.baseScore = 10;
        record.bankerChair = ME;
        record.currentChair = current;
        record.initialMultiple = 3;
        for (WORD* factor : {&record.showCardMultiple, &record.robMultiple, &record.backCardMultiple,
                             &record.bombMultiple, &record.extraMultiple}) {
            *factor = 1;
        }
        record.turnChair = turnChair;
        record.turnCount = static_cast<BYTE>(turn.size());
        // The copy has no bound of its own: turn must fit turnCards, as hand must fit its row of
        // handCards.
        std::copy(turn.begin(), turn.end(), record.turnCards);
        record.backCards[0] = 0x01;
        record.backCards[1] = 0x02;
        record.backCards[2] = 0x03;
        record.handCount[ME] = static_cast<BYTE>(hand.size());
        std::copy(hand.begin(), hand.end(), record.handCards[ME]);
        record.handCount[RIGHT] = 17;
        record.handCount[LEFT] = 17;
        return record;
    }

    // Members are built in declaration order and destroyed in reverse. The harness takes app, so
    // app must stay above it.
    Vizu::CClientApp app;
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
};

} // namespace Vizu::testing
