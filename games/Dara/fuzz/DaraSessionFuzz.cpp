// Dara's engine and view fed sessions of arbitrary records, time, clicks and keys. The fuzz table is
// offscreen, where the view finds no OpenGL 1.2 and the engine would refuse to start: the fuzzed engine
// takes OpenGL as present so that every record reaches its handler.
#include "CClientEngine.h"
#include "DaraRecords.h"
#include "testing/SessionFuzz.h"
#include "tovrel/CTovrelApp.h"

namespace {

class FuzzedEngine : public Dara::CClientEngine {
public:
    bool OnEngineInit() override {
        TableView().m_glUsable = true;
        return CClientEngine::OnEngineInit();
    }
};

class FuzzedDaraApp : public CTovrelApp {
public:
    FuzzedDaraApp() : CTovrelApp(u"Dara") {}
    CTovrelEngine* CreateClientEngine(DWORD) override { return new FuzzedEngine; }
};

} // namespace

ORVANTA_SESSION_FUZZER(FuzzedDaraApp, ORVANTA_FRAME_VERSION, Dara::GAME_PLAYER)
