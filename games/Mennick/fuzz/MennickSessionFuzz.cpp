// Mennick's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "MennickProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Mennick::CClientApp, ORVANTA_FRAME_VERSION, Mennick::GAME_PLAYER)
