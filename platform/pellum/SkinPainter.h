// Inside the skin library: the skin's own looks, painted into images that the controls then draw
// through their device contexts.
#pragma once

#include "classlib/CDC.h"

#include <QImage>
#include <QString>

namespace Pellum {

enum class ButtonLook { Normal, Hover, Pressed, Disabled };

// A rounded, shaded button face with transparent corners; focus adds an inner ring.
QImage PaintButtonFace(QSize size, ButtonLook look, bool focus);

// The dialog's frame: a shaded caption band with the title and a close box, a light client area and a
// one-pixel border.
QImage PaintDialogFrame(QSize size, int captionHeight, const QString& title, bool closeHot);

// The close box's place in a dialog of that width.
QRect CloseBoxRect(int width, int captionHeight);

// Blends the image (premultiplied alpha) onto the context at (x, y).
bool DrawImageOn(CDC& dc, const QImage& image, int x, int y);

} // namespace Pellum
