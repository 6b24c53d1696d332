#include "CD3DFont.h"

#include "CD3DDevice.h"
#include "classlib/CFont.h"
#include "classlib/QtText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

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

CD3DFont::CD3DFont() = default;

CD3DFont::~CD3DFont() = default;

bool CD3DFont::CreateFontW(LOGFONTW& logFont, UINT) {
    m_font = std::make_unique<QFont>(QFontFromLogFont(logFont));
    return true;
}

void CD3DFont::DeleteFont() {
    m_font.reset();
}

int CD3DFont::DrawTextW(CD3DDevice* device, LPCWSTR text, CRect rect, UINT format, DWORD argb) const {
    QPainter* painter = device == nullptr ? nullptr : device->Painter();
    if (painter == nullptr || m_font == nullptr || text == nullptr) {
        return 0;
    }
    const QFontMetrics metrics(*m_font);
    QString line = ToQString(text);
    if (format & DT_END_ELLIPSIS) {
        line = metrics.elidedText(line, Qt::ElideRight, std::max(rect.Width(), 0));
    }
    const int left = LineLeft(rect, metrics.horizontalAdvance(line), format);
    const int top = LineTop(rect, metrics.height(), format);
    painter->save();
    if (!(format & DT_NOCLIP)) {
        painter->setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
    }
    painter->setFont(*m_font);
    painter->setPen(QColor::fromRgba(argb));
    painter->drawText(QPoint(left, top + metrics.ascent()), line);
    painter->restore();
    return metrics.height();
}
