// Amounts in Chinese capital numerals, as the bank window shows the amount to withdraw.
#pragma once

#include "classlib/CString.h"

#include <cstdint>

namespace Dara {

// Prepends the amount's reading to out; 0, and amounts of more than 13 digits, add nothing.
void ToCapitalNumerals(std::uint64_t amount, CString& out);

} // namespace Dara
