// The table view's buttons, the game windows they open, the settlement data, full screen and the chat
// bubbles.
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "CTableView.h"
#include "EngineLink.h"
#include "classlib/CWinApp.h"
#include "classlib/DisplaySettings.h"

#include <algorithm>

#include <cstring>

namespace Dara {

namespace {

// Turns a press on one of the view's buttons into its action and brings stored state up to date
// before a window shows it. OnViewButton is the entry: it picks the case by id, and the larger
// game windows are filled first and then shown through OpenGameWindow. Full screen is a two-way
// switch whose state lives in the texture store, not in the view. Chat lines come in separately as
// a window message and end up in the bubble of the speaker's seat.
constexpr int FullScreenWidth = 1024;
constexpr int FullScreenHeight = 768;

// The main window as at creation: the smaller of the screen and 1024 x 768, centred.
void PlaceMainWindowAsCreated(CWnd& main) {
    // On a 1920 x 1080 screen the window lands at (448, 156); on 800 x 600 it fills the screen
    // from (0, 0).
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int width = std::min(screenWidth, FullScreenWidth);
    const int height = std::min(screenHeight, FullScreenHeight);
    main.SetWindowPos(nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height,
                      SWP_NOZORDER);
}

} // namespace

// Callers hand the window its data first, since it becomes visible here.
void CTableView::OpenGameWindow(CGlWidget& window) {
    CloseAllWindows();
    window.Enable(false);
    window.Show(true);
    PlayEffectSound(u"/Sound/OPEN_WINDOW.wav");
}

std::int64_t CTableView::HeldPropValue() const {
    std::int64_t value = 0;
    for (int prop = 0; prop < PROP_KIND_COUNT; ++prop) {
        // The cast comes before the product: 3,000,000,000 x 2 would wrap to 1,705,032,704 in 32
        // bits.
        value += static_cast<std::int64_t>(m_propPrice[static_cast<std::size_t>(prop)]) *
                 m_propBar.GetPropCount(prop);
    }
    return value;
}

void CTableView::FillSettlement() {
    // NoPosition is 0xFFFF, so without a seat this test fails and the gold is 0 instead of an
    // index past the array.
    const std::int64_t seatGold = m_mePosition < SeatCount ? m_seatGold[m_mePosition] : 0;
    m_gameOverWindow.SetResult(m_caught.data(), m_daraValue.data(), seatGold, m_shotSpending, m_propSpending,
                               m_awardTotal, HeldPropValue());
}

void CTableView::OpenSettingsWindow() {
    const CGameOptionRecord& options = GetGameOptions();
    m_settingsWindow.SetQualityLevel(options.nQualityLevel);
    m_settingsWindow.SetVolume(options.nVolumeMusic, 0);
    m_settingsWindow.SetVolume(options.nVolumeSound, 1);
    // The option says whether sound is allowed while the window wants mute, hence the inversion.
    m_settingsWindow.SetMute(options.bDaraAllowSound == 0 ? 1 : 0);
    m_settingsWindow.SetColorIndex(options.nColoerIndex);
    DWORD words[6] = {};
    // Copies 24 bytes starting at crCurrentColor, so the option record must keep six 32-bit words
    // in a row there.
    std::memcpy(words, &options.crCurrentColor, sizeof words);
    m_settingsWindow.SetCustomColor(words[0], words[1], words[2], words[3], words[4], words[5]);
    OpenGameWindow(m_settingsWindow);
    SendEngineMessage(WM_OPTION_CHANGE, 0, 0);
}

// A known id also restarts the idle countdown, even when its case had nothing to do; an unknown id
// returns before that.
void CTableView::OnViewButton(UINT id) {
    CWnd* main = AfxGetMainWnd();
    switch (id) {
    case ButtonHelp:
        m_helpWindow.SetPriceTables(m_shotCost.data(), m_propPrice.data(),
                                    static_cast<int>(m_energyThreshold));
        OpenGameWindow(m_helpWindow);
        break;
    case ButtonTask:
        CloseAllWindows();
        GetTextureStore()->ShowTipBox(u"正在建设，敬请期待！");
        break;
    case ButtonSettlement:
        FillSettlement();
        OpenGameWindow(m_gameOverWindow);
        break;
    case ButtonSettings:
        OpenSettingsWindow();
        break;
    case ButtonMinimise:
        CloseAllWindows();
        if (main != nullptr) {
            main->ShowWindow(SW_MINIMIZE);
        }
        PlayEffectSound(u"/Sound/OPEN_WINDOW.wav");
        break;
    case ButtonClose:
        if (m_sceneReady) {
            // Without a seat there are no fresh figures, so the window opens with the result it
            // already holds.
            if (m_mePosition != NoPosition) {
                FillSettlement();
            }
            OpenGameWindow(m_gameOverWindow);
        }
        break;
    case ButtonBank:
        if (m_meUserItem != nullptr) {
            UpdateBankAmounts();
            OpenGameWindow(m_bankWindow);
        }
        break;
    case ButtonSpeech:
        // Toggled directly, so this press does not close an open game window.
        m_speechWindow.Show(!m_speechWindow.IsShown());
        break;
    case ButtonFullScreen:
        ToggleFullScreen();
        break;
    case ButtonRestore:
        // ToggleFullScreen would enter full screen from the windowed state, so restoring has to
        // check first.
        if (GetTextureStore()->m_fullScreen != 0) {
            ToggleFullScreen();
        }
        break;
    case ButtonChat:
        if (m_chatWindow.IsShown()) {
            m_chatWindow.Show(false);
        } else {
            m_chatWindow.Enable(false);
            m_chatWindow.Show(true);
        }
        break;
    default:
        return;
    }
    ResetIdleCounter();
}

void CTableView::ToggleFullScreen() {
    CGlTextureStore* store = GetTextureStore();
    CWnd* main = AfxGetMainWnd();
    if (store->m_fullScreen != 0) {
        // The desktop mode goes back before the window is placed, because the placement reads the
        // current screen size.
        ChangeDisplaySettings(&store->m_savedDisplayMode, CDS_UPDATEREGISTRY);
        store->m_fullScreen = 0;
        if (main != nullptr) {
            PlaceMainWindowAsCreated(*main);
        }
        m_btWinMax.Show(true);
        m_btWinReduction.Show(false);
        return;
    }
    auto mode = ZeroedRecord<DEVMODE>();
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = FullScreenWidth;
    mode.dmPelsHeight = FullScreenHeight;
    mode.dmBitsPerPel = 32;
    mode.dmDisplayFrequency = store->m_savedDisplayMode.dmDisplayFrequency;
    // Only the members flagged here are taken from the record.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
    // CDS_FULLSCREEN makes the mode temporary; it is not written to the registry.
    ChangeDisplaySettings(&mode, CDS_FULLSCREEN);
    store->m_fullScreen = 1;
    if (main != nullptr) {
        main->SetWindowPos(nullptr, 0, 0, FullScreenWidth, FullScreenHeight, SWP_NOZORDER);
    }
    m_btWinMax.Show(false);
    m_btWinReduction.Show(true);
}

void CTableView::ShowChatBubble(LPCWSTR userName, LPCWSTR text) {
    if (userName == nullptr || text == nullptr) {
        return;
    }
    for (WORD chair = 0; chair < SeatCount; ++chair) {
        IClientUserItem* user = GetChairUser(chair);
        const WORD position = GetViewPosition(chair);
        // Users are looked up by chair but bubbles are kept by view position. The string view
        // compares the characters, not the pointers, and the loop runs on after a match.
        if (user != nullptr && position < SeatCount && std::u16string_view(user->GetNickName()) == userName) {
            m_chatBubble[position].SetBubbleText(text);
        }
    }
}

// wParam carries the name pointer and lParam the text pointer; a null in either is dropped by
// ShowChatBubble.
LRESULT CTableView::OnChatLine(WPARAM wParam, LPARAM lParam) {
    ShowChatBubble(reinterpret_cast<LPCWSTR>(wParam), reinterpret_cast<LPCWSTR>(lParam));
    return 0;
}

} // namespace Dara
