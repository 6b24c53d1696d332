// Amounts come from the server and are outside input: every sum and difference of them saturates at
// the ends of the 64-bit range instead of overflowing.
#pragma once

#include "classlib/WinTypes.h"

#include "SaturatingMath.h"

namespace Jorvale {

using orvanta::AMOUNT_MAX;
using orvanta::AMOUNT_MIN;
using orvanta::SaturatingAdd;
using orvanta::SaturatingSub;

} // namespace Jorvale
