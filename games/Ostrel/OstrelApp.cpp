// The program's one application object.
#include "CClientApp.h"

Ostrel::CClientApp theApp;
