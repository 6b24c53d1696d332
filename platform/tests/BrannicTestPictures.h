// Pictures for the engine library's tests, compiled in as PNG resources the way a client's are: a strip
// of five 4 x 10 cells of distinct colours, a half-transparent white square, and two pictures that do
// not decode.
#pragma once

#include "resources/ResourceRegistry.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <array>

namespace brannic_test {

constexpr int CellWidth = 4;
constexpr int CellHeight = 10;
constexpr std::array<QRgb, 5> StripColours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080, 0xFFFFFF00};
constexpr QRgb Background = 0xFF000000;

inline QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QImage StripPicture() {
    QImage strip(CellWidth * static_cast<int>(StripColours.size()), CellHeight, QImage::Format_ARGB32);
    for (int x = 0; x < strip.width(); ++x) {
        for (int y = 0; y < strip.height(); ++y) {
            strip.setPixel(x, y, StripColours[static_cast<std::size_t>(x / CellWidth)]);
        }
    }
    return strip;
}

inline orvanta::resources::EmbeddedResource Entry(const char* name, const QByteArray& bytes) {
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.constData());
    return {"PNG", name, begin, begin + bytes.size()};
}

// Registers the pictures once, after the test program's QApplication exists.
inline void RegisterTestPictures() {
    static const QByteArray strip = PngOf(StripPicture());
    static const QByteArray half = [] {
        QImage square(2, 2, QImage::Format_ARGB32);
        square.fill(qRgba(255, 255, 255, 128));
        return PngOf(square);
    }();
    static const QByteArray truncated = strip.left(40);
    static const QByteArray garbage("not a picture at all");
    static const orvanta::resources::EmbeddedResource table[] = {Entry("BRANNIC_STRIP", strip),
                                                                 Entry("BRANNIC_HALF", half),
                                                                 Entry("BRANNIC_TRUNCATED", truncated),
                                                                 Entry("BRANNIC_GARBAGE", garbage),
                                                                 {nullptr, nullptr, nullptr, nullptr}};
    static const orvanta::resources::Registration registration(table);
}

} // namespace brannic_test
