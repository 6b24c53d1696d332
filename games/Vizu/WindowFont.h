// The 12 x 6 bold "宋体" the virtual windows write with.
#pragma once

#include "brannic/CD3DFont.h"

namespace Vizu {

void CreateWindowFont(CD3DFont& font);

} // namespace Vizu
