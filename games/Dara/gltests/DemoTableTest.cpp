// The demo table: a stretch of a Dara table watched and played from chair 0, written as the table file the
// program opens with --table; and that file played back through the frame to its end.
//
// A scripted server spawns fish on the path file's paths, lets the other seats fire at fish they can
// reach and answers every net report with a catch only when a fish's hit box, placed by the client's own
// path and hit-box rules at that moment, covers the net's point. The person closes the tips window of the
// first run, aims, fires and changes the cannon level; the table file carries that input.
//
// The committed Dara.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to write
// it anew after a change to the game below.
#include "GlScene.h"

#include "CClientApp.h"
#include "CClientEngine.h"
#include "CDaraSprite.h"
#include "CSpeechWindow.h"
#include "CTableView.h"
#include "DaraRecords.h"
#include "FishHitBox.h"
#include "classlib/ModalScript.h"
#include "classlib/Process.h"
#include "classlib/WideText.h"
#include "testing/DemoTable.h"
#include "testing/TableHarness.h"
#include "tovrel/TableFile.h"
#include "tovrel/TableFrame.h"

#include <QImage>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Dara {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::SentRecord;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

constexpr const char* kDemoTableFile = DARA_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Dara's demo table: a stretch of a table played from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

constexpr WORD ME = 0;
constexpr WORD kPathCount = 19;

struct Player {
    WORD chair;
    const char16_t* name;
    INT64 gold;
    BYTE gender;
};
const Player kPlayers[] = {
    {0, u"渔夫小王", 20000, GENDER_MALE},
    {1, u"阿海", 35800, GENDER_MALE},
    {2, u"老船长", 128000, GENDER_MALE},
    {3, u"珊瑚", 9600, GENDER_FEMALE},
};

constexpr DWORD kShotCost[CANNON_LEVEL_COUNT] = {10, 20, 30, 40, 50, 60, 80, 100};
constexpr BYTE kBombDara = 12;
constexpr DWORD kDaraValue[DARA_KIND_COUNT] = {2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 100};

StatusRecord TableStatus() {
    auto record = ZeroedRecord<StatusRecord>();
    record.scene = 0;
    record.myGold = kPlayers[ME].gold;
    for (const Player& player : kPlayers) {
        record.seatGold[player.chair] = player.gold;
        record.cannonLevel[player.chair] = static_cast<BYTE>(player.chair);
        record.propMode[player.chair] = NO_PROP_MODE;
    }
    for (int level = 0; level < CANNON_LEVEL_COUNT; ++level) {
        record.shotCost[level] = kShotCost[level];
        record.bulletSpeed[level] = 9000;
        record.fireCooldown[level] = 250;
        record.shotRange[level] = 620;
    }
    record.energyThreshold = 400;
    for (int kind = 0; kind < DARA_KIND_COUNT; ++kind) {
        record.daraValue[kind] = kDaraValue[kind];
    }
    record.turtleProgress = 0.3f;
    for (int prop = 0; prop < PROP_KIND_COUNT; ++prop) {
        record.propPrice[prop] = static_cast<DWORD>(500 * (prop + 1));
        record.propCount[prop] = static_cast<DWORD>(prop % 3);
    }
    const std::u16string link = u"http://pay.orvanta.example/";
    std::copy(link.begin(), link.end(), record.rechargeLink);
    return record;
}

DaraSpawnRecord Spawn(DWORD id, BYTE kind, DWORD path, DWORD direction, DWORD startOffset) {
    auto record = ZeroedRecord<DaraSpawnRecord>();
    record.daraId = id;
    record.kind = kind;
    record.pathIndex = path;
    record.direction = direction;
    record.startOffset = startOffset;
    return record;
}

std::vector<BYTE> SpawnBatch(const std::vector<DaraSpawnRecord>& spawns) {
    std::vector<BYTE> bytes;
    for (const DaraSpawnRecord& spawn : spawns) {
        const auto one = orvanta::BytesWithoutPadding(spawn);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

class DemoTable : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        // The program's own folder: its modules and path file in Dara/ beside it.
        program = Utf8ToUtf16(
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        // A first run: no options kept, so the tips window opens.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
                           QStringLiteral("Dara"));
        settings.clear();
        settings.sync();
        ModalScript::ClearLog();
    }

    void TearDown() override { SetModuleFileNameOverride(nullptr); }

    static HarnessOptions Options() {
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        options.viewWidth = 1024;
        options.viewHeight = 768;
        return options;
    }
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    // The textures load at the start, as the program's screenshot has them.
    void LoadTheScene() {
        View().JoinTextureLoader();
        harness.Advance(0);
    }

    // The tips window's OK button, at view co-ordinates.
    std::optional<CPoint> TipsOkButton() {
        for (CGlWidget* child : View().m_tipsWindow.GetChildren()) {
            if (child->GetID() == 101) {
                RECT rect{};
                child->GetWindowRect(&rect);
                return CRect(rect).CenterPoint();
            }
        }
        return std::nullopt;
    }

    std::u16string program;
    CClientApp app;
    TableHarness harness{app, Options()};
};

// The centre of a widget, at view co-ordinates.
CPoint CentreOf(CGlWidget& widget) {
    RECT rect{};
    widget.GetWindowRect(&rect);
    return CRect(rect).CenterPoint();
}

// --- the recorded game ---

class DemoGame : public DemoTable {
protected:
    void SeatTheTable() {
        for (const Player& player : kPlayers) {
            ASSERT_TRUE(harness.Seat(player.chair, player.name, player.gold, US_PLAYING, player.gender,
                                     static_cast<WORD>(3 + player.chair)));
        }
        harness.SetMe(ME, false);
        ASSERT_TRUE(harness.Start()) << (harness.FrameLog().empty() ? "" : harness.FrameLog().back());
        LoadTheScene();
    }

    // Every record the server sends is accepted.
    template <class Record> void Send(WORD sub, const Record& record) {
        EXPECT_TRUE(harness.DeliverGame(sub, record)) << "sub-command " << sub;
    }
    void SendBytes(WORD sub, const std::vector<BYTE>& bytes) {
        EXPECT_TRUE(harness.DeliverGame(sub, std::span<const BYTE>(bytes))) << "sub-command " << sub;
    }

    void Wait(DWORD milliseconds) {
        harness.AdvanceWithFrames(milliseconds);
        AnswerNetReports();
    }

    // The fish whose hit box covers the table point now, by the client's own rules.
    const CDaraSprite* FishAt(int x, int y) {
        for (INT_PTR i = 0; i < View().m_daraArray.GetCount(); ++i) {
            const CDaraSprite* dara = View().m_daraArray[i];
            FishHitBox box{};
            if (dara->visible != 0 && !caught(dara->id) && FishHitBox::OfDara(*dara, box) &&
                box.Contains(x, y)) {
                return dara;
            }
        }
        return nullptr;
    }
    bool caught(DWORD id) const { return std::find(m_caught.begin(), m_caught.end(), id) != m_caught.end(); }

    void CatchFor(WORD chair, const CDaraSprite& dara, BYTE level) {
        // A bomb fish pays nothing itself: its explosion's catches pay.
        const INT64 score =
            dara.kind == kBombDara ? 0 : static_cast<INT64>(kDaraValue[dara.kind]) * kShotCost[level];
        auto record = ZeroedRecord<CatchDaraRecord>();
        record.chair = chair;
        record.daraId = dara.id;
        record.score = score;
        m_caught.push_back(dara.id);
        m_gold[chair] += score;
        Send(SUB_S_CATCH_DARA, record);
    }

    // The own player's nets report their hits: a catch when a fish covers the net's point.
    void AnswerNetReports() {
        const std::vector<SentRecord> reports = harness.SentWith(SUB_C_HIT_DARA);
        for (; m_reportsAnswered < reports.size(); ++m_reportsAnswered) {
            const auto hit = TableHarness::RecordOf<HitDaraRequest>(reports[m_reportsAnswered]);
            ++m_nets;
            if (const CDaraSprite* dara = FishAt(hit.net.x, hit.net.y)) {
                CatchFor(ME, *dara, View().m_cannonLevel[View().m_mePosition] & 7);
                ++m_ownCatches;
            }
        }
    }

    // The own player aims at a fish where it swims now and fires.
    bool AimAndFireAtAFish() {
        for (INT_PTR i = 0; i < View().m_daraArray.GetCount(); ++i) {
            const CDaraSprite* dara = View().m_daraArray[i];
            if (dara->visible == 0 || caught(dara->id)) {
                continue;
            }
            const CPoint screen(View().MapSceneX(dara->x), View().MapSceneY(dara->y));
            if (screen.x < 120 || screen.x > 900 || screen.y < 120 || screen.y > 560) {
                continue;
            }
            harness.MouseMove(screen.x - 40, screen.y + 30);
            Wait(160);
            harness.MouseMove(screen.x, screen.y);
            Wait(80);
            FireAt(screen);
            // A second shot where the fish has swum to.
            Wait(320);
            FireAt(CPoint(View().MapSceneX(dara->x), View().MapSceneY(dara->y)));
            return true;
        }
        return false;
    }

    // A click on the sea; the server books the shot's cost when the client sent it.
    void FireAt(CPoint screen) {
        const std::size_t shots = harness.SentWith(SUB_C_FIRE).size();
        const BYTE level = View().m_cannonLevel[View().m_mePosition] & 7;
        harness.Click(screen.x, screen.y);
        if (harness.SentWith(SUB_C_FIRE).size() > shots) {
            m_gold[ME] -= kShotCost[level];
        }
    }

    // Another seat fires at a fish it can reach and, when its bullet gets there, catches it.
    void SeatFires(WORD chair, BYTE level, DWORD sequence) {
        for (INT_PTR i = 0; i < View().m_daraArray.GetCount(); ++i) {
            const CDaraSprite* dara = View().m_daraArray[i];
            if (dara->visible == 0 || caught(dara->id) || dara->x < 150 || dara->x > 870 || dara->y < 150 ||
                dara->y > 620) {
                continue;
            }
            const DWORD id = dara->id;
            auto fire = ZeroedRecord<UserFireRecord>();
            fire.sequence = sequence;
            fire.cannonLevel = level;
            fire.propMode = NO_PROP_MODE;
            fire.colour = 0xFF40C0FF;
            fire.chair = chair;
            fire.end = PackedPoint{static_cast<WORD>(dara->x), static_cast<WORD>(dara->y)};
            Send(SUB_S_USER_FIRE, fire);
            m_gold[chair] -= kShotCost[level];
            const PackedPoint end = fire.end;
            Wait(500);
            for (INT_PTR j = 0; j < View().m_daraArray.GetCount(); ++j) {
                const CDaraSprite* target = View().m_daraArray[j];
                FishHitBox box{};
                if (target->id == id && FishHitBox::OfDara(*target, box) && box.Contains(end.x, end.y)) {
                    CatchFor(chair, *target, level);
                    ++m_otherCatches;
                }
            }
            return;
        }
    }

    std::vector<DWORD> m_caught;
    INT64 m_gold[GAME_PLAYER] = {kPlayers[0].gold, kPlayers[1].gold, kPlayers[2].gold, kPlayers[3].gold};
    std::size_t m_reportsAnswered = 0;
    int m_nets = 0;
    int m_ownCatches = 0;
    int m_otherCatches = 0;
    DWORD m_timeBaseAt = 0;

    // One wave of fish on the path file's paths, both ways, released at once; they start now, counted
    // from the time base the server set.
    void SpawnWave(DWORD firstId) {
        const DWORD startOffset = harness.Frame().Elapsed() - m_timeBaseAt;
        std::vector<DaraSpawnRecord> spawns;
        for (DWORD i = 0; i < 10; ++i) {
            const DWORD id = firstId + i;
            spawns.push_back(Spawn(id, static_cast<BYTE>((id * 5) % DARA_KIND_COUNT), (id * 7) % kPathCount,
                                   id % 2, startOffset + 500 * i));
        }
        SendBytes(SUB_S_DARA_SPAWN, SpawnBatch(spawns));
        auto release = ZeroedRecord<ReleaseDaraRecord>();
        release.delta = 0;
        Send(SUB_S_RELEASE_DARA, release);
    }

    // The table's events between the shots of the second scene.
    void AnnounceOnRound(int round) {
        if (round == 0) {
            auto wheel = ZeroedRecord<BonusWheelRecord>();
            wheel.chair = 2;
            wheel.value = 500;
            wheel.a = 500;
            wheel.c = 15000;
            Send(SUB_S_BONUS_WHEEL, wheel);
            m_gold[2] += wheel.c;
        } else if (round == 1) {
            auto progress = ZeroedRecord<TurtleProgressRecord>();
            progress.progress = 0.6f;
            Send(SUB_S_TURTLE_PROGRESS, progress);
            auto voice = ZeroedRecord<QuickVoiceRecord>();
            voice.phrase = 2;
            Send(SUB_S_QUICK_VOICE, voice);
        } else if (round == 2) {
            auto crab = ZeroedRecord<ChairRecord>();
            crab.chair = 3;
            Send(SUB_S_TREASURE_CRAB, crab);
        } else if (round == 4) {
            EXPECT_TRUE(harness.DeliverGame(SUB_S_REMOVE_TREASURE_CRAB));
            EXPECT_TRUE(harness.DeliverGame(SUB_S_BOMB_DARA));
        }
    }

    ChairPointRecord ChairPoint(WORD chair, int x, int y) {
        auto record = ZeroedRecord<ChairPointRecord>();
        record.chair = chair;
        record.point = PackedPoint{static_cast<WORD>(x), static_cast<WORD>(y)};
        return record;
    }

    // The right seat arms its gift shot and fires the beam across the sea; the gift costs no gold.
    void SeatGiftShot() {
        Send(SUB_S_GIFT_SHOT, ChairPoint(1, 300, 420));
        Wait(1500);
        Send(SUB_S_PIERCE_SHOT, ChairPoint(1, 320, 450));
        Wait(2000);
    }

    // A seat's prop takes effect on a seat: effect 0 an ice net, 1 its breaker.
    void PropEffect(WORD user, WORD target, DWORD effect) {
        auto record = ZeroedRecord<PropEffectRecord>();
        record.userChair = user;
        record.targetChair = target;
        record.effect = effect;
        Send(SUB_S_PROP_EFFECT, record);
    }

    // The top seat throws an ice net on the own seat; the bottom-right seat breaks it.
    void IceNetOnMySeat() {
        PropEffect(2, ME, 0);
        Wait(2500);
        EXPECT_NE(View().m_frozen[View().m_mePosition], 0U) << "the own seat frozen";
        PropEffect(3, ME, 1);
        Wait(2500);
        EXPECT_EQ(View().m_frozen[View().m_mePosition], 0U) << "the ice broken";
    }

    // The speech button opens the phrases; a click on one says it, and the server plays it to the table.
    void OwnQuickPhrase() {
        constexpr int phrase = 2;
        const CPoint button = CentreOf(View().m_btYuYin);
        harness.MouseMove(button.x, button.y);
        Wait(300);
        harness.Click(button.x, button.y);
        Wait(400);
        ASSERT_TRUE(View().m_speechWindow.IsShown());
        RECT window{};
        View().m_speechWindow.GetWindowRect(&window);
        const CPoint line = View().m_speechWindow.PhraseRect(phrase).CenterPoint();
        harness.MouseMove(window.left + line.x, window.top + line.y);
        Wait(400);
        harness.Click(window.left + line.x, window.top + line.y);
        Wait(200);
        ASSERT_EQ(harness.SentWith(SUB_C_QUICK_VOICE).size(), 1U);
        auto voice = ZeroedRecord<QuickVoiceRecord>();
        voice.phrase = phrase;
        Send(SUB_S_QUICK_VOICE, voice);
        Wait(1500);
    }

    // The golden turtle: the shells swap, the seats choose, the own player clicks the turtle's shell.
    void GoldenTurtleGame() {
        constexpr DWORD turtleShell = 2;
        auto progress = ZeroedRecord<TurtleProgressRecord>();
        progress.progress = 1.0f;
        Send(SUB_S_TURTLE_PROGRESS, progress);
        Wait(800);
        auto start = ZeroedRecord<TurtleStartRecord>();
        start.turtleShell = turtleShell;
        for (int k = 0; k < SWAP_PAIR_COUNT; ++k) {
            start.pairs[k].first = static_cast<BYTE>(k % SHELL_COUNT);
            start.pairs[k].second = static_cast<BYTE>((k + 1 + k % 3) % SHELL_COUNT);
        }
        Send(SUB_S_TURTLE_START, start);
        for (int i = 0; i < 60 && View().m_choiceOpen == 0; ++i) {
            Wait(500);
        }
        ASSERT_NE(View().m_choiceOpen, 0U) << "the swaps end and the choice opens";
        Send(SUB_S_TURTLE_COUNTDOWN, Countdown(INVALID_CHAIR, NO_SHELL, 10));
        Wait(600);
        Send(SUB_S_TURTLE_COUNTDOWN, Countdown(1, 0, 0));
        Wait(500);
        Send(SUB_S_TURTLE_COUNTDOWN, Countdown(3, 4, 0));
        Wait(500);
        const CPoint shell = View().m_shells[turtleShell]->clickRect.CenterPoint();
        harness.MouseMove(shell.x, shell.y);
        Wait(400);
        harness.Click(shell.x, shell.y);
        Wait(200);
        ASSERT_EQ(harness.SentWith(SUB_C_TURTLE_CHOICE).size(), 1U);
        EXPECT_EQ(TableHarness::RecordOf<ValueRequest>(harness.SentWith(SUB_C_TURTLE_CHOICE).back()).value,
                  turtleShell);
        Send(SUB_S_TURTLE_COUNTDOWN, Countdown(ME, turtleShell, 0));
        Wait(2000);
        auto result = ZeroedRecord<TurtleResultRecord>();
        const INT64 prizes[SHELL_COUNT] = {500, 1000, 20000, 800, 300};
        std::copy(std::begin(prizes), std::end(prizes), result.prize);
        result.award[ME] = prizes[turtleShell];
        result.award[1] = prizes[0];
        result.award[3] = prizes[4];
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            m_gold[chair] += result.award[chair];
        }
        Send(SUB_S_TURTLE_RESULT, result);
        Wait(4500);
        EXPECT_FALSE(View().IsTurtleGameOn()) << "the game ends after its result";
    }
    static TurtleCountdownRecord Countdown(WORD chair, DWORD shell, LONG seconds) {
        auto record = ZeroedRecord<TurtleCountdownRecord>();
        record.chair = chair;
        record.shell = shell;
        record.seconds = seconds;
        return record;
    }

    // The close button opens the settlement window; its leave button closes the table.
    void LeaveThroughTheSettlement() {
        const CPoint close = CentreOf(View().m_btWinClose);
        harness.MouseMove(close.x, close.y);
        Wait(300);
        harness.Click(close.x, close.y);
        Wait(1500);
        ASSERT_TRUE(View().m_gameOverWindow.IsShown());
        std::optional<CPoint> leave;
        for (CGlWidget* child : View().m_gameOverWindow.GetChildren()) {
            if (child->GetID() == 201) {
                leave = CentreOf(*child);
            }
        }
        ASSERT_TRUE(leave.has_value());
        harness.MouseMove(leave->x, leave->y);
        Wait(1500);
        harness.Click(leave->x, leave->y);
        Wait(500);
    }

    void CloseTheTips() {
        const std::optional<CPoint> ok = TipsOkButton();
        ASSERT_TRUE(ok.has_value());
        harness.MouseMove(ok->x, ok->y);
        Wait(200);
        harness.Click(ok->x, ok->y);
        Wait(600);
    }
};

TEST_F(DemoGame, IsPlayedByTheClientsRulesAndWrittenAsTheCommittedTableFile) {
    SeatTheTable();
    Wait(400);
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, TableStatus()));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_SYNC_TIME));
    m_timeBaseAt = harness.Frame().Elapsed();
    Wait(1200);
    ASSERT_TRUE(View().m_sceneReady);
    ASSERT_TRUE(View().m_tipsWindow.IsShown()) << "the tips window of a first run";
    SpawnWave(1);
    Wait(2000);
    CloseTheTips();
    EXPECT_FALSE(View().m_tipsWindow.IsShown());

    // The table at work: the own player aims and fires, the others fire, the server answers.
    DWORD sequence = 100;
    for (int round = 0; round < 12; ++round) {
        if (round == 4) {
            harness.RightClick(600, 400); // the own cannon one level up
            Wait(300);
        }
        if (round == 5) {
            SpawnWave(101);
            EXPECT_TRUE(harness.DeliverChat(2, u"这边鱼多，快来！"));
        }
        if (round == 6) {
            PropEffect(2, 1, 0); // an ice net on the right seat
            auto mode = ZeroedRecord<SeatPropModeRecord>();
            mode.chair = 3;
            mode.propMode = 4;
            Send(SUB_S_SEAT_PROP_MODE, mode);
        }
        AimAndFireAtAFish();
        Wait(700);
        SeatFires(static_cast<WORD>(2 + round % 2), static_cast<BYTE>(2 + round % 3), sequence++);
        Wait(300);
    }
    // A new scene, with a fresh wave.
    auto scene = ZeroedRecord<ChangeSceneRecord>();
    scene.scene = 1;
    Send(SUB_S_CHANGE_SCENE, scene);
    Wait(3000);
    SpawnWave(201);
    for (int round = 0; round < 6; ++round) {
        AimAndFireAtAFish();
        Wait(900);
        AnnounceOnRound(round);
    }
    Wait(1500);
    SeatGiftShot();
    EXPECT_GE(View().m_energy[View().m_mePosition], View().m_energyThreshold) << "the own energy filled";
    IceNetOnMySeat();
    OwnQuickPhrase();
    GoldenTurtleGame();
    // The client's own count agrees with the server's; the server books the other seats' gold and the
    // seats show it (a refresh of the own seat would start its statistics, shown in the settlement, anew).
    Wait(3000);
    EXPECT_EQ(View().m_myGold, m_gold[ME]) << "the client's own count agrees with the server's";
    for (const Player& player : kPlayers) {
        if (player.chair == ME) {
            continue;
        }
        ASSERT_TRUE(harness.SetScore(player.chair, m_gold[player.chair]));
        auto refresh = ZeroedRecord<ChairRecord>();
        refresh.chair = player.chair;
        Send(SUB_S_USER_REFRESH, refresh);
    }
    Wait(1000);
    LeaveThroughTheSettlement();
    EXPECT_TRUE(harness.Closed()) << "the settlement window's leave button closes the table";

    EXPECT_GE(harness.SentWith(SUB_C_FIRE).size(), 10U);
    EXPECT_GE(m_nets, 8);
    EXPECT_GE(m_ownCatches, 1);
    EXPECT_GE(m_otherCatches, 1);
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_TRUE(
        orvanta::testing::IsTheCommittedTable(harness.Session(), "Dara", kFileHeader, kDemoTableFile));
}

// --- the committed file, played by the frame ---

// A stretch of open sea below the turtle's bar, the seats and the prop bar.
const QRect kOpenSea(380, 130, 260, 120);

// The average colour of a rectangle: the sea's, whatever fish swim over part of it.
QRgb AverageColour(const QImage& image, const QRect& area) {
    long long red = 0;
    long long green = 0;
    long long blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    const long long count = static_cast<long long>(area.width()) * area.height();
    return qRgb(static_cast<int>(red / count), static_cast<int>(green / count),
                static_cast<int>(blue / count));
}

class DemoPlayback : public DemoTable {
protected:
    void SetUp() override {
        DemoTable::SetUp();
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
        LoadTheScene();
    }
    void AdvanceTo(DWORD at) { harness.AdvanceWithFrames(at - harness.Frame().Elapsed()); }
    DWORD FirstAt(TableRecord::Kind kind, WORD sub) const {
        for (const TableRecord& record : table.records) {
            if (record.kind == kind && record.sub == sub) {
                return record.at;
            }
        }
        ADD_FAILURE() << "no record of sub-command " << sub;
        return 0;
    }

    TableFile table;
};

TEST_F(DemoPlayback, ShowsTheOwnPlayerAndTheSceneAndEndsWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Dara");
    ASSERT_FALSE(table.records.empty());

    // The scene with its fish, the tips window closed by the recorded click.
    AdvanceTo(FirstAt(TableRecord::Kind::Sent, SUB_C_FIRE) + 400);
    EXPECT_TRUE(View().m_sceneReady);
    EXPECT_FALSE(View().m_tipsWindow.IsShown()) << "the recorded click closed the tips";
    EXPECT_GT(View().m_daraArray.GetCount(), 0);
    EXPECT_GE(harness.SentWith(SUB_C_FIRE).size(), 1U) << "the recorded click fired the own cannon";
    EXPECT_GT(View().m_bulletArray.GetCount(), 0) << "the own bullet flies";
    const QImage firstScene = View().BackingImage()->copy();
    firstScene.save("/tmp/dara-demo-fire.png");
    const QRgb blueSea = AverageColour(firstScene, kOpenSea);
    EXPECT_GT(qBlue(blueSea), qGreen(blueSea) + 10) << "the first scene's blue sea";

    AdvanceTo(FirstAt(TableRecord::Kind::Game, SUB_S_CHANGE_SCENE) + 3500);
    const QImage secondScene = View().BackingImage()->copy();
    secondScene.save("/tmp/dara-demo-scene.png");
    const QRgb greenSea = AverageColour(secondScene, kOpenSea);
    EXPECT_GT(qGreen(greenSea), qBlue(greenSea) + 10) << "the second scene's green sea";
    AdvanceTo(FirstAt(TableRecord::Kind::Game, SUB_S_TURTLE_RESULT) + 400);
    View().BackingImage()->save("/tmp/dara-demo-turtle.png");
    // The last record is the click on the settlement window's leave button: the view is gone after it.
    AdvanceTo(table.records.back().at - 100);
    ASSERT_TRUE(View().m_gameOverWindow.IsShown());
    View().BackingImage()->save("/tmp/dara-demo-settlement.png");
    EXPECT_GT(View().m_shotSpending, 0) << "the settlement counts the own shots";
    EXPECT_GT(std::accumulate(View().m_caught.begin(), View().m_caught.end(), 0U), 0U)
        << "and the own catches";
    AdvanceTo(table.records.back().at + 500);
    EXPECT_GE(harness.SentWith(SUB_C_FIRE).size(), 10U);
    EXPECT_GE(harness.SentWith(SUB_C_HIT_DARA).size(), 8U);
    EXPECT_EQ(harness.SentWith(SUB_C_CHANGE_CANNON).size(), 1U);
    // The recorded input said a phrase and chose a shell.
    EXPECT_EQ(harness.SentWith(SUB_C_QUICK_VOICE).size(), 1U);
    ASSERT_EQ(harness.SentWith(SUB_C_TURTLE_CHOICE).size(), 1U);
    EXPECT_EQ(TableHarness::RecordOf<ValueRequest>(harness.SentWith(SUB_C_TURTLE_CHOICE).back()).value, 2U);
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_TRUE(harness.Closed()) << "the recorded click on the settlement window's leave button";
}

} // namespace
} // namespace Dara
