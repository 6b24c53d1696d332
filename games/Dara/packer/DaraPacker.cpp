// DaraPacker MANIFEST RESOURCEDIR OUTDIR
// Packs the art generator's pictures of Dara's manifest into the two resource modules OUTDIR/
// DaraResources.dat (module=main) and OUTDIR/DaraPropResources.dat (module=prop), every picture
// scrambled (the variants take turns); format=jpeg pictures go in as JPEG, BITMAPs as they stand (not
// scrambled), the others as PNG.
#include "ArtManifest.h"
#include "resources/ResourceModuleFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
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

// Every resource picture of the manifest, numbered families expanded; sounds and other files are not
// packed. A manifest the art generator would refuse ends the packer.
std::vector<Picture> ReadManifest(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const artgen::Manifest manifest = artgen::ParseManifest(text.str());
    if (!in || !manifest.error.empty()) {
        std::fprintf(stderr, "DaraPacker: %s:%s\n", path.string().c_str(), manifest.error.c_str());
        std::exit(1);
    }
    std::vector<Picture> pictures;
    for (const artgen::ArtItem& item : manifest.items) {
        if (item.IsResource() && item.kind != "tone") {
            pictures.push_back({item.resourceType, item.name, item.Option("module") == "prop",
                                item.Option("format") == "jpeg"});
        }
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
        // BITMAPs are read by the image and skin libraries as they stand: neither scrambled nor recoded.
        const bool bitmap = picture.type == "BITMAP";
        const fs::path file = fs::path(argv[2]) / picture.type / (picture.name + (bitmap ? ".bmp" : ".png"));
        const auto bytes = PictureBytes(file, picture.jpeg);
        if (bytes.empty()) {
            std::fprintf(stderr, "DaraPacker: no picture %s\n", file.string().c_str());
            return 1;
        }
        if (bitmap) {
            (picture.prop ? prop : main).push_back({picture.type, picture.name, bytes});
            continue;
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
