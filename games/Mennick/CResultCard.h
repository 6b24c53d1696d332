// One seat's result at the end of a game: a win or loss picture, the win order, the win line and its
// fans, what the seat lost to whom, its kong money and its score, all as outlined text.
#pragma once

#include "CRuleLogic.h"
#include "MennickProtocol.h"
#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/CFont.h"
#include "classlib/CString.h"
#include "vanthimage/CPngImage.h"

namespace Mennick {

inline constexpr int NAME_LENGTH = 32;

struct ResultCardInfo {
    WCHAR names[GAME_PLAYER][NAME_LENGTH]; // by view seat
    WORD viewSeat;
    BYTE winOrder;     // 0 did not win, 1..3
    WORD providerSeat; // who gave the winning tile; the card's own seat for its own draw
    INT64 score;
    DWORD keptValue; // not shown
    DWORD winRights;
    INT64 kongMoney;
    BYTE rootCount;
    WORD lostTo[GAME_PLAYER]; // by view seat
};

// A fan's mask and its text, in the order the card tests them.
struct FanText {
    DWORD mask;
    LPCWSTR text;
};
extern const FanText FAN_TEXTS[15];

class CResultCard {
public:
    CResultCard();
    virtual ~CResultCard();
    CResultCard(const CResultCard&) = delete;
    CResultCard& operator=(const CResultCard&) = delete;

    void SetResult(const ResultCardInfo& info);
    void ClearResult();
    void SetPosition(int x, int y) { m_point = {x, y}; }
    void DrawResultCard(CDC* dc);

    bool IsShown() const { return m_shown != 0; }
    const ResultCardInfo& Info() const { return m_info; }
    CPoint Position() const { return m_point; }

    // The texts the card shows, top to bottom (empty lines left out).
    static CString WinLine(const ResultCardInfo& info);
    static CString FanLine(const ResultCardInfo& info);
    // A name's first nine characters, with "..." when it is longer than eight.
    static CString ShortName(LPCWSTR name);

private:
    bool IsWin() const { return m_info.score > 0; }
    void DrawOrder(CDC* dc, int centreX, int centreY);
    // The card as it shows: its picture and texts drawn once into a keyed picture that each paint copies.
    bool BuildCache(CDC* dc);
    CSize CacheSize();
    void DrawCard(CDC* dc);

    CPngImage m_win;
    CPngImage m_lost;
    CPngImage m_order;
    ResultCardInfo m_info;
    CWinRights m_rights;
    BYTE m_shown = 0;
    CPoint m_point{0, 0};
    CFont m_font;
    CDC m_cacheDC;
    CBitmap m_cache;
    CBitmap* m_cacheBefore = nullptr;
    CSize m_cacheSize{0, 0};
    bool m_cacheValid = false;
};

} // namespace Mennick
