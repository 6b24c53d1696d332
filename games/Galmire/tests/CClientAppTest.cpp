// The client accepts the Direct3D edition of the frame, 6.6.8.0 and later builds of it, and no other.
#include "CClientApp.h"
#include "tests/QtTestEnvironment.h"
#include "tovrel/CTovrelEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace Galmire {
namespace {

TEST(ClientApp, TakesTheDirect3DFrameOnly) {
    struct Case {
        DWORD version;
        bool accepted;
    };
    const Case cases[] = {
        {0x06060800, true},  {0x06060900, true},  {0x0606FF00, true},  {0x06060700, false},
        {0x06060801, false}, {0x07060800, false}, {0x06070800, false}, {0x06060300, false},
    };
    CClientApp app;
    for (const Case& c : cases) {
        std::unique_ptr<CTovrelEngine> engine(app.CreateClientEngine(c.version));
        EXPECT_EQ(engine != nullptr, c.accepted) << std::hex << c.version;
    }
}

} // namespace
} // namespace Galmire
