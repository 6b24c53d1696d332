/*
 * Draws the game table in layers from state held in its members and turns button and mouse input
 * into engine messages. The constructor loads the pictures, OnCreate makes the child controls, and
 * LayoutControls places them and sets the drawing origins for the current play order. Setters
 * change the state; DrawTable reads it on a paint, clipped to the area that OnPaint noted. Button
 * clicks go through one command table in OnCommand, while the mouse handlers keep a small drag
 * state and pass it on to the hand control.
 */
#include "CTableView.h"

#include "CClientEngine.h"
#include "classlib/CBitmap.h"
#include "classlib/CStdioFile.h"
#include "classlib/CWinApp.h"
#include "classlib/PlatformLocale.h"

#include <algorithm>
#include <clocale>

namespace Corlith {

namespace {

// Indexed by AnimationPicture, so both lists need the same order; the check in the constructor
// covers only the length.
constexpr LPCWSTR ANIMATION_PATHS[] = {
    u"Corlith\\Images\\ani\\deal_mid.png",       u"Corlith\\Images\\ani\\deal0.png",
    u"Corlith\\Images\\ani\\deal1.png",          u"Corlith\\Images\\ani\\deal2.png",
    u"Corlith\\Images\\ani\\airplane.png",       u"Corlith\\Images\\ani\\rocket1.png",
    u"Corlith\\Images\\ani\\rocket2.png",        u"Corlith\\Images\\ani\\bomb3.png",
    u"Corlith\\Images\\ani\\bomb2.png",          u"Corlith\\Images\\ani\\flash.png",
    u"Corlith\\Images\\ani\\landownerd_win.png", u"Corlith\\Images\\ani\\landownerd_lose.png",
    u"Corlith\\Images\\ani\\spring.png",         u"Corlith\\Images\\ani\\res_spring.png",
    u"Corlith\\Images\\ani\\cent.png",
};
// The deal pictures stay first because ReleaseDealPictures frees the indexes below DEAL_PICTURES.
// Their three seat pictures stay in seat order because DrawDeal adds the seat number to
// PIC_DEAL_SEAT0.
enum AnimationPicture {
    PIC_DEAL_MIDDLE,
    PIC_DEAL_SEAT0,
    PIC_DEAL_SEAT1,
    PIC_DEAL_SEAT2,
    PIC_AIRPLANE,
    PIC_ROCKET_RISING,
    PIC_ROCKET_LEAVING,
    PIC_BOMB_FALLING,
    PIC_BOMB_EXPLODING,
    PIC_FLASH,
    PIC_BANKER_WINS,
    PIC_BANKER_LOSES,
    PIC_SPRING,
    PIC_REVERSE_SPRING,
    PIC_TASK_COMPLETED,
};
constexpr int DEAL_PICTURES = 4;

constexpr LPCWSTR DIGIT_PATHS[] = {
    u"Corlith\\Images\\base\\number1.png", u"Corlith\\Images\\base\\number2.png",
    u"Corlith\\Images\\base\\number3.png", u"Corlith\\Images\\base\\number4.png",
    u"Corlith\\Images\\base\\number5.png", u"Corlith\\Images\\base\\number6.png",
};
// Digit cells of number1.png .. number6.png.
constexpr CSize DIGIT_CELLS[] = {{17, 20}, {13, 16}, {11, 16}, {19, 26}, {30, 33}, {18, 20}};
// Styles count from 1, so DIGIT_CELLS and m_digits are read at style - 1.
constexpr int STYLE_SIDE_COUNT = 1;
constexpr int STYLE_STAKE = 2;
constexpr int STYLE_CLOCK = 4;
constexpr int STYLE_OWN_SCORE = 5;
constexpr int STYLE_SCORE = 6;
// Where the signs sit in number5.png and number6.png.
constexpr int OWN_PLUS_X = 300;
// Ten digits of 30 pixels fill 0 to 299 of number5.png; plus follows at 300 and minus one cell
// later at 330.
constexpr int OWN_MINUS_X = 330;
constexpr int SCORE_PLUS_X = 180;
constexpr int SCORE_MINUS_X = 196;
// Narrower than the 18-pixel digit cell of the same sheet, so DrawSign treats this one sign
// separately.
constexpr int SCORE_MINUS_WIDTH = 16;

constexpr LPCWSTR CALL_MARK_PATHS[] = {
    u"Corlith\\Images\\base\\point0.png",
    u"Corlith\\Images\\base\\point1.png",
    u"Corlith\\Images\\base\\point2.png",
    u"Corlith\\Images\\base\\point3.png",
};
constexpr LPCWSTR NET_PATHS[] = {u"Corlith\\Images\\base\\net0.png", u"Corlith\\Images\\base\\net1.png",
                                 u"Corlith\\Images\\base\\net2.png"};

// The card sheet: 13 columns (value - 1) by 5 rows (suit; row 4 the jokers and the back).
constexpr int CARD_WIDTH = 78;
constexpr int CARD_HEIGHT = 105;
constexpr int CARD_COLUMNS = 13;
constexpr int CARD_ROWS = 5;
constexpr int SMALL_CARD_WIDTH = 20;
constexpr int SMALL_CARD_HEIGHT = 40;
// Equal to the small card's width, so small cards stand edge to edge, while large ones overlap and
// show 20 of their 78 pixels except for the last.
constexpr int CARD_STEP = 20;
constexpr int MAX_SIDE_CARDS = 20;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
// A COLORREF keeps red in the low byte: 0x00FFFF is full red and green without blue, which is
// yellow.
constexpr COLORREF LEVEL_COLOUR = 0x00FFFF;
constexpr COLORREF RESULT_COLOUR = 0xA7B771;
constexpr COLORREF TIPS_COLOUR = 0x60E7E6;
// Right and bottom are exclusive, so the band is 335 by 15 pixels. DrawTips and InvalidateTips
// share it; text outside the invalidated area would not be refreshed.
constexpr RECT TIPS_BAND{389, 657, 724, 672};

constexpr LPCWSTR SPLASH_PROGRAM = u"Brisklan.rpl";
constexpr LPCWSTR SPLASH_CLASS = u"Brisklan";
constexpr LPCWSTR SPLASH_TITLE = u"游戏加载中……";

// What a button of the table sends to the engine.
struct ButtonCommand {
    UINT id;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// m_btStart and m_btNext share IDC_START, so one row serves both. The arrow buttons have no row
// and go to the base class. The -1 of IDC_NO_CALL travels as a WPARAM with all bits set and turns
// into -1 again when cast to a signed type.
constexpr ButtonCommand BUTTON_COMMANDS[] = {
    {IDC_START, IDM_START, 0, 0},
    {IDC_CALL_ONE, IDM_CALL_SCORE, 1, 0},
    {IDC_CALL_TWO, IDM_CALL_SCORE, 2, 0},
    {IDC_CALL_THREE, IDM_CALL_SCORE, 3, 0},
    {IDC_NO_CALL, IDM_CALL_SCORE, static_cast<WPARAM>(-1), 0},
    {IDC_OUT_CARD, IDM_OUT_CARD, 1, 1},
    {IDC_PASS_CARD, IDM_PASS_CARD, 1, 1},
    {IDC_HINT, IDM_HINT, 0, 0},
    {IDC_PICK_PAIR, IDM_QUICK_SELECT, CT_PAIR, 0},
    {IDC_PICK_THREE, IDM_QUICK_SELECT, CT_THREE, 0},
    {IDC_PICK_STRAIGHT, IDM_QUICK_SELECT, CT_STRAIGHT, 0},
    {IDC_PICK_PAIR_STRAIGHT, IDM_QUICK_SELECT, CT_PAIR_STRAIGHT, 0},
    {IDC_PICK_PLANE, IDM_QUICK_SELECT, CT_PLANE_WITH_WINGS, 0},
    {IDC_PICK_BOMB, IDM_QUICK_SELECT, CT_BOMB, 0},
    {IDC_LAST_TURN, IDM_LAST_TURN, 0, 0},
    {IDC_CARD_COUNTER, IDM_CARD_COUNTER, 0, 0},
    {IDC_SORT, IDM_SORT_TOGGLE, 0, 0},
    {IDC_SEAT, IDM_SEAT, 0, 0},
    {IDC_OVERTIME, IDM_OVERTIME, 0, 0},
    {IDC_QUIT, IDM_QUIT, 0, 0},
};

// The buttons of the hand's row and of the calls and plays leave the table drag behind.
bool EndsTableDrag(UINT id) {
    // A range test, so it depends on the numeric order of the ids: a button numbered between these
    // two ends the drag as well.
    return id >= IDC_CALL_ONE && id <= IDC_SORT;
}

void SetMarks(BYTE marks[SEAT_COUNT], WORD seat, BYTE value) {
    // INVALID_CHAIR addresses all seats at once; any other seat out of range is ignored.
    if (seat == INVALID_CHAIR) {
        std::fill_n(marks, SEAT_COUNT, value);
    } else if (seat < SEAT_COUNT) {
        marks[seat] = value;
    }
}

void CreateTableFont(CFont& font, int height, int weight, LPCWSTR face) {
    // A negative height asks for the character height without internal leading, and width 0 lets
    // the font mapper keep the proportions of the face.
    font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CTableView::CTableView() {
    // Adding a path without raising the count, or the reverse, stops the build here instead of
    // letting a loop run past the table.
    static_assert(std::size(ANIMATION_PATHS) == ANIMATION_PICTURES);
    static_assert(std::size(DIGIT_PATHS) == DIGIT_STYLES);
    // Started before the pictures because LoadPictures keeps this thread busy until the last file
    // is read.
    StartSplash();
    LoadPictures();
}

// A view that never got its window still closes the splash it started.
CTableView::~CTableView() {
    CloseSplash();
}

void CTableView::StartSplash() {
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    // The program is given as a bare application name, so Windows takes it from the current
    // directory and does not search the path. A failed start is not reported and loading simply
    // goes on.
    CreateProcessW(SPLASH_PROGRAM, nullptr, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                   nullptr, &startup, &m_splash);
}

void CTableView::CloseSplash() {
    const HWND splash = static_cast<HWND>(m_splash.hProcess);
    if (splash != nullptr && IsWindow(splash)) {
        ::PostMessage(splash, WM_CLOSE, 0, 0);
    }
    m_splash = PROCESS_INFORMATION{};
}

void CTableView::LoadPictures() {
    // The picture paths here are relative, so they resolve against the current directory of the
    // process.
    m_tableBackground.Load(u"Corlith\\Images\\base\\bg.jpg");
    m_resultBackground.Load(u"Corlith\\Images\\base\\bg2.jpg");
    m_bottomPanel.LoadImageW(u"Corlith\\Images\\base\\bg2.png");
    m_clockBack.LoadImageW(u"Corlith\\Images\\base\\timer_back.png");
    m_cardBack.LoadImageW(u"Corlith\\Images\\base\\back.png");
    m_sideBackLeft.LoadImageW(u"Corlith\\Images\\base\\backsmall_left.png");
    m_sideBackRight.LoadImageW(u"Corlith\\Images\\base\\backsmall_right.png");
    m_countFrame.LoadImageW(u"Corlith\\Images\\base\\leave_card_num.png");
    for (int style = 0; style < DIGIT_STYLES; ++style) {
        m_digits[style].LoadImageW(DIGIT_PATHS[style]);
    }
    m_bankerBadge.LoadImageW(u"Corlith\\Images\\ani\\landowner.png");
    m_farmerBadge.LoadImageW(u"Corlith\\Images\\base\\farmer.png");
    m_passMarkPicture.LoadImageW(u"Corlith\\Images\\base\\pass.png");
    for (int mark = 0; mark < CALL_MARKS; ++mark) {
        m_callMarkPictures[mark].LoadImageW(CALL_MARK_PATHS[mark]);
    }
    m_resultPanel.LoadImageW(u"Corlith\\Images\\base\\result.png");
    m_winPicture.LoadImageW(u"Corlith\\Images\\base\\win.png");
    m_losePicture.LoadImageW(u"Corlith\\Images\\base\\lose.png");
    m_winSmall.LoadImageW(u"Corlith\\Images\\base\\win_sb.png");
    m_loseSmall.LoadImageW(u"Corlith\\Images\\base\\lose_sb.png");
    m_cards.LoadImageW(u"Corlith\\Images\\base\\card.png");
    m_noBigger.LoadImageW(u"Corlith\\Images\\base\\no_bigger.png");
    m_hideButton.LoadImageW(u"Corlith\\Images\\attach\\hidebutton.png");
    m_seatPanel.LoadImageW(u"Corlith\\Images\\base\\info.png");
    m_taskPanelExperience.LoadImageW(u"Corlith\\Images\\base\\jyb.png");
    m_taskPanelScore.LoadImageW(u"Corlith\\Images\\base\\bsjf.png");
    for (int net = 0; net < NET_PICTURES; ++net) {
        m_netPictures[net].LoadImageW(NET_PATHS[net]);
    }
    ReloadAnimationPictures();
}

// --- the window ---

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // A result of -1 makes Windows give the window up, so no child is created after a failed base
    // call.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    ReloadTips();
    // Dialog templates are looked up through the resource handle, so it has to point to the
    // application's module before the card counter is created.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    m_cardCounter.Create(IDD_CARD_COUNTER, this);
    m_cardCounter.ShowWindow(SW_HIDE);
    PlaceCardCounter();
    CreateCardControls();
    CreateButtons();
    CreateTableFont(m_seatFont, -13, FW_BOLD, u"宋体");
    CreateTableFont(m_ownSeatFont, -13, FW_BOLD, u"宋体");
    CreateTableFont(m_levelFont, -32, FW_BOLD, u"宋体");
    CreateTableFont(m_resultFont, -16, FW_EXTRABOLD, u"黑体");
    CreateTableFont(m_tipsFont, -13, FW_BOLD, u"宋体");
    // The same profile entry that the option dialog uses; a missing entry means false.
    m_playOrder = AfxGetApp()->GetProfileInt(u"GameOption", u"DeasilOrder", 0) != 0;
    // The splash is found by class and title, and the posted message lets this window continue
    // without waiting for it to close.
    if (const HWND splash = ::FindWindow(SPLASH_CLASS, SPLASH_TITLE)) {
        ::PostMessage(splash, WM_CLOSE, 0, 0);
    }
    InitDynamicAvatar(SEAT_COUNT, 1000, u"GameUser", 14);
    return 0;
}

// One table for creation and layout: CreateButtons and LayoutControls walk the same rows. A new
// button needs a row here, a larger array size and, to have an effect in OnCommand, a row in
// BUTTON_COMMANDS. The pointers refer to members of this view, so the result must not outlive it.
std::array<CTableView::ButtonPlace, 22> CTableView::ButtonPlaces() {
    return {{
        {&m_btStart, IDC_START, u"start.png", {447, 296}},
        {&m_btQuickSelect[0], IDC_PICK_PAIR, u"double.png", {257, 607}},
        {&m_btQuickSelect[1], IDC_PICK_THREE, u"three.png", {317, 607}},
        {&m_btQuickSelect[2], IDC_PICK_STRAIGHT, u"singleContinue.png", {377, 607}},
        {&m_btQuickSelect[3], IDC_PICK_PAIR_STRAIGHT, u"doubleContinue.png", {437, 607}},
        {&m_btQuickSelect[4], IDC_PICK_PLANE, u"plane.png", {497, 607}},
        {&m_btQuickSelect[5], IDC_PICK_BOMB, u"bomb.png", {557, 607}},
        {&m_btLastTurn, IDC_LAST_TURN, u"last_turn.png", {617, 611}},
        {&m_btCardCounter, IDC_CARD_COUNTER, u"btjpq.png", {677, 611}},
        {&m_btSort, IDC_SORT, u"sort.png", {737, 611}},
        {&m_btCallScore[0], IDC_CALL_ONE, u"point1.png", {337, 441}},
        {&m_btCallScore[1], IDC_CALL_TWO, u"point2.png", {437, 441}},
        {&m_btCallScore[2], IDC_CALL_THREE, u"point3.png", {537, 441}},
        {&m_btNoCall, IDC_NO_CALL, u"point0.png", {637, 441}},
        {&m_btOutCard, IDC_OUT_CARD, u"OutCardButton.png", {377, 441}},
        {&m_btPassCard, IDC_PASS_CARD, u"passButton.png", {477, 441}},
        {&m_btHint, IDC_HINT, u"clueButton.png", {577, 441}},
        {&m_btNext, IDC_START, u"btnext_start.png", {570, 461}},
        {&m_btQuit, IDC_QUIT, u"btquit.png", {605, 205}},
        {&m_btOvertime, IDC_OVERTIME, u"btovertime.png", {535, 205}},
        {&m_btLeftArrow, IDC_LEFT_ARROW, u"arrow.png", {7, 390}},
        {&m_btRightArrow, IDC_RIGHT_ARROW, u"arrow.png", {909, 390}},
    }};
}

void CTableView::CreateButtons() {
    for (const ButtonPlace& place : ButtonPlaces()) {
        DWORD style = WS_CHILD | WS_VISIBLE;
        // The clip styles keep this button from painting over overlapping siblings and over its
        // own children.
        if (place.button == &m_btStart) {
            style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        }
        // Created without a size or place; LayoutControls later moves the button and leaves its
        // size alone.
        place.button->Create(nullptr, style, CRect(0, 0, 0, 0), this, place.id);
        CString path(u"Corlith\\Images\\btn\\");
        path += place.file;
        place.button->LoadStdImage(path, true);
        // Buttons stay hidden until the game needs them. DrawTable and ShowPendingEndButtons bring
        // some of them up during a paint.
        place.button->ShowWindow(SW_HIDE);
    }
}

void CTableView::CreateCardControls() {
    for (UINT seat = 0; seat < SEAT_COUNT; ++seat) {
        // The ids run upward from IDC_FACE_UP_CARDS, one for each seat, so the numbers directly
        // after it must stay free.
        m_faceUpCardControl[seat].Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                         IDC_FACE_UP_CARDS + seat);
        m_faceUpCardControl[seat].SetDirection(true);
        m_faceUpCardControl[seat].SetFaceUp(false);
    }
    m_handCardControl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                             IDC_HAND_CARDS);
    m_handCardControl.SetOwner(this);
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control id. The notification code in the high word is ignored for ids
    // found in the table.
    const UINT id = LOWORD(wParam);
    const auto* command = std::find_if(std::begin(BUTTON_COMMANDS), std::end(BUTTON_COMMANDS),
                                       [id](const ButtonCommand& entry) { return entry.id == id; });
    if (command == std::end(BUTTON_COMMANDS)) {
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
    // The drag is cleared before the engine gets the command, so a press begun on the table cannot
    // still mark cards while the hand changes.
    if (EndsTableDrag(id)) {
        m_dragging = false;
        m_dragMarked = false;
        m_dragDirection = 0;
        m_handCardControl.SetDragActive(false);
    }
    // A click on the second call button, for example, sends IDM_CALL_SCORE with 2 and 0.
    SendEngineMessage(command->message, command->wParam, command->lParam);
    return TRUE;
}

BOOL CTableView::OnEraseBkgnd(CDC* dc) {
    // Goes straight to CWnd and so passes over any handling in CTovrelViewGDI; OnSetCursor does
    // the same.
    return CWnd::OnEraseBkgnd(dc);
}

BOOL CTableView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    return CWnd::OnSetCursor(window, hitTest, message);
}

// --- the engine's setters ---

void CTableView::SetBankerSeat(WORD seat, BYTE score) {
    m_bankerSeat = seat;
    m_bankerScore = score;
}

void CTableView::SetPassMark(WORD seat, BYTE value) {
    // DrawSeatMarks shows the pass picture for the value 1 only, so any other value hides it.
    SetMarks(m_passMark, seat, value);
}

void CTableView::SetCallMark(WORD seat, BYTE value) {
    // NO_CALL shows the first call picture, 1 to 3 show the picture of that number, and other
    // values, such as the 0 set by a reset, show nothing.
    SetMarks(m_callMark, seat, value);
}

void CTableView::SetPlayOrder(bool clockwise) {
    // An unchanged order costs neither a profile write nor a new layout.
    if (m_playOrder == clockwise) {
        return;
    }
    m_playOrder = clockwise;
    AfxGetApp()->WriteProfileInt(u"GameOption", u"DeasilOrder", clockwise ? 1 : 0);
    CRect client;
    GetClientRect(&client);
    // Seats 0 and 2 change sides with the order, so the places are computed again for the current
    // client size.
    LayoutControls(client.Width(), client.Height());
}

void CTableView::LoadTaskPicture(LONG kind) {
    // Dropped before loading, so a kind without a picture file does not leave the previous task's
    // picture on show.
    m_taskPicture.DestroyImage();
    CString path;
    path.Format(u"Corlith\\images\\task\\paixing%d.png", kind);
    m_taskPicture.LoadImageW(path);
}

void CTableView::ReloadTips() {
    // m_tipsText is replaced only after a successful read; without the file both texts stay as
    // they are.
    if (ReadTips(m_tickerLine)) {
        m_tipsText = m_tickerLine;
    }
}

// Appends every line of the tips file to the line; a missing file leaves it as it is.
bool CTableView::ReadTips(CString& line) const {
    CString path(AfxGetAppName());
    path += u"\\properties\\tips.dat";
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        return false;
    }
    // Copied into a CString because the returned pointer refers to runtime storage that a later
    // _wsetlocale call may overwrite.
    const CString previousLocale = _wsetlocale(LC_CTYPE, nullptr);
    // The multibyte text of the file is converted by the character locale, so Chinese has to be
    // active while the lines are read. The locale is process-wide and is therefore restored
    // afterwards.
    _wsetlocale(LC_CTYPE, u"chs");
    CString text;
    while (file.ReadString(text)) {
        // ReadString strips the line ends, so the lines join into one ticker line without a
        // separator.
        line += text;
    }
    _wsetlocale(LC_CTYPE, previousLocale);
    file.Close();
    return true;
}

void CTableView::UpdateRowOrigins() {
    // The anchors mark the bottom edge of a row, hence the card height is taken off. A row of n
    // large cards is 20n + 58 pixels wide: seat 0 starts at its anchor, seat 1 is centred by half
    // that width, 10n + 29, and seat 2 ends at its anchor. With 5 cards and the anchor 507, 435,
    // seat 1 starts at 507 - 79 = 428 and 435 - 105 = 330.
    m_rowOrigin[0] = CPoint(m_anchor[0].x, m_anchor[0].y - CARD_HEIGHT);
    m_rowOrigin[1] = CPoint(m_anchor[1].x - m_playedCounts[1] * 10 - 29, m_anchor[1].y - CARD_HEIGHT);
    m_rowOrigin[2] = CPoint(m_anchor[2].x - m_playedCounts[2] * 20 - 58, m_anchor[2].y - CARD_HEIGHT);
}

void CTableView::ReloadAnimationPictures() {
    for (int i = 0; i < ANIMATION_PICTURES; ++i) {
        // Freed first, so the method serves both the first load and a later one after
        // ReleaseDealPictures.
        m_animationPictures[i].DestroyImage();
        m_animationPictures[i].LoadImageW(ANIMATION_PATHS[i]);
    }
}

void CTableView::ReleaseDealPictures() {
    // Covers the middle picture and the three seat pictures only; ReloadAnimationPictures brings
    // them back together with all the others.
    for (int i = 0; i < DEAL_PICTURES; ++i) {
        m_animationPictures[i].DestroyImage();
    }
}

void CTableView::ReloadTaskCompletedPicture() {
    // Releasing first keeps a second reload from loading over a picture that is still held.
    ReleaseTaskCompletedPicture();
    m_animationPictures[PIC_TASK_COMPLETED].LoadImageW(ANIMATION_PATHS[PIC_TASK_COMPLETED]);
}

void CTableView::ReleaseTaskCompletedPicture() {
    m_animationPictures[PIC_TASK_COMPLETED].DestroyImage();
}

// --- reset and layout ---

void CTableView::ResetGameView() {
    CTovrelViewGDI::ResetGameView();
    // Returns marks, cards, animation and drag state to their values between games. m_tableShown
    // and the side hand counts m_leftCount and m_rightCount are not touched, so they keep what was
    // last set.
    m_multiple = 1;
    m_bankerSeat = INVALID_CHAIR;
    std::fill_n(m_passMark, SEAT_COUNT, 0);
    std::fill_n(m_callMark, SEAT_COUNT, 0);
    m_btStart.ShowWindow(SW_HIDE);
    // The play buttons are disabled as well as hidden, so showing one later is not enough to make
    // it usable.
    for (CGdipButton* button : {&m_btOutCard, &m_btPassCard, &m_btHint}) {
        button->ShowWindow(SW_HIDE);
        button->EnableWindow(FALSE);
    }
    m_handCardControl.SetCards(nullptr, 0);
    m_handCardControl.SetSelectable(false);
    m_handCardControl.SetFaceUp(false);
    m_dealing = m_arrowShown = m_resultShown = m_endAnimationShown = m_animationRunning = false;
    m_bottomBacksShown = m_bottomCardsShown = m_cannotBeat = m_hideButtonShown = false;
    m_taskPanelShown = m_taskPromptShown = m_taskPictureShown = false;
    // The rows lie one after another in memory, so a single fill from the first byte clears the
    // cards of all seats.
    std::fill_n(&m_playedRows[0][0], SEAT_COUNT * MAX_COUNT, 0);
    std::fill_n(m_playedCounts, SEAT_COUNT, 0);
    std::fill_n(m_asideCards, MAX_COUNT, 0);
    m_asideCount = 0;
    std::fill_n(m_bottomCards, BOTTOM_COUNT, 0);
    std::fill_n(m_leftCardsLeft, MAX_COUNT, 0);
    std::fill_n(m_rightCardsLeft, MAX_COUNT, 0);
    m_leftCardsLeftCount = m_rightCardsLeftCount = 0;
    std::fill_n(m_taskRecord, TASK_VALUES, 0);
    m_dragEnabled = m_dragging = m_dragMarked = false;
    m_dragDirection = 0;
    m_dragStart = CPoint();
    m_animationKind = NO_ANIMATION;
}

void CTableView::LayoutControls(int width, int height) {
    // Has to come first: LayoutFramePoints at the end copies m_ownPanelOrigin, which is set in
    // here.
    LayoutSeats(width, height);
    for (const ButtonPlace& place : ButtonPlaces()) {
        // The flags limit the call to a move; the zero width and height are ignored, and neither
        // stacking order nor activation changes.
        place.button->SetWindowPos(nullptr, place.origin.x, place.origin.y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The same place as the first card back in DrawCardsOnTable, so the revealed bottom cards
    // cover the backs exactly.
    m_bottomOrigin = CPoint(397, 21);
    m_asideOrigin = CPoint(507, 606);
    m_anchor[1] = CPoint(507, 435);
    m_anchor[3] = CPoint(507, 606);
    LayoutCardControls(width);
    PlaceCardCounter();
    LayoutFramePoints(width, height);
}

void CTableView::LayoutSeats(int width, int height) {
    // Some places follow the view's size and others are fixed. For a view 768 high, this avatar
    // starts at 384 - 238 = 146.
    m_avatarOrigin[0] = CPoint(5, height / 2 - 238);
    m_avatarOrigin[1] = CPoint(20, height - 126);
    m_avatarOrigin[2] = CPoint(width / 2 + 305, height / 2 - 238);
    m_ownPanelOrigin = CPoint(width / 2 - 184, height - 28);
    m_nameOrigin[0] = CPoint(50, 387);
    m_nameOrigin[2] = CPoint(960, 387);
    m_netOrigin[0] = CPoint(70, 390);
    m_netOrigin[1] = CPoint(555, 645);
    m_netOrigin[2] = CPoint(975, 390);
    m_clockOrigin[1] = CPoint(192, 411);
    m_markOrigin[1] = CPoint(457, 391);
    m_bankerOrigin[1] = CPoint(15, 531);
    m_farmerOrigin[1] = CPoint(15, 516);
    // The play order decides on which side the clocks, marks and badges of seats 0 and 2 stand.
    // Avatars and names above keep their places in both orders. In a view 1024 wide, seat 0's
    // clock is at x 787 clockwise and at 202 otherwise.
    if (m_playOrder) {
        m_clockOrigin[0] = CPoint(width - 237, 486);
        m_clockOrigin[2] = CPoint(225, 486);
        m_markOrigin[0] = CPoint(width - 232, 384);
        m_markOrigin[2] = CPoint(182, 384);
        m_bankerOrigin[0] = CPoint(817, 151);
        m_bankerOrigin[2] = CPoint(147, 151);
        // The farmers take the banker badge's places.
        m_farmerOrigin[0] = m_bankerOrigin[0];
        m_farmerOrigin[2] = m_bankerOrigin[2];
    } else {
        m_clockOrigin[0] = CPoint(202, 156);
        m_clockOrigin[2] = CPoint(752, 156);
        m_markOrigin[0] = CPoint(287, 301);
        m_markOrigin[2] = CPoint(620, 301);
        m_bankerOrigin[0] = CPoint(107, 81);
        m_bankerOrigin[2] = CPoint(850, 81);
        m_farmerOrigin[0] = CPoint(107, 81);
        m_farmerOrigin[2] = CPoint(850, 81);
    }
}

void CTableView::LayoutCardControls(int width) {
    m_handCardControl.SetAnchor(507, 606, ALIGN_CENTRE, ALIGN_END);
    m_faceUpCardControl[1].SetAnchor(507, 451, ALIGN_CENTRE, ALIGN_END);
    if (m_playOrder) {
        // Each played-row anchor is paired with the same point for the face-up control of that
        // seat, so both have to be changed together.
        m_anchor[0] = CPoint(width - 172, 341);
        m_anchor[2] = CPoint(202, 341);
        m_faceUpCardControl[0].SetAnchor(width - 172, 341, ALIGN_END, ALIGN_CENTRE);
        m_faceUpCardControl[2].SetAnchor(202, 341, ALIGN_START, ALIGN_CENTRE);
    } else {
        m_anchor[0] = CPoint(287, 301);
        m_anchor[2] = CPoint(727, 301);
        m_faceUpCardControl[0].SetAnchor(287, 301, ALIGN_START, ALIGN_CENTRE);
        m_faceUpCardControl[2].SetAnchor(727, 301, ALIGN_END, ALIGN_CENTRE);
        // Only a starting value: UpdateRowOrigins later replaces it, taking off the card height
        // and, for seat 2, the width of the row.
        m_rowOrigin[0] = m_anchor[0];
        m_rowOrigin[2] = m_anchor[2];
    }
}

void CTableView::PlaceCardCounter() {
    // A layout may come before OnCreate has made the dialog, and then there is nothing to move.
    if (m_cardCounter.GetSafeHwnd() == nullptr) {
        return;
    }
    // Computed from the screen's size, not the view's: a screen of 1920 by 1080 gives 960 - 227 =
    // 733 and 540 - 300 = 240.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2 - 227;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2 - 300;
    m_cardCounter.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame's own point tables; the table's drawing does not read them.
void CTableView::LayoutFramePoints(int width, int height) {
    m_ptReady[0] = CPoint(287, 301);
    // The product is formed before the integer division: with a height of 768, 9984 / 14 gives 713
    // and y becomes 589.
    m_ptReady[1] = CPoint(438, 13 * height / 14 - 124);
    m_ptReady[2] = CPoint(225, 301);
    m_ptAvatar[0] = CPoint(-11, 126);
    m_ptAvatar[1] = CPoint(70, 510);
    m_ptAvatar[2] = CPoint(822, 126);
    m_ptNickName[0] = CPoint(-41, 361);
    m_ptNickName[1] = m_ownPanelOrigin;
    m_ptNickName[2] = CPoint(824, 361);
    if (m_playOrder) {
        m_ptReady[0] = CPoint(width - 53, 360);
        m_ptReady[2] = CPoint(73, 360);
        // Seat 0 follows the seat-2 avatar place the clockwise order gives up.
        m_ptNickName[0] = CPoint(m_ptAvatar[2].x + 32, 431);
        // Must follow the name place above, which still needs the old seat 2 avatar: 822 + 32 =
        // 854.
        m_ptAvatar[0] = CPoint(width - 37, 389);
        m_ptAvatar[2] = CPoint(25, 389);
        m_ptNickName[2] = CPoint(25, 431);
    }
}

// --- drawing ---

void CTableView::OnPaint() {
    // Has to be read before the base handler, because BeginPaint validates the window and leaves
    // the update rectangle empty.
    GetUpdateRect(&m_paintArea, FALSE);
    CTovrelViewGDI::OnPaint();
    // Emptied again, so that a DrawTableView call outside a paint message draws the whole table.
    m_paintArea.SetRectEmpty();
}

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    if (m_paintArea.IsRectEmpty()) {
        DrawTable(dc, width, height);
        return;
    }
    // The saved state brings the caller's clip region back after the narrowed drawing.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&m_paintArea);
    DrawTable(dc, width, height);
    dc->RestoreDC(saved);
}

void CTableView::DrawTable(CDC* dc, int width, int height) {
    // The layers are drawn from back to front, so the order of the calls below decides what covers
    // what: cards lie over the seats, the result panel over the cards, and the special animation
    // and badges over both.
    DrawViewImage(dc, m_tableBackground, 0);
    // Centred horizontally; the extra 8 pushes the lowest 8 pixels of the panel below the view's
    // edge.
    m_bottomPanel.DrawImage(dc, (width - m_bottomPanel.GetWidth()) / 2,
                            height - m_bottomPanel.GetHeight() + 8);
    DrawSeats(dc, width, height);
    if (m_tableShown) {
        if (m_stakeShown) {
            DrawNumber(dc, 367, 231, m_stakeScore, STYLE_STAKE);
            DrawNumber(dc, 497, 231, m_multiple, STYLE_STAKE);
            DrawNumber(dc, 637, 231, m_capScore, STYLE_STAKE);
        }
        DrawDeal(dc);
        DrawCardsOnTable(dc);
        if (m_hideButtonShown) {
            m_hideButton.DrawImage(dc, 257, 607);
        }
        if (m_endAnimationShown) {
            DrawEndAnimation(dc);
        }
        if (m_resultShown) {
            DrawResultPanel(dc, width, height);
        }
        if (m_cannotBeat) {
            m_noBigger.DrawImage(dc, 392, 476);
        }
        DrawTask(dc, width, height);
        if (m_animationRunning) {
            DrawSpecialAnimation(dc);
        }
        if (m_arrowShown) {
            DrawBadges(dc);
        }
    }
    DrawTips(dc);
    // Done once for the view's life, since the table background behind these buttons is taken at
    // the size of the first paint.
    if (!m_firstPaintDone) {
        HandFirstPaintBackground(dc, width, height);
        m_firstPaintDone = true;
    }
    // Both flags are needed, and only the second is cleared, so each new request in it shows the
    // button once. By now the button has received its background.
    if (!m_btStart.IsWindowVisible() && m_startButtonPending[0] && m_startButtonPending[1]) {
        m_btStart.ShowWindow(SW_SHOW);
        m_startButtonPending[1] = false;
    }
}

void CTableView::DrawSeats(CDC* dc, int width, int height) {
    CFont* previousFont = dc->SelectObject(&m_seatFont);
    // Recomputed on every paint; the last seat with a running clock wins. DrawResultPanel reads
    // the value later in the same paint.
    m_countdownSeconds = 0;
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const WORD seconds = GetUserClock(seat);
        if (seconds != 0) {
            m_countdownSeconds = seconds;
        }
        IClientUserItem* user = GetClientUserItem(seat);
        // The clock above is read even for an empty seat, while everything drawn below needs a
        // user.
        if (user == nullptr) {
            continue;
        }
        dc->SetTextColor(WHITE);
        static constexpr enUserAvatorDirection DIRECTIONS[SEAT_COUNT] = {enAvatorFaceLeft, enAvatorFaceUp,
                                                                         enAvatorFaceRight};
        DrawUserDynamicAvatar(dc, m_avatarOrigin[seat].x, m_avatarOrigin[seat].y, user->GetUserGender(), seat,
                              DIRECTIONS[seat]);
        if (seat == 0) {
            m_seatPanel.DrawImage(dc, -3, 380);
        } else if (seat == 2) {
            m_seatPanel.DrawImage(dc, 902, 380);
        }
        if (seat == OWN_SEAT) {
            DrawOwnSeat(dc, user, width, height);
        } else {
            DrawOtherSeat(dc, user, seat);
        }
        if (m_tableShown) {
            // Marks are drawn only for occupied seats and only while the table is shown.
            DrawSeatMarks(dc, seat, seconds);
        }
    }
    dc->SelectObject(previousFont);
}

void CTableView::DrawOwnSeat(CDC* dc, IClientUserItem* user, int width, int height) {
    const int x = m_ownPanelOrigin.x;
    const int y = m_ownPanelOrigin.y;
    // Two fonts are selected in this method, but only the first call's result is the caller's
    // font, so that is the one restored at the end.
    CFont* previousFont = dc->SelectObject(&m_ownSeatFont);
    DrawTextString(dc, user->GetNickName(), WHITE, BLACK, x + 20, y - 18);
    DrawTextString(dc, GetLevelDescribe(user), WHITE, BLACK, x + 20, y + 5);
    CString text;
    // The user's score is formatted as 64 bits, unlike the plain integers below.
    text.Format(u"%I64d", user->GetUserScore());
    DrawTextString(dc, text, WHITE, BLACK, x + 100, y + 5);
    text.Format(u"%d", m_lastScore);
    DrawTextString(dc, text, WHITE, BLACK, x + 260, y + 5);

    dc->SelectObject(&m_levelFont);
    // With centred alignment, x - 80 is the middle of the level number, so one and two digits both
    // sit centred.
    const UINT previousAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
    const COLORREF previousColour = dc->SetTextColor(LEVEL_COLOUR);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    text.Format(u"%d", GetLevelNum(user));
    dc->TextOut(x - 80, y - 28, text);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColour);
    dc->SetTextAlign(previousAlign);
    dc->SelectObject(previousFont);
    m_netPictures[0].DrawImage(dc, width / 2 + 223, height - 43);
}

void CTableView::DrawOtherSeat(CDC* dc, IClientUserItem* user, WORD seat) {
    // Reads name places that LayoutSeats sets for seats 0 and 2 only. Font and white text colour
    // come from DrawSeats.
    const int x = m_nameOrigin[seat].x;
    const int y = m_nameOrigin[seat].y;
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const UINT previousAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    CString level;
    level.Format(u"%d", GetLevelNum(user));
    dc->TextOut(x, y, level);
    dc->TextOut(x - 40, y + 20, user->GetNickName());
    dc->SetTextAlign(previousAlign);
    dc->SetBkMode(previousMode);
    m_netPictures[0].DrawImage(dc, m_netOrigin[seat].x, m_netOrigin[seat].y - 2);
}

void CTableView::DrawSeatMarks(CDC* dc, WORD seat, WORD seconds) {
    // Once the result panel is up, it shows the countdown itself and the seat clocks disappear.
    if (seconds != 0 && !m_resultShown) {
        DrawSeatClock(dc, m_clockOrigin[seat].x - 8, m_clockOrigin[seat].y - 2, seconds);
    }
    const CPoint mark = m_markOrigin[seat];
    if (m_passMark[seat] == 1) {
        m_passMarkPicture.DrawImage(dc, mark.x, mark.y);
    }
    // NO_CALL is tested first because it stands for the picture at index 0, while a plain 0 means
    // that there is no mark.
    const BYTE call = m_callMark[seat];
    if (call == NO_CALL) {
        m_callMarkPictures[0].DrawImage(dc, mark.x, mark.y);
    } else if (call >= 1 && call <= 3) {
        m_callMarkPictures[call].DrawImage(dc, mark.x, mark.y);
    }
}

void CTableView::DrawDeal(CDC* dc) {
    if (m_dealing) {
        // The frame alternates between 0 and 1 as the left hand's count changes: 5 cards select
        // frame 1, which starts at x 463 of the sheet.
        DrawFrame(m_animationPictures[PIC_DEAL_MIDDLE], dc, 277, 236, 463, 230, m_leftCount % 2, false);
    }
    // During this animation m_animationKind holds a seat number. The range test keeps other kinds
    // from indexing past the seat pictures.
    if (m_faceUpAnimating && m_animationKind < SEAT_COUNT) {
        DrawFrame(m_animationPictures[PIC_DEAL_SEAT0 + m_animationKind], dc, 248, 229, 522, 240,
                  m_animationFrame, false);
    }
}

void CTableView::DrawCardsOnTable(CDC* dc) {
    if (m_bottomBacksShown) {
        for (int i = 0; i < BOTTOM_COUNT; ++i) {
            m_cardBack.DrawImage(dc, 397 + 80 * i, 21);
        }
    }
    DrawSideHand(dc, m_leftCount, true);
    DrawSideHand(dc, m_rightCount, false);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        // The row origins come from UpdateRowOrigins, which depends on these counts, so it has to
        // run after a count changes.
        if (m_playedCounts[seat] > 0) {
            DrawCardRow(dc, m_rowOrigin[seat].x, m_rowOrigin[seat].y, m_playedRows[seat],
                        m_playedCounts[seat], true);
        }
    }
    if (m_asideShown) {
        DrawCardRow(dc, m_asideOrigin.x, m_asideOrigin.y, m_asideCards, m_asideCount, true);
    }
    if (m_bottomCardsShown) {
        for (int i = 0; i < BOTTOM_COUNT; ++i) {
            // Drawn as three separate rows of one card, because cards within a row overlap. The
            // step of 80 leaves a gap of 2 pixels between cards 78 wide.
            DrawCardRow(dc, m_bottomOrigin.x + 80 * i, m_bottomOrigin.y, &m_bottomCards[i], 1, true);
        }
    }
}

void CTableView::DrawEndAnimation(CDC* dc) {
    struct EndPicture {
        int picture;
        CSize frame;
        CPoint origin;
    };
    static constexpr EndPicture END_PICTURES[] = {
        {PIC_BANKER_WINS, {344, 243}, {335, 231}},
        {PIC_BANKER_LOSES, {167, 245}, {423, 229}},
        {PIC_SPRING, {375, 210}, {319, 246}},
        {PIC_REVERSE_SPRING, {375, 210}, {319, 246}},
    };
    // Kinds count from 1; 0 or an unknown kind draws nothing. Kind 3 takes entry 2, the spring
    // picture of 375 by 210 at 319, 246.
    if (m_endAnimationKind < 1 || m_endAnimationKind > std::size(END_PICTURES)) {
        return;
    }
    const EndPicture& end = END_PICTURES[m_endAnimationKind - 1];
    DrawFrame(m_animationPictures[end.picture], dc, end.origin.x, end.origin.y, end.frame.cx, end.frame.cy,
              m_animationFrame, false);
}

void CTableView::DrawResultPanel(CDC* dc, int width, int height) {
    CFont* previousFont = dc->SelectObject(&m_resultFont);
    const COLORREF previousColour = dc->SetTextColor(RESULT_COLOUR);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const UINT previousAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    m_resultPanel.DrawImage(dc, 320, 190);
    DrawNumber(dc, 485, 375, m_multiple, STYLE_SCORE);
    static constexpr int VALUE_X[] = {447, 527, 607};
    for (int i = 0; i < 3; ++i) {
        CString text;
        text.Format(u"%d", m_resultValue[i]);
        dc->TextOut(VALUE_X[i], 426, text);
    }
    DrawResultScores(dc);
    // Shows the last two digits with a leading zero: 25 gives 2 and 5, 7 gives 0 and 7, and 125
    // appears as 25.
    DrawDigit(dc, 492, 470, m_countdownSeconds / 10 % 10, STYLE_CLOCK);
    DrawDigit(dc, 510, 470, m_countdownSeconds % 10, STYLE_CLOCK);
    (m_ownScore > 0 ? m_winPicture : m_losePicture).DrawImage(dc, 380, 271);
    // Limited here because the right row's start is computed from the count before DrawCardRow
    // applies its own limit.
    const int leftCount = std::clamp(m_leftCardsLeftCount, 0, MAX_SIDE_CARDS);
    const int rightCount = std::clamp(m_rightCardsLeftCount, 0, MAX_SIDE_CARDS);
    DrawCardRow(dc, 7, 21, m_leftCardsLeft, leftCount, false);
    // Ends at x 1007 whatever the count: 5 small cards start at 907 and cover 100 pixels.
    DrawCardRow(dc, 1007 - CARD_STEP * rightCount, 21, m_rightCardsLeft, rightCount, false);
    dc->SetTextAlign(previousAlign);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColour);
    dc->SelectObject(previousFont);
    // The end buttons' background is the result background, which never changes: it is handed to them
    // once for the view's size, not on every paint.
    if (m_endButtonsBackgroundSize != CSize(width, height)) {
        HandBackground(dc, m_resultBackground, {&m_btNext, &m_btQuit, &m_btOvertime}, width, height);
        m_endButtonsBackgroundSize = CSize(width, height);
    }
    // Follows the handing over of the background, so the buttons have it before they become
    // visible.
    ShowPendingEndButtons();
}

void CTableView::DrawResultScores(CDC* dc) {
    // The sign is drawn on its own because DrawNumber prints only the magnitude.
    DrawSign(dc, 485, 275, m_ownScore, STYLE_OWN_SCORE);
    DrawNumber(dc, 520, 275, m_ownScore, STYLE_OWN_SCORE);
    const LONG scores[] = {m_leftScore, m_rightScore};
    static constexpr int SCORE_Y[] = {316, 341};
    for (int i = 0; i < 2; ++i) {
        DrawSign(dc, 465, SCORE_Y[i], scores[i], STYLE_SCORE);
        // A score of zero gets neither picture and no sign, just the digit 0.
        if (scores[i] > 0) {
            m_winSmall.DrawImage(dc, 595, SCORE_Y[i]);
        } else if (scores[i] < 0) {
            m_loseSmall.DrawImage(dc, 595, SCORE_Y[i]);
        }
        DrawNumber(dc, 485, SCORE_Y[i], scores[i], STYLE_SCORE);
    }
}

void CTableView::DrawTask(CDC* dc, int width, int height) {
    if (m_taskPictureShown) {
        // Half the frame, 215 and 160, is taken off the centre of the view, so the picture is
        // centred.
        DrawFrame(m_animationPictures[PIC_TASK_COMPLETED], dc, width / 2 - 215, height / 2 - 160, 430, 320,
                  m_taskPictureFrame, false);
    }
    const LONG kind = m_taskRecord[TASK_KIND];
    const LONG rewardValue = m_taskRecord[TASK_REWARD_VALUE];
    const LONG rewardType = m_taskRecord[TASK_REWARD_TYPE];
    if (m_taskPanelShown) {
        (rewardType == 2 ? m_taskPanelScore : m_taskPanelExperience).DrawImage(dc, 810, 535);
        if (kind != 0) {
            m_taskPicture.DrawImage(dc, 825, 545);
        }
        // The reward appears only for types 1 and 2, and its x differs between them because they
        // use different panels.
        if (rewardValue != 0 && (rewardType == 1 || rewardType == 2)) {
            DrawNumber(dc, rewardType == 1 ? 900 : 880, 575, rewardValue, STYLE_SCORE);
        }
    }
    if (m_taskPromptShown) {
        const int pictureWidth = m_taskPicture.GetWidth();
        const int pictureHeight = m_taskPicture.GetHeight();
        // The whole picture is used as the source and drawn 50 pixels wider and 20 higher than it
        // is.
        m_taskPicture.DrawImage(dc, width / 2 - 100, height / 2 - 20, pictureWidth + 50, pictureHeight + 20,
                                0, 0, pictureWidth, pictureHeight);
    }
}

void CTableView::DrawSpecialAnimation(CDC* dc) {
    const int frame = m_animationFrame;
    // m_animationFrame is either a step of movement or a frame in the sheet, depending on the
    // kind.
    switch (m_animationKind) {
    case ANI_PLANE:
        // Flies upward by 100 pixels a frame, from 668 at frame 0 to 568 at frame 1.
        m_animationPictures[PIC_AIRPLANE].DrawImage(dc, 327, 668 - 100 * frame);
        break;
    case ANI_ROCKET_RISING:
        m_animationPictures[PIC_ROCKET_RISING].DrawImage(dc, 445, 668 - 60 * frame);
        break;
    case ANI_ROCKET_LEAVING:
        // Starts at 428, where the rising rocket would be at its frame 4 (668 - 240), and then
        // climbs twice as fast.
        m_animationPictures[PIC_ROCKET_LEAVING].DrawImage(dc, 445, 428 - 120 * frame);
        break;
    case ANI_BOMB_FALLING:
        // Starts at -70, partly or wholly above the view, and falls by 100 pixels a frame.
        m_animationPictures[PIC_BOMB_FALLING].DrawImage(dc, 445, 100 * frame - 70);
        break;
    case ANI_BOMB_EXPLODING:
        DrawFrame(m_animationPictures[PIC_BOMB_EXPLODING], dc, 297, 270, 420, 300, frame, true);
        break;
    case ANI_LONG_STRAIGHT:
        // The place comes from m_flashOffset and the picture from the frame, so the flash can
        // travel while its frames change.
        DrawFrame(m_animationPictures[PIC_FLASH], dc, m_flashOffset - 293, 206, 486, 50, frame, true);
        break;
    default:
        break;
    }
}

void CTableView::DrawBadges(CDC* dc) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        // While no banker is set, m_bankerSeat is INVALID_CHAIR and matches no seat, so all seats
        // get the farmer badge.
        if (seat == m_bankerSeat) {
            DrawFrame(m_bankerBadge, dc, m_bankerOrigin[seat].x, m_bankerOrigin[seat].y, 55, 76, m_arrowFrame,
                      false);
        } else {
            m_farmerBadge.DrawImage(dc, m_farmerOrigin[seat].x, m_farmerOrigin[seat].y);
        }
    }
}

void CTableView::InvalidateTips() {
    // Limits the next paint to the band. The background is redrawn under the text then, so no
    // separate erase is needed.
    InvalidateRect(&TIPS_BAND, FALSE);
}

void CTableView::DrawTips(CDC* dc) {
    CFont* previousFont = dc->SelectObject(&m_tipsFont);
    const COLORREF previousColour = dc->SetTextColor(TIPS_COLOUR);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    CRect line(TIPS_BAND);
    // DrawTextW clips to the rectangle by default, so a line longer than 335 pixels is cut off at
    // the right.
    DrawTextW(dc, m_tickerLine, m_tickerLine.GetLength(), &line, DT_LEFT | DT_TOP | DT_SINGLELINE);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColour);
    dc->SelectObject(previousFont);
}

void CTableView::HandFirstPaintBackground(CDC* dc, int width, int height) {
    // The three end buttons are left out because they lie on the result panel and get the result
    // background in DrawResultPanel.
    HandBackground(dc, m_tableBackground,
                   {&m_btStart, &m_btQuickSelect[0], &m_btQuickSelect[1], &m_btQuickSelect[2],
                    &m_btQuickSelect[3], &m_btQuickSelect[4], &m_btQuickSelect[5], &m_btLastTurn,
                    &m_btCardCounter, &m_btSort, &m_btCallScore[0], &m_btCallScore[1], &m_btCallScore[2],
                    &m_btNoCall, &m_btOutCard, &m_btPassCard, &m_btHint},
                   width, height);
}

void CTableView::HandBackground(CDC* dc, CBitImage& picture, std::initializer_list<CGdipButton*> buttons,
                                int width, int height) {
    CDC memory;
    CBitmap bitmap;
    // The bitmap is made compatible with dc, not with memory: a new memory context holds a
    // monochrome bitmap, and one made from it would have no colours. If either step fails, the
    // buttons keep their present background.
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, width, height)) {
        return;
    }
    CBitmap* previous = memory.SelectObject(&bitmap);
    DrawViewImage(&memory, picture, 0);
    for (CGdipButton* button : buttons) {
        button->SetBkGnd(&memory);
    }
    // A bitmap cannot be deleted while it is selected. bitmap is destroyed before memory, as it
    // was declared later, so it has to be released here.
    memory.SelectObject(previous);
}

void CTableView::ShowPendingEndButtons() {
    // The request is met once and then cleared, so buttons hidden afterwards do not return with
    // the next paint.
    if (m_btNext.IsWindowVisible() || !m_endButtonsPending) {
        return;
    }
    for (CGdipButton* button : {&m_btNext, &m_btQuit, &m_btOvertime}) {
        button->EnableWindow(TRUE);
        button->ShowWindow(SW_SHOW);
    }
    m_endButtonsPending = false;
}

// --- drawing helpers ---

void CTableView::DrawCardRow(CDC* dc, int x, int y, const BYTE cards[], int count, bool large) {
    const int width = large ? CARD_WIDTH : SMALL_CARD_WIDTH;
    const int height = large ? CARD_HEIGHT : SMALL_CARD_HEIGHT;
    for (int i = 0; i < std::min<int>(count, MAX_COUNT); ++i) {
        // The low four bits give the column and the high four the row: 0x2B is column 10, row 2,
        // and its cell starts at 780, 210. The small joker 0x41 is column 0 of row 4.
        const int column = (cards[i] & 0x0F) - 1;
        const int row = cards[i] >> 4;
        if (cards[i] == 0 || column < 0 || column >= CARD_COLUMNS || row >= CARD_ROWS) {
            // A skipped byte still keeps its step in the row, so an empty place leaves a gap and
            // the later cards do not move.
            continue;
        }
        // Small cards use the offset of the full-size cell with their own width and height.
        m_cards.DrawImage(dc, x + CARD_STEP * i, y, width, height, column * CARD_WIDTH, row * CARD_HEIGHT);
    }
}

void CTableView::DrawNumber(CDC* dc, int x, int y, LONGLONG value, int style) {
    // Negating as unsigned also works for the lowest 64-bit value, whose magnitude does not fit
    // the signed type. The largest magnitude has 19 digits, so 20 places suffice.
    unsigned long long rest =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    int digits[20];
    int count = 0;
    // Runs at least once, so 0 is drawn as a single digit.
    do {
        digits[count++] = static_cast<int>(rest % 10);
        rest /= 10;
    } while (rest != 0);
    const int advance = DIGIT_CELLS[style - 1].cx;
    for (int i = 0; i < count; ++i) {
        // The digits were collected from the right: 105 is stored as 5, 0, 1 and read back from
        // the end. The number grows to the right from x.
        DrawDigit(dc, x + advance * i, y, digits[count - 1 - i], style);
    }
}

void CTableView::DrawDigit(CDC* dc, int x, int y, int digit, int style) {
    const CSize cell = DIGIT_CELLS[style - 1];
    // Digit 7 of style 2 starts at 7 * 13 = 91 in its sheet. The style must be 1 to 6, and the
    // digit 0 to 9.
    m_digits[style - 1].DrawImage(dc, x, y, cell.cx, cell.cy, digit * cell.cx, 0);
}

void CTableView::DrawSign(CDC* dc, int x, int y, LONG value, int style) {
    if (value == 0) {
        return;
    }
    const CSize cell = DIGIT_CELLS[style - 1];
    const bool own = style == STYLE_OWN_SCORE;
    // Only styles 5 and 6 have sign positions; any style other than STYLE_OWN_SCORE is read as the
    // layout of number6.png.
    const int signX = value > 0 ? (own ? OWN_PLUS_X : SCORE_PLUS_X) : (own ? OWN_MINUS_X : SCORE_MINUS_X);
    const int signWidth = value < 0 && !own ? SCORE_MINUS_WIDTH : cell.cx;
    m_digits[style - 1].DrawImage(dc, x, y, signWidth, cell.cy, signX, 0);
}

void CTableView::DrawSeatClock(CDC* dc, int x, int y, WORD seconds) {
    m_clockBack.DrawImage(dc, x, y);
    // Two fixed places: 7 seconds appear as 07, and above 99 the hundreds are dropped.
    DrawDigit(dc, x + 40, y + 48, seconds % 10, STYLE_CLOCK);
    DrawDigit(dc, x + 22, y + 48, seconds / 10 % 10, STYLE_CLOCK);
}

void CTableView::DrawSideHand(CDC* dc, int count, bool left) {
    if (count < 1 || count > MAX_SIDE_CARDS) {
        return;
    }
    CPngImage& back = left ? m_sideBackLeft : m_sideBackRight;
    for (int i = 0; i < count; ++i) {
        // Each card back lies 5 pixels higher than the one before and 5 further towards the
        // middle: the twentieth on the left is at 217, 291.
        back.DrawImage(dc, left ? 122 + 5 * i : 817 - 5 * i, 386 - 5 * i);
    }
    m_countFrame.DrawImage(dc, left ? 117 : 832, 386);
    DrawDigit(dc, left ? 152 : 867, 396, count % 10, STYLE_SIDE_COUNT);
    // No leading zero here: below 10 only the units appear, and the count is at most 20.
    if (count / 10 == 1 || count / 10 == 2) {
        DrawDigit(dc, left ? 132 : 847, 396, count / 10, STYLE_SIDE_COUNT);
    }
}

void CTableView::DrawFrame(CPngImage& picture, CDC* dc, int x, int y, int width, int height, int frame,
                           bool vertical) {
    // The frame number is multiplied by the frame's own size, down the sheet when vertical and
    // across it otherwise. Nothing limits the number to the frames in the picture.
    picture.DrawImage(dc, x, y, width, height, vertical ? 0 : frame * width, vertical ? frame * height : 0);
}

// --- the mouse ---

void CTableView::OnRButtonUp(UINT flags, CPoint point) {
    CTovrelViewGDI::OnRButtonUp(flags, point);
    // Sends the same message and parameters as the play button, so a right click anywhere on the
    // view plays the chosen cards.
    SendEngineMessage(IDM_OUT_CARD, 1, 1);
}

void CTableView::OnLButtonDblClk(UINT flags, CPoint point) {
    CWnd::OnLButtonDblClk(flags, point);
    // The double click lowers all cards, so the play button is disabled along with the selection.
    m_btOutCard.EnableWindow(FALSE);
    m_handCardControl.SetAllRaised(false);
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    // The start is recorded only while dragging is enabled; the base handler gets the press in
    // either case.
    if (m_dragEnabled) {
        m_dragStart = point;
        m_dragging = true;
    }
    CTovrelViewGDI::OnLButtonDown(flags, point);
}

void CTableView::OnMouseMove(UINT flags, CPoint point) {
    // The direction is 1 to the right of the start and 2 to the left; at exactly the start x the
    // last direction stays. It follows the start point, not the previous position.
    if (point.x > m_dragStart.x) {
        m_dragDirection = 1;
    } else if (point.x < m_dragStart.x) {
        m_dragDirection = 2;
    }
    if (m_dragging) {
        m_handCardControl.m_edgeDrag = true;
        m_handCardControl.StartEdgeDrag(m_dragDirection);
    }
    // Also true when the hand control has set its own flag, so a drag begun there is completed in
    // OnLButtonUp as well.
    if (m_handCardControl.m_edgeDrag) {
        m_dragMarked = true;
    }
    CWnd::OnMouseMove(flags, point);
}

void CTableView::OnLButtonUp(UINT flags, CPoint point) {
    if (m_dragMarked) {
        // The marks gathered during the drag are applied before the flags are cleared, and
        // m_dragMarked keeps a plain click from applying anything.
        m_handCardControl.ApplyMarks();
        m_handCardControl.m_edgeDrag = false;
        m_dragMarked = false;
    }
    // Cleared for every release, marked or not, so the next mouse move does not continue the drag.
    m_dragging = false;
    m_dragDirection = 0;
    m_handCardControl.SetDragActive(false);
    CWnd::OnLButtonUp(flags, point);
}

} // namespace Corlith
