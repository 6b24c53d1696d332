// Vizu's table view on the device. The engine changes it only through the setters below; the view
// turns its buttons and the mouse on the own hand into engine messages. Drawing, textures, layout and
// the animations' frames are the view's own concern.
#pragma once

#include "CCardControl.h"
#include "CGameScoreWindow.h"
#include "CHistoryScore.h"
#include "CMultiplierPanel.h"
#include "VizuProtocol.h"
#include "brannic/CVirtualButton.h"
#include "brannic/CVirtualEngine.h"
#include "tovrel/CTovrelViewD3D.h"

#include <string>

namespace Vizu {

// Button ids.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_VALID_START = 101;
inline constexpr UINT IDC_SCORE_HISTORY = 102;
inline constexpr UINT IDC_OUT_CARD = 300;
inline constexpr UINT IDC_PASS_CARD = 301;
inline constexpr UINT IDC_OUT_PROMPT = 302;
inline constexpr UINT IDC_SHOW_CARD = 303;
inline constexpr UINT IDC_CALL_BANKER = 351;
inline constexpr UINT IDC_NO_CALL_BANKER = 352;
inline constexpr UINT IDC_ROB_BANKER = 353;
inline constexpr UINT IDC_NO_ROB = 354;
inline constexpr UINT IDC_DOUBLE = 355;
inline constexpr UINT IDC_NO_DOUBLE = 356;
inline constexpr UINT IDC_START_TRUSTEE = 400;
inline constexpr UINT IDC_STOP_TRUSTEE = 401;
inline constexpr UINT IDC_SORT_CARD = 402;
inline constexpr UINT IDC_LAST_TURN = 403;
inline constexpr UINT IDC_QUICK_SELECT = 500; // 500..505: kinds 0..5
inline constexpr int QUICK_KINDS = 6;
inline constexpr int BUTTON_COUNT = 23;

// Engine messages.
inline constexpr UINT IDM_START = WM_USER + 200;
inline constexpr UINT IDM_START_SHOW_CARD = WM_USER + 201;
inline constexpr UINT IDM_OUT_CARD = WM_USER + 202;
inline constexpr UINT IDM_PASS_CARD = WM_USER + 203;
inline constexpr UINT IDM_HINT = WM_USER + 204;
inline constexpr UINT IDM_SHOW_CARD = WM_USER + 205;
inline constexpr UINT IDM_CALL_BANKER = WM_USER + 206;
inline constexpr UINT IDM_ROB_BANKER = WM_USER + 207;
inline constexpr UINT IDM_DOUBLE = WM_USER + 208;
inline constexpr UINT IDM_CHECK_OUT_BUTTON = WM_USER + 209;
inline constexpr UINT IDM_SORT_CARD = WM_USER + 210;
inline constexpr UINT IDM_LAST_ROUND = WM_USER + 211;
inline constexpr UINT IDM_TRUSTEE = WM_USER + 212;
inline constexpr UINT IDM_CALL_PHASE = WM_USER + 300;
inline constexpr UINT IDM_DOUBLE_PHASE = WM_USER + 301;
inline constexpr UINT IDM_QUICK_SELECT = WM_USER + 320;

inline constexpr WORD ALL_SEATS = 0xFFFF;
inline constexpr WORD OWN_SEAT = 1;

enum CharacterAction : BYTE {
    ACTION_NONE = 0,
    ACTION_IDLE = 1,
    ACTION_CALL = 2,
    ACTION_PLAY = 3,
    ACTION_SCARED = 4,
    ACTION_WIN = 5,
    ACTION_LOSE = 6,
};

struct SeatMarks {
    BYTE pass = 0;
    BYTE show = 0;
    BYTE call = 0;
    BYTE rob = 0;
    BYTE doubled = 0;
    bool warn = false;
};

class CTableView : public CTovrelViewD3D {
public:
    CTableView();
    ~CTableView() override;

    // --- the frame's view interface ---
    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void StepAnimations() override;
    void InitDeviceResources(CD3DDevice* device, int width, int height) override;
    void DrawTableView(CD3DDevice* device, int width, int height) override;

    // --- table values ---
    void SetBaseScore(DWORD score);
    void SetTotalMultiplier(WORD multiplier);
    void SetBankerSeat(WORD seat);
    void SetSeatScore(WORD seat, HistoryScoreEntry* entry);
    void ShowSeatHand(WORD seat, const BYTE cards[], BYTE count);
    void ShowBackCardType(bool show, BYTE type, WORD multiple);

    // --- marks: a seat, or ALL_SEATS ---
    void SetPassMark(WORD seat, BYTE flag) { SetMark(seat, &SeatMarks::pass, flag); }
    void SetShowCardMark(WORD seat, BYTE flag) { SetMark(seat, &SeatMarks::show, flag); }
    void SetCallMark(WORD seat, BYTE answer) { SetMark(seat, &SeatMarks::call, answer); }
    void SetRobMark(WORD seat, BYTE answer) { SetMark(seat, &SeatMarks::rob, answer); }
    void SetDoubleMark(WORD seat, BYTE answer) { SetMark(seat, &SeatMarks::doubled, answer); }
    void SetCardCountWarning(WORD seat, bool flag);

    // --- animations ---
    void StartDeal(const BYTE cards[NORMAL_COUNT], WORD startSeat);
    void EndDealAnimation();
    void StartBackCardTurn(const BYTE cards[BACK_COUNT]);
    void ShowBombAnimation(bool show);
    void ShowPlaneAnimation(bool show);
    void ShowRocketAnimation(bool show, WORD seat);
    void ShowCardAnimation(bool show, WORD seat, BYTE value);
    void ShowDoubleAnimation(bool show, WORD value);
    void ShowGameScore(const GameScoreData& data);
    void ShowMultiplierPanel(bool show);

    // --- characters ---
    void SetCharacter(WORD seat, WORD set);
    void CharacterIdle(WORD seat);
    void CharacterCall(WORD seat);
    void CharacterPlay(WORD seat);
    void CharacterScared(WORD seat) { SetAction(seat, ACTION_SCARED); }
    void CharacterWin(WORD seat) { SetAction(seat, ACTION_WIN); }
    void CharacterLose(WORD seat) { SetAction(seat, ACTION_LOSE); }

    // --- buttons ---
    CVirtualButton& Button(UINT id);
    void ShowButton(UINT id, bool show) { Button(id).ShowWindow(show); }
    void EnableButton(UINT id, bool enable) { Button(id).EnableWindow(enable); }
    bool IsButtonShown(UINT id) { return Button(id).IsWindowVisible(); }
    bool IsButtonEnabled(UINT id) { return Button(id).IsWindowEnable(); }
    bool IsButtonUsable(UINT id) { return IsButtonShown(id) && IsButtonEnabled(id); }
    void SetButtonPicture(UINT id, const std::u16string& picture);
    const std::u16string& ButtonPicture(UINT id);

    // --- read by the drawing and the tests ---
    const SeatMarks& Marks(WORD seat) const { return m_marks[seat]; }
    DWORD BaseScore() const { return m_baseScore; }
    WORD TotalMultiplier() const { return m_totalMultiplier; }
    WORD BankerSeat() const { return m_bankerSeat; }
    BYTE BackCardType() const { return m_backCardType; }
    WORD BackCardMultiple() const { return m_backCardMultiple; }
    const HistoryScoreEntry* SeatScore(WORD seat) const { return m_seatScore[seat]; }
    const BYTE* ShownCards(WORD seat) const { return m_shownCards[seat]; }
    WORD Character(WORD seat) const { return m_character[seat]; }
    BYTE Action(WORD seat) const { return m_action[seat]; }
    bool Dealing() const { return m_dealing; }
    bool BackCardTurning() const { return m_backCardTurning; }
    bool BombShown() const { return m_bombShown; }
    bool PlaneShown() const { return m_planeShown; }
    bool RocketShown() const { return m_rocketShown; }
    WORD RocketSeat() const { return m_rocketSeat; }
    bool CardAnimationShown(WORD seat) const { return m_showCardAnimation[seat]; }
    bool DoubleAnimationShown() const { return m_doubleShown; }
    WORD DoubleAnimationValue() const { return m_doubleValue; }
    bool ScoreHistoryShown() const { return m_scoreHistoryShown; }
    bool AnyRowFlying() const;

    CCardControl m_backCardRow;
    CCardControl m_handRow[GAME_PLAYER];
    CCardControl m_playedRow[GAME_PLAYER];
    CMultiplierPanel m_multiplierPanel;
    CGameScoreWindow m_scoreWindow;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonUp(UINT flags, CPoint point) override;

private:
    void SetMark(WORD seat, BYTE SeatMarks::*mark, BYTE value);
    void SetAction(WORD seat, BYTE action);
    int ButtonIndex(UINT id) const;
    void CreateButtons();
    void Redraw() { InvalidGameView(0, 0, 0, 0); }

    CVirtualEngine m_virtualEngine;
    CVirtualButton m_buttons[BUTTON_COUNT];
    std::u16string m_buttonPictures[BUTTON_COUNT];
    SeatMarks m_marks[GAME_PLAYER];
    HistoryScoreEntry* m_seatScore[GAME_PLAYER] = {};
    WORD m_character[GAME_PLAYER] = {0xFFFF, 0xFFFF, 0xFFFF};
    BYTE m_action[GAME_PLAYER] = {};
    BYTE m_shownCards[GAME_PLAYER][MAX_CARD_COUNT] = {};
    DWORD m_baseScore = 0;
    WORD m_totalMultiplier = 1;
    WORD m_bankerSeat = NO_CHAIR;
    bool m_backTypeShown = false;
    BYTE m_backCardType = 0;
    WORD m_backCardMultiple = 0;
    bool m_scoreHistoryShown = false;
    bool m_dealing = false;
    WORD m_dealStartSeat = NO_CHAIR;
    BYTE m_dealCards[NORMAL_COUNT] = {};
    bool m_backCardTurning = false;
    BYTE m_backCards[BACK_COUNT] = {};
    bool m_bombShown = false;
    bool m_planeShown = false;
    bool m_rocketShown = false;
    WORD m_rocketSeat = NO_CHAIR;
    bool m_showCardAnimation[GAME_PLAYER] = {};
    bool m_doubleShown = false;
    WORD m_doubleValue = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace Vizu
