// A widget that records the events it receives.
#pragma once

#include "CGlWidget.h"

#include <string>
#include <vector>

namespace Dara {

// Overrides the event handlers of CGlWidget so that a test can drive a real widget and then read
// back what arrived, how often and in what order. Handlers with arguments append a record to a
// vector; the others raise a counter. GetGlobalAlphaSeen is only declared here, so a test program
// that uses this class must also link its definition.
class TestWidget : public CGlWidget {
public:
    struct Mouse {
        UINT message;
        int x;
        int y;
    };

    bool CreateAt(int left, int top, int width, int height, DWORD style, int id, CGlDevice* owner,
                  CGlWidget* parent = nullptr) {
        // Turns a size into edges: CreateAt(10, 20, 100, 50) passes right 110 and bottom 70.
        RECT rect{left, top, left + width, top + height};
        return Create(&rect, style, id, owner, parent);
    }

    void OnMouse(UINT message, WPARAM, int x, int y) override { mice.push_back({message, x, y}); }
    void OnCommand(int id, UINT message, int, int) override { commands.push_back({message, id, 0}); }
    void OnDraw(CGlDevice*, int x, int y) override { draws.push_back({GetGlobalAlphaSeen(), x, y}); }
    bool OnShow() override {
        ++shows;
        return true;
    }
    void OnShown() override { ++shown; }
    bool OnHide() override {
        ++hides;
        return true;
    }
    void OnHidden() override { ++hidden; }
    void OnDestroy() override { ++destroys; }

    static UINT GetGlobalAlphaSeen();

    std::vector<Mouse> mice;
    // Reuses Mouse with other meanings: x holds the command id and y stays 0.
    std::vector<Mouse> commands;
    std::vector<Mouse> draws; // message = the global draw alpha while drawing
    int shows = 0;
    int shown = 0;
    int hides = 0;
    int hidden = 0;
    int destroys = 0;
};

} // namespace Dara
