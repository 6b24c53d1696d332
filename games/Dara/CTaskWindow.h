// The task result window: "“name”任务完成！   获得奖励：reward" in four colours and an extra line.
#pragma once

#include "CGlFont.h"
#include "CGlImageButton.h"

namespace Dara {

class CTaskWindow : public CGlWidget {
public:
    static constexpr int WindowId = 1006;
    static constexpr int TextLength = 260;

    // Written by the owner before showing; each cut to 259 characters.
    void SetTexts(LPCWSTR name, LPCWSTR reward, LPCWSTR extra);
    LPCWSTR GetName() const { return m_name; }
    LPCWSTR GetReward() const { return m_reward; }
    LPCWSTR GetExtra() const { return m_extra; }

    void OnCreate(CGlDevice* device) override;
    void OnMouse(UINT, WPARAM, int, int) override {}
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override {}
    bool OnHide() override { return true; }
    void OnHidden() override;

private:
    WCHAR m_name[TextLength] = {};
    WCHAR m_reward[TextLength] = {};
    WCHAR m_extra[TextLength] = {};
    CGlFont m_font;
    CGlImageButton m_finish;
};

} // namespace Dara
