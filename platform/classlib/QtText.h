// Text between the class library and Qt. Platform layer only: the clients never see a QString.
#pragma once

#include "CString.h"

#include <QString>

inline QString ToQString(LPCWSTR text) {
    return text == nullptr ? QString() : QString::fromUtf16(text);
}
inline QString ToQString(const CString& text) {
    return QString::fromUtf16(text.GetString(), text.GetLength());
}
inline CString FromQString(const QString& text) {
    return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                                       static_cast<std::size_t>(text.size())));
}
