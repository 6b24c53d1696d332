#include "PictureSource.h"

#include "classlib/QtText.h"
#include "resources/ResourceRegistry.h"

#include <QByteArray>
#include <QFile>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

namespace VanthImage {

namespace {

void Report(const std::string& what) {
    std::fprintf(stderr, "vanthimage: %s\n", what.c_str());
}

// Decoding checks the bytes: a corrupt or truncated picture decodes to a null image.
QImage Decode(std::span<const std::byte> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (image.width() > MaxBitmapSide || image.height() > MaxBitmapSide) {
        return {};
    }
    return image;
}

QImage DecodeResource(const char* type, std::span<const std::byte> bytes, const std::string& name) {
    if (bytes.empty()) {
        Report(std::string("no ") + type + " resource " + name);
        return {};
    }
    QImage image = Decode(bytes);
    if (image.isNull()) {
        Report(std::string("the ") + type + " resource " + name + " is not a picture");
    }
    return image;
}

QByteArray ReadWhole(const std::filesystem::path& file) {
    QFile input(file);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

} // namespace

QImage LoadResourcePicture(const char* type, UINT id) {
    return DecodeResource(type, orvanta::resources::Find(type, id), std::to_string(id));
}

QImage LoadResourcePicture(const char* type, LPCWSTR name) {
    if (name == nullptr) {
        Report(std::string("no ") + type + " resource without a name");
        return {};
    }
    if (IS_INTRESOURCE(name)) {
        return LoadResourcePicture(type, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    }
    const std::string utf8 = ToQString(name).toStdString();
    return DecodeResource(type, orvanta::resources::Find(type, utf8), '"' + utf8 + '"');
}

QImage LoadFilePicture(LPCWSTR path) {
    const std::string shown = '"' + ToQString(path).toStdString() + '"';
    std::error_code error;
    const auto file = path == nullptr ? std::nullopt
                                      : orvanta::resources::ResolvePath(std::filesystem::current_path(error),
                                                                        std::u16string_view(path));
    if (!file) {
        Report("no picture file " + shown);
        return {};
    }
    const QByteArray contents = ReadWhole(*file);
    QImage image =
        Decode(std::as_bytes(std::span(contents.constData(), static_cast<std::size_t>(contents.size()))));
    if (image.isNull()) {
        Report("the file " + shown + " is not a picture");
    }
    return image;
}

} // namespace VanthImage
