/*
 * Implements a UTF-16 string over a single std::u16string, with tolerant arguments: null text is
 * generally taken as empty, and positions and counts are checked or cut to the text before they
 * reach the standard string. Searches turn npos into -1 through one helper, and the Trim overloads
 * share one loop that takes the character test as a function. GetBuffer and GetBufferSetLength
 * lend out the string's own storage; ReleaseBuffer has to follow to set the real length again.
 */
#include "CString.h"

#include "WideText.h"

#include <QChar>

#include <algorithm>

namespace {

// A string_view cannot be built from a null pointer, so null becomes an empty view. The view only
// borrows the text and must not outlive it.
std::u16string_view ViewOrEmpty(LPCWSTR text) {
    return text == nullptr ? std::u16string_view() : text;
}

bool IsWhiteSpace(WCHAR c) {
    return QChar::isSpace(static_cast<char32_t>(c));
}

} // namespace

CString::CString(LPCWSTR text, int length) {
    if (text != nullptr && length > 0) {
        m_text.assign(text, static_cast<std::size_t>(length));
    }
}

// With 5 characters, -3 gives 0, 2 gives 2 and 9 gives 5. The result may equal the length, which
// suits substr, insert and erase but not indexing. max comes before the cast because a negative
// int would turn into a huge size_t.
std::size_t CString::Clamp(int index) const {
    return std::min(static_cast<std::size_t>(std::max(index, 0)), m_text.size());
}

WCHAR CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? m_text[static_cast<std::size_t>(index)] : u'\0';
}

void CString::SetAt(int index, WCHAR c) {
    if (index >= 0 && index < GetLength()) {
        m_text[static_cast<std::size_t>(index)] = c;
    }
}

CString& CString::operator=(LPCWSTR text) {
    m_text = ViewOrEmpty(text);
    return *this;
}

CString& CString::operator=(WCHAR c) {
    m_text.assign(1, c);
    return *this;
}

CString& CString::operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(LPCWSTR text) {
    m_text += ViewOrEmpty(text);
    return *this;
}

CString& CString::operator+=(WCHAR c) {
    m_text += c;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.m_text + b.m_text);
}
CString operator+(const CString& a, LPCWSTR b) {
    CString result(a);
    return result += b;
}
CString operator+(LPCWSTR a, const CString& b) {
    CString result(a);
    return result += b;
}
CString operator+(const CString& a, WCHAR b) {
    CString result(a);
    return result += b;
}
CString operator+(WCHAR a, const CString& b) {
    CString result(a);
    return result += b;
}

// Only pointers are handed on, so the comparison ends at the first zero character, while
// operator== between two CStrings looks at the whole stored text.
int CString::Compare(LPCWSTR other) const {
    return lstrcmpW(GetString(), other == nullptr ? u"" : other);
}

int CString::CompareNoCase(LPCWSTR other) const {
    return lstrcmpiW(GetString(), other == nullptr ? u"" : other);
}

CString CString::Left(int count) const {
    return CString(m_text.substr(0, Clamp(count)));
}

// "abcdef" with count 2 starts at 6 - 2 = 4 and gives "ef". The clamp keeps the subtraction from
// wrapping below zero.
CString CString::Right(int count) const {
    const std::size_t n = Clamp(count);
    return CString(m_text.substr(m_text.size() - n));
}

CString CString::Mid(int first) const {
    return CString(m_text.substr(Clamp(first)));
}

// Both values are clamped to the full length only; substr then cuts the count to what is left.
// "abcdef" with first 4 and count 5 gives "ef".
CString CString::Mid(int first, int count) const {
    return CString(m_text.substr(Clamp(first), Clamp(count)));
}

namespace {

int Position(std::size_t found) {
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

} // namespace

int CString::Find(WCHAR c, int start) const {
    return start < 0 || start > GetLength() ? -1 : Position(m_text.find(c, static_cast<std::size_t>(start)));
}

// An empty sub is found at start itself, even when start equals the length.
int CString::Find(LPCWSTR sub, int start) const {
    if (sub == nullptr || start < 0 || start > GetLength()) {
        return -1;
    }
    return Position(m_text.find(sub, static_cast<std::size_t>(start)));
}

int CString::ReverseFind(WCHAR c) const {
    return Position(m_text.rfind(c));
}

int CString::FindOneOf(LPCWSTR set) const {
    return Position(m_text.find_first_of(ViewOrEmpty(set)));
}

int CString::Replace(WCHAR from, WCHAR to) {
    int count = 0;
    for (WCHAR& c : m_text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

// Copies the stretch before each match and then the replacement into a new string, so replaced
// text is not searched again: "aaa" with "aa" to "a" becomes "aa" and returns 1.
int CString::Replace(LPCWSTR from, LPCWSTR to) {
    const std::u16string_view old = ViewOrEmpty(from);
    const std::u16string_view replacement = ViewOrEmpty(to);
    // An empty pattern matches everywhere without moving the search position on, so the loop below
    // would not end.
    if (old.empty()) {
        return 0;
    }
    int count = 0;
    std::u16string result;
    std::size_t at = 0;
    for (std::size_t found = m_text.find(old); found != std::u16string::npos; found = m_text.find(old, at)) {
        result.append(m_text, at, found - at);
        result.append(replacement);
        at = found + old.size();
        ++count;
    }
    result.append(m_text, at);
    // from and to may point into this very string, so it stays untouched until the result is
    // complete.
    m_text = std::move(result);
    return count;
}

int CString::Remove(WCHAR c) {
    const auto removed = std::erase(m_text, c);
    return static_cast<int>(removed);
}

int CString::Insert(int index, WCHAR c) {
    m_text.insert(Clamp(index), 1, c);
    return GetLength();
}

int CString::Insert(int index, LPCWSTR text) {
    m_text.insert(Clamp(index), ViewOrEmpty(text));
    return GetLength();
}

// A negative index deletes nothing, unlike Insert, which takes it as 0. An index past the end is
// clamped to the length and erases nothing either.
int CString::Delete(int index, int count) {
    if (index >= 0 && count > 0) {
        m_text.erase(Clamp(index), Clamp(count));
    }
    return GetLength();
}

// Moves the end first and lets begin run no further than end, so text made only of trimmed
// characters becomes empty. For "  ab ", end goes from 5 to 4 and begin from 0 to 2, which leaves
// 2 characters.
template <class Keep> CString& CString::TrimWith(bool left, bool right, Keep isTrimmed) {
    std::size_t end = m_text.size();
    while (right && end > 0 && isTrimmed(m_text[end - 1])) {
        --end;
    }
    std::size_t begin = 0;
    while (left && begin < end && isTrimmed(m_text[begin])) {
        ++begin;
    }
    m_text = m_text.substr(begin, end - begin);
    return *this;
}

namespace {

// The returned test holds a view of set, so it may be used only while that text lives. A null set
// matches nothing and trims nothing.
auto InSet(LPCWSTR set) {
    return [chars = ViewOrEmpty(set)](WCHAR c) { return chars.find(c) != std::u16string_view::npos; };
}

auto Is(WCHAR target) {
    return [target](WCHAR c) { return c == target; };
}

} // namespace

CString& CString::Trim() {
    return TrimWith(true, true, IsWhiteSpace);
}
CString& CString::Trim(WCHAR c) {
    return TrimWith(true, true, Is(c));
}
CString& CString::Trim(LPCWSTR set) {
    return TrimWith(true, true, InSet(set));
}
CString& CString::TrimLeft() {
    return TrimWith(true, false, IsWhiteSpace);
}
CString& CString::TrimLeft(WCHAR c) {
    return TrimWith(true, false, Is(c));
}
CString& CString::TrimLeft(LPCWSTR set) {
    return TrimWith(true, false, InSet(set));
}
CString& CString::TrimRight() {
    return TrimWith(false, true, IsWhiteSpace);
}
CString& CString::TrimRight(WCHAR c) {
    return TrimWith(false, true, Is(c));
}
CString& CString::TrimRight(LPCWSTR set) {
    return TrimWith(false, true, InSet(set));
}

// Each UTF-16 unit is mapped by itself to one unit, so the length does not change and surrogate
// pairs stay as they are.
CString& CString::MakeUpper() {
    for (WCHAR& c : m_text) {
        c = static_cast<WCHAR>(QChar::toUpper(static_cast<char32_t>(c)));
    }
    return *this;
}

CString& CString::MakeLower() {
    for (WCHAR& c : m_text) {
        c = static_cast<WCHAR>(QChar::toLower(static_cast<char32_t>(c)));
    }
    return *this;
}

// Growing changes the length at once: until ReleaseBuffer, GetLength also counts the zeros added
// as padding. The pointer is lost as soon as the string reallocates.
LPWSTR CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) {
        m_text.resize(static_cast<std::size_t>(minLength));
    }
    return m_text.data();
}

LPWSTR CString::GetBufferSetLength(int length) {
    m_text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return m_text.data();
}

// With -1 the length is measured up to the first zero: after GetBuffer(10) and writing "abc" with
// its zero, it becomes 3. A given length is clamped, so this call can shorten the text but not
// extend it.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        m_text.resize(std::u16string_view(m_text.c_str()).size());
    } else {
        m_text.resize(Clamp(newLength));
    }
}
