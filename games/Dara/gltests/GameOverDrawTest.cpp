// The settlement window drawn: each cell shows kind 11 - i, its amount in 64 bits, cut past 8 glyphs.
#include "CGameOverWindow.h"
#include "ProgramFolderScene.h"

#include <QPainter>

namespace Dara {
namespace {

// Packs a grey background and a strip of 14 glyphs, each in its own colour, into a module, so that
// one pixel per glyph tells which digit the window drew. The fixture writes the module before the
// store loads from it. A drawing test then hands over counts and values, draws, presents, and
// turns pixels back into glyph indices.
constexpr int GlyphWidth = 10;

// Red runs from 15 to 210 in steps of 15, so with the tolerance of 4 in Glyphs a pixel matches one
// index at most, and the grey background matches none.
QRgb GlyphColour(int j) {
    return qRgb(15 * (j + 1), 0, 200);
}

class GameOverDrawTest : public ProgramFolderScene {
protected:
    void SetUp() override {
        ProgramFolderScene::SetUp();
        QImage back(700, 420, QImage::Format_ARGB32);
        back.fill(QColor(30, 30, 30));
        QImage strip(GlyphWidth * 14, 16, QImage::Format_ARGB32);
        for (int j = 0; j < 14; ++j) {
            QPainter(&strip).fillRect(j * GlyphWidth, 0, GlyphWidth, 16, QColor(GlyphColour(j)));
        }
        WriteModule("DaraResources.dat", {{"OVER", "OVER_WINDOWS", EncodePicture(back)},
                                          {"OVER", "OVER_NUMBER", EncodePicture(strip)}});
        LoadTheStore();
    }
    // Glyph indices of the cell text at (x, y), up to count cells; -1 for none.
    std::vector<int> Glyphs(int x, int y, int count) const {
        std::vector<int> found;
        for (int i = 0; i < count; ++i) {
            const QRgb pixel = Pixel(x + GlyphWidth * i + GlyphWidth / 2, y + 8);
            int glyph = -1;
            for (int j = 0; j < 14; ++j) {
                if (Near(pixel, GlyphColour(j), 4)) {
                    glyph = j;
                }
            }
            found.push_back(glyph);
        }
        return found;
    }
};

TEST_F(GameOverDrawTest, CellsRunFromKindElevenDownAndLongAmountsAreCut) {
    DWORD counts[14] = {};
    DWORD values[14] = {};
    counts[11] = 3;
    values[11] = 7;
    counts[8] = 100000;
    values[8] = 100000; // 10^10 does not fit 32 bits
    counts[12] = counts[13] = 9;
    values[12] = values[13] = 9;
    CGameOverWindow over;
    CRect none;
    ASSERT_TRUE(over.Create(&none, 0, CGameOverWindow::WindowId, &device, nullptr));
    over.SetResult(counts, values, 0, 0, 0, 0, 0);
    EXPECT_EQ(over.CellAmountText(8), u"x10000000000");
    EXPECT_EQ(over.CellAmountText(12), u"x81");
    over.OnDraw(&device, -60, -60);
    Present();
    SaveFrame("/tmp/dara/gameover_cells.png");
    // Glyph 12 is the x and 0 to 9 are the digits: 3 * 7 gives x21, then background.
    EXPECT_EQ(Glyphs(64, 47, 4), (std::vector<int>{12, 2, 1, -1})) << "cell 0: kind 11";
    EXPECT_EQ(Glyphs(64, 109, 3), (std::vector<int>{12, 0, -1})) << "cell 1: kind 10";
    // x10000000000 has 12 glyphs: the first six are drawn, glyph 13 twice closes the 8 places, and
    // the ninth reads as background.
    EXPECT_EQ(Glyphs(212, 47, 9), (std::vector<int>{12, 1, 0, 0, 0, 0, 13, 13, -1})) << "cell 3: kind 8, cut";
    EXPECT_EQ(GetTextureStore()->GetTextTips().size(), 1u) << "the cut amount keeps its tip";
    over.Destroy();
}

TEST_F(GameOverDrawTest, TheNetResultIsGainLessBothSpendings) {
    const DWORD zero[14] = {};
    CGameOverWindow over;
    // 100 - 250 - 30 = -180; the 7 and the 5 do not enter.
    over.SetResult(zero, zero, 100, 250, 30, 7, 5);
    EXPECT_EQ(over.NetResult(), -180);
}

} // namespace
} // namespace Dara
