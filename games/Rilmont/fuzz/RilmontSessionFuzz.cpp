// Rilmont's engine, view and dialogs fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "RilmontProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Rilmont::CClientApp, ORVANTA_FRAME_VERSION, Rilmont::GAME_PLAYER)
