// Amounts come from the server: every sum, difference and product of them is taken with the platform's
// saturating arithmetic.
#pragma once

#include "SaturatingMath.h"

namespace Hessory {

using orvanta::AMOUNT_MAX;
using orvanta::AMOUNT_MIN;
using orvanta::Magnitude;
using orvanta::SaturatingAdd;
using orvanta::SaturatingMul;
using orvanta::SaturatingSub;

} // namespace Hessory
