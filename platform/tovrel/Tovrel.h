// Everything of the game frame a client's code uses.
#pragma once

#include "CGdipButton.h"
#include "CGlobalUnits.h"
#include "CTovrelApp.h"
#include "CTovrelAvatar.h"
#include "CTovrelEngine.h"
#include "CTovrelView.h"
#include "CTovrelViewD3D.h"
#include "CTovrelViewGDI.h"
#include "IClientUserItem.h"
#include "ITableMessageSink.h"
#include "ITableService.h"
