/*
 * Paints the skin with Qt into premultiplied images, which DrawImageOn then blends onto a device
 * context. Each painter starts from a transparent image, lays down gradients first and puts
 * outlines, text and the close box over them. CloseBoxRect holds the geometry of the close box, so
 * that painting and hit testing agree.
 */
#include "SkinPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Pellum {

namespace {

struct FaceColours {
    QColor top;
    QColor bottom;
    QColor border;
};

FaceColours ColoursOf(ButtonLook look) {
    switch (look) {
    case ButtonLook::Hover:
        return {QColor(255, 255, 255), QColor(206, 226, 250), QColor(64, 128, 208)};
    case ButtonLook::Pressed:
        return {QColor(168, 196, 232), QColor(214, 230, 250), QColor(40, 92, 168)};
    case ButtonLook::Disabled:
        return {QColor(236, 236, 236), QColor(222, 222, 222), QColor(176, 176, 176)};
    case ButtonLook::Normal:
        break;
    }
    return {QColor(250, 251, 253), QColor(214, 222, 234), QColor(120, 136, 160)};
}

// At least 1 x 1, because QPainter cannot paint on the null image that an empty size would give.
QImage Transparent(QSize size) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void PaintCloseBox(QPainter& painter, const QRect& box, bool hot) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(hot ? QColor(224, 72, 64) : QColor(255, 255, 255, 40));
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Inset by 30% on each side: a box of 18 pixels gets a cross 7.2 pixels wide.
    const QRectF cross =
        QRectF(box).adjusted(box.width() * 0.3, box.height() * 0.3, -box.width() * 0.3, -box.height() * 0.3);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

} // namespace

QImage PaintButtonFace(QSize size, ButtonLook look, bool focus) {
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const FaceColours colours = ColoursOf(look);
    // The half-pixel inset centres the one-pixel pen on pixel centres, so the outline stays sharp
    // and inside the image.
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Small faces get smaller corners: a face 10 pixels high has a box of 9 and so a radius of 3
    // instead of 4.
    const qreal radius = std::min<qreal>(4.0, std::min(box.width(), box.height()) / 3.0);
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, colours.top);
    shade.setColorAt(1, colours.bottom);
    painter.setPen(QPen(colours.border, 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(box, radius, radius);
    if (focus && look != ButtonLook::Disabled) {
        painter.setPen(QPen(QColor(64, 128, 208, 160), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius / 2, radius / 2);
    }
    return image;
}

// For width 400 and caption 28 the side is 18, at x 376 and y 5, which leaves 6 pixels free on the
// right. Captions lower than 18 pixels keep a side of 8.
QRect CloseBoxRect(int width, int captionHeight) {
    const int side = std::max(8, captionHeight - 10);
    return QRect(width - side - 6, (captionHeight - side) / 2, side, side);
}

QImage PaintDialogFrame(QSize size, int captionHeight, const QString& title, bool closeHot) {
    QImage image = Transparent(size);
    QPainter painter(&image);
    const QRect whole = image.rect();
    QLinearGradient client(0, captionHeight, 0, whole.height());
    client.setColorAt(0, QColor(246, 248, 252));
    client.setColorAt(1, QColor(226, 232, 242));
    painter.fillRect(whole, client);
    const QRect caption(0, 0, whole.width(), captionHeight);
    QLinearGradient band(0, 0, 0, captionHeight);
    band.setColorAt(0, QColor(72, 124, 196));
    band.setColorAt(1, QColor(36, 80, 150));
    painter.fillRect(caption, band);
    painter.setPen(QColor(28, 60, 112));
    // A one-pixel pen without antialiasing draws one pixel past the rectangle's width and height,
    // so both are reduced by 1. Antialiasing is turned on after this to keep the border crisp.
    painter.drawRect(whole.adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!title.isEmpty()) {
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(std::clamp(captionHeight / 2, 9, 16));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The right margin of one caption height keeps the title off the close box, which at
        // height 28 takes up the last 24 pixels.
        painter.drawText(caption.adjusted(10, 0, -captionHeight, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    PaintCloseBox(painter, CloseBoxRect(whole.width(), captionHeight), closeHot);
    return image;
}

bool DrawImageOn(CDC& dc, const QImage& image, int x, int y) {
    CBitmap bitmap;
    if (!bitmap.AttachImage(image)) {
        return false;
    }
    CDC source;
    source.CreateCompatibleDC(&dc);
    source.SelectObject(&bitmap);
    // Constant alpha 255 leaves the image's own per-pixel alpha in sole charge; AlphaBlend expects
    // those pixels premultiplied, as the painters make them.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return dc.AlphaBlend(x, y, image.width(), image.height(), &source, 0, 0, image.width(), image.height(),
                         blend) != FALSE;
}

} // namespace Pellum
