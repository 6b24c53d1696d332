// Quessa's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "QuessaProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Quessa::CClientApp, ORVANTA_FRAME_VERSION, Quessa::GAME_PLAYER)
