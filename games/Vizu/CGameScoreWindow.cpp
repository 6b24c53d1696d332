/*
 * Shows the result of a finished game: a row for each player, a column of multipliers, and a face
 * that laughs or cries for the own chair. SetScoreData fills the record that OnWindowRender reads
 * on each draw, and OnWindowMovie flips the flag that selects the face's frame. WindowSize may
 * load the background early, OnWindowCreate loads what is still absent, and OnWindowDestroy
 * releases the pictures. The close button leads through OnEventButton to CloseScoreWindow, which
 * drops both the window and its data.
 */
#include "CGameScoreWindow.h"

#include "DigitStrip.h"
#include "WindowFont.h"

#include "classlib/CWinApp.h"
#include "tovrel/CTovrelAvatar.h"

#include <cstdio>

namespace Vizu {

namespace {

constexpr UINT IDC_CLOSE = 100;
constexpr DWORD BLINK_MS = 400;
constexpr DWORD OWN_NAME = 0xFF99FF00;
constexpr DWORD WHITE = 0xFFFFFFFF;
constexpr DWORD NUMBER_OUTLINE = 0xFF000000;
constexpr DWORD NUMBER_TEXT = 0xFFFFFF00;

// A texture that already holds a picture is left alone, so WindowSize and OnWindowCreate can both
// ask for the background.
void Load(CD3DDevice* device, CD3DTexture& texture, const char16_t* name) {
    if (texture.IsNull()) {
        texture.LoadImageW(device, AfxGetInstanceHandle(), name, u"PNG");
    }
}

// Frame `frame` of a strip of `frames` equal frames.
void DrawFrame(CD3DDevice* device, const CD3DTexture& strip, int frames, int frame, int x, int y) {
    // Integer division: a strip 121 pixels wide with two frames gives frames of 60, and frame 1
    // starts at column 60.
    const int width = strip.GetWidth() / frames;
    strip.DrawImage(device, x, y, width, strip.GetHeight(), frame * width, 0);
}

std::string Number(INT64 value) {
    // The longest value, -9223372036854775808, takes 20 characters and a terminator, so 32 bytes
    // hold any result.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

// Widens byte by byte, which suits the ASCII digits and minus sign from Number but not multi-byte
// text.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace

void CGameScoreWindow::SetScoreData(const GameScoreData& data) {
    m_data = data;
    m_hasData = true;
    // The blink starts over with each result, so the face opens on frame 0.
    m_blink = false;
    m_blinkCounter.Initialization();
}

void CGameScoreWindow::CloseScoreWindow() {
    // Without an active window nothing is cleared, so data set before the window opens survives
    // this call.
    if (!IsWindowActive()) {
        return;
    }
    DeleteWindow();
    m_data = ZeroedRecord<GameScoreData>();
    m_hasData = false;
}

void CGameScoreWindow::OnEventButton(UINT buttonId, UINT, int, int) {
    if (buttonId == IDC_CLOSE) {
        CloseScoreWindow();
    }
}

void CGameScoreWindow::OnWindowMovie() {
    // One call flips the flag at most once, however many periods the counter reports.
    if (IsWindowVisible() && m_blinkCounter.GetLapseCount(BLINK_MS) != 0) {
        m_blink = !m_blink;
    }
}

CSize CGameScoreWindow::WindowSize(CD3DDevice* device) {
    Load(device, m_back, u"GAME_SCORE");
    return CSize(m_back.GetWidth(), m_back.GetHeight());
}

void CGameScoreWindow::OnWindowCreate(CD3DDevice* device) {
    CreateWindowFont(m_font);
    const std::pair<CD3DTexture*, const char16_t*> pictures[] = {
        {&m_back, u"GAME_SCORE"},           {&m_user, u"GAME_USER"},
        {&m_their, u"GAME_THEIR"},          {&m_bankerLaugh, u"GAME_VIZU_LAUGH"},
        {&m_bankerCry, u"GAME_VIZU_CRY"},   {&m_farmerLaugh, u"GAME_FARNER_LAUGH"},
        {&m_farmerCry, u"GAME_FARNER_CRY"}, {&m_winLose, u"WIN_LOSE"},
        {&m_winDigits, u"WIN_NUMBER"},      {&m_loseDigits, u"LOSE_NUMBER"},
    };
    for (const auto& [texture, name] : pictures) {
        Load(device, *texture, name);
    }
    // Must follow the loading loop, because the window takes its size from the background picture.
    SetWindowPos(0, 0, m_back.GetWidth(), m_back.GetHeight(), SWP_NOMOVE | SWP_NOZORDER);
    // The button starts at one pixel; its size is read back after the image is set, since the
    // right-aligned position depends on it.
    m_closeButton.ActiveWindow(CRect(0, 0, 1, 1), WS_VISIBLE, IDC_CLOSE, nullptr, this);
    m_closeButton.SetButtonImage(device, u"BT_CLOSE", u"PNG", AfxGetInstanceHandle());
    CRect button;
    m_closeButton.GetClientRect(button);
    // With a background 400 wide and a button 30 wide, the left edge is 358, which leaves 12
    // pixels at the right.
    m_closeButton.SetWindowPos(m_back.GetWidth() - button.Width() - 12, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CGameScoreWindow::OnWindowDestroy(CD3DDevice*) {
    m_font.DeleteFont();
    // Keep this list in step with the one in OnWindowCreate.
    for (CD3DTexture* texture : {&m_back, &m_user, &m_their, &m_bankerLaugh, &m_bankerCry, &m_farmerLaugh,
                                 &m_farmerCry, &m_winLose, &m_winDigits, &m_loseDigits}) {
        texture->Destory();
    }
}

void CGameScoreWindow::DrawOutlinedNumber(CD3DDevice* device, INT64 value, const CRect& box) const {
    const std::u16string text = Wide(Number(value));
    // Nine dark copies, shifted by -1 to 1 pixel each way, lie under the bright text and leave a
    // rim around it.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            CRect moved(box);
            moved.OffsetRect(dx, dy);
            m_font.DrawTextW(device, text.c_str(), moved, 0x8005, NUMBER_OUTLINE);
        }
    }
    m_font.DrawTextW(device, text.c_str(), box, 0x8005, NUMBER_TEXT);
}

void CGameScoreWindow::OnWindowRender(CD3DDevice* device, int x, int y) {
    m_back.DrawImage(device, x, y);
    const WORD me = m_data.meChair;
    // Guards the score lookup below: a chair outside the table is shown with the crying farmer
    // face.
    const bool ownRow = me < GAME_PLAYER;
    const bool banker = ownRow && me == m_data.bankerChair;
    const bool crying = !ownRow || m_data.gameScore[me] <= 0;
    const CD3DTexture& face =
        banker ? (crying ? m_bankerCry : m_bankerLaugh) : (crying ? m_farmerCry : m_farmerLaugh);
    // The lower 40 pixels of the face overlap the window and the rest stands above its top edge.
    DrawFrame(device, face, 2, m_blink ? 1 : 0, x + 80, y - face.GetHeight() + 40);

    for (int i = 0; i < GAME_PLAYER; ++i) {
        const int rowY = y + 108 + 66 * i;
        if (i == me) {
            m_their.DrawImage(device, x + 118, rowY - 38);
        }
        m_font.DrawTextW(device, m_data.nickName[i], CRect(x + 181, rowY - 18, x + 261, rowY), 0x8005,
                         i == me ? OWN_NAME : WHITE);
        DrawFrame(device, m_user, 2, i == m_data.bankerChair ? 0 : 1, x + 285, rowY - 30);
        CTovrelAvatar::DrawUserAvatar(device, x + 126, rowY - 34, m_data.avatarId[i]);
        const INT64 score = m_data.gameScore[i];
        DrawFrame(device, m_winLose, 2, score > 0 ? 0 : 1, x + 365, rowY - 24);
        const bool negative = score < 0;
        DrawDigits(device, negative ? m_loseDigits : m_winDigits, negative ? "-0123456789" : "+0123456789",
                   Number(score).c_str(), x + 436, y + 86 + 67 * i, ALIGN_CENTRE);
    }

    // The back-card and extra factors share one line as their product, widened to 64 bits before
    // multiplying. The loop below expects exactly these seven entries.
    const INT64 figures[] = {m_data.baseScore,        m_data.robMultiple,
                             m_data.showCardMultiple, m_data.bombMultiple,
                             m_data.springMultiple,   INT64(m_data.backCardMultiple) * m_data.extraMultiple,
                             m_data.totalMultiplier};
    for (int k = 0; k < 7; ++k) {
        const int top = y + 79 + 27 * k;
        DrawOutlinedNumber(device, figures[k], CRect(x + 61, top, x + 101, top + 12));
    }
}

} // namespace Vizu
