// The program's one application object.
#include "CClientApp.h"

Ivrenna::CClientApp theApp;
