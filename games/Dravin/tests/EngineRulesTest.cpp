// The bomb levels, the time-outs and trustee mode, and the start-up: versions, options and music.
#include "DravinTable.h"

#include "classlib/CWinApp.h"
#include "classlib/ModalScript.h"

#include <memory>

namespace Dravin::testing {
namespace {

// --- bomb levels ---

struct LevelCase {
    // Entries left out count as zero. As the groups below show, entry 0 is for four-xiang bombs,
    // entry 1 for five and entry 2 for six, so {{0, 3}, {1, 1}} is three four-xiang bombs and one
    // five-xiang bomb.
    std::vector<std::pair<int, BYTE>> tallies; // entry, count
    INT64 multiplier;
    // In the rows below this is half the multiplier, except that a multiplier of 2 goes with 0.
    INT64 contribution;
};

class BombLevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BombLevelTable, GivesTheMultiplierAndContributionOfTheHighestLevel) {
    BYTE tallies[TALLY_COUNT]{};
    for (const auto& [entry, count] : GetParam().tallies) {
        tallies[entry] = count;
    }
    // C++ passes an array without copying it, so the function could change the caller's tallies.
    // The copy taken before the call shows whether it did.
    BYTE copy[TALLY_COUNT];
    std::memcpy(copy, tallies, sizeof copy);
    const BombLevel level = ComputeBombLevel(tallies);
    EXPECT_EQ(level.multiplier, GetParam().multiplier);
    EXPECT_EQ(level.contribution, GetParam().contribution);
    EXPECT_EQ(std::memcmp(copy, tallies, sizeof copy), 0) << "the tallies stay as received";
}

// Bombs of different sizes count together. Three four-xiang bombs alone give 2 and two five-xiang
// bombs alone give 4, but both together give 8, so the level is not just the larger of the
// separate results. From three to six, each further four-xiang bomb doubles the multiplier: 2, 4,
// 8, 16.
INSTANTIATE_TEST_SUITE_P(
    Branches, BombLevelTable,
    ::testing::Values(
        // Four-xiang bombs.
        LevelCase{{{0, 2}}, 0, 0}, LevelCase{{{0, 3}}, 2, 0}, LevelCase{{{0, 3}, {3, 2}}, 16, 8},
        LevelCase{{{0, 3}, {3, 1}, {4, 1}}, 16, 8}, LevelCase{{{0, 3}, {2, 1}, {4, 1}}, 16, 8},
        LevelCase{{{0, 3}, {1, 1}, {4, 1}}, 16, 8}, LevelCase{{{0, 3}, {2, 1}, {3, 1}}, 8, 4},
        LevelCase{{{0, 3}, {1, 1}, {3, 1}}, 8, 4}, LevelCase{{{0, 3}, {1, 1}, {2, 1}}, 8, 4},
        LevelCase{{{0, 3}, {1, 2}}, 8, 4}, LevelCase{{{0, 3}, {2, 1}}, 4, 2},
        LevelCase{{{0, 3}, {1, 1}}, 4, 2}, LevelCase{{{0, 4}, {1, 1}, {2, 1}}, 16, 8},
        LevelCase{{{0, 4}, {3, 1}}, 8, 4}, LevelCase{{{0, 4}, {2, 1}}, 8, 4},
        LevelCase{{{0, 4}, {1, 1}}, 8, 4}, LevelCase{{{0, 4}}, 4, 2}, LevelCase{{{0, 5}, {3, 1}}, 16, 8},
        LevelCase{{{0, 5}, {1, 1}}, 16, 8}, LevelCase{{{0, 5}}, 8, 4}, LevelCase{{{0, 6}}, 16, 8},
        LevelCase{{{0, 7}}, 0, 0},
        // Five-xiang bombs.
        LevelCase{{{1, 2}, {2, 1}, {3, 1}}, 16, 8}, LevelCase{{{1, 2}, {2, 2}}, 16, 8},
        LevelCase{{{1, 2}, {3, 1}}, 16, 8}, LevelCase{{{1, 2}, {2, 1}}, 8, 4}, LevelCase{{{1, 2}}, 4, 2},
        LevelCase{{{1, 3}, {4, 1}}, 16, 8}, LevelCase{{{1, 3}}, 8, 4}, LevelCase{{{1, 4}, {3, 1}}, 32, 16},
        LevelCase{{{1, 4}}, 16, 8}, LevelCase{{{1, 5}}, 32, 16}, LevelCase{{{1, 1}}, 2, 0},
        // Six-xiang bombs.
        LevelCase{{{2, 1}, {3, 3}}, 32, 16}, LevelCase{{{2, 1}}, 4, 2},
        LevelCase{{{2, 2}, {3, 1}, {4, 1}}, 32, 16}, LevelCase{{{2, 2}, {3, 2}}, 32, 16},
        LevelCase{{{2, 2}}, 8, 4}, LevelCase{{{2, 3}, {5, 1}}, 32, 16}, LevelCase{{{2, 3}}, 16, 8},
        LevelCase{{{2, 4}}, 32, 16},
        // Larger bombs, paired and alone.
        LevelCase{{{3, 2}}, 16, 8}, LevelCase{{{3, 3}}, 32, 16}, LevelCase{{{4, 2}}, 32, 16},
        LevelCase{{{4, 3}}, 64, 32}, LevelCase{{{5, 2}}, 64, 32}, LevelCase{{{5, 3}}, 128, 64},
        LevelCase{{{6, 2}}, 128, 64}, LevelCase{{{6, 3}}, 64, 32}, LevelCase{{{8, 1}}, 256, 128},
        LevelCase{{{7, 1}, {0, 3}}, 128, 64}));

// --- time-outs and trustee mode ---

class Timeouts : public DravinTable {
protected:
    // The own chair leads after the deal.
    void OwnLead() { Deal(); }
    // The other chair leads a single and the own chair follows.
    void OwnFollow() {
        Deal(OwnHand(), OtherHand(), OTHER);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Diamond(3)})));
    }
};

// Nothing has been played yet, so there is nothing to pass on and the time-out has to send cards.
// The clock first stops one millisecond short, to show that nothing is sent early.
TEST_F(Timeouts, ALeadTimeOutPlaysTheSearchsLead) {
    OwnLead();
    harness.Advance(TURN_SECONDS * 1000 - 1);
    EXPECT_TRUE(GameSends().empty());
    harness.Advance(1);
    ASSERT_EQ(GameSends().size(), 1u);
    // The own hand has two threes, so the request is the count 2 and both cards. The bytes are
    // compared in order, so the spade must come before the diamond.
    EXPECT_EQ(GameSends()[0].data, OutCardBytes({Spade(3), Diamond(3)})) << "the lowest value, whole";
    EXPECT_EQ(Engine().TimeoutCount(), 1);
}

TEST_F(Timeouts, AFollowTimeOutPasses) {
    OwnFollow();
    harness.Advance(TURN_SECONDS * 1000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_PASS_CARD);
}

// After each of the first two time-outs the test plays the server: it confirms the pass with a new
// round, then lets the other chair lead another three, so that the own chair must follow again.
TEST_F(Timeouts, TheThirdTimeOutSwitchesTrusteeOnAndActsAtOnceThenEveryTurnAtTwentyEightSeconds) {
    OwnFollow();
    harness.Advance(TURN_SECONDS * 1000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Club(3)})));
    harness.Advance(TURN_SECONDS * 1000);
    EXPECT_EQ(Engine().TimeoutCount(), 2);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Heart(3)})));
    // A legal raised selection is what trustee mode plays.
    Raise({Diamond(4)});
    // The earlier time-outs have sent requests too, so the new ones are found by their place after
    // this count.
    const std::size_t before = GameSends().size();
    harness.Advance(TURN_SECONDS * 1000);
    const auto sends = GameSends();
    ASSERT_EQ(sends.size(), before + 2);
    EXPECT_EQ(sends[before].sub, SUB_C_TRUSTEE);
    EXPECT_EQ(sends[before].data, Bytes({1}));
    EXPECT_EQ(sends[before + 1].sub, SUB_C_OUT_CARD);
    EXPECT_EQ(sends[before + 1].data, OutCardBytes({Diamond(4)}));
    EXPECT_EQ(sends[before].at, sends[before + 1].at) << "in the same tick";
    EXPECT_TRUE(Wrote(u"您选择了托管功能."));
    EXPECT_TRUE(Engine().Trustee());
    // The third time-out doesn't leave the count at 3; switching trustee mode on sets it back to
    // zero.
    EXPECT_EQ(Engine().TimeoutCount(), 0);

    // In trustee mode the next turn acts at 28 seconds left, not at 29.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, OTHER, {Diamond(4)})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Club(5)})));
    // A turn lasts 30 seconds. The first second leaves 29 and sends nothing, the next leaves 28
    // and acts, so trustee mode answers two seconds into the turn.
    harness.Advance(1000);
    EXPECT_EQ(GameSends().size(), before + 2) << "29 seconds left";
    harness.Advance(1000);
    ASSERT_EQ(GameSends().size(), before + 3) << "28 seconds left";
    // The raised four went out with the play confirmed above, so nothing is raised now, and the
    // turn is passed although the hand has higher singles than the five.
    EXPECT_EQ(GameSends().back().sub, SUB_C_PASS_CARD) << "no raised selection: a turn is passed";
}

TEST_F(Timeouts, WarningsSoundInTheLastThreeSecondsOfTheOwnTurn) {
    OwnLead();
    // After TURN_SECONDS - 4 seconds four are left and it must still be quiet; one more second
    // leaves three and the warning sounds.
    harness.Advance((TURN_SECONDS - 4) * 1000);
    EXPECT_FALSE(Played("GAME_WARN"));
    harness.Advance(1000);
    EXPECT_TRUE(Played("GAME_WARN"));
}

TEST_F(Timeouts, OtherClocksAreRefusedAndTheOtherChairsTicksChangeNothing) {
    OwnLead();
    // The ticks are handed to the engine directly, so no clock has to run out. The return value
    // tells whether the tick was accepted: the other chair's out-card clock is accepted at 0 but
    // sends nothing, while its start clock is refused.
    EXPECT_FALSE(Engine().OnEventClockTick(ME, 5, 299));
    EXPECT_TRUE(Engine().OnEventClockTick(OTHER, 0, IDI_OUT_CARD));
    EXPECT_TRUE(GameSends().empty());
    EXPECT_FALSE(Engine().OnEventClockTick(OTHER, 0, IDI_START_GAME));
    EXPECT_FALSE(harness.Closed()) << "only the own ready clock closes the table";
}

// --- bomb voices ---

struct VoiceCase {
    WORD chair;
    BYTE xiang;
    const char* voice; // null: none
};

class BombVoice : public DravinTable, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(BombVoice, SpeaksTheXiangInTheChairsVoice) {
    // Starting the table already records the background music, so silence is shown by an unchanged
    // number of sounds, not by an empty list.
    const std::size_t before = harness.Sounds().size();
    EXPECT_EQ(Engine().PlayBombVoice(GetParam().chair, GetParam().xiang), GetParam().voice != nullptr);
    if (GetParam().voice == nullptr) {
        EXPECT_EQ(harness.Sounds().size(), before);
    } else {
        EXPECT_TRUE(Played(GetParam().voice));
    }
}

// Chair 0 is seated as male and chair 1 as female, hence BOY_ and GIRL_. Values 4 and 12 are
// spoken, while 3 and 13 just outside them give no voice, and neither do chairs 2 and 4, which
// don't exist at a two-player table.
INSTANTIATE_TEST_SUITE_P(Voices, BombVoice,
                         ::testing::Values(VoiceCase{ME, 4, "BOY_4"}, VoiceCase{ME, 12, "BOY_12"},
                                           VoiceCase{OTHER, 7, "GIRL_7"}, VoiceCase{OTHER, 3, nullptr},
                                           VoiceCase{OTHER, 13, nullptr}, VoiceCase{4, 6, nullptr},
                                           VoiceCase{2, 6, nullptr}));

// --- start-up ---

struct VersionCase {
    DWORD version;
    bool accepted;
};

class FrameVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FrameVersion, OnlyTheDirect3DEditionGetsAnEngine) {
    CClientApp app;
    // The engine belongs to the caller, so the pointer goes straight into a unique_ptr; a refused
    // version gives null.
    const std::unique_ptr<CTovrelEngine> engine(app.CreateClientEngine(GetParam().version));
    EXPECT_EQ(engine != nullptr, GetParam().accepted);
}

// The accepted versions differ in the third byte, 08 and 09. A third byte of 07, a second byte of
// 07 or a last byte of 01 is refused.
INSTANTIATE_TEST_SUITE_P(Versions, FrameVersion,
                         ::testing::Values(VersionCase{0x06060800, true}, VersionCase{0x06060900, true},
                                           VersionCase{0x06060700, false}, VersionCase{0x06070800, false},
                                           VersionCase{0x06060801, false}));

TEST(DravinStartUp, RegistersTheGameAndStartsTheMusic) {
    CClientApp app;
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    ASSERT_TRUE(harness.Start());
    const auto& registration = harness.Frame().Registration();
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->kind, 208);
    EXPECT_EQ(registration->players, 2);
    EXPECT_EQ(registration->clientVersion, 0x06060003u);
    EXPECT_EQ(registration->title, u"Blazor双扣");
    auto& engine = harness.EngineAs<CClientEngine>();
    EXPECT_NE(engine.GetIcon(TRUE), nullptr);
    EXPECT_NE(engine.GetIcon(FALSE), nullptr);
    EXPECT_TRUE(engine.MusicOn());
    const auto& sounds = harness.Sounds();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const FrameSound& sound) {
        return sound.kind == FrameSound::Kind::Background && sound.name == "BACK_MUSIC";
    }));

    // The switch toggles the music; turning it off does nothing.
    engine.AllowBackGroundSound(true);
    EXPECT_FALSE(engine.MusicOn());
    engine.AllowBackGroundSound(false);
    EXPECT_FALSE(engine.MusicOn());
    // Passing true flips the state and does not set it: with the music on at the start, true,
    // false, true gives off, off, on.
    engine.AllowBackGroundSound(true);
    EXPECT_TRUE(engine.MusicOn());
}

struct SpacingCase {
    int stored;
    DWORD used;
};

class CardSpaceOption : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(CardSpaceOption, OutsideTenToTwentyFiveReadsAsEighteen) {
    CClientApp app;
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    // Has to be stored before Start, so that the value is there when the engine loads its options.
    app.WriteProfileInt(u"GameOption", u"CardSpace", GetParam().stored);
    ASSERT_TRUE(harness.Start());
    auto& engine = harness.EngineAs<CClientEngine>();
    EXPECT_EQ(engine.CardSpacing(), GetParam().used);
    const CCardControl& hand = engine.TableView().m_handCardControl[OWN_SEAT];
    EXPECT_EQ(hand.GetHorizontalSpacing(), GetParam().used);
    EXPECT_EQ(hand.GetVerticalSpacing(), 0u);
    EXPECT_EQ(hand.GetRaiseHeight(), 20u);
    // The option reaches the own hand but not these cards: a stored 10 gives 10 in the hand and
    // still 18 here.
    EXPECT_EQ(engine.TableView().m_outCardControl[OTHER_SEAT].GetHorizontalSpacing(), 18u);
}

// Both bounds are allowed values. A value past a bound isn't moved to that bound: 9 and 26 both
// become 18.
INSTANTIATE_TEST_SUITE_P(Spacings, CardSpaceOption,
                         ::testing::Values(SpacingCase{9, 18}, SpacingCase{10, 10}, SpacingCase{25, 25},
                                           SpacingCase{26, 18}));

TEST(DravinOptions, TheDialogChangesTheOrderAndSpacingAndStoresThem) {
    CClientApp app;
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    app.WriteProfileInt(u"GameOption", u"DeasilOrder", 0);
    app.WriteProfileInt(u"GameOption", u"CardSpace", 12);
    ASSERT_TRUE(harness.Start());
    auto& engine = harness.EngineAs<CClientEngine>();
    // Queued before the dialog opens, because ShowGameOption doesn't return until the dialog
    // closes; the script runs in between. A failed ASSERT in it leaves just the lambda, not the
    // test.
    ModalScript::Queue([](ModalLoop& loop) {
        CDialog* dialog = loop.dialog;
        ASSERT_NE(dialog, nullptr);
        CString caption;
        dialog->GetWindowText(caption);
        EXPECT_EQ(caption, CString(u"游戏配置"));
        EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_DEASIL_ORDER), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_ENABLE_SOUND), static_cast<UINT>(BST_CHECKED));
        // The first element names the pair type, which fixes the type of the whole list; the
        // others can then be plain braces.
        for (const auto& [id, text] : {std::pair<int, LPCWSTR>{IDC_DEASIL_ORDER, u"顺时针顺序出牌"},
                                       {IDC_ENABLE_SOUND, u"允许声音效果"},
                                       {IDOK, u"确定"},
                                       {IDCANCEL, u"取消"}}) {
            CString shown;
            dialog->GetDlgItemText(id, shown);
            EXPECT_EQ(shown, CString(text));
        }
        auto* box = dynamic_cast<CComboBox*>(dialog->GetDlgItem(IDC_CARD_SPACE));
        ASSERT_NE(box, nullptr);
        // One entry for each spacing from 10 to 25, and 25 - 10 + 1 = 16.
        EXPECT_EQ(box->GetCount(), 16);
        EXPECT_EQ(box->GetItemData(box->GetCurSel()), 12u);
        dialog->CheckDlgButton(IDC_DEASIL_ORDER, BST_CHECKED);
        box->SetCurSel(box->FindStringExact(-1, u"22"));
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    engine.ShowGameOption();
    EXPECT_EQ(engine.CardSpacing(), 22u);
    EXPECT_TRUE(engine.TableView().GetDeasilOrder());
    EXPECT_EQ(engine.TableView().m_handCardControl[OWN_SEAT].GetHorizontalSpacing(), 22u);
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"CardSpace", 0), 22u);
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"DeasilOrder", 0), 1u);

    // The second opening is cancelled without a script, and the spacing must stay at the 22 set
    // before.
    ModalScript::QueueResult(IDCANCEL);
    engine.ShowGameOption();
    EXPECT_EQ(engine.CardSpacing(), 22u);
}

} // namespace
} // namespace Dravin::testing
