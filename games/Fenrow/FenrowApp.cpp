// The program's one application object.
#include "CClientApp.h"

Fenrow::CClientApp theApp;
