// One sprite: a picture that is loaded, drawn, measured and released exactly as a texture is.
#pragma once

#include "CD3DTexture.h"

class CD3DSprite : public CD3DTexture {};
