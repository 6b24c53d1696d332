// Ostrel's engine, view and dialogs fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "OstrelProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Ostrel::CClientApp, ORVANTA_FRAME_VERSION, Ostrel::GAME_PLAYER)
