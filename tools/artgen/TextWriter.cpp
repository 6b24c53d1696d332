/*
 * Joins an item's bar-separated lines with CRLF breaks and encodes them in one pass, giving either
 * the bytes of the whole text or nothing.
 */
#include "TextWriter.h"

#include <QStringEncoder>
#include <QStringList>

namespace artgen {

std::optional<std::vector<std::uint8_t>> EncodeText(const ArtItem& item) {
    const QString lines = QString::fromStdString(item.Option("lines").value_or(""));
    QString text;
    // Without this test an empty option would give a lone CRLF; as it stands it gives zero bytes,
    // while "a|" gives "a", CRLF, CRLF.
    if (!lines.isEmpty()) {
        const QString lineEnd = QStringLiteral("\r\n");
        text = lines.split(u'|').join(lineEnd) + lineEnd;
    }
    QStringEncoder encoder(item.Option("encoding") == "gbk" ? "GBK" : "UTF-8");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace artgen
