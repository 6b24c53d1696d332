// A stand-in engine window that records the messages the game windows send it.
#pragma once

#include "tovrel/CTovrelEngine.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace Dara {

class RecordingEngine : public CTovrelEngine {
public:
    RecordingEngine() { EXPECT_TRUE(Create(nullptr, u"engine", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0)); }
    ~RecordingEngine() override { DestroyWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER + 1000 && message <= WM_USER + 1020) {
            messages.emplace_back(message, wParam, lParam);
            return 0;
        }
        return CTovrelEngine::WindowProc(message, wParam, lParam);
    }
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> messages;
};

} // namespace Dara
