// Fenrow's engine, view and controls fed sessions of arbitrary records, time, clicks and keys.
#include "CClientApp.h"
#include "testing/SessionFuzz.h"

ORVANTA_SESSION_FUZZER(Fenrow::CClientApp, TOVREL3D_FRAME_VERSION, 4)
