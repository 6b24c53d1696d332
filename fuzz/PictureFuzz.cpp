// The image library's loaders fed any bytes, as a picture file beside the program or as a resource
// compiled into it: a bad picture is null and draws nothing; a good one draws.
#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "resources/ResourceRegistry.h"
#include "testing/SessionFuzz.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <string>

namespace {

// A small memory context to draw a loaded picture into, which decodes it.
void DrawBoth(CPngImage& png, CBitImage& bitmap) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, 64, 64);
    CBitmap* original = dc.SelectObject(&canvas);
    png.DrawImage(&dc, 0, 0);
    png.AlphaDrawImage(&dc, 4, 4, 40, 40, 3, 3, 128);
    bitmap.BitBlt(dc.GetSafeHdc(), 0, 0);
    bitmap.TransDrawImage(&dc, 2, 2, RGB(255, 0, 255));
    dc.SelectObject(original);
}

const std::u16string& PictureFile() {
    static const std::u16string path =
        (QDir::tempPath() +
         QStringLiteral("/orvanta_picture_fuzz_%1.bin").arg(QCoreApplication::applicationPid()))
            .toStdU16String();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvanta::testing::EnsureFuzzApplication();
    const orvanta::resources::EmbeddedResource table[] = {{"PNG", "FUZZ", data, data + size},
                                                          {"BITMAP", "9001", data, data + size},
                                                          {nullptr, nullptr, nullptr, nullptr}};
    const orvanta::resources::Registration registration(table);
    {
        CPngImage png;
        CBitImage bitmap;
        png.LoadImageW(nullptr, u"FUZZ");
        bitmap.LoadFromResource(nullptr, 9001U);
        DrawBoth(png, bitmap);
    }
    QFile file(QString::fromStdU16String(PictureFile()));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        file.close();
        CPngImage png;
        CBitImage bitmap;
        png.LoadImageW(reinterpret_cast<LPCWSTR>(PictureFile().c_str()));
        bitmap.Load(reinterpret_cast<LPCWSTR>(PictureFile().c_str()));
        DrawBoth(png, bitmap);
    }
    return 0;
}
