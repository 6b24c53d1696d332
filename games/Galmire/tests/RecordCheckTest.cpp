// Every record of the server at its size, one more and one less; unknown sub-commands and statuses;
// the fields that are outside input (chairs, counts, tile bytes, groups), each refused with nothing
// changed; and look-on mode, which sends nothing.
#include "GalmireTable.h"

#include <cstring>
#include <random>

namespace Galmire::testing {
namespace {

// The parts of the engine and the view that a refused record must leave as they were.
struct Snapshot {
    WORD banker;
    WORD current;
    bool listening;
    bool trustee;
    Tiles hand;
    // Arrays sized by GAME_PLAYER are indexed by chair, those sized by SEAT_COUNT by the seat on
    // screen; chair OTHER, for example, shows at TOP_SEAT.
    BYTE weaveCounts[GAME_PLAYER];
    WORD lastDiscardChair;
    BYTE lastDiscardTile;
    WORD handControlCount;
    BYTE drawnTile;
    WORD concealed;
    WORD piles[SEAT_COUNT];
    WORD groups[SEAT_COUNT];
    BYTE leftTiles;
    BYTE faceTiles[FACE_TILE_COUNT];
    BYTE faceCount;
    BYTE trusteeFlags[SEAT_COUNT];
    BYTE listenFlags[SEAT_COUNT];
    LONG taskValues[TASK_COUNT];
    INT64 cellScore;
    BYTE gameRunning;
    bool scoreShown;
    // These three count what the harness has recorded so far, so a refused record that played a
    // sound, raised a message or sent something is caught even if the state is unchanged.
    std::size_t sounds;
    std::size_t messages;
    std::size_t sent;
    // The defaulted comparison goes member by member, arrays included. A new member is compared
    // without further work, but Take must fill it, since otherwise it is zero on both sides and
    // proves nothing.
    bool operator==(const Snapshot&) const = default;
};

// Adds to the table fixture a common starting position and a snapshot. The refusal tests reach a
// state, call Take, deliver the record and compare with a second Take.
class RecordCheck : public GalmireTable {
protected:
    Snapshot Take() {
        // Value-initialised because groups is added to below, not assigned.
        Snapshot snapshot{};
        CClientEngine& engine = Engine();
        CTableView& view = View();
        snapshot.banker = engine.BankerChair();
        snapshot.current = engine.CurrentChair();
        snapshot.listening = engine.Listening();
        snapshot.trustee = engine.Trustee();
        snapshot.hand = OwnTiles();
        snapshot.lastDiscardChair = engine.LastDiscardChair();
        snapshot.lastDiscardTile = engine.LastDiscardTile();
        snapshot.handControlCount = view.m_handTileControl.GetTileCount();
        snapshot.drawnTile = view.m_handTileControl.GetDrawnTile();
        snapshot.concealed = view.m_userTileControl.GetTileCount();
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            snapshot.weaveCounts[chair] = engine.WeaveCount(chair);
        }
        for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
            snapshot.piles[seat] = view.m_discardTileControl[seat].GetTileCount();
            for (const auto& weave : view.m_weaveTileControl[seat]) {
                // Sums the tiles over the seat's group controls, so a pung that grew into a kong
                // shows as one more tile though the number of groups is the same.
                snapshot.groups[seat] = static_cast<WORD>(snapshot.groups[seat] + weave.GetTileCount());
            }
            snapshot.trusteeFlags[seat] = view.m_cbTrusteeFlag[seat];
            snapshot.listenFlags[seat] = view.m_cbListenFlag[seat];
        }
        snapshot.leftTiles = view.m_cbLeftTiles;
        std::memcpy(snapshot.faceTiles, view.m_cbFaceTiles, sizeof snapshot.faceTiles);
        snapshot.faceCount = view.m_cbFaceCount;
        std::memcpy(snapshot.taskValues, view.m_lTaskValue, sizeof snapshot.taskValues);
        snapshot.cellScore = view.m_lCellScore;
        snapshot.gameRunning = view.m_cbGameRunning;
        snapshot.scoreShown = Shown(view.m_scoreWindow);
        snapshot.sounds = harness.Sounds().size();
        snapshot.messages = harness.Messages().size();
        snapshot.sent = harness.Sent().size();
        return snapshot;
    }
    // Mid-game: dealt with the other chair as banker; it has discarded and nobody has drawn since.
    void MidGame() {
        // An ASSERT in a helper leaves just the helper: on failure the test is marked failed, but
        // its body goes on after the call.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, S(9))));
    }
};

// Flattens a record of whatever type into bytes, so that makers for different records share the
// one return type BadField needs.
std::vector<BYTE> Raw(const auto& record) {
    const auto bytes = orvanta::BytesWithoutPadding(record);
    return {bytes.begin(), bytes.end()};
}

struct SizeCase {
    WORD sub;
    std::size_t size;
};

// RecordCheck has no parameter of its own; it comes in through WithParamInterface, so plain TEST_F
// cases and parameterised suites share one fixture.
class GameRecordSize : public RecordCheck, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(GameRecordSize, OnlyTheExactSizeIsTaken) {
    MidGame();
    const std::size_t size = GetParam().size;
    // One byte either side: 243 and 245 for the start record. For the one-byte task clear this
    // means an empty delivery and two bytes.
    for (const std::size_t wrong : {size - 1, size + 1}) {
        // Taken anew for each length, so a change is pinned to the delivery that made it.
        const Snapshot before = Take();
        EXPECT_FALSE(harness.DeliverGame(GetParam().sub, std::vector<BYTE>(wrong, 0))) << wrong;
        EXPECT_EQ(Take(), before) << wrong << " bytes";
    }
}

// The sizes are literals and both wrong lengths are derived from them, so a record whose layout
// changes needs its number changed here.
INSTANTIATE_TEST_SUITE_P(Subs, GameRecordSize,
                         ::testing::Values(SizeCase{SUB_S_GAME_START, 244}, SizeCase{SUB_S_OUT_CARD, 4},
                                           SizeCase{SUB_S_SEND_CARD, 4}, SizeCase{SUB_S_LISTEN_CARD, 2},
                                           SizeCase{SUB_S_OPERATE_NOTIFY, 4},
                                           SizeCase{SUB_S_OPERATE_RESULT, 6}, SizeCase{SUB_S_GAME_END, 76},
                                           SizeCase{SUB_S_TRUSTEE, 4}, SizeCase{SUB_S_TASK_CLEAR, 1},
                                           SizeCase{SUB_S_TASK_INFO, 6}));

// The records follow the course of a hand because the right size is not enough to be taken: a
// draw, for one, is refused while the hand holds fourteen. This start leaves thirteen, so the draw
// fits.
TEST_F(RecordCheck, EveryRecordIsTakenAtItsSize) {
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, S(9))));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, Offer(Mahjong::ACTION_PUNG, S(9))));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, W(9))));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_LISTEN_CARD, Listen(OTHER)));
    // Tile 0 is accepted with the listen code, whereas a pung with tile 0 is refused in the table
    // of bad fields.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OPERATE_RESULT, Claim(ME, ME, Mahjong::ACTION_LISTEN, 0)));
    auto trustee = ZeroedRecord<TrusteeRecord>();
    trustee.wChair = OTHER;
    trustee.cbTrustee = 1;
    EXPECT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, trustee));
    EXPECT_EQ(View().m_cbTrusteeFlag[TOP_SEAT], 1);
    EXPECT_TRUE(harness.DeliverGame(SUB_S_TASK_CLEAR, ZeroedRecord<TaskClearRecord>()));
    auto face = ZeroedRecord<TaskInfoRecord>();
    // One face tile with the other slots zero is accepted, whereas a zero in the first slot of the
    // own hand is refused.
    face.cbFaceTiles[0] = Z(7);
    face.cbFaceCount = 1;
    EXPECT_TRUE(harness.DeliverGame(SUB_S_TASK_INFO, face));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(OTHER, S(9), PlainThirteen(), -10)));

    auto free = ZeroedRecord<StatusFreeRecord>();
    free.wBankerChair = OTHER;
    EXPECT_TRUE(harness.DeliverStatus(GS_FREE, free));
    for (const std::size_t wrong : {sizeof free - 1, sizeof free + 1}) {
        EXPECT_FALSE(harness.DeliverStatus(GS_FREE, std::vector<BYTE>(wrong, 0)));
    }
    auto play = ZeroedRecord<StatusPlayRecord>();
    play.wBankerChair = OTHER;
    play.wCurrentChair = OTHER;
    // Left at zero this would name a chair, and a named last discarder needs a tile. The thirteen
    // tiles below fit OTHER being on turn; fourteen would be refused.
    play.wLastDiscardChair = INVALID_CHAIR;
    play.cbTileCount = 13;
    const Tiles own = PlainThirteen();
    std::copy(own.begin(), own.end(), play.cbTiles);
    EXPECT_TRUE(harness.DeliverStatus(GS_PLAYING, play));
    for (const std::size_t wrong : {sizeof play - 1, sizeof play + 1}) {
        EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, std::vector<BYTE>(wrong, 0)));
    }
}

TEST_F(RecordCheck, UnknownSubCommandsAreAcceptedAndUnknownStatusesRefused) {
    MidGame();
    const Snapshot before = Take();
    // Accepted means no more than that delivery returns true; the snapshot at the end shows
    // nothing was done with the bytes.
    EXPECT_TRUE(harness.DeliverGame(99, Bytes({1, 2, 3})));
    EXPECT_TRUE(harness.DeliverGame(110));
    // 76 bytes is the length of a game end record, so the sub-command and not the length must
    // decide what a record is.
    EXPECT_TRUE(harness.DeliverGame(200, std::vector<BYTE>(76, 0)));
    EXPECT_FALSE(harness.DeliverStatus(1, Bytes({0, 0, 0, 0})));
    EXPECT_FALSE(harness.DeliverStatus(100, std::vector<BYTE>(460, 0)));
    EXPECT_EQ(Take(), before);
}

// A record made bad in one field.
struct BadField {
    const char* name;
    WORD sub;
    // A plain function pointer, to which the captureless lambdas of the table convert. The record
    // is built when its test runs, not when the table is initialised.
    std::vector<BYTE> (*make)();
};

// Starts from the record that EveryRecordIsTakenAtItsSize expects to be accepted and lets change
// spoil it.
std::vector<BYTE> StartWith(void (*change)(GameStartRecord&)) {
    auto record = StartRecord(PlainThirteen(), OTHER);
    change(record);
    return Raw(record);
}
// The end record is likewise the one accepted above. It is changed before Raw flattens it, so the
// rows can name fields instead of byte offsets.
std::vector<BYTE> EndWith(void (*change)(GameEndRecord&)) {
    auto record = EndRecord(OTHER, S(9), PlainThirteen(), -10);
    change(record);
    return Raw(record);
}

// Each row is delivered after MidGame, with S(9) as the last discard. Some rows use real tiles
// that make no legal group: ACTION_CHI_LOW with S(8) would need 8-9-10, and honours form no runs.
const BadField kBadFields[] = {
    {"StartBanker", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.wBankerChair = 2; }); }},
    {"StartCurrent", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.wCurrentChair = 5; }); }},
    {"StartTile", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.cbTiles[4] = 0x0A; }); }},
    {"StartHiddenTile", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.cbTiles[0] = 0; }); }},
    {"StartOwnBankerNoDrawn", SUB_S_GAME_START,
     [] {
         // The banker starts with a fourteenth tile, so with ME as banker slot 13 may not be
         // empty; with OTHER as banker thirteen tiles are enough.
         return StartWith([](GameStartRecord& r) {
             r.wBankerChair = ME;
             r.cbTiles[13] = 0;
         });
     }},
    {"StartFaceTile", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.cbFaceTiles[2] = 0x38; }); }},
    {"DiscardChair", SUB_S_OUT_CARD, [] { return Raw(Discard(2, W(1))); }},
    {"DiscardNobody", SUB_S_OUT_CARD, [] { return Raw(Discard(INVALID_CHAIR, W(1))); }},
    {"DiscardTile", SUB_S_OUT_CARD, [] { return Raw(Discard(OTHER, 0x38)); }},
    {"DiscardNoTile", SUB_S_OUT_CARD, [] { return Raw(Discard(OTHER, 0)); }},
    {"DrawChair", SUB_S_SEND_CARD, [] { return Raw(Draw(INVALID_CHAIR, W(1))); }},
    {"DrawTile", SUB_S_SEND_CARD, [] { return Raw(Draw(ME, 0x3A)); }},
    {"ListenChair", SUB_S_LISTEN_CARD, [] { return Raw(Listen(3)); }},
    {"OfferTile", SUB_S_OPERATE_NOTIFY, [] { return Raw(Offer(Mahjong::ACTION_PUNG, 0x0A)); }},
    {"ResultChair", SUB_S_OPERATE_RESULT, [] { return Raw(Claim(2, OTHER, Mahjong::ACTION_PUNG, S(9))); }},
    {"ResultProvider", SUB_S_OPERATE_RESULT,
     [] { return Raw(Claim(OTHER, INVALID_CHAIR, Mahjong::ACTION_PUNG, S(9))); }},
    {"ResultCode", SUB_S_OPERATE_RESULT, [] { return Raw(Claim(OTHER, ME, 0x03, S(9))); }},
    {"ResultChiOfHonours", SUB_S_OPERATE_RESULT,
     [] { return Raw(Claim(OTHER, ME, Mahjong::ACTION_CHI_LOW, Z(1))); }},
    {"ResultChiPastTheSuit", SUB_S_OPERATE_RESULT,
     [] { return Raw(Claim(OTHER, ME, Mahjong::ACTION_CHI_LOW, S(8))); }},
    {"ResultOwnClaimNotHeld", SUB_S_OPERATE_RESULT,
     [] { return Raw(Claim(ME, OTHER, Mahjong::ACTION_PUNG, S(9))); }},
    {"ResultNoTile", SUB_S_OPERATE_RESULT, [] { return Raw(Claim(OTHER, ME, Mahjong::ACTION_PUNG, 0)); }},
    {"EndProvider", SUB_S_GAME_END, [] { return EndWith([](GameEndRecord& r) { r.wProvideChair = 2; }); }},
    {"EndWinTile", SUB_S_GAME_END, [] { return EndWith([](GameEndRecord& r) { r.cbWinTile = 0x3F; }); }},
    {"EndHandCount", SUB_S_GAME_END,
     [] { return EndWith([](GameEndRecord& r) { r.cbHandCount[OTHER] = 15; }); }},
    {"EndHandTile", SUB_S_GAME_END,
     [] { return EndWith([](GameEndRecord& r) { r.cbHandTiles[OTHER][12] = 0; }); }},
    {"TrusteeChair", SUB_S_TRUSTEE,
     [] {
         auto record = ZeroedRecord<TrusteeRecord>();
         record.wChair = 2;
         return Raw(record);
     }},
    {"FaceCount", SUB_S_TASK_INFO,
     [] {
         auto record = ZeroedRecord<TaskInfoRecord>();
         // Zero face slots are accepted elsewhere, so the refusal rests on the count of 6.
         record.cbFaceCount = 6;
         return Raw(record);
     }},
    {"FaceTile", SUB_S_TASK_INFO,
     [] {
         auto record = ZeroedRecord<TaskInfoRecord>();
         // cbFaceCount is zero here, so the refusal shows that the slots are checked whether or
         // not the count covers them.
         record.cbFaceTiles[4] = 0x38;
         return Raw(record);
     }},
};

class BadRecord : public RecordCheck, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadRecord, IsRefusedAndChangesNothing) {
    MidGame();
    // Taken after MidGame, so the hand, a pile and the last discard hold real values that a
    // half-applied record would disturb.
    const Snapshot before = Take();
    EXPECT_FALSE(harness.DeliverGame(GetParam().sub, GetParam().make()));
    EXPECT_EQ(Take(), before);
}

INSTANTIATE_TEST_SUITE_P(Fields, BadRecord, ::testing::ValuesIn(kBadFields),
                         [](const ::testing::TestParamInfo<BadField>& info) {
                             // GoogleTest makes this part of the test's name, so the names in the
                             // table must be unique and contain no spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(RecordCheck, AHandOfFourteenTakesNoFurtherDraw) {
    // This start gives the own hand fourteen tiles at once, so a discard has to come before the
    // next draw.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ReadyAfterOneDiscard())));
    const Snapshot before = Take();
    EXPECT_FALSE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, W(9))));
    EXPECT_EQ(Take(), before);
}

TEST_F(RecordCheck, AFifthTileOfAKindIsRefused) {
    // Four of Z(6) and nine others make thirteen, so there is room for a draw and the refusal
    // comes from the fifth copy, not from the size of the hand.
    auto start =
        StartRecord({Z(6), Z(6), Z(6), Z(6), W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9)}, OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    const Snapshot before = Take();
    EXPECT_FALSE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, Z(6))));
    EXPECT_EQ(Take(), before);
}

TEST_F(RecordCheck, AFifthGroupIsRefused) {
    // A status record puts four groups on the table in one step, without playing a claim and a
    // discard for each.
    auto play = ZeroedRecord<StatusPlayRecord>();
    play.wBankerChair = OTHER;
    play.wCurrentChair = INVALID_CHAIR;
    play.wLastDiscardChair = OTHER;
    play.cbLastDiscardTile = S(9);
    play.cbTileCount = 13;
    const Tiles own = PlainThirteen();
    std::copy(own.begin(), own.end(), play.cbTiles);
    play.cbWeaveCount[OTHER] = 4;
    for (BYTE i = 0; i < 4; ++i) {
        // weaveTiles stays zero, so the three tiles expected in the view below have to come from
        // the kind and the centre tile.
        auto weave = ZeroedRecord<WeaveItem>();
        weave.weaveKind = Mahjong::ACTION_PUNG;
        weave.centreTile = T(static_cast<BYTE>(i + 1));
        weave.isPublic = 1;
        weave.provider = ME;
        play.weaves[OTHER][i] = weave;
    }
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, play));
    EXPECT_EQ(View().m_weaveTileControl[TOP_SEAT][3].GetTileCount(), 3);
    const Snapshot before = Take();
    // T(9) matches none of the pungs of T(1) to T(4), so this claim could only open a fifth group.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OPERATE_RESULT, Claim(OTHER, ME, Mahjong::ACTION_PUNG, T(9))));
    EXPECT_EQ(Take(), before);
    // An added kong makes no fifth group.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OPERATE_RESULT, Claim(OTHER, OTHER, Mahjong::ACTION_KONG, T(2))));
    // T(2) is the pung at index 1. The kong adds a tile to it, so the number of groups stays 4
    // while that control goes from three tiles to four.
    EXPECT_EQ(Engine().WeaveCount(OTHER), 4);
    EXPECT_EQ(View().m_weaveTileControl[TOP_SEAT][1].GetTileCount(), 4);
}

// A status record made bad in one field.
struct BadStatus {
    const char* name;
    void (*change)(StatusPlayRecord&);
};

// This must stay acceptable as it is: the rows below each spoil it, and a later test delivers it
// unchanged, which ties their refusals to the change.
StatusPlayRecord GoodStatus() {
    auto play = ZeroedRecord<StatusPlayRecord>();
    play.wBankerChair = ME;
    play.wCurrentChair = ME;
    play.wLastDiscardChair = INVALID_CHAIR;
    const Tiles own = ReadyAfterOneDiscard();
    play.cbTileCount = 14;
    std::copy(own.begin(), own.end(), play.cbTiles);
    // The drawn tile has to be one of the fourteen held; the row DrawnTileNotHeld puts T(6) here
    // instead.
    play.cbDrawnTile = T(5);
    return play;
}

const BadStatus kBadStatuses[] = {
    {"Banker", [](StatusPlayRecord& r) { r.wBankerChair = 2; }},
    {"Current", [](StatusPlayRecord& r) { r.wCurrentChair = 7; }},
    {"LastDiscardChair", [](StatusPlayRecord& r) { r.wLastDiscardChair = 3; }},
    {"LastDiscardTile",
     [](StatusPlayRecord& r) {
         // Once a chair is named as last discarder a tile must go with it; with INVALID_CHAIR a
         // zero tile is accepted.
         r.wLastDiscardChair = OTHER;
         r.cbLastDiscardTile = 0;
     }},
    {"ActionTile", [](StatusPlayRecord& r) { r.cbActionTile = 0x4A; }},
    {"DiscardCount", [](StatusPlayRecord& r) { r.cbDiscardCount[OTHER] = 56; }},
    {"DiscardTile",
     [](StatusPlayRecord& r) {
         // The bad byte is in the second of two slots, after a good tile, so checking the first
         // alone would let it through.
         r.cbDiscardCount[OTHER] = 2;
         r.cbDiscardTiles[OTHER][0] = W(1);
         r.cbDiscardTiles[OTHER][1] = 0x3B;
     }},
    {"OwnCount", [](StatusPlayRecord& r) { r.cbTileCount = 15; }},
    {"OwnCountNoneOnTurn", [](StatusPlayRecord& r) { r.cbTileCount = 0; }},
    {"OwnFourteenOffTurn", [](StatusPlayRecord& r) { r.wCurrentChair = OTHER; }},
    {"OwnTile", [](StatusPlayRecord& r) { r.cbTiles[3] = 0x0A; }},
    {"DrawnTileNotHeld", [](StatusPlayRecord& r) { r.cbDrawnTile = T(6); }},
    {"WeaveCount", [](StatusPlayRecord& r) { r.cbWeaveCount[OTHER] = 5; }},
    {"WeaveThatCannotForm",
     [](StatusPlayRecord& r) {
         r.cbWeaveCount[OTHER] = 1;
         // With W(1) as its middle tile the chi would need a value below 1.
         r.weaves[OTHER][0].weaveKind = Mahjong::ACTION_CHI_MIDDLE;
         r.weaves[OTHER][0].centreTile = W(1);
     }},
    {"WeaveProvider",
     [](StatusPlayRecord& r) {
         r.cbWeaveCount[OTHER] = 1;
         r.weaves[OTHER][0].weaveKind = Mahjong::ACTION_PUNG;
         r.weaves[OTHER][0].centreTile = W(1);
         // A pung of W(1) can be formed, so the provider is what gets this row refused.
         r.weaves[OTHER][0].provider = 4;
     }},
    {"FaceTile", [](StatusPlayRecord& r) { r.cbFaceTiles[0] = 0x38; }},
};

class BadStatusRecord : public RecordCheck, public ::testing::WithParamInterface<BadStatus> {};

TEST_P(BadStatusRecord, IsRefusedAndChangesNothing) {
    // The status arrives over a running hand, so fields applied before the bad one was found would
    // show in the snapshot.
    MidGame();
    auto record = GoodStatus();
    GetParam().change(record);
    const Snapshot before = Take();
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, record));
    EXPECT_EQ(Take(), before);
}

INSTANTIATE_TEST_SUITE_P(Fields, BadStatusRecord, ::testing::ValuesIn(kBadStatuses),
                         [](const ::testing::TestParamInfo<BadStatus>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RecordCheck, TheGoodStatusRestoresTheOwnTurnWithTheDrawnTileApart) {
    EXPECT_TRUE(harness.DeliverStatus(GS_PLAYING, GoodStatus()));
    // The fourteen tiles come back as thirteen in the row and the drawn one on its own; leaving it
    // in the row as well would give fourteen here.
    EXPECT_EQ(View().m_handTileControl.GetTileCount(), 13);
    EXPECT_EQ(View().m_handTileControl.GetDrawnTile(), T(5));
    EXPECT_TRUE(Shown(View().m_operateWindow)) << "the ready-hand offer";
    EXPECT_TRUE(ClockRuns(IDI_OPERATE_CARD, ME));
}

TEST_F(RecordCheck, AStatusPileAbove24ShowsTheNewest24AndTaskTextsStopAt32) {
    auto play = GoodStatus();
    play.cbDiscardCount[OTHER] = 30;
    // The six oldest are W(1) and the other 24 are S tiles, so the kept part starts at index 6
    // with S(7), from 1 + 6 % 9. A W(1) in front would mean that the oldest were kept.
    for (BYTE i = 0; i < 30; ++i) {
        play.cbDiscardTiles[OTHER][i] = i < 6 ? W(1) : S(static_cast<BYTE>(1 + i % 9));
    }
    // Every character is filled, leaving no terminator, so the text has to be cut by the length of
    // its field.
    for (auto& c : play.szTaskText[0]) {
        c = u'任';
    }
    play.lTaskValue[0] = 5;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, play));
    const auto& pile = View().m_discardTileControl[TOP_SEAT];
    ASSERT_EQ(pile.GetTileCount(), 24);
    EXPECT_EQ(pile.GetTiles()[0], play.cbDiscardTiles[OTHER][6]);
    EXPECT_EQ(std::u16string(View().m_szTaskText[0]).size(), 32U);
}

TEST_F(RecordCheck, AnOwnDiscardOfATileNotHeldDoesNothing) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ReadyAfterOneDiscard())));
    const Snapshot before = Take();
    Send(IDM_OUT_CARD, S(9));
    Send(IDM_OUT_CARD, 0x3A);
    // The snapshot counts sent records too, so equality also shows that no discard went out.
    EXPECT_EQ(Take(), before);
}

class LookerTable : public RecordCheck {
protected:
    // Replaces the inherited SetUp without calling it, so StartTable has to do the whole set-up
    // for a looker.
    void SetUp() override { StartTable(true, true); }
};

// The check of Sent at the end covers every step before it, so the test provokes on the way what
// would make a player's table send: commands, offers and clocks running out.
TEST_F(LookerTable, ALookerSendsNothingThroughAWholeGame) {
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.wBankerChair = ME;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    EXPECT_FALSE(Shown(View().m_btStart));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ReadyAfterOneDiscard(), ME, 0x20)));
    EXPECT_FALSE(Shown(View().m_operateWindow));
    EXPECT_FALSE(Shown(View().m_btTrustee));
    // The watched chair stalls: its clock runs out without an automatic play.
    harness.Advance(TURN_SECONDS * 1000 * 4);
    // The commands are sent directly although the operate window and the trustee button are
    // hidden, so hiding them is not enough to pass.
    Send(IDM_OUT_CARD, T(5));
    Send(IDM_LISTEN_CARD);
    Send(IDM_TRUSTEE);
    Send(IDM_OPERATE_CARD, 0, 0);
    // The hand changes through the server's record, not through the command sent above: fourteen
    // tiles become thirteen.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(ME, T(5))));
    EXPECT_EQ(OwnTiles().size(), 13U) << "the watched discard leaves the hand";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, Offer(Mahjong::ACTION_PUNG, T(5))));
    EXPECT_FALSE(Shown(View().m_operateWindow));
    harness.Advance(TURN_SECONDS * 1000);
    auto trustee = ZeroedRecord<TrusteeRecord>();
    trustee.wChair = ME;
    trustee.cbTrustee = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, trustee));
    EXPECT_EQ(View().m_cbTrusteeFlag[OWN_SEAT], 1);
    // The seat shows the flag, but the engine's own trustee state stays off even though the record
    // names ME.
    EXPECT_FALSE(Engine().Trustee());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(OTHER, T(5), PlainThirteen(), -30)));
    // Goes one second past START_SECONDS, so a timer of that length has run out before the table
    // is checked.
    harness.Advance(START_SECONDS * 1000 + 1000);
    EXPECT_FALSE(harness.Closed()) << "a looker's table stays open";
    Send(IDM_CONTINUE_GAME);
    Send(IDM_SCORE_CONFIRM);
    EXPECT_TRUE(harness.Sent().empty());
}

} // namespace
} // namespace Galmire::testing

namespace Galmire::testing {
namespace {

// Records of the right sizes with random bytes, tile-like more often than not, mixed with time and
// clicks: whatever is taken or refused, the table keeps drawing and its counts stay in range.
TEST_F(RecordCheck, RandomRecordsOfTheRightSizesLeaveASoundTable) {
    // These sizes must match the ones GameRecordSize lists. With a wrong one the record would be
    // refused for its length and its fields would not be tried.
    const std::pair<WORD, std::size_t> subs[] = {{100, 244}, {101, 4},  {102, 4}, {103, 2}, {104, 4},
                                                 {105, 6},   {106, 76}, {107, 4}, {108, 1}, {109, 6}};
    // The fixed seed repeats the sequence from run to run of a build. Adding or removing a call to
    // random shifts everything drawn after it.
    std::mt19937 random(30);
    const auto byte = [&] {
        // Of four rolls, 0 gives a 0 or 1, which suits chairs, flags and small counts, 1 gives any
        // byte, and 2 and 3 give a real tile, so about half the bytes are tiles.
        const unsigned roll = random() % 4;
        if (roll == 0) {
            return static_cast<BYTE>(random() % 2);
        }
        if (roll == 1) {
            return static_cast<BYTE>(random() % 256);
        }
        return CRuleLogic::IndexToTile(static_cast<BYTE>(random() % TILE_KIND_COUNT));
    };
    // Counts the random game records alone; the good starts and the random statuses are left out.
    int accepted = 0;
    for (int round = 0; round < 600 && !harness.Closed(); ++round) {
        // A good start every twentieth round must be taken whatever the random records left
        // behind, and it brings the table back to a playable hand.
        if (round % 20 == 0) {
            ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ReadyAfterOneDiscard())));
        }
        const auto& [sub, size] = subs[random() % std::size(subs)];
        std::vector<BYTE> bytes(size);
        for (BYTE& value : bytes) {
            value = byte();
        }
        accepted += harness.DeliverGame(sub, bytes) ? 1 : 0;
        if (round % 7 == 0) {
            std::vector<BYTE> status(random() % 2 == 0 ? sizeof(StatusPlayRecord) : sizeof(StatusFreeRecord));
            for (BYTE& value : status) {
                value = byte();
            }
            // The length chosen above decides the status code, so each code gets its own size. The
            // result is ignored because taking and refusing are both allowed.
            harness.DeliverStatus(status.size() == sizeof(StatusFreeRecord) ? GS_FREE : GS_PLAYING, status);
        }
        // Up to 1499 ms pass each round, so timers can fire between records as well as after them.
        harness.Advance(random() % 1500);
        if (round % 5 == 0) {
            harness.Click(static_cast<int>(random() % 1024), static_cast<int>(random() % 720));
        }
        // Checked every round, so a failure points at the round that first broke a limit instead
        // of at the end state.
        ASSERT_LE(OwnTiles().size(), Mahjong::MAX_HAND_COUNT);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            ASSERT_LE(Engine().WeaveCount(chair), MAX_WEAVE_COUNT);
        }
        if (round % 25 == 0) {
            harness.RenderView();
        }
    }
    // Without this the test could pass with nearly every record refused and the table hardly
    // touched.
    EXPECT_GT(accepted, 100) << "enough of them were taken to exercise the table";
}

} // namespace
} // namespace Galmire::testing
