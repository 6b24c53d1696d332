// The program's one application object.
#include "CClientApp.h"

Dara::CClientApp theApp;
