// The program's one application object.
#include "CClientApp.h"

Mennick::CClientApp theApp;
