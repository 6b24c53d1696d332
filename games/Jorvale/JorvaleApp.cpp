// The program's one application object.
#include "CClientApp.h"

Jorvale::CClientApp theApp;
