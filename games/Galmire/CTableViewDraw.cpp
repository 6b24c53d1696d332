// The table's paint: every step in the order the table is drawn.
#include "CTableView.h"

#include "Mahjong/CTileResource.h"
#include "OutlinedText/DrawOutlinedText.h"

#include <algorithm>
#include <cstdio>

namespace Galmire {

namespace {

// COLORREF stores its bytes as 0x00BBGGRR, so the literals below read backwards from the usual
// RRGGBB. LEVEL_COLOUR 0x00FFFF has red and green at 255 and blue at 0, which is yellow and not
// cyan.
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF LEVEL_COLOUR = 0x00FFFF;
constexpr COLORREF TIPS_COLOUR = 0x60E7E6;
constexpr COLORREF FACE_PANEL_COLOUR = 0xFAFAFA;
constexpr COLORREF TASK_COLOUR = 0x0AFAFA;
// Fixed view coordinates, 335 pixels wide and 15 high. Unlike the panels placed from width and
// height, this band doesn't move when the view is resized.
constexpr RECT TIPS_BAND{389, 657, 724, 672};
constexpr int DIGIT_CELLS = 10;
constexpr int ARROW_CELLS = 4;
constexpr int FLAG_CELLS = 4;
// These are the size on screen and also the stride between columns of the face-tile sheet, so they
// must match the picture.
constexpr int FACE_WIDTH = 30;
constexpr int FACE_HEIGHT = 44;
constexpr int BONUS_WIDTH = 430;
constexpr int BONUS_HEIGHT = 320;

// The column of a tile in the face-tile sheet: value + 9 x suit for the suits, value + 27 for honours.
int FaceColumn(BYTE tile) {
    // Suit 2 with value 4 gives column 22, which DrawFacePanel reads from source x 22 * 30 = 660.
    // An honour with value 4 gives column 31.
    const int suit = Mahjong::TileSuit(tile);
    const int value = Mahjong::TileValue(tile);
    return suit < Mahjong::SUIT_HONOURS ? suit * 9 + value : value + 27;
}

// The action picture of a code: chi, pung, kong, ready hand, win; -1 for none.
int ActionPicture(BYTE action) {
    // The first match wins, so a code holding both the pung and the win bit gives 1, not 4. The
    // results index m_actionPictures, whose pictures must stay in this same order. DrawActions
    // tests for -1 before it uses the index.
    if ((action & Mahjong::ACTION_CHI_ANY) != 0) {
        return 0;
    }
    if ((action & Mahjong::ACTION_PUNG) != 0) {
        return 1;
    }
    if ((action & Mahjong::ACTION_KONG) != 0) {
        return 2;
    }
    if ((action & Mahjong::ACTION_LISTEN) != 0) {
        return 3;
    }
    if ((action & Mahjong::ACTION_WIN) != 0) {
        return 4;
    }
    return -1;
}

// The parameter is long long so that scores, levels and task values of narrower types widen on the
// call and match the %lld that Format reads.
CString Number(long long value) {
    CString text;
    text.Format(u"%lld", value);
    return text;
}

} // namespace

// The sheet is one horizontal row of equally wide cells, counted from 0. In a sheet 200 pixels
// wide with 10 cells, each is 20 wide and cell 3 is copied from source x 60. The cell isn't
// range-checked here, so callers must pass 0 to cells - 1.
void CTableView::DrawCell(CDC* dc, CPngImage& picture, int cells, int cell, int x, int y) {
    const int width = picture.GetWidth() / cells;
    picture.DrawImage(dc, x, y, width, picture.GetHeight(), cell * width, 0);
}

// Each step paints over the ones before it, so the order of calls is also the stacking order. The
// tile controls must come before the discard marker, which lies on a tile, and the effects come
// last to cover everything else.
void CTableView::DrawTableView(CDC* dc, int width, int height) {
    DrawViewImage(dc, m_background, 0);
    // Centred horizontally. The added 8 pushes the lowest 8 rows of the panel below the bottom
    // edge of the view.
    m_bottomPanel.DrawImage(dc, (width - m_bottomPanel.GetWidth()) / 2,
                            height - m_bottomPanel.GetHeight() + 8);
    DrawSeats(dc, width, height);
    DrawTips(dc);
    DrawFacePanel(dc, height);
    DrawBankerMarks(dc);
    DrawLeftTiles(dc, width, height);
    DrawTileControls(dc);
    DrawTurnTips(dc, width, height);
    DrawListenFlags(dc);
    DrawDiscardMarker(dc);
    DrawActions(dc, width, height);
    DrawTasks(dc, width, height);
    DrawEffects(dc, width, height);
}

// A seat without a user is skipped whole, so it gets no avatar, clock or trustee flag either. The
// own seat's details show at all times, the opponent's just while a game runs.
void CTableView::DrawSeats(CDC* dc, int width, int height) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        if (user == nullptr) {
            continue;
        }
        const auto direction = seat == TOP_SEAT ? enAvatorFaceDown : enAvatorFaceUp;
        DrawUserDynamicAvatar(dc, m_ptDynamicAvatar[seat].x, m_ptDynamicAvatar[seat].y, user->GetUserGender(),
                              seat, direction);
        if (seat == OWN_SEAT) {
            DrawOwnInfo(dc, user, width, height);
        } else if (m_cbGameRunning != 0) {
            DrawOpponentInfo(dc, user);
        }
        // A zero clock means that no countdown runs for this seat. The clock is drawn at the same
        // central place for either seat, and the seat is passed on only to aim the arrow.
        const WORD seconds = GetUserClock(seat);
        if (m_cbGameRunning != 0 && seconds != 0) {
            DrawClock(dc, width, height, seconds);
            DrawArrow(dc, width, height, seat);
        }
        if (m_cbTrusteeFlag[seat] != 0) {
            m_trusteeFlag.DrawImage(dc, m_ptTrustee[seat].x, m_ptTrustee[seat].y);
        }
    }
}

void CTableView::DrawOwnInfo(CDC* dc, IClientUserItem* user, int width, int height) {
    const CPoint p = m_ptOwnInfo;
    // Keeps the font that was in the DC on entry. The second SelectObject below would return
    // m_infoFont, so its result is dropped and this one is restored at the end.
    CFont* previous = dc->SelectObject(&m_infoFont);
    dc->SetBkMode(TRANSPARENT);
    // With TA_RIGHT the x given is the right edge of the text, so a longer name grows to the left
    // and stays clear of the scores.
    dc->SetTextAlign(TA_RIGHT);
    DrawOutlinedText(dc, user->GetNickName(), WHITE, BLACK, p.x + 20, p.y - 18);
    DrawOutlinedText(dc, GetLevelDescribe(user), WHITE, BLACK, p.x + 20, p.y + 5);
    dc->SetTextAlign(TA_LEFT);
    DrawOutlinedText(dc, Number(user->GetUserScore()), WHITE, BLACK, p.x + 100, p.y + 5);
    DrawOutlinedText(dc, Number(m_lOwnGameScore), WHITE, BLACK, p.x + 260, p.y + 5);
    dc->SelectObject(&m_levelFont);
    dc->SetTextAlign(TA_CENTER);
    DrawOutlinedText(dc, Number(GetLevelNum(user)), LEVEL_COLOUR, BLACK, p.x - 80, p.y - 28);
    // Alignment belongs to the DC and outlives this method. DrawText, which later steps use, needs
    // TA_LEFT to place its text properly.
    dc->SetTextAlign(TA_LEFT);
    dc->SelectObject(previous);
    m_net[0].DrawImage(dc, width / 2 + 223, height - 43);
}

// Everything hangs on the top seat's avatar, whichever user is passed, so the layout has room for
// one opponent.
void CTableView::DrawOpponentInfo(CDC* dc, IClientUserItem* user) {
    const CPoint q = m_ptAvatar[TOP_SEAT];
    m_infoPanel.DrawImage(dc, q.x - 112, q.y + 85);
    CFont* previous = dc->SelectObject(&m_opponentFont);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_CENTER);
    DrawOutlinedText(dc, Number(GetLevelNum(user)), WHITE, BLACK, q.x - 53, q.y + 93);
    DrawOutlinedText(dc, user->GetNickName(), WHITE, BLACK, q.x - 52, q.y + 112);
    dc->SetTextAlign(TA_LEFT);
    dc->SelectObject(previous);
    m_net[0].DrawImage(dc, q.x - 35, q.y + 93);
}

void CTableView::DrawClock(CDC* dc, int width, int height, WORD seconds) {
    const int x = width / 2;
    const int y = height / 2;
    m_clockBack.DrawImage(dc, x + 12 - m_clockBack.GetWidth() / 2, y + 65 - m_clockBack.GetHeight() / 2);
    // The digits are laid out from right to left because repeated division yields the units first.
    // The count is needed beforehand to find where the units cell goes.
    const int cellWidth = m_clockDigits.GetWidth() / DIGIT_CELLS;
    const int cellHeight = m_clockDigits.GetHeight();
    int digits = 0;
    // The test on digits makes the value 0 count as one digit; 15 counts as two.
    for (WORD rest = seconds; rest > 0 || digits == 0; rest /= 10) {
        ++digits;
    }
    // Left edge of the units cell for a row centred on x + 12. With cells 20 wide and 15 seconds,
    // the 5 goes to x + 12 and the 1 to x - 6, since each step back is 2 pixels short of a cell
    // and neighbours overlap.
    int digitX = x + 12 + digits * cellWidth / 2 - cellWidth;
    for (WORD rest = seconds; digits-- > 0; rest /= 10) {
        DrawCell(dc, m_clockDigits, DIGIT_CELLS, rest % 10, digitX, y + 66 - cellHeight / 2);
        digitX -= cellWidth - 2;
    }
}

void CTableView::DrawArrow(CDC* dc, int width, int height, WORD clockSeat) {
    // The seat whose turn it is takes precedence; the seat that owns the clock stands in while
    // m_wCurrentSeat holds no valid seat.
    const WORD seat = m_wCurrentSeat < SEAT_COUNT ? m_wCurrentSeat : clockSeat;
    const int arrowHeight = m_arrow.GetHeight();
    if (seat == TOP_SEAT) {
        DrawCell(dc, m_arrow, ARROW_CELLS, 0, width / 2, height / 2 - 2 * arrowHeight + 71);
    } else {
        DrawCell(dc, m_arrow, ARROW_CELLS, 2, width / 2, height / 2 + arrowHeight + 60);
    }
}

void CTableView::DrawTips(CDC* dc) {
    CFont* previous = dc->SelectObject(&m_infoFont);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(TIPS_COLOUR);
    dc->SetTextAlign(TA_LEFT);
    // DrawText takes a non-const rectangle, so the constant band is copied first. Format 0 means
    // left and top aligned, and text that doesn't fit is clipped to the band.
    CRect band(TIPS_BAND);
    dc->DrawText(m_tickerText, &band, 0);
    dc->SelectObject(previous);
}

void CTableView::DrawFacePanel(CDC* dc, int height) {
    const int top = height / 2 - m_faceBack.GetHeight() / 2;
    m_faceBack.DrawImage(dc, 40, top);
    // Five tile backs run from x 64 to 184. The second loop paints over them 10 pixels higher, so
    // their lower edges stay visible.
    for (int k = 0; k < FACE_TILE_COUNT; ++k) {
        m_faceTileBack.DrawImage(dc, 64 + 30 * k, top + 30);
    }
    for (int i = 0; i < FACE_TILE_COUNT; ++i) {
        const BYTE tile = m_cbFaceTiles[i];
        // Filled from right to left: tile 0 stands at x 184 and tile 4 at x 64. A zero tile isn't
        // turned up yet and shows its back.
        const int x = 184 - 30 * i;
        if (tile == 0) {
            m_faceTileBack.DrawImage(dc, x, top + 20);
        } else {
            m_faceTiles.DrawImage(dc, x, top + 20, FACE_WIDTH, FACE_HEIGHT, FaceColumn(tile) * FACE_WIDTH, 0);
        }
    }
    CString text;
    text.Format(u"1番%lld币", static_cast<long long>(m_lCellScore));
    CFont* previous = dc->SelectObject(&m_infoFont);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(FACE_PANEL_COLOUR);
    CRect band(150, top + 95, 260, top + 145);
    dc->DrawText(text, &band, DT_LEFT);
    dc->SelectObject(previous);
}

void CTableView::DrawBankerMarks(CDC* dc) {
    // A seat out of range means there is no banker, and then neither seat is marked.
    if (m_wBankerSeat >= SEAT_COUNT) {
        return;
    }
    const WORD other = static_cast<WORD>((m_wBankerSeat + 1) % SEAT_COUNT);
    DrawCell(dc, m_userFlag, FLAG_CELLS, 0, m_ptBanker[m_wBankerSeat].x, m_ptBanker[m_wBankerSeat].y);
    DrawCell(dc, m_userFlag, FLAG_CELLS, 2, m_ptBanker[other].x, m_ptBanker[other].y);
}

void CTableView::DrawLeftTiles(CDC* dc, int width, int height) {
    const CPoint at = LeftTilesAt(width, height);
    m_leftTilesTip.DrawImage(dc, at.x, at.y);
    const int cellWidth = m_leftTilesDigits.GetWidth() / DIGIT_CELLS;
    const int y = at.y + (m_leftTilesTip.GetHeight() - m_leftTilesDigits.GetHeight()) / 2;
    // The units digit has a fixed place and the tens digit goes to its left. Both are drawn even
    // below ten, so 7 tiles read as 07; from 100 on, just the last two digits would show.
    const int units = at.x + 110;
    DrawCell(dc, m_leftTilesDigits, DIGIT_CELLS, m_cbLeftTiles % 10, units, y);
    DrawCell(dc, m_leftTilesDigits, DIGIT_CELLS, (m_cbLeftTiles / 10) % 10, units - (cellWidth - 2), y);
}

void CTableView::DrawTileControls(CDC* dc) {
    // The count is capped at the five face tiles, so a larger value can't make the marks reach
    // past them. The table, weave and hand controls receive the marks; the discard and user
    // controls are drawn without them.
    const Mahjong::TileMarks marks{m_cbFaceTiles, std::min<BYTE>(m_cbFaceCount, FACE_TILE_COUNT)};
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_discardTileControl[seat].DrawTileControl(dc);
        m_tableTileControl[seat].DrawTileControl(dc, marks);
        for (Mahjong::CWeaveTileControl& weave : m_weaveTileControl[seat]) {
            weave.DrawTileControl(dc, marks);
        }
    }
    m_userTileControl.DrawTileControl(dc);
    m_handTileControl.DrawTileControl(dc, marks);
}

void CTableView::DrawTurnTips(CDC* dc, int width, int height) {
    // The discard tip wins when both flags are set, so one tip at most is shown.
    CPngImage* tip = m_cbDiscardTip != 0 ? &m_outCardTip : m_cbWaitTip != 0 ? &m_waitTip : nullptr;
    if (tip != nullptr) {
        tip->DrawImage(dc, (width - tip->GetWidth()) / 2, height - 190);
    }
}

void CTableView::DrawListenFlags(CDC* dc) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        if (m_cbListenFlag[seat] != 0) {
            const CPoint mark = m_ptListen[seat];
            m_listenFlag.DrawImage(dc, mark.x - m_listenFlag.GetWidth() / 2,
                                   mark.y - m_listenFlag.GetHeight() / 2 - 60);
        }
    }
}

void CTableView::DrawDiscardMarker(CDC* dc) {
    if (m_wMarkerSeat >= SEAT_COUNT) {
        return;
    }
    // The position is asked for on each paint, so the marker follows the latest discard without
    // being stored here.
    const CPoint at = m_discardTileControl[m_wMarkerSeat].GetLastDiscardPos();
    DrawCell(dc, m_discardMarker, MARKER_FRAMES, m_cbMarkerFrame, at.x, at.y);
}

void CTableView::DrawActions(CDC* dc, int width, int height) {
    for (WORD i = 0; i < SEAT_COUNT; ++i) {
        const int picture = ActionPicture(m_cbUserAction[i]);
        // An action picture goes to the same central spot whichever seat acted. While it shows, it
        // replaces that seat's large tile; a seat without a picture still shows its own.
        if (m_cbActionRunning != 0 && picture >= 0) {
            DrawCell(dc, m_actionPictures[picture], ACTION_FRAMES, m_cbActionFrame, width / 2 - 90,
                     height / 2 - 100);
        } else if (m_wLargeTileSeat == i) {
            const int x = width / 2 - 25;
            // The top seat's tile is measured from the top of the view and the own seat's from the
            // bottom, so each keeps its distance from its own edge.
            const int y = i == TOP_SEAT ? 250 : height - 280;
            m_outCardBack.DrawImage(dc, x, y);
            Mahjong::g_TileResource.HandStrip().DrawTile(dc, m_cbLargeTile, x + 15, y + 13);
        }
    }
}

void CTableView::DrawTasks(CDC* dc, int width, int height) {
    m_taskPanel.DrawImage(dc, width / 2 + 314, height / 2 + 171);
    CFont* previous = dc->SelectObject(&m_opponentFont);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_LEFT);
    for (int k = 0; k < TASK_COUNT; ++k) {
        // A value of 0 hides the line, but y depends on k, so the other lines keep their rows at
        // 178, 202 and 226 below the middle.
        if (m_lTaskValue[k] == 0) {
            continue;
        }
        const int y = height / 2 + 178 + 24 * k;
        DrawOutlinedText(dc, m_szTaskText[k], TASK_COLOUR, BLACK, width / 2 + 420, y);
        DrawOutlinedText(dc, Number(m_lTaskValue[k]), TASK_COLOUR, BLACK, width / 2 + 470, y);
    }
    dc->SelectObject(previous);
}

void CTableView::DrawEffects(CDC* dc, int width, int height) {
    // Both effects read the same m_cbEffectFrame. The bonus uses it to pick a picture 430 pixels
    // wide, so frame 2 starts at source x 860.
    if (m_cbBonusRunning != 0) {
        m_bonus.DrawImage(dc, width / 2 - 200, height / 2 - 300, BONUS_WIDTH, BONUS_HEIGHT,
                          m_cbEffectFrame * BONUS_WIDTH, 0);
    }
    if (m_cbTaskCancelRunning != 0) {
        // Here the frame moves the whole picture, 20 pixels to the left each time: frame 5 is
        // drawn 100 pixels left of where frame 0 was.
        m_taskCancel.DrawImage(dc, width / 2 - 20 * m_cbEffectFrame, height / 2 - 200);
    }
}

} // namespace Galmire
