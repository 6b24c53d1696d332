// Ivrenna's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "IvrennaProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Ivrenna::CClientApp, ORVANTA_FRAME_VERSION, Ivrenna::GAME_PLAYER)
