/*
 * Runs the table window: it holds what the table shows, lays it out and passes the player's clicks
 * on. OnCreate loads the pictures and fonts and creates the child windows and dialogs, which
 * LayoutControls then places. Clicks arrive in OnCommand and leave as engine messages, apart from
 * the two panel toggles, while the setters store new values and ask for a repaint. OnTimer steps
 * the shuffle, the deal and the moving chips, and ResetGameView brings everything back to an empty
 * table.
 */
#include "CTableView.h"

#include "SaturatingMath.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Kelsary {

namespace {

// Button pictures.
constexpr UINT IDB_START = 216;
// Indexed like m_btDoor; the same index goes out with IDM_SELECT_DOOR.
constexpr UINT IDB_DOORS[3] = {205, 206, 207};
constexpr UINT IDB_SUBMIT = 208;
constexpr UINT IDB_OPEN = 212;
// SetActiveDoor puts one of these three on all chip buttons, by the active door's place after the
// banker.
constexpr UINT IDB_CHIP_PREVIOUS = 213;
constexpr UINT IDB_CHIP_NEXT = 244;
constexpr UINT IDB_CHIP_OPPOSITE = 245;
constexpr UINT IDB_ALL_IN = 214;
// A toggle shows what its next click does, so the hide picture is on the button while the panel is
// open.
constexpr UINT IDB_SCORE_SHOW = 215;
constexpr UINT IDB_SCORE_HIDE = 221;
constexpr UINT IDB_HISTORY_SHOW = 235;
constexpr UINT IDB_HISTORY_HIDE = 234;
constexpr UINT IDB_CLEAR = 231;

// Pictures.
constexpr UINT IDB_TABLE_CENTRE = 150;
constexpr UINT IDB_BACKGROUND = 199;
constexpr UINT IDB_BET_PANEL = 203;
constexpr UINT IDB_SCORE_PANEL = 217;
constexpr UINT IDB_DOOR_INDICATOR = 218;

constexpr int EDGE = 15;
constexpr int DOOR_WIDTH = 150;
constexpr int DOOR_HEIGHT = 96;

// Above 10000 the caption counts in 万, so 50000 gives +5万. The test is strict, so 10000 itself
// reads +10000.
CString ChipCaption(INT64 value) {
    CString caption;
    if (value > 10000) {
        caption.Format(u"%+I64d万", value / 10000);
    } else {
        caption.Format(u"%+I64d", value);
    }
    return caption;
}

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CTableView::CTableView() {
    std::copy(std::begin(CHIP_VALUES), std::end(CHIP_VALUES), m_chipValues);
}

CTableView::~CTableView() = default;

// --- the window ---

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // Returning -1 makes Windows abandon the window, so no child is created after a failure of the
    // base.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    LoadPictures();
    for (WORD seat = 0; seat < SEATS; ++seat) {
        m_tileWindows[seat].Create(this, IDC_TILE_WINDOW_FIRST + seat);
        m_tileWindows[seat].ShowWindow(SW_SHOW);
    }
    CreateButtons();
    // Both dialogs are created once with the view and start hidden, so that showing one later
    // takes no more than ShowWindow.
    m_capDialog.Create(IDD_DOOR_CAP, this);
    m_confirmDialog.Create(IDD_CAP_CONFIRM, this);
    m_capDialog.ShowWindow(SW_HIDE);
    m_confirmDialog.ShowWindow(SW_HIDE);
    return 0;
}

void CTableView::LoadPictures() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_tableCentre.LoadFromResource(instance, IDB_TABLE_CENTRE);
    m_background.LoadFromResource(instance, IDB_BACKGROUND);
    m_betPanelPicture.LoadFromResource(instance, IDB_BET_PANEL);
    m_scorePanel.LoadFromResource(instance, IDB_SCORE_PANEL);
    m_doorIndicator.LoadFromResource(instance, IDB_DOOR_INDICATOR);
    m_addFrame.LoadImageW(instance, u"ADD_FRAME");
    m_addFrameBack.LoadImageW(instance, u"ADD_FRAME_BACK");
    m_postName.LoadImageW(instance, u"POST_NAME");
    // The name has a digit zero in C0LOR. The picture is found by this name, so the spelling has
    // to stay the same as the resource's.
    m_userColour.LoadImageW(instance, u"USER_C0LOR");
    m_shuffleStrip.LoadImageW(instance, u"RAND_CARD_CARTOON");
    m_historyCard.LoadImageW(instance, u"HISTORY_CARD");
    const auto font = [](CFont& target, int height, int weight) {
        // A negative height asks for the character height and not the cell height. Without
        // antialiasing no glyph pixel is blended with its background, which text drawn over a key
        // colour depends on.
        target.CreateFont(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, u"宋体");
    };
    font(m_stepFont, 18, FW_BOLD);
    font(m_amountFont, 14, FW_BOLD);
    font(m_textFont, 12, FW_NORMAL);
}

void CTableView::CreateButtons() {
    struct ButtonPicture {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
    };
    std::vector<ButtonPicture> buttons = {
        {&m_btStart, IDC_START, IDB_START},
        {&m_btSubmit, IDC_SUBMIT, IDB_SUBMIT},
        {&m_btOpen, IDC_OPEN, IDB_OPEN},
        {&m_btAllIn, IDC_ALL_IN, IDB_ALL_IN},
        {&m_btScore, IDC_SCORE_TOGGLE, IDB_SCORE_SHOW},
        {&m_btHistory, IDC_HISTORY_TOGGLE, IDB_HISTORY_SHOW},
        {&m_btClear, IDC_CLEAR, IDB_CLEAR},
    };
    for (UINT k = 0; k < 3; ++k) {
        buttons.push_back({&m_btDoor[k], IDC_DOOR_FIRST + k, IDB_DOORS[k]});
    }
    for (UINT k = 0; k < CHIP_KINDS; ++k) {
        // All chip buttons begin with the same picture; SetActiveDoor replaces it once a door with
        // a rank is active.
        buttons.push_back({&m_btChip[k], IDC_CHIP_FIRST + k, IDB_CHIP_PREVIOUS});
    }
    for (const ButtonPicture& entry : buttons) {
        entry.button->SetButtonImage(entry.bitmap, AfxGetInstanceHandle(), false, false);
        // Without WS_VISIBLE each button stays hidden until a ShowWindow call. The position is
        // provisional, as LayoutControls moves it.
        entry.button->Create(nullptr, WS_CHILD, CRect(0, 0, 60, 24), this, entry.id);
    }
    for (int k = 0; k < CHIP_KINDS; ++k) {
        // The caption is set on an existing window, so this follows the loop that creates the
        // buttons.
        m_btChip[k].SetWindowText(ChipCaption(m_chipValues[k]));
    }
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_SCORE_TOGGLE || id == IDC_HISTORY_TOGGLE) {
        const bool score = id == IDC_SCORE_TOGGLE;
        // shown refers to the member itself. It is flipped before the picture is chosen, so the
        // button and the panel agree.
        bool& shown = score ? m_showScorePanel : m_showHistory;
        shown = !shown;
        CSkinButton& button = score ? m_btScore : m_btHistory;
        const UINT image =
            score ? (shown ? IDB_SCORE_HIDE : IDB_SCORE_SHOW) : (shown ? IDB_HISTORY_HIDE : IDB_HISTORY_SHOW);
        button.SetButtonImage(image, AfxGetInstanceHandle(), false, false);
        Repaint();
        return TRUE;
    }
    if (id == IDC_START) {
        SendEngineMessage(IDM_START, 0, 0);
    } else if (id >= IDC_DOOR_FIRST && id < IDC_DOOR_FIRST + 3) {
        // The engine receives an index and not the control id: the second door button sends 1.
        SendEngineMessage(IDM_SELECT_DOOR, id - IDC_DOOR_FIRST, 0);
    } else if (id == IDC_SUBMIT) {
        SendEngineMessage(IDM_SUBMIT_BETS, 0, 0);
    } else if (id == IDC_OPEN) {
        SendEngineMessage(IDM_OPEN_CARD, 0, 0);
    } else if (id >= IDC_CHIP_FIRST && id < IDC_CHIP_FIRST + CHIP_KINDS) {
        // Only the index of the chip is sent, counted as in m_chipValues; the engine has to find
        // the amount by it.
        SendEngineMessage(IDM_ADD_JETTON, id - IDC_CHIP_FIRST, 0);
    } else if (id == IDC_ALL_IN) {
        SendEngineMessage(IDM_ALL_IN, 0, 0);
    } else if (id == IDC_CLEAR) {
        SendEngineMessage(IDM_CLEAR_BETS, 0, 0);
    } else {
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
    return TRUE;
}

void CTableView::OnMouseMove(UINT flags, CPoint point) {
    CTovrelViewGDI::OnMouseMove(flags, point);
    // Windows sends mouse moves to the window under the pointer, so one that arrives here means
    // the pointer is on the table and off the own tiles, and a peek at the two of them ends.
    CCardControl& own = m_tileWindows[OWN_SEAT];
    if (own.IsPeekEnabled() && own.GetCardCount() == 2) {
        own.EndPeek();
    }
}

void CTableView::OnTimer(UINT_PTR id) {
    if (id == IDI_SHUFFLE) {
        StepShuffle();
    } else if (id == IDI_MOVE) {
        // One timer serves both animations. Moving chips go first, and queued deal steps wait
        // until they have stopped.
        if (m_chipMoving) {
            StepMovers();
        } else if (m_dealQueue.GetCount() > 0) {
            StepDeal();
        }
        // Tested after the step, so the tick that finishes the last work also stops the timer.
        // m_moveTimer is cleared with it to keep the flag in line with the timer.
        if (!m_chipMoving && m_dealQueue.GetCount() == 0) {
            KillTimer(IDI_MOVE);
            m_moveTimer = false;
        }
    } else {
        CTovrelViewGDI::OnTimer(id);
    }
}

// --- frame slots ---

void CTableView::ResetGameView() {
    // The state is cleared whether or not the windows exist, while timers, buttons, dialogs and
    // tile windows are touched only with a valid handle. The flags of the score and history panels
    // are left alone, so an open panel stays open and its button picture still fits.
    CTovrelViewGDI::ResetGameView();
    m_gameStep = STEP_NONE;
    m_bankerSeat = NO_SEAT;
    m_activeDoor = NO_SEAT;
    std::fill(std::begin(m_waitMarks), std::end(m_waitMarks), 0);
    std::fill(std::begin(m_openWaitMarks), std::end(m_openWaitMarks), 0);
    m_startTile = 0;
    m_wallRemaining = 0;
    std::fill(std::begin(m_historyTiles), std::end(m_historyTiles), 0);
    m_historyCount = 0;
    m_doorCap = 0;
    std::copy(std::begin(CHIP_VALUES), std::end(CHIP_VALUES), m_chipValues);
    std::fill(std::begin(m_pendingBets), std::end(m_pendingBets), 0);
    for (auto& row : m_bets) {
        std::fill(std::begin(row), std::end(row), 0);
    }
    // These point to records held elsewhere: only the link is dropped, and the scores themselves
    // are not changed.
    std::fill(std::begin(m_historyScores), std::end(m_historyScores), nullptr);
    m_shuffleFrames = m_shuffleRepetitions = m_shuffleFrame = 0;
    for (int slot = 0; slot < CHIP_MOVERS; ++slot) {
        m_movers[slot] = ChipMover{};
        m_moverStacks[slot].SetAmount(0);
    }
    for (CJettonControl& stack : m_doorStacks) {
        stack.SetAmount(0);
    }
    m_chipMoving = false;
    m_settlementDoor = -1;
    std::fill(std::begin(m_winMarks), std::end(m_winMarks), 0);
    m_dealQueue.RemoveAll();
    m_dealSteps = m_dealStep = 0;
    if (GetSafeHwnd() != nullptr) {
        // The movers and the deal queue are empty by now, so neither animation has anything left
        // to step.
        KillTimer(IDI_MOVE);
        KillTimer(IDI_SHUFFLE);
    }
    m_moveTimer = false;
    for (CSkinButton* button : {&m_btStart, &m_btSubmit, &m_btOpen, &m_btAllIn, &m_btScore, &m_btHistory,
                                &m_btClear, &m_btDoor[0], &m_btDoor[1], &m_btDoor[2]}) {
        if (button->GetSafeHwnd() != nullptr) {
            button->ShowWindow(SW_HIDE);
        }
    }
    for (CSkinButton& button : m_btChip) {
        if (button.GetSafeHwnd() != nullptr) {
            button.ShowWindow(SW_HIDE);
        }
    }
    m_betControlsShown = false;
    for (CCountdownDialog* dialog :
         {static_cast<CCountdownDialog*>(&m_capDialog), static_cast<CCountdownDialog*>(&m_confirmDialog)}) {
        if (dialog->GetSafeHwnd() != nullptr) {
            // The cap dialog answers when its countdown ends, so the countdown is switched off as
            // well as the window hidden.
            dialog->StartCountdown(false, 0);
            dialog->ShowWindow(SW_HIDE);
        }
    }
    for (CCardControl& window : m_tileWindows) {
        if (window.GetSafeHwnd() != nullptr) {
            window.SetCards(nullptr, 0);
            window.SetShowFace(false);
            window.SetPeekEnabled(false);
        }
    }
    Repaint();
}

// Seats run 0 top, 1 left, 2 bottom, 3 right, and the arrays indexed by seat or door follow that
// order. Buttons and dialogs are moved without a check of their handles, so OnCreate has to come
// first.
void CTableView::LayoutControls(int width, int height) {
    m_width = width;
    m_height = height;
    const int cx = width / 2;
    const int cy = height / 2;
    m_tileAnchors[0] = CPoint(cx + 20, EDGE);
    m_tileAnchors[1] = CPoint(EDGE, cy - 15);
    m_tileAnchors[2] = CPoint(cx + 20, height - EDGE);
    m_tileAnchors[3] = CPoint(width - EDGE, cy - 15);
    // Across the table's edge a window is aligned to the side it sits on, and along the edge it is
    // centred on its anchor.
    const int alignX[SEATS] = {ALIGN_CENTRE, ALIGN_START, ALIGN_CENTRE, ALIGN_END};
    const int alignY[SEATS] = {ALIGN_START, ALIGN_CENTRE, ALIGN_END, ALIGN_CENTRE};
    for (WORD seat = 0; seat < SEATS; ++seat) {
        m_tileWindows[seat].SetAnchor(m_tileAnchors[seat].x, m_tileAnchors[seat].y, alignX[seat],
                                      alignY[seat]);
    }
    // Seats: avatar, name and score beside the tile windows.
    m_ptAvatar[0] = CPoint(cx - 150, 8);
    m_ptAvatar[1] = CPoint(EDGE, cy + 45);
    m_ptAvatar[2] = CPoint(cx - 150, height - 62);
    m_ptAvatar[3] = CPoint(width - EDGE - 48, cy + 45);
    for (WORD seat = 0; seat < SEATS; ++seat) {
        const bool side = seat == 1 || seat == 3;
        m_namePoints[seat] = side ? CPoint(m_ptAvatar[seat].x + 24, m_ptAvatar[seat].y + 52)
                                  : CPoint(m_ptAvatar[seat].x - 8, m_ptAvatar[seat].y + 8);
        m_ptNickName[seat] = m_namePoints[seat];
        m_ptClock[seat] = side ? CPoint(m_ptAvatar[seat].x + 24, m_ptAvatar[seat].y - 60)
                               : CPoint(m_ptAvatar[seat].x - 130, m_ptAvatar[seat].y + 25);
        m_ptReady[seat] = side ? CPoint(m_ptAvatar[seat].x + 24, m_ptAvatar[seat].y + 100)
                               : CPoint(cx + 20, seat == 0 ? 90 : height - 95);
        m_seatChipPoints[seat] = CPoint(m_ptAvatar[seat].x + 24, m_ptAvatar[seat].y + 24);
    }
    // These two replace what the loop has set for the side seats, so they have to come after it.
    m_ptClock[1] = CPoint(EDGE + 24, cy - 100);
    m_ptClock[3] = CPoint(width - EDGE - 24, cy - 100);
    // The doors before the seats.
    m_doorFrames[0] = CRect(CPoint(cx - DOOR_WIDTH / 2, 95), CSize(DOOR_WIDTH, DOOR_HEIGHT));
    // In a client area of 1024 by 768, cy is 384, so this door starts at 130, 316 and door 3 at
    // 744, 316.
    m_doorFrames[1] = CRect(CPoint(130, cy - DOOR_HEIGHT / 2 - 20), CSize(DOOR_WIDTH, DOOR_HEIGHT));
    m_doorFrames[2] = CRect(CPoint(cx - DOOR_WIDTH / 2, height - 290), CSize(DOOR_WIDTH, DOOR_HEIGHT));
    m_doorFrames[3] =
        CRect(CPoint(width - 130 - DOOR_WIDTH, cy - DOOR_HEIGHT / 2 - 20), CSize(DOOR_WIDTH, DOOR_HEIGHT));
    for (WORD door = 0; door < SEATS; ++door) {
        // A single column is drawn to the right of its draw point, so half a chip's width to the
        // left centres it on the door.
        m_doorChipPoints[door] = CPoint(m_doorFrames[door].CenterPoint().x - CJettonControl::ChipWidth() / 2,
                                        m_doorFrames[door].CenterPoint().y);
    }
    m_wallPoint = CPoint(cx - 10, cy - 50);
    m_dealOrigin = m_wallPoint;
    m_shufflePoint = CPoint(cx, cy - 20);
    m_historyOrigin = CPoint(10, height - 150);
    // The bet panel at the bottom right, its buttons in columns to its right.
    m_betPanel = CRect(CPoint(width - 330, height - 140), CSize(150, 120));
    const int chipColumn = width - 170;
    for (int k = 0; k < CHIP_KINDS; ++k) {
        // Four buttons to a column: button 5 lands in the second column and second row, at
        // chipColumn + 58 and height - 110.
        m_btChip[k].SetWindowPos(nullptr, chipColumn + (k / 4) * 58, height - 140 + (k % 4) * 30, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER);
    }
    for (int k = 0; k < 3; ++k) {
        // Steps of 50 px put the three door buttons over the thirds of the 150 px wide bet panel.
        m_btDoor[k].SetWindowPos(nullptr, width - 330 + k * 50, height - 176, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER);
    }
    m_btSubmit.SetWindowPos(nullptr, width - 170, height - 176, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_btClear.SetWindowPos(nullptr, width - 112, height - 176, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_btAllIn.SetWindowPos(nullptr, width - 170, height - 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect start;
    m_btStart.GetClientRect(&start);
    // The size is read from the button to centre it; the zero width and height passed here are
    // ignored because of SWP_NOSIZE.
    m_btStart.SetWindowPos(nullptr, cx - start.Width() / 2, height - 150 - start.Height() / 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER);
    CRect open;
    m_btOpen.GetClientRect(&open);
    m_btOpen.SetWindowPos(nullptr, cx - open.Width() / 2, height - 150 - open.Height() / 2, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER);
    CRect toggle;
    m_btScore.GetClientRect(&toggle);
    m_btScore.SetWindowPos(nullptr, width - toggle.Width() - 10, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_btHistory.GetClientRect(&toggle);
    m_btHistory.SetWindowPos(nullptr, 10, height - toggle.Height() - 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Without the panel picture a width of 240 is assumed, so the point is still inside a window
    // of normal size.
    m_scorePanelPoint = CPoint(width - (m_scorePanel.IsNull() ? 240 : m_scorePanel.GetWidth()) - 10, 40);
    m_capDialog.CentreOn(CPoint(cx, cy));
    m_confirmDialog.CentreOn(CPoint(cx, cy));
}

// Gives the place for the next tile in the view's client coordinates: with one tile held, one
// SPACING to the right of the window's left edge.
CPoint CTableView::TileWindowOrigin(WORD seat) const {
    CRect rect;
    m_tileWindows[seat].GetWindowRect(&rect);
    ScreenToClient(&rect);
    const int count = m_tileWindows[seat].GetCardCount();
    return CPoint(rect.left + count * CCardControl::SPACING, rect.top);
}

int CTableView::DoorRank(WORD door) const {
    if (m_bankerSeat >= SEATS || door >= SEATS || door == m_bankerSeat) {
        return -1;
    }
    // With banker 2, door 3 gives 0, door 0 gives 1 and door 1 gives 2. Adding SEATS keeps the
    // dividend from going negative when the door is below the banker.
    return (door + SEATS - m_bankerSeat) % SEATS - 1;
}

// --- setters ---

void CTableView::SetGameStep(BYTE step) {
    // An unchanged value costs no repaint, so the same step can be set repeatedly.
    if (m_gameStep != step) {
        m_gameStep = step;
        Repaint();
    }
}

void CTableView::SetBankerSeat(WORD seat) {
    if (m_bankerSeat != seat) {
        m_bankerSeat = seat;
        Repaint();
    }
}

void CTableView::SetActiveDoor(WORD seat) {
    // The rank depends on the banker, so SetBankerSeat has to come first. The pictures are set
    // even for an unchanged seat, as the banker may have moved since.
    const int rank = DoorRank(seat);
    const UINT image = rank == 0   ? IDB_CHIP_NEXT
                       : rank == 1 ? IDB_CHIP_OPPOSITE
                       : rank == 2 ? IDB_CHIP_PREVIOUS
                                   : 0;
    // The banker's own seat or an invalid one has rank -1 and leaves the present pictures on the
    // buttons.
    if (image != 0) {
        for (CSkinButton& button : m_btChip) {
            button.SetButtonImage(image, AfxGetInstanceHandle(), false, false);
        }
    }
    if (m_activeDoor != seat) {
        m_activeDoor = seat;
        Repaint();
    }
}

void CTableView::SetWaitMark(WORD seat, bool set) {
    // The mark is stored as a number, so it is turned into a bool before it is compared with set.
    if (seat < SEATS && (m_waitMarks[seat] != 0) != set) {
        m_waitMarks[seat] = set ? 1 : 0;
        Repaint();
    }
}

void CTableView::SetOpenWaitMark(WORD seat, bool set) {
    if (seat < SEATS && (m_openWaitMarks[seat] != 0) != set) {
        m_openWaitMarks[seat] = set ? 1 : 0;
        Repaint();
    }
}

void CTableView::SetStartTile(BYTE tile) {
    if (m_startTile != tile) {
        m_startTile = tile;
        Repaint();
    }
}

void CTableView::SetWallRemaining(BYTE count) {
    if (m_wallRemaining != count) {
        m_wallRemaining = count;
        Repaint();
    }
}

void CTableView::SetHistoryTiles(const BYTE tiles[], int count) {
    if (tiles == nullptr) {
        std::fill(std::begin(m_historyTiles), std::end(m_historyTiles), 0);
        m_historyCount = 0;
    } else {
        // All 36 slots are copied whatever count says, so the caller has to pass a full array,
        // laid out as PlaceHistoryTiles leaves it. count is only stored, held within 0 to 36.
        std::copy_n(tiles, HISTORY_SLOTS, m_historyTiles);
        m_historyCount = std::clamp(count, 0, HISTORY_SLOTS);
    }
    Repaint();
}

void CTableView::SetDoorCap(INT64 amount) {
    if (m_doorCap != amount) {
        m_doorCap = amount;
        Repaint();
    }
}

void CTableView::SetHistoryScore(WORD seat, const tagHistoryScore* record) {
    if (seat < SEATS) {
        // Only the pointer is kept, so the record has to stay alive until it is replaced or
        // ResetGameView drops it. Its scores can change behind the same pointer, so the repaint
        // does not depend on a comparison.
        m_historyScores[seat] = record;
        Repaint();
    }
}

void CTableView::SetDoorBet(WORD seat, WORD door, INT64 amount) {
    if (seat >= SEATS || door >= SEATS) {
        return;
    }
    // The door's stack is shared by all seats, so only the change goes into it: a bet raised from
    // 300 to 500 lifts a stack of 1000 to 1200. Setting the same amount again adds nothing.
    const INT64 difference = orvanta::SaturatingSub(amount, m_bets[seat][door]);
    m_bets[seat][door] = amount;
    m_doorStacks[door].SetAmount(
        std::max<INT64>(0, orvanta::SaturatingAdd(m_doorStacks[door].GetAmount(), difference)));
    Repaint();
}

void CTableView::AddPendingBet(WORD door, INT64 amount) {
    if (door >= SEATS) {
        return;
    }
    // A positive amount is added to the door's pending bet; zero or a negative one clears it.
    m_pendingBets[door] = amount <= 0 ? 0 : orvanta::SaturatingAdd(m_pendingBets[door], amount);
    Repaint();
}

void CTableView::ShowBetControls(bool show) {
    m_betControlsShown = show;
    const int command = show ? SW_SHOW : SW_HIDE;
    for (CSkinButton* button :
         {&m_btSubmit, &m_btAllIn, &m_btClear, &m_btDoor[0], &m_btDoor[1], &m_btDoor[2]}) {
        button->ShowWindow(command);
    }
    for (CSkinButton& button : m_btChip) {
        button.ShowWindow(command);
    }
    Repaint();
}

void CTableView::EnableChipButton(int kind, bool enable) {
    // Enabling is separate from showing: a chip button keeps this state while ShowBetControls
    // hides and shows it. A kind out of range is ignored.
    if (kind >= 0 && kind < CHIP_KINDS) {
        m_btChip[kind].EnableWindow(enable ? TRUE : FALSE);
    }
}

} // namespace Kelsary
