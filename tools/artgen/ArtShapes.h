// Drawn shapes for stand-in pictures that must read as what they are (a fish, a coin, a net), in place
// of a labelled panel: shape=NAME on a picture or a frames sheet.
//
//   picture ... shape=fish [frame=N frames=M]   one drawing at animation step N of M (0 of 1)
//   frames  ... shape=coin cell=WxH cols=C rows=R  one drawing a cell, cell k at step k of C x R
//
// Shapes point up where they have a direction (fish head, bullet tip, barrel, beam). The shape is
// drawn in the item's colour on a transparent ground; a translucent colour (#AARRGGBB) makes a shadow.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <string>
#include <vector>

namespace artgen {

// The names shape= takes.
const std::vector<std::string>& ShapeNames();

// Draws shape NAME into the cell at animation step frame of frames; false for an unknown name.
bool PaintShape(QPainter& painter, const std::string& name, const QRectF& cell, const QColor& colour,
                int frame, int frames);

// The whole picture of a shape item: a picture of size=WxH, or a frames sheet of cell=WxH (or size=)
// with cols= and rows=. A null image for an unknown shape or unusable sizes.
QImage PaintShapeItem(const std::string& kind, const std::string& name, const QColor& colour,
                      std::pair<int, int> box, int columns, int rows, int frame, int frames);

} // namespace artgen
