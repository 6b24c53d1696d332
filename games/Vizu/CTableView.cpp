/*
 * Holds the visible state of the card table and changes it on request: buttons, card rows, seat
 * marks, animations, figures and the score and multiplier windows. Calls that start or stop
 * something set flags, frame and counter together, then load or free the pictures involved and ask
 * for a redraw. Pictures live in one array indexed by PictureId and are loaded only while needed,
 * without counting users. In the other direction, button clicks and the right mouse button are
 * turned into engine messages; the view itself decides nothing about the rules. ResetGameView
 * returns the table to its state between rounds.
 */
#include "CTableView.h"

#include "CRuleLogic.h"

#include "classlib/CWinApp.h"
#include "corvane/CVanthService.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Vizu {

namespace {

struct ButtonSpec {
    UINT id;
    const char16_t* picture;
    DWORD style;
};

constexpr DWORD LOWER_ROW_STYLE = 0x18000000;

// The position in this table is also the index into m_buttons and m_buttonPictures. The picture is
// only the starting one, as SetButtonPicture can replace it. The stop button drops WS_VISIBLE
// because it takes turns with the start button: ResetGameView shows the one and hides the other.
constexpr ButtonSpec BUTTONS[BUTTON_COUNT] = {
    {IDC_START, u"BT_START", 0},
    {IDC_VALID_START, u"BT_VALID_START", 0},
    {IDC_SCORE_HISTORY, u"BT_SHOW_SCORE", 0},
    {IDC_OUT_CARD, u"BT_OUT_CARD", 0},
    {IDC_PASS_CARD, u"BT_PASS_CARD", 0},
    {IDC_OUT_PROMPT, u"BT_OUT_PROMPT", 0},
    {IDC_SHOW_CARD, u"BT_MINGPAI", 0},
    {IDC_CALL_BANKER, u"BT_CALL_BANKER", 0},
    {IDC_NO_CALL_BANKER, u"BT_NO_CALL_BANKER", 0},
    {IDC_ROB_BANKER, u"BT_ROD_BANKER", 0},
    {IDC_NO_ROB, u"BT_NO_ROD", 0},
    {IDC_DOUBLE, u"BT_DOUBLE", 0},
    {IDC_NO_DOUBLE, u"BT_NO_ADD", 0},
    {IDC_START_TRUSTEE, u"BT_START_TRUSTEE", LOWER_ROW_STYLE},
    {IDC_STOP_TRUSTEE, u"BT_STOP_TRUSTEE", LOWER_ROW_STYLE & ~DWORD(WS_VISIBLE)},
    {IDC_SORT_CARD, u"BT_SORT_CARD_COUNT", LOWER_ROW_STYLE},
    {IDC_LAST_TURN, u"BT_LAST_TURN", LOWER_ROW_STYLE},
    {IDC_QUICK_SELECT + 0, u"BT_CARD_PROMPT_1", LOWER_ROW_STYLE},
    {IDC_QUICK_SELECT + 1, u"BT_CARD_PROMPT_2", LOWER_ROW_STYLE},
    {IDC_QUICK_SELECT + 2, u"BT_CARD_PROMPT_3", LOWER_ROW_STYLE},
    {IDC_QUICK_SELECT + 3, u"BT_CARD_PROMPT_4", LOWER_ROW_STYLE},
    {IDC_QUICK_SELECT + 4, u"BT_CARD_PROMPT_5", LOWER_ROW_STYLE},
    {IDC_QUICK_SELECT + 5, u"BT_CARD_PROMPT_6", LOWER_ROW_STYLE},
};

// Engine messages of the plain buttons: message, wParam.
struct CommandRoute {
    UINT id;
    UINT message;
    WPARAM wParam;
};

// Paired buttons share a message and differ in wParam, 1 for the positive answer and 2 for the
// refusal. Both trustee buttons send exactly the same message, so the receiver must know the
// current state to tell them apart.
constexpr CommandRoute ROUTES[] = {
    {IDC_OUT_CARD, IDM_OUT_CARD, 0},       {IDC_PASS_CARD, IDM_PASS_CARD, 0},
    {IDC_OUT_PROMPT, IDM_HINT, 0},         {IDC_SHOW_CARD, IDM_SHOW_CARD, 0xFF},
    {IDC_CALL_BANKER, IDM_CALL_BANKER, 1}, {IDC_NO_CALL_BANKER, IDM_CALL_BANKER, 2},
    {IDC_ROB_BANKER, IDM_ROB_BANKER, 1},   {IDC_NO_ROB, IDM_ROB_BANKER, 2},
    {IDC_DOUBLE, IDM_DOUBLE, 1},           {IDC_NO_DOUBLE, IDM_DOUBLE, 2},
    {IDC_START_TRUSTEE, IDM_TRUSTEE, 0},   {IDC_STOP_TRUSTEE, IDM_TRUSTEE, 0},
    {IDC_SORT_CARD, IDM_SORT_CARD, 0},     {IDC_LAST_TURN, IDM_LAST_ROUND, 0},
};

// Must follow the order of PictureId, since the constructor pairs names and ids by index. The
// static_assert there checks the number of names but cannot notice two that are swapped.
constexpr const char16_t* PICTURE_NAMES[] = {
    u"USER_PASS",      u"VALID_CARD_FLAG", u"CALL_BANKER",   u"ROD_BANKER",    u"ADD_DOUBLE",
    u"COUNT_WARN",     u"CARTOON_BOMB",    u"CARTOON_PLAN",  u"ROCKET",        u"VALID_CARD",
    u"DOUBLE_TIME",    u"DISPATCH_CARD",   u"HISTORY_SCORE", u"REVERSAL_CARD", u"BACK_CARD_TYPE",
    u"BACK_CARD_TIME", u"DEAL_CARD",       u"DEAL_CARD_0",   u"DEAL_CARD_1",
};

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewD3D)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CTableView::CTableView() {
    static_assert(std::size(PICTURE_NAMES) == PICTURE_COUNT);
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        m_pictures[i].name = PICTURE_NAMES[i];
    }
    // The seat picks the folder a figure is read from, so it is set before anything can be drawn.
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_characters[seat].SetSeat(seat);
    }
    m_backCardRow.m_faceUp = true;
    m_backCardRow.SetBackDesign(0);
    m_handRow[OWN_SEAT].SetSpacing(30, 18, 20);
    // Played rows are turned face up once, here; ResetGameView empties them but leaves this
    // setting alone, unlike that of the hand rows.
    for (CCardControl& row : m_playedRow) {
        row.m_faceUp = true;
    }
}

// Active windows are taken down in the destructor body, while the window objects and
// m_virtualEngine they were registered with still exist.
CTableView::~CTableView() {
    m_scoreWindow.CloseScoreWindow();
    if (m_multiplierPanel.IsWindowActive()) {
        m_multiplierPanel.DeleteWindow();
    }
    for (CVirtualButton& button : m_buttons) {
        if (button.IsWindowActive()) {
            button.DeleteWindow();
        }
    }
}

int CTableView::ButtonIndex(UINT id) const {
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (BUTTONS[i].id == id) {
            return i;
        }
    }
    return -1;
}

// An unknown id yields the first button, IDC_START, so the reference is valid but a mistyped id
// acts on the start button. Use ButtonIndex where the id may be unknown.
CVirtualButton& CTableView::Button(UINT id) {
    const int index = ButtonIndex(id);
    return m_buttons[index < 0 ? 0 : index];
}

// The name is stored even when the button or device does not exist yet; CreateButtons applies it
// later. An unchanged name returns early, which spares loading the image again.
void CTableView::SetButtonPicture(UINT id, const std::u16string& picture) {
    const int index = ButtonIndex(id);
    if (index >= 0 && m_buttonPictures[index] != picture) {
        m_buttonPictures[index] = picture;
        SetButtonPictureOf(id);
    }
}

const std::u16string& CTableView::ButtonPicture(UINT id) {
    const int index = ButtonIndex(id);
    return m_buttonPictures[index < 0 ? 0 : index];
}

void CTableView::CreateButtons() {
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        m_buttons[i].ActiveWindow(CRect(0, 0, 1, 1), BUTTONS[i].style, BUTTONS[i].id, &m_virtualEngine,
                                  nullptr);
        // A name chosen before the buttons existed wins over the table's. After an early
        // ResetGameView, for example, the sort button comes up with BT_SORT_CARD_ORDER and not
        // BT_SORT_CARD_COUNT.
        if (m_buttonPictures[i].empty()) {
            m_buttonPictures[i] = BUTTONS[i].picture;
        }
        SetButtonPictureOf(BUTTONS[i].id);
    }
}

void CTableView::SetButtonPictureOf(UINT id) {
    const int index = ButtonIndex(id);
    if (index >= 0 && m_device != nullptr && m_buttons[index].IsWindowActive()) {
        m_buttons[index].SetButtonImage(m_device, reinterpret_cast<LPCWSTR>(m_buttonPictures[index].c_str()),
                                        u"PNG", AfxGetInstanceHandle());
    }
}

bool CTableView::AnyRowFlying() const {
    return std::any_of(std::begin(m_playedRow), std::end(m_playedRow),
                       [](const CCardControl& row) { return row.IsFlying(); });
}

// --- on-demand pictures ---

void CTableView::Acquire(PictureId id) {
    // Repeated calls load once. Without a device nothing is loaded and the texture stays null.
    Picture& picture = m_pictures[id];
    if (picture.texture.IsNull() && m_device != nullptr) {
        picture.texture.LoadImageW(m_device, AfxGetInstanceHandle(), picture.name, u"PNG");
    }
}

// Frees the texture at once, however often it was acquired. Callers sharing a picture between
// seats must first check that no other seat still needs it, as MarkPictureFollows does.
void CTableView::Release(PictureId id) {
    m_pictures[id].texture.Destory();
}

// False both for a picture that is not loaded and for a name that is not in the list.
bool CTableView::IsPictureLoaded(const char16_t* name) const {
    for (const Picture& picture : m_pictures) {
        if (std::u16string_view(picture.name) == name) {
            return !picture.texture.IsNull();
        }
    }
    return false;
}

// Frees textures only and leaves the flags that say an animation is running, so clear those first,
// as ResetGameView does. The character's rocket is freed separately because it comes from a file
// per character set and has no PictureId.
void CTableView::ReleaseAnimationPictures() {
    for (PictureId id : {PIC_BOMB, PIC_PLANE, PIC_ROCKET, PIC_SHOW_HAND, PIC_DOUBLE_TIME, PIC_DISPATCH,
                         PIC_REVERSAL, PIC_DEAL, PIC_DEAL_0, PIC_DEAL_1}) {
        Release(id);
    }
    m_characterRocket.Destory();
}

void CTableView::PlayViewSound(LPCWSTR name) {
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance(); engine != nullptr) {
        engine->PlayGameSound(AfxGetInstanceHandle(), name);
    }
}

// --- ResetGameView ---

void CTableView::ResetGameView() {
    CTovrelViewD3D::ResetGameView();
    // With the marks of all seats cleared together, the mark pictures can be released below
    // without asking MarkPictureFollows.
    for (SeatMarks& marks : m_marks) {
        marks = SeatMarks{};
    }
    for (PictureId id :
         {PIC_PASS, PIC_SHOW_FLAG, PIC_CALL, PIC_ROB, PIC_DOUBLE, PIC_WARN, PIC_BACK_TYPE, PIC_BACK_TIME}) {
        Release(id);
    }
    m_bankerSeat = NO_CHAIR;
    m_totalMultiplier = 1;
    m_backTypeShown = false;
    m_backCardType = 0;
    m_backCardMultiple = 0;
    m_dealFirstPhase = m_dealSecondPhase = false;
    m_dealStep = 0;
    m_dealerCounter = 0;
    m_backCardTurning = false;
    m_bombShown = m_planeShown = m_rocketShown = m_doubleShown = false;
    m_rocketSeat = NO_CHAIR;
    std::fill(std::begin(m_showCardAnimation), std::end(m_showCardAnimation), false);
    ReleaseAnimationPictures();
    EndMouse();
    // CreateButtons activates the buttons in one loop, so the first one answers for the rest.
    // Before that there is nothing to show or disable.
    if (m_buttons[0].IsWindowActive()) {
        for (UINT id :
             {IDC_START, IDC_VALID_START, IDC_OUT_CARD, IDC_PASS_CARD, IDC_OUT_PROMPT, IDC_CALL_BANKER,
              IDC_NO_CALL_BANKER, IDC_ROB_BANKER, IDC_NO_ROB, IDC_DOUBLE, IDC_NO_DOUBLE}) {
            ShowButton(id, false);
        }
        ShowButton(IDC_START_TRUSTEE, true);
        ShowButton(IDC_STOP_TRUSTEE, false);
        EnableButton(IDC_LAST_TURN, false);
        EnableButton(IDC_SORT_CARD, false);
        for (int kind = 0; kind < QUICK_KINDS; ++kind) {
            EnableButton(IDC_QUICK_SELECT + kind, false);
        }
    }
    m_scoreWindow.CloseScoreWindow();
    m_multiplierPanel.ResetPanel();
    m_backCardRow.SetCardData(nullptr, 0);
    // Undoes the visible count of 0 that StartBackCardTurn sets; otherwise the next back cards
    // could stay hidden.
    m_backCardRow.SetVisibleCount(MAX_CARD_COUNT);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_handRow[seat].SetCardData(nullptr, 0);
        m_handRow[seat].m_faceUp = false;
        m_playedRow[seat].SetCardData(nullptr, 0);
        if (seat != OWN_SEAT) {
            // The card-count box stands for the other hands until one is shown.
            m_handRow[seat].m_visible = false;
        }
    }
    // OnRButtonUp looks at this flag, so a right click plays nothing until the hand is made
    // selectable again.
    m_handRow[OWN_SEAT].m_selectable = false;
    SetButtonPicture(IDC_SCORE_HISTORY, u"BT_SHOW_SCORE");
    SetButtonPicture(IDC_SORT_CARD, u"BT_SORT_CARD_ORDER");
    Redraw();
}

// --- table values ---

void CTableView::SetBaseScore(DWORD score) {
    if (m_baseScore != score) {
        m_baseScore = score;
        Redraw();
    }
}

void CTableView::SetTotalMultiplier(WORD multiplier) {
    if (m_totalMultiplier != multiplier) {
        m_totalMultiplier = multiplier;
        Redraw();
    }
}

void CTableView::SetBankerSeat(WORD seat) {
    if (m_bankerSeat != seat) {
        m_bankerSeat = seat;
        Redraw();
    }
}

// Keeps the pointer and not a copy, so the entry must outlive its use here. It redraws even for
// the same pointer, since the entry behind it may have changed.
void CTableView::SetSeatScore(WORD seat, HistoryScoreEntry* entry) {
    if (seat < GAME_PLAYER) {
        m_seatScore[seat] = entry;
        Redraw();
    }
}

void CTableView::ShowSeatHand(WORD seat, const BYTE cards[], BYTE count) {
    if (seat >= GAME_PLAYER || count > MAX_CARD_COUNT) {
        return;
    }
    CCardControl& row = m_handRow[seat];
    row.m_faceUp = true;
    row.m_visible = true;
    SetShowCardMark(seat, 1);
    // Clearing the full row first leaves no cards of a longer, earlier hand behind the new ones.
    std::memset(m_shownCards[seat], 0, MAX_CARD_COUNT);
    std::memcpy(m_shownCards[seat], cards, count);
    // The row never grows here. If 5 of 17 cards have been dealt so far, only the first 5 are
    // shown; an empty row stays empty, and the saved cards are there for EndDealAnimation to use.
    const BYTE held = std::min(row.GetCardCount(), count);
    if (held > 0) {
        row.SetCardData(m_shownCards[seat], held);
    }
    Redraw();
}

// Types run 1..6 and multiples 2..6; anything else would pick a frame past its strip.
void CTableView::ShowBackCardType(bool show, BYTE type, WORD multiple) {
    // Applies to hiding as well: a caller that wants the display gone must pass a type other than
    // 0, though its value is then not used.
    if (type == 0) {
        return;
    }
    if (show) {
        // Checked before anything is stored, so a refused call leaves the current display as it
        // was.
        if (type > 6 || multiple < 2 || multiple > 6) {
            return;
        }
        m_backTypeShown = true;
        m_backCardType = type;
        m_backCardMultiple = multiple;
        Acquire(PIC_BACK_TYPE);
        Acquire(PIC_BACK_TIME);
    } else {
        m_backTypeShown = false;
        m_backCardType = 0;
        m_backCardMultiple = 0;
        Release(PIC_BACK_TYPE);
        Release(PIC_BACK_TIME);
    }
    Redraw();
}

// --- marks ---

void CTableView::MarkPictureFollows(BYTE SeatMarks::*mark, PictureId id) {
    // One picture serves the marks of all seats, so it is freed only when the last seat has lost
    // this mark.
    const bool any = std::any_of(std::begin(m_marks), std::end(m_marks),
                                 [mark](const SeatMarks& marks) { return marks.*mark != 0; });
    if (any) {
        Acquire(id);
    } else {
        Release(id);
    }
}

// ALL_SEATS writes the value to each seat; any other seat out of range returns before pictures or
// redraw are touched. The mark is passed as a member pointer so that one body serves the different
// marks.
void CTableView::SetMark(WORD seat, BYTE SeatMarks::*mark, BYTE value) {
    if (seat == ALL_SEATS) {
        for (SeatMarks& marks : m_marks) {
            marks.*mark = value;
        }
    } else if (seat < GAME_PLAYER) {
        m_marks[seat].*mark = value;
    } else {
        return;
    }
    // Ties each mark to its picture. A new mark needs a row here, or its value changes without its
    // picture being loaded. The warning is not listed, because SetCardCountWarning handles its
    // picture and counter itself.
    const std::pair<BYTE SeatMarks::*, PictureId> pictures[] = {{&SeatMarks::pass, PIC_PASS},
                                                                {&SeatMarks::show, PIC_SHOW_FLAG},
                                                                {&SeatMarks::call, PIC_CALL},
                                                                {&SeatMarks::rob, PIC_ROB},
                                                                {&SeatMarks::doubled, PIC_DOUBLE}};
    for (const auto& [member, id] : pictures) {
        if (member == mark) {
            MarkPictureFollows(member, id);
        }
    }
    Redraw();
}

void CTableView::SetCardCountWarning(WORD seat, bool flag) {
    // The clock restarts only when no seat was being warned. A second seat joins the running
    // warning without disturbing its timing.
    if (std::none_of(std::begin(m_marks), std::end(m_marks),
                     [](const SeatMarks& marks) { return marks.warn; })) {
        m_warnCounter.Initialization();
    }
    if (seat == ALL_SEATS) {
        for (SeatMarks& marks : m_marks) {
            marks.warn = flag;
        }
    } else if (seat < GAME_PLAYER) {
        m_marks[seat].warn = flag;
    } else {
        return;
    }
    const bool any = std::any_of(std::begin(m_marks), std::end(m_marks),
                                 [](const SeatMarks& marks) { return marks.warn; });
    if (any) {
        Acquire(PIC_WARN);
    } else {
        Release(PIC_WARN);
    }
    Redraw();
}

// --- animations ---

void CTableView::StartDeal(const BYTE cards[NORMAL_COUNT], WORD startSeat) {
    // The own cards are saved at the start in the order dealt; EndDealAnimation later puts a
    // sorted copy into the row.
    std::memcpy(m_shownCards[OWN_SEAT], cards, NORMAL_COUNT);
    // A seat out of range falls back to seat 0.
    m_dealStartSeat = startSeat < GAME_PLAYER ? startSeat : 0;
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_handRow[seat].SetCardData(nullptr, 0);
        if (seat != OWN_SEAT) {
            // The card-count box stands for a hand that is not shown.
            m_handRow[seat].m_visible = m_marks[seat].show != 0;
        }
    }
    m_dealFirstPhase = true;
    m_dealSecondPhase = false;
    m_dealStep = 0;
    m_dealCounter.Initialization();
    // The same four pictures are released in EndDealAnimation; a picture added to one list belongs
    // in the other too.
    for (PictureId id : {PIC_DISPATCH, PIC_DEAL, PIC_DEAL_0, PIC_DEAL_1}) {
        Acquire(id);
    }
    PlayViewSound(u"REVERSAL_CARD");
    Redraw();
}

void CTableView::EndDealAnimation() {
    // Makes a late or repeated call harmless: without this return it would overwrite hands that
    // have changed since the deal.
    if (!Dealing()) {
        return;
    }
    m_dealFirstPhase = m_dealSecondPhase = false;
    m_dealStep = 0;
    m_dealerCounter = 0;
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        if (seat == OWN_SEAT || m_marks[seat].show != 0) {
            // Sorting a local copy keeps m_shownCards in dealing order.
            BYTE sorted[NORMAL_COUNT];
            std::memcpy(sorted, m_shownCards[seat], NORMAL_COUNT);
            CRuleLogic().SortCardList(sorted, NORMAL_COUNT, ST_BY_VALUE);
            m_handRow[seat].SetCardData(sorted, NORMAL_COUNT);
        } else {
            // A hand that is not shown has no known faces, so the row gets only a number of cards.
            m_handRow[seat].SetCardCount(NORMAL_COUNT);
        }
    }
    for (PictureId id : {PIC_DISPATCH, PIC_DEAL, PIC_DEAL_0, PIC_DEAL_1}) {
        Release(id);
    }
    Redraw();
}

void CTableView::StartBackCardTurn(const BYTE cards[BACK_COUNT]) {
    std::memcpy(m_backCards, cards, BACK_COUNT);
    m_backCardRow.SetCardData(m_backCards, BACK_COUNT);
    m_backCardRow.m_faceUp = true;
    // The row already holds the back cards but shows none of them while the turning animation
    // starts.
    m_backCardRow.SetVisibleCount(0);
    m_backCardTurning = true;
    m_turnFrame = 0;
    m_turnCounter.Initialization();
    Acquire(PIC_REVERSAL);
    Redraw();
}

// Frame and clock restart on each call, so showing the bomb while it is already running begins it
// again.
void CTableView::ShowBombAnimation(bool show) {
    m_bombShown = show;
    m_bombFrame = 0;
    m_bombCounter.Initialization();
    if (show) {
        Acquire(PIC_BOMB);
    } else {
        Release(PIC_BOMB);
    }
    Redraw();
}

void CTableView::ShowPlaneAnimation(bool show) {
    m_planeShown = show;
    // The plane starts at the right edge, halfway down: in a view of 1000 by 700 at (1000, 350).
    m_planeX = m_width;
    m_planeY = m_height / 2;
    m_planeFrame = 0;
    m_planeCounter.Initialization();
    if (show) {
        Acquire(PIC_PLANE);
    } else {
        Release(PIC_PLANE);
    }
    Redraw();
}

// Seats above 2 have no character to take the rocket's picture from: ignored, as -1 is.
void CTableView::ShowRocketAnimation(bool show, WORD seat) {
    // Must come before m_characters is indexed below. Hiding accepts any seat, because the seat is
    // then not used.
    if (show && seat >= GAME_PLAYER) {
        return;
    }
    m_rocketShown = show;
    m_rocketSeat = show ? seat : NO_CHAIR;
    m_rocketFrame = 0;
    m_rocketX = m_width / 2;
    m_rocketY = 0;
    m_rocketCounter.Initialization();
    // The picture of an earlier rocket may belong to another character, so it goes before a new
    // one is loaded.
    m_characterRocket.Destory();
    if (show) {
        Acquire(PIC_ROCKET);
        // Files are numbered from 1, so set 0 loads "1.png". A seat without a character, or a view
        // without a device, skips this file; the common rocket picture is requested either way.
        const WORD set = m_characters[seat].Set();
        if (m_device != nullptr && set != NO_CHARACTER) {
            WCHAR folder[260] = {};
            CVanthService::GetWorkDirectory(folder, 260);
            const std::string number = std::to_string(set + 1);
            const std::u16string path = std::u16string(folder) + u"\\Tamberly\\rocket\\" +
                                        std::u16string(number.begin(), number.end()) + u".png";
            m_characterRocket.LoadImageW(m_device, path.c_str(), 0);
        }
    } else {
        Release(PIC_ROCKET);
    }
    Redraw();
}

void CTableView::ShowCardAnimation(bool show, WORD seat, BYTE) {
    if (seat >= GAME_PLAYER) {
        return;
    }
    m_showCardAnimation[seat] = show;
    m_showHandFrame[seat] = 0;
    m_showHandCounter[seat].Initialization();
    if (show) {
        // The seats share this picture, so it is released only when no seat's animation is left.
        // The third parameter has no effect.
        Acquire(PIC_SHOW_HAND);
    } else if (std::none_of(std::begin(m_showCardAnimation), std::end(m_showCardAnimation),
                            [](bool on) { return on; })) {
        Release(PIC_SHOW_HAND);
    }
    Redraw();
}

// Values outside 2..5 have no group in the strip: ignored.
void CTableView::ShowDoubleAnimation(bool show, WORD value) {
    if (show && (value < 2 || value > 5)) {
        return;
    }
    m_doubleShown = show;
    m_doubleValue = show ? value : 0;
    m_doubleFrame = 0;
    m_doubleCounter.Initialization();
    if (show) {
        Acquire(PIC_DOUBLE_TIME);
    } else {
        Release(PIC_DOUBLE_TIME);
    }
    Redraw();
}

void CTableView::ShowGameScore(const GameScoreData& data) {
    m_scoreWindow.SetScoreData(data);
    // An open window just receives the new data and keeps its place. Without a device the data is
    // stored but no window opens.
    if (!m_scoreWindow.IsWindowActive() && m_device != nullptr) {
        const CSize size = m_scoreWindow.WindowSize(m_device);
        const int x = (m_width - size.cx) / 2;
        // Centred across, but with two fifths of the free height above: a 400 by 300 window in a
        // 1000 by 700 view lands at (300, 160), leaving 240 below.
        const int y = 2 * (m_height - size.cy) / 5;
        m_scoreWindow.ActiveWindow(CRect(x, y, x + size.cx, y + size.cy), WS_VISIBLE, IDC_VIRTUAL_WINDOW,
                                   &m_virtualEngine, nullptr);
    }
    Redraw();
}

void CTableView::ShowMultiplierPanel(bool show) {
    if (show && !m_multiplierPanel.IsWindowActive() && m_device != nullptr) {
        const CSize size = m_multiplierPanel.PanelSize(m_device);
        // Placed relative to m_multiplierHead, which must hold its final position by now. The
        // panel is centred on it, moved 55 left and kept 25 above: a head at left 600, top 700 and
        // width 100 puts a 200 by 150 panel at (495, 525).
        const int x = m_multiplierHead.left + m_multiplierHead.Width() / 2 - size.cx / 2 - 55;
        const int y = m_multiplierHead.top - size.cy - 25;
        m_multiplierPanel.ActiveWindow(CRect(x, y, x + size.cx, y + size.cy), WS_VISIBLE, IDC_VIRTUAL_WINDOW,
                                       &m_virtualEngine, nullptr);
    } else if (!show && m_multiplierPanel.IsWindowActive()) {
        m_multiplierPanel.DeleteWindow();
    }
    Redraw();
}

// --- characters ---

void CTableView::SetCharacter(WORD seat, WORD set) {
    if (seat < GAME_PLAYER) {
        m_characters[seat].SetSet(set);
        Redraw();
    }
}

void CTableView::SetAction(WORD seat, BYTE action) {
    if (seat < GAME_PLAYER) {
        m_characters[seat].SetAction(action);
        Redraw();
    }
}

// Skips a figure that is already idle, since SetAction would throw its animation back to frame 0.
void CTableView::CharacterIdle(WORD seat) {
    if (seat < GAME_PLAYER && m_characters[seat].Action() != ACTION_IDLE) {
        SetAction(seat, ACTION_IDLE);
    }
}

// Only seats 0 and 2 act here; for any other seat the call does nothing.
void CTableView::CharacterCall(WORD seat) {
    if (seat == 0 || seat == 2) {
        SetAction(seat, ACTION_CALL);
    }
}

void CTableView::CharacterPlay(WORD seat) {
    if (seat == 0 || seat == 2) {
        SetAction(seat, ACTION_PLAY);
    }
}

// Tries the quick-select range first, then the buttons with extra work, then the plain routes;
// what none of them takes goes to the base class. A quick-select id becomes its offset, so
// IDC_QUICK_SELECT + 2 sends 2.
BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id >= IDC_QUICK_SELECT && id < IDC_QUICK_SELECT + QUICK_KINDS) {
        SendEngineMessage(IDM_QUICK_SELECT, id - IDC_QUICK_SELECT, 0);
        return TRUE;
    }
    if (id == IDC_START || id == IDC_VALID_START) {
        // Puts the own figure back to idle before the engine hears of the start, so an action left
        // from the last round does not run on.
        CharacterIdle(OWN_SEAT);
        SendEngineMessage(id == IDC_START ? IDM_START : IDM_START_SHOW_CARD, 0, 0);
        return TRUE;
    }
    // Handled entirely in the view: it flips the flag, loads or frees the picture and swaps the
    // button's face, and sends the engine no message.
    if (id == IDC_SCORE_HISTORY) {
        m_scoreHistoryShown = !m_scoreHistoryShown;
        if (m_scoreHistoryShown) {
            Acquire(PIC_HISTORY);
        } else {
            Release(PIC_HISTORY);
        }
        SetButtonPicture(IDC_SCORE_HISTORY, m_scoreHistoryShown ? u"BT_CLOSE_SCORE" : u"BT_SHOW_SCORE");
        Redraw();
        return TRUE;
    }
    for (const CommandRoute& route : ROUTES) {
        if (route.id == id) {
            // lParam is 0 for the routed buttons except IDC_SHOW_CARD, which sends 0xFF in both
            // parameters.
            SendEngineMessage(route.message, route.wParam, route.id == IDC_SHOW_CARD ? 0xFF : 0);
            return TRUE;
        }
    }
    return CTovrelViewD3D::OnCommand(wParam, lParam);
}

void CTableView::OnRButtonUp(UINT flags, CPoint point) {
    CTovrelViewD3D::OnRButtonUp(flags, point);
    // A right click anywhere plays the selected cards, but only while the own hand can be
    // selected. It sends 1 and 1 where the button sends 0 and 0, so the receiver can tell the two
    // apart.
    if (m_handRow[OWN_SEAT].m_selectable) {
        SendEngineMessage(IDM_OUT_CARD, 1, 1);
    }
}

} // namespace Vizu
