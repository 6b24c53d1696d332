#include "PictureSource.h"

#include "classlib/QtText.h"
#include "resources/ResourceRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace VanthImage {

namespace {

void Report(const std::string& what) {
    std::fprintf(stderr, "vanthimage: %s\n", what.c_str());
}

QByteArray ReadWhole(const std::filesystem::path& file) {
    QFile input(file);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

EncodedPicture FromResource(const char* type, std::span<const std::byte> bytes, const std::string& name) {
    const std::string shown = std::string("the ") + type + " resource " + name;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Report(std::string("no ") + type + " resource " + name);
        return {{}, shown};
    }
    return {QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qsizetype>(bytes.size())),
            shown};
}

std::uint32_t BigEndian32(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// A PNG is whole when its chunks follow one another to the IEND chunk.
bool IsWholePng(const QByteArray& bytes) {
    constexpr qsizetype signature = 8;
    qsizetype at = signature;
    while (at + 12 <= bytes.size()) {
        const qint64 length = BigEndian32(bytes.constData() + at);
        if (std::memcmp(bytes.constData() + at + 4, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + length;
    }
    return false;
}

// Whether the bytes can wait for their first use: a format whose whole structure can be checked without
// decoding (PNG by its chunks, JPEG by its end marker, BMP by its recorded file size). Other formats are
// decoded at load.
bool CanDecodeLater(const QByteArray& bytes, const QByteArray& format) {
    if (format == "png") {
        return IsWholePng(bytes);
    }
    if (format == "jpeg") {
        return bytes.endsWith("\xFF\xD9");
    }
    if (format == "bmp" && bytes.size() >= 6) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
        const qint64 recorded = b[2] | b[3] << 8 | b[4] << 16 | qint64{b[5]} << 24;
        return recorded <= bytes.size();
    }
    return false;
}

// The size a picture's header declares, when it declares one (a top-down bitmap gives a negative
// height).
std::optional<QSize> DeclaredSize(QImageReader& reader) {
    const QSize size = reader.size();
    if (size == QSize()) {
        return std::nullopt;
    }
    return QSize(std::abs(size.width()), std::abs(size.height()));
}

bool WithinLimits(QSize size) {
    return IsWithinBitmapLimits(size.width(), size.height());
}

// Decoding checks the bytes: a corrupt or truncated picture decodes to a null image, and one whose
// header declares a size beyond the limits is refused before any pixel is decoded (a few bytes can
// declare millions of rows). The pixels become the bitmaps' format in place where the depth allows, so
// that a large strip is not held twice.
QImage DecodeBytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (const auto declared = DeclaredSize(reader); declared && !WithinLimits(*declared)) {
        return {};
    }
    QImage image = reader.read();
    if (!WithinLimits(image.size())) {
        return {};
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

struct DecodedPictures {
    std::mutex lock;
    bool kept = false;
    QHash<QByteArray, QImage> byBytes;
    std::map<std::pair<std::string, std::u16string>, QByteArray> files; // by folder and client path
};

DecodedPictures& Decoded() {
    static DecodedPictures pictures;
    return pictures;
}

// Kept pictures share their pixels: a bitmap drawn into gets its own copy at the first write.
QImage Decode(const QByteArray& bytes) {
    auto& decoded = Decoded();
    {
        const std::lock_guard guard(decoded.lock);
        if (!decoded.kept) {
            return DecodeBytes(bytes);
        }
        if (const auto found = decoded.byBytes.constFind(bytes); found != decoded.byBytes.cend()) {
            return *found;
        }
    }
    QImage image = DecodeBytes(bytes);
    const std::lock_guard guard(decoded.lock);
    // The key is copied whole: resource bytes are borrowed, and file bytes go with their picture.
    decoded.byBytes.insert(QByteArray(bytes.constData(), bytes.size()), image);
    return image;
}

} // namespace

void KeepDecodedPictures(bool keep) {
    auto& decoded = Decoded();
    const std::lock_guard guard(decoded.lock);
    decoded.kept = keep;
    if (!keep) {
        decoded.byBytes.clear();
        decoded.files.clear();
    }
}

EncodedPicture ReadResourcePicture(const char* type, UINT id) {
    return FromResource(type, orvanta::resources::Find(type, id), std::to_string(id));
}

EncodedPicture ReadResourcePicture(const char* type, LPCWSTR name) {
    if (name == nullptr) {
        Report(std::string("no ") + type + " resource without a name");
        return {};
    }
    if (IS_INTRESOURCE(name)) {
        return ReadResourcePicture(type, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    }
    const std::string utf8 = ToQString(name).toStdString();
    return FromResource(type, orvanta::resources::Find(type, utf8), '"' + utf8 + '"');
}

EncodedPicture ReadFilePicture(LPCWSTR path) {
    std::error_code error;
    return ReadFilePicture(std::filesystem::current_path(error), path);
}

EncodedPicture ReadFilePicture(const std::filesystem::path& folder, LPCWSTR path) {
    const std::string shown = '"' + ToQString(path).toStdString() + '"';
    if (path == nullptr) {
        Report("no picture file " + shown);
        return {{}, "the file " + shown};
    }
    auto& decoded = Decoded();
    const auto key = std::pair{folder.string(), std::u16string(path)};
    {
        const std::lock_guard guard(decoded.lock);
        if (const auto found = decoded.files.find(key); decoded.kept && found != decoded.files.end()) {
            return {found->second, "the file " + shown};
        }
    }
    const auto file = orvanta::resources::ResolvePath(folder, std::u16string_view(path));
    if (!file) {
        Report("no picture file " + shown);
        return {{}, "the file " + shown};
    }
    EncodedPicture encoded{ReadWhole(*file), "the file " + shown};
    const std::lock_guard guard(decoded.lock);
    if (decoded.kept) {
        decoded.files.emplace(key, encoded.bytes);
    }
    return encoded;
}

QImage DecodePicture(const EncodedPicture& encoded) {
    return encoded.bytes.isEmpty() ? QImage() : Decode(encoded.bytes);
}

bool Picture::Load(EncodedPicture encoded) {
    Release();
    if (encoded.bytes.isEmpty()) {
        return false;
    }
    QBuffer buffer(&encoded.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const QByteArray format = reader.format();
    buffer.close();
    if (WithinLimits(size) && CanDecodeLater(encoded.bytes, format)) {
        m_encoded = std::move(encoded.bytes);
        m_name = std::move(encoded.name);
        m_size = size;
        return true;
    }
    const QImage image = Decode(encoded.bytes);
    if (image.isNull() || !m_bitmap.AttachImage(image)) {
        Report(encoded.name + " is not a picture");
        m_bitmap.DeleteObject();
        return false;
    }
    m_size = image.size();
    return true;
}

CBitmap& Picture::Bitmap() {
    if (m_encoded.isEmpty()) {
        return m_bitmap;
    }
    const QImage image = Decode(m_encoded);
    m_encoded = QByteArray();
    if (image.size() != m_size || !m_bitmap.AttachImage(image)) {
        Report(m_name + " is not a picture");
        Release();
    }
    return m_bitmap;
}

void Picture::Release() {
    m_encoded = QByteArray();
    m_name.clear();
    m_size = QSize();
    m_bitmap.DeleteObject();
}

} // namespace VanthImage
