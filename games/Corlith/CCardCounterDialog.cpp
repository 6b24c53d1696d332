#include "CCardCounterDialog.h"

#include <algorithm>

namespace Corlith {

void CCardCounterDialog::SetCounts(const BYTE tables[2 * COUNTER_VALUES]) {
    std::copy_n(tables, COUNTER_VALUES, m_played);
    std::copy_n(tables + COUNTER_VALUES, COUNTER_VALUES, m_remaining);
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

} // namespace Corlith
