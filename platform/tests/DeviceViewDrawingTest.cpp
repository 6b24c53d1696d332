// A device view's own drawing: pictures over the view and outlined text.
#include "TestFolder.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include "tovrel/CTovrelViewD3D.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using orvanta::testing::TableHarness;

class DeviceViewDrawing : public ::testing::Test {
protected:
    // Opens a scene and clears it to black, so each test draws at once and any pixel that is not 0
    // in At() was drawn by the view. TearDown closes the scene.
    void SetUp() override {
        ASSERT_TRUE(harness.Start());
        view = dynamic_cast<CTovrelViewD3D*>(harness.View());
        ASSERT_NE(view, nullptr);
        device = view->Device();
        device->BeginScene();
        device->Clear(0xFF000000);
    }
    void TearDown() override { device->EndScene(); }

    // A 30 x 20 picture: red with a green top left pixel, so each tile's corner shows.
    void LoadTile() {
        QImage tile(30, 20, QImage::Format_ARGB32);
        tile.fill(QColor(200, 0, 0));
        tile.setPixel(0, 0, qRgb(0, 200, 0));
        const auto file = (folder.Path() / "tile.png").string();
        ASSERT_TRUE(tile.save(QString::fromStdString(file)));
        // Widens byte by byte, which keeps the path intact as long as it is plain ASCII.
        const std::u16string path(file.begin(), file.end());
        ASSERT_TRUE(texture.LoadImageW(device, reinterpret_cast<LPCWSTR>(path.c_str()), 0));
    }
    // Drops the alpha byte, so opaque black compares as 0.
    QRgb At(int x, int y) const { return device->BackBuffer().pixel(x, y) & 0xFFFFFF; }

    Sample::CClientApp app{8, true};
    // Takes the app by reference, so the app must be declared before it and be destroyed after it.
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
    CTovrelViewD3D* view = nullptr;
    CD3DDevice* device = nullptr;
    TestFolder folder;
    CD3DTexture texture;
};

// Mode 0 repeats the tile every 30 pixels across and 20 down. Green corners therefore fall on (0,
// 0), (30, 0) and (60, 40), while (31, 1) lies inside a tile and is red; 200 is 0xC8.
TEST_F(DeviceViewDrawing, TiledPictureCoversTheViewFromItsCorner) {
    LoadTile();
    view->DrawViewImage(device, texture, 0);
    const int w = device->GetWidth();
    const int h = device->GetHeight();
    EXPECT_EQ(At(0, 0), 0x00C800U);
    EXPECT_EQ(At(30, 0), 0x00C800U);
    EXPECT_EQ(At(60, 40), 0x00C800U);
    EXPECT_EQ(At(31, 1), 0xC80000U);
    EXPECT_EQ(At(w - 1, h - 1), 0xC80000U) << "the last tiles are cut at the view's edge";
}

TEST_F(DeviceViewDrawing, CentredPictureDrawsOnce) {
    LoadTile();
    view->DrawViewImage(device, texture, 1);
    // Half of the space left over on each axis gives the corner. The tile's last pixel is then 29
    // right and 19 down of it, and the pixel just left of it stays black.
    const int x = (device->GetWidth() - 30) / 2;
    const int y = (device->GetHeight() - 20) / 2;
    EXPECT_EQ(At(x, y), 0x00C800U);
    EXPECT_EQ(At(x + 29, y + 19), 0xC80000U);
    EXPECT_EQ(At(x - 1, y), 0U);
    EXPECT_EQ(At(0, 0), 0U);
}

TEST_F(DeviceViewDrawing, NullPictureDrawsNothing) {
    // The texture was never loaded in this test.
    view->DrawViewImage(device, texture, 0);
    EXPECT_EQ(At(0, 0), 0U);
}

TEST_F(DeviceViewDrawing, OutlinedTextHasItsOutlineAroundTheText) {
    const CRect box(10, 10, 110, 40);
    view->DrawTextString(device, u"WWW", box, DT_LEFT | DT_TOP, 0xFFFFFFFF, 0xFF0000FF);
    int text = 0;
    int outline = 0;
    // Scans beyond the box on the right and below, so that spilled drawing is seen. Only pure
    // white and pure blue are counted; blended edge pixels still have to pass the position check.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 130; ++x) {
            const QRgb pixel = At(x, y);
            text += pixel == 0xFFFFFFU;
            outline += pixel == 0x0000FFU;
            if (pixel != 0) {
                // PtInRect leaves out the right and bottom edges, so x may run from 10 to 109 and
                // y from 10 to 39. The outline may add only column 9 or row 9.
                EXPECT_TRUE(box.PtInRect(CPoint(x, y)) || x == box.left - 1 || y == box.top - 1)
                    << "nothing past the outline's pixel around the box at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(text, 0);
    EXPECT_GT(outline, 0) << "the outline shows around the strokes";
}

TEST_F(DeviceViewDrawing, OutlinedTextTakesTheFontGiven) {
    auto logFont = ZeroedRecord<LOGFONTW>();
    // A negative height asks for the character height in pixels, not the cell height.
    logFont.lfHeight = -30;
    CD3DFont big;
    big.CreateFontW(logFont, 128);
    view->DrawTextString(device, u"I", CRect(0, 0, 100, 100), DT_LEFT | DT_TOP, 0xFFFFFFFF, 0xFF0000FF, &big);
    int lowest = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (At(x, y) == 0xFFFFFFU) {
                // Rows are visited from top to bottom, so the last assignment leaves the lowest
                // white row, or -1 if there was none.
                lowest = y;
            }
        }
    }
    EXPECT_GT(lowest, 15) << "a 30-pixel letter reaches further down than the 12-pixel default";
}

} // namespace
