// Vizu's engine, view and card rows fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "VizuProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Vizu::CClientApp, ORVANTA_FRAME_VERSION, Vizu::GAME_PLAYER)
