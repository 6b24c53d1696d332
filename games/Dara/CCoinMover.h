// Coins of a catch: a riser that climbs from the fish, then a flyer to the catcher's cannon.
#pragma once

#include "CLinearMover.h"

#include <cstdint>

namespace Dara {

class CCoinMover : public CLinearMover {
public:
    using CLinearMover::CLinearMover;

    WORD viewPosition = 0;
    // A riser's passed-on chair; a flyer does not use it.
    WORD chair = 0;
    BYTE kind = 0;
    std::int64_t amount = 0;
    int awardMode = 0;
};

} // namespace Dara
