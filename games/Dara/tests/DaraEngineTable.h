// A Dara table for the engine tests: the engine in a headless Tovrel frame of four chairs, its program
// in a folder of the test's own (the two resource modules beside it and a small path file), options
// under a key of the test program's own, and the server's records built from the client's structs.
//
// The offscreen platform has no OpenGL context, so the view finds no OpenGL 1.2; the engine's records
// and messages need none, and the table's engine takes OpenGL as present unless a test says otherwise.
#pragma once

#include "../tests/PictureModule.h"
#include "CAudioManager.h"
#include "CClientEngine.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "GlSceneState.h"
#include "audio/AudioBackend.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"
#include "testing/TableHarness.h"
#include "tests/QtTestEnvironment.h"
#include "tovrel/CTovrelApp.h"

#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Dara::tabletests {

using orvanta::frame::SentRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

inline constexpr WORD ME = 0;     // view position 3
inline constexpr WORD RIGHT = 1;  // view position 2
inline constexpr WORD ACROSS = 2; // view position 1
inline constexpr WORD EMPTY = 3;  // view position 0, nobody seated

// Path 0 and 2 have a segment each; path 1 has none.
inline constexpr const char* PathFile = "B PathIndex:0 PathCount:3\n"
                                        "S BeginPoint:0,100 EndPoint:1000,100 KeyOne:300,100 KeyTwo:600,100 "
                                        "Time:20000\n"
                                        "End\n"
                                        "B PathIndex:1 PathCount:3\n"
                                        "End\n"
                                        "B PathIndex:2 PathCount:3\n"
                                        "S BeginPoint:500,0 EndPoint:500,700 KeyOne:500,200 KeyTwo:500,400 "
                                        "Time:20000\n"
                                        "End\n";

// The application name is the options' key: one of this test program's own.
inline const std::u16string& AppName() {
    static const std::u16string name = [] {
        std::u16string text = u"DaraEngine";
        for (char c : std::to_string(::getpid() % 100000000)) {
            text.push_back(static_cast<char16_t>(c));
        }
        return text;
    }();
    return name;
}

class TableEngine : public CClientEngine {
public:
    bool OnEngineInit() override {
        TableView().m_glUsable = true;
        return CClientEngine::OnEngineInit();
    }
};

class EngineApp : public CTovrelApp {
public:
    EngineApp() : CTovrelApp(AppName().c_str()) {}
    CTovrelEngine* CreateClientEngine(DWORD) override {
        return withOpenGl ? new TableEngine : new CClientEngine;
    }
    bool withOpenGl = true;
};

inline HarnessOptions FourChairs() {
    HarnessOptions options;
    options.chairs = GAME_PLAYER;
    options.viewWidth = 1024;
    options.viewHeight = 768;
    return options;
}

template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    return {bytes, bytes + sizeof record};
}

template <class Record> std::vector<BYTE> ListOf(std::initializer_list<Record> records) {
    std::vector<BYTE> bytes;
    for (const Record& record : records) {
        const auto one = BytesOf(record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

inline DaraSpawnRecord Spawn(DWORD id, BYTE kind, DWORD startOffset, DWORD pathIndex = 0,
                             DWORD direction = 0) {
    auto record = ZeroedRecord<DaraSpawnRecord>();
    record.daraId = id;
    record.kind = kind;
    record.startOffset = startOffset;
    record.pathIndex = pathIndex;
    record.direction = direction;
    return record;
}

inline CatchDaraRecord Catch(WORD chair, DWORD id, INT64 score, BYTE awardMode = 0) {
    auto record = ZeroedRecord<CatchDaraRecord>();
    record.chair = chair;
    record.daraId = id;
    record.score = score;
    record.awardMode = awardMode;
    return record;
}

inline UserFireRecord UserFire(WORD chair, BYTE level, LONG propMode = NO_PROP_MODE, WORD x = 512,
                               WORD y = 300) {
    auto record = ZeroedRecord<UserFireRecord>();
    record.sequence = 41;
    record.chair = chair;
    record.cannonLevel = level;
    record.propMode = propMode;
    record.colour = 0xFF123456;
    record.end = PackedPoint{x, y};
    return record;
}

// A table under way: chair gold 1000 .. 4000, cannon levels 0 .. 3, the far seat in rebound mode, prices
// 10 .. 80 and counts 1 .. 8, my chair's statistics, a link filling all 256 characters.
inline StatusRecord Status(BYTE scene = 1) {
    auto record = ZeroedRecord<StatusRecord>();
    record.scene = scene;
    record.myGold = 5000;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        record.seatGold[chair] = 1000 * (chair + 1);
        record.cannonLevel[chair] = static_cast<BYTE>(chair);
        record.propMode[chair] = NO_PROP_MODE;
        record.shotSpending[chair] = 100 + chair;
        record.propSpending[chair] = 200 + chair;
        record.caught[chair][5] = 10 + chair;
        record.shots[chair][2] = 20 + chair;
        record.levelSpending[chair][2] = 30 + chair;
    }
    record.propMode[ACROSS] = 4;
    for (int level = 0; level < CANNON_LEVEL_COUNT; ++level) {
        record.shotCost[level] = static_cast<DWORD>(level + 1);
        record.bulletSpeed[level] = 8000;
        record.fireCooldown[level] = 200;
        record.shotRange[level] = 600;
    }
    record.energyThreshold = 100;
    for (int kind = 0; kind < DARA_KIND_COUNT; ++kind) {
        record.daraValue[kind] = static_cast<DWORD>(2 * kind + 2);
    }
    record.turtleProgress = 0.25f;
    for (int prop = 0; prop < PROP_KIND_COUNT; ++prop) {
        record.propPrice[prop] = static_cast<DWORD>(10 * (prop + 1));
        record.propCount[prop] = static_cast<DWORD>(prop + 1);
    }
    std::fill(std::begin(record.rechargeLink), std::end(record.rechargeLink), u'x');
    return record;
}

// The folder of the program of every table of this test program. The audio manager finds its sound
// folder once a program, so every table (and the audio manager's own tests) live in one folder, which
// goes when the program ends.
class SharedProgramFolder {
public:
    const std::filesystem::path& Path() const {
        static const Folder folder;
        return folder.path;
    }

private:
    struct Folder {
        Folder()
            : path(std::filesystem::temp_directory_path() / ("dara-audio-" + std::to_string(::getpid()))) {
            std::filesystem::create_directories(path / "Dara");
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
};

class DaraEngineTable : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        // A store or audio manager an earlier test left belongs to another folder.
        DeleteTextureStore();
        DeleteAudioManager();
        ForgetOptions();
        ResetOptions();
        ModalScript::ClearLog();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        CopyModules();
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat",
                   std::vector<std::uint8_t>(PathFile, PathFile + std::strlen(PathFile)));
        orvanta::audio::AudioBackend::Instance().ClearLog();
    }
    void TearDown() override {
        harness.reset();
        SetModuleFileNameOverride(nullptr);
        ForgetOptions();
        ResetOptions();
        SetQualityLevel(2);
    }

    // Seats me (chair 0), the right (1) and the far (2) player; chair 3 stays empty.
    void StartTable(bool lookon = false) {
        harness = std::make_unique<TableHarness>(app, FourChairs());
        harness->SetMe(ME, lookon);
        harness->Seat(ME, u"甲", 5000, US_PLAYING, GENDER_MALE);
        harness->Seat(RIGHT, u"乙", 6000, US_PLAYING, GENDER_FEMALE);
        harness->Seat(ACROSS, u"丙", 7000, US_PLAYING, GENDER_MALE);
        ASSERT_TRUE(harness->Start());
    }
    void StartPlaying(bool lookon = false) {
        StartTable(lookon);
        ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, Status()));
    }

    // A path file of one path that holds its fish at (500, 400).
    void WriteHeldFishPath() {
        const std::string paths = "B PathIndex:0 PathCount:1\n"
                                  "S BeginPoint:500,400 EndPoint:500,400 KeyOne:500,400 KeyTwo:500,400 "
                                  "Time:100000000\n"
                                  "End\n";
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat",
                   std::vector<std::uint8_t>(paths.begin(), paths.end()));
    }
    // Playing with the textures loaded and the scene up, the game windows hidden and no custom cursor: the
    // view as the drawing tests look at it (OpenGL only).
    void StartWithTheSceneUp() {
        StartPlaying();
        ASSERT_TRUE(View().IsGlReady());
        View().JoinTextureLoader();
        harness->Advance(LoadedDelayMs + 100);
        ASSERT_TRUE(View().m_sceneReady);
        View().HideGameWindowsAtOnce();
        GetCustomCursor().texture = nullptr;
    }

    CClientEngine& Engine() { return harness->EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        const LRESULT result = Engine().SendMessage(message, wParam, lParam);
        harness->Advance(0);
        return result;
    }
    template <class Record> bool Deliver(WORD sub, const Record& record) {
        return harness->DeliverGame(sub, std::span<const BYTE>(BytesOf(record)));
    }
    bool DeliverBytes(WORD sub, const std::vector<BYTE>& bytes) {
        return harness->DeliverGame(sub, std::span<const BYTE>(bytes));
    }
    std::vector<SentRecord> GameSends() const {
        std::vector<SentRecord> sends;
        for (const SentRecord& sent : harness->Sent()) {
            if (sent.kind == SentRecord::Kind::Game) {
                sends.push_back(sent);
            }
        }
        return sends;
    }
    // The effects and tracks the audio manager opened, as "/Sound/NAME".
    static std::vector<std::string> SoundsOpened() {
        std::vector<std::string> names;
        for (const auto& request : orvanta::audio::AudioBackend::Instance().Log()) {
            const auto at = request.name.rfind("/Sound/");
            if (request.action == "player-open" && at != std::string::npos) {
                names.push_back(request.name.substr(at));
            }
        }
        return names;
    }
    static int TimesOpened(const std::string& name) {
        const auto names = SoundsOpened();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    static bool BoxShown(LPCWSTR text) {
        const auto& log = ModalScript::Log();
        return std::any_of(log.begin(), log.end(), [&](const CString& line) { return line.Find(text) >= 0; });
    }

    static void ForgetOptions() {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
                           QString::fromStdU16String(AppName()));
        settings.clear();
        settings.sync();
    }
    // The program's one option record back at its initial values.
    static void ResetOptions() {
        CGameOptionRecord& options = GetGameOptions();
        const CGameOptionRecord initial;
        options.bDaraAllowSound = initial.bDaraAllowSound;
        options.nVolumeMusic = initial.nVolumeMusic;
        options.nVolumeSound = initial.nVolumeSound;
        options.nColoerIndex = initial.nColoerIndex;
        options.bNoviceHint = initial.bNoviceHint;
        options.bTracking = initial.bTracking;
        options.crCurrentColor = initial.crCurrentColor;
        options.nQualityLevel = initial.nQualityLevel;
    }
    // Options as a user left them in the key.
    static void StoreOptions(int musicVolume, int soundVolume, int colourIndex) {
        CGameOptionRecord stored;
        stored.SetKeyName(AppName().c_str());
        stored.nVolumeMusic = musicVolume;
        stored.nVolumeSound = soundVolume;
        stored.nColoerIndex = colourIndex;
        stored.SaveOptions();
    }

    EngineApp app;
    SharedProgramFolder folder;
    std::u16string program;
    std::unique_ptr<TableHarness> harness;

private:
    void CopyModules() {
        const auto built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Dara";
        std::filesystem::create_directories(folder.Path() / "Dara");
        for (const char* name : {"DaraResources.dat", "DaraPropResources.dat"}) {
            std::error_code ignored;
            std::filesystem::copy_file(built / name, folder.Path() / "Dara" / name,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    }
};

} // namespace Dara::tabletests
