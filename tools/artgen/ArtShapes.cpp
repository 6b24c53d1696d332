/*
 * Draws named shapes with QPainter from arithmetic alone, one cell at a time, and can assemble the
 * cells into a whole image. A table maps each name to a drawer taking a painter, a cell rectangle,
 * a colour and an animation step. PaintShape looks the name up, turns the frame number into the
 * step and runs the drawer between a save and a restore, clipped to the cell. PaintShapeItem
 * checks the sizes, calls PaintShape for each cell of a fresh image and, for a translucent colour,
 * flattens the finished drawing to a silhouette. The drawers keep no state between calls, so equal
 * arguments give equal pictures.
 */
#include "ArtShapes.h"

#include "ArtManifest.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace artgen {

namespace {

// A full turn in radians. Since y grows downward in painter coordinates, angles passed through cos
// and sin here run clockwise on screen.
constexpr double kTau = 2 * std::numbers::pi;

// PaintShape fills both values, wave being sin(t * kTau). Motion tied to wave therefore comes back
// to its start after one cycle, while motion tied to t alone runs one way unless the drawer folds
// or wraps it.
struct Step {
    double t = 0;    // 0..1 along the animation
    double wave = 0; // sin of the step, -1..1
};

using ShapeDrawer = std::function<void(QPainter&, const QRectF&, const QColor&, Step)>;

// Maps fractions of the cell to painter coordinates: (0, 0) is the top left corner and (1, 1) the
// bottom right. Drawing through fractions lets one drawer serve any cell size and position.
// Nothing is clamped, so fractions outside 0..1 land outside the cell.
QPointF At(const QRectF& r, double fx, double fy) {
    return {r.left() + fx * r.width(), r.top() + fy * r.height()};
}

// Leaves its own pen and brush on the painter, so a drawer must call it last or set both again
// before it goes on, as Turtle does for its shell.
void Eye(QPainter& p, QPointF centre, double radius, bool dead) {
    if (dead) {
        p.setPen(QPen(Qt::black, std::max(1.0, radius / 2)));
        p.drawLine(centre + QPointF(-radius, -radius), centre + QPointF(radius, radius));
        p.drawLine(centre + QPointF(-radius, radius), centre + QPointF(radius, -radius));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, radius * 0.55, radius * 0.55);
}

// A fish seen from above, head up, its tail beating with the step.
void Fish(QPainter& p, const QRectF& r, const QColor& c, Step s, bool dead) {
    // Parts are painted from back to front: tail, fins, body, stripes, eyes. The body hides the
    // root of the tail and the inner ends of the fins, so moving this order would expose the
    // joins.
    const double cx = r.center().x();
    const double bw = r.width() * 0.40;
    // Sideways shift of the tail's end. In a cell 100 wide at wave 1 it is 12 for a living fish
    // and 22 for a dead one.
    const double swing = s.wave * r.width() * (dead ? 0.22 : 0.12);
    p.save();
    if (dead) {
        // Turns the whole drawing about the cell's centre by up to 18 degrees either way. Qt
        // applies the last call to the points first, so the centre goes to the origin, the turn
        // happens there, and the first translate puts it back. The cell clip was set before the
        // turn and stays upright.
        p.translate(r.center());
        p.rotate(s.wave * 18);
        p.translate(-r.center());
    }
    QPainterPath tail;
    const QPointF root = At(r, 0.5, 0.70);
    tail.moveTo(root);
    tail.lineTo(cx + swing - r.width() * 0.30, r.top() + r.height() * 0.98);
    // The control point lies higher than the two tips, at 0.90 against 0.98, which bends the rear
    // edge inward to 0.94 in the middle and gives the fork.
    tail.quadTo(cx + swing, r.top() + r.height() * 0.90, cx + swing + r.width() * 0.30,
                r.top() + r.height() * 0.98);
    tail.closeSubpath();
    p.setPen(QPen(c.darker(170), 1.2));
    p.setBrush(c.darker(125));
    p.drawPath(tail);
    QPainterPath fins;
    for (int side : {-1, 1}) {
        const QPointF base(cx + side * bw * 0.8, r.top() + r.height() * 0.32);
        fins.moveTo(base);
        // Multiplying wave by side makes the fins beat in opposition: at wave 1 the right tip
        // drops 0.17 of the height below its base and the left one 0.11. Sideways they reach 0.32
        // + 0.16 = 0.48 of the width from the middle, just inside the cell.
        fins.lineTo(base + QPointF(side * r.width() * 0.16, r.height() * (0.14 + 0.03 * s.wave * side)));
        fins.lineTo(base + QPointF(0, r.height() * 0.16));
        fins.closeSubpath();
    }
    p.drawPath(fins);
    QPainterPath body;
    const QPointF head = At(r, 0.5, 0.03);
    body.moveTo(head);
    // The outer control points sit at 0.40 * 1.25 = 0.5 of the width from the middle, on the
    // cell's edges, and a curve stays within its control points, so the upright body keeps inside
    // the cell. The rear end follows the tail by 0.4 of its swing and reaches 0.02 of the height
    // past the root to cover the joint.
    body.cubicTo(cx + bw * 1.25, r.top() + r.height() * 0.12, cx + bw * 0.9, r.top() + r.height() * 0.55,
                 cx + swing * 0.4, root.y() + r.height() * 0.02);
    body.cubicTo(cx - bw * 0.9, r.top() + r.height() * 0.55, cx - bw * 1.25, r.top() + r.height() * 0.12,
                 head.x(), head.y());
    QLinearGradient shade(r.left(), 0, r.right(), 0);
    shade.setColorAt(0, c.darker(130));
    shade.setColorAt(0.5, c.lighter(140));
    shade.setColorAt(1, c.darker(130));
    p.setBrush(shade);
    p.drawPath(body);
    // The stripes are drawn across the full cell and rely on the body clip to end at the outline.
    // That clip replaces the cell's clip, and the inner restore brings the cell's clip back.
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(c.darker(160), std::max(1.5, r.width() * 0.05)));
    for (double y : {0.30, 0.42, 0.54}) {
        p.drawLine(QPointF(r.left(), r.top() + r.height() * y),
                   QPointF(r.right(), r.top() + r.height() * (y + 0.04)));
    }
    p.restore();
    // The lower bound keeps the eyes visible in tiny cells, where 0.07 of the width would be less
    // than a pixel. Other drawers bound their eyes and line widths in the same way.
    const double eye = std::max(1.5, r.width() * 0.07);
    Eye(p, At(r, 0.5 - 0.16, 0.13), eye, dead);
    Eye(p, At(r, 0.5 + 0.16, 0.13), eye, dead);
    p.restore();
}

// Flippers and head come first because the shell is painted over their inner ends. A flipper's
// centre is 0.33 of the width from the middle and the shell's edge 0.30, so they overlap.
void Turtle(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    p.setPen(QPen(c.darker(180), 1.2));
    p.setBrush(c.darker(115));
    for (int side : {-1, 1}) {
        for (double y : {0.28, 0.70}) {
            p.save();
            p.translate(At(r, 0.5 + side * 0.33, y));
            // The side factor mirrors left and right. At wave 1 the right front flipper stands at
            // -35 + 20 = -15 degrees and the left front one at 15, while the right rear one is at
            // 55 and the left rear one at -55.
            p.rotate(side * (y < 0.5 ? -35 : 35) + s.wave * 20 * side);
            p.drawEllipse(QPointF(0, 0), r.width() * 0.16, r.height() * 0.07);
            p.restore();
        }
    }
    p.drawEllipse(At(r, 0.5, 0.12), r.width() * 0.12, r.height() * 0.09);
    Eye(p, At(r, 0.44, 0.09), std::max(1.2, r.width() * 0.03), false);
    Eye(p, At(r, 0.56, 0.09), std::max(1.2, r.width() * 0.03), false);
    const QRectF shell(At(r, 0.2, 0.2), At(r, 0.8, 0.86));
    QRadialGradient dome(shell.center(), shell.width() * 0.6);
    dome.setColorAt(0, c.lighter(150));
    dome.setColorAt(1, c.darker(140));
    p.setPen(QPen(c.darker(200), 1.5));
    p.setBrush(dome);
    p.drawEllipse(shell);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(shell.center(), shell.width() * 0.18, shell.height() * 0.16);
    // Six seams run from the inner ellipse to the shell's outline. The factors 0.18 and 0.16
    // repeat the half axes of the inner ellipse and 0.5 gives those of the shell, so changing
    // either ellipse means changing them here too.
    for (int k = 0; k < 6; ++k) {
        const double a = k * kTau / 6;
        p.drawLine(
            shell.center() + QPointF(std::cos(a) * shell.width() * 0.18, std::sin(a) * shell.height() * 0.16),
            shell.center() + QPointF(std::cos(a) * shell.width() * 0.5, std::sin(a) * shell.height() * 0.5));
    }
}

void Crab(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    p.setPen(QPen(c.darker(170), std::max(1.5, r.width() * 0.04)));
    // Legs and arms start inside the area of the body ellipse, which is painted later and covers
    // their inner ends.
    for (int side : {-1, 1}) {
        for (int leg = 0; leg < 3; ++leg) {
            const QPointF from = At(r, 0.5 + side * 0.2, 0.48 + leg * 0.1);
            // The middle leg moves against the outer two: at wave 1 legs 0 and 2 end 0.04 of the
            // height lower and leg 1 the same amount higher.
            const double lift = (leg % 2 == 0 ? s.wave : -s.wave) * 0.04;
            p.drawLine(from, At(r, 0.5 + side * 0.47, 0.42 + leg * 0.14 + lift));
        }
        p.drawLine(At(r, 0.5 + side * 0.18, 0.4), At(r, 0.5 + side * 0.3, 0.18));
    }
    p.setBrush(c);
    for (int side : {-1, 1}) {
        // The claw bobs between 0.12 and 0.16 of the height while its arm ends at a fixed 0.18.
        // With a half height of 0.1 the claw covers the arm's end at either extreme.
        const QPointF claw = At(r, 0.5 + side * 0.3, 0.14 + 0.02 * s.wave);
        p.drawEllipse(claw, r.width() * 0.12, r.height() * 0.1);
        p.setBrush(Qt::transparent);
        p.drawLine(claw, claw + QPointF(0, -r.height() * 0.1));
        p.setBrush(c);
    }
    QRadialGradient shade(At(r, 0.5, 0.5), r.width() * 0.4);
    shade.setColorAt(0, c.lighter(140));
    shade.setColorAt(1, c.darker(120));
    p.setBrush(shade);
    p.drawEllipse(At(r, 0.5, 0.55), r.width() * 0.3, r.height() * 0.22);
    Eye(p, At(r, 0.42, 0.38), std::max(1.5, r.width() * 0.05), false);
    Eye(p, At(r, 0.58, 0.38), std::max(1.5, r.width() * 0.05), false);
}

// The bomb fish: a round spiny puffer with a lit fuse on its head.
void Puffer(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    const QPointF centre = At(r, 0.5, 0.48);
    // The tail, highlight and eyes are sized from the shorter side, whereas rx and ry stretch the
    // body with the cell. In a square cell radius, rx and ry are equal.
    const double radius = std::min(r.width(), r.height()) * 0.34;
    const double rx = r.width() * 0.34;
    const double ry = r.height() * 0.34;
    p.setPen(QPen(c.darker(180), 1.2));
    p.setBrush(c.darker(130));
    QPainterPath tail;
    const double swing = s.wave * r.width() * 0.1;
    tail.moveTo(centre + QPointF(0, radius * 0.8));
    tail.lineTo(At(r, 0.3, 0.97) + QPointF(swing, 0));
    tail.lineTo(At(r, 0.7, 0.97) + QPointF(swing, 0));
    tail.closeSubpath();
    p.drawPath(tail);
    // Sixteen spines start on the body's outline and reach 1.25 times as far out, 0.34 * 1.25 =
    // 0.425 of the cell from its centre. With the centre at 0.48 of the height they span 0.055 to
    // 0.905 and are not cut by the clip.
    for (int k = 0; k < 16; ++k) {
        const double a = k * kTau / 16;
        const QPointF dir(std::cos(a) * rx, std::sin(a) * ry);
        p.drawLine(centre + dir, centre + dir * 1.25);
    }
    QRadialGradient shade(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    shade.setColorAt(0, c.lighter(170));
    shade.setColorAt(1, c.darker(140));
    p.setBrush(shade);
    p.drawEllipse(centre, rx, ry);
    p.setPen(QPen(QColor(60, 40, 20), std::max(1.5, r.width() * 0.03)));
    p.drawLine(centre - QPointF(0, ry), At(r, 0.5, 0.04));
    QRadialGradient spark(At(r, 0.5, 0.04), r.width() * 0.08);
    spark.setColorAt(0, Qt::white);
    spark.setColorAt(0.5, QColor(255, 200, 0));
    spark.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(spark);
    // The spark pulses between 0.05 and 0.09 of the width, in both directions, so it stays round
    // in an oblong cell. It is drawn after the fuse and covers its end.
    p.drawEllipse(At(r, 0.5, 0.04), r.width() * (0.07 + 0.02 * s.wave), r.width() * (0.07 + 0.02 * s.wave));
    Eye(p, centre + QPointF(-rx * 0.4, -ry * 0.5), std::max(1.5, radius * 0.16), false);
    Eye(p, centre + QPointF(rx * 0.4, -ry * 0.5), std::max(1.5, radius * 0.16), false);
}

// A gold coin turning about its upright axis.
void Coin(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    // Uses half a turn per cycle, because both faces look alike and the loop closes there. Four
    // frames give widths of 1, 0.71, 0.15 and 0.71 times the height; the bound of 0.15 keeps the
    // edge-on coin from vanishing when the cosine reaches 0.
    const double squeeze = std::max(0.15, std::abs(std::cos(s.t * std::numbers::pi)));
    const double radius = std::min(r.width(), r.height()) * 0.42;
    const QPointF centre = r.center();
    QRadialGradient shine(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    shine.setColorAt(0, c.lighter(160));
    shine.setColorAt(1, c.darker(130));
    p.setPen(QPen(c.darker(190), std::max(1.0, radius * 0.1)));
    p.setBrush(shine);
    p.drawEllipse(centre, radius * squeeze, radius);
    p.setPen(QPen(c.darker(150), std::max(1.0, radius * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.62 * squeeze, radius * 0.62);
}

// Takes a scale in place of a step so that other drawers can reuse it. The white centre takes the
// colour's alpha, so a fully transparent colour draws nothing at all. The gradient's radius
// follows the shorter side; in an oblong cell the rest of the ellipse gets the transparent last
// stop.
void Glow(QPainter& p, const QRectF& r, const QColor& c, double scale) {
    QRadialGradient glow(r.center(), std::min(r.width(), r.height()) * 0.5 * scale);
    glow.setColorAt(0, QColor(255, 255, 255, c.alpha()));
    glow.setColorAt(0.35, c);
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(r.center(), r.width() * 0.5 * scale, r.height() * 0.5 * scale);
}

// A muzzle or coin flame: a glow with a tongue that flickers upward.
void Flame(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    // The scale runs from 0.70 to 1.0. Glow also leaves the painter without a pen, and the tongue
    // below depends on that to have no outline.
    Glow(p, r, c, 0.85 + 0.15 * s.wave);
    QPainterPath tongue;
    const double lean = s.wave * r.width() * 0.08;
    // Only the tip leans. The closing curve must end with the same lean, or the tongue would not
    // meet its own starting point.
    tongue.moveTo(At(r, 0.5, 0.05) + QPointF(lean, 0));
    tongue.quadTo(At(r, 0.78, 0.5), At(r, 0.5, 0.75));
    tongue.quadTo(At(r, 0.22, 0.5), At(r, 0.5, 0.05) + QPointF(lean, 0));
    QColor core = c.lighter(150);
    core.setAlpha(200);
    p.setBrush(core);
    p.drawPath(tongue);
}

void Bullet(QPainter& p, const QRectF& r, const QColor& c, Step) {
    QPainterPath shell;
    const double w = r.width() * 0.6;
    const double left = r.center().x() - w / 2;
    // The outline runs from the tip down the right side, along the base and back up the left. The
    // first control points lie 0.05 of the shell's width outside it, giving the nose a slight
    // bulge.
    shell.moveTo(At(r, 0.5, 0.02));
    shell.cubicTo(left + w * 1.05, r.top() + r.height() * 0.2, left + w, r.top() + r.height() * 0.4, left + w,
                  r.top() + r.height() * 0.55);
    shell.lineTo(left + w, r.bottom() - r.height() * 0.08);
    shell.lineTo(left, r.bottom() - r.height() * 0.08);
    shell.lineTo(left, r.top() + r.height() * 0.55);
    shell.cubicTo(left, r.top() + r.height() * 0.4, left - w * 0.05, r.top() + r.height() * 0.2,
                  r.center().x(), r.top() + r.height() * 0.02);
    QLinearGradient shade(left, 0, left + w, 0);
    shade.setColorAt(0, c.darker(140));
    shade.setColorAt(0.4, c.lighter(160));
    shade.setColorAt(1, c.darker(140));
    p.setPen(QPen(c.darker(200), 1));
    p.setBrush(shade);
    p.drawPath(shell);
    p.setBrush(c.darker(150));
    // The band begins 0.2 of the height above the cell's bottom and is 0.12 high, so it ends flush
    // with the shell's base at 0.08.
    p.drawRect(QRectF(left, r.bottom() - r.height() * 0.2, w, r.height() * 0.12));
}

// A cannon barrel turning about the cell's centre, muzzle up; it recoils on the later steps.
void Barrel(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    // The recoil is added to the tube's top and taken off its height, so the lower end stays put
    // under the hub. At t = 0.75 in a cell 100 high it is 6: the tube runs from 10 to 54 instead
    // of from 4 to 54.
    const double recoil = s.t * r.height() * 0.08;
    const QPointF centre = r.center();
    const double tube = r.width() * 0.36;
    QLinearGradient shade(centre.x() - tube / 2, 0, centre.x() + tube / 2, 0);
    shade.setColorAt(0, c.darker(160));
    shade.setColorAt(0.45, c.lighter(150));
    shade.setColorAt(1, c.darker(160));
    p.setPen(QPen(c.darker(220), 1.2));
    p.setBrush(shade);
    p.drawRoundedRect(
        QRectF(centre.x() - tube / 2, r.top() + r.height() * 0.04 + recoil, tube, r.height() * 0.5 - recoil),
        3, 3);
    p.setBrush(c.darker(130));
    p.drawRoundedRect(
        QRectF(centre.x() - tube * 0.65, r.top() + r.height() * 0.04 + recoil, tube * 1.3, r.height() * 0.07),
        2, 2);
    // Painted last so that it covers the tube's lower end. Both its radii come from the width,
    // which keeps it round and centred on the point the barrel turns about.
    QRadialGradient hub(centre - QPointF(r.width() * 0.08, r.width() * 0.08), r.width() * 0.45);
    hub.setColorAt(0, c.lighter(160));
    hub.setColorAt(1, c.darker(150));
    p.setBrush(hub);
    p.drawEllipse(centre, r.width() * 0.38, r.width() * 0.38);
}

// The cannon's seat: a platform whose top edge is rounded, a ring in its middle.
void Base(QPainter& p, const QRectF& r, const QColor& c, Step) {
    QPainterPath platform;
    // The inset of 2 at each side leaves room for the outline, half of which falls outside the
    // path and would be cut by the cell's clip.
    platform.moveTo(r.left() + 2, r.bottom());
    platform.lineTo(r.left() + 2, r.top() + r.height() * 0.55);
    // The curve reaches only halfway to its control point, so the top of the platform is at (0.55
    // + 0.1) / 2 = 0.325 of the height, not at 0.1.
    platform.quadTo(At(r, 0.5, 0.1), QPointF(r.right() - 2, r.top() + r.height() * 0.55));
    platform.lineTo(r.right() - 2, r.bottom());
    platform.closeSubpath();
    QLinearGradient shade(0, r.top(), 0, r.bottom());
    shade.setColorAt(0, c.lighter(140));
    shade.setColorAt(1, c.darker(150));
    p.setPen(QPen(c.darker(220), 1.5));
    p.setBrush(shade);
    p.drawPath(platform);
    p.setBrush(c.darker(170));
    p.drawEllipse(r.center(), r.height() * 0.3, r.height() * 0.3);
}

void Net(QPainter& p, const QRectF& r, const QColor& c, Step) {
    const QPointF centre = r.center();
    const double radius = std::min(r.width(), r.height()) * 0.47;
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    p.save();
    // Replaces the cell's clip until the restore, so the strands can be drawn as full diagonals
    // and still end at the rim.
    p.setClipPath(disc);
    QColor fill = c;
    fill.setAlpha(40);
    p.fillPath(disc, fill);
    p.setPen(QPen(c, std::max(1.0, radius * 0.03)));
    const double step = radius / 5;
    // Each shift d gives one line per diagonal direction, passing |d| / sqrt(2) from the centre.
    // Even at d = radius that is about 0.71 of the radius, so the outermost lines still cross the
    // disc.
    for (double d = -radius; d <= radius; d += step) {
        p.drawLine(QPointF(centre.x() + d - radius, centre.y() - radius),
                   QPointF(centre.x() + d + radius, centre.y() + radius));
        p.drawLine(QPointF(centre.x() + d + radius, centre.y() - radius),
                   QPointF(centre.x() + d - radius, centre.y() + radius));
    }
    // The rim is drawn after the disc clip is gone; under it the outer half of the stroke would be
    // cut away.
    p.restore();
    p.setPen(QPen(c, std::max(1.5, radius * 0.06)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

// The floats around a net's rim (tinted by the shot's colour when drawn).
void Buoy(QPainter& p, const QRectF& r, const QColor& c, Step) {
    const QPointF centre = r.center();
    const double radius = std::min(r.width(), r.height()) * 0.45;
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    // Ten floats stand 36 degrees apart on a circle of 0.45 of the shorter side. Each adds 0.45 *
    // 0.08 = 0.036, so they end at about 0.486, inside the cell.
    for (int k = 0; k < 10; ++k) {
        const double a = k * kTau / 10;
        p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * radius, radius * 0.08, radius * 0.08);
    }
}

// Only the faint fill takes the given colour; the rim and the highlight are white for any colour.
void Bubble(QPainter& p, const QRectF& r, const QColor& c, Step) {
    const double radius = std::min(r.width(), r.height()) * 0.45;
    QColor fill = c;
    fill.setAlpha(60);
    p.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.0, radius * 0.08)));
    p.setBrush(fill);
    p.drawEllipse(r.center(), radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(r.center() + QPointF(-radius * 0.4, -radius * 0.4), radius * 0.2, radius * 0.14);
}

void Starfish(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    const QPointF centre = r.center();
    const double outer = std::min(r.width(), r.height()) * 0.47;
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        // Starts straight up and goes round in steps of 36 degrees, even points being tips and odd
        // ones notches. The wave moves only the tips, between 0.90 and 1.0 of the outer radius.
        const double a = -std::numbers::pi / 2 + k * kTau / 10;
        const double radius = (k % 2 == 0 ? outer * (0.95 + 0.05 * s.wave) : outer * 0.4);
        const QPointF point = centre + QPointF(std::cos(a), std::sin(a)) * radius;
        // The first point has to open the path with moveTo; a lineTo on an empty path would draw a
        // line from the painter's origin.
        k == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(c.darker(170), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(star);
    p.setPen(Qt::NoPen);
    p.setBrush(c.lighter(150));
    for (int k = 0; k < 5; ++k) {
        // Steps of 72 degrees from the same start put one spot on the axis of each arm.
        const double a = -std::numbers::pi / 2 + k * kTau / 5;
        p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * outer * 0.45, outer * 0.06, outer * 0.06);
    }
}

// Strands of sea grass swaying from the bottom edge.
void Weed(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    for (int k = 0; k < 4; ++k) {
        const double x = r.left() + r.width() * (0.2 + 0.2 * k);
        // The terms 0.3 * k - 0.45 give -0.45, -0.15, 0.15 and 0.45, so the four strands fan out
        // evenly to both sides even at wave 0, and the wave then tilts them together.
        const double sway = (s.wave + 0.3 * k - 0.45) * r.width() * 0.12;
        QPainterPath strand;
        strand.moveTo(x, r.bottom());
        // The two control points are shifted in opposite directions, which bends the strand into
        // an S. The root stays fixed at the bottom edge, and the tips alternate between 0.05 and
        // 0.13 of the height.
        strand.cubicTo(x - sway, r.bottom() - r.height() * 0.4, x + sway, r.top() + r.height() * 0.4,
                       x + sway * 1.5, r.top() + r.height() * (0.05 + 0.08 * (k % 2)));
        p.setPen(QPen(k % 2 == 0 ? c : c.lighter(130), std::max(2.0, r.width() * 0.07), Qt::SolidLine,
                      Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(strand);
    }
}

// A clam whose lid opens with the step, a pearl inside.
void Clam(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    // Rises from 0 to 1 at t = 0.5 and falls back, so the loop closes: t = 0.25 and t = 0.75 both
    // give 0.5.
    const double open = s.t < 0.5 ? s.t * 2 : 2 - s.t * 2;
    const QRectF lower(At(r, 0.08, 0.5), At(r, 0.92, 0.92));
    p.setPen(QPen(c.darker(180), 1.5));
    p.setBrush(c);
    // Qt counts chord angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 180 takes the lower half of the ellipse, and starting at 0, as for the lid, the
    // upper half.
    p.drawChord(lower, 180 * 16, 180 * 16);
    p.setBrush(QColor(240, 240, 255));
    p.drawEllipse(At(r, 0.5, 0.66), r.width() * 0.08, r.width() * 0.08);
    // The lid shrinks from 0.42 to 0.12 of the height as open goes from 0 to 1. Its rectangle is
    // centred on 0.71, the middle of the lower shell's rectangle, so the flat edges of both halves
    // meet at every step.
    const double lidHeight = r.height() * (0.42 - 0.3 * open);
    const QRectF upper(QPointF(lower.left(), r.top() + r.height() * 0.71 - lidHeight),
                       QPointF(lower.right(), r.top() + r.height() * 0.71 + lidHeight));
    p.setBrush(c.lighter(120));
    p.drawChord(upper, 0, 180 * 16);
    for (int k = 1; k < 5; ++k) {
        p.drawLine(At(r, 0.5, 0.71),
                   QPointF(lower.left() + lower.width() * k / 5, upper.top() + lidHeight * 0.2));
    }
}

// Light falling through the water: soft wavy bands that drift with the step.
void Water(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    QColor line = c;
    line.setAlpha(90);
    p.setPen(QPen(line, std::max(1.0, r.width() * 0.03)));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 6; ++k) {
        QPainterPath wave;
        const double y0 = r.top() + r.height() * (k + 0.5) / 6;
        for (int i = 0; i <= 16; ++i) {
            const double x = r.left() + r.width() * i / 16;
            // The t term adds one full period over a cycle, so the last frame leads back into the
            // first. The k term shifts each band's phase so that the six do not run in parallel,
            // and 0.9 per point gives about 2.3 waves across the cell.
            const double y = y0 + std::sin(i * 0.9 + k * 1.7 + s.t * kTau) * r.height() * 0.04;
            i == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
        }
        p.drawPath(wave);
    }
}

void Mist(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 7; ++k) {
        // The factor 0.37 scatters the clouds without random numbers, and fmod wraps them back in
        // at the left. Cloud 3 at t = 0 gives 0.1 + 1.11 = 1.21, hence 0.21 across, in row 0.15 +
        // 3 * 0.23 = 0.84.
        const QPointF centre = At(r, std::fmod(0.1 + k * 0.37 + s.t * 0.2, 1.0), 0.15 + (k % 4) * 0.23);
        QRadialGradient cloud(centre, r.width() * 0.35);
        QColor inner = c;
        inner.setAlpha(170);
        cloud.setColorAt(0, inner);
        cloud.setColorAt(1, Qt::transparent);
        p.setBrush(cloud);
        p.drawEllipse(centre, r.width() * 0.35, r.height() * 0.3);
    }
    // An even layer over the whole cell leaves no clear gaps between the clouds.
    QColor veil = c;
    veil.setAlpha(110);
    p.fillRect(r, veil);
}

// An ice block that cracks and falls apart over the later steps.
void Ice(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    const QPointF centre = r.center();
    // Full size up to t = 0.5, then shrinking: 0.75 of it at t = 0.75. Both branches give 1.0 at t
    // = 0.5, so the size does not jump.
    const double radius = std::min(r.width(), r.height()) * 0.46 * (s.t > 0.5 ? 1.5 - s.t : 1.0);
    QPainterPath block;
    for (int k = 0; k < 6; ++k) {
        // The offset of 30 degrees puts corners at the top and bottom and upright sides at the
        // left and right.
        const double a = k * kTau / 6 + std::numbers::pi / 6;
        const QPointF point = centre + QPointF(std::cos(a), std::sin(a)) * radius;
        k == 0 ? block.moveTo(point) : block.lineTo(point);
    }
    block.closeSubpath();
    QColor fill = c;
    fill.setAlpha(170);
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    p.setBrush(fill);
    p.drawPath(block);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    // Two cracks point in opposite directions and look like one line through the centre; six stand
    // 60 degrees apart. At 0.4 radians the hexagon's side is about 0.94 of the radius away, so a
    // length of 0.9 stays inside the block.
    const int cracks = s.t > 0.4 ? 6 : 2;
    for (int k = 0; k < cracks; ++k) {
        const double a = k * kTau / cracks + 0.4;
        p.drawLine(centre, centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.9);
    }
}

void Snow(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    p.setPen(QPen(c, std::max(1.0, r.width() * 0.02), Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 12; ++k) {
        // Fixed factors scatter the flakes the same way in every frame, so only the t term moves
        // them, downward. Wrapping at 0.9 and adding 0.05 keeps the centres between 0.05 and 0.95.
        // Flake 2 at t = 0 has x = 1.35, wrapped to 0.45 and placed at 0.50, and y = 0.65 + 0.05 =
        // 0.70.
        const QPointF centre =
            At(r, std::fmod(0.13 + k * 0.61, 0.9) + 0.05, std::fmod(0.07 + k * 0.29 + s.t * 0.5, 0.9) + 0.05);
        const double arm = r.width() * (0.03 + 0.015 * (k % 3));
        // Three strokes through the centre, 60 degrees apart, make the six arms.
        for (int a = 0; a < 3; ++a) {
            const double angle = a * std::numbers::pi / 3;
            const QPointF d(std::cos(angle) * arm, std::sin(angle) * arm);
            p.drawLine(centre - d, centre + d);
        }
    }
}

void Explosion(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    const QPointF centre = r.center();
    // Grows from a quarter of full size at t = 0; at t = 0.75 the factor is 0.8125. Meanwhile the
    // centre's alpha drops, to 140 at that step.
    const double radius = std::min(r.width(), r.height()) * 0.5 * (0.25 + 0.75 * s.t);
    QRadialGradient fire(centre, radius);
    fire.setColorAt(0, QColor(255, 255, 220, static_cast<int>(255 * (1 - s.t * 0.6))));
    fire.setColorAt(0.5, c);
    fire.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(fire);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(c.lighter(140), std::max(1.5, radius * 0.06)));
    for (int k = 0; k < 12; ++k) {
        // Adding t as radians makes the spokes turn slowly clockwise while they move outward with
        // the radius.
        const double a = k * kTau / 12 + s.t;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(centre + d * radius * 0.6, centre + d * radius * 0.98);
    }
}

void Splash(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    // The ring widens as it fades: at t = 0.5 its radius is 0.315 of the shorter side and its
    // alpha 165. Towards t = 1 the alpha nears 76, so it does not disappear altogether.
    const double radius = std::min(r.width(), r.height()) * (0.15 + 0.33 * s.t);
    QColor ring = c;
    ring.setAlpha(static_cast<int>(255 * (1 - 0.7 * s.t)));
    p.setPen(QPen(ring, std::max(1.5, r.width() * 0.06)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), radius, radius);
    p.drawEllipse(r.center(), radius * 0.5, radius * 0.5);
}

// A beam running up the whole cell: a bright core inside a coloured glow that ripples with the step.
void Beam(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    QLinearGradient band(r.left(), 0, r.right(), 0);
    band.setColorAt(0, Qt::transparent);
    band.setColorAt(0.3, c);
    band.setColorAt(0.5, Qt::white);
    band.setColorAt(0.7, c);
    band.setColorAt(1, Qt::transparent);
    p.fillRect(r, band);
    p.setPen(QPen(QColor(255, 255, 255, 160), std::max(1.0, r.width() * 0.05)));
    // The ripples lie a tenth of the height apart, and a full cycle moves them down by just that
    // spacing, so the loop closes. The fmod brings t = 1 back to the starting position.
    for (double y = r.top() + std::fmod(s.t, 1.0) * r.height() * 0.1; y < r.bottom(); y += r.height() * 0.1) {
        p.drawLine(QPointF(r.left() + r.width() * 0.35, y),
                   QPointF(r.right() - r.width() * 0.35, y + r.height() * 0.03));
    }
}

void Hand(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    // Only the fingertip moves, dropping by up to 0.05 of the height while the finger's lower end
    // stays at 0.6. The palm is drawn afterwards and covers that end. Dividing by the height again
    // turns the value back into the fraction At expects.
    const double press = s.t * r.height() * 0.05;
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(At(r, 0.38, 0.04 + press / r.height()), At(r, 0.58, 0.6)), 3, 3);
    p.drawRoundedRect(QRectF(At(r, 0.22, 0.42), At(r, 0.86, 0.96)), 5, 5);
    p.drawLine(At(r, 0.58, 0.55), At(r, 0.58, 0.72));
    p.drawLine(At(r, 0.72, 0.45), At(r, 0.72, 0.7));
}

void Crosshair(QPainter& p, const QRectF& r, const QColor& c, Step) {
    const double radius = std::min(r.width(), r.height()) * 0.36;
    // The dark pass, 4 wide, goes first and the coloured one, 2 wide, on top, leaving a dark edge
    // of 1 on both sides that sets the mark off from a ground of similar colour.
    for (const auto& [pen, width] : {std::pair{QColor(0, 0, 0, 200), 4.0}, std::pair{c, 2.0}}) {
        p.setPen(QPen(pen, width));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.center(), radius, radius);
        p.drawLine(At(r, 0.5, 0.02), At(r, 0.5, 0.36));
        p.drawLine(At(r, 0.5, 0.64), At(r, 0.5, 0.98));
        p.drawLine(At(r, 0.02, 0.5), At(r, 0.36, 0.5));
        p.drawLine(At(r, 0.64, 0.5), At(r, 0.98, 0.5));
    }
}

// A wheel of eight coloured segments, segment 0 straight up.
void Wheel(QPainter& p, const QRectF& r, const QColor& c, Step) {
    const QRectF disc = r.adjusted(2, 2, -2, -2);
    p.setPen(QPen(c.darker(200), 1.5));
    for (int k = 0; k < 8; ++k) {
        p.setBrush(k % 2 == 0 ? c : c.lighter(150));
        // Pie angles are sixteenths of a degree, counter-clockwise from three o'clock. Up is 90,
        // minus 22.5 centres the segment there, and minus 45 * k goes on clockwise. Segment 0
        // starts at 67.5 degrees, passed as 1080, and segment 1 at 22.5, passed as 360; each start
        // is a whole number, so nothing is lost in the conversion.
        p.drawPie(disc, (90 - 22.5 - 45 * k) * 16, 45 * 16);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.darker(150), std::max(2.0, r.width() * 0.03)));
    p.drawEllipse(disc);
    p.setBrush(c.darker(130));
    p.drawEllipse(r.center(), r.width() * 0.08, r.width() * 0.08);
}

// A pointer pointing down at what lies under it.
void Pointer(QPainter& p, const QRectF& r, const QColor& c, Step) {
    p.setPen(QPen(c.darker(200), 1.5));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({At(r, 0.1, 0.05), At(r, 0.9, 0.05), At(r, 0.5, 0.95)}));
}

void Chest(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    const double open = s.t;
    // The alpha follows the lid: none when closed, 150 at t = 0.75. The glow goes first so that
    // the chest stands in front of it.
    Glow(p, r, QColor(255, 220, 60, static_cast<int>(200 * open)), 1.0);
    p.setPen(QPen(c.darker(200), 1.5));
    p.setBrush(c);
    p.drawRect(QRectF(At(r, 0.15, 0.5), At(r, 0.85, 0.88)));
    p.setBrush(c.lighter(120));
    // The lid flattens from 0.2 to 0.04 of the height while its lower edge stays on the box at
    // 0.5, which reads as tipping back.
    const double lid = r.height() * (0.2 - 0.16 * open);
    p.drawRect(
        QRectF(QPointF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.5 - lid), At(r, 0.85, 0.5)));
    p.setBrush(QColor(250, 210, 60));
    p.drawRect(QRectF(At(r, 0.45, 0.45), At(r, 0.55, 0.62)));
}

void Ring(QPainter& p, const QRectF& r, const QColor& c, Step) {
    const double radius = std::min(r.width(), r.height()) * 0.44;
    p.setPen(QPen(c, std::max(2.0, radius * 0.12)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), radius, radius);
}

// A shell dome seen from above (the cover over a turtle).
void Dome(QPainter& p, const QRectF& r, const QColor& c, Step) {
    const QRectF shell =
        r.adjusted(r.width() * 0.06, r.height() * 0.06, -r.width() * 0.06, -r.height() * 0.06);
    QRadialGradient shade(shell.center() - QPointF(shell.width() * 0.15, shell.height() * 0.15),
                          shell.width() * 0.7);
    shade.setColorAt(0, c.lighter(160));
    shade.setColorAt(1, c.darker(150));
    p.setPen(QPen(c.darker(200), 1.5));
    p.setBrush(shade);
    p.drawEllipse(shell);
    p.setBrush(Qt::NoBrush);
    for (double f : {0.3, 0.6}) {
        p.drawEllipse(shell.center(), shell.width() * f / 2, shell.height() * f / 2);
    }
}

// A connection mark: three bars, green and full on step 0, yellow on step 1, red and low after.
void Signal(QPainter& p, const QRectF& r, const QColor&, Step s) {
    // Fits an animation of three frames, whose t values of 0, 0.33 and 0.67 give levels 3, 2 and
    // 1. A single frame has t = 0 and shows the full mark. The item's colour is ignored.
    const int level = s.t < 0.3 ? 3 : (s.t < 0.6 ? 2 : 1);
    const QColor colour =
        level == 3 ? QColor(60, 220, 80) : (level == 2 ? QColor(240, 210, 40) : QColor(230, 50, 40));
    p.setPen(QPen(Qt::black, 1));
    for (int k = 0; k < 3; ++k) {
        p.setBrush(k < level ? colour : QColor(80, 80, 80, 160));
        const double height = r.height() * (0.35 + 0.3 * k);
        // The extra 1 lifts the bars off the cell's bottom edge so that their outline is not
        // clipped.
        p.drawRect(QRectF(r.left() + r.width() * (0.1 + 0.3 * k), r.bottom() - height - 1, r.width() * 0.22,
                          height));
    }
}

// A clock face whose hand goes round once over the steps.
void Clock(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    const double radius = std::min(r.width(), r.height()) * 0.45;
    p.setPen(QPen(c.darker(200), std::max(1.0, radius * 0.12)));
    p.setBrush(c);
    p.drawEllipse(r.center(), radius, radius);
    // Subtracting a quarter turn starts the hand at twelve o'clock; it then runs clockwise,
    // reaching three o'clock at t = 0.25.
    const double a = s.t * kTau - std::numbers::pi / 2;
    p.setPen(QPen(Qt::black, std::max(1.0, radius * 0.14), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.center(), r.center() + QPointF(std::cos(a), std::sin(a)) * radius * 0.75);
}

// A muzzle flash at the top of a cell that turns about its centre (the tip of an upright barrel).
void Muzzle(QPainter& p, const QRectF& r, const QColor& c, Step s) {
    // The flame's square is 0.6 to 1.0 of the cell's width and hangs from the top edge, so it
    // stays at the tip while it flickers.
    const double size = r.width() * (0.8 + 0.2 * s.wave);
    Flame(p, QRectF(r.center().x() - size / 2, r.top(), size, size), c, s);
}

// The single list of known shapes: an entry added here is at once listed by ShapeNames and
// accepted by PaintShape and PaintShapeItem. It is built on first use and then kept. Fish and Glow
// take a last argument other than a step, so lambdas adapt them.
const std::map<std::string, ShapeDrawer>& Drawers() {
    static const std::map<std::string, ShapeDrawer> drawers = {
        {"fish", [](QPainter& p, const QRectF& r, const QColor& c, Step s) { Fish(p, r, c, s, false); }},
        {"fishdead", [](QPainter& p, const QRectF& r, const QColor& c, Step s) { Fish(p, r, c, s, true); }},
        {"turtle", Turtle},
        {"crab", Crab},
        {"puffer", Puffer},
        {"coin", Coin},
        {"glow",
         [](QPainter& p, const QRectF& r, const QColor& c, Step s) { Glow(p, r, c, 0.9 + 0.1 * s.wave); }},
        {"flame", Flame},
        {"bullet", Bullet},
        {"barrel", Barrel},
        {"base", Base},
        {"net", Net},
        {"buoy", Buoy},
        {"bubble", Bubble},
        {"starfish", Starfish},
        {"weed", Weed},
        {"clam", Clam},
        {"water", Water},
        {"mist", Mist},
        {"ice", Ice},
        {"snow", Snow},
        {"explosion", Explosion},
        {"splash", Splash},
        {"beam", Beam},
        {"hand", Hand},
        {"crosshair", Crosshair},
        {"wheel", Wheel},
        {"pointer", Pointer},
        {"chest", Chest},
        {"ring", Ring},
        {"dome", Dome},
        {"signal", Signal},
        {"clock", Clock},
        {"muzzle", Muzzle},
    };
    return drawers;
}

// A translucent colour asks for a shadow: the drawing's shape in that colour only.
void Silhouette(QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[x] =
                qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(row[x]) * colour.alpha() / 255);
        }
    }
}

} // namespace

// Copies the table's keys once, on the first call. They come out in the map's sorted order, and
// the returned reference stays valid while the program runs.
const std::vector<std::string>& ShapeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& entry : Drawers()) {
            all.push_back(entry.first);
        }
        return all;
    }();
    return names;
}

// Returns false for an unknown name before touching the painter. The frame number is not range
// checked; callers are to pass 0 to frames - 1.
bool PaintShape(QPainter& painter, const std::string& name, const QRectF& cell, const QColor& colour,
                int frame, int frames) {
    const auto found = Drawers().find(name);
    if (found == Drawers().end()) {
        return false;
    }
    // Dividing by frames, not frames - 1, keeps the last frame short of 1, which would repeat
    // frame 0 in a loop. Four frames give t = 0, 0.25, 0.5 and 0.75 and waves of 0, 1, 0 and -1.
    // With one frame or fewer the shape rests at t = 0.
    const double t = frames > 1 ? static_cast<double>(frame) / frames : 0.0;
    // The save and restore pair lets the drawers change pen, brush and clip freely without
    // affecting the caller or the next cell.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Keeps strokes that overshoot from spilling into neighbouring cells of a sheet. It replaces
    // any clip the caller had set, until the restore.
    painter.setClipRect(cell);
    found->second(painter, cell, colour, Step{t, std::sin(t * kTau)});
    painter.restore();
    return true;
}

QImage PaintShapeItem(const std::string& kind, const std::string& name, const QColor& colour,
                      std::pair<int, int> box, int columns, int rows, int frame, int frames) {
    // In a sheet each cell shows its own step, and the frame and frames arguments are ignored. Any
    // other item is a single cell showing the given frame out of frames.
    const bool sheet = kind == "frames" && columns * rows > 1;
    const int across = kind == "frames" ? columns : 1;
    const int down = kind == "frames" ? rows : 1;
    // Gives a null image for an unknown name, an empty box or grid, or a side above kLargestSide.
    // Multiplying as long long keeps a huge box from overflowing int and slipping under the limit.
    if (!Drawers().contains(name) || box.first <= 0 || box.second <= 0 || across <= 0 || down <= 0 ||
        static_cast<long long>(box.first) * across > kLargestSide ||
        static_cast<long long>(box.second) * down > kLargestSide) {
        return {};
    }
    // Silhouette depends on this format when it rewrites the pixels. A new QImage holds undefined
    // pixels, so the fill must come before any drawing.
    QImage image(box.first * across, box.second * down, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The drawers get the colour without its alpha, because Silhouette applies it at the end;
    // passing it here would count it twice.
    const QColor opaque(colour.red(), colour.green(), colour.blue());
    for (int index = 0; index < across * down; ++index) {
        // Cells are numbered row by row from the top left. With 4 columns and a box of 64 by 32,
        // index 5 is column 1, row 1, at (64, 32).
        const QRectF cell((index % across) * box.first, (index / across) * box.second, box.first, box.second);
        PaintShape(painter, name, cell, opaque, sheet ? index : frame, sheet ? across * down : frames);
    }
    // Ends painting so that the painter has let go of the image before its pixels are written
    // directly.
    painter.end();
    if (colour.alpha() < 255) {
        Silhouette(image, colour);
    }
    return image;
}

} // namespace artgen
