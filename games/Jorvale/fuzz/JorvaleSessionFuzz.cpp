// Jorvale's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "JorvaleProtocol.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Jorvale::CClientApp, ORVANTA_FRAME_VERSION, Jorvale::GAME_PLAYER)
