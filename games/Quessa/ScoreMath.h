// Amounts come from the server and from the player's clicks: every sum, difference and product of
// them saturates at the ends of INT64 instead of overflowing.
#pragma once

#include "classlib/WinTypes.h"

#include "SaturatingMath.h"

namespace Quessa {

inline constexpr INT64 SCORE_MAX = orvanta::AMOUNT_MAX;
inline constexpr INT64 SCORE_MIN = orvanta::AMOUNT_MIN;
using orvanta::SaturatingAdd;
using orvanta::SaturatingMul;
using orvanta::SaturatingSub;

} // namespace Quessa
