// The platform's service library: the work folder, option keys and the password digest.
#pragma once

#include "classlib/WinTypes.h"

#include <memory>

class QSettings;

class CVanthService {
public:
    // The program's folder, without a trailing separator; false when it does not fit the buffer.
    static bool GetWorkDirectory(WCHAR* buffer, WORD length);
};

// A key named after the application with one subkey of DWORD and binary values, kept in the
// user's configuration folder.
class CVanthRegKey {
public:
    CVanthRegKey();
    ~CVanthRegKey();
    CVanthRegKey(const CVanthRegKey&) = delete;
    CVanthRegKey& operator=(const CVanthRegKey&) = delete;

    // Without create, a key that holds no values yet does not open.
    bool OpenRegKey(LPCWSTR key, LPCWSTR subKey, bool create);
    void CloseRegKey();
    bool IsOpen() const { return m_settings != nullptr; }

    DWORD GetValue(LPCWSTR name, DWORD defaultValue) const;
    bool WriteValue(LPCWSTR name, DWORD value);
    // Copies at most size bytes of the value; returns the number copied (0: no such value).
    DWORD GetBinary(LPCWSTR name, void* data, DWORD size) const;
    bool WriteBinary(LPCWSTR name, const void* data, DWORD size);

private:
    std::unique_ptr<QSettings> m_settings;
};

class CVanthEncrypt {
public:
    // The MD5 digest of the text's UTF-8 bytes as 32 lowercase hexadecimal digits and a zero.
    static void MD5Encrypt(LPCWSTR text, WCHAR out[33]);
};
