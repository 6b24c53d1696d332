// The program's one application object.
#include "CClientApp.h"

Galmire::CClientApp theApp;
