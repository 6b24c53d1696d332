/*
 * Exercises the manifest parser, the painter and the text and tone writers, mostly from one-line
 * manifests that Item parses and PaintItem or EncodeText consumes. Pictures are judged by sizes,
 * sampled pixels and differences between regions, with no stored reference images. A global test
 * environment owns the Qt application object, which has to exist before a test draws text. The
 * small pixel helpers work on inclusive boxes that must lie inside the image.
 */
#include "ArtManifest.h"
#include "ArtPainter.h"
#include "TextWriter.h"
#include "ToneWriter.h"

#include <QGuiApplication>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <memory>

using namespace artgen;

namespace {

// Keeps one QGuiApplication alive for the whole run, since Qt's fonts cannot be used without it.
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these must outlast SetUp.
        static int argc = 1;
        static char name[] = "artgen_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Destroys the application while main is still running rather than during static destruction.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

// Runs during static initialisation, so the environment is registered before the tests start;
// googletest takes ownership of the raw pointer and deletes it.
const auto* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Takes text that stands for exactly one item, so a numbered family fails here. Failures are
// recorded but do not stop the test, hence the default item for an empty list.
ArtItem Item(const std::string& line) {
    const Manifest manifest = ParseManifest(line);
    EXPECT_EQ(manifest.error, "") << line;
    EXPECT_EQ(manifest.items.size(), 1U) << line;
    return manifest.items.empty() ? ArtItem() : manifest.items.front();
}

// Red must be strong and the other two channels weak, so white, grey, black and blue pixels do not
// count.
bool IsRedInk(QRgb pixel) {
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// QRect's bottom and right are the last row and column inside it, hence the <= in both loops. The
// plain function pointer accepts a lambda only if it captures nothing.
int CountPixels(const QImage& image, const QRect& box, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

std::vector<std::uint8_t> Bytes(const QByteArray& bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

TEST(ArtManifest, ReadsKindsPlacesAndOptions) {
    const Manifest manifest =
        ParseManifest("# the table\n"
                      "\n"
                      "background file Images\\Back.jpg size=1024x768\n"
                      "button resource:BITMAP 1003 cell=80x30 states=5 label=\"开 始\"\r\n"
                      "tone resource:WAVE GAME_START duration=200\n");
    ASSERT_EQ(manifest.error, "");
    // An assertion, not an expectation, because the lines below index the list.
    ASSERT_EQ(manifest.items.size(), 3U);
    EXPECT_FALSE(manifest.items[0].IsResource());
    // Backslashes of the manifest become forward slashes. A resource is placed under its type and
    // gains an extension instead, such as .bmp for BITMAP.
    EXPECT_EQ(OutputPath(manifest.items[0]), "Images/Back.jpg");
    EXPECT_EQ(manifest.items[1].resourceType, "BITMAP");
    // The quotes keep the inner space in the value, and the "\r" that ends this line must not leak
    // into it.
    EXPECT_EQ(manifest.items[1].Option("label"), "开 始");
    EXPECT_EQ(manifest.items[1].IntOption("states", 0), 5);
    EXPECT_EQ(OutputPath(manifest.items[1]), "BITMAP/1003.bmp");
    EXPECT_EQ(OutputPath(manifest.items[2]), "WAVE/GAME_START.wav");
    EXPECT_EQ(manifest.items[2].line, 5);
}

TEST(ArtManifest, NamesTheFirstBadLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text has one fault, and the whole message is compared, line number included. The first
    // row puts a good line ahead of the bad one; a size of 0x10 is reported just like a missing
    // size.
    const Case cases[] = {
        {"picture file a.png size=10x10\nsprite file b.png size=1x1\n", "line 2: unknown kind \"sprite\""},
        {"picture disk a.png size=10x10\n", "line 1: place must be file or resource:TYPE"},
        {"picture file a.png\n", "line 1: a picture needs size=WxH or cell=WxH"},
        {"picture file a.png size=0x10\n", "line 1: a picture needs size=WxH or cell=WxH"},
        {"picture file a.png size=10x10 label=\"open\n", "line 1: unclosed quote"},
        {"picture file a.png size=10x10 loose\n", "line 1: expected key=value, got \"loose\""},
        {"picture file\n", "line 1: expected KIND PLACE NAME"},
        {"text resource:TIPS tips lines=a\n", "line 1: a text is a file"},
        {"text file tips.dat encoding=gbk\n", "line 1: a text needs lines=\"first|second\""},
        {"text file tips.dat encoding=big5 lines=a\n", "line 1: encoding must be gbk or utf-8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseManifest(c.text).error, c.error) << c.text;
    }
}

TEST(ArtPainter, CardSheetHasThirteenByFiveCells) {
    const QImage sheet = PaintItem(Item("cards file Images\\Cards.png cell=78x105"));
    ASSERT_EQ(sheet.size(), QSize(13 * 78, 5 * 105));
    // Aces are in column 0; hearts are row 2, starting at y=210, and spades row 3, starting at
    // y=315.
    const QRect aceOfHearts(0, 2 * 105, 78, 105);
    const QRect aceOfSpades(0, 3 * 105, 78, 105);
    EXPECT_GT(CountPixels(sheet, aceOfHearts, IsRedInk), 20);
    EXPECT_EQ(CountPixels(sheet, aceOfSpades, IsRedInk), 0);
    // Row 4 by default: small joker, big joker, back, then nothing.
    const QRect back(2 * 78, 4 * 105, 78, 105);
    // The default back is told by its centre being more blue than red.
    EXPECT_EQ(qBlue(sheet.pixel(back.center())) > qRed(sheet.pixel(back.center())), true);
    // Column 5 lies past the three default entries, so this point, (420, 470), must be fully
    // transparent.
    EXPECT_EQ(qAlpha(sheet.pixel(5 * 78 + 30, 4 * 105 + 50)), 0);
}

TEST(ArtPainter, CardSheetFromItsWholeSizeAndKeyedCorners) {
    const QImage sheet =
        PaintItem(Item("cards resource:BITMAP 200 size=1014x525 key=magenta row4=back,small,big"));
    // No cell is given here, so it follows from the whole: 1014 / 13 = 78 wide and 525 / 5 = 105
    // high.
    ASSERT_EQ(sheet.size(), QSize(1014, 525));
    EXPECT_EQ(sheet.pixel(0, 0), kTransparentKey);
    // (39, 52) is the middle of the first card, which must be drawn over the key.
    EXPECT_NE(sheet.pixel(39, 52), kTransparentKey);
}

TEST(ArtPainter, AKeyedGroundTakesTheNamedColour) {
    struct Case {
        const char* key;
        QRgb colour;
    };
    // A key may be a colour name or #RRGGBB, and the ground comes out fully opaque in each case.
    for (const Case& test : {Case{"magenta", kTransparentKey}, Case{"white", 0xFFFFFFFF},
                             Case{"blue", 0xFF0000FF}, Case{"#102030", 0xFF102030}}) {
        const QImage picture =
            PaintItem(Item(std::string("picture file a.png size=60x40 colour=#808080 key=") + test.key));
        // Stops before pixels of a null image are read.
        ASSERT_FALSE(picture.isNull()) << test.key;
        EXPECT_EQ(picture.pixel(0, 0), test.colour) << test.key << ": the rounded corner is ground";
        EXPECT_NE(picture.pixel(30, 20), test.colour) << test.key << ": the panel is drawn";
        EXPECT_EQ(qAlpha(picture.pixel(30, 20)), 255) << test.key;
    }
    // An unknown name gives no colour at all rather than falling back to one.
    EXPECT_FALSE(KeyColourOf(Item("picture file a.png size=6x6 key=mauve")).has_value());
}

TEST(ArtPainter, NothingDrawnTakesTheKeyColourUnlessARingIsAsked) {
    // White card faces on a white key: not one pixel inside a face may turn transparent.
    const QImage sheet = PaintItem(Item("cards resource:BITMAP 200 size=1014x525 key=white"));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.pixel(0, 0), 0xFFFFFFFF);
    // The box leaves 8 pixels on each side of the 78x105 card, clear of its rounded corners. White
    // parts of the face therefore have to be drawn in a shade that is not exactly the key.
    EXPECT_EQ(CountPixels(sheet, QRect(8, 8, 62, 89), [](QRgb pixel) { return pixel == 0xFFFFFFFF; }), 0);
    // A panel in the key colour itself is a ring: its middle stays ground.
    const QImage ring = PaintItem(Item("picture file a.png size=40x40 colour=#FFFFFF key=white label=\"\""));
    EXPECT_EQ(ring.pixel(20, 20), 0xFFFFFFFF);
    // x=1 is on the left edge, half-way down, where the ring must stand out from the ground.
    EXPECT_NE(ring.pixel(1, 20), 0xFFFFFFFF);
}

TEST(ArtPainter, AStripMayRunPastSixteenThousandPixels) {
    const QImage strip = PaintItem(Item("frames file ani/tractor.png cell=673x225 count=25"));
    // 25 cells of 673 make 16825 pixels.
    EXPECT_EQ(strip.size(), QSize(16825, 225));
    // 33 cells of 1000 make 33000 pixels, which is refused, so the width limit lies between these
    // two strips.
    EXPECT_TRUE(PaintItem(Item("frames file ani/wide.png cell=1000x10 count=33")).isNull());
}

TEST(ArtPainter, CardSheetRowFourTakesMarkedBacks) {
    const QImage sheet = PaintItem(Item(
        "cards resource:BITMAP 178 size=910x475 key=magenta row4=small,big,back,grey,cracked,framed,looked"));
    ASSERT_EQ(sheet.size(), QSize(910, 475));
    // Cells are 910 / 13 = 70 by 475 / 5 = 95. The point is midway across but 30 rows down, a
    // little above the true middle at 47.
    const auto cellCentre = [](int column) { return QPoint(column * 70 + 35, 4 * 95 + 30); };
    const QRgb plain = sheet.pixel(cellCentre(2));
    const QRgb grey = sheet.pixel(cellCentre(3));
    EXPECT_GT(qBlue(plain), qRed(plain)) << "the plain back is blue";
    EXPECT_EQ(qRed(grey), qBlue(grey)) << "the grey back is grey";
    // Compares two cells of row 4 pixel by pixel and stops at the first difference. The 5 pixels
    // along each edge are left out, so a difference found lies inside the card.
    const auto differs = [&](int a, int b) {
        for (int y = 4 * 95 + 5; y < 5 * 95 - 5; ++y) {
            for (int x = 5; x < 65; ++x) {
                if (sheet.pixel(a * 70 + x, y) != sheet.pixel(b * 70 + x, y)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(differs(3, 4)) << "the cracked back differs from the grey one";
    EXPECT_TRUE(differs(2, 5)) << "the framed back differs from the plain one";
    EXPECT_TRUE(differs(2, 6)) << "the looked back differs from the plain one";
    // The two marked backs must also be distinct from each other, not just from the plain one.
    EXPECT_TRUE(differs(5, 6));
}

TEST(ArtPainter, StripsAreAsWideAsTheirCells) {
    struct Case {
        const char* line;
        QSize size;
    };
    // Where chars is absent a digits strip has ten cells. The third row has 12 characters but only
    // 11 widths, so the last one falls back to the cell width: 10 * 18 + 16 + 18 = 214. The button
    // given by its whole size keeps that size.
    const Case cases[] = {
        {"digits file Images\\Num.png cell=12x18 chars=0123456789+-x.", QSize(14 * 12, 18)},
        {"digits file Images\\Num.png cell=12x18", QSize(10 * 12, 18)},
        {"digits file Images\\Num.png cell=18x20 chars=0123456789+- widths=18,18,18,18,18,18,18,18,18,18,16",
         QSize(10 * 18 + 16 + 18, 20)},
        {"frames file Anim\\Cent.png cell=430x320 count=21", QSize(21 * 430, 320)},
        {"button resource:BITMAP 301 cell=60x24 states=4", QSize(240, 24)},
        {"button resource:BITMAP 301 size=300x24", QSize(300, 24)},
        {"frames file Anim\\Bomb.png cell=50x40 count=6", QSize(300, 40)},
        {"grid file Images\\Tiles.png cell=30x40 cols=9 rows=4", QSize(270, 160)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaintItem(Item(c.line)).size(), c.size) << c.line;
    }
}

TEST(ArtPainter, ButtonStatesDiffer) {
    const QImage strip = PaintItem(Item("button resource:BITMAP 301 cell=60x24 states=4 label=OK"));
    // x=3 at half height is on the button's face near its left edge, away from the label. Later
    // states are the same point moved on by 60 pixels each.
    const QRgb normal = strip.pixel(3, 12);
    const QRgb hover = strip.pixel(60 + 3, 12);
    const QRgb pressed = strip.pixel(120 + 3, 12);
    const QRgb disabled = strip.pixel(180 + 3, 12);
    EXPECT_GT(qGray(hover), qGray(normal));
    EXPECT_LT(qGray(pressed), qGray(normal));
    // Equal red and blue is taken as the sign of a greyed-out face.
    EXPECT_EQ(qRed(disabled), qBlue(disabled));
}

TEST(ArtPainter, TheSameItemDrawsTheSamePicture) {
    const ArtItem item = Item("background file Images\\Back.jpg size=320x200 label=桌面");
    // Two separate paintings must match exactly, so a picture may depend on nothing but its item.
    EXPECT_EQ(PaintItem(item), PaintItem(item));
    // A tone parses as an item but has no picture.
    EXPECT_TRUE(PaintItem(Item("tone file Sound\\a.wav")).isNull());
}

TEST(ToneWriter, WavHoldsTheWholeTone) {
    const auto wav = EncodeTone({440, 200}, ".wav", 1);
    const std::size_t samples = kToneSampleRate / 5;
    // 200 ms is a fifth of a second, 4410 samples; two bytes each after a 44-byte header make 8864
    // bytes.
    ASSERT_EQ(wav.size(), 44 + 2 * samples);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    const auto tone = ToneSamples({440, 200});
    EXPECT_EQ(tone.front(), 0); // faded in
    // The peak level is 12000, so passing 10000 shows the tone reaches nearly full strength
    // between its fades.
    EXPECT_GT(*std::max_element(tone.begin(), tone.end()), 10000);
}

TEST(ToneWriter, EncodesOggAndMp3Deterministically) {
    const auto ogg = EncodeTone({660, 300}, ".ogg", 42);
    ASSERT_GT(ogg.size(), 100U);
    EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
    // The serial is written into the Ogg pages, so equal bytes need the same serial as well as the
    // same tone.
    EXPECT_EQ(EncodeTone({660, 300}, ".ogg", 42), ogg);

    const auto mp3 = EncodeTone({660, 300}, ".mp3", 42);
    ASSERT_GT(mp3.size(), 100U);
    EXPECT_EQ(mp3[0], 0xFF); // frame sync
    // With 0xFF before it, these three top bits complete the eleven set bits that open an MPEG
    // frame, so the data starts directly with a frame.
    EXPECT_EQ(mp3[1] & 0xE0, 0xE0);
    EXPECT_EQ(EncodeTone({660, 300}, ".mp3", 42), mp3);

    EXPECT_TRUE(EncodeTone({660, 300}, ".flac", 42).empty());
}

TEST(TextWriter, WritesTheLinesInTheirEncodingWithCrLf) {
    const ArtItem gbk = Item("text file Corlith\\properties\\tips.dat encoding=gbk lines=\"第一条|第二 条\"");
    EXPECT_EQ(OutputPath(gbk), "Corlith/properties/tips.dat");
    QStringEncoder encoder("GBK");
    // The expected bytes come from the same Qt encoder, so this checks the line breaks and the
    // choice of encoding rather than the GBK table.
    EXPECT_EQ(EncodeText(gbk), Bytes(encoder.encode(u"第一条\r\n第二 条\r\n")));

    const ArtItem utf8 = Item("text file tips.dat lines=\"第一条|\"");
    // A closing bar starts one more, empty line, hence the second CRLF.
    EXPECT_EQ(EncodeText(utf8), Bytes(QByteArray("第一条\r\n\r\n")));
    // Empty text is a success holding zero bytes, distinct from the nullopt of a failed encoding.
    EXPECT_EQ(EncodeText(Item("text file tips.dat lines=\"\"")), std::vector<std::uint8_t>());
}

TEST(TextWriter, ALineGbkCannotHoldFails) {
    // GBK has no code for the emoji, and one such character rejects the whole text; UTF-8 takes
    // the same line.
    EXPECT_FALSE(EncodeText(Item("text file tips.dat encoding=gbk lines=\"fish 🐟\"")));
    EXPECT_TRUE(EncodeText(Item("text file tips.dat encoding=utf-8 lines=\"fish 🐟\"")));
}

namespace {

// Each channel may be off by up to 23, and faint edge pixels are ruled out by their alpha, so only
// solid ink counts.
bool NearColour(QRgb pixel, QRgb colour) {
    return qAlpha(pixel) > 200 && std::abs(qRed(pixel) - qRed(colour)) < 24 &&
           std::abs(qGreen(pixel) - qGreen(colour)) < 24 && std::abs(qBlue(pixel) - qBlue(colour)) < 24;
}

// The rows and columns of the box that hold a pixel of the colour.
QRect InkBounds(const QImage& image, const QRect& box, QRgb colour) {
    // Starts as a null rectangle, which the union ignores, so the first hit sets the bounds.
    // Without a hit it stays null with zero height, and the digit test then fails on its height
    // check.
    QRect bounds;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (NearColour(image.pixel(x, y), colour)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Compares exact values, alpha included, with the top left pixel, so even a faint trace of a label
// breaks uniformity.
bool Uniform(const QImage& image, const QRect& box) {
    const QRgb first = image.pixel(box.topLeft());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (image.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(ArtPainter, DigitGlyphsFillTheirCellsInTheStripsColour) {
    struct Case {
        const char* line;
        QRgb colour;
    };
    // The second strip names no colour, so its ink must be near the default yellow.
    const Case cases[] = {{"digits file Images\\Num.png cell=17x20 colour=#30E0FF", qRgb(0x30, 0xE0, 0xFF)},
                          {"digits file Images\\Num.png cell=11x16", qRgb(255, 220, 40)}};
    for (const Case& c : cases) {
        const QImage strip = PaintItem(Item(c.line));
        // Without chars the strip holds the ten digits, so a tenth of its width is one cell.
        const int cellWidth = strip.width() / 10;
        for (int digit = 0; digit < 10; ++digit) {
            const QRect cell(digit * cellWidth, 0, cellWidth, strip.height());
            const QRect ink = InkBounds(strip, cell, c.colour);
            // Glyphs may fall short of the cell by 6 rows: at least 14 of 20, or 10 of 16. The
            // width bound is loose, 4 of 17 or 2 of 11, as a "1" is narrow.
            EXPECT_GE(ink.height(), strip.height() - 6) << c.line << " digit " << digit;
            EXPECT_GE(ink.width(), cellWidth / 4) << c.line << " digit " << digit;
            EXPECT_TRUE(cell.contains(ink)) << c.line << " digit " << digit;
        }
    }
}

TEST(ArtPainter, APanelsCornerLabelAndCaptionsLeaveItsMiddleFree) {
    const QImage corner =
        PaintItem(Item("picture file Images\\Result.png size=200x100 labelplace=corner label=结算"));
    // The box spans x 30 to 169 and y 25 to 84, leaving out the border and the corner strip.
    EXPECT_TRUE(Uniform(corner, QRect(30, 25, 140, 60))) << "nothing across the middle";
    EXPECT_FALSE(Uniform(corner, QRect(1, 1, 30, 14))) << "the label in the top left corner";
    const QImage middle = PaintItem(Item("picture file Images\\Result.png size=200x100 label=结算"));
    // The same box with the default label place must hold ink, which shows that the check above
    // can fail.
    EXPECT_FALSE(Uniform(middle, QRect(30, 25, 140, 60)));

    // Captions are text@x,y entries split by bars. The label is empty so that the only ink in the
    // probed boxes can come from captions, and each box starts at its caption's own point.
    const QImage captioned = PaintItem(
        Item("picture file Images\\Result.png size=200x100 label=\"\" captions=\"底分@20,40|倍数@120,70\""));
    EXPECT_FALSE(Uniform(captioned, QRect(20, 40, 30, 16)));
    EXPECT_FALSE(Uniform(captioned, QRect(120, 70, 30, 16)));
    EXPECT_TRUE(Uniform(captioned, QRect(60, 40, 50, 16))) << "between the captions";
    EXPECT_TRUE(Uniform(captioned, QRect(20, 5, 160, 30))) << "above them";
}

TEST(ArtManifest, ANumberedFamilyStandsForOneItemANumber) {
    const Manifest manifest =
        ParseManifest("frames file Show\\{1..3}\\0.png cell=20x10 count=2 label=\"角色{n}\"\n"
                      "picture file plain.png size=4x4\n");
    ASSERT_EQ(manifest.error, "");
    ASSERT_EQ(manifest.items.size(), 4U);
    // {1..3} in the name yields three items in rising order, {n} in an option takes the same
    // number, and all three keep the source line they came from.
    for (int n = 1; n <= 3; ++n) {
        const ArtItem& item = manifest.items[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(item.name, "Show\\" + std::to_string(n) + "\\0.png");
        EXPECT_EQ(item.Option("label"), "角色" + std::to_string(n));
        EXPECT_EQ(item.line, 1);
    }
    EXPECT_EQ(manifest.items[3].name, "plain.png");
    // In turn: a range that runs backwards, one without an end, one with a single dot, one that is
    // too large and one that starts with no number. Only the presence of an error is checked, not
    // its words.
    for (const char* bad : {"tone file a{3..1}.wav", "tone file a{1..}.wav", "tone file a{1.2}.wav",
                            "tone file a{0..5000}.wav", "tone file a{x..2}.wav"}) {
        EXPECT_NE(ParseManifest(bad).error, "") << bad;
    }
}

TEST(ArtPainter, CardSheetRowFourTakesASecondBackAndTheDragMark) {
    // The 13 names fill the row: the two backs take columns 2 and 3, blanks 4 to 11, and the mark
    // column 12.
    const QImage sheet = PaintItem(Item("cards resource:PNG GAME_CARD cell=80x105 "
                                        "row4=small,big,back,back2,blank,blank,blank,blank,blank,blank,"
                                        "blank,blank,mark"));
    ASSERT_EQ(sheet.size(), QSize(13 * 80, 5 * 105));
    const auto centre = [](int column) { return QPoint(column * 80 + 40, 4 * 105 + 52); };
    const QRgb first = sheet.pixel(centre(2));
    const QRgb second = sheet.pixel(centre(3));
    EXPECT_GT(qBlue(first), qRed(first)) << "the first design is blue";
    EXPECT_GT(qRed(second), qBlue(second)) << "the second is red";
    const QRgb mark = sheet.pixel(centre(12));
    // The mark has to be translucent, neither absent nor solid, while the blank beside it stays
    // fully clear.
    EXPECT_GT(qAlpha(mark), 0);
    EXPECT_LT(qAlpha(mark), 255) << "the mark lets the card under it show";
    EXPECT_EQ(qAlpha(sheet.pixel(centre(11))), 0);
}
