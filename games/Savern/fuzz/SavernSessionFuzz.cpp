// Savern's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "SavernProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Savern::CClientApp, ORVANTA_FRAME_VERSION, Savern::GAME_PLAYER)
