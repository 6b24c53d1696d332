// Amounts as the table and the bet panel write them: the decimal text with a ',' after every fourth
// digit from the right (1234567 reads 123,4567), the sign in front of the digits.
#pragma once

#include "classlib/CString.h"

namespace Jorvale {

CString FormatGroupedNumber(INT64 value);
// Every ',' removed, the rest read as a signed decimal; an empty text reads 0. A number too long for
// 64 bits reads as a negative value (-1), as an overflow would.
INT64 ParseGroupedNumber(const CString& text);

} // namespace Jorvale
