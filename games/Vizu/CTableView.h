// Vizu's table view on the device. The engine changes it only through the setters below; the view
// turns its buttons and the mouse on the own hand into engine messages. Drawing, textures, layout and
// the animations' frames are the view's own concern.
#pragma once

#include "CCardControl.h"
#include "CGameScoreWindow.h"
#include "CHistoryScore.h"
#include "CMultiplierPanel.h"
#include "CSeatCharacter.h"
#include "VizuProtocol.h"
#include "brannic/CD3DSprite.h"
#include "brannic/CLapseCount.h"
#include "brannic/CVirtualButton.h"
#include "brannic/CVirtualEngine.h"
#include "tovrel/CTovrelViewD3D.h"

#include <string>

namespace Vizu {

// Button ids.
inline constexpr UINT IDC_START = 100;
// Button ids are sparse numbers, so they can't serve as array positions; ButtonIndex turns one
// into its slot in m_buttons. A new id needs a slot there and a matching rise in BUTTON_COUNT.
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
// Size of m_buttons and m_buttonPictures. It has to equal the number of ids above: 3 for start and
// history, 4 for playing, 6 for banker and doubling, 4 from 400 to 403, plus the 6 quick-select
// kinds, 3 + 4 + 6 + 4 + 6 = 23.
inline constexpr int BUTTON_COUNT = 23;

// Engine messages.
inline constexpr UINT IDM_START = WM_USER + 200;
// WM_USER offsets lie in the range Windows leaves to a window's own messages, 0x0400 to 0x7FFF.
// Receivers tell messages apart by number alone, so a new one needs an unused offset.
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

// A marker for the mark setters, not a position: arrays here have GAME_PLAYER entries, so it must
// not reach the per-seat getters, which index without a check.
inline constexpr WORD ALL_SEATS = 0xFFFF;
inline constexpr WORD OWN_SEAT = 1;

// Kept clear of the button ids, whose highest is 505, so that a command or control lookup by
// number can't confuse the two.
inline constexpr UINT IDC_VIRTUAL_WINDOW = 600;
// The cards dealt to the seats together. The BACK_COUNT back cards are not part of this total and
// have their own turning animation.
inline constexpr WORD DEAL_CARDS = GAME_PLAYER * NORMAL_COUNT;

// What is marked at one seat. The five answers share the type BYTE so that a pointer to member can
// name any of them, which lets one SetMark serve them all; changing the type of one breaks its
// setter.
struct SeatMarks {
    BYTE pass = 0;
    BYTE show = 0;
    BYTE call = 0;
    BYTE rob = 0;
    BYTE doubled = 0;
    // A bool, so it doesn't fit SetMark's BYTE pointer to member and is set through
    // SetCardCountWarning instead.
    bool warn = false;
};

// Setters and Start/Show calls leave their state in the fields, StepAnimations moves frames and
// positions on, and DrawTableView paints from the result. Seats index the per-seat arrays
// directly, so a seat has to be below GAME_PLAYER unless a setter accepts ALL_SEATS.
class CTableView : public CTovrelViewD3D {
public:
    CTableView();
    ~CTableView() override;

    // --- the frame's view interface ---
    void ResetGameView() override;
    // Must run before the point getters are used, and again after a size change, since the
    // positions depend on width and height.
    void LayoutControls(int width, int height) override;
    void StepAnimations() override;
    void InitDeviceResources(CD3DDevice* device, int width, int height) override;
    // Painting goes in layers: what is drawn later covers what was drawn before, so changing the
    // order of the drawing steps changes what stays visible.
    void DrawTableView(CD3DDevice* device, int width, int height) override;

    // --- table values ---
    void SetBaseScore(DWORD score);
    void SetTotalMultiplier(WORD multiplier);
    void SetBankerSeat(WORD seat);
    void SetSeatScore(WORD seat, HistoryScoreEntry* entry);
    // A seat's entry in m_shownCards holds MAX_CARD_COUNT cards, so count must not be larger.
    void ShowSeatHand(WORD seat, const BYTE cards[], BYTE count);
    void ShowBackCardType(bool show, BYTE type, WORD multiple);

    // --- marks: a seat, or ALL_SEATS ---
    void SetPassMark(WORD seat, BYTE flag) { SetMark(seat, &SeatMarks::pass, flag); }
    // The mark setters differ just in the member they pass on. SetShowCardMark(2, 1), for
    // instance, becomes SetMark(2, &SeatMarks::show, 1).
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
    // Tests both states because they are independent: a button can be visible but disabled, and
    // then this gives false. The enabled state is not looked up for a hidden button.
    bool IsButtonUsable(UINT id) { return IsButtonShown(id) && IsButtonEnabled(id); }
    void SetButtonPicture(UINT id, const std::u16string& picture);
    const std::u16string& ButtonPicture(UINT id);

    // --- read by the drawing and the tests ---
    const SeatMarks& Marks(WORD seat) const { return m_marks[seat]; }
    DWORD BaseScore() const { return m_baseScore; }
    WORD TotalMultiplier() const { return m_totalMultiplier; }
    // May be NO_CHAIR, so compare before using it as an index into a per-seat array.
    WORD BankerSeat() const { return m_bankerSeat; }
    // Returns the stored type whether or not m_backTypeShown is set, so the value alone doesn't
    // tell that the type is on display.
    BYTE BackCardType() const { return m_backCardType; }
    WORD BackCardMultiple() const { return m_backCardMultiple; }
    // Null for a seat that has had no entry set, so check before reading through it.
    const HistoryScoreEntry* SeatScore(WORD seat) const { return m_seatScore[seat]; }
    // Points into the view's own array and carries no length; at most MAX_CARD_COUNT bytes may be
    // read.
    const BYTE* ShownCards(WORD seat) const { return m_shownCards[seat]; }
    WORD Character(WORD seat) const { return m_characters[seat].Set(); }
    BYTE Action(WORD seat) const { return m_characters[seat].Action(); }
    const CSeatCharacter& SeatCharacter(WORD seat) const { return m_characters[seat]; }
    // True in either phase of the deal, so code that has to wait for the deal needs this test
    // rather than one phase flag.
    bool Dealing() const { return m_dealFirstPhase || m_dealSecondPhase; }
    bool DealFirstPhase() const { return m_dealFirstPhase; }
    bool DealSecondPhase() const { return m_dealSecondPhase; }
    WORD DealStep() const { return m_dealStep; }
    int DealerCounter() const { return m_dealerCounter; }
    int PlaneX() const { return m_planeX; }
    WORD WarnFrame(WORD seat) const { return m_warnFrame[seat]; }
    // Whether an on-demand picture is loaded now, by its resource name.
    bool IsPictureLoaded(const char16_t* name) const;
    // Where things stand after LayoutControls.
    CPoint MarkPoint(WORD seat) const { return m_markPoint[seat]; }
    CPoint ClockPoint(WORD seat) const { return m_clockPoint[seat]; }
    CPoint BankerFlagPoint(WORD seat) const { return m_bankerFlagPoint[seat]; }
    CPoint CardCountPoint(WORD seat) const { return m_cardCountPoint[seat]; }
    CRect MultiplierHead() const { return m_multiplierHead; }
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
    // Glyph-strip numbers (DigitStrip.h) with the view's device.
    static int DrawDigits(CD3DDevice* device, const CD3DTexture& texture, const char* alphabet,
                          const char* text, int x, int y, int align);

    // The rows and the two panels are public, so callers can work on them directly, without a view
    // setter in between.
    CCardControl m_backCardRow;
    CCardControl m_handRow[GAME_PLAYER];
    CCardControl m_playedRow[GAME_PLAYER];
    CMultiplierPanel m_multiplierPanel;
    CGameScoreWindow m_scoreWindow;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

    // Needs the matching BEGIN_MESSAGE_MAP block in a source file. The macro also changes the
    // access level for what follows it, so state the access again after it, as done below.
    DECLARE_MESSAGE_MAP()

private:
    // A picture loaded on demand by its resource name; released when its mark or animation ends.
    struct Picture {
        // Just a pointer, so the text has to outlive the view, as a string literal does. There is
        // no default: the constructor must give each slot its name.
        const char16_t* name;
        CD3DTexture texture;
    };
    // Values are positions in m_pictures, starting at 0 (PIC_BOMB is 6). Names have to be assigned
    // in this same order, or a mark would load another one's picture.
    enum PictureId {
        PIC_PASS,
        PIC_SHOW_FLAG,
        PIC_CALL,
        PIC_ROB,
        PIC_DOUBLE,
        PIC_WARN,
        PIC_BOMB,
        PIC_PLANE,
        PIC_ROCKET,
        PIC_SHOW_HAND,
        PIC_DOUBLE_TIME,
        PIC_DISPATCH,
        PIC_HISTORY,
        PIC_REVERSAL,
        PIC_BACK_TYPE,
        PIC_BACK_TIME,
        PIC_DEAL,
        PIC_DEAL_0,
        PIC_DEAL_1,
        // Has to stay last: as the value after PIC_DEAL_1 (18) it is 19, the number of slots in
        // m_pictures.
        PICTURE_COUNT
    };
    void Acquire(PictureId id);
    void Release(PictureId id);
    // Hands out the texture without loading it or checking that it is loaded; Acquire has to come
    // first.
    const CD3DTexture& Pic(PictureId id) const { return m_pictures[id].texture; }
    // Takes no seat because one picture serves the mark at all seats: it has to stay loaded while
    // any seat still carries the mark.
    void MarkPictureFollows(BYTE SeatMarks::*mark, PictureId id);
    void ReleaseAnimationPictures();
    void PlayViewSound(LPCWSTR name);

    // The pointer to member picks the field, as in m_marks[seat].*mark. ALL_SEATS has to be
    // handled before indexing, since 0xFFFF lies far beyond the array.
    void SetMark(WORD seat, BYTE SeatMarks::*mark, BYTE value);
    void SetAction(WORD seat, BYTE action);
    int ButtonIndex(UINT id) const;
    void CreateButtons();
    void PlaceButtons(int width, int height);
    void SetButtonPictureOf(UINT id);
    void Redraw() { InvalidGameView(0, 0, 0, 0); }

    // --- drawing, one step of DrawTableView each ---
    void DrawBackground(CD3DDevice* device, int width, int height);
    void DrawMultiplierAndBase(CD3DDevice* device, int width, int height);
    void DrawBackCards(CD3DDevice* device);
    void DrawSeats(CD3DDevice* device, int width, int height);
    void DrawCardCounts(CD3DDevice* device);
    void DrawReadyAndMarks(CD3DDevice* device);
    void DrawAnimations(CD3DDevice* device, int width, int height);
    void DrawDeal(CD3DDevice* device, int width, int height);
    void DrawDealGroup(CD3DDevice* device, int width, int height);
    void DrawScoreHistory(CD3DDevice* device, int width);
    // Static, so it can't reach the view's state: the caller passes the strip, its number of
    // frames and the frame wanted, which must be below that number.
    static void DrawFrame(CD3DDevice* device, const CD3DTexture& strip, int frames, int frame, int x, int y);
    static void DrawFrameCentred(CD3DDevice* device, const CD3DTexture& strip, int frames, int frame,
                                 CPoint centre);

    // --- the animations' steps ---
    void StepPlane();
    void StepRocket();
    void StepBomb();
    void StepShowHands();
    void StepMultiple();
    void StepBackCardTurn();
    void StepDealFirstPhase();
    void StepDealSecondPhase();
    void DealOneCard(int card);
    void StepWarnings();
    void StepCharacters();

    // --- the mouse on the own hand ---
    void EndMouse();
    void TrackMultiplierHead(CPoint point);

    // Null until the device resources are set up. Acquire has no device parameter, so loading on
    // demand depends on this being set.
    CD3DDevice* m_device = nullptr;
    Picture m_pictures[PICTURE_COUNT];
    // These textures stand outside m_pictures, so Acquire and Release, which take a PictureId,
    // don't manage them.
    CD3DTexture m_buttonBack;
    CD3DTexture m_viewFill;
    CD3DTexture m_viewBack;
    CD3DTexture m_frameOthers;
    CD3DTexture m_frameOwn;
    CD3DTexture m_cellNumber;
    CD3DTexture m_baseHead;
    CD3DTexture m_multiplierHeadPicture;
    CD3DTexture m_cardCountBack;
    CD3DTexture m_cardCountDigits;
    CD3DTexture m_characterRocket;
    CD3DSprite m_bankerFlag;
    CD3DFont m_historyFont;

    CPoint m_clockPoint[GAME_PLAYER];
    CPoint m_readyPoint[GAME_PLAYER];
    CPoint m_markPoint[GAME_PLAYER];
    CPoint m_bankerFlagPoint[GAME_PLAYER];
    CPoint m_warnPoint[GAME_PLAYER];
    CPoint m_cardCountPoint[GAME_PLAYER];
    CRect m_multiplierHead;

    CSeatCharacter m_characters[GAME_PLAYER];
    // Frames are kept per seat, but m_warnCounter below is a single clock, so warnings at several
    // seats advance at the same pace.
    WORD m_warnFrame[GAME_PLAYER] = {};
    CLapseCount m_warnCounter;
    CLapseCount m_characterCounter;

    CLapseCount m_planeCounter;
    int m_planeX = 0;
    int m_planeFrame = 0;
    int m_planeY = 0;
    CLapseCount m_rocketCounter;
    int m_rocketFrame = 0;
    int m_rocketX = 0;
    int m_rocketY = 0;
    CLapseCount m_bombCounter;
    int m_bombFrame = 0;
    // One counter per seat, unlike the warnings, so that show-hand animations started at different
    // moments can run independently.
    CLapseCount m_showHandCounter[GAME_PLAYER];
    int m_showHandFrame[GAME_PLAYER] = {};
    CLapseCount m_doubleCounter;
    int m_doubleFrame = 0;
    CLapseCount m_turnCounter;
    int m_turnFrame = 0;
    CLapseCount m_dealCounter;
    bool m_dealFirstPhase = false;
    bool m_dealSecondPhase = false;
    WORD m_dealStep = 0;
    int m_dealerCounter = 0;

    // NO_INDEX means no card. Zero couldn't say that, because it is the position of the first card
    // in the row.
    BYTE m_downIndex = NO_INDEX;
    BYTE m_currentIndex = NO_INDEX;
    bool m_moved = false;
    bool m_selectDrag = false;
    bool m_moveDrag = false;
    BYTE m_raisedBefore = 0;

    CVirtualEngine m_virtualEngine;
    CVirtualButton m_buttons[BUTTON_COUNT];
    // Runs parallel to m_buttons: the same ButtonIndex slot must be used in both, or a button gets
    // another one's picture.
    std::u16string m_buttonPictures[BUTTON_COUNT];
    SeatMarks m_marks[GAME_PLAYER];
    // Plain pointers that the view doesn't delete through this array; an entry must stay alive
    // while its seat points to it.
    HistoryScoreEntry* m_seatScore[GAME_PLAYER] = {};
    BYTE m_shownCards[GAME_PLAYER][MAX_CARD_COUNT] = {};
    DWORD m_baseScore = 0;
    // Starts at 1, the value that changes nothing when multiplied: a base score of 10 stays 10,
    // where 0 would make it 0.
    WORD m_totalMultiplier = 1;
    // NO_CHAIR stands for no banker yet, since 0 is a real seat.
    WORD m_bankerSeat = NO_CHAIR;
    bool m_backTypeShown = false;
    BYTE m_backCardType = 0;
    WORD m_backCardMultiple = 0;
    bool m_scoreHistoryShown = false;
    WORD m_dealStartSeat = NO_CHAIR;
    bool m_backCardTurning = false;
    // Storage of the view's own, so the turn can go on over later animation steps without relying
    // on the buffer passed to StartBackCardTurn.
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
