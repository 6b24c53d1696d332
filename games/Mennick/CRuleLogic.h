// Mennick's rule logic: the shared tile routines, and the one-word fan rights of a win.
#pragma once

#include "Mahjong/CTileLogic.h"
#include "Mahjong/CWinRights.h"

namespace Mennick {

using CWinRights = Mahjong::CWinRights<1>;

// Fan rights of a win, word 0.
inline constexpr DWORD CHR_GANG_SHANG_PAO = 0x0002;
inline constexpr DWORD CHR_GANG_SHANG_HUA = 0x0004;
inline constexpr DWORD CHR_TIAN_HU = 0x0008;
inline constexpr DWORD CHR_DI_HU = 0x0010;
inline constexpr DWORD CHR_DA_DUI_ZI = 0x0020;
inline constexpr DWORD CHR_QING_YI_SE = 0x0040;
inline constexpr DWORD CHR_QI_XIAO_DUI = 0x0080;
inline constexpr DWORD CHR_DAI_YAO = 0x0100;
inline constexpr DWORD CHR_JIANG_DUI = 0x0200;
inline constexpr DWORD CHR_SU_FAN = 0x0400;
inline constexpr DWORD CHR_QING_DUI = 0x0800;
inline constexpr DWORD CHR_LONG_QI_DUI = 0x1000;
inline constexpr DWORD CHR_QING_QI_DUI = 0x2000;
inline constexpr DWORD CHR_QING_YAO_JIU = 0x4000;
inline constexpr DWORD CHR_QING_LONG_QI_DUI = 0x8000;

class CRuleLogic : public Mahjong::CTileLogic {
public:
    CRuleLogic() = default;
    ~CRuleLogic() override = default;

    // Tiles held in the counters in all.
    static int CountTiles(const BYTE counts[Mahjong::TILE_KIND_COUNT]);
    // Whether every counter is 0..4.
    static bool AreCountsSound(const BYTE counts[Mahjong::TILE_KIND_COUNT]);
    // Every byte a tile; or 0 where allowZero.
    static bool AreTiles(const BYTE* tiles, int count, bool allowZero = false);
};

} // namespace Mennick
