// The program's one application object.
#include "CClientApp.h"

Hessory::CClientApp theApp;
