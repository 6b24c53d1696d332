// The folder beside the program named after it: the program's path without its final ".exe" (any
// case), its case kept (file systems here tell case apart).
#pragma once

#include "classlib/CString.h"

namespace Dara {

CString GetProgramBaseFolder();

} // namespace Dara
