#include "CTableView.h"

#include "CRuleLogic.h"

#include <algorithm>
#include <cstring>

namespace Vizu {

namespace {

struct ButtonSpec {
    UINT id;
    const char16_t* picture;
    DWORD style;
};

constexpr DWORD LOWER_ROW_STYLE = 0x18000000;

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

constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 32;

// Engine messages of the plain buttons: message, wParam.
struct CommandRoute {
    UINT id;
    UINT message;
    WPARAM wParam;
};

constexpr CommandRoute ROUTES[] = {
    {IDC_OUT_CARD, IDM_OUT_CARD, 0},       {IDC_PASS_CARD, IDM_PASS_CARD, 0},
    {IDC_OUT_PROMPT, IDM_HINT, 0},         {IDC_SHOW_CARD, IDM_SHOW_CARD, 0xFF},
    {IDC_CALL_BANKER, IDM_CALL_BANKER, 1}, {IDC_NO_CALL_BANKER, IDM_CALL_BANKER, 2},
    {IDC_ROB_BANKER, IDM_ROB_BANKER, 1},   {IDC_NO_ROB, IDM_ROB_BANKER, 2},
    {IDC_DOUBLE, IDM_DOUBLE, 1},           {IDC_NO_DOUBLE, IDM_DOUBLE, 2},
    {IDC_START_TRUSTEE, IDM_TRUSTEE, 0},   {IDC_STOP_TRUSTEE, IDM_TRUSTEE, 0},
    {IDC_SORT_CARD, IDM_SORT_CARD, 0},     {IDC_LAST_TURN, IDM_LAST_ROUND, 0},
};

} // namespace

CTableView::CTableView() {
    m_backCardRow.m_faceUp = true;
    m_backCardRow.SetBackDesign(0);
    m_handRow[OWN_SEAT].SetSpacing(30, 18, 20);
    for (CCardControl& row : m_playedRow) {
        row.m_faceUp = true;
    }
}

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

CVirtualButton& CTableView::Button(UINT id) {
    const int index = ButtonIndex(id);
    return m_buttons[index < 0 ? 0 : index];
}

void CTableView::SetButtonPicture(UINT id, const std::u16string& picture) {
    const int index = ButtonIndex(id);
    if (index >= 0) {
        m_buttonPictures[index] = picture;
    }
}

const std::u16string& CTableView::ButtonPicture(UINT id) {
    const int index = ButtonIndex(id);
    return m_buttonPictures[index < 0 ? 0 : index];
}

void CTableView::CreateButtons() {
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const CRect place(10 + (i % 12) * (BUTTON_WIDTH + 4), 10 + (i / 12) * (BUTTON_HEIGHT + 4),
                          10 + (i % 12) * (BUTTON_WIDTH + 4) + BUTTON_WIDTH,
                          10 + (i / 12) * (BUTTON_HEIGHT + 4) + BUTTON_HEIGHT);
        m_buttons[i].ActiveWindow(place, BUTTONS[i].style, BUTTONS[i].id, &m_virtualEngine, nullptr);
        m_buttonPictures[i] = BUTTONS[i].picture;
    }
}

void CTableView::InitDeviceResources(CD3DDevice* device, int width, int height) {
    m_virtualEngine.SetD3DDevice(device);
    m_virtualEngine.SetNotifyWindow(GetSafeHwnd());
    CreateButtons();
    LayoutControls(width, height);
    StartRenderThread();
}

void CTableView::LayoutControls(int width, int height) {
    m_width = width;
    m_height = height;
}

void CTableView::StepAnimations() {
    // A landing row may make the engine empty rows while the step goes on.
    m_backCardRow.StepFlyIn();
    for (CCardControl& row : m_playedRow) {
        row.StepFlyIn();
    }
    for (CCardControl& row : m_handRow) {
        row.StepFlyIn();
    }
}

void CTableView::DrawTableView(CD3DDevice* device, int, int) {
    m_virtualEngine.DrawWindows(device);
}

bool CTableView::AnyRowFlying() const {
    return std::any_of(std::begin(m_playedRow), std::end(m_playedRow),
                       [](const CCardControl& row) { return row.IsFlying(); });
}

void CTableView::ResetGameView() {
    CTovrelViewD3D::ResetGameView();
    for (SeatMarks& marks : m_marks) {
        marks = SeatMarks{};
    }
    m_bankerSeat = NO_CHAIR;
    m_totalMultiplier = 1;
    m_backTypeShown = false;
    m_backCardType = 0;
    m_backCardMultiple = 0;
    m_dealing = false;
    m_backCardTurning = false;
    m_bombShown = m_planeShown = m_rocketShown = m_doubleShown = false;
    m_rocketSeat = NO_CHAIR;
    std::fill(std::begin(m_showCardAnimation), std::end(m_showCardAnimation), false);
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
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_handRow[seat].SetCardData(nullptr, 0);
        m_handRow[seat].m_faceUp = false;
        m_playedRow[seat].SetCardData(nullptr, 0);
    }
    m_handRow[OWN_SEAT].m_selectable = false;
    SetButtonPicture(IDC_SCORE_HISTORY, u"BT_SHOW_SCORE");
    SetButtonPicture(IDC_SORT_CARD, u"BT_SORT_CARD_ORDER");
    Redraw();
}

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
    m_marks[seat].show = 1;
    std::memset(m_shownCards[seat], 0, MAX_CARD_COUNT);
    std::memcpy(m_shownCards[seat], cards, count);
    const BYTE held = std::min(row.GetCardCount(), count);
    if (held > 0) {
        row.SetCardData(m_shownCards[seat], held);
    }
    Redraw();
}

void CTableView::ShowBackCardType(bool show, BYTE type, WORD multiple) {
    if (type == 0) {
        return;
    }
    if (show) {
        if (multiple < 2 || multiple > 6) {
            return;
        }
        m_backTypeShown = true;
        m_backCardType = type;
        m_backCardMultiple = multiple;
    } else {
        m_backTypeShown = false;
        m_backCardType = 0;
        m_backCardMultiple = 0;
    }
    Redraw();
}

void CTableView::SetMark(WORD seat, BYTE SeatMarks::*mark, BYTE value) {
    if (seat == ALL_SEATS) {
        for (SeatMarks& marks : m_marks) {
            marks.*mark = value;
        }
    } else if (seat < GAME_PLAYER) {
        m_marks[seat].*mark = value;
    }
    Redraw();
}

void CTableView::SetCardCountWarning(WORD seat, bool flag) {
    if (seat == ALL_SEATS) {
        for (SeatMarks& marks : m_marks) {
            marks.warn = flag;
        }
    } else if (seat < GAME_PLAYER) {
        m_marks[seat].warn = flag;
    }
    Redraw();
}

void CTableView::StartDeal(const BYTE cards[NORMAL_COUNT], WORD startSeat) {
    std::memcpy(m_dealCards, cards, NORMAL_COUNT);
    m_dealStartSeat = startSeat;
    m_dealing = true;
    Redraw();
}

void CTableView::EndDealAnimation() {
    if (!m_dealing) {
        return;
    }
    m_dealing = false;
    BYTE sorted[NORMAL_COUNT];
    std::memcpy(sorted, m_dealCards, NORMAL_COUNT);
    CRuleLogic().SortCardList(sorted, NORMAL_COUNT, ST_BY_VALUE);
    m_handRow[OWN_SEAT].SetCardData(sorted, NORMAL_COUNT);
    Redraw();
}

void CTableView::StartBackCardTurn(const BYTE cards[BACK_COUNT]) {
    std::memcpy(m_backCards, cards, BACK_COUNT);
    m_backCardRow.SetCardData(m_backCards, BACK_COUNT);
    m_backCardRow.m_faceUp = true;
    m_backCardTurning = true;
    Redraw();
}

void CTableView::ShowBombAnimation(bool show) {
    m_bombShown = show;
    Redraw();
}

void CTableView::ShowPlaneAnimation(bool show) {
    m_planeShown = show;
    Redraw();
}

void CTableView::ShowRocketAnimation(bool show, WORD seat) {
    if (show && seat > 3) {
        return;
    }
    m_rocketShown = show;
    m_rocketSeat = show ? seat : NO_CHAIR;
    Redraw();
}

void CTableView::ShowCardAnimation(bool show, WORD seat, BYTE) {
    if (seat < GAME_PLAYER) {
        m_showCardAnimation[seat] = show;
        Redraw();
    }
}

void CTableView::ShowDoubleAnimation(bool show, WORD value) {
    m_doubleShown = show;
    m_doubleValue = show ? value : 0;
    Redraw();
}

void CTableView::ShowGameScore(const GameScoreData& data) {
    m_scoreWindow.SetScoreData(data);
    if (!m_scoreWindow.IsWindowActive()) {
        const int width = 480;
        const int height = 320;
        const int x = (m_width - width) / 2;
        const int y = 2 * (m_height - height) / 5;
        m_scoreWindow.ActiveWindow(CRect(x, y, x + width, y + height), WS_VISIBLE, 600, &m_virtualEngine,
                                   nullptr);
    }
    Redraw();
}

void CTableView::ShowMultiplierPanel(bool show) {
    if (show && !m_multiplierPanel.IsWindowActive()) {
        m_multiplierPanel.ActiveWindow(CRect(0, 0, 400, 160), WS_VISIBLE, 600, &m_virtualEngine, nullptr);
    } else if (!show && m_multiplierPanel.IsWindowActive()) {
        m_multiplierPanel.DeleteWindow();
    }
    Redraw();
}

void CTableView::SetCharacter(WORD seat, WORD set) {
    if (seat < GAME_PLAYER) {
        m_character[seat] = set;
        Redraw();
    }
}

void CTableView::SetAction(WORD seat, BYTE action) {
    if (seat < GAME_PLAYER) {
        m_action[seat] = action;
        Redraw();
    }
}

void CTableView::CharacterIdle(WORD seat) {
    if (seat < GAME_PLAYER && m_action[seat] != ACTION_IDLE) {
        SetAction(seat, ACTION_IDLE);
    }
}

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

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id >= IDC_QUICK_SELECT && id < IDC_QUICK_SELECT + QUICK_KINDS) {
        SendEngineMessage(IDM_QUICK_SELECT, id - IDC_QUICK_SELECT, 0);
        return TRUE;
    }
    if (id == IDC_START || id == IDC_VALID_START) {
        CharacterIdle(OWN_SEAT);
        SendEngineMessage(id == IDC_START ? IDM_START : IDM_START_SHOW_CARD, 0, 0);
        return TRUE;
    }
    if (id == IDC_SCORE_HISTORY) {
        m_scoreHistoryShown = !m_scoreHistoryShown;
        SetButtonPicture(IDC_SCORE_HISTORY, m_scoreHistoryShown ? u"BT_CLOSE_SCORE" : u"BT_SHOW_SCORE");
        Redraw();
        return TRUE;
    }
    for (const CommandRoute& route : ROUTES) {
        if (route.id == id) {
            SendEngineMessage(route.message, route.wParam, route.id == IDC_SHOW_CARD ? 0xFF : 0);
            return TRUE;
        }
    }
    return CTovrelViewD3D::OnCommand(wParam, lParam);
}

void CTableView::OnRButtonUp(UINT flags, CPoint point) {
    CTovrelViewD3D::OnRButtonUp(flags, point);
    if (m_handRow[OWN_SEAT].m_selectable) {
        SendEngineMessage(IDM_OUT_CARD, 1, 1);
    }
}

} // namespace Vizu
