// The view's device resources, layout and drawing.
#include "CCardTextureSet.h"
#include "CTableView.h"
#include "DigitStrip.h"
#include "WindowFont.h"

#include "classlib/CWinApp.h"

#include <cstdio>
#include <string>

namespace Vizu {

namespace {

constexpr const char* DIGITS = "0123456789";
constexpr DWORD OWN_TEXT_OUTLINE = 0xFF563B12;
constexpr DWORD OWN_NAME_COLOUR = 0xFF9CFF00;
constexpr DWORD OWN_LEVEL_COLOUR = 0xFFFFFFFF;
constexpr DWORD OWN_SCORE_COLOUR = 0xFFFFFF00;
constexpr DWORD HISTORY_GAIN = 0xFFFF9900;
constexpr DWORD HISTORY_LOSS = 0xFF00FF99;
constexpr int DEAL_PHASE_ONE_FRAMES = 13;
constexpr int DEALER_COUNTER_STEP = 12;

void LoadPng(CD3DDevice* device, CD3DTexture& texture, const char16_t* name) {
    texture.LoadImageW(device, AfxGetInstanceHandle(), name, u"PNG");
}

// Widens char by char, which is right for ASCII alone; the callers here pass nothing but the
// digits and minus sign from Decimal.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The longest 64-bit value takes 20 characters with its sign, so 32 bytes hold it and the
// terminator.
std::string Decimal(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

CSize ButtonSize(CVirtualButton& button) {
    CRect rect;
    button.GetClientRect(rect);
    return CSize(rect.Width(), rect.Height());
}

} // namespace

// The Vizu:: prefix picks the free function; without it the call would find this member again and
// recurse without end.
int CTableView::DrawDigits(CD3DDevice* device, const CD3DTexture& texture, const char* alphabet,
                           const char* text, int x, int y, int align) {
    return Vizu::DrawDigits(device, texture, alphabet, text, x, y, align);
}

// A frame outside the strip draws nothing. Callers rely on this when they pass a value less an
// offset, such as a type of 0 giving frame -1.
void CTableView::DrawFrame(CD3DDevice* device, const CD3DTexture& strip, int frames, int frame, int x,
                           int y) {
    if (frames <= 0 || frame < 0 || frame >= frames) {
        return;
    }
    // Whole division: pixels left over at the right end of the strip belong to no cell.
    const int width = strip.GetWidth() / frames;
    strip.DrawImage(device, x, y, width, strip.GetHeight(), frame * width, 0);
}

// Centres one cell, not the whole strip: a strip of 200 by 60 with 2 frames is drawn 50 left of
// and 30 above the centre.
void CTableView::DrawFrameCentred(CD3DDevice* device, const CD3DTexture& strip, int frames, int frame,
                                  CPoint centre) {
    if (frames <= 0) {
        return;
    }
    DrawFrame(device, strip, frames, frame, centre.x - strip.GetWidth() / frames / 2,
              centre.y - strip.GetHeight() / 2);
}

// --- device resources ---

void CTableView::InitDeviceResources(CD3DDevice* device, int width, int height) {
    m_device = device;
    m_virtualEngine.SetD3DDevice(device);
    m_virtualEngine.SetNotifyWindow(GetSafeHwnd());
    CreateButtons();
    const std::pair<CD3DTexture*, const char16_t*> fixed[] = {
        {&m_buttonBack, u"BUTTON_BACK"},     {&m_viewFill, u"VIEW_FILL"},
        {&m_viewBack, u"VIEW_BACK"},         {&m_frameOthers, u"USER_FRAME_PLAYER"},
        {&m_frameOwn, u"USER_FRAME_MYSELF"}, {&m_cellNumber, u"CELL_NUMBER"},
        {&m_baseHead, u"FEN_TOU"},           {&m_multiplierHeadPicture, u"BEI_TOU"},
        {&m_cardCountBack, u"CARD_NUM_BK"},  {&m_cardCountDigits, u"CARD_NUM"},
        {&m_bankerFlag, u"BANKER_FLAG"},
    };
    for (const auto& [texture, name] : fixed) {
        LoadPng(device, *texture, name);
    }
    CCardTextureSet::Instance().LoadTextures(device);
    CreateWindowFont(m_historyFont);

    m_backCardRow.m_kind = CARD_SMALL;
    // The back cards and the played rows lie face up for everyone; for the hand rows the setting
    // is not made here.
    m_backCardRow.m_faceUp = true;
    m_backCardRow.SetBackDesign(0);
    m_backCardRow.SetSpacing(110, 18, 20);
    m_handRow[0].m_kind = CARD_BACK_LEFT;
    m_handRow[2].m_kind = CARD_BACK_RIGHT;
    // The two side hands run down the screen and start hidden, unlike the own hand, which lies
    // across it.
    for (WORD seat : {WORD(0), WORD(2)}) {
        m_handRow[seat].m_horizontal = false;
        m_handRow[seat].SetSpacing(18, 17, 20);
        m_handRow[seat].m_visible = false;
    }
    m_handRow[OWN_SEAT].m_kind = CARD_BIG;
    m_handRow[OWN_SEAT].m_horizontal = true;
    m_handRow[OWN_SEAT].SetSpacing(30, 18, 20);
    for (CCardControl& row : m_playedRow) {
        row.m_kind = CARD_SMALL;
        row.m_faceUp = true;
        row.SetSpacing(22, 18, 20);
    }
    // Needs the sizes of the multiplier head and of the own frame, so it cannot come before the
    // loading loop.
    LayoutControls(width, height);
    // Comes last, so that pictures, row settings and positions are in place before the thread
    // starts.
    StartRenderThread();
}

// --- layout ---

void CTableView::LayoutControls(int w, int h) {
    // Kept because DrawBackCards is given no size and centres by m_width.
    m_width = w;
    m_height = h;
    const int c = w / 2;
    const int m = h / 2;
    // Multiplying before dividing keeps the precision: at w = 1024 the left clock stands at 1024 *
    // 21 / 80 = 268, whereas 21 / 80 first would give 0.
    const CPoint clock[] = {{w * 21 / 80, m - 100}, {c, h - 335}, {w * 59 / 80, m - 100}};
    const CPoint ready[] = {{w * 24 / 80, m - 90}, {c, h - 250}, {w * 56 / 80, m - 90}};
    const CPoint marks[] = {{w * 24 / 80, m - 90}, {c, h - 315}, {w * 56 / 80, m - 90}};
    const CPoint flag[] = {{8, m - 240}, {c + 360, h - 120}, {w - 85, m - 240}};
    const CPoint warn[] = {{0, m - 250}, {c - 65, h - 118}, {w - 120, m - 250}};
    // The own seat has no point of its own, as DrawCardCounts writes counts for seats 0 and 2
    // alone.
    const CPoint count[] = {{c - 250, m - 160}, {0, 0}, {c + 200, m - 160}};
    const CPoint character[] = {{c - 490, m - 250}, {0, 0}, {c + 270, m - 250}};
    const CPoint avatar[] = {{10, m - 150}, {c - 332, h - 54}, {w - 79, m - 150}};
    const CPoint name[] = {{10, m - 97}, {c - 278, h - 29}, {w - 78, m - 97}};
    const CPoint flyFrom[] = {{115, m - 85}, {c, h - 100}, {w - 115, m - 85}};
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_clockPoint[seat] = clock[seat];
        m_readyPoint[seat] = ready[seat];
        m_markPoint[seat] = marks[seat];
        m_bankerFlagPoint[seat] = flag[seat];
        m_warnPoint[seat] = warn[seat];
        m_cardCountPoint[seat] = count[seat];
        m_characters[seat].SetPoint(character[seat]);
        m_ptClock[seat] = clock[seat];
        m_ptReady[seat] = ready[seat];
        m_ptAvatar[seat] = avatar[seat];
        m_ptNickName[seat] = name[seat];
    }
    m_handRow[0].SetAnchor(230, m - 55, ALIGN_START, ALIGN_CENTRE);
    m_handRow[1].SetAnchor(c, h - 93, ALIGN_CENTRE, ALIGN_END);
    m_handRow[2].SetAnchor(w - 230, m - 55, ALIGN_END, ALIGN_CENTRE);
    m_playedRow[0].SetAnchor(w * 17 / 80, m - 85, ALIGN_START, ALIGN_CENTRE);
    m_playedRow[1].SetAnchor(c, h - 320, ALIGN_CENTRE, ALIGN_CENTRE);
    m_playedRow[2].SetAnchor(w * 63 / 80, m - 85, ALIGN_END, ALIGN_CENTRE);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        // Played cards start from the side of the player who laid them: near the left edge, the
        // bottom or the right edge.
        m_playedRow[seat].SetFlyInOrigin(flyFrom[seat].x, flyFrom[seat].y);
    }
    m_backCardRow.SetAnchor(c, 50, ALIGN_CENTRE, ALIGN_START);
    const int bw = m_multiplierHeadPicture.GetWidth();
    const int bh = m_multiplierHeadPicture.GetHeight();
    // Must cover the picture as DrawMultiplierAndBase puts it, at c - width + 80 and 190; the
    // mouse code tests this rectangle to open the panel. Change both together.
    m_multiplierHead = CRect(c - bw + 80, 190, c + 80, 190 + bh);
    // The buttons are measured when placed, so they must exist first; a layout before their
    // creation leaves them out.
    if (m_device != nullptr && m_buttons[0].IsWindowActive()) {
        PlaceButtons(w, h);
    }
    if (m_scoreWindow.IsWindowActive()) {
        CRect window;
        m_scoreWindow.GetClientRect(window);
        // Centred across, with two fifths of the free height above: a window 400 high in a view of
        // 768 gets top 2 * 368 / 5 = 147. SWP_NOSIZE makes the zero sizes count for nothing.
        m_scoreWindow.SetWindowPos((w - window.Width()) / 2, 2 * (h - window.Height()) / 5, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_multiplierPanel.IsWindowActive()) {
        CRect panel;
        m_multiplierPanel.GetClientRect(panel);
        // The panel hangs 25 pixels above the head and 55 to the left of being centred on it, so
        // it follows m_multiplierHead, set earlier in this method.
        m_multiplierPanel.SetWindowPos(
            m_multiplierHead.left + m_multiplierHead.Width() / 2 - panel.Width() / 2 - 55,
            m_multiplierHead.top - panel.Height() - 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

// The quick-select row steps by one button less a pixel; its sixth button follows that step (the
// table's "c + bw - 32" would lay it over the fifth).
void CTableView::PlaceButtons(int w, int h) {
    const int c = w / 2;
    // Moves a button without touching its size or its place in the stacking order.
    const auto place = [this](UINT id, int x, int y) {
        Button(id).SetWindowPos(x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    };
    const auto size = [this](UINT id) { return ButtonSize(Button(id)); };
    CSize s = size(IDC_SCORE_HISTORY);
    place(IDC_SCORE_HISTORY, w - s.cx - 5, 8);
    s = size(IDC_START);
    // With buttons 100 wide this one spans c - 145 to c - 45 and its partner c + 55 to c + 155,
    // which leaves a gap of one button width.
    place(IDC_START, c - s.cx - 45, h - s.cy - 195);
    s = size(IDC_VALID_START);
    place(IDC_VALID_START, c + s.cx - 45, h - s.cy - 195);
    s = size(IDC_OUT_PROMPT);
    // With equal widths of 100 the three play buttons span c - 170 to c - 70 for passing, c - 50
    // to c + 50 for the prompt and c + 70 to c + 170 for playing, 20 pixels apart.
    place(IDC_OUT_PROMPT, c - s.cx / 2, h - s.cy - 230);
    s = size(IDC_OUT_CARD);
    place(IDC_OUT_CARD, c + s.cx / 2 + 20, h - s.cy - 230);
    s = size(IDC_PASS_CARD);
    place(IDC_PASS_CARD, c - 3 * s.cx / 2 - 20, h - s.cy - 230);
    // The three pairs go by one formula, so with equal sizes they lie on top of each other and
    // should not be shown together.
    for (const auto& [first, second] :
         {std::pair{IDC_CALL_BANKER, IDC_NO_CALL_BANKER}, std::pair{IDC_ROB_BANKER, IDC_NO_ROB},
          std::pair{IDC_DOUBLE, IDC_NO_DOUBLE}}) {
        s = size(first);
        place(first, c - s.cx - 45, h - s.cy - 230);
        s = size(second);
        place(second, c + s.cx - 45, h - s.cy - 230);
    }
    s = size(IDC_SHOW_CARD);
    // Aligns the button's right edge with that of the own frame, which is drawn centred and so
    // ends at (w + frame width) / 2.
    place(IDC_SHOW_CARD, (w + m_frameOwn.GetWidth()) / 2 - s.cx, h - s.cy - 38);
    s = size(IDC_QUICK_SELECT);
    for (int kind = 0; kind < QUICK_KINDS; ++kind) {
        // With buttons 60 wide the first three start at c - 330, c - 271 and c - 212: each
        // overlaps the one before by one pixel.
        place(IDC_QUICK_SELECT + kind, c + kind * s.cx - 330 - kind, h - s.cy - 55);
    }
    // The columns to the right are spaced by the trustee button's width less a pixel: 2 * tw - 33,
    // 3 * tw - 34, 4 * tw - 35. A change of that picture moves the sort and last-turn buttons too.
    const int tw = size(IDC_START_TRUSTEE).cx;
    s = size(IDC_SORT_CARD);
    place(IDC_SORT_CARD, c + 2 * tw - 33, h - s.cy - 54);
    s = size(IDC_LAST_TURN);
    place(IDC_LAST_TURN, c + 3 * tw - 34, h - s.cy - 54);
    // Starting and stopping share one place, as two faces of the same switch.
    for (UINT id : {IDC_START_TRUSTEE, IDC_STOP_TRUSTEE}) {
        s = size(id);
        place(id, c + 4 * tw - 35, h - s.cy - 54);
    }
}

// --- drawing ---

void CTableView::DrawTableView(CD3DDevice* device, int width, int height) {
    DrawBackground(device, width, height);
    DrawMultiplierAndBase(device, width, height);
    // While the multiplier panel is visible the back cards and their type are left out.
    if (!m_multiplierPanel.IsWindowVisible()) {
        DrawBackCards(device);
    }
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_handRow[seat].DrawCards(device);
        m_playedRow[seat].DrawCards(device);
    }
    DrawSeats(device, width, height);
    DrawCardCounts(device);
    DrawReadyAndMarks(device);
    DrawAnimations(device, width, height);
    DrawScoreHistory(device, width);
    m_buttonBack.DrawImage(device, (width - m_buttonBack.GetWidth()) / 2, height - 90);
    m_virtualEngine.DrawWindows(device);
}

void CTableView::DrawBackground(CD3DDevice* device, int w, int h) {
    DrawViewImage(device, m_viewFill, 0);
    // Centred across with two fifths of the spare height above, the same rule as for the score
    // window.
    m_viewBack.DrawImage(device, (w - m_viewBack.GetWidth()) / 2, 2 * (h - m_viewBack.GetHeight()) / 5);
}

void CTableView::DrawMultiplierAndBase(CD3DDevice* device, int w, int h) {
    const int c = w / 2;
    m_multiplierHeadPicture.DrawImage(device, c - m_multiplierHeadPicture.GetWidth() + 80, 190);
    // Starts 10 pixels right of the head picture, whose right edge is at c + 80, and grows to the
    // right with more digits.
    DrawDigits(device, m_cellNumber, DIGITS, Decimal(m_totalMultiplier).c_str(), c + 90, 190, ALIGN_START);
    if (m_marks[OWN_SEAT].show != 0) {
        const CD3DTexture& flag = Pic(PIC_SHOW_FLAG);
        flag.DrawImage(device, w - 160, h - flag.GetHeight() - 160);
    }
    const std::string base = Decimal(m_baseScore);
    const int headWidth = m_baseHead.GetWidth();
    // One cell more than the digits is reserved, so that half a cell stays free on either side of
    // the number.
    const int total = headWidth + DigitWidth(m_cellNumber, DIGITS) * (static_cast<int>(base.size()) + 1);
    // With w = 1024, a head of 60, cells of 20 and a base of 50, total is 120 and x0 is 452. The
    // head spans 372 to 432, and the digits, centred at 462, span 442 to 482.
    const int x0 = (w - total) / 2;
    m_baseHead.DrawImage(device, x0 - 80, 190);
    DrawDigits(device, m_cellNumber, DIGITS, base.c_str(), x0 + (total - headWidth) / 2 + headWidth - 80, 190,
               ALIGN_CENTRE);
    m_frameOwn.DrawImage(device, (w - m_frameOwn.GetWidth()) / 2, h - m_frameOwn.GetHeight());
}

void CTableView::DrawBackCards(CD3DDevice* device) {
    m_backCardRow.DrawCards(device);
    if (!m_backTypeShown) {
        return;
    }
    const int c = m_width / 2;
    const CD3DTexture& type = Pic(PIC_BACK_TYPE);
    // Types 1 to 6 pick cells 0 to 5; a type of 0 becomes -1 and DrawFrame leaves it out.
    DrawFrame(device, type, 6, m_backCardType - 1, c - type.GetWidth() / 6 / 2, 33);
    // Multiples 2 to 6 pick cells 0 to 4, so a multiple of 1 shows no sign at all.
    DrawFrame(device, Pic(PIC_BACK_TIME), 5, m_backCardMultiple - 2, c + 46, 57);
}

void CTableView::DrawSeats(CD3DDevice* device, int w, int h) {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        // An empty seat gets no clock, figure or text.
        if (user == nullptr) {
            continue;
        }
        DrawUserClock(device, m_clockPoint[seat].x, m_clockPoint[seat].y, GetUserClock(seat));
        m_characters[seat].Draw(device);
        // Name, level and score are written here for the own seat alone, into the frame at the
        // bottom. The origin matches the own entry of the name table in LayoutControls.
        if (seat == OWN_SEAT) {
            const int x = w / 2 - 278;
            const int y = h - 29;
            DrawTextString(device, user->GetNickName(), CRect(x, y, x + 72, y + 12), 0x8000, OWN_NAME_COLOUR,
                           OWN_TEXT_OUTLINE);
            DrawTextString(device, GetLevelDescribe(user), CRect(x + 180, y, x + 252, y + 12), 0x8000,
                           OWN_LEVEL_COLOUR, OWN_TEXT_OUTLINE);
            // The score in full 64 bits.
            const std::u16string score = Wide(Decimal(user->GetUserScore()));
            DrawTextString(device, score.c_str(), CRect(x + 380, y, x + 452, y + 12), 0x8000,
                           OWN_SCORE_COLOUR, OWN_TEXT_OUTLINE);
        }
    }
    // Guards the index into the flag points: NO_CHAIR, or any other value from 3 up, draws no
    // flag.
    if (m_bankerSeat < GAME_PLAYER) {
        m_bankerFlag.DrawImage(device, m_bankerFlagPoint[m_bankerSeat].x, m_bankerFlagPoint[m_bankerSeat].y);
    }
}

void CTableView::DrawCardCounts(CD3DDevice* device) {
    for (WORD seat : {WORD(0), WORD(2)}) {
        const BYTE count = m_handRow[seat].GetCardCount();
        if (count == 0) {
            continue;
        }
        const CPoint at = m_cardCountPoint[seat];
        m_cardCountBack.DrawImage(device, at.x, at.y);
        // Tens and units are drawn apart at fixed places, so the number always fills two cells: 17
        // gives 1 and 7, while 5 gives 0 and 5. The count must stay below 100.
        const char tens[2] = {static_cast<char>('0' + count / 10), '\0'};
        const char units[2] = {static_cast<char>('0' + count % 10), '\0'};
        DrawDigits(device, m_cardCountDigits, DIGITS, tens, at.x + 10, at.y + 8, ALIGN_START);
        DrawDigits(device, m_cardCountDigits, DIGITS, units, at.x + 25, at.y + 8, ALIGN_START);
    }
}

void CTableView::DrawReadyAndMarks(CD3DDevice* device) {
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        if (user != nullptr && user->GetUserStatus() == US_READY) {
            DrawUserReady(device, m_readyPoint[seat].x, m_readyPoint[seat].y);
            // Drawing changes state here: as long as a user is ready, each pass asks for the idle
            // figure again.
            CharacterIdle(seat);
        }
    }
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        const SeatMarks& marks = m_marks[seat];
        const CPoint at = m_markPoint[seat];
        const std::pair<BYTE, PictureId> answers[] = {
            {marks.call, PIC_CALL}, {marks.rob, PIC_ROB}, {marks.doubled, PIC_DOUBLE}};
        for (const auto& [answer, id] : answers) {
            // Answer 1 shows the first cell and 2 the second; 0 or anything else means no mark.
            // All marks of a seat share one point, so a later one covers an earlier one.
            if (answer == 1 || answer == 2) {
                DrawFrameCentred(device, Pic(id), 2, answer - 1, at);
            }
        }
        if (marks.pass != 0) {
            DrawFrameCentred(device, Pic(PIC_PASS), 1, 0, at);
        }
    }
}

void CTableView::DrawAnimations(CD3DDevice* device, int w, int h) {
    const int c = w / 2;
    const int m = h / 2;
    if (m_planeShown) {
        const CD3DTexture& plane = Pic(PIC_PLANE);
        // m_planeY is the middle of the flight path, m_planeX the left edge of the cell.
        DrawFrame(device, plane, 3, m_planeFrame % 3, m_planeX, m_planeY - plane.GetHeight() / 2);
    }
    if (m_rocketShown) {
        const CD3DTexture& rocket = Pic(PIC_ROCKET);
        const int frameWidth = rocket.GetWidth() / 6;
        DrawFrame(device, rocket, 6, m_rocketFrame % 6, m_rocketX - frameWidth / 2, m_rocketY);
        // The figure stays at 157 for frames 0 to 4 and jumps up to 30 with the last one. Its
        // offset counts from the left edge of the rocket cell.
        m_characterRocket.DrawImage(device, m_rocketX - frameWidth / 2 + 140, m_rocketFrame == 5 ? 30 : 157);
    }
    if (m_bombShown) {
        const CD3DTexture& bomb = Pic(PIC_BOMB);
        // The cell starts 150 pixels above the view, so its upper part is cut off.
        DrawFrame(device, bomb, 9, m_bombFrame % 9, (w - bomb.GetWidth() / 9) / 2, -150);
    }
    if (m_backCardTurning) {
        for (int k = 0; k < BACK_COUNT; ++k) {
            // The three cards stand at c - 102, c - 32 and c + 38 and turn together on one frame
            // number.
            DrawFrame(device, Pic(PIC_REVERSAL), 4, m_turnFrame % 4, c - 102 + 70 * k, 13);
        }
    }
    DrawDeal(device, w, h);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        if (m_showCardAnimation[seat]) {
            DrawFrameCentred(device, Pic(PIC_SHOW_HAND), 10, m_showHandFrame[seat], m_clockPoint[seat]);
        }
    }
    // The strip has rows for 2 to 5 only; any other value, including the 0 set when the show ends,
    // would address cells outside it.
    if (m_doubleShown && m_doubleValue >= 2 && m_doubleValue <= 5) {
        const CD3DTexture& strip = Pic(PIC_DOUBLE_TIME);
        const int frameWidth = strip.GetWidth() / 4 / 10;
        // The strip holds ten frames for each value in turn: value 3 at frame 4 gives (3 - 2) * 10
        // + 4 = 14.
        const int frame = (m_doubleValue - 2) * 10 + m_doubleFrame % 10;
        strip.DrawImage(device, c - frameWidth / 2, m - strip.GetHeight() / 2, frameWidth, strip.GetHeight(),
                        frame * frameWidth, 0);
    }
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        if (m_marks[seat].warn) {
            DrawFrame(device, Pic(PIC_WARN), 8, m_warnFrame[seat], m_warnPoint[seat].x, m_warnPoint[seat].y);
        }
    }
}

void CTableView::DrawDeal(CD3DDevice* device, int w, int h) {
    if (m_dealFirstPhase) {
        const CD3DTexture& dispatch = Pic(PIC_DISPATCH);
        // The step itself is the frame number, 0 to 12, because StepDealFirstPhase leaves this
        // phase on reaching 13.
        DrawFrame(device, dispatch, DEAL_PHASE_ONE_FRAMES, m_dealStep,
                  (w - dispatch.GetWidth() / DEAL_PHASE_ONE_FRAMES) / 2, h / 2 - 48);
    }
    if (!m_dealSecondPhase) {
        return;
    }
    // Card k is in flight from step 2 + 2k to 10 + 2k: the dealer's group is drawn once for each.
    for (int k = 0; k < DEAL_CARDS; ++k) {
        // Card k lands at step 11 + 2k, right after its flight. Up to five flights overlap: at
        // step 10 cards 0 to 4 are in the air.
        if (m_dealStep >= 2 + 2 * k && m_dealStep <= 10 + 2 * k) {
            DrawDealGroup(device, w, h);
            // Runs once for each card in flight and for each drawing at such a step, so the
            // counter depends on how often the view is drawn. At step 12 cards 1 to 5 add five in
            // one pass.
            if (m_dealStep % DEALER_COUNTER_STEP == 0) {
                ++m_dealerCounter;
            }
        }
    }
}

void CTableView::DrawDealGroup(CD3DDevice* device, int w, int h) {
    const int c = w / 2;
    const int m = h / 2;
    // The parity of the counter switches between two poses; the pose can change between groups
    // within one pass.
    const int p = m_dealerCounter % 2;
    const CD3DTexture& dealer = Pic(PIC_DEAL);
    const int half = dealer.GetWidth() / 2;
    dealer.DrawImage(device, c - 50, m - 65, half, dealer.GetHeight(), 0, 0);
    // The right half of the picture is laid over the left and sinks by one pixel for every two
    // counts, until the end of the deal resets the counter.
    dealer.DrawImage(device, c - 50, m - 65 + m_dealerCounter / 2, half, dealer.GetHeight(), half, 0);
    const CD3DTexture& hands = Pic(PIC_DEAL_0);
    // Pose 0 uses cell 1 and pose 1 cell 2; cell 0 is added in pose 1 alone.
    DrawFrame(device, hands, 3, p + 1, 185, m - 55);
    DrawFrame(device, hands, 3, p + 1, c + 190 * p, m - 60);
    if (p == 1) {
        DrawFrame(device, hands, 3, 0, 185, m - 60);
        DrawFrame(device, hands, 3, 0, c - 185, m - 60);
    }
    const CD3DTexture& card = Pic(PIC_DEAL_1);
    DrawFrame(device, card, 3, p + 1, c - 83, m - 45);
    if (p == 1) {
        DrawFrame(device, card, 3, 0, c - 83, m - 35);
    }
}

void CTableView::DrawScoreHistory(CD3DDevice* device, int w) {
    if (!m_scoreHistoryShown) {
        return;
    }
    const CD3DTexture& panel = Pic(PIC_HISTORY);
    const int x0 = w - panel.GetWidth() - 40;
    panel.DrawImage(device, x0, 5);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        const HistoryScoreEntry* entry = m_seatScore[seat];
        // A seat needs both a user and an entry; otherwise its line stays blank and the others
        // keep their places.
        if (user == nullptr || entry == nullptr) {
            continue;
        }
        // The bottom of the text line: 48, 71 and 94 for seats 0 to 2, with each text box reaching
        // 12 pixels up from it.
        const int y = 48 + 23 * seat;
        m_historyFont.DrawTextW(device, user->GetNickName(), CRect(x0 + 13, y - 12, x0 + 83, y), 0x8000,
                                0xFFFFFFFF);
        const std::u16string last = Wide(Decimal(entry->lastScore));
        const std::u16string total = Wide(Decimal(entry->totalScore));
        m_historyFont.DrawTextW(device, last.c_str(), CRect(x0 + 85, y - 12, x0 + 135, y), 0x8001,
                                entry->lastScore < 0 ? HISTORY_LOSS : HISTORY_GAIN);
        m_historyFont.DrawTextW(device, total.c_str(), CRect(x0 + 139, y - 12, x0 + 185, y), 0x8001,
                                entry->totalScore < 0 ? HISTORY_LOSS : HISTORY_GAIN);
    }
}

} // namespace Vizu
