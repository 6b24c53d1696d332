// Kelsary's table: four seats with their tile windows, a door (bet area) before every seat but the
// banker's, the chip stacks on the doors, the chip-move, shuffle and deal animations, the wall and the
// start tile, the bet panel, the score and history overlays, and the buttons that turn clicks into
// engine messages. View seats: 0 top, 1 left, 2 bottom (the player), 3 right. A door is named by the
// view seat it lies before.
#pragma once

#include "CCapConfirmDialog.h"
#include "CCardControl.h"
#include "CDoorCapDialog.h"
#include "CDynamicArray.h"
#include "CHistoryScore.h"
#include "CJettonControl.h"
#include "COutlinedTextCache.h"
#include "CRuleLogic.h"
#include "classlib/CFont.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Kelsary {

// Engine messages.
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_SELECT_DOOR = WM_USER + 101;
inline constexpr UINT IDM_SUBMIT_BETS = WM_USER + 102;
inline constexpr UINT IDM_OPEN_CARD = WM_USER + 103;
inline constexpr UINT IDM_ADD_JETTON = WM_USER + 104;
inline constexpr UINT IDM_ALL_IN = WM_USER + 105;
inline constexpr UINT IDM_CLEAR_BETS = WM_USER + 108;
inline constexpr UINT IDM_CAP_CHOSEN = WM_USER + 115;
inline constexpr UINT IDM_CAP_ANSWER = WM_USER + 126;
inline constexpr UINT IDM_UNUSED = WM_USER + 127;
// StepShuffle sends this after the last repetition. A StartShuffle call that is refused sends
// nothing, so an engine must not wait for a reply to it.
inline constexpr UINT IDM_SHUFFLE_DONE = WM_USER + 137;
// StepDeal sends this when the last queued tile has landed. FlushDeal empties the queue without
// sending it.
inline constexpr UINT IDM_DEAL_DONE = WM_USER + 138;
// Sent when no door with money is left to settle. With no bets on the table, that happens inside
// the StartSettlement call itself.
inline constexpr UINT IDM_SETTLEMENT_DONE = WM_USER + 148;

inline constexpr WORD SEATS = 4;
inline constexpr WORD OWN_SEAT = 2;
// Lies above SEATS, so a range test such as "seat >= SEATS" catches it as well as a direct
// comparison does.
inline constexpr WORD NO_SEAT = 0xFFFF;

// Game steps.
inline constexpr BYTE STEP_NONE = 0;
inline constexpr BYTE STEP_PICK_CAP = 1;
inline constexpr BYTE STEP_CONFIRM_CAP = 2;
inline constexpr BYTE STEP_BETTING = 3;
inline constexpr BYTE STEP_OPENING = 4;

// Chip moves.
inline constexpr BYTE MOVE_BET = 0;
// Chips run from the banker's seat to a winning door. Their arrival sends twice the bet on to each
// seat that has money there.
inline constexpr BYTE MOVE_PAY_DOOR = 1;
// Chips run backwards, from the door to the seat, both for winnings and for a lost door that the
// banker collects.
inline constexpr BYTE MOVE_LEAVE_DOOR = 3;
inline constexpr int CHIP_MOVERS = 9;

// Buttons.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_DOOR_FIRST = 101; // 101..103
inline constexpr UINT IDC_SUBMIT = 104;
inline constexpr UINT IDC_OPEN = 105;
inline constexpr UINT IDC_CHIP_FIRST = 106; // 106..113
inline constexpr UINT IDC_ALL_IN = 114;
inline constexpr UINT IDC_SCORE_TOGGLE = 115;
inline constexpr UINT IDC_HISTORY_TOGGLE = 116;
inline constexpr UINT IDC_CLEAR = 117;
inline constexpr UINT IDC_TILE_WINDOW_FIRST = 25; // 25..28

// Timers of the view.
inline constexpr UINT_PTR IDI_MOVE = 98;
inline constexpr UINT IDI_MOVE_PERIOD = 50;
inline constexpr UINT_PTR IDI_SHUFFLE = 99;
// In milliseconds: with eight frames, one repetition takes about 880 ms.
inline constexpr UINT IDI_SHUFFLE_PERIOD = 110;
// Also the number of equal cells that the shuffle picture is cut into, so the picture and this
// count must change together.
inline constexpr int SHUFFLE_FRAMES = 8;

// Chip values of the eight chip buttons.
inline constexpr INT64 CHIP_VALUES[CHIP_KINDS] = {100, 500, 1000, 5000, 10000, 50000, 500000, 5000000};

// One chip stack in flight. MoveChips fills a free slot, StepMovers advances it and clears the
// slot before the arrival is handled.
struct ChipMover {
    // The seat end of the move, whatever the direction: for MOVE_LEAVE_DOOR the chips start at the
    // door and end here.
    WORD fromSeat;
    WORD toDoor;
    int frames; // 0: the slot is free
    int frame;
    CPoint start;
    CPoint target;
    CPoint current;
    INT64 amount;
    BYTE kind;
};

// A tile waiting to be dealt. The head of the queue is the tile in flight and stays queued until
// it lands.
struct DealItem {
    WORD seat;
    BYTE tile;
};

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    // --- frame view slots ---
    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    // --- setters ---
    void SetGameStep(BYTE step);
    void SetBankerSeat(WORD seat);
    void SetActiveDoor(WORD seat);
    void SetWaitMark(WORD seat, bool set);
    void SetOpenWaitMark(WORD seat, bool set);
    void SetStartTile(BYTE tile);
    void SetWallRemaining(BYTE count);
    void SetHistoryTiles(const BYTE tiles[], int count);
    void SetDoorCap(INT64 amount);
    void SetHistoryScore(WORD seat, const tagHistoryScore* record);
    void SetDoorBet(WORD seat, WORD door, INT64 amount);
    void AddPendingBet(WORD door, INT64 amount);
    void StartShuffle(int repetitions);
    void MoveChips(WORD fromSeat, WORD door, BYTE kind, INT64 amount);
    void QueueDealTile(WORD seat, BYTE tile);
    void FlushDeal();
    void StartSettlement(const BYTE winMarks[SEATS]);
    // The door, bet, chip, all-in and clear buttons, and the bet panel with them.
    void ShowBetControls(bool show);
    void EnableChipButton(int kind, bool enable);

    // "每门最大下注:..." as drawn: 万 from 10000 up, the quotient truncated.
    static CString CapCaption(INT64 cap);

    // --- state ---
    BYTE GameStep() const { return m_gameStep; }
    WORD BankerSeat() const { return m_bankerSeat; }
    WORD ActiveDoor() const { return m_activeDoor; }
    // The seat indexes the array directly, so callers must pass a view seat below SEATS, not
    // NO_SEAT. The same holds for the other getters that take a seat or door.
    bool WaitMark(WORD seat) const { return m_waitMarks[seat] != 0; }
    bool OpenWaitMark(WORD seat) const { return m_openWaitMarks[seat] != 0; }
    BYTE StartTile() const { return m_startTile; }
    BYTE WallRemaining() const { return m_wallRemaining; }
    const BYTE* HistoryTiles() const { return m_historyTiles; }
    int HistoryCount() const { return m_historyCount; }
    INT64 DoorCap() const { return m_doorCap; }
    INT64 PendingBet(WORD door) const { return m_pendingBets[door]; }
    INT64 Bet(WORD seat, WORD door) const { return m_bets[seat][door]; }
    // Read from the chip stack, not summed from m_bets. A bet still in flight is not yet in it,
    // and a payment arriving from the banker is not added.
    INT64 DoorTotal(WORD door) const { return m_doorStacks[door].GetAmount(); }
    bool BetControlsShown() const { return m_betControlsShown; }
    bool IsShuffling() const { return m_shuffleFrames != 0; }
    bool IsChipMoving() const { return m_chipMoving; }
    int BusyMovers() const;
    const ChipMover& Mover(int slot) const { return m_movers[slot]; }
    // Counts the tile in flight along with those that wait behind it.
    int DealQueued() const { return m_dealQueue.GetCount(); }
    int SettlementDoor() const { return m_settlementDoor; }
    bool ScorePanelShown() const { return m_showScorePanel; }
    bool HistoryShown() const { return m_showHistory; }
    CPoint SeatChipPoint(WORD seat) const { return m_seatChipPoints[seat]; }
    CPoint DoorChipPoint(WORD door) const { return m_doorChipPoints[door]; }
    CPoint DealOrigin() const { return m_dealOrigin; }
    CPoint MovingTile() const { return m_dealCurrent; }
    CRect DoorFrame(WORD door) const { return m_doorFrames[door]; }
    CPoint ShufflePoint() const { return m_shufflePoint; }
    CRect BetPanel() const { return m_betPanel; }
    CPoint WallPoint() const { return m_wallPoint; }
    CPoint HistoryOrigin() const { return m_historyOrigin; }
    CPoint ScorePanelPoint() const { return m_scorePanelPoint; }

    // --- children ---
    CCardControl m_tileWindows[SEATS];
    CDoorCapDialog m_capDialog;
    CCapConfirmDialog m_confirmDialog;
    CSkinButton m_btStart;
    CSkinButton m_btDoor[3];
    CSkinButton m_btSubmit;
    CSkinButton m_btOpen;
    CSkinButton m_btChip[CHIP_KINDS];
    CSkinButton m_btAllIn;
    CSkinButton m_btScore;
    CSkinButton m_btHistory;
    CSkinButton m_btClear;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnTimer(UINT_PTR id) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CreateButtons();
    void LoadPictures();
    void Repaint() { InvalidGameView(0, 0, 0, 0); }
    // Wraps round the table: from seat 3, one step gives seat 0. Callers rule out NO_SEAT before
    // they pass the banker here.
    WORD NextSeat(WORD seat, int steps) const { return static_cast<WORD>((seat + steps) % SEATS); }
    // 0 for the banker's next seat, 1 opposite, 2 previous; -1 for the banker or no banker.
    int DoorRank(WORD door) const;
    CPoint TileWindowOrigin(WORD seat) const;

    // --- drawing (CTableViewDraw.cpp) ---
    void DrawSeats(CDC* dc);
    void DrawWaitClocks(CDC* dc);
    void DrawWall(CDC* dc);
    void DrawBetPanel(CDC* dc);
    void DrawDoors(CDC* dc);
    void DrawChips(CDC* dc);
    void DrawDoorBets(CDC* dc);
    void DrawScorePanel(CDC* dc);
    void DrawHistory(CDC* dc, int height);
    void DrawStepText(CDC* dc, int width, int height);
    void DrawOutlined(CDC* dc, CFont& font, LPCWSTR text, COLORREF colour, int x, int y, UINT align);

    // --- animations (CTableViewAnimation.cpp) ---
    void StartMoveTimer();
    void StepShuffle();
    void StepMovers();
    void ArriveMover(ChipMover& mover);
    void StepDeal();
    void StartDealItem();
    void SettleNextDoor();
    INT64 DoorSum(WORD door) const;
    int KindThreeUnderWay() const;

    BYTE m_gameStep = STEP_NONE;
    WORD m_bankerSeat = NO_SEAT;
    WORD m_activeDoor = NO_SEAT;
    // Marks the seats whose clock DrawWaitClocks shows during STEP_CONFIRM_CAP. The open marks
    // below play the same part in STEP_OPENING.
    BYTE m_waitMarks[SEATS]{};
    BYTE m_openWaitMarks[SEATS]{};
    BYTE m_startTile = 0;
    BYTE m_wallRemaining = 0;
    // A 0 is an empty slot, which DrawHistory leaves blank.
    BYTE m_historyTiles[HISTORY_SLOTS]{};
    int m_historyCount = 0;
    // At 0 the cap caption is not drawn.
    INT64 m_doorCap = 0;
    INT64 m_chipValues[CHIP_KINDS]{};
    // Indexed by door, and shown in the bet panel for the active door. These amounts are apart
    // from m_bets, which holds chips that have landed.
    INT64 m_pendingBets[SEATS]{};
    // Indexed [seat][door]. An entry is written when the bet chips land and cleared as soon as
    // chips leave that door, before they reach their seat.
    INT64 m_bets[SEATS][SEATS]{};
    // Raw pointers that are read again at each drawing of the score panel, so a record must stay
    // valid while it is set here. A null entry gets no row.
    const tagHistoryScore* m_historyScores[SEATS]{};
    // Doubles as the running flag: 0 when idle, SHUFFLE_FRAMES while the shuffle plays. The wall
    // is hidden meanwhile.
    int m_shuffleFrames = 0;
    int m_shuffleRepetitions = 0;
    int m_shuffleFrame = 0;
    ChipMover m_movers[CHIP_MOVERS]{};
    // Parallel to m_movers: the stack at an index shows the amount of the mover at the same index,
    // so both must be set and cleared together.
    CJettonControl m_moverStacks[CHIP_MOVERS];
    CJettonControl m_doorStacks[SEATS];
    // While true, the tile in flight is not drawn.
    bool m_chipMoving = false;
    // Chip moves and the deal share timer 98; this flag keeps a second start from resetting its
    // period.
    bool m_moveTimer = false;
    // The door now being settled, from which the search for the next one starts; -1 when no
    // settlement runs. ArriveMover uses the sign to tell whether a landing continues the chain.
    int m_settlementDoor = -1;
    BYTE m_winMarks[SEATS]{};
    CDynamicArray<DealItem> m_dealQueue;
    CPoint m_dealStart;
    CPoint m_dealTarget;
    CPoint m_dealCurrent;
    // At least 1 once a tile has started, because Between divides by it.
    int m_dealSteps = 0;
    int m_dealStep = 0;
    bool m_showScorePanel = false;
    bool m_showHistory = false;
    bool m_betControlsShown = false;

    // --- layout ---
    int m_width = 0;
    int m_height = 0;
    CPoint m_namePoints[SEATS];
    CPoint m_seatChipPoints[SEATS];
    CPoint m_doorChipPoints[SEATS];
    CRect m_doorFrames[SEATS];
    CPoint m_tileAnchors[SEATS];
    CPoint m_wallPoint;
    CPoint m_dealOrigin;
    // The centre of the shuffle picture, not its top left corner.
    CPoint m_shufflePoint;
    CRect m_betPanel;
    CPoint m_historyOrigin;
    CPoint m_scorePanelPoint;

    // --- pictures and fonts ---
    CBitImage m_tableCentre;
    CBitImage m_background;
    CBitImage m_betPanelPicture;
    CBitImage m_scorePanel;
    // Three cells side by side, picked by the active door's rank.
    CBitImage m_doorIndicator;
    CPngImage m_addFrame;
    CPngImage m_addFrameBack;
    // Four cells side by side, the first for the banker and the others in seat order after the
    // banker.
    CPngImage m_postName;
    // Three cells side by side, picked by the seat's rank.
    CPngImage m_userColour;
    CPngImage m_shuffleStrip;
    CPngImage m_historyCard;
    CFont m_stepFont;
    CFont m_amountFont;
    CFont m_textFont;
    COutlinedTextCache m_texts;
};

} // namespace Kelsary
