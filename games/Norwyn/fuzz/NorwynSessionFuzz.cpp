// Norwyn's and Pavrin's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "NorwynProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Norwyn::CClientApp, ORVANTA_FRAME_VERSION, Norwyn::GAME_PLAYER)
