// Pictures made by a test and registered as the program's compiled-in resources, and small helpers to
// read what a device context shows.
#pragma once

#include "Canvas.h"
#include "classlib/CDC.h"
#include "resources/ResourceRegistry.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdlib>
#include <deque>
#include <string>

namespace TestPictures {

struct Entry {
    std::string type;
    std::string name;
    QByteArray bytes;
    orvanta::resources::EmbeddedResource table[2];
};

// The registry keeps pointers into the entries, so they live as long as the program.
inline std::deque<Entry>& Entries() {
    static std::deque<Entry> entries;
    return entries;
}

inline void AddBytes(const char* type, const std::string& name, const QByteArray& bytes) {
    Entry& entry = Entries().emplace_back(Entry{type, name, bytes, {}});
    const auto* begin = reinterpret_cast<const unsigned char*>(entry.bytes.constData());
    entry.table[0] = {entry.type.c_str(), entry.name.c_str(), begin, begin + entry.bytes.size()};
    entry.table[1] = {nullptr, nullptr, nullptr, nullptr};
    orvanta::resources::Registration registration(entry.table);
}

inline QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline void Add(const char* type, const std::string& name, const QImage& image, const char* format = "PNG") {
    AddBytes(type, name, Encoded(image, format));
}

inline QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

inline bool Near(COLORREF actual, COLORREF expected, int tolerance) {
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

} // namespace TestPictures
