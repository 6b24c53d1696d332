// The program's one application object.
#include "CClientApp.h"

Dravin::CClientApp theApp;
