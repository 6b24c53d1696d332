// Stand-in tile pictures for the control tests: every strip column and every single picture has a colour
// of its own (red carries the column, green names the picture), so a pixel tells which picture and which
// face landed there. Mennick's are registered as PNG resources, Galmire's written as files.
#pragma once

#include "Mahjong/CTileResource.h"
#include "classlib/CDC.h"
#include "resources/ResourceRegistry.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Mahjong::testing {

inline constexpr int kStripBlue = 100;
inline constexpr int kPictureBlue = 0;
inline constexpr COLORREF kBackground = RGB(0, 0, 255);

// Green of each picture.
enum PictureGreen : int {
    GREEN_HAND = 10,
    GREEN_TABLE = 30,      // + 20 * direction
    GREEN_CONCEALED = 110, // + 10 * direction
    GREEN_WALL_DOUBLE = 150,
    GREEN_WALL_SINGLE = 200,
    GREEN_MARK = 250,
};

inline QRgb StripColour(int column, int green) {
    return qRgb(20 + 5 * column, green, kStripBlue);
}

inline QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QImage Strip(int columns, int width, int height, int green) {
    QImage image(columns * width, height, QImage::Format_ARGB32);
    for (int column = 0; column < columns; ++column) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setPixel(column * width + x, y, StripColour(column, green));
            }
        }
    }
    return image;
}

inline QImage Solid(int width, int height, int green) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgb(240, green, kPictureBlue));
    return image;
}

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (QApplication::instance() == nullptr) {
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
        }
    }
    void TearDown() override { m_application.reset(); }

private:
    char m_name[24] = "mahjong_common_tests";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_application;
};

inline ::testing::Environment* const g_qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Sizes of the test pictures: the table strips' tiles and the single pictures share one size.
struct PictureSizes {
    int tileWidth;
    int tileHeight;
};

// Registers Mennick's resources with tiles of the given size and loads the set.
inline bool LoadMennickPictures(PictureSizes sizes) {
    static std::deque<QByteArray> kept;
    static std::deque<std::string> names;
    static std::deque<std::vector<orvanta::resources::EmbeddedResource>> tables;
    const int columns = kMennickStyle.stripColumns;
    std::vector<std::pair<std::string, QImage>> pictures = {
        {"CARD_USER_BOTTOM", Strip(columns, 45, 72, GREEN_HAND)},
    };
    const char* tableNames[] = {"CARD_TABLE_RIGHT", "CARD_TABLE_BOTTOM", "CARD_TABLE_LEFT", "CARD_TABLE_TOP"};
    const char* concealed[] = {"CARD_USER_RIGHT", nullptr, "CARD_USER_LEFT", "CARD_USER_TOP"};
    const char* sides[] = {"RV", "BV", "LV", "TV"};
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
        pictures.emplace_back(tableNames[direction], Strip(columns, sizes.tileWidth, sizes.tileHeight,
                                                           GREEN_TABLE + 20 * direction));
        if (concealed[direction] != nullptr) {
            pictures.emplace_back(concealed[direction],
                                  Solid(sizes.tileWidth, sizes.tileHeight, GREEN_CONCEALED + 10 * direction));
        }
        pictures.emplace_back(std::string("CARD_HEAP_DOUBLE_") + sides[direction],
                              Solid(sizes.tileWidth, sizes.tileHeight, GREEN_WALL_DOUBLE + 10 * direction));
        pictures.emplace_back(std::string("CARD_HEAP_SINGLE_") + sides[direction],
                              Solid(sizes.tileWidth, sizes.tileHeight, GREEN_WALL_SINGLE + 10 * direction));
    }
    auto& table = tables.emplace_back();
    for (const auto& [name, image] : pictures) {
        const QByteArray& bytes = kept.emplace_back(Png(image));
        const auto* begin = reinterpret_cast<const unsigned char*>(bytes.constData());
        table.push_back({"PNG", names.emplace_back(name).c_str(), begin, begin + bytes.size()});
    }
    table.push_back({nullptr, nullptr, nullptr, nullptr});
    orvanta::resources::Registration registration(table.data());
    return g_TileResource.LoadTileResources(kMennickStyle);
}

// Writes Galmire's files into a folder of the test's own and loads them from there.
inline bool LoadGalmirePictures(PictureSizes sizes) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("orvanta-mahjong-" + std::to_string(::getpid()) + "-galmire");
    const auto base = folder / "Galmire" / "images" / "base";
    std::filesystem::create_directories(base);
    const int columns = kGalmireStyle.stripColumns;
    const auto save = [&](const char* file, const QImage& image) {
        image.save(QString::fromStdString((base / file).string()), "PNG");
    };
    save("HandCardBottom.png", Strip(columns, 44, 69, GREEN_HAND));
    save("OutCardBottom.png", Strip(columns, sizes.tileWidth, sizes.tileHeight, GREEN_TABLE + 20));
    save("OutCardTop.png", Strip(columns, sizes.tileWidth, sizes.tileHeight, GREEN_TABLE + 60));
    save("UserCardTop.png", Solid(sizes.tileWidth, sizes.tileHeight, GREEN_CONCEALED + 30));
    save("FaceCardFlag.png", Solid(4, 4, GREEN_MARK));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const bool loaded = g_TileResource.LoadTileResources(kGalmireStyle);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    return loaded;
}

// A memory context over a picture filled with the background.
struct Canvas {
    QImage image{1024, 720, QImage::Format_ARGB32_Premultiplied};
    CDC dc;
    Canvas() {
        dc.AttachImage(&image);
        dc.FillSolidRect(0, 0, 1024, 720, kBackground);
    }
    // The strip column shown at a point when it is of the picture with that green; -1 otherwise.
    int ColumnAt(int x, int y, int green) {
        const COLORREF pixel = dc.GetPixel(x, y);
        if (GetBValue(pixel) != kStripBlue || GetGValue(pixel) != green) {
            return -1;
        }
        return (GetRValue(pixel) - 20) / 5;
    }
    int GreenAt(int x, int y) {
        const COLORREF pixel = dc.GetPixel(x, y);
        return GetBValue(pixel) == kPictureBlue && GetRValue(pixel) == 240 ? GetGValue(pixel) : -1;
    }
};

} // namespace Mahjong::testing
