// A view on the OpenGL base that counts what the base asks of it.
#pragma once

#include "CGlView.h"

#include <utility>
#include <vector>

namespace Dara {

class GlViewProbe : public CGlView {
public:
    int steps = 0;
    int draws = 0;
    int erases = 0;
    int mouseMoves = 0;
    int buttonDowns = 0;
    std::vector<CGlDevice*> initDevices;
    std::vector<SIZE> initSizes;
    std::vector<std::pair<WPARAM, LPARAM>> loaded;
    // Each frame's drawing: a diagonal line in this colour.
    DWORD lineColour = 0xFF00FF00;

    void StepAnimations() override { ++steps; }
    void InitDeviceResources(CGlDevice* device, int width, int height) override {
        initDevices.push_back(device);
        initSizes.push_back(SIZE{width, height});
    }
    void DrawTableView(CGlDevice* device, int width, int height) override {
        ++draws;
        for (int x = 0; x < 8; ++x) {
            device->DrawLine(x, 0, x, height, lineColour);
        }
        static_cast<void>(width);
    }
    bool CreateIn(CWnd& parent, int width, int height) {
        return Create(nullptr, u"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 100) !=
               FALSE;
    }

    // Counts what reaches the view's own handling, past the toolkit.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_ERASEBKGND:
            ++erases;
            return TRUE;
        case WM_MOUSEMOVE:
            ++mouseMoves;
            break;
        case WM_LBUTTONDOWN:
            ++buttonDowns;
            break;
        case WM_TEXTURES_LOADED:
            loaded.emplace_back(wParam, lParam);
            ReleaseTextureLoader();
            return 0;
        default:
            break;
        }
        return CGlView::WindowProc(message, wParam, lParam);
    }
};

} // namespace Dara
