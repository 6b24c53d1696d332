// DaraPacker MANIFEST RESOURCEDIR OUTDIR
// Packs the art generator's pictures of Dara's manifest into the two resource modules OUTDIR/
// DaraResources.dat (module=main) and OUTDIR/DaraPropResources.dat (module=prop), every picture
// scrambled (the variants take turns); format=jpeg pictures go in as JPEG, the others as PNG.
#include "resources/ResourceModuleFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string type;
    std::string name;
    bool prop = false;
    bool jpeg = false;
};

std::vector<Picture> ReadManifest(const fs::path& path) {
    std::vector<Picture> pictures;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        std::string place;
        Picture picture;
        if (!(words >> kind >> place >> picture.name) || kind.starts_with("#") ||
            !place.starts_with("resource:")) {
            continue;
        }
        picture.type = place.substr(9);
        std::string option;
        while (words >> option) {
            picture.prop = picture.prop || option == "module=prop";
            picture.jpeg = picture.jpeg || option == "format=jpeg";
        }
        pictures.push_back(picture);
    }
    return pictures;
}

std::vector<std::uint8_t> PictureBytes(const fs::path& file, bool jpeg) {
    if (!jpeg) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const QImage image(QString::fromStdString(file.string()));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90);
    return {data.begin(), data.end()};
}

bool Write(const fs::path& path, const std::vector<orvanta::resources::ModuleEntry>& entries) {
    const auto bytes = orvanta::resources::BuildModule(entries);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: DaraPacker MANIFEST RESOURCEDIR OUTDIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::vector<orvanta::resources::ModuleEntry> main;
    std::vector<orvanta::resources::ModuleEntry> prop;
    int index = 0;
    for (const Picture& picture : ReadManifest(argv[1])) {
        const fs::path file = fs::path(argv[2]) / picture.type / (picture.name + ".png");
        const auto bytes = PictureBytes(file, picture.jpeg);
        if (bytes.empty()) {
            std::fprintf(stderr, "DaraPacker: no picture %s\n", file.string().c_str());
            return 1;
        }
        const auto variant = index % 2 == 0 ? orvanta::resources::ScrambleVariant::One
                                            : orvanta::resources::ScrambleVariant::Two;
        auto scrambled = orvanta::resources::ScramblePicture(
            bytes, variant, static_cast<std::uint8_t>(index * 37), static_cast<std::uint8_t>(index * 11 + 5));
        (picture.prop ? prop : main).push_back({picture.type, picture.name, std::move(scrambled)});
        ++index;
    }
    fs::create_directories(argv[3]);
    if (!Write(fs::path(argv[3]) / "DaraResources.dat", main) ||
        !Write(fs::path(argv[3]) / "DaraPropResources.dat", prop)) {
        std::fprintf(stderr, "DaraPacker: cannot write the modules\n");
        return 1;
    }
    return 0;
}
