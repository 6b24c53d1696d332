// How the frame draws its own pieces (clocks, ready marks, avatars, figures, corners), on any Qt painter:
// the device context of a GDI view and the back buffer of a device view share them. Platform layer.
#pragma once

#include "classlib/WinTypes.h"

#include <functional>

class CDC;
class QFont;
class QPainter;
class QPointF;
class QRectF;

namespace orvanta::frame {

inline constexpr int ClockWidth = 44;
inline constexpr int ClockHeight = 50;
inline constexpr int ReadyWidth = 64;
inline constexpr int ReadyHeight = 28;
inline constexpr int AvatarSide = 48;
inline constexpr int FigureWidth = 64;
inline constexpr int FigureHeight = 80;

// The figure's moods (what the dynamic avatar shows).
enum class FigureMood { Idle, Begin, Win, Lose, Surprise };

// A painter on the context's surface in its logical co-ordinates, clipped as the context is.
void PaintOnDC(CDC* dc, const std::function<void(QPainter&)>& paint);

// A platform font ("微软雅黑", falling back to the Chinese font the machine has) of this pixel height.
QFont FrameFont(int pixelHeight, int weight);

void PaintClock(QPainter& painter, const QPointF& centre, int seconds);
void PaintReady(QPainter& painter, const QPointF& centre);
void PaintAvatar(QPainter& painter, const QRectF& box, BYTE gender, WORD avatarId, bool offline);
// frame: which step of the figure's breathing to show.
void PaintFigure(QPainter& painter, const QPointF& topLeft, BYTE gender, FigureMood mood, BYTE direction,
                 int frame);
void PaintCorners(QPainter& painter, int width, int height);

} // namespace orvanta::frame
