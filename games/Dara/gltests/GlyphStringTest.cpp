// Glyph-strip text on a real context: alignment, skipped characters, the cut of long texts and the tip
// entries of cut texts.
#include "CGlTextureStore.h"
#include "GlScene.h"
#include "classlib/Process.h"

#include <QPainter>

namespace Dara {
namespace {

// Draws number texts from a strip of glyph pictures and reads back which glyph landed in which
// cell. A character's position in this set is its glyph index in the strip, so '+' is 10 and '.'
// is 13. Each glyph has its own colour, which lets the helpers turn pixels into indices. The store
// cuts long texts and keeps an entry with a tip box for each cut one, until a prune finds it not
// drawn since the last prune. Texts read through the helpers have to be drawn at y 20.
constexpr const char16_t* Charset = u"0123456789+-x.";
constexpr int GlyphWidth = 10;
constexpr int GlyphHeight = 16;

// Glyph j is a solid block of red 15 x (j + 1), so a pixel tells which glyph was drawn.
QRgb GlyphColour(int j) {
    // The last glyph reaches 15 x 14 = 210, within a byte, and neighbours differ by 15, far more
    // than the tolerance of 4 used when reading.
    return qRgb(15 * (j + 1), 0, 200);
}

class GlyphStringTest : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        // In place before the store is constructed and cleared only after it is gone.
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
        QImage strip(GlyphWidth * 14, GlyphHeight, QImage::Format_ARGB32);
        for (int j = 0; j < 14; ++j) {
            QPainter(&strip).fillRect(j * GlyphWidth, 0, GlyphWidth, GlyphHeight, QColor(GlyphColour(j)));
        }
        module = std::make_unique<PictureModule>(
            folder.Path() / "Strip.dat",
            std::vector<orvanta::resources::ModuleEntry>{{"T", "STRIP", EncodePicture(strip)}});
        ASSERT_TRUE(texture.LoadImageResource(&device, module->Handle(), u"STRIP", u"T", 4));
        store = std::make_unique<CGlTextureStore>();
    }
    void TearDown() override {
        // The store goes before the path override is cleared and before the base class tears the
        // scene down.
        store.reset();
        SetModuleFileNameOverride(nullptr);
        GlScene::TearDown();
    }
    // The glyph index drawn in cell i of a text drawn at (x, 20), or -1 for the background.
    int GlyphAt(int x, int cell) const {
        // Samples the middle of the cell, 5 right and 8 down from its corner, away from edges
        // where neighbouring glyphs could mix.
        const QRgb pixel = Pixel(x + cell * GlyphWidth + GlyphWidth / 2, 20 + GlyphHeight / 2);
        for (int j = 0; j < 14; ++j) {
            if (Near(pixel, GlyphColour(j), 4)) {
                return j;
            }
        }
        // Also the answer for a colour that belongs to no glyph, so a blended pixel reads as
        // background.
        return -1;
    }
    std::vector<int> Cells(int x, int count) const {
        std::vector<int> cells;
        for (int i = 0; i < count; ++i) {
            cells.push_back(GlyphAt(x, i));
        }
        return cells;
    }

    TestFolder folder;
    std::u16string program;
    std::unique_ptr<PictureModule> module;
    CGlTexture texture;
    std::unique_ptr<CGlTextureStore> store;
};

TEST_F(GlyphStringTest, AlignmentMovesTheTextAndUnknownCharactersLeaveNoGap) {
    // The x passed in with its alignment, and the x where the first glyph should then appear.
    struct Case {
        int align;
        int x;
        int firstCell;
    };
    // Five characters of 10 make a width of 50: align 0 starts at 100, align 1 at 100 - 25 = 75
    // and align 2 at 100 - 50 = 50.
    for (const Case& c : {Case{0, 100, 100}, Case{1, 100, 75}, Case{2, 100, 50}}) {
        // The three texts overlap, so glyphs of the case before would otherwise be read again.
        device.ClearFrame();
        CGlTextureStore::DrawGlyphString(&device, &texture, Charset, u"1a2?3", c.x, 20, c.align, 255);
        Present();
        // The five characters place the text; the two not in the set draw nothing and leave no gap.
        EXPECT_EQ(Cells(c.firstCell, 4), (std::vector<int>{1, 2, 3, -1})) << "align " << c.align;
        EXPECT_EQ(GlyphAt(c.firstCell, -1), -1);
    }
}

TEST_F(GlyphStringTest, AClippedTextOverTheLimitShowsTwoDotsAndKeepsATip) {
    store->DrawGlyphStringClipped(&device, &texture, Charset, u"12+34+56", 40, 20, 0, 255, 5);
    Present();
    // With a limit of 5, the first 5 - 2 = 3 glyphs stay and two dots fill the rest, so a cut text
    // is exactly as wide as the limit.
    EXPECT_EQ(Cells(40, 6), (std::vector<int>{1, 2, 10, 13, 13, -1}));
    auto& tips = store->GetTextTips();
    ASSERT_EQ(tips.size(), 1u);
    const ClippedTextEntry& entry = tips.begin()->second;
    EXPECT_EQ(entry.fullText, u"12+34+56");
    // The tip area covers the five cells drawn, x 40 to 90, not the eight characters of the full
    // text.
    EXPECT_EQ(CRect(entry.rect), CRect(40, 20, 40 + 5 * GlyphWidth, 20 + GlyphHeight));
    EXPECT_EQ(entry.texture, &texture);
    ASSERT_NE(entry.tip, nullptr);
    CString key;
    // The key is the texture's address and the position. The text is not part of it, so a new
    // number at the same place updates the same entry.
    key.Format(u"%I64d:%d:%d", static_cast<long long>(reinterpret_cast<std::intptr_t>(&texture)), 40, 20);
    EXPECT_EQ(tips.begin()->first, std::u16string(static_cast<LPCWSTR>(key)));
}

TEST_F(GlyphStringTest, ATextWithinTheLimitKeepsNoTip) {
    store->DrawGlyphStringClipped(&device, &texture, Charset, u"12+34", 40, 20, 0, 255, 5);
    Present();
    // Five characters against a limit of 5: the cut starts only above the limit.
    EXPECT_EQ(Cells(40, 5), (std::vector<int>{1, 2, 10, 3, 4}));
    EXPECT_TRUE(store->GetTextTips().empty());
}

TEST_F(GlyphStringTest, ARedrawnCutTextReplacesItsFullTextAndAnUndrawnOneIsPruned) {
    store->DrawGlyphStringClipped(&device, &texture, Charset, u"1234567", 0, 0, 0, 255, 4);
    // Same texture and place as the line before, so it overwrites that entry instead of adding
    // one.
    store->DrawGlyphStringClipped(&device, &texture, Charset, u"99999999", 0, 0, 0, 255, 4);
    store->DrawGlyphStringClipped(&device, &texture, Charset, u"7777777", 0, 60, 0, 255, 4);
    // A reference to the store's own container, so the sizes checked later follow each prune.
    auto& tips = store->GetTextTips();
    ASSERT_EQ(tips.size(), 2u);
    const CNumberTip* kept = nullptr;
    for (const auto& [key, entry] : tips) {
        if (entry.rect.top == 0) {
            EXPECT_EQ(entry.fullText, u"99999999");
            // Kept for comparing addresses only, to see whether the entry still has the same box.
            kept = entry.tip.get();
        }
    }
    // Counted while both entries have their boxes, as the base for the drop by one at the end.
    const int boxes = PopupBoxList().GetCount();
    store->PruneTextTips(); // both were drawn this frame
    EXPECT_EQ(tips.size(), 2u);
    // Marks this entry as drawn again after the first prune; the entry at y 60 gets no such draw.
    store->DrawGlyphStringClipped(&device, &texture, Charset, u"1234567", 0, 0, 0, 255, 4);
    store->PruneTextTips(); // the one at y 60 was not drawn since
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips.begin()->second.tip.get(), kept) << "the tip box lives on with its entry";
    EXPECT_EQ(PopupBoxList().GetCount(), boxes - 1) << "the pruned entry's box is gone";
}

TEST_F(GlyphStringTest, TheScaledFormScalesTheDestinationAndCutsLikeTheClippedOne) {
    // Each glyph becomes 20 wide, so four take 80 and, right-aligned at 200, begin at 120. Their
    // middles are at 130, 150, 170 and 190.
    CGlTextureStore::DrawGlyphStringScaled(&device, &texture, Charset, u"12345678", 200, 20, 2.0, 2, 255, 4);
    Present();
    // Four glyphs 20 px wide right-aligned at 200: 1, 2 and two dots.
    const int y = 20 + GlyphHeight;
    EXPECT_TRUE(Near(Pixel(130, y), GlyphColour(1), 4));
    EXPECT_TRUE(Near(Pixel(150, y), GlyphColour(2), 4));
    EXPECT_TRUE(Near(Pixel(170, y), GlyphColour(13), 4));
    EXPECT_TRUE(Near(Pixel(190, y), GlyphColour(13), 4));
    // Just right of the text's end at 200; x 115 below is just left of its start.
    EXPECT_TRUE(Near(Pixel(205, y), qRgb(0, 0, 0), 4));
    EXPECT_TRUE(Near(Pixel(115, y), qRgb(0, 0, 0), 4));
}

} // namespace
} // namespace Dara
