// Hessory's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "HessoryProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Hessory::CClientApp, ORVANTA_FRAME_VERSION, Hessory::GAME_PLAYER)
