// Lomaris's engine, view and board fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "LomarisProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Lomaris::CClientApp, ORVANTA_FRAME_VERSION, Lomaris::GAME_PLAYER)
