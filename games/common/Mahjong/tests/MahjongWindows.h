// A view and an engine that records the engine messages it gets, for the mahjong windows' tests.
#pragma once

#include "TileTestPictures.h"

#include "classlib/MessageQueue.h"
#include "tovrel/CTovrelEngine.h"
#include "tovrel/CTovrelView.h"

#include <vector>

namespace Mahjong::testing {

// Comparison covers the tick count too, so an expected message equals a recorded one only if it
// arrived at the same time.
struct EngineMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    bool operator==(const EngineMessage&) const = default;
};

class CRecordingEngine : public CTovrelEngine {
public:
    std::vector<EngineMessage> messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Messages from WM_USER up are recorded and answered with 0 without reaching
        // CTovrelEngine, so its own handling of them does not run. Lower ones, such as creation
        // and destruction, still need the base class.
        if (message >= WM_USER) {
            messages.push_back({message, wParam, lParam, GetTickCount()});
            return 0;
        }
        return CTovrelEngine::WindowProc(message, wParam, lParam);
    }
};

class MahjongWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.CreateEx(0, nullptr, u"engine", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(
            view.CreateEx(0, nullptr, u"view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    }
    void TearDown() override {
        view.DestroyWindow();
        engine.DestroyWindow();
        // Empties the queue once both windows are gone, so that messages still waiting do not run
        // into the next test.
        MessageQueue::DispatchAll();
    }
    // A window's own painting as it stands now.
    static QImage Painted(CWnd& window) {
        // Invalidate marks the window for painting and UpdateWindow paints at once, without a turn
        // of the message loop. The copy keeps the picture apart from later painting.
        window.Invalidate(FALSE);
        window.UpdateWindow();
        return window.BackingImage()->copy();
    }
    static COLORREF PixelOf(const QImage& image, int x, int y) {
        // QRgb holds red in its higher bytes and COLORREF in its lowest, so the channels are
        // repacked one by one; alpha is dropped.
        const QRgb pixel = image.pixel(x, y);
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    CRecordingEngine engine;
    CTovrelView view;
};

// A resource of the given type holding a PNG picture.
inline void RegisterPicture(const char* type, const char* name, const QImage& image) {
    // Holds the encoded bytes and names for the rest of the run, since the table entries only
    // point at them.
    static std::deque<QByteArray> kept;
    static std::deque<std::string> names;
    const QByteArray& bytes = kept.emplace_back(Png(image));
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.constData());
    const orvanta::resources::EmbeddedResource table[] = {
        {type, names.emplace_back(name).c_str(), begin, begin + bytes.size()},
        {nullptr, nullptr, nullptr, nullptr},
    };
    orvanta::resources::Registration registration(table);
}

} // namespace Mahjong::testing
