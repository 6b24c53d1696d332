// Dara's engine: construction and destruction, registering the game, the status record, the options,
// the scene music and the sound gates.
#include "CClientEngine.h"

#include "CAudioManager.h"
#include "CColorPicker.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "CNoticeBox.h"
#include "GlSceneState.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"
#include "classlib/PlatformClock.h"
#include "tovrel/CGlobalUnits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Dara {
namespace {

constexpr LPCWSTR GameTitle = u"Marlowen";
// The bottom of the range counts as off: -3000 is silent, -2999 is the first volume that lets
// IsMusicOn and IsEffectSoundOn pass.
constexpr int LowestAudibleVolume = MIN_VOLUME + 1;

} // namespace

CClientEngine::CClientEngine() = default;

CClientEngine::~CClientEngine() {
    // The loader fills the texture store: it must have ended before the store goes.
    m_tableView.JoinTextureLoader();
    DeleteTextureStore();
    ClearNotices();
    DeleteAudioManager();
}

// Registers the game, titles the main window and puts the stored options in force. Without usable
// OpenGL it shows a box, closes the main window and returns false before the options are touched.
// A missing application object leaves the icon null and the options' key name empty.
bool CClientEngine::OnEngineInit() {
    const HICON icon = AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(IDI_CLIENT_ICON) : nullptr;
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, GameTitle);
    }
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow != nullptr) {
        mainWindow->SetWindowText(GameTitle);
    }
    if (!m_tableView.m_glUsable) {
        AfxMessageBox(u"您的显卡不支持OpenGL 1.2，请升级最新显卡驱动以后再试！", MB_OK);
        if (mainWindow != nullptr) {
            mainWindow->SendMessage(WM_CLOSE, 0, 0);
        }
        return false;
    }
    CGameOptionRecord& options = GetGameOptions();
    options.SetKeyName(AfxGetApp() != nullptr ? AfxGetApp()->m_pszAppName : u"");
    PutQualityInForce(options.nQualityLevel);
    // Clamped before they are applied and saved, so the stored record is brought into range too:
    // 500 becomes 0 and -9999 becomes -3000.
    options.nVolumeMusic = std::clamp(options.nVolumeMusic, MIN_VOLUME, MAX_VOLUME);
    options.nVolumeSound = std::clamp(options.nVolumeSound, MIN_VOLUME, MAX_VOLUME);
    ApplyVolumes();
    options.SaveOptions();
    UpdateCustomBulletColour();
    return true;
}

// --- the status record ---

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    // The free and the playing state share one record layout, and the size must match it exactly.
    // The data is copied into a local record, so the buffer's alignment does not matter, and the
    // whole copy is checked before ApplyStatus changes the view.
    if ((gameStatus != GS_FREE && gameStatus != GS_PLAYING) || size != sizeof(StatusRecord) ||
        data == nullptr) {
        return false;
    }
    auto record = ZeroedRecord<StatusRecord>();
    std::memcpy(&record, data, sizeof record);
    if (!CheckStatus(record)) {
        return false;
    }
    ApplyStatus(record);
    return true;
}

bool CClientEngine::CheckStatus(const StatusRecord& record) const {
    // Only my chair's statistics are read: without a seat there are none to read.
    if (!IsTableChair(MyChair()) || record.scene >= SCENE_COUNT || !std::isfinite(record.turtleProgress)) {
        return false;
    }
    // Every seat is checked, not just the occupied ones, because ApplyStatus passes the level and
    // mode of each seat to the view. Prices and prop counts are not tested here; ApplyStatus caps
    // them instead.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (!IsCannonLevel(record.cannonLevel[chair]) || !IsPropMode(record.propMode[chair])) {
            return false;
        }
    }
    return true;
}

// Rebuilds the table from a record that CheckStatus has passed. The time base restarts at this
// moment, and OnSubSyncTime and OnSubReleaseDara move it later.
void CClientEngine::ApplyStatus(const StatusRecord& record) {
    m_timeBase = timeGetTime();
    // PositionOf asks the view for its answer, so the view learns my chair before the loop below
    // maps chairs to positions.
    m_tableView.SetMeChair(MyChair());
    m_tableView.SetMyGoldAndCosts(record.myGold, record.shotCost);
    m_tableView.SetTurtleProgress(record.turtleProgress);
    m_tableView.SetScene(record.scene, false);

    WCHAR* link = GetTextureStore()->m_rechargeLink;
    // The record's text may fill its field without a terminator, so one character less is copied
    // and the last one is set to zero.
    std::copy_n(record.rechargeLink, RECHARGE_LINK_LENGTH - 1, link);
    link[RECHARGE_LINK_LENGTH - 1] = 0;

    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD position = PositionOf(chair);
        m_tableView.SetSeatGold(record.seatGold[chair], position);
        m_tableView.SetSeatPropMode(record.propMode[chair], position);
        m_tableView.SetSeatCannonLevel(record.cannonLevel[chair], position);
    }

    m_tableView.SetEnergyThreshold(record.energyThreshold);
    m_tableView.SetLevelTables(record.bulletSpeed, record.fireCooldown, record.shotRange);
    m_tableView.SetDaraValues(record.daraValue);
    m_tableView.SetPropPriceTable(record.propPrice);
    // The record's prices are unsigned and the prop bar takes int. Capping at 0x7FFFFFFF keeps a
    // price such as 0xFFFFFFFF from turning into -1; the prop counts below get the same cap.
    int prices[PROP_KIND_COUNT];
    std::transform(std::begin(record.propPrice), std::end(record.propPrice), prices,
                   [](DWORD price) { return static_cast<int>(std::min<DWORD>(price, 0x7FFFFFFF)); });
    m_tableView.m_propBar.SetPropPrices(prices);
    for (int prop = 0; prop < PROP_KIND_COUNT; ++prop) {
        m_tableView.m_propBar.SetPropCount(
            static_cast<int>(std::min<DWORD>(record.propCount[prop], 0x7FFFFFFF)), prop);
    }

    m_tableView.SetEngineLink(this);
    ApplyMyStatistics(record, MyChair());

    CAudioManager* audio = GetAudioManager();
    audio->AddMusicTrack(u"/Sound/LOAD_BACK.mp3");
    if (IsMusicOn()) {
        audio->StartPlaylist();
    } else {
        audio->PauseMusic();
    }
}

// The chair indexes the record's arrays directly, so it must be a table chair; CheckStatus has
// made sure of that for MyChair.
void CClientEngine::ApplyMyStatistics(const StatusRecord& record, WORD chair) {
    m_tableView.SetMyStatistics(record.shotSpending[chair], record.propSpending[chair], record.caught[chair],
                                record.shots[chair], record.levelSpending[chair]);
    m_tableView.SetTurtleRunning(record.turtleRunning != 0);
}

// --- options ---

void CClientEngine::ApplyVolumes() {
    const CGameOptionRecord& options = GetGameOptions();
    CAudioManager* audio = GetAudioManager();
    audio->SetEffectVolume(options.nVolumeSound);
    audio->SetMusicVolume(options.nVolumeMusic);
}

// Keeps the stored hue, saturation and value ready as one ARGB number for ShotColour. It has to
// run again whenever crCurrentColor changes, or shots keep the former colour.
void CClientEngine::UpdateCustomBulletColour() {
    const CustomColour& colour = GetGameOptions().crCurrentColor;
    m_customBulletColour =
        CColorPicker::HsvToArgb(static_cast<WORD>(colour.hue & 0xFFFF), colour.saturation, colour.value);
}

// Copies volumes, colour and mute from the window into the options without saving. The window
// holds a mute flag and the options an allow flag, so the value is inverted. The quality level is
// left out; OnMsgOptionChange reads it on the saving path.
void CClientEngine::TakeSettingsWindow() {
    CGameOptionRecord& options = GetGameOptions();
    const CSettingsWindow& settings = m_tableView.m_settingsWindow;
    options.nVolumeMusic = settings.GetVolume(0);
    options.nVolumeSound = settings.GetVolume(1);
    options.nColoerIndex = settings.GetColorIndex();
    options.crCurrentColor = settings.GetCustomColor();
    options.bDaraAllowSound = settings.GetMute() == 0 ? 1 : 0;
}

// wParam 1 takes the settings window's values first, other values reapply the stored options.
// lParam 1 also saves, so (1, 0) lets the player hear and see a change that is not yet written.
LRESULT CClientEngine::OnMsgOptionChange(WPARAM wParam, LPARAM lParam) {
    if (wParam == 1) {
        TakeSettingsWindow();
    }
    ApplyVolumes();
    UpdateCustomBulletColour();
    if (IsMusicOn()) {
        GetAudioManager()->ResumeMusic();
    } else {
        GetAudioManager()->PauseMusic();
    }
    if (lParam == 1) {
        CGameOptionRecord& options = GetGameOptions();
        options.nQualityLevel = m_tableView.m_settingsWindow.GetQualityLevel();
        options.SaveOptions();
        if (CGlobalUnits* units = CGlobalUnits::GetInstance()) {
            units->SaveParameter();
        }
        // Reloading is done only for a level other than the one in force. The new level is set
        // first because the texture loads read it.
        if (options.nQualityLevel != m_qualityInForce) {
            PutQualityInForce(options.nQualityLevel);
            m_tableView.ReloadTextures();
        }
    }
    return 0;
}

// Every texture load reads the process-wide level: 0, 1 or 2.
void CClientEngine::PutQualityInForce(int level) {
    // The member keeps the level as given, while the process-wide one is clamped: level 5 is
    // remembered as 5 and loads as 2. OnMsgOptionChange compares against the remembered number.
    m_qualityInForce = level;
    SetQualityLevel(std::clamp(level, 0, 2));
}

// --- music and sounds ---

bool CClientEngine::IsEffectSoundOn(bool needScene) const {
    const CGameOptionRecord& options = GetGameOptions();
    return options.bDaraAllowSound != 0 && options.nVolumeSound >= LowestAudibleVolume &&
           (!needScene || m_tableView.m_sceneReady);
}

bool CClientEngine::IsMusicOn() const {
    const CGameOptionRecord& options = GetGameOptions();
    return options.bDaraAllowSound != 0 && options.nVolumeMusic >= LowestAudibleVolume;
}

void CClientEngine::PlayEffect(LPCWSTR name, bool needScene) {
    if (IsEffectSoundOn(needScene)) {
        GetAudioManager()->PlayEffect(name);
    }
}

// A prop shot has one sound whatever the level. Otherwise the file number is the level plus one,
// so level 0 plays SHELL_1.mp3.
void CClientEngine::PlayShotSound(LONG propMode, BYTE cannonLevel) {
    if (propMode != NO_PROP_MODE) {
        PlayEffect(u"/Sound/PROP_GUN.mp3");
        return;
    }
    CString sound;
    sound.Format(u"/Sound/SHELL_%d.mp3", static_cast<int>(cannonLevel) + 1);
    PlayEffect(sound);
}

void CClientEngine::StartSceneMusic(int scene) {
    CAudioManager* audio = GetAudioManager();
    CString track;
    track.Format(u"/Sound/MUSIC_BACK_0%d.mp3", scene + 1);
    audio->ClearPlaylist();
    audio->AddMusicTrack(track);
    audio->StartPlaylist();
    // The new track is started and then paused even when music is off. The playlist thus already
    // holds this scene's track when OnMsgOptionChange later resumes the music.
    audio->PauseMusic();
    if (IsMusicOn()) {
        audio->ResumeMusic();
    }
}

LRESULT CClientEngine::OnMsgChangeMusic(WPARAM wParam, LPARAM) {
    // WPARAM is unsigned, so a negative scene number arrives as a huge value and is refused as
    // well.
    if (wParam < static_cast<WPARAM>(SCENE_COUNT)) {
        StartSceneMusic(static_cast<int>(wParam));
    }
    return 0;
}

DWORD CClientEngine::SinceTimeBase() const {
    // The unsigned subtraction survives the clock's wrap: base 0xFFFFFF00 and clock 0x100 give
    // 0x200, which is 512 ms.
    return timeGetTime() - m_timeBase;
}

} // namespace Dara
