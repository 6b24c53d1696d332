// Every server record at its size, one byte more and one less; unknown sub-commands; bad statuses;
// records whose chairs, levels, kinds, paths, modes, shells or numbers are out of range are rejected and
// change nothing in the engine or the view.
#include "DaraEngineTable.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace Dara::tabletests {
namespace {

// What a rejected record must leave as it was.
struct Snapshot {
    DWORD timeBase;
    int queued;
    LONG fireSequence;
    std::array<std::int64_t, SeatCount> seatGold;
    std::array<BYTE, SeatCount> cannonLevel;
    std::array<DWORD, SeatCount> latency;
    std::array<int, SeatCount> propMode;
    std::array<int, SeatCount> effectState;
    std::array<DWORD, SeatCount> frozen;
    std::array<DWORD, SeatCount> giftArmed;
    std::array<DWORD, SeatCount> giftFiring;
    std::array<DWORD, SeatCount> shellChoice;
    // Only the presence of a stack or wheel is recorded, so exchanging one object for another
    // would not show up here.
    std::array<bool, SeatCount> coinStack;
    std::array<bool, SeatCount> bonusWheel;
    std::int64_t myGold;
    int fish;
    int catches;
    int shots;
    BYTE shownScene;
    BYTE newScene;
    // Compared as a float, and NaN is not equal to itself. A NaN that slipped into the view would
    // therefore make the snapshots differ, which is what the NaN cases want.
    float turtleProgress;
    DWORD turtleStarted;
    DWORD turtleRunning;
    DWORD highlightedShell;
    DWORD bombDara;
    WORD crabPosition;
    const CTovrelEngine* engineLink;
    // Counts of what went out and what was played, so a rejected record that answers the server or
    // makes a noise is caught even if the table stays the same.
    std::size_t sent;
    std::size_t sounds;
    // The defaulted comparison covers every member. A new member takes part as soon as it is
    // declared, but it detects changes only once Take fills it.
    bool operator==(const Snapshot&) const = default;
};

class EngineRecordsTest : public DaraEngineTable {
protected:
    void SetUp() override {
        DaraEngineTable::SetUp();
        StartPlaying();
        // Without this the sound count could stay the same merely because sounds were held back,
        // and the comparison would prove nothing about them.
        View().m_sceneReady = true; // sounds pass the gate: a rejected record must play none
    }

    Snapshot Take() {
        const CTableView& view = View();
        // Everything starts at zero, so a member that is not filled below compares equal in every
        // snapshot and hides changes.
        Snapshot s{};
        s.timeBase = Engine().GetTimeBase();
        s.queued = Engine().GetSpawnQueue().GetCount();
        s.fireSequence = Engine().GetFireSequence();
        for (int p = 0; p < SeatCount; ++p) {
            s.seatGold[p] = view.m_seatGold[p];
            s.cannonLevel[p] = view.m_cannonLevel[p];
            s.latency[p] = view.m_latency[p];
            s.propMode[p] = view.m_propMode[p];
            s.effectState[p] = view.m_effectState[p];
            s.frozen[p] = view.m_frozen[p];
            s.giftArmed[p] = view.m_giftArmed[p];
            s.giftFiring[p] = view.m_giftFiring[p];
            s.shellChoice[p] = view.m_shellChoice[p];
            s.coinStack[p] = view.m_coinStack[p] != nullptr;
            s.bonusWheel[p] = view.m_bonusWheel[p] != nullptr;
        }
        s.myGold = view.m_myGold;
        s.fish = view.m_daraArray.GetCount();
        s.catches = view.m_catchArray.GetCount();
        s.shots = view.m_shotArray.GetCount();
        s.shownScene = view.m_shownScene;
        s.newScene = view.m_newScene;
        s.turtleProgress = view.m_turtleProgress;
        s.turtleStarted = view.m_turtleStarted;
        s.turtleRunning = view.m_turtleRunning;
        s.highlightedShell = view.m_highlightedShell;
        s.bombDara = view.m_bombDara;
        s.crabPosition = view.m_crabPosition;
        s.engineLink = view.GetEngineLink();
        s.sent = harness->Sent().size();
        s.sounds = orvanta::audio::AudioBackend::Instance().Log().size();
        return s;
    }
    // One fish of kind 3 with id 7 on the sea.
    void ReleaseOneDara() {
        // A spawn list only queues the fish; the release record after it is what puts the fish on
        // the sea, hence two deliveries before the count is checked.
        ASSERT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(7, 3, 0)})));
        ASSERT_TRUE(Deliver(SUB_S_RELEASE_DARA, ZeroedRecord<ReleaseDaraRecord>()));
        ASSERT_EQ(View().m_daraArray.GetCount(), 1);
    }
    // Takes a fresh snapshot on each call, so earlier accepted records may have changed the table
    // freely. Both checks let the test go on, so one run reports every bad record in a list, named
    // by its text.
    void ExpectRejected(WORD sub, const std::vector<BYTE>& bytes, const std::string& what) {
        const Snapshot before = Take();
        EXPECT_FALSE(DeliverBytes(sub, bytes)) << what;
        EXPECT_TRUE(Take() == before) << what << ": a rejected record changed the table";
    }
};

struct SizeCase {
    // For a list the size is that of one item, and whole multiples of it are accepted too; for the
    // others it is the only size accepted.
    WORD sub;
    WORD size;
    bool list;
};

// Zero bytes make a valid record of every sub-command: chair 0, level 0, scene 0, path 0, shell 0.
const SizeCase kSizes[] = {
    {SUB_S_SYNC_TIME, 0, false},
    {SUB_S_DARA_SPAWN, 28, true},
    {SUB_S_DARA_LEAVE, 0, false},
    {SUB_S_CATCH_DARA, 24, true},
    {SUB_S_USER_FIRE, 28, false},
    {SUB_S_CHANGE_CANNON, 4, false},
    {SUB_S_CHANGE_SCENE, 1, false},
    {SUB_S_USER_REFRESH, 2, false},
    {SUB_S_RELEASE_DARA, 4, false},
    {SUB_S_USER_LATENCY, 8, false},
    {SUB_S_PROP_EFFECT, 8, false},
    {SUB_S_UNREAD_113, 8, false},
    {SUB_S_SEAT_PROP_MODE, 8, false},
    {SUB_S_GIFT_SHOT, 6, false},
    {SUB_S_PIERCE_SHOT, 6, false},
    {SUB_S_SCORE_AWARD, 24, false},
    {SUB_S_ADD_GOLD, 8, false},
    {SUB_S_BONUS_WHEEL, 24, false},
    {SUB_S_TURTLE_PROGRESS, 4, false},
    {SUB_S_TURTLE_START, 64, false},
    {SUB_S_TURTLE_COUNTDOWN, 12, false},
    {SUB_S_TURTLE_RESULT, 72, false},
    {SUB_S_BOMB_DARA, 0, false},
    {SUB_S_TREASURE_CRAB, 2, false},
    {SUB_S_REMOVE_TREASURE_CRAB, 0, false},
    {SUB_S_QUICK_VOICE, 8, false},
};

TEST_F(EngineRecordsTest, EveryRecordIsTakenAtItsExactSizeOnly) {
    for (const SizeCase& c : kSizes) {
        const std::string what = "sub-command " + std::to_string(c.sub);
        // Accepted records really take effect, so the state builds up through the loop. That does
        // no harm, because each rejection is measured against a snapshot taken just before it.
        EXPECT_TRUE(DeliverBytes(c.sub, std::vector<BYTE>(c.size, 0))) << what << " at its size";
        ExpectRejected(c.sub, std::vector<BYTE>(c.size + 1u, 0), what + " one byte more");
        // A record of size 0 has no shorter form, and 0 - 1u would wrap round to a huge length.
        if (c.size > 0) {
            ExpectRejected(c.sub, std::vector<BYTE>(c.size - 1u, 0), what + " one byte less");
        }
        if (c.list) {
            // No bytes at all is a whole number of items, namely none, so this case needs its own
            // rule: an empty list is refused. For the spawn list 56 bytes then pass as two items
            // and 57 fail.
            ExpectRejected(c.sub, {}, what + " empty");
            EXPECT_TRUE(DeliverBytes(c.sub, std::vector<BYTE>(2u * c.size, 0))) << what << " two items";
            ExpectRejected(c.sub, std::vector<BYTE>(2u * c.size + 1u, 0), what + " two items and a byte");
        }
    }
}

TEST_F(EngineRecordsTest, SpawnListsQueueInOrderAndOddSizesQueueNothing) {
    // 30 bytes are one item of 28 and two bytes over. The whole list is refused, and the complete
    // first item is not queued either.
    ExpectRejected(SUB_S_DARA_SPAWN, std::vector<BYTE>(30, 0), "30 bytes");
    // In the second item the last two arguments are path 2 and direction 1; the first item leaves
    // them at their defaults.
    ASSERT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(21, 1, 100), Spawn(22, 2, 200, 2, 1)})));
    const auto& queue = Engine().GetSpawnQueue();
    ASSERT_EQ(queue.GetCount(), 2);
    EXPECT_EQ(queue.ElementAt(0).daraId, 21U);
    EXPECT_EQ(queue.ElementAt(1).daraId, 22U);
    EXPECT_EQ(queue.ElementAt(1).direction, 1U);
    EXPECT_EQ(View().m_daraArray.GetCount(), 0) << "no fish before the release";
}

TEST_F(EngineRecordsTest, KeepAliveTakesAnySizeAndAnswers104) {
    for (WORD size : {0, 1, 7, 300}) {
        EXPECT_TRUE(DeliverBytes(SUB_S_KEEP_ALIVE, std::vector<BYTE>(size, 0xAB)));
    }
    const auto sends = GameSends();
    // One answer for each of the four sizes, without data, whatever bytes came in.
    ASSERT_EQ(sends.size(), 4U);
    for (const SentRecord& sent : sends) {
        EXPECT_EQ(sent.sub, SUB_C_KEEP_ALIVE);
        EXPECT_TRUE(sent.data.empty());
    }
}

TEST_F(EngineRecordsTest, UnknownSubCommandsAreAcceptedAndIgnored) {
    // An unknown number returns true, unlike a known one with bad contents, which returns false.
    // The bytes are all 0xFF, so a handler that read them as chairs or levels would meet values
    // out of range.
    for (WORD sub : {0, 1, 100, 117, 118, 119, 120, 121, 133, 200, 0xFFFF}) {
        for (WORD size : {0, 4, 28}) {
            const Snapshot before = Take();
            EXPECT_TRUE(DeliverBytes(sub, std::vector<BYTE>(size, 0xFF))) << sub << " of " << size;
            EXPECT_TRUE(Take() == before) << sub;
        }
    }
}

struct BadRecord {
    std::string what;
    WORD sub;
    std::vector<BYTE> bytes;
};

// Starts from the zeroed record, which the size test shows to be accepted, so the spoiled field
// alone can cause the refusal. The record type has to be named by the caller, because it cannot be
// deduced from a generic lambda.
template <class Record> BadRecord Bad(std::string what, WORD sub, std::function<void(Record&)> spoil) {
    auto record = ZeroedRecord<Record>();
    spoil(record);
    return {std::move(what), sub, BytesOf(record)};
}

std::vector<BadRecord> BadRecords() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Path 1 exists but has no segments, so it is refused like path 3, which lies past the end.
    // The two lists with a good first item show that every item is checked before the first one is
    // applied. Shell 5 is tried in pair 0 and in pair 29, and in both halves of a pair.
    return {
        {"spawn of kind 14", SUB_S_DARA_SPAWN, ListOf({Spawn(1, 14, 0)})},
        {"spawn on path 3 of three", SUB_S_DARA_SPAWN, ListOf({Spawn(1, 0, 0, 3)})},
        {"spawn on reversed path 3", SUB_S_DARA_SPAWN, ListOf({Spawn(1, 0, 0, 3, 1)})},
        {"spawn on a path without segments", SUB_S_DARA_SPAWN, ListOf({Spawn(1, 0, 0, 1)})},
        {"spawn list with a bad second item", SUB_S_DARA_SPAWN, ListOf({Spawn(1, 0, 0), Spawn(2, 0, 0, 9)})},
        {"catch by chair 4", SUB_S_CATCH_DARA, ListOf({Catch(4, 7, 100)})},
        {"catch list with chair 0xFFFF second", SUB_S_CATCH_DARA,
         ListOf({Catch(1, 7, 100), Catch(0xFFFF, 7, 1)})},
        Bad<UserFireRecord>("fire of chair 4", SUB_S_USER_FIRE, [](auto& r) { r.chair = 4; }),
        Bad<UserFireRecord>("fire at level 8", SUB_S_USER_FIRE,
                            [](auto& r) { r.chair = 1, r.cannonLevel = 8; }),
        Bad<UserFireRecord>("fire in mode 8", SUB_S_USER_FIRE, [](auto& r) { r.chair = 1, r.propMode = 8; }),
        Bad<UserFireRecord>("fire in mode -2", SUB_S_USER_FIRE,
                            [](auto& r) { r.chair = 1, r.propMode = -2; }),
        Bad<ChangeCannonRecord>("cannon of chair 4", SUB_S_CHANGE_CANNON, [](auto& r) { r.chair = 4; }),
        Bad<ChangeCannonRecord>("cannon level 8", SUB_S_CHANGE_CANNON,
                                [](auto& r) { r.chair = 1, r.cannonLevel = 8; }),
        Bad<ChangeSceneRecord>("scene 3", SUB_S_CHANGE_SCENE, [](auto& r) { r.scene = 3; }),
        Bad<ChairRecord>("refresh of chair 4", SUB_S_USER_REFRESH, [](auto& r) { r.chair = 4; }),
        Bad<UserLatencyRecord>("latency of chair 4", SUB_S_USER_LATENCY, [](auto& r) { r.chair = 4; }),
        Bad<PropEffectRecord>("prop used by chair 4", SUB_S_PROP_EFFECT, [](auto& r) { r.userChair = 4; }),
        Bad<PropEffectRecord>("prop used on chair 4", SUB_S_PROP_EFFECT, [](auto& r) { r.targetChair = 4; }),
        Bad<PropEffectRecord>("effect 3", SUB_S_PROP_EFFECT, [](auto& r) { r.userChair = 1, r.effect = 3; }),
        Bad<SeatPropModeRecord>("prop mode of chair 4", SUB_S_SEAT_PROP_MODE, [](auto& r) { r.chair = 4; }),
        Bad<SeatPropModeRecord>("prop mode 8", SUB_S_SEAT_PROP_MODE,
                                [](auto& r) { r.chair = 1, r.propMode = 8; }),
        Bad<SeatPropModeRecord>("prop mode -2", SUB_S_SEAT_PROP_MODE,
                                [](auto& r) { r.chair = 1, r.propMode = -2; }),
        Bad<ChairPointRecord>("gift shot of chair 4", SUB_S_GIFT_SHOT, [](auto& r) { r.chair = 4; }),
        Bad<ChairPointRecord>("pierce shot of chair 4", SUB_S_PIERCE_SHOT, [](auto& r) { r.chair = 4; }),
        Bad<ScoreAwardRecord>("award to chair 4", SUB_S_SCORE_AWARD,
                              [](auto& r) { r.chair = 4, r.amount = 9; }),
        Bad<BonusWheelRecord>("wheel of chair 4", SUB_S_BONUS_WHEEL,
                              [](auto& r) { r.chair = 4, r.value = 500; }),
        Bad<TurtleProgressRecord>("progress NaN", SUB_S_TURTLE_PROGRESS,
                                  [nan](auto& r) { r.progress = nan; }),
        Bad<TurtleProgressRecord>("progress infinite", SUB_S_TURTLE_PROGRESS,
                                  [infinity](auto& r) { r.progress = -infinity; }),
        Bad<TurtleStartRecord>("turtle under shell 5", SUB_S_TURTLE_START,
                               [](auto& r) { r.turtleShell = 5; }),
        Bad<TurtleStartRecord>("pair with shell 5 first", SUB_S_TURTLE_START,
                               [](auto& r) { r.pairs[0].first = 5; }),
        Bad<TurtleStartRecord>("pair with shell 5 second", SUB_S_TURTLE_START,
                               [](auto& r) { r.pairs[29].second = 5; }),
        Bad<TurtleCountdownRecord>("countdown of chair 4", SUB_S_TURTLE_COUNTDOWN,
                                   [](auto& r) { r.chair = 4; }),
        Bad<TurtleCountdownRecord>("shell 5 chosen", SUB_S_TURTLE_COUNTDOWN, [](auto& r) { r.shell = 5; }),
        Bad<TurtleCountdownRecord>("shell 0x7FFFFFFE chosen", SUB_S_TURTLE_COUNTDOWN,
                                   [](auto& r) { r.shell = 0x7FFFFFFE; }),
        Bad<ChairRecord>("treasure crab at chair 4", SUB_S_TREASURE_CRAB, [](auto& r) { r.chair = 4; }),
    };
}

TEST_F(EngineRecordsTest, OutOfRangeFieldsRejectTheirRecord) {
    // The catch lists name fish 7, and one of them begins with a valid catch of it. Without a fish
    // on the sea, a catch applied too early could go unnoticed.
    ReleaseOneDara();
    for (const BadRecord& bad : BadRecords()) {
        ExpectRejected(bad.sub, bad.bytes, bad.what);
    }
    EXPECT_EQ(View().m_daraArray.GetCount(), 1) << "the fish named by the rejected catch lists lives";
}

// The counterpart of BadRecords: the values here lie just inside the limits that the records there
// cross, so a check that is too strict fails as surely as one that is too loose.
TEST_F(EngineRecordsTest, TheEdgesOfEveryRangeAreAccepted) {
    auto fire = UserFire(RIGHT, MAX_CANNON_LEVEL, MAX_PROP_MODE);
    EXPECT_TRUE(Deliver(SUB_S_USER_FIRE, fire));
    auto mode = ZeroedRecord<SeatPropModeRecord>();
    mode.chair = 3;
    // NO_PROP_MODE is accepted although it stands for no mode at all, while -2 is refused, so the
    // lower limit cannot simply be dropped.
    mode.propMode = NO_PROP_MODE;
    EXPECT_TRUE(Deliver(SUB_S_SEAT_PROP_MODE, mode));
    auto scene = ZeroedRecord<ChangeSceneRecord>();
    scene.scene = 2;
    EXPECT_TRUE(Deliver(SUB_S_CHANGE_SCENE, scene));
    // Kind 13 on path 2, reversed, is the last accepted combination; kind 14 and path 3 are
    // refused.
    EXPECT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(1, 13, 0, 2, 1)})));
    auto start = ZeroedRecord<TurtleStartRecord>();
    start.turtleShell = 4;
    // Shell 4 is the highest one, and each pair carries it, so the whole array passes through the
    // check at its limit.
    std::fill(std::begin(start.pairs), std::end(start.pairs), ShellPair{4, 0});
    EXPECT_TRUE(Deliver(SUB_S_TURTLE_START, start));
    auto countdown = ZeroedRecord<TurtleCountdownRecord>();
    // The countdown alone is tried with a missing chair and a missing shell, and both markers must
    // pass, although chair 4, shell 5 and 0x7FFFFFFE are refused in the same fields.
    countdown.chair = INVALID_CHAIR;
    countdown.shell = NO_SHELL;
    EXPECT_TRUE(Deliver(SUB_S_TURTLE_COUNTDOWN, countdown));
    // The same record is used again with a real chair and shell, the highest of each.
    countdown.chair = 3;
    countdown.shell = 4;
    EXPECT_TRUE(Deliver(SUB_S_TURTLE_COUNTDOWN, countdown));
    auto effect = ZeroedRecord<PropEffectRecord>();
    effect.userChair = 3;
    effect.targetChair = 3;
    effect.effect = EFFECT_CLOUDY_AGENT;
    EXPECT_TRUE(Deliver(SUB_S_PROP_EFFECT, effect));
}

// --- the status record ---

TEST_F(EngineRecordsTest, StatusIsTakenForStatuses0And100AtExactly1440Bytes) {
    harness->SetMe(ME);
    // One valid record serves all the cases, so a refusal can only come from the status in the
    // first loop and from the size in the second.
    const auto bytes = BytesOf(Status(2));
    // 1, 99 and 101 are the neighbours of the two accepted statuses, 0 and 100; 255 is the end of
    // the byte range.
    for (BYTE status : {1, 99, 101, 255}) {
        const Snapshot before = Take();
        EXPECT_FALSE(harness->DeliverStatus(status, std::span<const BYTE>(bytes))) << int(status);
        EXPECT_TRUE(Take() == before);
    }
    for (std::size_t size : {0U, 1439U, 1441U}) {
        // Resizes a copy, so that the full record is still there for the last delivery. The case
        // of 1441 bytes gets a zero at its end.
        auto resized = bytes;
        resized.resize(size, 0);
        const Snapshot before = Take();
        EXPECT_FALSE(harness->DeliverStatus(GS_PLAYING, std::span<const BYTE>(resized))) << size;
        EXPECT_TRUE(Take() == before);
    }
    EXPECT_TRUE(harness->DeliverStatus(GS_FREE, std::span<const BYTE>(bytes)));
    // Scene 2 from the record arrives in the view, which shows that the last delivery was applied
    // and not just accepted.
    EXPECT_EQ(View().m_newScene, 2);
}

TEST_F(EngineRecordsTest, StatusWithAnOutOfRangeFieldChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The spoiled seats differ, 2 for the cannon level and 3 and 0 for the prop mode, so checking
    // only the first seat would not be enough.
    const std::vector<std::pair<std::string, std::function<void(StatusRecord&)>>> spoils = {
        {"scene 3", [](StatusRecord& r) { r.scene = 3; }},
        {"cannon level 8", [](StatusRecord& r) { r.cannonLevel[2] = 8; }},
        {"prop mode 8", [](StatusRecord& r) { r.propMode[3] = 8; }},
        {"prop mode -2", [](StatusRecord& r) { r.propMode[0] = -2; }},
        {"turtle progress NaN", [nan](StatusRecord& r) { r.turtleProgress = nan; }},
    };
    for (const auto& [what, spoil] : spoils) {
        // A new record for each case keeps one fault from carrying over into the next.
        auto record = Status(2);
        // Gives the refused record a visible trace: if the gold were copied before the bad field
        // is found, the snapshot would differ. Every field therefore has to be checked before the
        // first one is stored.
        record.myGold = 1;
        spoil(record);
        const Snapshot before = Take();
        EXPECT_FALSE(harness->DeliverStatus(GS_PLAYING, record)) << what;
        EXPECT_TRUE(Take() == before) << what;
    }
}

} // namespace
} // namespace Dara::tabletests
