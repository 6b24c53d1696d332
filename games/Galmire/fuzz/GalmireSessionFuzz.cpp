// Galmire's engine, view and windows fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "GalmireProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Galmire::CClientApp, ORVANTA_FRAME_VERSION, Galmire::GAME_PLAYER)
