// The program's one application object.
#include "CClientApp.h"

Kelsary::CClientApp theApp;
