// The application of the Kelsary client: it accepts the plain edition of the frame from 6.6.3.0 on.
#pragma once

#include "tovrel/CTovrelApp.h"

namespace Kelsary {

class CClientApp : public CTovrelApp {
public:
    CClientApp() = default;
    ~CClientApp() override = default;

    // A new engine when the version reads 6, 6, at least 3, 0 from its high byte down; otherwise null.
    CTovrelEngine* CreateClientEngine(DWORD frameVersion) override;
};

} // namespace Kelsary
