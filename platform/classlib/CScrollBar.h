// Scroll bars; also the type a slider arrives as in OnHScroll / OnVScroll.
#pragma once

#include "CWnd.h"

class CScrollBar : public CWnd {};
