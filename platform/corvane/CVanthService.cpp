/*
 * Text comes in as UTF-16 pointers, is held as QString, with null read as empty, and leaves
 * through CopyOut. An option key is an ini settings object that lives from a successful OpenRegKey
 * to CloseRegKey or the next opening. Its value methods work inside the group chosen at opening;
 * with no key open, reads give the default or 0 and writes give false.
 */
#include "CVanthService.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSettings>

namespace {

QString Text(LPCWSTR text) {
    return text == nullptr ? QString() : QString::fromUtf16(text);
}

bool CopyOut(const QString& text, WCHAR* buffer, std::size_t length) {
    // The length counts the closing zero: 5 characters need a length of at least 6. On failure the
    // buffer is left untouched.
    if (buffer == nullptr || length == 0 || static_cast<std::size_t>(text.size()) >= length) {
        return false;
    }
    std::copy(text.utf16(), text.utf16() + text.size(), buffer);
    buffer[text.size()] = 0;
    return true;
}

} // namespace

bool CVanthService::GetWorkDirectory(WCHAR* buffer, WORD length) {
    return CopyOut(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()), buffer, length);
}

CVanthRegKey::CVanthRegKey() = default;
CVanthRegKey::~CVanthRegKey() = default;

bool CVanthRegKey::OpenRegKey(LPCWSTR key, LPCWSTR subKey, bool create) {
    // The old key goes first, so a failed opening leaves no key open.
    CloseRegKey();
    const QString application = Text(key);
    if (application.isEmpty()) {
        return false;
    }
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QStringLiteral("Orvanta"), application);
    settings->beginGroup(Text(subKey));
    if (!create && settings->childKeys().isEmpty()) {
        return false;
    }
    m_settings = std::move(settings);
    return true;
}

void CVanthRegKey::CloseRegKey() {
    m_settings.reset();
}

DWORD CVanthRegKey::GetValue(LPCWSTR name, DWORD defaultValue) const {
    if (!m_settings) {
        return defaultValue;
    }
    bool ok = false;
    const DWORD value = m_settings->value(Text(name)).toUInt(&ok);
    return ok ? value : defaultValue;
}

bool CVanthRegKey::WriteValue(LPCWSTR name, DWORD value) {
    if (!m_settings) {
        return false;
    }
    m_settings->setValue(Text(name), value);
    // QSettings delays its writes; syncing now lets the status below report whether this value
    // reached the file.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

DWORD CVanthRegKey::GetBinary(LPCWSTR name, void* data, DWORD size) const {
    if (!m_settings || data == nullptr) {
        return 0;
    }
    const QByteArray bytes = m_settings->value(Text(name)).toByteArray();
    const auto count = std::min<DWORD>(size, static_cast<DWORD>(bytes.size()));
    std::copy_n(bytes.constData(), count, static_cast<char*>(data));
    return count;
}

bool CVanthRegKey::WriteBinary(LPCWSTR name, const void* data, DWORD size) {
    if (!m_settings || (data == nullptr && size != 0)) {
        return false;
    }
    m_settings->setValue(Text(name),
                         QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

void CVanthEncrypt::MD5Encrypt(LPCWSTR text, WCHAR out[33]) {
    const QByteArray digest = QCryptographicHash::hash(Text(text).toUtf8(), QCryptographicHash::Md5).toHex();
    // 16 digest bytes make 32 digits, which fill the 33 places exactly with the zero.
    CopyOut(QString::fromLatin1(digest), out, 33);
}
