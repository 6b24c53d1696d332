// The program's one application object.
#include "CClientApp.h"

Lomaris::CClientApp theApp;
