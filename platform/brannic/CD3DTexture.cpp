/*
 * Loads pictures from resources or files and draws them on the device's open scene. Both loaders
 * follow one path: drop the old picture, fetch the bytes, Decode them, and Keep the result, with a
 * line on stderr for each way to fail. The DrawImage overloads all end in the longest one, which
 * lets Clip cut the source rectangle to the picture before painting.
 */
#include "CD3DTexture.h"

#include "CD3DDevice.h"
#include "classlib/CBitmap.h"
#include "classlib/QtText.h"
#include "resources/ResourceRegistry.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace {

void Report(const std::string& what) {
    std::fprintf(stderr, "brannic: %s\n", what.c_str());
}

// Names a resource or path for the messages. A MAKEINTRESOURCE value is a number held in a pointer
// and must be printed as one, since reading text through it would access an invalid address.
std::string Shown(LPCWSTR text) {
    if (text == nullptr) {
        return "(none)";
    }
    if (IS_INTRESOURCE(text)) {
        return std::to_string(reinterpret_cast<ULONG_PTR>(text));
    }
    return '"' + ToQString(text).toStdString() + '"';
}

QImage Decode(std::span<const std::byte> bytes) {
    // The size is passed to fromData as an int, so a longer span is refused before the cast could
    // change it.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (image.isNull() || !IsWithinBitmapLimits(image.width(), image.height())) {
        return {};
    }
    // The same pixel format as the device's back buffer, so a draw needs no conversion.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::span<const std::byte> FindResource(LPCWSTR type, LPCWSTR name) {
    // Names may be numbers or text, but types only text: a numeric type finds nothing.
    if (type == nullptr || name == nullptr || IS_INTRESOURCE(type)) {
        return {};
    }
    const std::string typeName = ToQString(type).toStdString();
    if (IS_INTRESOURCE(name)) {
        return orvanta::resources::Find(typeName, static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return orvanta::resources::Find(typeName, ToQString(name).toStdString());
}

std::optional<QByteArray> ReadFile(LPCWSTR path) {
    if (path == nullptr) {
        return std::nullopt;
    }
    std::error_code error;
    const auto file = orvanta::resources::ResolvePath(std::filesystem::current_path(error), path);
    if (!file) {
        return std::nullopt;
    }
    QFile input(*file);
    if (!input.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // An empty file gives an empty array, not nullopt, so the loader reports it as no picture
    // instead of as missing.
    return input.readAll();
}

std::span<const std::byte> BytesOf(const QByteArray& bytes) {
    // Only a view: the array must stay alive and unchanged while the span is in use.
    return std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

struct Placement {
    QRect source;
    QRectF target;
};

// The part of the source rectangle that lies inside the picture, and where that part lands when the
// whole source rectangle is stretched over the target rectangle. Computed in 64 bits: the rectangles
// come from the callers and may reach past the ends of int.
std::optional<Placement> Clip(const QImage& image, long long x, long long y, long long width,
                              long long height, long long srcX, long long srcY, long long srcWidth,
                              long long srcHeight) {
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) {
        return std::nullopt;
    }
    const long long left = std::max(srcX, 0LL);
    const long long top = std::max(srcY, 0LL);
    const long long right = std::min(srcX + srcWidth, static_cast<long long>(image.width()));
    const long long bottom = std::min(srcY + srcHeight, static_cast<long long>(image.height()));
    // Nothing of the source lies inside the picture, for example when srcX is at or past its
    // width.
    if (left >= right || top >= bottom) {
        return std::nullopt;
    }
    const double scaleX = static_cast<double>(width) / static_cast<double>(srcWidth);
    const double scaleY = static_cast<double>(height) / static_cast<double>(srcHeight);
    const QRect source(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                       static_cast<int>(bottom - top));
    // What is cut off the source moves the target by the scaled amount. Drawing source x -10,
    // width 20, to x 50, width 40, has scale 2: the part from 0 to 10 remains and lands at 50 + 10
    // * 2 = 70, 20 wide.
    const QRectF target(static_cast<double>(x) + static_cast<double>(left - srcX) * scaleX,
                        static_cast<double>(y) + static_cast<double>(top - srcY) * scaleY,
                        static_cast<double>(right - left) * scaleX,
                        static_cast<double>(bottom - top) * scaleY);
    return Placement{source, target};
}

} // namespace

CD3DTexture::CD3DTexture() : m_image(std::make_unique<QImage>()) {}

CD3DTexture::~CD3DTexture() = default;

// A null picture is stored too, so after a failed decode the texture is null and its draws return
// false.
bool CD3DTexture::Keep(const QImage& image) {
    *m_image = image;
    return !image.isNull();
}

bool CD3DTexture::LoadImageW(CD3DDevice* device, HINSTANCE, LPCWSTR resourceName, LPCWSTR resourceType) {
    // Comes before every check, so a load that fails for whatever reason leaves no earlier picture
    // behind.
    Destory();
    const std::string shown = Shown(resourceType) + " resource " + Shown(resourceName);
    if (device == nullptr) {
        Report("no device to load the " + shown + " on");
        return false;
    }
    const std::span<const std::byte> bytes = FindResource(resourceType, resourceName);
    if (bytes.empty()) {
        Report("no " + shown);
        return false;
    }
    if (!Keep(Decode(bytes))) {
        Report("the " + shown + " is not a picture");
        return false;
    }
    return true;
}

bool CD3DTexture::LoadImageW(CD3DDevice* device, LPCWSTR path, int) {
    Destory();
    const std::string shown = "picture file " + Shown(path);
    if (device == nullptr) {
        Report("no device to load the " + shown + " on");
        return false;
    }
    const std::optional<QByteArray> contents = ReadFile(path);
    if (!contents) {
        Report("no " + shown);
        return false;
    }
    // The contents stay in this method's local while Decode reads them, and the decoded image does
    // not refer to them afterwards.
    if (!Keep(Decode(BytesOf(*contents)))) {
        Report("the " + shown + " is not a picture");
        return false;
    }
    return true;
}

bool CD3DTexture::DrawImage(CD3DDevice* device, int x, int y, BYTE alpha) const {
    // A null texture passes sizes of 0 here, and the full overload then returns false.
    return DrawImage(device, x, y, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight(), alpha);
}

bool CD3DTexture::DrawImage(CD3DDevice* device, int x, int y, int width, int height, int srcX, int srcY,
                            BYTE alpha) const {
    // Source and target get the same size, which makes both scales in Clip 1.
    return DrawImage(device, x, y, width, height, srcX, srcY, width, height, alpha);
}

bool CD3DTexture::DrawImage(CD3DDevice* device, int x, int y, int width, int height, int srcX, int srcY,
                            int srcWidth, int srcHeight, BYTE alpha) const {
    QPainter* painter = device == nullptr ? nullptr : device->Painter();
    if (painter == nullptr || IsNull()) {
        return false;
    }
    const auto placement = Clip(*m_image, x, y, width, height, srcX, srcY, srcWidth, srcHeight);
    if (!placement) {
        return false;
    }
    painter->save();
    // Multiplies with the picture's own alpha: 255 gives 1.0 and 128 about 0.5. The restore below
    // keeps the opacity from reaching later draws.
    painter->setOpacity(alpha / 255.0);
    painter->drawImage(placement->target, *m_image, placement->source);
    painter->restore();
    return true;
}

int CD3DTexture::GetWidth() const {
    return m_image->width();
}

int CD3DTexture::GetHeight() const {
    return m_image->height();
}

bool CD3DTexture::IsNull() const {
    return m_image->isNull();
}

void CD3DTexture::Destory() {
    *m_image = QImage();
}
