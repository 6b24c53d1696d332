/*
 * Draws single lines of text with Qt and caches their layout. CreateFontW makes the font and its
 * cache together, and DrawTextW looks the text up through Lines::Find, places it with LineLeft and
 * LineTop and paints it on the device's open scene.
 */
#include "CD3DFont.h"

#include "CD3DDevice.h"
#include "classlib/CFont.h"
#include "classlib/QtText.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <algorithm>

namespace {

int LineLeft(const CRect& rect, int lineWidth, UINT format) {
    if (format & DT_RIGHT) {
        return rect.right - lineWidth;
    }
    if (format & DT_CENTER) {
        return rect.left + (rect.Width() - lineWidth) / 2;
    }
    return rect.left;
}

int LineTop(const CRect& rect, int lineHeight, UINT format) {
    if (format & DT_BOTTOM) {
        return rect.bottom - lineHeight;
    }
    if (format & DT_VCENTER) {
        return rect.top + (rect.Height() - lineHeight) / 2;
    }
    return rect.top;
}

} // namespace

struct CD3DFont::Lines {
    struct Line {
        QStaticText text;
        int width = 0;
    };
    // The text and the width it was cut to (-1: not cut).
    using Key = std::pair<QString, int>;
    // Enough for every text of a table; a table that keeps making new texts starts the cache afresh.
    static constexpr qsizetype kMostLines = 512;

    explicit Lines(const QFont& font) : font(font), metrics(font) {}

    // The returned reference holds only until the next call, which may clear or regrow the table.
    const Line& Find(const QString& text, int elideWidth) {
        const Key key{text, elideWidth};
        if (const auto found = lines.constFind(key); found != lines.cend()) {
            return *found;
        }
        if (lines.size() >= kMostLines) {
            lines.clear();
        }
        const QString shown = elideWidth < 0 ? text : metrics.elidedText(text, Qt::ElideRight, elideWidth);
        Line line{QStaticText(shown), metrics.horizontalAdvance(shown)};
        // Without this, Qt could take text that looks like markup for rich text.
        line.text.setTextFormat(Qt::PlainText);
        line.text.setPerformanceHint(QStaticText::AggressiveCaching);
        line.text.prepare(QTransform(), font);
        return *lines.insert(key, line);
    }

    QFont font;
    QFontMetrics metrics;
    QHash<Key, Line> lines;
};

CD3DFont::CD3DFont() = default;

CD3DFont::~CD3DFont() = default;

bool CD3DFont::CreateFontW(LOGFONTW& logFont, UINT) {
    m_font = std::make_unique<QFont>(QFontFromLogFont(logFont));
    m_lines = std::make_unique<Lines>(*m_font);
    return true;
}

void CD3DFont::DeleteFont() {
    m_lines.reset();
    m_font.reset();
}

int CD3DFont::DrawTextW(CD3DDevice* device, LPCWSTR text, CRect rect, UINT format, DWORD argb) const {
    QPainter* painter = device == nullptr ? nullptr : device->Painter();
    // The font and the line cache are made and dropped together, so the test of m_font covers
    // m_lines too.
    if (painter == nullptr || m_font == nullptr || text == nullptr) {
        return 0;
    }
    // A negative width becomes 0 here, because Find reads a negative value as "do not cut".
    const int elideWidth = (format & DT_END_ELLIPSIS) ? std::max(rect.Width(), 0) : -1;
    const Lines::Line& line = m_lines->Find(ToQString(text), elideWidth);
    const int height = m_lines->metrics.height();
    const int left = LineLeft(rect, line.width, format);
    const int top = LineTop(rect, height, format);
    painter->save();
    if (!(format & DT_NOCLIP)) {
        painter->setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
    }
    painter->setFont(*m_font);
    painter->setPen(QColor::fromRgba(argb));
    // drawStaticText takes the top left corner of the text, not its baseline, so LineTop's result
    // fits unchanged.
    painter->drawStaticText(QPoint(left, top), line.text);
    painter->restore();
    return height;
}
