// The program's one application object.
#include "CClientApp.h"

Rilmont::CClientApp theApp;
