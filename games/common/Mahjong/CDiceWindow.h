// The two dice throws at the start of a game: nine frames each, a hold of a second after the first
// (then the engine may show the banker) and a second after the last (then it deals). The holds are
// one-shot timers, so the window thread goes on meanwhile.
#pragma once

#include "classlib/CWnd.h"

#include <memory>

namespace Mahjong {

inline constexpr UINT IDC_DICE_WINDOW = 11;
inline constexpr UINT_PTR IDI_DICE_TICK = 203;
inline constexpr UINT_PTR IDI_DICE_HALF_HOLD = 204;
inline constexpr UINT_PTR IDI_DICE_END_HOLD = 205;
inline constexpr UINT IDM_DICE_HALF_WAY = WM_USER + 403;
inline constexpr UINT IDM_DICE_FINISHED = WM_USER + 401;
inline constexpr DWORD DICE_HOLD = 1000;
inline constexpr BYTE DICE_FRAMES = 9;

class CDiceWindow : public CWnd {
public:
    CDiceWindow();
    ~CDiceWindow() override;

    using CWnd::Create;
    // A hidden child, as large as its background.
    BOOL Create(CWnd* parent, UINT id = IDC_DICE_WINDOW);
    // A throw holds the first die in its high byte and the second in its low byte; a throw of 0 is
    // skipped, and a throw with a die outside 1..6 shows no dice.
    void StartDice(BYTE interval, WORD firstThrow, WORD secondThrow);
    void SetPosition(int x, int y);

    BYTE GetFrame() const { return m_frame; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Pictures;
    void Tick();
    void EndHalfHold();
    static void PostToEngine(UINT message);

    BYTE m_interval = 0;
    BYTE m_frame = 0;
    // The strips (0..11 for bitmaps 197..208) of each throw's dice; -1 none.
    int m_throwDice[2][2] = {{-1, -1}, {-1, -1}};
    std::unique_ptr<Pictures> m_pictures;
};

} // namespace Mahjong
