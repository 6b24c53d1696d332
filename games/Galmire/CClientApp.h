// The application of the Galmire client: it accepts the Direct3D edition of the frame only.
#pragma once

#include "tovrel/CTovrelApp.h"

namespace Galmire {

class CClientApp : public CTovrelApp {
public:
    CClientApp() = default;
    ~CClientApp() override = default;

    // A new engine when the version reads 6, 6, at least 8, 0 from its high byte down; otherwise null.
    CTovrelEngine* CreateClientEngine(DWORD frameVersion) override;
};

} // namespace Galmire
