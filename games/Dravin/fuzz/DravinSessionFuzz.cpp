// Dravin's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "DravinProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Dravin::CClientApp, ORVANTA_FRAME_VERSION, Dravin::GAME_PLAYER)
