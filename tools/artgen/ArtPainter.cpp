/*
 * Paints the image of one manifest item. PaintItem has PaintUnkeyed choose a painter by the item's
 * kind, then lays the result over the key colour if the item has one. Apart from backgrounds, the
 * painters here draw on a transparent canvas, and the alpha left there later tells drawn pixels
 * from ground. Sheets are painted cell by cell, each cell getting its own box, so what is drawn
 * for one should stay inside it. An item that cannot be painted, for want of a usable size for
 * instance, gives a null image instead of an error.
 */
#include "ArtPainter.h"

#include "ArtShapes.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace artgen {

namespace {

constexpr int kCardColumns = 13;
constexpr int kCardRows = 5;

// An FNV-1a hash: it gives the same value on every run and platform, which std::hash does not
// promise, so a picture keeps its colour when it is painted again. The bytes are taken as
// unsigned, since sign extension would change the result for names outside ASCII.
std::uint32_t Hash(const std::string& text) {
    std::uint32_t hash = 2166136261U;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619U;
    }
    return hash;
}

// A calm colour of its own for every name, so that neighbouring pictures differ.
QColor ColourOf(const ArtItem& item) {
    if (const auto text = item.Option("colour")) {
        const QColor colour(QString::fromStdString(*text));
        if (colour.isValid()) {
            return colour;
        }
    }
    // Reached without colour= and also when its text is not a colour. The remainder keeps the hue
    // within 0 to 359; saturation and value are fixed, so only the hue tells names apart.
    return QColor::fromHsv(static_cast<int>(Hash(item.name) % 360), 110, 170);
}

QString LabelOf(const ArtItem& item) {
    // An empty label= is still a label, so it returns empty text, and the drawing functions then
    // draw none.
    if (const auto label = item.Option("label")) {
        return QString::fromStdString(*label);
    }
    std::string name = item.name;
    // Only Windows takes '\' as a separator in a path. With slashes, Show\3\0.png gives the label
    // "0" everywhere.
    std::replace(name.begin(), name.end(), '\\', '/');
    return QString::fromStdString(std::filesystem::path(name).stem().string());
}

bool Keyed(const ArtItem& item) {
    return KeyColourOf(item).has_value();
}

QStringList ListOption(const ArtItem& item, const std::string& key) {
    const auto text = item.Option(key);
    return text ? QString::fromStdString(*text).split(',') : QStringList();
}

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is needed before anything is drawn over it.
    image.fill(Qt::transparent);
    return image;
}

// The picture laid over its key colour. A drawn pixel that comes out in the key colour itself (a white
// panel on a white key) is moved one step off it, so that only the ground turns transparent; unless the
// item's own colour is the key, which asks for a panel whose middle is transparent (a ring mark).
QImage OverKey(const QImage& picture, QRgb key, bool holesWanted) {
    QImage keyed(picture.size(), QImage::Format_ARGB32);
    keyed.fill(QColor::fromRgb(key));
    // The painter is a temporary and ends with this statement, so the pixels below are read and
    // changed only after painting is complete.
    QPainter(&keyed).drawImage(0, 0, picture);
    for (int y = 0; y < keyed.height(); ++y) {
        const auto* drawn = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            // The source's alpha says whether something was drawn here, and the blended pixel says
            // how it came out; ground is left alone because its alpha is 0.
            if (!holesWanted && qAlpha(drawn[x]) != 0 && row[x] == key) {
                const int red = qRed(key);
                // Red moves towards the middle of its range, so it cannot overflow: a white key
                // turns 255 into 254, and a black one turns 0 into 1.
                row[x] = qRgb(red < 128 ? red + 1 : red - 1, qGreen(key), qBlue(key));
            }
        }
    }
    return keyed;
}

// Writes text as large as fits in the box, centred.
void DrawFittedText(QPainter& painter, const QRect& box, const QString& text, const QColor& colour) {
    if (box.width() < 6 || box.height() < 6 || text.isEmpty()) {
        return;
    }
    QFont font("WenQuanYi Micro Hei");
    // The size starts at two thirds of the box's height, at most 48, and shrinks until the text
    // leaves 4 pixels of width free. A box 90 high would give 60 and so starts at 48. At 6 the
    // loop stops without measuring, so a long text may still be too wide; a box 8 high starts at 5
    // and skips the loop.
    int pixels = std::min(box.height() * 2 / 3, 48);
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= box.width() - 4) {
            break;
        }
    }
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// A frame or a panel keeps its middle free for what the client draws on it: its label goes small in
// the top left corner.
bool LabelInCorner(const ArtItem& item) {
    return item.Option("labelplace") == "corner";
}

QFont CaptionFont(int pixels, bool bold) {
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Text filled in its colour inside a dark outline, readable on any picture.
void DrawOutlinedText(QPainter& painter, const QPointF& baseline, const QString& text, const QFont& font,
                      const QColor& colour) {
    QPainterPath path;
    path.addText(baseline, font, text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the glyph's edge, so the fill has to come second: it covers the
    // inner half and leaves about 1.5 pixels of outline outside.
    painter.strokePath(path, QPen(QColor(20, 20, 20, 220), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, colour);
    painter.restore();
}

void DrawCornerLabel(QPainter& painter, const QRect& box, const QString& text) {
    if (text.isEmpty() || box.width() < 12 || box.height() < 12) {
        return;
    }
    // A fifth of the box's height, held to between 9 and 11 pixels: a box 50 high gives 10, and
    // one 100 high gives 11.
    const QFont font = CaptionFont(std::clamp(box.height() / 5, 9, 11), false);
    const QFontMetrics metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 200));
    // Text drawn at a point stands on its baseline, so the ascent is added to bring its top 2
    // pixels below the box's edge.
    painter.drawText(QPoint(box.left() + 3, box.top() + 2 + metrics.ascent()), text);
    painter.restore();
}

void DrawLabel(QPainter& painter, const ArtItem& item, const QRect& box, const QColor& colour) {
    // A corner label has its own see-through white and ignores the colour passed in.
    if (LabelInCorner(item)) {
        DrawCornerLabel(painter, box, LabelOf(item));
    } else {
        DrawFittedText(painter, box, LabelOf(item), colour);
    }
}

// captions="TEXT@X,Y|...": captions on the picture for figures the client draws there, each with its
// top left corner at (X, Y).
void DrawCaptions(QPainter& painter, const ArtItem& item) {
    const auto captions = item.Option("captions");
    if (!captions) {
        return;
    }
    const QFont font = CaptionFont(item.IntOption("captionsize", 14), true);
    const QFontMetrics metrics(font);
    const QColor colour(QString::fromStdString(item.Option("captioncolour").value_or("#FFF4C0")));
    for (const QString& caption : QString::fromStdString(*captions).split('|', Qt::SkipEmptyParts)) {
        // The last '@' splits the caption, so the text itself may hold one: "底分@20,4" is 底分 at
        // (20, 4). A caption without text, without '@' or without exactly two numbers' places is
        // skipped, and the rest are still drawn.
        const qsizetype at = caption.lastIndexOf('@');
        const QStringList place = caption.mid(at + 1).split(',');
        if (at <= 0 || place.size() != 2) {
            continue;
        }
        const QPoint corner(place[0].toInt(), place[1].toInt());
        // The ascent turns the top corner into the baseline that text paths need. An unreadable
        // captioncolour falls back to the same colour as a missing one.
        DrawOutlinedText(painter, QPointF(corner.x(), corner.y() + metrics.ascent()), caption.left(at), font,
                         colour.isValid() ? colour : QColor(255, 244, 192));
    }
}

void DrawPanel(QPainter& painter, const QRect& box, const QColor& fill, bool keyed) {
    painter.setPen(fill.darker(160));
    painter.setBrush(fill);
    if (keyed) {
        // Round corners and a pixel of free edge let the ground show around a keyed panel: in a
        // box 80 wide the outline runs from 1 to 78.
        painter.drawRoundedRect(box.adjusted(1, 1, -2, -2), 6, 6);
    } else {
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
        // box is made smaller by one: 80 wide gives edges at 0 and 79, and the next cell stays
        // untouched.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

QImage PaintPicture(const ArtItem& item, std::pair<int, int> size) {
    QImage image = Canvas(size.first, size.second);
    QPainter painter(&image);
    DrawPanel(painter, image.rect(), ColourOf(item), Keyed(item));
    DrawLabel(painter, item, image.rect(), Qt::white);
    DrawCaptions(painter, item);
    return image;
}

QImage PaintBackground(const ArtItem& item, std::pair<int, int> size) {
    // No alpha is needed here, since the gradient covers every pixel.
    QImage image(size.first, size.second, QImage::Format_RGB32);
    QPainter painter(&image);
    const QColor base = ColourOf(item).darker(220);
    QLinearGradient gradient(0, 0, 0, size.second);
    gradient.setColorAt(0, base.lighter(140));
    gradient.setColorAt(1, base);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(base.lighter(170));
    for (int x = 0; x < size.first; x += 64) {
        painter.drawLine(x, 0, x, size.second);
    }
    for (int y = 0; y < size.second; y += 64) {
        painter.drawLine(0, y, size.first, y);
    }
    // The label sits in a band 60 high across the middle: rows 270 to 329 of a picture 600 high. A
    // corner label takes the whole picture instead, or it would land in the band's corner.
    const QRect band(0, size.second / 2 - 30, size.first, 60);
    DrawLabel(painter, item, LabelInCorner(item) ? image.rect() : band, base.lighter(250));
    DrawCaptions(painter, item);
    return image;
}

// The look of each state of a strip: looks=normal,pressed,hover,focus,disabled names them left to right
// where a client orders its states differently from the default.
int LookOf(const ArtItem& item, int state) {
    static const QStringList names = {"normal", "hover", "pressed", "disabled", "focus"};
    // The answer indexes the five fills in PaintButton, so it must stay within 0 to 4. With
    // looks=normal,pressed,hover,focus,disabled column 1 is pressed (2) and column 3 is focus (4).
    // A missing or unknown name falls back to the column's own number, and columns past the fifth
    // look like focus.
    const qsizetype look = names.indexOf(ListOption(item, "looks").value(state));
    return look >= 0 ? static_cast<int>(look) : std::min(state, 4);
}

// States left to right: normal, hover, pressed, disabled, focus (as many as the strip has).
QImage PaintButton(const ArtItem& item, std::pair<int, int> cell) {
    // PaintUnkeyed uses the same default and limits when it splits size= into cells, so the two
    // have to change together.
    const int states = std::clamp(item.IntOption("states", 5), 1, 8);
    QImage image = Canvas(cell.first * states, cell.second);
    QPainter painter(&image);
    const QColor base = ColourOf(item);
    const std::array<QColor, 5> fills = {base, base.lighter(130), base.darker(140), QColor(150, 150, 150),
                                         base};
    for (int column = 0; column < states; ++column) {
        const QRect box(column * cell.first, 0, cell.first, cell.second);
        const int state = LookOf(item, column);
        const QColor fill = fills[static_cast<std::size_t>(state)];
        DrawPanel(painter, box, fill, Keyed(item));
        // Focus has the normal fill, so this yellow ring is what sets it apart.
        if (state == 4) {
            painter.setPen(QPen(Qt::yellow, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(2, 2, -3, -3));
        }
        // The label of a pressed button moves one pixel right and down, so that it seems to sink.
        const QRect textBox = state == 2 ? box.translated(1, 1) : box;
        DrawFittedText(painter, textBox, LabelOf(item), state == 3 ? QColor(90, 90, 90) : Qt::white);
    }
    return image;
}

// Suit must be 0 to 3, in the order of the suits array, and value 1 (ace) to 13 (king), since both
// index the tables unchecked.
void DrawCardFace(QPainter& painter, const QRect& box, int suit, int value) {
    static const std::array<QString, 4> suits = {QString::fromUtf8("♦"), QString::fromUtf8("♣"),
                                                 QString::fromUtf8("♥"), QString::fromUtf8("♠")};
    static const std::array<const char*, 13> ranks = {"A", "2", "3",  "4", "5", "6", "7",
                                                      "8", "9", "10", "J", "Q", "K"};
    // The even suits, 0 for diamonds and 2 for hearts, are the red ones.
    const QColor ink = suit % 2 == 0 ? QColor(200, 20, 20) : QColor(20, 20, 20);
    const QString rank = QString::fromLatin1(ranks[static_cast<std::size_t>(value - 1)]);
    // Rank over suit in the top-left corner, which stays in view where cards overlap.
    const int cornerWidth = std::max(box.width() / 4, 8);
    // A card of 71 by 96 gets corner boxes 17 wide and 16 high, where text starts at 10 pixels.
    // The minimum of 8 keeps the boxes above the 6 pixels under which DrawFittedText draws
    // nothing.
    const int cornerHeight = std::max(box.height() / 6, 8);
    DrawFittedText(painter, QRect(box.left() + 1, box.top() + 2, cornerWidth, cornerHeight), rank, ink);
    DrawFittedText(painter, QRect(box.left() + 1, box.top() + 2 + cornerHeight, cornerWidth, cornerHeight),
                   suits[static_cast<std::size_t>(suit)], ink);
    const QRect middle = box.adjusted(box.width() / 5, box.height() / 3, -box.width() / 5, -box.height() / 8);
    DrawFittedText(painter, middle, suits[static_cast<std::size_t>(suit)] + rank, ink);
}

void DrawCardBack(QPainter& painter, const QRect& box, const QColor& fill = QColor(30, 70, 150),
                  const QColor& lines = QColor(120, 160, 230)) {
    painter.save();
    // The slanted lines start and end outside the card, so without the clip they would run into
    // the neighbouring cells. The restore at the end lifts it again.
    painter.setClipRect(box.adjusted(3, 3, -4, -4));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(3, 3, -4, -4), 4, 4);
    painter.setPen(lines);
    // Each line moves right by the box's height on its way down, so the first ones must start that
    // far to the left to reach the lower left corner.
    for (int d = -box.height(); d < box.width(); d += 8) {
        painter.drawLine(box.left() + d, box.top() + 3, box.left() + d + box.height(), box.bottom() - 3);
    }
    painter.restore();
}

// The marked backs a client may put in row 4: "grey" (a back out of play), "cracked" (a grey back
// with a crack), "framed" (a back with a highlight frame) and "looked" (a back with an eye mark).
bool IsMarkedBack(const QString& kind) {
    return kind == "grey" || kind == "cracked" || kind == "framed" || kind == "looked";
}

void DrawMarkedBack(QPainter& painter, const QRect& box, const QString& kind) {
    const QRect inner = box.adjusted(3, 3, -4, -4);
    painter.save();
    if (kind == "grey" || kind == "cracked") {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(120, 120, 120));
        painter.drawRoundedRect(inner, 4, 4);
        painter.setPen(QColor(170, 170, 170));
        for (int d = -box.height(); d < box.width(); d += 8) {
            painter.drawLine(box.left() + d, box.top() + 3, box.left() + d + box.height(), box.bottom() - 3);
        }
        if (kind == "cracked") {
            painter.setPen(QPen(QColor(20, 20, 20), 2));
            const QPoint crack[] = {{inner.left() + inner.width() / 3, inner.top()},
                                    {inner.center().x() + 6, inner.top() + inner.height() / 3},
                                    {inner.center().x() - 6, inner.top() + 2 * inner.height() / 3},
                                    {inner.left() + 2 * inner.width() / 3, inner.bottom()}};
            painter.drawPolyline(crack, 4);
        }
    } else {
        // DrawCardBack is given the painter as the caller set it, and the new save pairs with the
        // restore at the end of the function. Dropping either call would unbalance the two.
        painter.restore();
        DrawCardBack(painter, box);
        painter.save();
        if (kind == "framed") {
            painter.setPen(QPen(QColor(255, 210, 0), 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(inner.adjusted(1, 1, -1, -1));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255));
            // The numbers are radii, not widths. A cell of 71 by 96 leaves an inner box of 64 by
            // 89, so the white of the eye has radii 16 and 11, and the pupil 6.
            painter.drawEllipse(inner.center(), inner.width() / 4, inner.height() / 8);
            painter.setBrush(QColor(20, 20, 20));
            painter.drawEllipse(inner.center(), inner.height() / 14, inner.height() / 14);
        }
    }
    painter.restore();
}

// The mark a client lays over cards the pointer drags across: a see-through blue cell.
void DrawDragMark(QPainter& painter, const QRect& box) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // The alpha of 110 out of 255 lets what lies below show through.
    painter.setBrush(QColor(40, 90, 220, 110));
    painter.drawRoundedRect(box.adjusted(1, 1, -2, -2), 4, 4);
    painter.restore();
}

void DrawJoker(QPainter& painter, const QRect& box, bool big) {
    const QColor ink = big ? QColor(200, 20, 20) : QColor(20, 20, 20);
    DrawFittedText(painter, box.adjusted(4, 4, -4, -box.height() / 2), QStringLiteral("JOKER"), ink);
    DrawFittedText(painter, box.adjusted(4, box.height() / 2, -4, -4),
                   big ? QString::fromUtf8("大王") : QString::fromUtf8("小王"), ink);
}

// Rows 0-3 are the suits (diamonds, clubs, hearts, spades) from ace to king; row 4 holds what the
// client puts there ("small" and "big" jokers, "back", a second design "back2", a marked back, the
// drag "mark", or "blank"), left to right.
QImage PaintCards(const ArtItem& item, std::pair<int, int> cell) {
    QImage image = Canvas(cell.first * kCardColumns, cell.second * kCardRows);
    QPainter painter(&image);
    // Hard edges keep the panel outlines from blending with the ground, which would leave pixels
    // of a mixed colour around a keyed card.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QStringList row4 = ListOption(item, "row4");
    if (row4.isEmpty()) {
        row4 = {"small", "big", "back"};
    }
    for (int row = 0; row < kCardRows; ++row) {
        for (int column = 0; column < kCardColumns; ++column) {
            const QRect box(column * cell.first, row * cell.second, cell.first, cell.second);
            // Columns past the end of the row4 list are blank: the default three names leave ten
            // empty cells.
            const QString kind =
                row < 4 ? QStringLiteral("face") : row4.value(column, QStringLiteral("blank"));
            if (kind == "blank") {
                // The cell stays transparent, and so turns into plain ground when the item is
                // keyed.
                continue;
            }
            // Handled before the panel is drawn, because a white card underneath would make the
            // mark opaque.
            if (kind == "mark") {
                DrawDragMark(painter, box);
                continue;
            }
            DrawPanel(painter, box, Qt::white, Keyed(item));
            if (kind == "face") {
                // Columns count from 0 but card values from 1, so column 0 is the ace.
                DrawCardFace(painter, box, row, column + 1);
            } else if (kind == "back") {
                DrawCardBack(painter, box);
            } else if (kind == "back2") {
                DrawCardBack(painter, box, QColor(140, 30, 40), QColor(230, 140, 120));
            } else if (IsMarkedBack(kind)) {
                DrawMarkedBack(painter, box, kind);
            } else {
                // A name that matched nothing above also ends here, and draws the small joker
                // unless it is "big".
                DrawJoker(painter, box, kind == "big");
            }
        }
    }
    return image;
}

// Cells left to right, then top to bottom, each with its label.
QImage PaintGrid(const ArtItem& item, std::pair<int, int> cell, int columns, int rows,
                 const QStringList& labels) {
    // A sheet without cells, or with a side over kLargestSide, gives a null image, and the
    // divisions below can rely on at least one column.
    if (columns <= 0 || rows <= 0 || columns * cell.first > kLargestSide ||
        rows * cell.second > kLargestSide) {
        return {};
    }
    QImage image = Canvas(cell.first * columns, cell.second * rows);
    QPainter painter(&image);
    const QColor base = ColourOf(item);
    for (int index = 0; index < columns * rows; ++index) {
        // The index runs along the rows: with 5 columns, index 7 is column 2 of row 1.
        const QRect box((index % columns) * cell.first, (index / columns) * cell.second, cell.first,
                        cell.second);
        DrawPanel(painter, box,
                  item.kind == "frames" ? base.darker(100 + 10 * (index % 5)) : QColor(245, 240, 225),
                  Keyed(item));
        if (item.kind == "frames") {
            // A dot that moves from frame to frame, so that the animation shows.
            const int step = columns * rows;
            // The dot travels from 4 pixels inside the left edge to 8 before the right one. With 4
            // cells 80 wide it starts at 4, 26, 49 and 72. The max avoids a division by zero when
            // there is a single frame.
            const int x = box.left() + 4 + (box.width() - 12) * index / std::max(step - 1, 1);
            painter.setBrush(Qt::white);
            painter.drawEllipse(x, box.bottom() - 10, 6, 6);
        }
        // A cell the labels list does not reach gets the item's label and its index, so label=a
        // gives a3 for cell 3.
        const QString label = labels.value(index, LabelOf(item) + QString::number(index));
        if (LabelInCorner(item)) {
            DrawCornerLabel(painter, box, label);
        } else {
            // The 12 pixels kept free at the bottom are where the frames' moving dot runs.
            DrawFittedText(painter, box.adjusted(2, 2, -2, -12), label,
                           item.kind == "frames" ? QColor(Qt::white) : QColor(40, 40, 40));
        }
    }
    return image;
}

// One character filling its cell: a digit as tall as the cell (narrowed to its width), a sign as large
// as fits, both in their colour inside a dark outline.
void DrawCellGlyph(QPainter& painter, const QRect& cell, QChar character, const QColor& colour) {
    QFont font("DejaVu Sans");
    // The size only sets how finely the outline is built; the path is scaled to the cell
    // afterwards.
    font.setPixelSize(100);
    font.setBold(true);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString(character));
    const QRectF bounds = glyph.boundingRect();
    constexpr double kOutline = 1.5;
    // Half of the outline's pen falls outside the glyph on either side, so this much of the cell
    // is kept for it in both directions.
    const double room = 2 * kOutline;
    // A character without ink, such as a space, has empty bounds; leaving here keeps its cell
    // clear and avoids dividing by zero below.
    if (bounds.isEmpty() || cell.width() <= room || cell.height() <= room) {
        return;
    }
    const double fitWidth = (cell.width() - room) / bounds.width();
    const double fitHeight = (cell.height() - room) / bounds.height();
    // A digit takes the full height and is only squeezed in width, so digits stand equally tall; a
    // sign keeps its proportions. Bounds of 50 by 75 in a cell of 18 by 33 give fits of 0.3 and
    // 0.4: a digit is scaled 0.3 by 0.4, a sign 0.3 both ways.
    const double scaleY = character.isDigit() ? fitHeight : std::min(fitWidth, fitHeight);
    const double scaleX = std::min(scaleY, fitWidth);
    QTransform place;
    // Qt applies the later scale to the points first, so this shift is in cell pixels. It centres
    // the scaled glyph and takes off the scaled offset of its bounds, which do not start at 0.
    place.translate(cell.left() + (cell.width() - bounds.width() * scaleX) / 2 - bounds.left() * scaleX,
                    cell.top() + (cell.height() - bounds.height() * scaleY) / 2 - bounds.top() * scaleY);
    place.scale(scaleX, scaleY);
    const QPainterPath shaped = place.map(glyph);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(cell);
    painter.strokePath(shaped,
                       QPen(QColor(15, 15, 15), 2 * kOutline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(shaped, colour);
    painter.restore();
}

// Characters left to right, each in a cell of the given width (widths=), else of the cell's width, in
// the strip's colour (colour=; a bright yellow when not given).
QImage PaintDigits(const ArtItem& item, std::pair<int, int> cell) {
    const QString chars = QString::fromStdString(item.Option("chars").value_or("0123456789"));
    const QStringList widths = ListOption(item, "widths");
    // The boxes are laid out before the image exists, because its width is the sum of theirs.
    std::vector<QRect> boxes;
    int x = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        bool valid = false;
        const int width = widths.value(i).toInt(&valid);
        // A missing, unreadable or non-positive width falls back to the cell's. For three
        // characters widths=18,18,16 gives boxes at 0, 18 and 36 and a strip 52 wide.
        const int cellWidth = valid && width > 0 ? width : cell.first;
        boxes.emplace_back(x, 0, cellWidth, cell.second);
        x += cellWidth;
    }
    // An empty chars= leaves x at 0 and so gives no image.
    if (x <= 0 || x > kLargestSide) {
        return {};
    }
    QImage image = Canvas(x, cell.second);
    QPainter painter(&image);
    // Without colour= ColourOf would give a colour made from the name, so the default yellow is
    // chosen here.
    const QColor colour = item.Option("colour") ? ColourOf(item) : QColor(255, 220, 40);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        DrawCellGlyph(painter, boxes[static_cast<std::size_t>(i)], chars[i], colour);
    }
    return image;
}

QImage PaintFrames(const ArtItem& item, std::pair<int, int> cell) {
    const int count = item.IntOption("count", 1);
    const int rows = std::max(item.IntOption("rows", 1), 1);
    // Rounded up, so that every frame has a cell: 10 frames in 4 rows need 3 columns. PaintGrid
    // fills all the cells, here 12, including the two past the count. A cols= takes the place of
    // this sum.
    const int columns = item.IntOption("cols", (count + rows - 1) / rows);
    return PaintGrid(item, cell, columns, rows, ListOption(item, "labels"));
}

QImage PaintIcon(const ArtItem& item, std::pair<int, int> size) {
    QImage image = Canvas(size.first, size.second);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(ColourOf(item));
    painter.setPen(Qt::black);
    if (item.kind == "cursor") {
        // The arrow's tip is at the top left pixel, and its other corners scale with the size.
        const QPolygon arrow({QPoint(0, 0), QPoint(size.first - 1, size.second / 2),
                              QPoint(size.first / 2, size.second / 2),
                              QPoint(size.first / 3, size.second - 1)});
        painter.drawPolygon(arrow);
    } else {
        painter.drawEllipse(image.rect().adjusted(1, 1, -2, -2));
        // An icon shows just the first character of its label.
        DrawFittedText(painter, image.rect(), LabelOf(item).left(1), Qt::white);
    }
    return image;
}

// A sheet is given by its cell (cell=WxH) or by its whole size (size=WxH, split evenly).
std::optional<std::pair<int, int>> CellOf(const ArtItem& item, int columns, int rows) {
    if (const auto cell = item.SizeOption("cell")) {
        return cell;
    }
    const auto size = item.SizeOption("size");
    // A whole size must give each cell at least one pixel. The division drops the remainder: 100
    // pixels over 13 columns make cells of 7, so the painted sheet is 91 wide. Columns and rows
    // must be at least 1, which the callers see to.
    if (!size || size->first < columns || size->second < rows) {
        return std::nullopt;
    }
    return std::pair{size->first / columns, size->second / rows};
}

QImage PaintShaped(const ArtItem& item, const std::string& shape) {
    const int rows = std::max(item.IntOption("rows", 1), 1);
    const int columns = item.IntOption("cols", (item.IntOption("count", 1) + rows - 1) / rows);
    const auto cell =
        item.kind == "frames" ? CellOf(item, std::max(columns, 1), rows) : item.SizeOption("size");
    if (!cell) {
        return {};
    }
    return PaintShapeItem(item.kind, shape, ColourOf(item), *cell, columns, rows, item.IntOption("frame", 0),
                          item.IntOption("frames", 1));
}

QImage PaintUnkeyed(const ArtItem& item) {
    // Asked first, so that a shape replaces the labelled panel; on other kinds shape= has no
    // effect.
    if (const auto shape = item.Option("shape"); shape && (item.kind == "picture" || item.kind == "frames")) {
        return PaintShaped(item, *shape);
    }
    if (item.kind == "button") {
        const auto cell = CellOf(item, std::clamp(item.IntOption("states", 5), 1, 8), 1);
        return cell ? PaintButton(item, *cell) : QImage();
    }
    if (item.kind == "cards") {
        const auto cell = CellOf(item, kCardColumns, kCardRows);
        return cell ? PaintCards(item, *cell) : QImage();
    }
    const auto size = item.SizeOption("size");
    const auto cell = item.SizeOption("cell");
    // Buttons and cards have returned by now, because their size= covers the whole sheet. For the
    // kinds below, size= is taken first and cell= only when there is none.
    const auto box = size ? size : cell;
    if (!box || item.kind == "tone") {
        return {};
    }
    if (item.kind == "background") {
        return PaintBackground(item, *box);
    }
    if (item.kind == "grid") {
        return PaintGrid(item, *box, item.IntOption("cols", 1), item.IntOption("rows", 1),
                         ListOption(item, "labels"));
    }
    if (item.kind == "digits") {
        return PaintDigits(item, *box);
    }
    if (item.kind == "frames") {
        return PaintFrames(item, *box);
    }
    if (item.kind == "icon" || item.kind == "cursor") {
        return PaintIcon(item, *box);
    }
    // What no branch above has taken is painted as a labelled panel.
    return PaintPicture(item, *box);
}

} // namespace

std::optional<QRgb> KeyColourOf(const ArtItem& item) {
    const auto key = item.Option("key");
    if (!key) {
        return std::nullopt;
    }
    static const std::map<std::string, QRgb> named = {
        {"magenta", kTransparentKey}, {"white", 0xFFFFFFFF}, {"blue", 0xFF0000FF}, {"black", 0xFF000000}};
    if (const auto found = named.find(*key); found != named.end()) {
        return found->second;
    }
    const QColor colour(QString::fromStdString(*key));
    // QColor also reads colour names and shorter or longer forms, so the length and the '#' are
    // checked to let through #RRGGBB alone. Any other text counts as no key, and the picture stays
    // unkeyed.
    if (key->size() != 7 || key->front() != '#' || !colour.isValid()) {
        return std::nullopt;
    }
    return colour.rgb();
}

QImage PaintItem(const ArtItem& item) {
    const QImage picture = PaintUnkeyed(item);
    const auto key = KeyColourOf(item);
    if (!key || picture.isNull()) {
        return picture;
    }
    // The middle is left as ground only when colour= is given and equals the key. With key=white
    // and colour=#FFFFFF the panel's fill stays white and turns transparent, while its darker
    // border remains.
    return OverKey(picture, *key, item.Option("colour") && ColourOf(item).rgb() == *key);
}

} // namespace artgen
