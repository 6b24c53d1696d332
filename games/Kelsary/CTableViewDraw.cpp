// The table's drawing, back to front.
#include "CTableView.h"

#include "SaturatingMath.h"
#include "classlib/CString.h"

namespace Kelsary {

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
// Passed to TransDrawImage as the colour to leave out, so magenta parts of those pictures stay
// transparent.
constexpr COLORREF KEY = RGB(255, 0, 255);
constexpr COLORREF CAP_COLOUR = 0xFFFFFA;
constexpr COLORREF STEP_COLOUR = 0x00FF80;
// A COLORREF holds blue in its high byte, so these are a light red, a yellow and a light green.
// The index is the rank of the betting seat, as in RANK_OFFSETS.
constexpr COLORREF RANK_COLOURS[3] = {0x6666FF, 0x32FFFF, 0x66FF66};
// Distance from the top of the door frame, 15 pixels apart, so three players' bets on one door
// stand below each other.
constexpr int RANK_OFFSETS[3] = {15, 30, 45};
constexpr int HISTORY_COLUMNS = 9;
constexpr int HISTORY_CELL_WIDTH = 15;
constexpr int HISTORY_CELL_HEIGHT = 30;
constexpr int SCORE_ROW = 19;

} // namespace

// 9999 is written out in full, 10000 becomes 1万 and 25999 becomes 2万.
CString CTableView::CapCaption(INT64 cap) {
    CString text;
    if (cap >= 10000) {
        text.Format(u"每门最大下注:%I64d万", cap / 10000);
    } else {
        text.Format(u"每门最大下注:%I64d", cap);
    }
    return text;
}

void CTableView::DrawOutlined(CDC* dc, CFont& font, LPCWSTR text, COLORREF colour, int x, int y, UINT align) {
    m_texts.Draw(dc, font, text, colour, BLACK, x, y, align);
}

// The order decides what covers what: overlays and the step text come last. Background mode and
// font are put back at the end, so the caller gets the device context as it was.
void CTableView::DrawTableView(CDC* dc, int width, int height) {
    // 1. the cloth and the table
    DrawViewImage(dc, m_background, 0);
    DrawViewImage(dc, m_tableCentre, 1);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&m_textFont);
    DrawSeats(dc);                                          // 2
    DrawWaitClocks(dc);                                     // 3
    DrawWall(dc);                                           // 4
    DrawBetPanel(dc);                                       // 5
    DrawDoors(dc);                                          // 6
    if (m_shuffleFrames != 0 && !m_shuffleStrip.IsNull()) { // 7
        // The strip holds its frames side by side. The source x picks the current one, and half a
        // frame is taken off to centre it on the point.
        const int frameWidth = m_shuffleStrip.GetWidth() / SHUFFLE_FRAMES;
        m_shuffleStrip.DrawImage(dc, m_shufflePoint.x - frameWidth / 2,
                                 m_shufflePoint.y - m_shuffleStrip.GetHeight() / 2, frameWidth,
                                 m_shuffleStrip.GetHeight(), m_shuffleFrame * frameWidth, 0);
    }
    DrawChips(dc);                                     // 8
    DrawDoorBets(dc);                                  // 9
    // A tile may already be queued while chips still move; it appears when they are done.
    if (m_dealQueue.GetCount() > 0 && !m_chipMoving) { // 10
        CCardControl::DrawTile(*dc, m_dealCurrent.x, m_dealCurrent.y, 0, false);
    }
    if (m_showScorePanel) { // 11
        DrawScorePanel(dc);
    }
    if (m_showHistory) { // 12
        DrawHistory(dc, height);
    }
    DrawStepText(dc, width, height); // 13
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
}

void CTableView::DrawSeats(CDC* dc) {
    for (WORD seat = 0; seat < SEATS; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        if (user == nullptr) {
            continue;
        }
        const CPoint name = m_namePoints[seat];
        const UINT align = seat == 3 ? TA_RIGHT : seat == 1 ? TA_LEFT : TA_RIGHT;
        const int x = seat == 1 ? name.x - 24 : seat == 3 ? name.x + 24 : name.x;
        DrawOutlined(dc, m_textFont, user->GetNickName(), WHITE, x, name.y, align);
        CString score;
        score.Format(u"%I64d", user->GetUserScore());
        DrawOutlined(dc, m_textFont, score, WHITE, x, name.y + 18, align);
        DrawUserAvatar(dc, m_ptAvatar[seat].x, m_ptAvatar[seat].y, user);
        const WORD clock = GetUserClock(seat);
        // In these two steps DrawWaitClocks draws the clocks by its marks, so drawing them here as
        // well would show them twice.
        if (clock != 0 && m_gameStep != STEP_CONFIRM_CAP && m_gameStep != STEP_OPENING) {
            const int shift = seat == OWN_SEAT && m_gameStep == STEP_BETTING ? 20 : 0;
            DrawUserClock(dc, m_ptClock[seat].x - shift, m_ptClock[seat].y, clock);
        }
        if (user->GetUserStatus() == US_READY) {
            DrawUserReady(dc, m_ptReady[seat].x, m_ptReady[seat].y);
        }
    }
}

void CTableView::DrawWaitClocks(CDC* dc) {
    if (m_gameStep != STEP_CONFIRM_CAP && m_gameStep != STEP_OPENING) {
        return;
    }
    // The player's own countdown stands for the marked seats too. With no time on it, or nobody in
    // the own seat, no clock is drawn.
    const WORD clock = GetUserClock(OWN_SEAT);
    if (GetClientUserItem(OWN_SEAT) == nullptr || clock == 0) {
        return;
    }
    // Confirming the cap and opening the tiles keep separate marks, so one set does not disturb
    // the other.
    const BYTE* marks = m_gameStep == STEP_CONFIRM_CAP ? m_waitMarks : m_openWaitMarks;
    for (WORD seat = 0; seat < SEATS; ++seat) {
        if (marks[seat] != 0 && GetClientUserItem(seat) != nullptr) {
            DrawUserClock(dc, m_ptClock[seat].x, m_ptClock[seat].y, clock);
        }
    }
}

void CTableView::DrawWall(CDC* dc) {
    // Nothing is drawn before a banker is known, during the shuffle, or while both the count and
    // the start tile are 0.
    if (m_bankerSeat == NO_SEAT || m_shuffleFrames != 0 || (m_wallRemaining == 0 && m_startTile == 0)) {
        return;
    }
    const int cell = CCardControl::CellWidth();
    // One cell and 12 pixels to the left of the wall. The tile lies face down until its value is
    // known.
    CCardControl::DrawTile(*dc, m_wallPoint.x - cell - 12, m_wallPoint.y, m_startTile, m_startTile != 0);
    // Two backs for nine tiles, remainder dropped: 40 tiles give 4 * 2 = 8 backs, and fewer than 9
    // give none.
    const int backs = m_wallRemaining / 9 * 2;
    for (int i = 0; i < backs; ++i) {
        // Each back lies 2 pixels above the one before and is drawn over it, which makes the pile
        // look stacked.
        CCardControl::DrawTile(*dc, m_wallPoint.x, m_wallPoint.y - 2 * i, 0, false);
    }
}

void CTableView::DrawBetPanel(CDC* dc) {
    if (!m_betControlsShown) {
        return;
    }
    if (!m_betPanelPicture.IsNull()) {
        m_betPanelPicture.TransDrawImage(dc, m_betPanel.left, m_betPanel.top, KEY);
    }
    const int rank = DoorRank(m_activeDoor);
    // With rank -1 there is no indicator cell to pick, and the pending amount is left out too.
    if (rank < 0) {
        return;
    }
    if (!m_doorIndicator.IsNull()) {
        const int frameWidth = m_doorIndicator.GetWidth() / 3;
        m_doorIndicator.TransDrawImage(dc, m_betPanel.CenterPoint().x - frameWidth / 2, m_betPanel.top + 20,
                                       frameWidth, m_doorIndicator.GetHeight(), rank * frameWidth, 0, KEY);
    }
    CString pending;
    pending.Format(u"%I64d", m_pendingBets[m_activeDoor]);
    DrawOutlined(dc, m_amountFont, pending, RGB(255, 230, 80), m_betPanel.CenterPoint().x,
                 m_betPanel.top + 70, TA_CENTER);
}

void CTableView::DrawDoors(CDC* dc) {
    if (m_bankerSeat >= SEATS) {
        return;
    }
    // Drawn before the frames, so just its border of 4 pixels on each side stands out around the
    // active door.
    if (m_activeDoor < SEATS && !m_addFrameBack.IsNull()) {
        const CRect& door = m_doorFrames[m_activeDoor];
        m_addFrameBack.DrawImage(dc, door.left - 4, door.top - 4, door.Width() + 8, door.Height() + 8, 0, 0,
                                 m_addFrameBack.GetWidth(), m_addFrameBack.GetHeight());
    }
    // Counts from the banker, because k also picks the label cell. With banker 3, seats 3, 0, 1
    // and 2 get cells 0, 1, 2 and 3.
    for (int k = 0; k < SEATS; ++k) {
        const WORD seat = NextSeat(m_bankerSeat, k);
        const CRect& door = m_doorFrames[seat];
        if (!m_addFrame.IsNull()) {
            m_addFrame.DrawImage(dc, door.left, door.top, door.Width(), door.Height(), 0, 0,
                                 m_addFrame.GetWidth(), m_addFrame.GetHeight());
        }
        if (!m_postName.IsNull()) {
            const int labelWidth = m_postName.GetWidth() / SEATS;
            m_postName.DrawImage(dc, door.CenterPoint().x - labelWidth / 2, door.top + 4, labelWidth,
                                 m_postName.GetHeight(), k * labelWidth, 0);
        }
    }
    // Tags the seated players other than the banker with the colour cell of their rank, which ties
    // a player to the bet colours on the doors.
    for (WORD seat = 0; seat < SEATS; ++seat) {
        const int rank = DoorRank(seat);
        if (rank < 0 || GetClientUserItem(seat) == nullptr || m_userColour.IsNull()) {
            continue;
        }
        const int frame = rank == 1 ? 1 : rank == 2 ? 2 : 0;
        const int tagWidth = m_userColour.GetWidth() / 3;
        // Seat 3 is on the right, so its tag goes to the left of the avatar; the others have it 50
        // pixels right of the avatar's left edge.
        const int x = seat == 3 ? m_ptAvatar[seat].x - tagWidth - 2 : m_ptAvatar[seat].x + 50;
        m_userColour.DrawImage(dc, x, m_ptAvatar[seat].y, tagWidth, m_userColour.GetHeight(),
                               frame * tagWidth, 0);
    }
    if (m_doorCap > 0) {
        DrawOutlined(dc, m_textFont, CapCaption(m_doorCap), CAP_COLOUR, 10, 10, TA_LEFT);
    }
    // Sums landed bets from m_bets, so chips in flight are missing until they arrive, and the
    // total shrinks as a settlement clears doors.
    INT64 total = 0;
    for (WORD seat = 0; seat < SEATS; ++seat) {
        if (seat == m_bankerSeat) {
            continue;
        }
        for (WORD door = 0; door < SEATS; ++door) {
            total = orvanta::SaturatingAdd(total, m_bets[seat][door]);
        }
    }
    if (total > 0) {
        CString text;
        text.Format(u"下注总数:%s", static_cast<LPCWSTR>(GroupedDigits(total)));
        DrawOutlined(dc, m_textFont, text, CAP_COLOUR, 10, 27, TA_LEFT);
    }
}

void CTableView::DrawChips(CDC* dc) {
    // Moving chips come first and therefore pass beneath the stacks on the doors.
    for (int slot = 0; slot < CHIP_MOVERS; ++slot) {
        if (m_movers[slot].frames != 0) {
            m_moverStacks[slot].Draw(dc, m_movers[slot].current.x, m_movers[slot].current.y, false);
        }
    }
    for (WORD door = 0; door < SEATS; ++door) {
        m_doorStacks[door].Draw(dc, m_doorChipPoints[door].x, m_doorChipPoints[door].y, true);
    }
}

// Colour and line follow the seat that bets, not the door. With banker 2, seat 0 has rank 1, so
// its bet on door 3 is yellow and 30 pixels below the top of that door's frame.
void CTableView::DrawDoorBets(CDC* dc) {
    if (m_bankerSeat >= SEATS) {
        return;
    }
    for (WORD seat = 0; seat < SEATS; ++seat) {
        const int seatRank = DoorRank(seat);
        if (seatRank < 0) {
            continue;
        }
        for (WORD door = 0; door < SEATS; ++door) {
            if (DoorRank(door) < 0 || m_bets[seat][door] <= 0) {
                continue;
            }
            const CRect& frame = m_doorFrames[door];
            DrawOutlined(dc, m_textFont, GroupedDigits(m_bets[seat][door]), RANK_COLOURS[seatRank],
                         frame.left + 6, frame.top + RANK_OFFSETS[seatRank], TA_LEFT);
        }
    }
}

void CTableView::DrawScorePanel(CDC* dc) {
    // The fallback width keeps the columns usable without the picture: 240 gives centres at 40,
    // 120 and 200.
    const int panelWidth = m_scorePanel.IsNull() ? 240 : m_scorePanel.GetWidth();
    if (!m_scorePanel.IsNull()) {
        m_scorePanel.BitBlt(dc->GetSafeHdc(), m_scorePanelPoint.x, m_scorePanelPoint.y);
    }
    const int columns[3] = {panelWidth / 6, panelWidth / 2, panelWidth * 5 / 6};
    // Counted apart from the seat, so an empty seat or a missing record leaves no gap.
    int row = 0;
    for (WORD seat = 0; seat < SEATS; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        const tagHistoryScore* record = m_historyScores[seat];
        if (user == nullptr || record == nullptr) {
            continue;
        }
        const int y = m_scorePanelPoint.y + 28 + row * SCORE_ROW;
        CString last;
        last.Format(u"%I64d", record->lLastScore);
        CString total;
        total.Format(u"%I64d", record->lTotalScore);
        // These are pointers into the strings above, which must live until the row is drawn.
        const LPCWSTR texts[3] = {user->GetNickName(), last, total};
        for (int column = 0; column < 3; ++column) {
            DrawOutlined(dc, m_textFont, texts[column], WHITE, m_scorePanelPoint.x + columns[column], y,
                         TA_CENTER);
        }
        ++row;
    }
}

void CTableView::DrawHistory(CDC* dc, int height) {
    // The row is taken from the height being drawn, 150 pixels above the bottom edge; x comes from
    // the layout.
    const CPoint origin(m_historyOrigin.x, height - 150);
    for (int slot = 0; slot < HISTORY_SLOTS; ++slot) {
        // Fills rows of nine from the left: slot 10 lands in column 1 of row 1, 15 pixels right
        // and 30 below the origin.
        const int x = origin.x + (slot % HISTORY_COLUMNS) * HISTORY_CELL_WIDTH;
        const int y = origin.y + (slot / HISTORY_COLUMNS) * HISTORY_CELL_HEIGHT;
        if (m_historyTiles[slot] != 0) {
            CCardControl::DrawTile(*dc, x, y, HISTORY_CELL_WIDTH, HISTORY_CELL_HEIGHT, m_historyTiles[slot],
                                   true);
        }
    }
    // Goes over the tiles, so the picture must leave them visible.
    if (!m_historyCard.IsNull()) {
        m_historyCard.DrawImage(dc, origin.x, origin.y);
    }
}

void CTableView::DrawStepText(CDC* dc, int width, int height) {
    CString text;
    switch (m_gameStep) {
    case STEP_PICK_CAP:
        text = u"等待庄家选择最大门注";
        break;
    case STEP_CONFIRM_CAP:
        text = u"等待闲家确认最大门注";
        break;
    case STEP_BETTING:
        // The first seat with a running clock is taken as the one to bet. If that is the player's
        // own seat, or nobody sits there, no text appears.
        for (WORD seat = 0; seat < SEATS; ++seat) {
            if (GetUserClock(seat) == 0) {
                continue;
            }
            IClientUserItem* user = GetClientUserItem(seat);
            if (seat != OWN_SEAT && user != nullptr) {
                text.Format(u"等待[%s]下注", user->GetNickName());
            }
            break;
        }
        break;
    case STEP_OPENING:
        text = u"等待玩家开牌";
        break;
    default:
        break;
    }
    // Also the way out for STEP_NONE, which sets no text.
    if (text.IsEmpty()) {
        return;
    }
    DrawOutlined(dc, m_stepFont, text, STEP_COLOUR, width / 2, height - 183, TA_CENTER);
}

} // namespace Kelsary
