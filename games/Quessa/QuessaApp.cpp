// The program's one application object.
#include "CClientApp.h"

Quessa::CClientApp theApp;
