// The platform demo: a window that shows what the platform layer draws for the clients (Chinese text in
// the fallback face, a bitmap drawn without its magenta key, an animation driven by a window timer).
//
//   platform_demo                                   a real window
//   platform_demo --offscreen --screenshot FILE [--at MS]
//                                                   headless: the frame at MS milliseconds of virtual
//                                                   time, saved as a PNG (the same on every machine)
#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/CFont.h"
#include "classlib/CGdiObjects.h"
#include "classlib/CWnd.h"
#include "classlib/GdiTypes.h"
#include "classlib/MessageMap.h"
#include "classlib/PlatformClock.h"
#include "classlib/WindowDC.h"

#include <QApplication>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kFrameInterval = 40;
// Marks the pixels TransparentBlt leaves out, so nothing meant to be seen on the card may have
// this colour.
constexpr COLORREF kTransparentKey = RGB(255, 0, 255);
constexpr int kCardWidth = 78;
constexpr int kCardHeight = 105;

class CDemoWindow : public CWnd {
public:
    // Counts from OnCreate on the platform clock, which is virtual for a screenshot, so the frame
    // there follows --at and not the real time.
    ULONGLONG Elapsed() const { return PlatformClock::Now() - m_start; }

protected:
    int OnCreate(LPCREATESTRUCT) {
        m_start = PlatformClock::Now();
        m_titleFont.CreateFont(-28, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"黑体");
        m_textFont.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
        // Follows the fonts, because the card's text is drawn with m_textFont.
        MakeCard();
        SetTimer(kAnimationTimer, kFrameInterval);
        return 0;
    }

    // Claims the erase as done: DrawTable covers the whole client area, so a separate fill would
    // only be painted over.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    void OnTimer(UINT_PTR id) {
        if (id == kAnimationTimer) {
            Invalidate(FALSE);
        }
    }

    // Draws from back to front. The timer only invalidates, and the chip's place comes from the
    // clock, so late timer messages make the motion coarser but not slower.
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        DrawTable(dc, client);
        DrawTitle(dc, client);
        DrawCards(dc);
        DrawAnimation(dc, client);
    }

    DECLARE_MESSAGE_MAP()

private:
    // A card with magenta corners: the corners must not show on the table.
    void MakeCard() {
        CClientDC screen(this);
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        m_card.CreateCompatibleBitmap(&screen, kCardWidth, kCardHeight);
        CBitmap* old = memory.SelectObject(&m_card);
        // The key colour goes on first; RoundRect then covers all but the corners, which stay
        // magenta and drop out in DrawCards.
        memory.FillSolidRect(0, 0, kCardWidth, kCardHeight, kTransparentKey);
        CBrush white(RGB(255, 255, 255));
        CPen border(PS_SOLID, 1, RGB(90, 90, 90));
        CBrush* oldBrush = memory.SelectObject(&white);
        CPen* oldPen = memory.SelectObject(&border);
        memory.RoundRect(0, 0, kCardWidth, kCardHeight, 14, 14);
        memory.SelectObject(oldBrush);
        memory.SelectObject(oldPen);
        memory.SetBkMode(TRANSPARENT);
        memory.SetTextColor(RGB(200, 20, 20));
        CFont* oldFont = memory.SelectObject(&m_textFont);
        CRect face(0, kCardHeight / 3, kCardWidth, kCardHeight);
        memory.DrawText(u"♥A\n红桃", -1, &face, DT_CENTER | DT_WORDBREAK);
        memory.SelectObject(oldFont);
        // GDI lets a bitmap be selected into one context at a time, so the card is given up here
        // for DrawCards to select. The local pen and brush went back earlier because a GDI object
        // must not be destroyed while selected.
        memory.SelectObject(old);
    }

    static void DrawTable(CDC& dc, const CRect& client) {
        for (int y = 0; y < client.Height(); y += 4) {
            // Multiplies before dividing, as y / height alone would be 0 in integers. At a height
            // of 400 the shade runs from 60 at the top through 85 at y = 200 to 109 in the last
            // strip, y = 396.
            const int shade = 60 + 50 * y / std::max(client.Height(), 1);
            dc.FillSolidRect(0, y, client.Width(), 4, RGB(10, shade, 40));
        }
    }

    void DrawTitle(CDC& dc, const CRect& client) {
        dc.SetBkMode(TRANSPARENT);
        CFont* old = dc.SelectObject(&m_titleFont);
        dc.SetTextColor(RGB(255, 230, 120));
        CRect title(0, 24, client.Width(), 70);
        dc.DrawText(u"欢迎来到 Orvanta 游戏平台", -1, &title, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        dc.SelectObject(&m_textFont);
        dc.SetTextColor(RGB(230, 230, 230));
        CRect line(0, 76, client.Width(), 100);
        dc.DrawText(u"中文文字 · 透明色位图 · 定时器动画", -1, &line, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        dc.SelectObject(old);
    }

    void DrawCards(CDC& dc) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&m_card);
        for (int i = 0; i < 5; ++i) {
            // The cards are 78 wide but 60 apart, from x = 170 to x = 410, so a card covers the
            // last 18 pixels of its left neighbour, which shows through the left-out corners.
            dc.TransparentBlt(170 + i * 60, 140, kCardWidth, kCardHeight, &memory, 0, 0, kCardWidth,
                              kCardHeight, kTransparentKey);
        }
        memory.SelectObject(old);
    }

    // A chip that circles the table, one turn every four seconds of the clock.
    void DrawAnimation(CDC& dc, const CRect& client) {
        // The remainder keeps the angle within one turn. At 2500 ms it is 0.625 of a turn, 225
        // degrees: in a client area 640 wide, x = 320 - 177 = 143 and y = 300 - 42 = 258. As y
        // grows downwards, the chip starts at the right and runs clockwise.
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(Elapsed() % 4000) / 4000.0;
        const int x = client.Width() / 2 + static_cast<int>(std::lround(250.0 * std::cos(angle)));
        const int y = 300 + static_cast<int>(std::lround(60.0 * std::sin(angle)));
        CBrush gold(RGB(240, 190, 40));
        CPen rim(PS_SOLID, 2, RGB(120, 80, 0));
        CBrush* oldBrush = dc.SelectObject(&gold);
        CPen* oldPen = dc.SelectObject(&rim);
        dc.Ellipse(x - 16, y - 16, x + 16, y + 16);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        CString elapsed;
        elapsed.Format(u"%0.1f 秒", static_cast<double>(Elapsed()) / 1000.0);
        dc.SetTextColor(RGB(255, 255, 255));
        CFont* oldFont = dc.SelectObject(&m_textFont);
        dc.TextOut(12, client.Height() - 28, elapsed);
        dc.SelectObject(oldFont);
    }

    ULONGLONG m_start = 0;
    CBitmap m_card;
    CFont m_titleFont;
    CFont m_textFont;
};

BEGIN_MESSAGE_MAP(CDemoWindow, CWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_PAINT()
END_MESSAGE_MAP()

struct Options {
    bool offscreen = false;
    std::string screenshot;
    DWORD at = 2500;
};

// An option whose value is missing ends in the usage message, as an unknown one does. A value for
// --at that is no number reads as 0.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--offscreen") {
            options.offscreen = true;
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (argument == "--at" && hasValue) {
            options.at = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: platform_demo [--offscreen] [--screenshot FILE] [--at MS]\n");
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    if (options.offscreen) {
        // Must come before QApplication is built, as Qt picks its platform plugin then.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (!options.screenshot.empty()) {
        // Switched before the window exists, so that OnCreate takes its start time from the same
        // virtual clock that Advance moves later.
        PlatformClock::UseVirtualTime();
    }
    CDemoWindow window;
    if (!window.Create(nullptr, u"Orvanta 平台演示", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                       CRect(100, 100, 100 + kWidth, 100 + kHeight), nullptr, 0)) {
        std::fprintf(stderr, "platform_demo: cannot create the window\n");
        return 1;
    }
    if (options.screenshot.empty()) {
        return QApplication::exec();
    }
    // No event loop is started on this path: time is moved by hand and PaintNow draws the frame at
    // once, so the backing image is ready to save.
    PlatformClock::Advance(options.at);
    window.Invalidate(FALSE);
    window.PaintNow();
    if (!window.BackingImage()->save(QString::fromStdString(options.screenshot), "PNG")) {
        std::fprintf(stderr, "platform_demo: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
