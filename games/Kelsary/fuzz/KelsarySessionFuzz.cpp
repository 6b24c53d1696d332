// Kelsary's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "KelsaryProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Kelsary::CClientApp, ORVANTA_FRAME_VERSION, Kelsary::GAME_PLAYER)
