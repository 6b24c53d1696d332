/*
 * Plays two dice throws as one run of 18 frames, 0..8 for the first and 9..17 for the second, in a
 * small child window. StartDice picks the strips and starts the tick timer, and Tick then advances
 * m_frame, which OnPaint turns into a throw and a cell. Ticking stops at frames 8 and 17 for a
 * hold, after which the engine gets a posted message. Only one of the three timers is meant to run
 * at a time.
 */
#include "Mahjong/CDiceWindow.h"

#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"
#include "tovrel/CTovrelView.h"
#include "vanthimage/CBitImage.h"

namespace Mahjong {

namespace {

constexpr UINT kBackground = 211;
// 197..202: the first die showing 1..6, then 203..208: the second die.
constexpr UINT kFirstDieStrips = 197;
constexpr int kStripCount = 12;
constexpr BYTE kLastFrame = 17;
constexpr BYTE kHalfWayFrame = 8;
constexpr CPoint kDiceAt{30, 0};
constexpr COLORREF kDiceKey = RGB(0, 0, 255);

// Die 1 (the second) showing 3 gives 1 * 6 + 3 - 1 = 8, which is bitmap 197 + 8 = 205.
int DieStrip(int die, BYTE value) {
    return value >= 1 && value <= 6 ? die * 6 + value - 1 : -1;
}

} // namespace

struct CDiceWindow::Pictures {
    CBitImage background;
    CBitImage dice[kStripCount];
};

BEGIN_MESSAGE_MAP(CDiceWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
END_MESSAGE_MAP()

CDiceWindow::CDiceWindow() : m_pictures(std::make_unique<Pictures>()) {}

// Defined here because unique_ptr needs the complete Pictures type to delete it, and the header
// only declares it.
CDiceWindow::~CDiceWindow() = default;

BOOL CDiceWindow::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), parent, id);
}

int CDiceWindow::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_pictures->background.LoadFromResource(instance, kBackground);
    for (int strip = 0; strip < kStripCount; ++strip) {
        m_pictures->dice[strip].LoadFromResource(instance, kFirstDieStrips + strip);
    }
    // The window was created with no size, so it takes the background's size once that is loaded.
    SetWindowPos(nullptr, 0, 0, m_pictures->background.GetWidth(), m_pictures->background.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER);
    return 0;
}

void CDiceWindow::StartDice(BYTE interval, WORD firstThrow, WORD secondThrow) {
    const WORD throws[2] = {firstThrow, secondThrow};
    for (int i = 0; i < 2; ++i) {
        // A throw of 0x0305 gives strips 2 and 10. One bad die hides both dice of that throw.
        const int first = DieStrip(0, HIBYTE(throws[i]));
        const int second = DieStrip(1, LOBYTE(throws[i]));
        const bool shown = throws[i] != 0 && first >= 0 && second >= 0;
        m_throwDice[i][0] = shown ? first : -1;
        m_throwDice[i][1] = shown ? second : -1;
    }
    m_interval = interval;
    // Starting at frame 9 passes over the half-way frame, so IDM_DICE_HALF_WAY is not posted when
    // there is no first throw.
    m_frame = firstThrow == 0 ? DICE_FRAMES : 0;
    // A hold left from an earlier run would otherwise go off in the middle of this one.
    KillTimer(IDI_DICE_HALF_HOLD);
    KillTimer(IDI_DICE_END_HOLD);
    SetTimer(IDI_DICE_TICK, interval, nullptr);
    Invalidate(FALSE);
}

void CDiceWindow::SetPosition(int x, int y) {
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CDiceWindow::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_DICE_TICK:
        Tick();
        break;
    case IDI_DICE_HALF_HOLD:
        EndHalfHold();
        break;
    case IDI_DICE_END_HOLD:
        // Windows timers repeat until killed, so without this the finished message would be posted
        // again every second.
        KillTimer(IDI_DICE_END_HOLD);
        PostToEngine(IDM_DICE_FINISHED);
        break;
    default:
        CWnd::OnTimer(id);
    }
}

void CDiceWindow::Tick() {
    if (m_frame == kHalfWayFrame) {
        // The first throw's last frame stays a second before the engine hears of it.
        KillTimer(IDI_DICE_TICK);
        SetTimer(IDI_DICE_HALF_HOLD, DICE_HOLD, nullptr);
    } else if (m_frame < kLastFrame) {
        ++m_frame;
    } else {
        KillTimer(IDI_DICE_TICK);
        SetTimer(IDI_DICE_END_HOLD, DICE_HOLD, nullptr);
    }
    Invalidate(FALSE);
}

void CDiceWindow::EndHalfHold() {
    KillTimer(IDI_DICE_HALF_HOLD);
    PostToEngine(IDM_DICE_HALF_WAY);
    // Has to leave frame 8 before ticking resumes, or the next Tick would start the same hold
    // again.
    ++m_frame;
    SetTimer(IDI_DICE_TICK, m_interval, nullptr);
    Invalidate(FALSE);
}

void CDiceWindow::PostToEngine(UINT message) {
    if (CTovrelView* view = CTovrelView::GetInstance()) {
        view->PostEngineMessage(message, 0, 0);
    }
}

BOOL CDiceWindow::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CDiceWindow::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC buffer;
    buffer.CreateCompatibleDC(&paint);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* previous = buffer.SelectObject(&picture);
    m_pictures->background.BitBlt(buffer.GetSafeHdc(), 0, 0);
    // Frame 12, for example, is throw 1, cell 3.
    const int throwIndex = m_frame < DICE_FRAMES ? 0 : 1;
    const int cell = m_frame % DICE_FRAMES;
    for (const int strip : m_throwDice[throwIndex]) {
        if (strip < 0) {
            continue;
        }
        CBitImage& dice = m_pictures->dice[strip];
        const int width = dice.GetWidth() / DICE_FRAMES;
        // Both dice go to the same place, and the blue key keeps the second from covering the
        // first with its background.
        dice.TransDrawImage(&buffer, kDiceAt.x, kDiceAt.y, width, dice.GetHeight(), cell * width, 0,
                            kDiceKey);
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &buffer, 0, 0, SRCCOPY);
    // The bitmap must be out of the DC before its destructor runs, since GDI does not delete a
    // selected bitmap.
    buffer.SelectObject(previous);
}

} // namespace Mahjong
