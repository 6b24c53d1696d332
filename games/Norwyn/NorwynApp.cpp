// The program's one application object.
#include "CClientApp.h"

Norwyn::CClientApp theApp;
