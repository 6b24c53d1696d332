/*
 * Paints the frame's own pieces with QPainter: clock, ready mark, avatar, figure and corner
 * ornaments. PaintOnDC turns a device context into a painter with the same origin and clip, and
 * the other functions draw on whatever painter they are given. Clock, ready mark and avatar go
 * through one shared store of sprites: the first call for a look draws it, and later calls copy
 * the image. That works only while the key names everything that changes the look. Figures and
 * corners are drawn afresh on each call.
 */
#include "FramePainter.h"

#include "IClientUserItem.h"
#include "classlib/CDC.h"
#include "classlib/CFont.h"

#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <mutex>

namespace orvanta::frame {

namespace {

// Keeps the text two characters wide: 7 gives "07", 120 gives "99" and -3 gives "00".
QString TwoDigits(int value) {
    return QString::number(std::clamp(value, 0, 99)).rightJustified(2, u'0');
}

// Soft colours for the avatar backgrounds, picked by the avatar id.
constexpr std::array<QRgb, 6> kAvatarBackgrounds = {0xFF5B8DB8, 0xFF6AA36F, 0xFFC48A4A,
                                                    0xFF8E6BB0, 0xFFB8606A, 0xFF4FA3A0};

QColor GenderColour(BYTE gender) {
    return gender == GENDER_FEMALE ? QColor(0xE0, 0x6C, 0x9F) : QColor(0x3D, 0x7E, 0xD8);
}

// The painter is moved to the centre before it turns, so the bell rotates about its own middle. Qt
// counts angles in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse.
void PaintBell(QPainter& painter, const QPointF& centre, double angle) {
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.drawChord(QRectF(-8, -6, 16, 12), 0, 180 * 16);
    painter.restore();
}

// Back to front: bells and feet come first, so the rim covers their inner ends, and the dial goes
// on top with a radius 4 smaller, leaving the rim as a ring. The face sits 3 below the centre to
// make room for the bells. At 5 seconds the clock is red, at 6 still orange.
void DrawClock(QPainter& painter, const QPointF& centre, int seconds) {
    const bool urgent = seconds <= 5;
    const QColor rim = urgent ? QColor(0xD8, 0x3A, 0x2E) : QColor(0xE8, 0x8E, 0x1A);
    const QPointF face = centre + QPointF(0, 3);
    constexpr double radius = 19;
    painter.save();
    painter.setPen(QPen(QColor(0x5A, 0x2E, 0x0A), 1.5));
    painter.setBrush(rim.darker(115));
    PaintBell(painter, face + QPointF(-13, -17), -30);
    PaintBell(painter, face + QPointF(13, -17), 30);
    painter.drawLine(face + QPointF(-10, radius - 2), face + QPointF(-14, radius + 3));
    painter.drawLine(face + QPointF(10, radius - 2), face + QPointF(14, radius + 3));

    QRadialGradient rimGradient(face + QPointF(-6, -6), radius * 1.6);
    rimGradient.setColorAt(0, rim.lighter(140));
    rimGradient.setColorAt(1, rim.darker(120));
    painter.setBrush(rimGradient);
    painter.drawEllipse(face, radius, radius);
    QRadialGradient dial(face + QPointF(-4, -4), radius);
    dial.setColorAt(0, Qt::white);
    dial.setColorAt(1, QColor(0xF2, 0xEC, 0xDC));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dial);
    painter.drawEllipse(face, radius - 4, radius - 4);

    painter.setFont(FrameFont(17, 700));
    painter.setPen(urgent ? QColor(0xC0, 0x1E, 0x1E) : QColor(0x30, 0x30, 0x30));
    painter.drawText(QRectF(face.x() - radius, face.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                     TwoDigits(seconds));
    painter.restore();
}

void DrawReady(QPainter& painter, const QPointF& centre) {
    const QRectF badge(centre.x() - ReadyWidth / 2.0, centre.y() - ReadyHeight / 2.0, ReadyWidth,
                       ReadyHeight);
    painter.save();
    QLinearGradient fill(badge.topLeft(), badge.bottomLeft());
    fill.setColorAt(0, QColor(0x6F, 0xD2, 0x5A));
    fill.setColorAt(1, QColor(0x2E, 0x8B, 0x2A));
    painter.setPen(QPen(QColor(0x1C, 0x5C, 0x18), 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(badge, 8, 8);

    const QPointF tick(badge.left() + 15, badge.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(tick, 8, 8);
    painter.setPen(QPen(QColor(0x2E, 0x8B, 0x2A), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(
        QPolygonF({tick + QPointF(-4, 0), tick + QPointF(-1, 3.5), tick + QPointF(4.5, -3.5)}));

    painter.setFont(FrameFont(15, 700));
    painter.setPen(Qt::white);
    // The white disc ends 15 + 8 = 23 from the left edge, so the text is centred in what remains
    // from 24 on.
    painter.drawText(badge.adjusted(24, 0, -2, 0), Qt::AlignCenter, QStringLiteral("准备"));
    painter.restore();
}

void DrawAvatar(QPainter& painter, const QRectF& box, BYTE gender, WORD avatarId, bool offline) {
    painter.save();
    // Ids beyond the table wrap round: with six colours, id 8 gets entry 2.
    QColor background(kAvatarBackgrounds[avatarId % kAvatarBackgrounds.size()]);
    QColor body = GenderColour(gender);
    // Only the background and the body turn grey; face and hair keep their colours.
    if (offline) {
        background = QColor(0x80, 0x80, 0x80);
        body = QColor(0xA0, 0xA0, 0xA0);
    }
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, background.lighter(130));
    fill.setColorAt(1, background.darker(110));
    painter.setPen(QPen(QColor(0xF4, 0xE3, 0xB0), 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 7, 7);

    QPainterPath portrait;
    portrait.addRoundedRect(box.adjusted(2, 2, -2, -2), 6, 6);
    // IntersectClip keeps the clip the caller has set and narrows it to the portrait. The
    // shoulders need it, as their ellipse is centred below the box.
    painter.setClipPath(portrait, Qt::IntersectClip);
    // The portrait is laid out for a box 48 wide and scales with the width: in a box of 96 the
    // unit is 2 and the head is 40 across instead of 20.
    const double unit = box.width() / 48.0;
    const QPointF head(box.center().x(), box.top() + 19 * unit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawEllipse(QPointF(head.x(), box.bottom() + 6 * unit), 20 * unit, 18 * unit);
    painter.setBrush(QColor(0xFC, 0xE0, 0xC4));
    painter.drawEllipse(head, 10 * unit, 11 * unit);
    painter.setBrush(gender == GENDER_FEMALE ? QColor(0x5A, 0x32, 0x1E) : QColor(0x2A, 0x22, 0x1C));
    // The hair is drawn after the head because it has to cover its top.
    painter.drawChord(QRectF(head.x() - 11 * unit, head.y() - 13 * unit, 22 * unit, 20 * unit), 0, 180 * 16);
    if (gender == GENDER_FEMALE) {
        painter.drawRect(QRectF(head.x() - 11 * unit, head.y() - 3 * unit, 4 * unit, 14 * unit));
        painter.drawRect(QRectF(head.x() + 7 * unit, head.y() - 3 * unit, 4 * unit, 14 * unit));
    }
    painter.restore();
}

// The frame's clocks, ready marks and avatars are drawn once for each look into a sprite and copied from
// there: a table repaints them many times a second, and their curves and gradients cost more than the
// copy. The sprites are few (a clock for each second shown, an avatar for each look).
class Sprites {
public:
    // The draw function works in the caller's coordinates and must stay inside the box, since the
    // sprite is cut to it. Nothing removes a sprite, so a key should take few different values.
    template <typename Draw> void Paint(QPainter& painter, const QString& key, const QRectF& box, Draw draw) {
        const QRect area = box.toAlignedRect();
        // Held while a missing sprite is drawn as well, so two threads can't draw the same one
        // twice. The mutex isn't recursive: a draw function must not call Paint again.
        const std::lock_guard guard(m_lock);
        auto found = m_sprites.find(key);
        if (found == m_sprites.end()) {
            QImage sprite(area.size(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so what the piece leaves uncovered has to be
            // made transparent first.
            sprite.fill(Qt::transparent);
            QPainter on(&sprite);
            // A new painter starts without the caller's smoothing. The hints of the first caller
            // stay in the sprite for all later ones.
            on.setRenderHints(painter.renderHints());
            // Moves the box's corner to the sprite's origin. With a box at (100, 50), a point
            // drawn at (110, 55) lands on the sprite's pixel (10, 5), so the sprite doesn't depend
            // on where it was first drawn.
            on.translate(-area.topLeft());
            draw(on);
            // Ended before the image is stored, because the store shares its pixels and no painter
            // may still be at work on them.
            on.end();
            found = m_sprites.insert(key, sprite);
        }
        painter.drawImage(area.topLeft(), *found);
    }

private:
    std::mutex m_lock;
    QHash<QString, QImage> m_sprites;
};

Sprites& FrameSprites() {
    static Sprites sprites;
    return sprites;
}

// A sprite's box: the piece drawn around the origin with room for its pens, placed at the point.
QRectF Around(const QPointF& at, double halfWidth, double halfHeight) {
    return QRectF(at.x() - halfWidth, at.y() - halfHeight, 2 * halfWidth, 2 * halfHeight);
}

} // namespace

void PaintOnDC(CDC* dc, const std::function<void(QPainter&)>& paint) {
    QImage* surface = dc != nullptr ? dc->Surface() : nullptr;
    if (surface == nullptr || surface->isNull()) {
        return;
    }
    QPainter painter(surface);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Logical coordinates become surface pixels by this shift: with a window origin of (100, 50)
    // and a viewport origin of (0, 0) it is (-100, -50), so logical (100, 50) falls on the first
    // pixel.
    const CSize offset = dc->GetViewportOrg() - dc->GetWindowOrg();
    painter.translate(offset.cx, offset.cy);
    RECT clip;
    // The clip box comes in logical coordinates, so it is set after the translation. With an empty
    // clip nothing could show, and paint is not called at all.
    if (dc->GetClipBox(&clip) == NULLREGION) {
        return;
    }
    painter.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    paint(painter);
}

QFont FrameFont(int pixelHeight, int weight) {
    LOGFONTW logFont = DefaultLogFont();
    // Negative, so the number is the height of the characters without the line's extra space.
    logFont.lfHeight = -pixelHeight;
    logFont.lfWeight = weight;
    const char16_t face[] = u"微软雅黑";
    // The terminating zero is copied too and cuts off whatever a longer default name would leave
    // behind.
    std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
    return QFontFromLogFont(logFont);
}

void PaintClock(QPainter& painter, const QPointF& centre, int seconds) {
    // Clamped before the key is made, so 99 and 150 share a sprite and there are at most 100
    // clocks.
    const int shown = std::clamp(seconds, 0, 99); // the look: every second of 5 or less is urgent red
    // Half the sprite's size. The clock's feet reach 3 + 19 + 3 = 25 below the centre, so 32
    // leaves room for the pen.
    const QPointF origin(32, 32);
    FrameSprites().Paint(painter, QStringLiteral("clock:%1").arg(shown),
                         Around(centre, origin.x(), origin.y()),
                         [&](QPainter& on) { DrawClock(on, centre, shown); });
}

void PaintReady(QPainter& painter, const QPointF& centre) {
    FrameSprites().Paint(painter, QStringLiteral("ready"),
                         Around(centre, ReadyWidth / 2.0 + 2, ReadyHeight / 2.0 + 2),
                         [&](QPainter& on) { DrawReady(on, centre); });
}

void PaintAvatar(QPainter& painter, const QRectF& box, BYTE gender, WORD avatarId, bool offline) {
    // The key holds the background's index, not the id, so ids 2 and 8 share a sprite under index
    // 3. Offline avatars are all grey and use 0, which no online one has. The size belongs in the
    // key because the portrait scales with the box.
    const QString key = QStringLiteral("avatar:%1:%2:%3:%4x%5")
                            .arg(gender)
                            .arg(offline ? 0 : avatarId % kAvatarBackgrounds.size() + 1)
                            .arg(offline)
                            .arg(box.width())
                            .arg(box.height());
    FrameSprites().Paint(painter, key, box,
                         [&](QPainter& on) { DrawAvatar(on, box, gender, avatarId, offline); });
}

void PaintFigure(QPainter& painter, const QPointF& topLeft, BYTE gender, FigureMood mood, BYTE direction,
                 int frame) {
    painter.save();
    painter.translate(topLeft);
    // Body, arms and head move together, 1.5 lower on odd frames, so counting frames up makes the
    // figure bounce.
    const double bob = (frame % 2 == 0) ? 0 : 1.5;
    const bool mirrored = direction == 0;
    if (mirrored) {
        // Mirroring alone would put the figure to the left of its corner; with the shift, x
        // becomes FigureWidth - x and it stays in its own area.
        painter.translate(FigureWidth, 0);
        painter.scale(-1, 1);
    }
    const QColor body = GenderColour(gender);
    painter.setPen(QPen(body.darker(150), 1.5));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(16, 40 + bob, 32, 34), 10, 10);

    const bool raised = mood == FigureMood::Win || mood == FigureMood::Surprise;
    // The shoulders are at 46, so hands at 28 are up in the air and hands at 50 hang slightly
    // below.
    const double armY = raised ? 28 : 50;
    painter.setPen(QPen(body.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 46 + bob), QPointF(8, armY + bob));
    painter.drawLine(QPointF(46, 46 + bob), QPointF(56, armY + bob));

    const QPointF head(32, 24 + bob);
    painter.setPen(QPen(QColor(0x9A, 0x70, 0x50), 1.2));
    painter.setBrush(QColor(0xFC, 0xE0, 0xC4));
    painter.drawEllipse(head, 14, 14);
    painter.setPen(QPen(QColor(0x30, 0x20, 0x18), 2, Qt::SolidLine, Qt::RoundCap));
    // Direction 3 gets no eyes or mouth; the rest of the figure is the same.
    const bool facingAway = direction == 3;
    if (!facingAway) {
        const double eyeSize = mood == FigureMood::Surprise ? 2.6 : 1.6;
        painter.setBrush(QColor(0x30, 0x20, 0x18));
        painter.drawEllipse(head + QPointF(-5, -2), eyeSize, eyeSize);
        painter.drawEllipse(head + QPointF(5, -2), eyeSize, eyeSize);
        painter.setBrush(Qt::NoBrush);
        const QRectF mouth(head.x() - 5, head.y() + 2, 10, 7);
        if (mood == FigureMood::Win || mood == FigureMood::Begin) {
            // Arcs run counterclockwise from three o'clock: 200 to 340 degrees is the bottom of
            // the ellipse, a smile. The losing face takes 20 to 160, the top, and moves it down by
            // 5 so that it still sits at the mouth.
            painter.drawArc(mouth, 200 * 16, 140 * 16);
        } else if (mood == FigureMood::Lose) {
            painter.drawArc(mouth.translated(0, 5), 20 * 16, 140 * 16);
        } else if (mood == FigureMood::Surprise) {
            painter.drawEllipse(head + QPointF(0, 6), 2.5, 3);
        } else {
            painter.drawLine(head + QPointF(-3, 6), head + QPointF(3, 6));
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(gender == GENDER_FEMALE ? QColor(0x5A, 0x32, 0x1E) : QColor(0x2A, 0x22, 0x1C));
    // The flat edge of the hair lies 4 above the head's centre and the eyes 2 above it, so the
    // hair can follow the face without hiding them.
    painter.drawChord(QRectF(head.x() - 15, head.y() - 16, 30, 24), 0, 180 * 16);
    painter.restore();
}

void PaintCorners(QPainter& painter, int width, int height) {
    constexpr double arm = 34;
    constexpr double inset = 6;
    painter.save();
    QPen gold(QColor(0xD9, 0xB2, 0x4C), 3, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    const std::array<QPointF, 4> corners = {QPointF(inset, inset), QPointF(width - inset, inset),
                                            QPointF(width - inset, height - inset),
                                            QPointF(inset, height - inset)};
    // Paired with the corners by index; each points into the view, so one set of offsets serves
    // all four. For a width of 400 the top right corner is (394, 6) with (-1, 1), and its arms end
    // at (360, 6) and (394, 40).
    const std::array<QPointF, 4> directions = {QPointF(1, 1), QPointF(-1, 1), QPointF(-1, -1),
                                               QPointF(1, -1)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const QPointF c = corners[i];
        const QPointF d = directions[i];
        painter.setPen(gold);
        painter.drawPolyline(QPolygonF({c + QPointF(arm * d.x(), 0), c, c + QPointF(0, arm * d.y())}));
        painter.setPen(QPen(QColor(0xF6, 0xE2, 0x9A), 1.2));
        painter.drawPolyline(
            QPolygonF({c + QPointF(arm * 0.6 * d.x(), 5 * d.y()), c + QPointF(5 * d.x(), 5 * d.y()),
                       c + QPointF(5 * d.x(), arm * 0.6 * d.y())}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD9, 0xB2, 0x4C));
        painter.drawEllipse(c + QPointF(10 * d.x(), 10 * d.y()), 2.5, 2.5);
    }
    painter.restore();
}

} // namespace orvanta::frame
