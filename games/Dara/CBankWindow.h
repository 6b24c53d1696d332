// The bank window: withdraws gold from the player's bank through the frame's channel module. Its amount
// and password edits stand over the view while the window is fully shown.
#pragma once

#include "CGlFont.h"
#include "CGlImageButton.h"
#include "GameEdits.h"
#include "classlib/CFont.h"

#include <array>
#include <cstdint>

namespace Dara {

constexpr UINT IDC_BANK_AMOUNT = 2022;
constexpr UINT IDC_BANK_PASSWORD = 2023;

class CBankWindow : public CGlWidget {
public:
    static constexpr int WindowId = 1003;
    static constexpr int PasswordLimit = 128;

    // Both amounts; the amount edit's maximum becomes the bank amount. The carried gold.
    std::int64_t SetAmounts(std::int64_t gold, std::int64_t bank);

    void OnCreate(CGlDevice* device) override;
    void OnDestroy() override;
    void SetWindowPos(int x, int y, int width, int height, int flags) override;
    void OnMouse(UINT, WPARAM, int, int) override {}
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override;
    bool OnHide() override;
    void OnHidden() override {}

    CAmountEdit& AmountEdit() { return m_amountEdit; }
    CPasswordEdit& PasswordEdit() { return m_passwordEdit; }
    // 0 "BANK_BT_CLOSE", 1 "WINDOW_BT_COLSE", 2 "WINDOW_BT_OK", 3 "BANK_BT_MARK".
    CGlImageButton& Button(int index) { return m_buttons[static_cast<std::size_t>(index)]; }
    std::int64_t GetGold() const { return m_gold; }
    std::int64_t GetBank() const { return m_bank; }

private:
    void Withdraw();

    std::int64_t m_gold = 0;
    std::int64_t m_bank = 0;
    CAmountEdit m_amountEdit;
    CPasswordEdit m_passwordEdit;
    CFont m_editFont;
    CGlFont m_capitalFont;
    std::array<CGlImageButton, 4> m_buttons;
};

} // namespace Dara
