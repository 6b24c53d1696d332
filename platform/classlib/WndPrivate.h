// Inside the window implementation: what a window keeps beside its widget. Platform layer only.
#pragma once

#include "CWnd.h"
#include "WindowDC.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QEvent;

// Turns the widget's Qt events into the window's messages.
class WndEventFilter : public QObject {
public:
    WndEventFilter(HWND window, QObject* parent) : QObject(parent), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool InEvent() const { return m_depth > 0; }

private:
    HWND m_window;
    int m_depth = 0;
};

// The widget of a plain window: shows the backing image, takes every input event it is given.
class CWndWidget : public QWidget {
public:
    CWndWidget(HWND window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    HWND m_window;
};

struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool defaultDone = false;
};

struct CWnd::Private {
    QPointer<QWidget> widget;
    QPointer<WndEventFilter> filter;
    QImage backing;
    QRegion invalid;
    bool eraseRequested = false;
    QSize reportedSize{-1, -1};
    QPoint reportedPos{-99999, -99999};
    CurrentMessage* current = nullptr;
    bool lastDefaultDone = false;
    bool painting = false;
    CString className;
    CString text;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT classStyle = 0;
    HCURSOR classCursor = nullptr;
    // Unset: the window's own default (none for a window, the dialog brush for a dialog).
    std::optional<HBRUSH> classBackground;
    HRGN adoptedRegion = nullptr;
    HFONT font = nullptr;
    HICON icons[2] = {nullptr, nullptr};
    std::vector<std::unique_ptr<CClientDC>> dcs;
    std::thread::id thread = std::this_thread::get_id();
};

// What the event side needs of a window.
struct WndAccess {
    static CWnd::Private& Of(CWnd& window) { return *window.m_d; }
    static void ReportGeometry(CWnd& window) { window.ReportGeometry(); }
    // Sends an input message; true when the window handled it without asking for the default.
    static bool SendInput(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam);
    // Offers an input message to PreTranslateMessage of the window and its parents; true: taken.
    static bool PreTranslateInput(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam);
};

CWnd* WndOfWidget(const QWidget* widget);
HWND HandleOfWidget(const QWidget* widget);

// Virtual keys and Qt's keys; 0 for a key with no counterpart.
UINT VirtualKeyOfQtKey(int key);
int QtKeyOfVirtualKey(UINT key);

// The caption drag started by WM_NCLBUTTONDOWN with HTCAPTION.
void StartCaptionDrag(CWnd& window);
bool IsCaptionDragging();
void ContinueCaptionDrag(const QPoint& globalCursor);
void EndCaptionDrag();

// Qt's pointer grab, where the platform has one (offscreen has none: the input path routes by itself).
void GrabPointer(QWidget* widget);
void ReleasePointer(QWidget* widget);

// What the input path remembers of the pointer.
struct PointerState {
    QPoint globalPos;
    Qt::MouseButtons buttons;
    QPointer<QWidget> underMouse;
};
PointerState& Pointer();
