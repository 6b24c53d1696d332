// Text files read as the clients read them after setlocale(LC_CTYPE, "chs"): any bytes give lines of
// text, a bad byte one replacement character, never a read past the file.
#include "classlib/CStdioFile.h"
#include "classlib/CString.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <clocale>
#include <cstdint>
#include <string>

namespace {

const std::u16string& TextFile() {
    static const std::u16string path =
        (QDir::tempPath() +
         QStringLiteral("/orvanta_gbk_fuzz_%1.txt").arg(QCoreApplication::applicationPid()))
            .toStdU16String();
    return path;
}

void ReadAll(UINT mode) {
    CStdioFile file;
    if (!file.Open(reinterpret_cast<LPCWSTR>(TextFile().c_str()), CFile::modeRead | mode)) {
        return;
    }
    CString line;
    while (file.ReadString(line)) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The clients' own call: from then on the class library reads text files as GBK.
    static const char* const locale = std::setlocale(LC_CTYPE, "chs");
    (void)locale;
    QFile file(QString::fromStdU16String(TextFile()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 0;
    }
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    ReadAll(CFile::typeText);
    ReadAll(CFile::typeBinary);
    return 0;
}
