// The program's one application object.
#include "CClientApp.h"

Savern::CClientApp theApp;
