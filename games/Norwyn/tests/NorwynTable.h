// A Niu Niu table for the engine tests, in either build: the client in a headless Tovrel3d frame with
// every chair seated, the own chair ME, and the server's records built from the client's own structs.
#pragma once

#include "CClientApp.h"
#include "CClientEngine.h"
#include "CardTesting/CardBytes.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Norwyn::testing {

using namespace CardTesting;
using orvanta::frame::FrameSound;
using orvanta::frame::MessageLine;
using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

// The own chair differs from chair 0, and NEXT is worked out from it: 2 at a table of four,
// wrapping to 0 at a table of two.
inline constexpr WORD ME = 1;
// The chair after the own one, and (at four chairs) the one across.
inline constexpr WORD NEXT = (ME + 1) % GAME_PLAYER;
// StartTable reads this by chair number, so it needs at least GAME_PLAYER entries.
inline constexpr std::u16string_view NAMES[] = {u"赵一", u"钱二", u"孙三", u"李四"};

using Hand = std::vector<BYTE>;

// Copies the object's memory as it lies, padding included. Records should start from ZeroedRecord
// so that equal contents give equal bytes. The vector holds its own copy and may outlive the
// record.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto* begin = reinterpret_cast<const BYTE*>(&record);
    return {begin, begin + sizeof record};
}

inline GameStartRecord StartRecord(INT64 turnMaximum, WORD banker) {
    auto record = ZeroedRecord<GameStartRecord>();
    record.lTurnMaxScore = turnMaximum;
    record.wBankerUser = banker;
    return record;
}

inline CallBankerRecord CallRecord(WORD chair, bool firstTimes) {
    auto record = ZeroedRecord<CallBankerRecord>();
    record.wCallBanker = chair;
    record.bFirstTimes = firstTimes ? 1 : 0;
    return record;
}

inline AddScoreRecord BetRecord(WORD chair, INT64 amount) {
    auto record = ZeroedRecord<AddScoreRecord>();
    record.wAddScoreUser = chair;
    record.lAddScoreCount = amount;
    return record;
}

// Chairs without a hand keep zero cards, and hands beyond the last chair are ignored. A hand's
// length is not checked, so it must fit its row of cbCardData.
inline SendCardRecord DealRecord(const std::vector<Hand>& hands) {
    auto record = ZeroedRecord<SendCardRecord>();
    for (size_t chair = 0; chair < hands.size() && chair < GAME_PLAYER; ++chair) {
        std::copy(hands[chair].begin(), hands[chair].end(), record.cbCardData[chair]);
    }
    return record;
}

inline OpenCardRecord OpenRecord(WORD chair, bool bull) {
    auto record = ZeroedRecord<OpenCardRecord>();
    record.wPlayerID = chair;
    record.bOpen = bull ? 1 : 0;
    return record;
}

// An empty list is a valid argument and leaves the scores at zero, which is how tests end a game
// whose result does not matter.
inline GameEndRecord EndRecord(const std::vector<INT64>& scores) {
    auto record = ZeroedRecord<GameEndRecord>();
    for (size_t chair = 0; chair < scores.size() && chair < GAME_PLAYER; ++chair) {
        record.lGameScore[chair] = scores[chair];
    }
    return record;
}

inline PlayerExitRecord ExitRecord(WORD chair) {
    auto record = ZeroedRecord<PlayerExitRecord>();
    record.wPlayerID = chair;
    return record;
}

// Hands for every chair: the own one given, the others plain hands without specials.
inline std::vector<Hand> HandsWithOwn(const Hand& own) {
    std::vector<Hand> hands;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The values follow the chair number: chair 0 gets 1, 9, 2, 4, 5 and chair 3 gets 4, 9, 5,
        // 4, 8. The club 9 and heart 4 recur in these hands, so a test must not rely on a card
        // being unique at the table.
        hands.push_back(chair == ME ? own
                                    : Hand{Club(static_cast<BYTE>(chair + 1)), Club(9),
                                           Diamond(static_cast<BYTE>(chair + 2)), Heart(4),
                                           Spade(static_cast<BYTE>(chair + 5))});
    }
    return hands;
}

// The fixture is built anew for each test, so time, sends, sounds and the mark start fresh. Its
// helpers take table chairs and translate them to view seats where the view needs them. An ASSERT
// inside a helper ends that helper only; the test body goes on.
class NorwynTable : public ::testing::Test {
protected:
    // Static because it is called while the harness member is being initialised, before the
    // fixture is complete.
    static HarnessOptions Options() {
        HarnessOptions options;
        options.version = TOVREL3D_FRAME_VERSION;
        options.viewWidth = 1024;
        options.viewHeight = 720;
        options.chairs = GAME_PLAYER;
        return options;
    }

    void StartTable(bool lookon = false) {
        // On failure the last line of the frame log is added to the message. The empty check is
        // needed because back() on an empty log is undefined.
        ASSERT_TRUE(harness.Start()) << (harness.FrameLog().empty() ? std::string()
                                                                    : harness.FrameLog().back());
        // The role is set before anyone is seated, and lookon decides whether the own chair plays
        // or watches.
        harness.SetMe(ME, lookon);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.Seat(chair, std::u16string(NAMES[chair]), 1000, US_SIT,
                         chair % 2 == 0 ? GENDER_MALE : GENDER_FEMALE);
        }
    }
    void SetUp() override { StartTable(); }

    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    WORD ViewOf(WORD chair) { return Engine().SwitchViewChairID(chair); }
    // The view keeps its card controls by seat as seen from the own chair, so a table chair has to
    // pass through ViewOf before it can be an index.
    CCardControl& HandOf(WORD chair) { return View().m_handCardControl[ViewOf(chair)]; }
    CCardControl& SecondOf(WORD chair) { return View().m_secondCardControl[ViewOf(chair)]; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        // Lets the harness run without moving the scripted clock, so a message sent here does not
        // use up any of a timer's time.
        harness.Advance(0);
        return result;
    }
    // A button whose window was never created counts as hidden. The handle is tested first so that
    // visibility is asked only of a real window.
    static bool Shown(const CWnd& button) {
        return button.GetSafeHwnd() != nullptr && button.IsWindowVisible() != FALSE;
    }
    static CString TextOf(const CWnd& window) {
        CString text;
        window.GetWindowText(text);
        return text;
    }

    // The game records sent since the last MarkSends.
    void MarkSends() { m_mark = harness.Sent().size(); }
    // The mark is an index into the full list, where ready records count too; the filter by kind
    // is applied afterwards. Without a MarkSends the list starts at the beginning of the test.
    std::vector<SentRecord> GameSends() {
        std::vector<SentRecord> sends;
        for (size_t i = m_mark; i < harness.Sent().size(); ++i) {
            const SentRecord& sent = harness.Sent()[i];
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    // Searches from the start of the test and pays no attention to the mark, so it cannot tell a
    // new ready from one sent by an earlier EndGame.
    bool ReadySent() {
        const auto& sent = harness.Sent();
        return std::any_of(sent.begin(), sent.end(),
                           [](const SentRecord& record) { return record.kind == SentRecord::Kind::Ready; });
    }
    // A sound stays in the list once played, so a true answer means at some time in this test, not
    // since the last step.
    bool Played(const std::string& name) {
        const auto& sounds = harness.Sounds();
        return std::any_of(sounds.begin(), sounds.end(),
                           [&](const FrameSound& sound) { return sound.name == name; });
    }
    std::vector<std::u16string> Notices() {
        std::vector<std::u16string> lines;
        for (const MessageLine& line : harness.Messages()) {
            if (line.kind == MessageLine::Kind::Notice) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    bool ClockRuns(WORD clockId, WORD chair) {
        return harness.RunningClockId() == clockId && harness.ClockChair() == chair;
    }
    // The buffer is made large enough for a full hand and then cut to the number the control
    // reports, so an empty control gives an empty vector.
    std::vector<BYTE> Cards(CCardControl& control) {
        std::vector<BYTE> cards(MAX_COUNT);
        cards.resize(control.GetCards(cards.data()));
        return cards;
    }
    std::vector<BYTE> Raised(CCardControl& control) {
        std::vector<BYTE> cards(MAX_COUNT);
        cards.resize(control.GetRaisedCards(cards.data(), 1));
        return cards;
    }

    // --- a game up to a phase ---
    void CallPhase(WORD caller = ME) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_BANKER, CallRecord(caller, true)));
    }
    void StartGame(INT64 turnMaximum, WORD banker) {
        // The banker-to-be is first given the call, and the start record follows without waiting
        // for an answer. With the own chair as banker, the call buttons are therefore offered for
        // a moment.
        CallPhase(banker);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(turnMaximum, banker)));
    }
    // Deals the hands and lets the animation land every card.
    void Deal(const std::vector<Hand>& hands) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(hands)));
        // Steps one card interval at a time and stops as soon as the animation ends, so timers
        // started by the last card still have their full time. The limit turns an endless deal
        // into a failed check below.
        for (int i = 0; i < 400 && View().IsDispatching(); ++i) {
            harness.Advance(SEND_CARD_INTERVAL);
        }
        ASSERT_FALSE(View().IsDispatching());
    }
    // The default maximum of zero offers no bet, which keeps automatic bets out of tests about
    // opening. The default banker is another chair, so no call is offered either.
    void DealOwn(const Hand& own, INT64 turnMaximum = 0, WORD banker = NEXT) {
        StartGame(turnMaximum, banker);
        Deal(HandsWithOwn(own));
    }
    // Ends the game and readies for the next, as the start button does.
    void EndGame() {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({})));
        // Sends the start command straight to the engine. The ready record this causes is not a
        // game record, so it does not disturb GameSends.
        Send(IDM_START);
    }
    // Clicks a shown button in its middle, as a person would.
    void ClickButton(CWnd& button) {
        CRect rect;
        button.GetWindowRect(&rect);
        // The window reports its place on the screen, while the harness clicks in view
        // coordinates, so the rectangle is converted before its middle is taken.
        View().ScreenToClient(&rect);
        harness.Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // Clicks a card of the own hand by its index, inside the part of it no later card covers.
    void ClickCard(int index) {
        CCardControl& hand = View().OwnHand();
        const CPoint topLeft = hand.TopLeft();
        // A lowered card lies 18 pixels deeper than a raised one, so the click lands 28 below the
        // top for the first and 10 for the second. This lets the same index raise a card and lower
        // it again.
        const int y = topLeft.y + (hand.IsRaised(index) ? 10 : 18 + 10);
        // Cards overlap with 18 pixels of each showing. Card 3 is hit at 3 * 18 + 5 = 59 from the
        // left, just inside its own strip.
        harness.Click(topLeft.x + index * 18 + 5, y);
    }

    // Must stay declared before the harness, which is constructed from it; members are initialised
    // in the order of their declaration and destroyed in reverse.
    CClientApp app;
    TableHarness harness{app, Options()};
    size_t m_mark = 0;
};

} // namespace Norwyn::testing
