// The class library's string: UTF-16 text, as on the platform the clients speak to.
#pragma once

#include "Format.h"
#include "WinTypes.h"

#include <compare>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(LPCWSTR text) : m_text(text == nullptr ? std::u16string() : std::u16string(text)) {}
    CString(LPCWSTR text, int length);
    CString(WCHAR c, int repeat = 1) : m_text(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, c) {}
    explicit CString(std::u16string_view text) : m_text(text) {}
    explicit CString(std::u16string text) : m_text(std::move(text)) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    LPCWSTR GetString() const { return m_text.c_str(); }
    operator LPCWSTR() const { return m_text.c_str(); }
    const std::u16string& Text() const { return m_text; }

    // Out of range reads give 0 and writes do nothing (the platform would fail an assertion).
    WCHAR GetAt(int index) const;
    void SetAt(int index, WCHAR c);
    WCHAR operator[](int index) const { return GetAt(index); }

    CString& operator=(LPCWSTR text);
    CString& operator=(WCHAR c);
    CString& operator+=(const CString& other);
    CString& operator+=(LPCWSTR text);
    CString& operator+=(WCHAR c);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);
    friend CString operator+(WCHAR a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.View() == ViewOf(b); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.View() <=> b.View();
    }
    friend std::strong_ordering operator<=>(const CString& a, LPCWSTR b) { return a.View() <=> ViewOf(b); }

    // <0, 0 or >0, by character codes.
    int Compare(LPCWSTR other) const;
    int CompareNoCase(LPCWSTR other) const;

    // Counts beyond the text are cut to it; negative ones count as 0.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // -1 when not found.
    int Find(WCHAR c, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(WCHAR c) const;
    int FindOneOf(LPCWSTR set) const;

    // Return the number of replacements or removals.
    int Replace(WCHAR from, WCHAR to);
    int Replace(LPCWSTR from, LPCWSTR to);
    int Remove(WCHAR c);
    // Return the new length.
    int Insert(int index, WCHAR c);
    int Insert(int index, LPCWSTR text);
    int Delete(int index, int count = 1);

    // Without an argument: white space (Unicode's, the ideographic space included).
    CString& Trim();
    CString& Trim(WCHAR c);
    CString& Trim(LPCWSTR set);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR c);
    CString& TrimLeft(LPCWSTR set);
    CString& TrimRight();
    CString& TrimRight(WCHAR c);
    CString& TrimRight(LPCWSTR set);

    CString& MakeUpper();
    CString& MakeLower();

    // A writable buffer of at least minLength characters (and a terminating zero) until ReleaseBuffer,
    // which takes the length given or, for -1, the length up to the first zero.
    LPWSTR GetBuffer(int minLength = 0);
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    template <class... Args> void Format(Formatting::FormatString<Args...> format, const Args&... args) {
        m_text = Formatting::FormatToString(format, args...);
    }
    template <class... Args>
    void AppendFormat(Formatting::FormatString<Args...> format, const Args&... args) {
        m_text += Formatting::FormatToString(format, args...);
    }

private:
    static std::u16string_view ViewOf(LPCWSTR text) { return text == nullptr ? std::u16string_view() : text; }
    std::u16string_view View() const { return m_text; }
    std::size_t Clamp(int index) const;
    template <class Keep> CString& TrimWith(bool left, bool right, Keep isTrimmed);

    std::u16string m_text;
};

using CStringW = CString;
