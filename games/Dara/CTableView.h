// Dara's game view: the OpenGL view that holds the whole table state of the client (seats, fish, shots,
// catches, coins, prop effects, events, the golden-turtle game), the operations through which the engine
// applies the server's events, the construction, the device resources, the loading-finished step and the
// layout.
//
// Table coordinates are the server's 1024 x 768 scene; the screen shows them as they come when my chair is
// 2 or 3 and turned by half a turn when it is 0 or 1, so that my cannon is always at the bottom. View
// positions: 0 upper left, 1 upper right, 2 lower left, 3 lower right.
//
// The per-frame step, the input, commands and timers, and the drawing add their own blocks to the class.
#pragma once

#include "CBankWindow.h"
#include "CBezierMover.h"
#include "CBonusWheel.h"
#include "CBulletMover.h"
#include "CCatchFlash.h"
#include "CCatchSprite.h"
#include "CChatBubble.h"
#include "CChatWindow.h"
#include "CCoinMover.h"
#include "CCoinStack.h"
#include "CDaraSprite.h"
#include "CDynamicArray.h"
#include "CGameOverWindow.h"
#include "CGlImageButton.h"
#include "CGlView.h"
#include "CHelpWindow.h"
#include "CNetSprite.h"
#include "CNoticeWindow.h"
#include "CPopupBox.h"
#include "CPopupLayer.h"
#include "CPropBar.h"
#include "CSettingsWindow.h"
#include "CSpeechWindow.h"
#include "CTaskWindow.h"
#include "DaraRecords.h"
#include "classlib/Geometry.h"

#include <array>
#include <cstdint>

class CTovrelEngine;

namespace Dara {

constexpr int SeatCount = 4;
constexpr WORD NoPosition = 0xFFFF;
constexpr BYTE IdleSeconds = 60;

// The view's window timers.
constexpr UINT_PTR SecondTimerId = 103;
constexpr UINT_PTR TurtleEndTimerId = 106;
constexpr UINT_PTR ShellChoiceTimerId = 107;
constexpr UINT TurtleEndDelayMs = 3000;

// The view's buttons.
enum ViewButtonId : int {
    ButtonHelp = 201,
    ButtonTask = 202,
    ButtonSettlement = 203,
    ButtonSettings = 204,
    ButtonMinimise = 208,
    ButtonClose = 209,
    ButtonBank = 210,
    ButtonSpeech = 211,
    ButtonFullScreen = 213,
    ButtonRestore = 214,
    ButtonChat = 215,
};

// The game windows' ids (the speech window 1007 and the pop-up layer 998 carry theirs).
constexpr int BankWindowId = 1003;
constexpr int TipsWindowId = 1004;
constexpr int TaskWindowId = 1006;
constexpr int ChatWindowId = 999;

// The 23 key states, one per key the view reacts to.
enum KeyStateIndex : int {
    KeyTab = 0,
    KeySpace = 1,
    KeyLeft = 2,
    KeyUp = 3,
    KeyRight = 4,
    KeyDown = 5,
    KeyProp1 = 6,   // 1 .. 8: KeyProp1 + slot
    KeyLevelA = 14, // A, S, D, F, G, H, J, K: KeyLevelA + level
    KeyF4 = 22,
    KeyStateCount = 23,
};

// The scene-2 clam's bubble mover: a mover with one more value.
class CClamMover : public CLinearMover {
public:
    DWORD extra = 0;
};

// "冰网", "破冰器", ... by prop id 0..7; "" for any other id.
LPCWSTR PropName(int propId);

class CTableView : public CGlView {
public:
    // Loads the texture store's two resource modules ("组件缺失, 初始化失败." when either is missing).
    CTableView();
    // Frees every scene object and the two modules.
    ~CTableView() override;

    // --- coordinates ---
    // The view position of a chair; a chair above 3, or any chair while my chair is unknown, unchanged.
    WORD GetViewPosition(WORD chair) const;
    // A table point on the screen (mirrored when my chair is 0 or 1), truncated.
    int MapSceneX(double x) const;
    int MapSceneY(double y) const;
    // A screen point in table coordinates (the same mirror), each coordinate saturating at the int range.
    CPoint MapScreenToTable(CPoint screen) const;
    // (px, py) turned about (cx, cy) by the angle; each coordinate truncated, saturating at the int range.
    static CPoint RotatePoint(double cx, double cy, double angle, double px, double py);
    // The cannon pivot of a view position in table coordinates.
    CPoint PivotInTable(WORD position) const;

    // --- the engine's operations ---
    void SetMeChair(WORD chair);
    void SetScene(BYTE scene, bool animated);
    void SetMyGoldAndCosts(std::int64_t gold, const DWORD costs[CANNON_LEVEL_COUNT]);
    void SetPropPriceTable(const DWORD prices[PROP_KIND_COUNT]);
    void SetSeatGold(std::int64_t gold, WORD position);
    void SetSeatCannonLevel(BYTE level, WORD position);
    void SetSeatLatency(DWORD milliseconds, WORD position);
    void SetSeatPropMode(int mode, WORD position);
    void AddMyGold(std::int64_t amount);
    void RefreshSeat(WORD position, std::int64_t score);
    void ApplyPropEffect(DWORD effect, WORD userChair, WORD targetChair);
    // point: table coordinates.
    void ArmGiftShot(CPoint point, WORD position);
    void ClearGiftShot(WORD position);
    void FirePierceShot(CPoint point, WORD chair, WORD position);
    void SetShellChoice(WORD position, DWORD shell, int seconds);
    void ShowTurtleResult(const TurtleResultRecord& record);
    void StartTurtleGame(DWORD turtleShell, const ShellPair pairs[SWAP_PAIR_COUNT]);
    void AnnounceBombDara();
    void ShowTreasureCrab(WORD position);
    void StartDaraLeave();
    void RemoveTreasureCrab();
    // startTime: absolute, multimedia clock ms.
    void CreateDara(const DaraSpawnRecord& record, DWORD startTime);
    // The caught fish's kind; 0 when no fish has that id.
    BYTE CatchDara(DWORD daraId, std::int64_t score, BYTE awardMode, WORD chair, WORD position);
    // end: table coordinates.
    void CreateBullet(CPoint end, DWORD sequence, BYTE level, int propMode, DWORD targetId, DWORD colour,
                      WORD chair, WORD position);
    // at: a screen point, or null for the seat.
    void AddScoreAward(std::int64_t amount, BYTE style, WORD position, bool add, const CPoint* at);
    // value: one of the wheel's eight values; (a, b) the 64-bit value on its banner and (c, d) the 64-bit
    // award, each low word first.
    void CreateBonusWheel(WORD position, DWORD value, DWORD a, DWORD b, DWORD c, DWORD d);
    bool BuyProp(int prop, int count);
    int SelectPropMode(int prop);
    void ReloadTextures();
    void ShowViewNotice(LPCWSTR text, int kind, int seconds, bool countdown);

    // The rest of the status record.
    void SetTurtleProgress(float progress);
    void SetLevelTables(const DWORD bulletSpeed[CANNON_LEVEL_COUNT],
                        const DWORD fireCooldown[CANNON_LEVEL_COUNT],
                        const DWORD shotRange[CANNON_LEVEL_COUNT]);
    void SetEnergyThreshold(DWORD threshold);
    void SetDaraValues(const DWORD values[DARA_KIND_COUNT]);
    void SetMyStatistics(std::int64_t shotSpending, std::int64_t propSpending,
                         const DWORD caught[DARA_KIND_COUNT], const DWORD shots[CANNON_LEVEL_COUNT],
                         const DWORD levelSpending[CANNON_LEVEL_COUNT]);
    void SetTurtleRunning(bool running);
    // The status record has arrived (null: none yet).
    void SetEngineLink(CTovrelEngine* engine) { m_engineLink = engine; }
    CTovrelEngine* GetEngineLink() const { return m_engineLink; }

    // --- the frame's view operations ---
    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void InitDeviceResources(CGlDevice* device, int width, int height) override;

    // --- helpers shared by the view's parts ---
    // The effect-sound gate: sound allowed, effect volume at least -2999 and the scene ready.
    bool IsEffectSoundOn() const;
    // name begins with "/Sound/"; nothing while the gate is closed.
    void PlayEffectSound(LPCWSTR name) const;
    // The user item of a chair through the engine (null without the engine link or a user).
    IClientUserItem* GetChairUser(WORD chair) const;
    bool IsMyPosition(WORD position) const { return m_mePosition != NoPosition && position == m_mePosition; }
    bool IsFrozen(WORD position) const;
    bool IsTurtleGameOn() const { return m_turtleStarted != 0 || m_turtleRunning != 0; }
    // Closes the game windows and the chat window at once (no fade over store textures).
    void HideGameWindowsAtOnce();
    // Where the mouse aims: (0, 25, W, H - 90).
    CRect SeaRect() const;

    // WM_USER+301 (wParam: the device, lParam: the worker context index).
    LRESULT OnLoadFinished(WPARAM wParam, LPARAM lParam);

    // The OpenGL version of InitDeviceResources: up to three numbers of the text split at "."; false for
    // a null text or one below 1.2.
    static bool IsGlVersionUsable(const char* version);

    // ===== The data model =====

    // Seats and coordinates.
    WORD m_meChair = NoPosition;
    WORD m_mePosition = NoPosition;
    IClientUserItem* m_meUserItem = nullptr;
    CRect m_clientRect;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    CTovrelEngine* m_engineLink = nullptr;

    // Seat geometry per view position (screen points), from LayoutControls; the hover rectangle is set by
    // the drawing.
    std::array<CPoint, SeatCount> m_seatPoint{};
    std::array<CPoint, SeatCount> m_cannonPivot{};
    std::array<CPoint, SeatCount> m_aimPoint{};
    std::array<CPoint, SeatCount> m_scoreAnchor{};
    std::array<CPoint, SeatCount> m_energyMark{};
    std::array<CRect, SeatCount> m_targetRect{};
    std::array<CRect, SeatCount> m_hoverRect{};
    std::array<CChatBubble, SeatCount> m_chatBubble;
    std::array<CPopupBox, SeatCount> m_seatTooltip;

    // Per view position.
    std::array<std::int64_t, SeatCount> m_seatGold{};
    std::array<BYTE, SeatCount> m_cannonLevel{};
    std::array<DWORD, SeatCount> m_cannonFlash{};
    std::array<BYTE, SeatCount> m_cannonFlashFrame{};
    std::array<CTickTimer, SeatCount> m_cannonFlashTimer;
    std::array<DWORD, SeatCount> m_energy{};
    std::array<DWORD, SeatCount> m_latency{};
    // -1 none, else the prop selected for the cannon (my own seat may also hold 0..2).
    std::array<int, SeatCount> m_propMode{};
    // Prop effect: -1 none, 0 ice net, 1 ice breaker, 2 cloudy agent.
    std::array<int, SeatCount> m_effectState{};
    std::array<DWORD, SeatCount> m_effectSeconds{};
    std::array<DWORD, SeatCount> m_effectFrame{};
    std::array<CTickTimer, SeatCount> m_effectTimer;
    std::array<DWORD, SeatCount> m_frozen{};
    std::array<DWORD, SeatCount> m_frozenSeconds{};
    std::array<DWORD, SeatCount> m_cloudy{};
    std::array<DWORD, SeatCount> m_cloudySeconds{};
    // Gift shot.
    std::array<DWORD, SeatCount> m_giftArmed{};
    std::array<int, SeatCount> m_giftGlow{};
    std::array<DWORD, SeatCount> m_giftFiring{};
    std::array<DWORD, SeatCount> m_giftRising{};
    std::array<int, SeatCount> m_beamAlpha{};
    std::array<int, SeatCount> m_beamScroll{};
    std::array<int, SeatCount> m_beamFrame{};
    std::array<CPoint, SeatCount> m_beamTarget{};
    std::array<CTickTimer, SeatCount> m_beamTimer;
    // Owned; null when none.
    std::array<CCoinStack*, SeatCount> m_coinStack{};
    std::array<CBonusWheel*, SeatCount> m_bonusWheel{};
    std::array<DWORD, SeatCount> m_shellChoice{};

    // Mine only.
    std::int64_t m_myGold = 0;
    std::int64_t m_shotSpending = 0;
    std::int64_t m_propSpending = 0;
    std::int64_t m_awardTotal = 0;
    std::array<DWORD, DARA_KIND_COUNT> m_caught{};
    std::array<DWORD, CANNON_LEVEL_COUNT> m_shots{};
    std::array<DWORD, CANNON_LEVEL_COUNT> m_levelSpending{};
    DWORD m_fireCooldown = 0;
    DWORD m_lastShotTime = 0;
    DWORD m_trackedDara = NO_TARGET_DARA;
    CPoint m_lastMousePoint;
    BYTE m_idleCounter = IdleSeconds;
    WORD m_lastPropUser = NoPosition;

    // Tables from the status record.
    std::array<DWORD, CANNON_LEVEL_COUNT> m_shotCost{};
    std::array<DWORD, CANNON_LEVEL_COUNT> m_bulletSpeed{};
    std::array<DWORD, CANNON_LEVEL_COUNT> m_levelCooldown{};
    std::array<DWORD, CANNON_LEVEL_COUNT> m_shotRange{};
    DWORD m_energyThreshold = 0;
    std::array<DWORD, DARA_KIND_COUNT> m_daraValue{};
    std::array<DWORD, PROP_KIND_COUNT> m_propPrice{};

    // Scene.
    BYTE m_shownScene = 0;
    BYTE m_newScene = 0;
    DWORD m_sceneSwitch = 0;
    DWORD m_sceneSwitchCounter = 0;
    bool m_sceneReady = false;
    float m_turtleProgress = 0.0f;
    CGlTexture m_loadingBack;
    CGlTexture m_borderHead;
    CGlTexture m_loadingProgressBack;
    CGlTexture m_loadingProgress;
    CTickTimer m_loadingTimer;

    // The eleven object arrays (owned pointers, in order).
    CDynamicArray<CDaraSprite*> m_daraArray;
    CDynamicArray<CCatchSprite*> m_catchArray;
    CDynamicArray<CBulletMover*> m_shotArray;
    CDynamicArray<CBulletMover*> m_bulletArray;
    CDynamicArray<CCoinMover*> m_coinRiserArray;
    CDynamicArray<CCoinMover*> m_coinFlyerArray;
    CDynamicArray<CNetSprite*> m_netArray;
    CDynamicArray<CLinearMover*> m_bubbleArray;
    CDynamicArray<CLinearMover*> m_splashArray;
    CDynamicArray<CLinearMover*> m_explosionArray;
    CDynamicArray<CCatchFlash*> m_catchFlashArray;

    // Golden-turtle game.
    DWORD m_turtleStarted = 0;
    DWORD m_turtleRunning = 0;
    DWORD m_shellMove = 0;
    DWORD m_swapping = 0;
    DWORD m_choiceOpen = 0;
    int m_turtlePhase = 4;
    DWORD m_turtleShell = 0;
    DWORD m_highlightedShell = NO_SHELL;
    int m_swapCount = 0;
    std::array<ShellPair, SWAP_PAIR_COUNT> m_swapPairs{};
    std::array<CBezierMover*, SHELL_COUNT> m_shells{};

    // Banners.
    DWORD m_bombDara = 0;
    int m_bombDaraCounter = 0;
    WORD m_crabPosition = NoPosition;
    DWORD m_treasureCrab = 0;
    int m_treasureCrabCounter = 0;

    // Window shake, the scene-2 clam and the bubble spawner (per-frame step).
    DWORD m_shakeActive = 0;
    int m_shakeCounter = 0;
    CTickTimer m_shakeTimer;
    int m_shakeBaseX = 0;
    int m_shakeBaseY = 0;
    DWORD m_clamCounter = 0;
    CClamMover m_clam;
    CTickTimer m_bubbleTimer;

    // Windows, buttons and fonts (made by InitDeviceResources and the first loading-finished message).
    CSettingsWindow m_settingsWindow;
    CGameOverWindow m_gameOverWindow;
    CHelpWindow m_helpWindow;
    CBankWindow m_bankWindow;
    CNoticeWindow m_tipsWindow;
    CTaskWindow m_taskWindow;
    CSpeechWindow m_speechWindow;
    CChatWindow m_chatWindow;
    CPopupLayer m_popupLayer;
    CPropBar m_propBar;
    CGlImageButton m_btHelp;
    CGlImageButton m_btSet;
    CGlImageButton m_btGold;
    CGlImageButton m_btYuYin;
    CGlImageButton m_btTask;
    CGlImageButton m_btJieSuan;
    CGlImageButton m_btWinMin;
    CGlImageButton m_btWinMax;
    CGlImageButton m_btWinReduction;
    CGlImageButton m_btWinClose;
    CGlImageButton m_btChatShow;
    CGlFont m_font15;
    bool m_glUsable = true;
    bool m_firstLoad = true;
    std::array<BYTE, KeyStateCount> m_keyStates{};

private:
    void DeleteSceneObjects();
    void ResetSeat(WORD position);
    void ResetTurtleGame();
    void LayoutSeats(int width, int height);
    void LayoutButtons(int width, int height);
    void LayoutWindows(int width, int height);
    void CreateButtons(CGlDevice* device, int width, int height);
    void CreateGameWindows(CGlDevice* device);
    void LoadLoadingTextures(CGlDevice* device, bool withBorder);
    void ShowSceneButtons(bool show);
    // The bank window's amounts from my gold and my bank deposit, when my user item exists.
    void UpdateBankAmounts();

    HMODULE m_mainModule = nullptr;
    HMODULE m_propModule = nullptr;

public:
    // Per-frame step
    // One frame of the scene, in a fixed order of items, each over all its objects before the next.
    void StepAnimations() override;
    void StepWindowShake();
    void StepSceneSwitch();
    void StepCoinStacks();
    void StepTurtleShells();
    void SwapShells(int swap);
    void StepBonusWheels();
    void StepClam();
    void StepCannonFlashes();
    void StepGiftShots();
    void StepPropEffects();
    void StepFireCooldown();
    void StepBubbles();
    void StartBubble();
    void StepSplashes();
    void StepDara();
    void StepBanners();
    void StepExplosions();
    void AddExplosion(double x, double y, unsigned wait);
    void StepCatches();
    void StartWindowShake();
    void StepShots();
    void LaunchShot(const CBulletMover& shot);
    void AddBullet(const CBulletMover& shot, double startX, double startY, double endX, double endY);
    void StepBullets();
    // The bullet's move of this frame; true when it stops here.
    bool StepBullet(CBulletMover& bullet);
    void ReboundBullet(CBulletMover& bullet);
    // False when the bullet stops because its tracked fish is gone.
    bool TrackDara(CBulletMover& bullet);
    // The fish's hit boxes are built once a step, on the first test, and kept for the step's bullets.
    bool HitsAnyDara(const CBulletMover& bullet);
    // Four corners a fish, in the fish array's order, and the rectangle that holds every point inside.
    std::vector<POINT> m_daraBoxCorners;
    std::vector<RECT> m_daraBoxBounds;
    bool m_daraBoxesBuilt = false;
    void StepNets();
    void StepCoinRisers();
    void StepCoinFlyers();
    void StepCatchFlashes();

    // Input, commands and timers
    BOOL PreTranslateMessage(MSG* msg) override;
    // The key actions of the held keys, once a frame (the per-frame step calls it).
    void ProcessKeyActions();
    // A click with the selected prop; false when no prop is selected or none of it is held.
    bool UsePropOnClick(int x, int y);
    // The cursor rule at a view point; true when the view chose the cursor itself.
    bool ApplyCursorRule(CPoint point);
    // The chat bubble of every seat whose player's nickname is exactly the name.
    void ShowChatBubble(LPCWSTR userName, LPCWSTR text);
    // CloseAllWindows, then shown disabled, with the open-window sound.
    void OpenGameWindow(CGlWidget& window);
    // The settlement window's result from my statistics.
    void FillSettlement();
    // The sum over the eight props of price x held count, each product in 64 bits.
    std::int64_t HeldPropValue() const;
    bool IsInSea(CPoint point) const;
    // The idle counter back to 60 and the idle warning closed.
    void ResetIdleCounter();
    // A layout again, and an operation that does nothing: neither has a caller.
    virtual void RelayoutView(int width, int height) { LayoutControls(width, height); }
    virtual void OnViewIdle() {}

protected:
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newWindow) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnViewButton(UINT id);
    LRESULT OnChatLine(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A click on the sea with no prop taking it; false when the gold-shortage box stopped it.
    bool ShootAt(CPoint point);
    void FirePlainShot(CPoint point, double angle);
    bool UseOnPlayer(int prop, int useKind, CPoint point);
    bool FirePropShot(int prop, CPoint point);
    void AfterPropUse(int prop);
    void UpdateSeatTooltips(CPoint point);
    void TrackDaraAt(CPoint point);
    bool PreTranslateKeys(MSG* msg);
    void ShowClippedTextTips(CPoint point);
    // Esc and Enter with a game window open (none: null), else Enter and the chat window.
    void OnWindowKey(UINT key, CGlWidget* gameWindow);
    void SetKeyState(UINT key, bool down);
    void SelectLevelByKey(int state, BYTE level);
    void FireGiftShotByKey();
    void SecondTick();
    void IdleCountdown();
    void ToggleFullScreen();
    // Loaded from the option record (the quality level in force), opened, the volumes re-applied.
    void OpenSettingsWindow();
    // The angle of a view point seen from my cannon pivot (0 right, pi/2 up).
    double AngleFromPivot(CPoint point) const;
    // A clamped screen angle in table terms.
    double TableAngle(double angle) const;
    CPoint ProgramCursor() const;
    CGlWidget* OpenGameWindowWidget() const;

    // Drawing
public:
    // One frame: nothing before the OpenGL-ready flag; the loading screen or the scene's layers, then
    // the border and the prop cursor.
    void DrawTableView(CGlDevice* device, int width, int height) override;

    // The drawing's own bookkeeping: the cannon-intro counter (the control bar's shine, 150 frames), the
    // bonus wheels' two light angles, the task hint flag (nothing sets it), and per view position the
    // cannon level drawn before the current level switch.
    int m_cannonIntro = 0;
    float m_wheelLightOne = 0.0f;
    float m_wheelLightTwo = 0.0f;
    DWORD m_taskHint = 0;
    std::array<BYTE, SeatCount> m_drawnLevel{};

private:
    void DrawLoadingScreen(CGlDevice* device);
    void DrawBorder(CGlDevice* device, int width, int height);
    void DrawPropCursor(CGlDevice* device);
    void DrawSceneLayers(CGlDevice* device, int width, int height, DWORD now);
    void DrawBackground(CGlDevice* device, DWORD now);
    void DrawScenePass(CGlDevice* device, BYTE scene, BYTE alpha, DWORD now);
    void DrawBubbles(CGlDevice* device);
    // The angle of a fish's picture heading from (prevX, prevY) to (x, y) in table terms.
    double DaraAngle(double x, double y, double prevX, double prevY) const;
    void DrawDara(CGlDevice* device);
    void DrawCatches(CGlDevice* device);
    void DrawTreasure(CGlDevice* device);
    void DrawTurtlePanel(CGlDevice* device, int width, int height, DWORD now);
    void DrawTurtleProgress(CGlDevice* device, int width, DWORD now);
    void DrawShells(CGlDevice* device);
    void DrawShellNames(CGlDevice* device);
    void DrawMist(CGlDevice* device, int width, int height, DWORD now);
    void DrawBullets(CGlDevice* device);
    void DrawWater(CGlDevice* device, int width, int height, DWORD now);
    void DrawCookHint(CGlDevice* device);
    void DrawBonusWheels(CGlDevice* device);
    void DrawBonusWheel(CGlDevice* device, const CBonusWheel& wheel);
    void DrawWheelBanner(CGlDevice* device, const CBonusWheel& wheel);
    void DrawWheelNumbers(CGlDevice* device, const CBonusWheel& wheel, double theta);
    void DrawCannons(CGlDevice* device, DWORD now);
    void DrawCannon(CGlDevice* device, WORD position, DWORD now);
    void DrawSeatMarks(CGlDevice* device, WORD position);
    void DrawEnergyBar(CGlDevice* device, WORD position, DWORD now);
    void DrawBarrel(CGlDevice* device, WORD position, double angle, DWORD now);
    // The angle of a seat's barrel toward its aim point (the beam's while its gift shot fires).
    double CannonAngle(WORD position) const;
    void DrawNets(CGlDevice* device);
    void DrawCoins(CGlDevice* device);
    void DrawBeams(CGlDevice* device, DWORD now);
    void DrawSeatInformation(CGlDevice* device, DWORD now);
    void DrawCoinStack(CGlDevice* device, const CCoinStack& stack, DWORD now);
    void DrawControlBar(CGlDevice* device, int height);
    void DrawIceEffects(CGlDevice* device);
    void DrawBombs(CGlDevice* device, int width, int height);
    // The view position of each seated chair, in chair order; NoPosition for an empty chair.
    std::array<WORD, SeatCount> OccupiedPositions() const;
};

} // namespace Dara
