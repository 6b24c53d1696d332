// The program's one application object.
#include "CClientApp.h"

Vizu::CClientApp theApp;
