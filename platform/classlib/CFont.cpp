/*
 * Keeps logical fonts and translates them into QFont. CreateFont and CreatePointFont both fill a
 * LOGFONTW and go through CreateFontIndirect, which stores the copy and marks the object created.
 * QFontFromLogFont does the translation separately, resolving the family first and then the size,
 * the style and the stretch. The family and the cell ratio come from static caches that fill on
 * demand and last as long as the process.
 */
#include "CFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

const QString FallbackFamily = QStringLiteral("WenQuanYi Micro Hei");
constexpr int DefaultPixelSize = 12;
constexpr int PointsToPixelsDpi = 96;

QString FaceOf(const LOGFONTW& logFont) {
    // The search is bounded by the array, so a face that fills it without a terminating zero is
    // still read correctly.
    const auto* end = std::find(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
    return QString::fromUtf16(logFont.lfFaceName, end - std::begin(logFont.lfFaceName));
}

// The machine's family for a requested face; looked up once per face.
QString ResolvedFamily(const QString& face) {
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(face);
    if (found != resolved.constEnd()) {
        return *found;
    }
    const QString family = !face.isEmpty() && QFontDatabase::hasFamily(face) ? face : FallbackFamily;
    // The fallback is cached under the missing face too, so a family installed later is not picked
    // up for a face already asked for.
    resolved.insert(face, family);
    return family;
}

// Pixel size per pixel of cell height (ascent + descent), per family.
double EmPerCellPixel(const QFont& font) {
    static QHash<QString, double> ratios;
    const auto found = ratios.constFind(font.family());
    if (found != ratios.constEnd()) {
        return *found;
    }
    constexpr int probeSize = 100;
    QFont probe(font);
    probe.setPixelSize(probeSize);
    // QFont is sized by its em, but a positive height means the whole cell. If the probe has
    // ascent 95 and descent 25, the ratio is 100 / 120, and a cell height of 24 becomes 20 pixels.
    const double cell = QFontMetricsF(probe).ascent() + QFontMetricsF(probe).descent();
    const double ratio = cell > 0 ? probeSize / cell : 1.0;
    ratios.insert(font.family(), ratio);
    return ratio;
}

int PixelSizeFor(const QFont& font, LONG height) {
    if (height < 0) {
        return std::max(1, -height);
    }
    if (height == 0) {
        return DefaultPixelSize;
    }
    // At least 1, since QFont does not accept a pixel size of 0.
    return std::max(1, static_cast<int>(std::lround(height * EmPerCellPixel(font))));
}

QFont::Weight WeightFor(LONG weight) {
    // Caught before the clamp, which would otherwise turn "don't care" into FW_THIN. Other weights
    // are cast directly, which relies on QFont::Weight using the same scale as the FW_ values.
    if (weight == FW_DONTCARE) {
        return QFont::Normal;
    }
    return static_cast<QFont::Weight>(std::clamp<LONG>(weight, FW_THIN, FW_HEAVY));
}

QFont::StyleStrategy StrategyFor(BYTE quality) {
    switch (quality) {
    case NONANTIALIASED_QUALITY:
        return QFont::NoAntialias;
    case ANTIALIASED_QUALITY:
    case CLEARTYPE_QUALITY:
        return QFont::PreferAntialias;
    default:
        return QFont::PreferDefault;
    }
}

// A requested average character width becomes a horizontal stretch of the natural one.
void ApplyWidth(QFont& font, LONG width) {
    if (width <= 0) {
        return;
    }
    const double natural = QFontMetricsF(font).averageCharWidth();
    if (natural > 0) {
        // Stretch is a percentage: width 9 over a natural 6 gives 150. The clamp keeps it in the
        // range setStretch accepts.
        font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, 4000));
    }
}

void CopyFace(LOGFONTW& logFont, LPCWSTR face) {
    std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
    if (face == nullptr) {
        return;
    }
    // Stops one short of the array, so a longer face is cut and the last element keeps the zero
    // written by the fill above.
    for (int i = 0; i < LF_FACESIZE - 1 && face[i] != u'\0'; ++i) {
        logFont.lfFaceName[i] = face[i];
    }
}

} // namespace

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW logFont{height,    width,   escapement,   orientation,   weight,  italic,         underline,
                     strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
    CopyFace(logFont, faceName);
    return CreateFontIndirect(&logFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont) {
    // A font already created is refused; DeleteObject must be called before it can be created
    // again.
    if (logFont == nullptr || m_hObject != nullptr) {
        return FALSE;
    }
    m_logFont = *logFont;
    // The caller's array may have no terminator, so one is forced into the stored copy.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = u'\0';
    MarkCreated();
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCWSTR faceName, CDC*) {
    LOGFONTW logFont{};
    // Tenths of a point become pixels by 96 / (72 * 10): 90 gives 12, stored as -12 because a
    // negative height selects the character height.
    logFont.lfHeight = -static_cast<LONG>(std::lround(pointSizeTenths * PointsToPixelsDpi / 720.0));
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    CopyFace(logFont, faceName);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONTW* logFont) const {
    if (logFont == nullptr || m_hObject == nullptr) {
        return 0;
    }
    *logFont = m_logFont;
    return static_cast<int>(sizeof(LOGFONTW));
}

QFont QFontFromLogFont(const LOGFONTW& logFont) {
    QFont font;
    font.setFamilies({ResolvedFamily(FaceOf(logFont)), FallbackFamily});
    // Set after the families, which the measurement depends on, and before weight and italic, so
    // that these do not influence the ratio cached by family alone.
    font.setPixelSize(PixelSizeFor(font, logFont.lfHeight));
    font.setWeight(WeightFor(logFont.lfWeight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    font.setStyleStrategy(StrategyFor(logFont.lfQuality));
    // Must come last: the natural width it measures depends on the size, weight and slant set
    // above.
    ApplyWidth(font, logFont.lfWidth);
    return font;
}

LOGFONTW DefaultLogFont() {
    LOGFONTW logFont{};
    logFont.lfHeight = -DefaultPixelSize;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = GB2312_CHARSET;
    CopyFace(logFont, u"宋体");
    return logFont;
}
