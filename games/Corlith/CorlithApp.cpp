// The program's one application object.
#include "CClientApp.h"

Corlith::CClientApp theApp;
